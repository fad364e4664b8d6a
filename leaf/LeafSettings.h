#pragma once

#include "leaf/LeafBlast.h"

#include "platform/IniFile.h"

#include <QList>
#include <QString>
#include <QStringList>

// The main window's settings section "SABRIMO" and the grids it fills: the
// window and the batch calculator read it through here.
namespace LeafSettings {

inline const QString Section = QStringLiteral("SABRIMO");
inline const QString RatioHeading = QStringLiteral("混植比率(%)");
inline const QString RaceHeading = QStringLiteral("初期伝染源病斑数(個)");

// What the section holds, as the window shows it.
struct Values {
    QString title;
    QString P = LeafBlastInputs{}.P;
    QString A = LeafBlastInputs{}.A;
    QString Border = LeafBlastInputs{}.Border;
    QStringList raceCells;  // the race grid's row, heading cell first
    QStringList ratioCells; // the ratio grid's column, heading cell first
};

// The ratio grid's column (one cell per table row) and the race grid's row
// (one cell per table column) as the window holds them after loading the
// keys "par" and "kin": the heading cell, then the stored items, where an
// empty stored value leaves the grid as it was.
QStringList RatioCells(const QString& par);
QStringList RaceCells(const QString& kin);

// The stored values over `values`: a missing key keeps what `values` holds,
// and so does an empty "kin" or "par" for its grid's cells. Throws
// TSabrimoError naming the file when it cannot be read.
void Read(const TIniFile& settings, Values& values);

// Every key of the section with its value: "Title", "P", "A", "Border",
// "kin", "par", in this order.
QList<TIniEntry> Entries(const Values& values);

// What the window keeps after a calculation: the race counts, the ratios
// and the title, in one save.
void Write(TIniFile& settings, const QString& title, const QStringList& raceCells, const QStringList& ratioCells);

// The design values with the grids' cells as the window starts them.
Values Designed();

// The leaf-blast inputs of the values over a table; the generation count
// and the equal-mixture switch, which the section does not hold, keep
// their design values.
LeafBlastInputs Inputs(const Values& values, const TInheritTable& table);

// Everything the leaf-blast calculation takes, read from the settings
// section and the table as the window would show them when it opens.
LeafBlastInputs ReadInputs(const TIniFile& settings, const TInheritTable& table);

}
