/*
 * Holds the comparison window and the path from chosen files to it. AskAndCompareScenarios takes
 * several scenario files from one dialog and tries to remember their folder. CompareScenarios then
 * calculates them under a progress dialog, reports failed and incomplete files, and opens
 * TFormVelCompare modally with the scenarios that were calculated. The window keeps those
 * scenarios and builds both graphs once, in its constructor. Each paint area redraws its graph on
 * every paint, and each has a graph menu that exports the graph's table.
 */
#include "scenario/VelCompare.h"

#include "graphs/ExportFolder.h"
#include "graphs/GraphExportMenu.h"
#include "graphs/GraphMenuKeys.h"
#include "graphs/GraphPainter.h"
#include "graphs/PaintBox.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/SabrimoError.h"
#include "platform/ui/CalculationProgress.h"
#include "platform/ui/ColourSplitter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageBoxes.h"
#include "scenario/Scenario.h"
#include "shell/ProjectTexts.h"

#include <QFileInfo>
#include <QVBoxLayout>

namespace {

// The designed size of the window; the splitter's two halves are worked out from this width.
constexpr int WindowWidth = 1004;
constexpr int WindowHeight = 480;

// The graph menu of a comparison's paint area: its files are named after
// the comparison and the blast (シナリオ比較_葉いもち.csv), its values are
// the graph's table.
void AddCompareMenu(TPaintBox* box, const TCompareGraph& graph, const QString& kind)
{
    // The table lambda refers to the window's member graph, so the exported values are built from
    // it each time the menu asks for them.
    new TGraphExportMenu(box, {kind, [] { return ScenarioComparison::Title; }, [] { return QString(); },
                               [&graph] { return CompareTable(graph); }});
}

}

// m_leaf and m_panicle are built from m_scenarios, not from the moved-from argument; this holds
// because the header declares m_scenarios before both graphs.
TFormVelCompare::TFormVelCompare(std::vector<TComparedScenario> scenarios, QWidget* parent)
    : TScreenFittedDialog(parent)
    , m_scenarios(std::move(scenarios))
    , m_leaf(ScenarioComparison::LeafGraph(m_scenarios))
    , m_panicle(ScenarioComparison::PanicleGraph(m_scenarios))
{
    setObjectName(QStringLiteral("FormVelCompare"));
    setWindowTitle(QStringLiteral("SABRIMO シナリオの比較"));
    setSizeGripEnabled(true);
    resize(WindowWidth, WindowHeight);
    Controls::SetWindowColour(this, ProjectTexts::ButtonFace);
    setFont(Fonts::PGothic(12));

    Splitter1 = new TColourSplitter(Qt::Horizontal, QColor(128, 128, 0), this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);

    // PaintBoxLeaf is assigned only after this lambda is made; it is read when painting happens,
    // by which time it is set.
    auto* leaf = new TPaintBox(Splitter1, [this](QPainter& painter) {
        PaintCompareGraph(m_leaf, painter, PaintBoxLeaf->size());
    });
    PaintBoxLeaf = leaf;
    PaintBoxLeaf->setObjectName(QStringLiteral("PaintBoxLeaf"));
    AddCompareMenu(leaf, m_leaf, QStringLiteral("葉いもち"));
    auto* panicle = new TPaintBox(Splitter1, [this](QPainter& painter) {
        PaintCompareGraph(m_panicle, painter, PaintBoxPanicle->size());
    });
    PaintBoxPanicle = panicle;
    PaintBoxPanicle->setObjectName(QStringLiteral("PaintBoxPanicle"));
    AddCompareMenu(panicle, m_panicle, QStringLiteral("穂いもち"));
    auto* menuKeys = new TGraphMenuKeys(this);
    menuKeys->Add(leaf);
    menuKeys->Add(panicle);
    Splitter1->addWidget(PaintBoxLeaf);
    Splitter1->addWidget(PaintBoxPanicle);
    // Splits the width minus the 3-pixel handle, giving the odd pixel to the right: (1004 − 3) / 2
    // = 500 on the left and 1004 − 3 − 500 = 501 on the right.
    Splitter1->setSizes({(WindowWidth - 3) / 2, WindowWidth - 3 - (WindowWidth - 3) / 2});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter1);
}

void CompareScenarios(QWidget* parent, const QStringList& paths)
{
    if (paths.size() < 2)
        throw TSabrimoError(QStringLiteral("比較するシナリオのファイルを 2 つ以上選んでください"));
    TScenarioComparison comparison;
    {
        TCalculationProgressDialog progress(parent, CalculationProgressTexts::Scenarios);
        comparison = ScenarioComparison::Calculate(paths, &progress);
    }
    // A stopped comparison shows nothing, not even the files that had already failed.
    if (comparison.Stopped)
        return;
    const QString notice = ScenarioComparison::NoticeText(comparison);
    // The failures and incomplete files are told before the window opens, even when other files
    // worked.
    if (!notice.isEmpty())
        MessageBoxes::ShowError(parent, notice);
    // When every file failed, the error box is all the user gets.
    if (comparison.Scenarios.empty())
        return;
    TFormVelCompare window(std::move(comparison.Scenarios), parent);
    window.exec();
}

void AskAndCompareScenarios(QWidget* parent)
{
    TIniFile settings(AppPaths::SettingsFile());
    const QStringList paths = FileDialogs::OpenFileNames(parent, QStringLiteral("シナリオを比較"),
                                                         ExportFolder::Suggested(settings), Scenario::Filter);
    if (paths.isEmpty())
        return;
    // The next scenario dialog starts in the folder of these. The
    // comparison does not wait on the settings: a folder that cannot be
    // remembered is told, and the scenarios are compared all the same.
    try {
        // Only the folder of the first chosen file is remembered.
        ExportFolder::Remember(settings, QFileInfo(paths.first()).absolutePath());
    } catch (const TSabrimoError& error) {
        MessageBoxes::ShowError(parent, TSabrimoError(QStringLiteral("シナリオのフォルダを設定ファイルに記録できなかったため、"
                                                                     "次の選択はこのフォルダから始まりません。\n%1")
                                                          .arg(error.Message()))
                                            .BoxText());
    }
    CompareScenarios(parent, paths);
}
