/*
 * Draws one record's leaf-blast graph by handing PaintGraph a layout that builds its geometry at
 * the given size.
 */
#include "graphs/LeafGraphPainter.h"

#include "graphs/GraphPainter.h"
#include "graphs/LeafGraph.h"

void PaintLeafGraph(const TBlastCount& record, QPainter& painter, const QSize& size)
{
    PaintGraph([&](const TGraphTextMetrics& metrics) { return LeafGraphGeometry(record, size.width(), size.height(), metrics); },
               painter, size);
}
