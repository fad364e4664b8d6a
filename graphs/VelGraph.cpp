/*
 * The leaf-blast graph window draws the selected record's lesion graph in a paint box, offers the
 * leaf result table for export, and repaints whenever the selected tab changes.
 */
#include "graphs/VelGraph.h"

#include "graphs/GraphPainter.h"
#include "graphs/PaintBox.h"

#include <QPainter>

TFormVelGraph::TFormVelGraph(QWidget* parent)
    : TGraphWindow(QStringLiteral("FormVelGraph"), QStringLiteral("SABRIMO(葉いもち簡易計算) 計算結果グラフ"),
                   LeafKind, 696, parent)
{
    auto* box = new TPaintBox(this, [this](QPainter& painter) {
        // With no record selected, nothing is drawn.
        if (const TBlastCount* record = SelectedRecord())
            PaintLeafGraph(*record, painter, PaintBox1->size());
    });
    PaintBox1 = box;
    AddExportMenu(box, LeafResultTable);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    SetGraphArea(PaintBox1);
}

void TFormVelGraph::TabControlKeitoChange()
{
    // The box only schedules a repaint; its paint callback reads SelectedRecord afresh.
    PaintBox1->update();
}
