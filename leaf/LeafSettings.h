#pragma once

#include "leaf/LeafBlast.h"

#include <QString>
#include <QStringList>

class TIniFile;

// The main window's settings section "SABRIMO" and the grids it fills.
namespace LeafSettings {

inline const QString Section = QStringLiteral("SABRIMO");
inline const QString RatioHeading = QStringLiteral("混植比率(%)");
inline const QString RaceHeading = QStringLiteral("初期伝染源病斑数(個)");

// The ratio grid's column (one cell per table row) and the race grid's row
// (one cell per table column) as the window holds them after loading the
// keys "par" and "kin": the heading cell, then the stored items, where an
// empty stored value leaves the grid as it was.
QStringList RatioCells(const QString& par);
QStringList RaceCells(const QString& kin);

// Everything the leaf-blast calculation takes, read from the settings
// section and the table as the window would show them when it opens.
LeafBlastInputs ReadInputs(const TIniFile& settings, const TInheritTable& table);

}
