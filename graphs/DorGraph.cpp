#include "graphs/DorGraph.h"

#include "graphs/GraphPainter.h"
#include "graphs/PaintBox.h"
#include "platform/ui/ColourSplitter.h"

TFormDorGraph::TFormDorGraph(QWidget* parent)
    : TGraphWindow(QStringLiteral("FormDorGraph"), QStringLiteral("SABRIMO(穂いもち簡易計算) 計算結果グラフ"),
                   QStringLiteral("穂いもち"), 1004, parent)
{
    Splitter1 = new TColourSplitter(Qt::Horizontal, QColor(128, 128, 0), this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);

    auto* easy = new TPaintBox(Splitter1, [this](QPainter& painter) {
        if (const TBlastCount* record = SelectedRecord())
            PaintLeafGraph(*record, painter, PaintBoxEasy->size());
    });
    PaintBoxEasy = easy;
    PaintBoxEasy->setObjectName(QStringLiteral("PaintBoxEasy"));
    AddExportMenu(easy, LeafResultTable);
    auto* panicle = new TPaintBox(Splitter1, [this](QPainter& painter) {
        if (const TBlastCount* record = SelectedRecord())
            PaintPanicleGraph(*record, Threshold, StartDate, painter, PaintBoxP->size());
    });
    PaintBoxP = panicle;
    AddExportMenu(panicle, [this](const TResultList& list) { return PanicleResultTable(list, StartDate); });
    PaintBoxP->setObjectName(QStringLiteral("PaintBoxP"));
    Splitter1->addWidget(PaintBoxEasy);
    Splitter1->addWidget(PaintBoxP);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({475, 1004 - 475 - 3});

    SetGraphArea(Splitter1);
}

void TFormDorGraph::SetThreshold(long double threshold)
{
    Threshold = threshold;
}

void TFormDorGraph::SetStartDate(double startDate)
{
    StartDate = startDate;
}

void TFormDorGraph::TabControlKeitoChange()
{
    PaintBoxEasy->update();
    PaintBoxP->update();
}
