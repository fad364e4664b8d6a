#pragma once

#include "leaf/LeafBlast.h"
#include "leaf/LeafSettings.h"
#include "panicle/PanicleBlast.h"

#include <QString>
#include <QStringList>

// One mixture kept as a file ("*.sabrimo"): everything a calculation
// reads, as the windows show it. A scenario file is CP932 INI text with the
// sections "SABRIMO" (the main window's inputs, with the generation count
// "G" and the equal-mixture switch "Toryo"), "P-QUORVANE" (the panicle
// parameters, the low-temperature switch "LowTemp" and the heading date
// "SyuseiDate") and "Inherit" (the lines of the line/race table file under
// the keys "1", "2", ...).
struct TScenario {
    LeafSettings::Values leaf;      // title, P, A, Border, race and ratio cells
    QString G = LeafBlastInputs{}.G;
    bool equalMixture = false;
    PanicleTexts panicle;           // K to n and the low-temperature switch
    double headingDate = 0.0;       // 0: no heading date
    QStringList tableLines;         // the lines of "Inherit.txt" as written
};

namespace Scenario {

inline const QString Extension = QStringLiteral("sabrimo");
inline const QString Filter = QStringLiteral("SABRIMO シナリオ (*.sabrimo)");

// The scenario of the program's files: the settings file's sections and
// the table file's lines (a missing file gives the design values and no
// table), with the generation count, the equal-mixture switch and the
// low-temperature switch, which no file keeps, given. Throws TSabrimoError
// naming a file that cannot be read or is not CP932.
TScenario FromFiles(const QString& settingsPath, const QString& tablePath, const QString& G, bool equalMixture,
                    bool lowTemperature);

// The file's text, CP932 with CR LF line ends. Throws TSabrimoError naming
// `what` (the file) when a value cannot be stored (a character CP932 does
// not hold).
QByteArray Bytes(const TScenario& scenario, const QString& what);
// Reads a scenario file; a missing key takes the design value. Throws
// TSabrimoError naming the file when it cannot be read, is not CP932 or
// has no "Inherit" section (a settings file is no scenario).
TScenario Read(const QString& path);
// Replaces the file atomically.
void Write(const QString& path, const TScenario& scenario);

// Makes the scenario the program's state: its table into the table file
// and its inputs into the settings file, each replaced atomically. Other
// sections and keys of the settings file stay. When the second write fails
// the first file is put back as it was, so both stay whole.
void Install(const TScenario& scenario, const QString& settingsPath, const QString& tablePath);

// The name a scenario goes by in a comparison: its title, or the file's
// name without folder where the title is blank.
QString DisplayName(const TScenario& scenario, const QString& path);

// The leaf-blast inputs, and the calculation as the main window's buttons
// run it: leaf blast, then (with `panicle`) panicle blast with the
// scenario's own parameters and switch. Throws TSabrimoError with the
// first input failure.
LeafBlastInputs LeafInputs(const TScenario& scenario);
void Calculate(const TScenario& scenario, bool panicle, TResultList& list);

}
