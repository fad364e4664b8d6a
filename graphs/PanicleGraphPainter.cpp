/*
 * Paints one record's damaged-grain-rate graph by passing a geometry builder for the panicle graph
 * to PaintGraph.
 */
#include "graphs/PanicleGraphPainter.h"

#include "graphs/GraphPainter.h"
#include "graphs/PanicleGraph.h"

void PaintPanicleGraph(const TBlastCount& record, long double threshold, double startDate, QPainter& painter,
                       const QSize& size)
{
    PaintGraph(
        [&](const TGraphTextMetrics& metrics) {
            // The geometry is built from the metrics PaintGraph supplies, over the whole size.
            return PanicleGraphGeometry(record, threshold, startDate, size.width(), size.height(), metrics);
        },
        painter, size);
}
