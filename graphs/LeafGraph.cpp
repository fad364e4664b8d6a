#include "graphs/LeafGraph.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Margins of the plot inside the paint area.
constexpr int PlotLeft = 100;
constexpr int PlotRightMargin = 10;
constexpr int PlotTop = 25;
constexpr int PlotBottomMargin = 40;

int ClampedPixel(long double v)
{
    if (std::isnan(v) || v < -LeafGraphCoordLimit)
        return -LeafGraphCoordLimit;
    if (v > LeafGraphCoordLimit)
        return LeafGraphCoordLimit;
    return static_cast<int>(v);
}

// The row of a lesion count: truncated towards zero, in extended arithmetic.
int ValueRow(long double v, const TLeafAxis& axis, int plotHeight)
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
    TRowOfLabels(std::vector<TLeafLabel>& labels, const TLeafTextMetrics& metrics)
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
    std::vector<TLeafLabel>& m_labels;
    const TLeafTextMetrics& m_metrics;
    int m_nextFree = INT_MIN;
    int m_nextTry = INT_MIN;
};

void AddValueAxis(TLeafGraphGeometry& g, int height, const TLeafTextMetrics& metrics)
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
void AddColumnRun(std::vector<QPoint>& line, int x, int first, int top, int lowest, int last)
{
    for (const int y : {first, top, lowest, last}) {
        const QPoint p(x, y);
        if (line.empty() || line.back() != p)
            line.push_back(p);
    }
}

void AddGenerations(TLeafGraphGeometry& g, const TBlastCount& record, int width, int height,
                    const TLeafTextMetrics& metrics)
{
    const int plotWidth = width - PlotLeft - PlotRightMargin;
    const int plotHeight = height - PlotTop - PlotBottomMargin;
    const std::int64_t count = record.GenerationCount;
    auto column = [&](std::int64_t j) {
        return static_cast<int>(plotWidth * (2 * j + 1) / (2 * count) + PlotLeft);
    };
    auto pointRow = [&](long double v) { return std::max(ValueRow(v, g.Axis, plotHeight) - 1, -LeafGraphCoordLimit); };

    if (count <= std::max(std::abs(plotWidth), 1)) {
        for (std::int64_t j = 0; j < count; ++j) {
            const int x = column(j);
            g.GridColumns.push_back(x);
            const QString number = QString::number(j + 1);
            g.Labels.push_back({number, QPoint(x - metrics.Width(number) / 2, height - 35)});
        }
        for (std::int64_t k = 0; k < count; ++k) {
            const long double v = record.GetLesionsNoResistance(static_cast<std::int32_t>(k));
            const int x = column(k);
            const QString text = NumberText::Fixed(v, 2);
            g.DataLine.push_back(QPoint(x, pointRow(v)));
            g.Labels.push_back({text, QPoint(x - metrics.Width(text) / 2, ValueRow(v, g.Axis, plotHeight) - 10)});
        }
        return;
    }

    // More generations than pixel columns: every column of the plot is a
    // grid column, each column's points collapse to one vertical run, and
    // the numbers and values that would overlap their left neighbour go.
    g.GridColumns = CoveredPixels(PlotLeft, plotWidth, false);
    TRowOfLabels numbers(g.Labels, metrics);
    for (std::int64_t j = 0; j < count; ++j)
        numbers.Offer(column(j), height - 35, [j] { return QString::number(j + 1); });

    TRowOfLabels values(g.Labels, metrics);
    int runX = column(0);
    int first = 0, top = 0, lowest = 0, last = 0;
    for (std::int64_t k = 0; k < count; ++k) {
        const long double v = record.GetLesionsNoResistance(static_cast<std::int32_t>(k));
        const int x = column(k);
        const int y = pointRow(v);
        if (k == 0 || x != runX) {
            if (k > 0)
                AddColumnRun(g.DataLine, runX, first, top, lowest, last);
            runX = x;
            first = top = lowest = y;
        }
        top = std::min(top, y);
        lowest = std::max(lowest, y);
        last = y;
        values.Offer(x, ValueRow(v, g.Axis, plotHeight) - 10, [v] { return NumberText::Fixed(v, 2); });
    }
    AddColumnRun(g.DataLine, runX, first, top, lowest, last);
}

}

TLeafAxis ScaleLeafAxis(const TBlastCount& record)
{
    long double m = 0;
    for (std::int32_t i = 0; i < record.GenerationCount; ++i) {
        const long double v = record.GetLesionsNoResistance(i);
        if (v > m)
            m = v;
    }
    TLeafAxis axis;
    axis.Step = m < 200 ? 10 : m < 400 ? 20 : m < 2000 ? 50 : 100;
    axis.Max = (std::floor(m / axis.Step) + 1) * axis.Step;
    axis.Intervals = std::floor(std::floor(axis.Max) / axis.Step);
    return axis;
}

TLeafGraphGeometry LeafGraphGeometry(const TBlastCount& record, int width, int height,
                                     const TLeafTextMetrics& metrics)
{
    TLeafGraphGeometry g;
    g.Axis = ScaleLeafAxis(record);
    const int right = width - PlotRightMargin;
    const int bottom = height - PlotBottomMargin;
    g.Plot = QRect(PlotLeft, PlotTop, right - PlotLeft, bottom - PlotTop);
    if (record.Border > 0) {
        const int row = ValueRow(record.Border, g.Axis, bottom - PlotTop);
        g.HasThreshold = true;
        g.Threshold = QLine(PlotLeft, row, right - 1, row);
    }
    if (record.GenerationCount <= 0)
        return g;

    const QString generation = QStringLiteral("世代");
    const QString lesions = QStringLiteral("病斑数(個)");
    g.Labels.push_back({generation, QPoint(right - metrics.Width(generation), bottom + 5)});
    g.Labels.push_back({lesions, QPoint(PlotLeft - metrics.Width(lesions), 1)});
    AddValueAxis(g, height, metrics);
    AddGenerations(g, record, width, height, metrics);
    return g;
}
