#pragma once

#include "graphs/CompareGeometry.h"
#include "graphs/ScreenFittedDialog.h"
#include "scenario/ScenarioComparison.h"

#include <QStringList>

#include <vector>

class QSplitter;
class QWidget;

// The comparison window: the field totals of several scenarios side by
// side, the lesions per generation on the left and the damaged-grain rates
// on the right, one colour per scenario. Each paint area has the graph
// menu, whose values hold one column per scenario.
class TFormVelCompare : public TScreenFittedDialog {
    Q_OBJECT

public:
    TFormVelCompare(std::vector<TComparedScenario> scenarios, QWidget* parent = nullptr);

    const TCompareGraph& LeafComparison() const { return m_leaf; }
    const TCompareGraph& PanicleComparison() const { return m_panicle; }

    QSplitter* Splitter1;
    QWidget* PaintBoxLeaf;
    QWidget* PaintBoxPanicle;

private:
    std::vector<TComparedScenario> m_scenarios; // the graphs read their totals
    TCompareGraph m_leaf;
    TCompareGraph m_panicle;
};

// Reads and calculates every file, shows one error box naming each file
// that failed with its message, and shows the window modally with the
// others; none left: no window. Throws TSabrimoError when fewer than two
// files are given.
void CompareScenarios(QWidget* parent, const QStringList& paths);

// The menu's "シナリオを比較...": asks for the files (several in one dialog)
// and compares them; nothing on cancel.
void AskAndCompareScenarios(QWidget* parent);
