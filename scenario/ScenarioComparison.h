#pragma once

#include "graphs/CompareGeometry.h"
#include "leaf/VelBlastCount.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TCalculationProgress;

// Scenario files calculated side by side: the field total of each, and
// the files that could not be read or calculated.
struct TComparedScenario {
    // Scenario::DisplayName, followed by the file's name where another
    // scenario of the comparison goes by the same one.
    QString Name;
    std::unique_ptr<TBlastCount> Total;
    long double PanicleThreshold = 0; // Scenario::PanicleThreshold
};

struct TScenarioFailure {
    QString Path;
    QString Message;
};

struct TScenarioComparison {
    std::vector<TComparedScenario> Scenarios; // in the order of the files
    std::vector<TScenarioFailure> Failures;
    // Files compared although they lack keys every saved scenario holds
    // (cut short, or written by hand), each with Scenario::Read's list.
    std::vector<TScenarioFailure> Incomplete;
    bool Stopped = false; // the progress asked to stop: the rest is not calculated
};

namespace ScenarioComparison {

// The window's title and the first part of the names of exported files.
inline const QString Title = QStringLiteral("シナリオ比較");

// Reads and calculates each file as the main window's buttons would
// (leaf blast, then panicle blast with its own parameters and switch).
// A file that fails is recorded with the error's text and left out; the
// others go on.
// Each file has an equal share of the progress, its own generations
// moving through it.
TScenarioComparison Calculate(const QStringList& paths, TCalculationProgress* progress = nullptr);

// The error box's text naming every failed file (its name without folder)
// with its message; empty without failures.
QString FailureText(const std::vector<TScenarioFailure>& failures);

// What the user is told after the comparison: the failed files, then the
// files compared with the design values for the keys they lack; empty when
// there is neither.
QString NoticeText(const TScenarioComparison& comparison);

// The resistance-aware lesions (Lesions) of each total per generation over
// the longest generation count, with each scenario's border as its
// threshold; the values hold, for each scenario, these and the lesions
// the leaf-blast graph draws (LesionsNoResistance).
TCompareGraph LeafGraph(const std::vector<TComparedScenario>& scenarios);

// The damaged-grain rates of each total over the days any of them has a
// step on (k × its day interval), with each scenario's panicle threshold.
TCompareGraph PanicleGraph(const std::vector<TComparedScenario>& scenarios);

}
