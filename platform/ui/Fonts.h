#pragma once

#include <QFont>

// The program's two Japanese fonts, asked for by their Windows names and
// mapped to the IPA fonts that stand in for them here.
namespace Fonts {

// "ＭＳ ゴシック" (fixed pitch), `pixels` high.
QFont Gothic(int pixels, bool bold = false);
// "ＭＳ Ｐゴシック" (proportional), `pixels` high.
QFont PGothic(int pixels, bool bold = false);

}
