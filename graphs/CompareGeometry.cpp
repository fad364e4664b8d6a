#include "graphs/CompareGeometry.h"

#include <algorithm>

namespace {

// The legend's inner margin, the length of a colour stroke and the gap
// between it and the name, in pixels.
constexpr int LegendPadding = 4;
constexpr int SwatchLength = 20;
constexpr int SwatchGap = 4;

void AddLegend(TCompareGeometry& g, const TCompareGraph& graph, const TGraphTextMetrics& metrics)
{
    if (graph.Series.empty())
        return;
    const QRect& plot = g.Frame.Plot;
    const int rowHeight = std::max(metrics.Height, 1);
    int widest = 0;
    for (const TCompareSeries& series : graph.Series)
        widest = std::max(widest, metrics.Width(series.Name));
    const int width = 2 * LegendPadding + SwatchLength + SwatchGap + widest;
    const int height = 2 * LegendPadding + rowHeight * static_cast<int>(graph.Series.size());
    // Right-aligned inside the plot; a legend wider than the plot starts at
    // its left edge and its names run out on the right.
    const int left = std::max(plot.left() + LegendPadding, plot.right() - LegendPadding - width + 1);
    const int top = plot.top() + LegendPadding;
    g.LegendBox = QRect(left, top, width, height);
    int rowTop = top + LegendPadding;
    for (const TCompareSeries& series : graph.Series) {
        const int middle = rowTop + rowHeight / 2;
        const int swatchLeft = left + LegendPadding;
        g.Legend.push_back({series.Name, series.Colour, QLine(swatchLeft, middle, swatchLeft + SwatchLength - 1, middle),
                            QPoint(swatchLeft + SwatchLength + SwatchGap, rowTop)});
        rowTop += rowHeight;
    }
}

}

TCompareGeometry CompareGraphGeometry(const TCompareGraph& graph, int width, int height,
                                      const TGraphTextMetrics& metrics)
{
    TGraphSeries frame;
    frame.Axis = graph.Axis;
    frame.Count = graph.Count;
    frame.SlotLabel = graph.SlotLabel;
    frame.SlotTitle = graph.SlotTitle;
    frame.ValueTitle = graph.ValueTitle;

    TCompareGeometry g;
    g.Frame = SeriesGraphGeometry(frame, width, height, metrics);
    const QRect& plot = g.Frame.Plot;
    std::vector<int> rows;
    for (const long double threshold : graph.Thresholds) {
        if (!(threshold > 0))
            continue;
        const int row = GraphValueRow(threshold, graph.Axis, height);
        if (std::find(rows.begin(), rows.end(), row) != rows.end())
            continue;
        rows.push_back(row);
        g.Thresholds.push_back(QLine(plot.left(), row, plot.right(), row));
    }
    for (const TCompareSeries& series : graph.Series)
        g.Lines.push_back({series.Colour, SlotPolyline(graph.Count, series.Value, graph.Axis, g.Frame.Plot)});
    AddLegend(g, graph, metrics);
    return g;
}

TResultTable CompareTable(const TCompareGraph& graph)
{
    QStringList headings;
    for (const TCompareSeries& series : graph.Series)
        headings.append(series.Name);
    return ValueColumns(graph.SlotHeading, headings, graph.Count, graph.SlotLabel,
                        [&graph](qsizetype column, std::int64_t k) {
                            return graph.Series[static_cast<std::size_t>(column)].Value(k);
                        });
}
