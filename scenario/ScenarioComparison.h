#pragma once

#include "graphs/CompareGeometry.h"
#include "leaf/VelBlastCount.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Scenario files calculated side by side: the field total of each, and
// the files that could not be read or calculated.
struct TComparedScenario {
    QString Name; // Scenario::DisplayName
    std::unique_ptr<TBlastCount> Total;
};

struct TScenarioFailure {
    QString Path;
    QString Message;
};

struct TScenarioComparison {
    std::vector<TComparedScenario> Scenarios; // in the order of the files
    std::vector<TScenarioFailure> Failures;
};

namespace ScenarioComparison {

// The window's title and the first part of the names of exported files.
inline const QString Title = QStringLiteral("シナリオ比較");

// Reads and calculates each file as the main window's buttons would
// (leaf blast, then panicle blast with its own parameters and switch).
// A file that fails is recorded with the error's text and left out; the
// others go on.
TScenarioComparison Calculate(const QStringList& paths);

// The error box's text naming every failed file (its name without folder)
// with its message; empty without failures.
QString FailureText(const std::vector<TScenarioFailure>& failures);

// The resistance-aware lesions of each total per generation over the
// longest generation count, with each scenario's border as a threshold.
TCompareGraph LeafGraph(const std::vector<TComparedScenario>& scenarios);

// The damaged-grain rates of each total over the days any of them has a
// step on (k × its day interval), with one threshold for all.
TCompareGraph PanicleGraph(const std::vector<TComparedScenario>& scenarios, long double threshold);

// The panicle threshold the comparison draws: the design value of the
// panicle window's threshold, which a scenario does not keep.
long double PanicleThreshold();

}
