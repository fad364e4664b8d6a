#pragma once

#include "panicle/PanicleBlast.h"

#include <QString>

class TIniFile;

// The panicle-blast window's settings section "P-QUORVANE".
namespace PanicleSettings {

inline const QString Section = QStringLiteral("P-QUORVANE");

// The parameter texts as the window's edits show them after opening: the
// stored values, or the design texts for missing keys.
PanicleTexts ReadTexts(const TIniFile& settings);

}
