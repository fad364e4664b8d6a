#pragma once

#include <QFont>

// The program's two Japanese fonts, asked for by their Windows names: the
// system's own on Windows, the IPA fonts that stand in for them elsewhere.
namespace Fonts {

// "ＭＳ ゴシック" (fixed pitch), `pixels` high.
QFont Gothic(int pixels, bool bold = false);
// "ＭＳ Ｐゴシック" (proportional), `pixels` high.
QFont PGothic(int pixels, bool bold = false);

}
