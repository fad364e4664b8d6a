#pragma once

#include "leaf/InheritTable.h"
#include "leaf/LeafBlast.h"
#include "leaf/LeafSettings.h"
#include "panicle/PanicleBlast.h"
#include "panicle/PanicleSettings.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"

#include <QString>
#include <QStringList>

// One mixture kept as a file ("*.sabrimo"): everything a calculation
// reads, as the windows show it. A scenario file is CP932 INI text with the
// sections "SABRIMO" (the main window's inputs, with the generation count
// "G", the equal-mixture switch "Toryo" and the title-handover switch
// "TitleToPanicle"), "P-QUORVANE" (the panicle window's title, threshold
// "EIL" and parameters, the low-temperature switch "LowTemp" and the
// heading date "SyuseiDate") and "Inherit" (the lines of the line/race
// table file under the keys "1", "2", ..., then their count "Lines", last
// in the file, so that a file cut short shows). A title with blanks at either
// end, which an INI reader drops, is also kept whole between double quotes
// under "QuotedTitle" of its section. Keys a reader does not know are
// passed over, so older files open with the design values for them.
struct TScenario {
    LeafSettings::Values leaf;      // title, P, A, Border, race and ratio cells
    QString G = LeafBlastInputs{}.G;
    bool equalMixture = false;
    bool titleToPanicle = true;     // 穂いもち計算へタイトルを引き継ぐ
    PanicleTexts panicle;           // K to n and the low-temperature switch
    QString panicleTitle;           // the panicle window's own title
    QString panicleThreshold = PanicleSettings::Values{}.threshold; // 閾値 (EIL)
    double headingDate = 0.0;       // 0: no heading date
    QStringList tableLines;         // the lines of "Inherit.txt" as written
};

namespace Scenario {

inline const QString Extension = QStringLiteral("sabrimo");
// A scenario holds a settings file's sections and a table's lines, so it is
// no larger than the two files may be together. 2 MiB.
inline const TextFile::TFileKind File{QStringLiteral("シナリオ"),
                                      TIniFile::SettingsFile.maxBytes + TInheritTable::File.maxBytes};
inline const QString Filter = QStringLiteral("SABRIMO シナリオ (*.sabrimo)");

// The scenario of the program's files: the settings file's sections and
// the table file's lines (a missing file gives the design values and no
// table), with the generation count, the equal-mixture switch and the
// low-temperature switch, which no file keeps, given; the title-handover
// switch, which no file keeps either, as the main window starts it (on).
// Throws TSabrimoError
// naming a file that cannot be read or is not CP932.
// `source` says whether the files may be streams (sabrimo-calc's arguments).
TScenario FromFiles(const QString& settingsPath, const QString& tablePath, const QString& G, bool equalMixture,
                    bool lowTemperature, TextFile::TSource source = TextFile::TSource::RegularFile);

// The file's text, CP932 with CR LF line ends. Throws TSabrimoError naming
// `what` (the file) when a value cannot be stored (a character CP932 does
// not hold).
QByteArray Bytes(const TScenario& scenario, const QString& what);
// Reads a scenario file; a missing key takes the design value. Throws
// TSabrimoError naming the file when it cannot be read, is not CP932 or
// has no "Inherit" section (a settings file is no scenario), when it is
// larger than File's cap, or when it is no regular file where `source`
// asks for one. `missingKeys`, when given, gets the keys that every file
// this program writes holds and this one lacks, as "[SABRIMO] P, A;
// [Inherit] Lines" (empty when none is missing): a file cut short, or one
// written by hand.
TScenario Read(const QString& path, TextFile::TSource source = TextFile::TSource::RegularFile,
               QString* missingKeys = nullptr);
// What the user is told of such keys: that they are missing and the design
// values stand in for them.
QString MissingKeysText(const QString& missingKeys);
// Replaces the file atomically.
void Write(const QString& path, const TScenario& scenario);

// Makes the scenario the program's state: its table into the table file
// and its inputs into the settings file, each replaced atomically (the
// switches, which no file keeps, are the window's to set). Other
// sections and keys of the settings file stay. When the second write fails
// the first file is put back as it was, so both stay whole.
void Install(const TScenario& scenario, const QString& settingsPath, const QString& tablePath);

// The name a scenario goes by in a comparison: its title, or the file's
// name without folder where the title is blank.
QString DisplayName(const TScenario& scenario, const QString& path);
// The names of scenarios shown together (DisplayName of each, path by path):
// a name that two share is followed by each one's file name, or by its
// whole path where even that is shared; an untitled scenario, already named
// by its file, is then named by its path.
QStringList DistinctNames(const QStringList& names, const QStringList& paths);
// The panicle threshold the comparison draws for the scenario, as the
// panicle window hands its threshold to the graph: 0 (no line) when the
// text is not a number.
long double PanicleThreshold(const TScenario& scenario);

// The leaf-blast inputs, and the calculation as the main window's buttons
// run it: leaf blast, then (with `panicle`) panicle blast with the
// scenario's own parameters and switch. Throws TSabrimoError with the
// first input failure. Both report to `progress`, each from its own
// start; false when it asked to stop.
LeafBlastInputs LeafInputs(const TScenario& scenario);
bool Calculate(const TScenario& scenario, bool panicle, TResultList& list, TCalculationProgress* progress = nullptr);

}
