/*
 * Lays out a comparison graph, with several series drawn on one axis, as pixel positions, and
 * lists its values as a table. CompareGraphGeometry first has SeriesGraphGeometry lay out the
 * frame of a single graph from the shared axis, slot count and titles. The caption, threshold
 * rows, one polyline per series and the legend are then placed against the plot rectangle that
 * frame gives. CompareTable reads the same series value functions the lines are drawn from, unless
 * separate table columns are given.
 */
#include "graphs/CompareGeometry.h"

#include <algorithm>

namespace {

// The legend's inner margin, the length of a colour stroke and the gap
// between it and the name, in pixels.
constexpr int LegendPadding = 4;
constexpr int SwatchLength = 20;
constexpr int SwatchGap = 4;
// A dashed threshold row: pixels drawn, then pixels left out.
constexpr int DashLength = 6;
constexpr int DashGap = 4;
// The caption's distance from the plot's left edge.
constexpr int CaptionIndent = 4;

// A piece starts every DashLength + DashGap pixels from left, and the last one is cut at right:
// for left 0 and right 15 the pieces are 0–5 and 10–15.
std::vector<QLine> Dashes(int left, int right, int row)
{
    std::vector<QLine> dashes;
    for (int x = left; x <= right; x += DashLength + DashGap)
        dashes.push_back(QLine(x, row, std::min(x + DashLength - 1, right), row));
    return dashes;
}

void AddThresholds(TCompareGeometry& g, const TCompareGraph& graph, int height)
{
    const QRect& plot = g.Frame.Plot;
    // This is also true when there are no thresholds; the loop below then adds nothing.
    const bool same = std::all_of(graph.Thresholds.begin(), graph.Thresholds.end(), [&graph](const TCompareThreshold& t) {
        return t.Value == graph.Thresholds.front().Value;
    });
    for (const TCompareThreshold& threshold : graph.Thresholds) {
        if (!(threshold.Value > 0))
            continue;
        const int row = GraphValueRow(threshold.Value, graph.Axis, height);
        // Equal thresholds give one solid row, added for the first positive one only; when the
        // shared value is not above 0, no row is added at all.
        if (same) {
            g.Thresholds.push_back({std::nullopt, {QLine(plot.left(), row, plot.right(), row)}});
            return;
        }
        g.Thresholds.push_back({threshold.Colour, Dashes(plot.left(), plot.right(), row)});
    }
}

void AddLegend(TCompareGeometry& g, const TCompareGraph& graph, const TGraphTextMetrics& metrics)
{
    if (graph.Series.empty())
        return;
    const QRect& plot = g.Frame.Plot;
    // Each row is at least one pixel high, so rows stay apart when the metrics report no height.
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
    // The swatch sits on the middle of its row, and the name starts SwatchGap to its right at the
    // row's top. For a plot from 0 to 399 and a legend 100 wide, the box runs from 296 to 395,
    // ending 4 pixels short of the plot's right edge.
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

TGraphLabel GraphCaption(const QString& text, const QRect& plot)
{
    // The caption's top is at row 1, whatever the plot's top is.
    return {text, QPoint(plot.left() + CaptionIndent, 1)};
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
    // The caption goes with the axis titles, which a graph without slots
    // does not have.
    if (!graph.Caption.isEmpty() && !g.Frame.Labels.empty())
        g.Frame.Labels.push_back(GraphCaption(graph.Caption, g.Frame.Plot));
    AddThresholds(g, graph, height);
    for (const TCompareSeries& series : graph.Series)
        g.Lines.push_back({series.Colour, SlotPolyline(graph.Count, series.Value, graph.Axis, g.Frame.Plot)});
    AddLegend(g, graph, metrics);
    return g;
}

TResultTable CompareTable(const TCompareGraph& graph)
{
    // Without table columns, the table shows exactly the lines that are drawn.
    const std::vector<TCompareSeries>& columns = graph.TableColumns.empty() ? graph.Series : graph.TableColumns;
    QStringList headings;
    for (const TCompareSeries& column : columns)
        headings.append(column.Name);
    return ValueColumns(graph.SlotHeading, headings, graph.Count, graph.SlotLabel,
                        [&columns](qsizetype column, std::int64_t k) {
                            return columns[static_cast<std::size_t>(column)].Value(k);
                        });
}
