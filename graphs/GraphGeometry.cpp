#include "graphs/GraphGeometry.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Margins of the plot inside the paint area.
constexpr int PlotLeft = 100;
constexpr int PlotRightMargin = 10;
constexpr int PlotTop = 25;
constexpr int PlotBottomMargin = 40;

int ClampedPixel(long double v)
{
    if (std::isnan(v) || v < -GraphCoordLimit)
        return -GraphCoordLimit;
    if (v > GraphCoordLimit)
        return GraphCoordLimit;
    return static_cast<int>(v);
}

// The row of a value: truncated towards zero, in extended arithmetic.
int ValueRow(long double v, const TGraphAxis& axis, int plotHeight)
{
    return ClampedPixel(std::trunc(plotHeight * (axis.Max - v) / axis.Max) + PlotTop);
}

// The pixel rows (or columns) that a grid of more lines than |extent|
// pixels covers, each once: origin + 0 … extent − 1 for a positive
// extent, origin + extent + 1 … origin for a negative one, the origin
// alone for none; nearest the origin last when `descending`.
std::vector<int> CoveredPixels(int origin, int extent, bool descending)
{
    const int low = extent < 0 ? extent + 1 : 0;
    const int high = extent > 0 ? extent - 1 : 0;
    std::vector<int> pixels;
    pixels.reserve(static_cast<std::size_t>(high - low + 1));
    for (int p = low; p <= high; ++p)
        pixels.push_back(origin + p);
    if (descending)
        std::reverse(pixels.begin(), pixels.end());
    return pixels;
}

// Labels left to right that do not overlap: a candidate is formatted only
// once its anchor lies past the last label placed.
class TRowOfLabels {
public:
    TRowOfLabels(std::vector<TGraphLabel>& labels, const TGraphTextMetrics& metrics)
        : m_labels(labels)
        , m_metrics(metrics)
    {
    }

    template <typename MakeText>
    void Offer(int centreX, int top, MakeText makeText)
    {
        if (centreX < m_nextTry)
            return;
        QString text = makeText();
        const int width = m_metrics.Width(text);
        const int left = centreX - width / 2;
        if (left < m_nextFree) {
            m_nextTry = m_nextFree + width / 2;
            return;
        }
        m_labels.push_back({std::move(text), QPoint(left, top)});
        m_nextFree = left + width;
        m_nextTry = m_nextFree;
    }

private:
    std::vector<TGraphLabel>& m_labels;
    const TGraphTextMetrics& m_metrics;
    int m_nextFree = INT_MIN;
    int m_nextTry = INT_MIN;
};

void AddValueAxis(TGraphGeometry& g, int height, const TGraphTextMetrics& metrics)
{
    const int plotHeight = height - PlotTop - PlotBottomMargin;
    const int bottom = height - PlotBottomMargin;
    const long double n = g.Axis.Intervals;
    auto addLabel = [&](const QString& text, int row) {
        g.Labels.push_back({text, QPoint(PlotLeft - 5 - metrics.Width(text), row - 5)});
    };
    addLabel(QStringLiteral("0.00"), bottom);

    if (n <= std::max(std::abs(plotHeight), 1)) {
        const auto count = static_cast<std::int64_t>(n);
        for (std::int64_t i = 1; i <= count; ++i) {
            const int row = static_cast<int>((count - i) * plotHeight / count + PlotTop);
            if (i < count)
                g.GridRows.push_back(row);
            addLabel(NumberText::Fixed(i * g.Axis.Max / n, 2), row);
        }
        return;
    }

    // More lines than pixel rows: every row of the plot is a grid row, and
    // the labels keep one text height apart.
    g.GridRows = CoveredPixels(PlotTop, plotHeight, true);
    if (std::isfinite(n) && plotHeight > 0) {
        // With n > h the lines with ceil(i·h/n) = d share the row d pixels
        // over the bottom edge, y(i) = bottom − d; the highest of them is
        // i = floor(d·n/h), whose value the label shows.
        const int spacing = std::max(metrics.Height, 1);
        for (int d = spacing; d <= plotHeight - spacing; d += spacing) {
            const long double i = std::floor(d * n / plotHeight);
            addLabel(NumberText::Fixed(i / n * g.Axis.Max, 2), bottom - d);
        }
    }
    addLabel(NumberText::Fixed(g.Axis.Max, 2), PlotTop);
}

// The data points of one pixel column reduced to the first, highest,
// lowest and last of them: the vertical strokes between them cover the
// same pixels as the full run.
class TColumnRuns {
public:
    explicit TColumnRuns(std::vector<QPoint>& line)
        : m_line(line)
    {
    }

    void Add(int x, int y)
    {
        if (!m_open || x != m_x) {
            Close();
            m_open = true;
            m_x = x;
            m_first = m_top = m_lowest = y;
        }
        m_top = std::min(m_top, y);
        m_lowest = std::max(m_lowest, y);
        m_last = y;
    }

    void Close()
    {
        if (!m_open)
            return;
        for (const int y : {m_first, m_top, m_lowest, m_last}) {
            const QPoint p(m_x, y);
            if (m_line.empty() || m_line.back() != p)
                m_line.push_back(p);
        }
        m_open = false;
    }

private:
    std::vector<QPoint>& m_line;
    bool m_open = false;
    int m_x = 0;
    int m_first = 0, m_top = 0, m_lowest = 0, m_last = 0;
};

// The pixel column of slot j of `count` across a plot `plotWidth` wide.
int SlotColumn(std::int64_t j, std::int64_t count, int plotWidth)
{
    return static_cast<int>(plotWidth * (2 * j + 1) / (2 * count) + PlotLeft);
}

// Where a point of value v is drawn: a pixel over its row.
int PointRow(long double v, const TGraphAxis& axis, int plotHeight)
{
    return std::max(ValueRow(v, axis, plotHeight) - 1, -GraphCoordLimit);
}

bool FewerSlotsThanColumns(std::int64_t count, int plotWidth)
{
    return count <= std::max(std::abs(plotWidth), 1);
}

void AddSlots(TGraphGeometry& g, const TGraphSeries& series, int width, int height,
              const TGraphTextMetrics& metrics)
{
    const int plotWidth = width - PlotLeft - PlotRightMargin;
    const int plotHeight = height - PlotTop - PlotBottomMargin;
    const std::int64_t count = series.Count;
    const int labelTop = height - 35;
    const bool hasValues = static_cast<bool>(series.Value);
    const bool labelsWithPoints = series.SlotLabelsWithPoints && hasValues;
    auto column = [&](std::int64_t j) { return SlotColumn(j, count, plotWidth); };
    auto centred = [&](const QString& text, int x, int top) {
        g.Labels.push_back({text, QPoint(x - metrics.Width(text) / 2, top)});
    };

    if (FewerSlotsThanColumns(count, plotWidth)) {
        for (std::int64_t j = 0; j < count; ++j) {
            g.GridColumns.push_back(column(j));
            if (!labelsWithPoints)
                centred(series.SlotLabel(j), column(j), labelTop);
        }
        if (!hasValues)
            return;
        for (std::int64_t k = 0; k < count; ++k) {
            const long double v = series.Value(k);
            const int x = column(k);
            g.DataLine.push_back(QPoint(x, PointRow(v, g.Axis, plotHeight)));
            centred(NumberText::Fixed(v, 2), x, ValueRow(v, g.Axis, plotHeight) - 10);
            if (labelsWithPoints)
                centred(series.SlotLabel(k), x, labelTop);
        }
        return;
    }

    // More slots than pixel columns: every column of the plot is a grid
    // column, each column's points collapse to one vertical run, and the
    // slot labels and values that would overlap their left neighbour go.
    g.GridColumns = CoveredPixels(PlotLeft, plotWidth, false);
    TRowOfLabels slotLabels(g.Labels, metrics);
    if (!labelsWithPoints) {
        for (std::int64_t j = 0; j < count; ++j)
            slotLabels.Offer(column(j), labelTop, [&series, j] { return series.SlotLabel(j); });
    }
    if (!hasValues)
        return;

    TRowOfLabels values(g.Labels, metrics);
    TColumnRuns runs(g.DataLine);
    for (std::int64_t k = 0; k < count; ++k) {
        const long double v = series.Value(k);
        const int x = column(k);
        runs.Add(x, PointRow(v, g.Axis, plotHeight));
        values.Offer(x, ValueRow(v, g.Axis, plotHeight) - 10, [v] { return NumberText::Fixed(v, 2); });
        if (labelsWithPoints)
            slotLabels.Offer(x, labelTop, [&series, k] { return series.SlotLabel(k); });
    }
    runs.Close();
}

}

TGraphAxis AxisAbove(long double maximum, int step)
{
    TGraphAxis axis;
    axis.Step = step;
    axis.Max = (std::floor(maximum / step) + 1) * step;
    axis.Intervals = std::floor(std::floor(axis.Max) / step);
    return axis;
}

TGraphGeometry SeriesGraphGeometry(const TGraphSeries& series, int width, int height,
                                   const TGraphTextMetrics& metrics)
{
    TGraphGeometry g;
    g.Axis = series.Axis;
    const int right = width - PlotRightMargin;
    const int bottom = height - PlotBottomMargin;
    g.Plot = QRect(PlotLeft, PlotTop, right - PlotLeft, bottom - PlotTop);
    if (series.Threshold > 0) {
        const int row = GraphValueRow(series.Threshold, g.Axis, height);
        g.HasThreshold = true;
        g.Threshold = QLine(PlotLeft, row, right - 1, row);
    }
    if (series.Count <= 0)
        return g;

    g.Labels.push_back({series.SlotTitle, QPoint(right - metrics.Width(series.SlotTitle), bottom + 5)});
    g.Labels.push_back({series.ValueTitle, QPoint(PlotLeft - metrics.Width(series.ValueTitle), 1)});
    AddValueAxis(g, height, metrics);
    AddSlots(g, series, width, height, metrics);
    return g;
}

int GraphValueRow(long double v, const TGraphAxis& axis, int height)
{
    return ValueRow(v, axis, height - PlotTop - PlotBottomMargin);
}

std::vector<QPoint> SlotPolyline(std::int64_t count, const std::function<std::optional<long double>(std::int64_t)>& value,
                                 const TGraphAxis& axis, int width, int height)
{
    const int plotWidth = width - PlotLeft - PlotRightMargin;
    const int plotHeight = height - PlotTop - PlotBottomMargin;
    std::vector<QPoint> line;
    const bool eachPoint = FewerSlotsThanColumns(count, plotWidth);
    TColumnRuns runs(line);
    for (std::int64_t k = 0; k < count; ++k) {
        const std::optional<long double> v = value(k);
        if (!v)
            continue;
        const int x = SlotColumn(k, count, plotWidth);
        const int y = PointRow(*v, axis, plotHeight);
        if (eachPoint)
            line.push_back(QPoint(x, y));
        else
            runs.Add(x, y);
    }
    runs.Close();
    return line;
}
