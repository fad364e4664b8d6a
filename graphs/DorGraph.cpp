#include "graphs/DorGraph.h"

#include "graphs/GraphPainter.h"
#include "graphs/PaintBox.h"
#include "platform/ui/ColourSplitter.h"

namespace {

// The window's designed width and its leaf graph's share of it.
constexpr int kDesignedWidth = 1004;
constexpr int kLeafWidth = 475;

}

TFormDorGraph::TFormDorGraph(QWidget* parent)
    : TGraphWindow(QStringLiteral("FormDorGraph"), QStringLiteral("SABRIMO(穂いもち簡易計算) 計算結果グラフ"),
                   PanicleKind, kDesignedWidth, parent)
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
    // The left graph is the leaf-blast one, and its files say so.
    AddExportMenu(easy, LeafResultTable, LeafKind);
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
    Splitter1->setSizes({kLeafWidth, kDesignedWidth - kLeafWidth - Splitter1->handleWidth()});

    SetGraphArea(Splitter1);
}

void TFormDorGraph::resizeEvent(QResizeEvent* event)
{
    TGraphWindow::resizeEvent(event);
    // The leaf graph keeps its width as the window grows; on a screen too
    // small for the designed width both graphs give up their share of it,
    // so that the rate graph's labels keep their room.
    if (width() < kDesignedWidth) {
        const int leaf = width() * kLeafWidth / kDesignedWidth;
        Splitter1->setSizes({leaf, width() - leaf - Splitter1->handleWidth()});
    }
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
