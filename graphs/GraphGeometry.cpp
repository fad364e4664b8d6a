#include "graphs/GraphGeometry.h"

#include "platform/CNumbers.h"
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

// Pixels kept clear between two labels side by side, and between a value
// label and the left edge of the paint area.
constexpr int LabelGap = 4;

// The least distance in pixels between two grid lines drawn, and between a
// grid line and the plot's frame: closer lines would merge into one grey
// band that hides the plot's ground, the threshold and the frame.
constexpr int GridGap = 4;

// Of the grid lines `lines`, listed from the plot's edge `nearEdge` towards
// its edge `farEdge`, those drawn: none closer than GridGap to the frame,
// to the last one kept or to the next anchor; an anchor (a line that
// carries a label, or one at the plot's end) is kept whatever lies before
// it, unless it is that close to the frame.
std::vector<int> ThinnedGrid(const std::vector<int>& lines, std::vector<int> anchors, int nearEdge, int farEdge)
{
    std::vector<int> kept;
    if (nearEdge == farEdge)
        return kept;
    const int sign = farEdge > nearEdge ? 1 : -1;
    const auto inside = [&](int p) { return sign * p > sign * nearEdge && sign * p < sign * farEdge; };
    std::erase_if(anchors, [&](int p) {
        return !inside(p) || std::abs(p - nearEdge) < GridGap || std::abs(farEdge - p) < GridGap;
    });
    std::sort(anchors.begin(), anchors.end(), [sign](int a, int b) { return sign * a < sign * b; });
    std::size_t next = 0;
    int last = nearEdge;
    for (const int line : lines) {
        if (!inside(line))
            continue;
        while (next < anchors.size() && sign * anchors[next] < sign * line)
            ++next;
        const bool anchored = next < anchors.size() && anchors[next] == line;
        const int ahead = next < anchors.size() ? anchors[next] : farEdge;
        if (anchored || (std::abs(line - last) >= GridGap && std::abs(ahead - line) >= GridGap)) {
            kept.push_back(line);
            last = line;
        }
    }
    return kept;
}

// Significant digits of a value label too wide for two decimals: as many
// as the mantissa of "5.89e+161" shows, fewer where they do not fit.
constexpr int ShortLabelDigits = 3;

// From here on the two-decimal text is mostly zeros standing for digits
// the number does not hold ("9021408230202218710000000000000000.00").
constexpr long double ShortLabelFrom = 1e18L;

QString ShortLabel(long double value, int digits)
{
    return QString::fromLatin1(CNumbers::Print(value, digits - 1, true).c_str());
}

// A value's label where it has all the room it needs: two decimals, or the
// short form from ShortLabelFrom on.
QString ValueLabelText(long double value)
{
    return std::fabs(value) >= ShortLabelFrom ? ShortLabel(value, ShortLabelDigits) : NumberText::Fixed(value, 2);
}

// A value label's text: ValueLabelText, or where that is wider than `room`
// pixels the scientific form with as many significant digits as fit
// ("5.89e+161", "5.9e+161", "6e+161"). When not even one digit fits the
// one-digit form is returned, wider than the room, for the caller to
// leave out.
QString ValueLabelText(long double value, int room, const TGraphTextMetrics& metrics)
{
    QString text = ValueLabelText(value);
    if (metrics.Width(text) <= room)
        return text;
    for (int digits = ShortLabelDigits; digits >= 1; --digits) {
        text = ShortLabel(value, digits);
        if (metrics.Width(text) <= room)
            break;
    }
    return text;
}

// Labels left to right along one line of text, none overlapping another
// or reaching out of its bounds: a label that would come within LabelGap
// of the last one kept is left out, so is one that cannot lie whole
// between `minLeft` and `maxRight` (a label near an end is moved inwards
// to fit). The reserved label, the row's last, is kept whatever comes
// before it. A candidate is formatted only once its anchor lies past the
// last label kept, so a row of millions of slots formats few of them.
class TRowOfLabels {
public:
    TRowOfLabels(std::vector<TGraphLabel>& labels, const TGraphTextMetrics& metrics, int minLeft, int maxRight,
                 int areaHeight)
        : m_labels(labels)
        , m_metrics(metrics)
        , m_minLeft(minLeft)
        , m_maxRight(maxRight)
        , m_areaHeight(areaHeight)
    {
    }

    // Keeps `text` at the row's end; the others offered keep clear of it.
    void Reserve(int centreX, int top, QString text)
    {
        const int width = m_metrics.Width(text);
        if (const std::optional<int> left = Fitted(centreX, top, width)) {
            m_reserved = TGraphLabel{std::move(text), QPoint(*left, top)};
            m_reservedLeft = *left;
            m_keptCentres.push_back(centreX);
        }
    }

    template <typename MakeText>
    void Offer(int centreX, int top, MakeText makeText)
    {
        if (centreX < m_nextTry)
            return;
        QString text = makeText();
        const int width = m_metrics.Width(text);
        const std::optional<int> left = Fitted(centreX, top, width);
        if (!left)
            return;
        if (*left < m_nextFree) {
            m_nextTry = m_nextFree + width / 2;
            return;
        }
        if (m_reserved && *left + width + LabelGap > m_reservedLeft) {
            // Every later candidate lies further right, nearer the last label.
            m_nextTry = INT_MAX;
            return;
        }
        m_labels.push_back({std::move(text), QPoint(*left, top)});
        m_keptCentres.push_back(centreX);
        m_nextFree = *left + width + LabelGap;
        m_nextTry = m_nextFree;
    }

    // The positions offered of the labels kept, the reserved one among them.
    const std::vector<int>& KeptCentres() const { return m_keptCentres; }

    // The widest label the row can hold.
    int Room() const { return m_maxRight - m_minLeft; }

    // Adds the reserved label after all the others.
    void Finish()
    {
        if (m_reserved)
            m_labels.push_back(std::move(*m_reserved));
        m_reserved.reset();
    }

    // Where a label of `width` centred on `centreX` starts once moved
    // inside the bounds; none when it cannot lie there whole.
    std::optional<int> Fitted(int centreX, int top, int width) const
    {
        if (width > m_maxRight - m_minLeft || top < 0 || top > m_areaHeight - m_metrics.Height)
            return std::nullopt;
        return std::clamp(centreX - width / 2, m_minLeft, m_maxRight - width);
    }

private:
    std::vector<TGraphLabel>& m_labels;
    const TGraphTextMetrics& m_metrics;
    int m_minLeft;
    int m_maxRight;
    int m_areaHeight;
    std::optional<TGraphLabel> m_reserved;
    std::vector<int> m_keptCentres;
    int m_reservedLeft = INT_MAX;
    int m_nextFree = INT_MIN;
    int m_nextTry = INT_MIN;
};

// A value label of the axis, at the row of its grid line.
struct TAxisLabel {
    long double Value = 0;
    QString Text;
    int Row = 0;
    int Width = 0;
};

// Every grid row of the value axis, bottom to top, into `rows` (each
// covered pixel row once where the lines outnumber them), and its labels,
// the bottom ("0.00") and the top always, the others where they keep a
// line of text apart from the last one kept and from the top.
std::vector<TAxisLabel> ValueAxis(std::vector<int>& rows, const TGraphAxis& axis, int height,
                                  const TGraphTextMetrics& metrics)
{
    const int plotHeight = height - PlotTop - PlotBottomMargin;
    const int bottom = height - PlotBottomMargin;
    const long double n = axis.Intervals;
    const int spacing = std::max(metrics.Height, 1);
    std::vector<TAxisLabel> labels;
    auto addLabel = [&](long double value, int row) {
        QString text = ValueLabelText(value);
        const int width = metrics.Width(text);
        labels.push_back({value, std::move(text), row, width});
    };
    addLabel(0, bottom);

    if (n <= std::max(std::abs(plotHeight), 1)) {
        const auto count = static_cast<std::int64_t>(n);
        int lastRow = bottom;
        for (std::int64_t i = 1; i <= count; ++i) {
            const int row = static_cast<int>((count - i) * plotHeight / count + PlotTop);
            if (i < count)
                rows.push_back(row);
            const bool fits = i < count ? lastRow - row >= spacing && row - PlotTop >= spacing : lastRow - row >= spacing;
            if (fits) {
                addLabel(i * axis.Max / n, row);
                lastRow = row;
            }
        }
        return labels;
    }

    // More lines than pixel rows: every row of the plot is a grid row, and
    // the labels keep one text height apart.
    rows = CoveredPixels(PlotTop, plotHeight, true);
    if (std::isfinite(n) && plotHeight > 0) {
        // With n > h the lines with ceil(i·h/n) = d share the row d pixels
        // over the bottom edge, y(i) = bottom − d; the highest of them is
        // i = floor(d·n/h), whose value the label shows.
        for (int d = spacing; d <= plotHeight - spacing; d += spacing) {
            const long double i = std::floor(d * n / plotHeight);
            addLabel(i / n * axis.Max, bottom - d);
        }
    }
    if (plotHeight >= spacing)
        addLabel(axis.Max, PlotTop);
    return labels;
}

// The labels of the value axis, and of its grid rows those drawn: the
// rows with a label, and between them those that keep GridGap apart.
std::vector<TAxisLabel> AddValueAxis(TGraphGeometry& g, int height, const TGraphTextMetrics& metrics)
{
    std::vector<int> rows;
    std::vector<TAxisLabel> labels = ValueAxis(rows, g.Axis, height, metrics);
    if (height - PlotTop - PlotBottomMargin > 0) {
        std::vector<int> labelled;
        for (const TAxisLabel& label : labels)
            labelled.push_back(label.Row);
        g.GridRows = ThinnedGrid(rows, std::move(labelled), height - PlotBottomMargin - 1, PlotTop);
    }
    return labels;
}

// The widest value label the margin can hold: half the area (at least
// 100 pixels) less the gaps on either side of the label.
int AxisLabelRoom(int width)
{
    return std::max(PlotLeft, width / 2) - 5 - LabelGap;
}

// The plot's left edge: 100 pixels, or as far right as the widest value
// label needs to show whole, up to half the area. A label too wide even
// for that makes no room.
int PlotLeftFor(const std::vector<TAxisLabel>& labels, int width)
{
    const int room = AxisLabelRoom(width);
    int needed = PlotLeft;
    for (const TAxisLabel& label : labels) {
        if (label.Width <= room)
            needed = std::max(needed, label.Width + 5 + LabelGap);
    }
    return needed;
}

// The value labels that would not show whole left of a plot starting at
// `plotLeft`, written shorter to fit the widest margin; the others keep
// their two decimals.
void ShortenHiddenValueLabels(std::vector<TAxisLabel>& labels, int plotLeft, int width,
                              const TGraphTextMetrics& metrics)
{
    for (TAxisLabel& label : labels) {
        if (plotLeft - 5 - label.Width < 0) {
            label.Text = ValueLabelText(label.Value, AxisLabelRoom(width), metrics);
            label.Width = metrics.Width(label.Text);
        }
    }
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

// The pixel column of slot j of `count` across a plot `plotWidth` wide
// from `plotLeft`.
int SlotColumn(std::int64_t j, std::int64_t count, int plotLeft, int plotWidth)
{
    return static_cast<int>(plotWidth * (2 * j + 1) / (2 * count) + plotLeft);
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

void AddThreshold(TGraphGeometry& g, long double threshold, int height)
{
    if (threshold > 0) {
        const int row = GraphValueRow(threshold, g.Axis, height);
        g.HasThreshold = true;
        g.Threshold = QLine(g.Plot.left(), row, g.Plot.left() + g.Plot.width() - 1, row);
    }
}

// The value axis labels right-aligned 5 pixels left of the plot, those
// that would not show whole left out.
void PlaceValueLabels(TGraphGeometry& g, const std::vector<TAxisLabel>& labels)
{
    for (const TAxisLabel& label : labels) {
        const int left = g.Plot.left() - 5 - label.Width;
        if (left >= 0)
            g.Labels.push_back({label.Text, QPoint(left, label.Row - 5)});
    }
}

// The slot and value labels, thinned as TRowOfLabels does, the first and
// the last of each row kept; the slot title under the plot's right end
// moves a line down when the last slot label needs its place. Returns the
// columns of the first and the last slot and of the slot labels kept.
std::vector<int> AddSlotLabels(TGraphGeometry& g, const TGraphSeries& series, int width, int height,
              const TGraphTextMetrics& metrics, std::size_t slotTitleIndex)
{
    const int plotLeft = g.Plot.left();
    const int plotWidth = width - plotLeft - PlotRightMargin;
    const int plotHeight = height - PlotTop - PlotBottomMargin;
    const std::int64_t count = series.Count;
    const std::int64_t last = count - 1;
    const int labelTop = height - 35;
    const bool hasValues = static_cast<bool>(series.Value);
    const bool labelsWithPoints = series.SlotLabelsWithPoints && hasValues;
    const bool collapsed = !FewerSlotsThanColumns(count, plotWidth);
    auto column = [&](std::int64_t j) { return SlotColumn(j, count, plotLeft, plotWidth); };
    auto valueTop = [&](long double v) { return ValueRow(v, g.Axis, plotHeight) - 10; };

    // Labels under and in the plot stay right of the value axis.
    TRowOfLabels slotLabels(g.Labels, metrics, plotLeft, width, height);
    slotLabels.Reserve(column(last), labelTop, series.SlotLabel(last));
    TGraphLabel& title = g.Labels[slotTitleIndex];
    const int titleWidth = metrics.Width(title.Text);
    const std::optional<int> lastLeft = slotLabels.Fitted(column(last), labelTop, metrics.Width(series.SlotLabel(last)));
    if (lastLeft && *lastLeft + metrics.Width(series.SlotLabel(last)) + LabelGap > title.TopLeft.x()
        && title.TopLeft.x() + titleWidth + LabelGap > *lastLeft)
        title.TopLeft.ry() += std::max(metrics.Height, 1);

    if (!labelsWithPoints) {
        for (std::int64_t j = 0; j < last; ++j)
            slotLabels.Offer(column(j), labelTop, [&series, j] { return series.SlotLabel(j); });
        slotLabels.Finish();
    }
    std::vector<int> anchors = slotLabels.KeptCentres();
    anchors.push_back(column(0));
    anchors.push_back(column(last));
    if (!hasValues)
        return anchors;

    TRowOfLabels values(g.Labels, metrics, plotLeft, width, height);
    const long double lastValue = series.Value(last);
    values.Reserve(column(last), valueTop(lastValue), ValueLabelText(lastValue, values.Room(), metrics));
    TColumnRuns runs(g.DataLine);
    for (std::int64_t k = 0; k < count; ++k) {
        const long double v = series.Value(k);
        const int x = column(k);
        if (collapsed)
            runs.Add(x, PointRow(v, g.Axis, plotHeight));
        else
            g.DataLine.push_back(QPoint(x, PointRow(v, g.Axis, plotHeight)));
        if (k == last)
            break;
        values.Offer(x, valueTop(v), [v, &values, &metrics] { return ValueLabelText(v, values.Room(), metrics); });
        if (labelsWithPoints)
            slotLabels.Offer(x, labelTop, [&series, k] { return series.SlotLabel(k); });
    }
    runs.Close();
    values.Finish();
    if (labelsWithPoints) {
        slotLabels.Finish();
        anchors = slotLabels.KeptCentres();
        anchors.push_back(column(0));
        anchors.push_back(column(last));
    }
    return anchors;
}

// The slot labels and values, and of the grid columns, one at each slot (or
// each covered pixel column where the slots outnumber them), those drawn:
// the first, the last and those with a label, and between them those that
// keep GridGap apart.
void AddSlots(TGraphGeometry& g, const TGraphSeries& series, int width, int height,
              const TGraphTextMetrics& metrics, std::size_t slotTitleIndex)
{
    const int plotLeft = g.Plot.left();
    const int plotWidth = width - plotLeft - PlotRightMargin;
    std::vector<int> anchors = AddSlotLabels(g, series, width, height, metrics, slotTitleIndex);
    if (plotWidth <= 0)
        return;
    std::vector<int> columns;
    if (!FewerSlotsThanColumns(series.Count, plotWidth))
        columns = CoveredPixels(plotLeft, plotWidth, false);
    else {
        for (std::int64_t j = 0; j < series.Count; ++j)
            columns.push_back(SlotColumn(j, series.Count, plotLeft, plotWidth));
    }
    g.GridColumns = ThinnedGrid(columns, std::move(anchors), plotLeft, plotLeft + plotWidth - 1);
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
    if (series.Count <= 0) {
        g.Plot = QRect(PlotLeft, PlotTop, right - PlotLeft, bottom - PlotTop);
        AddThreshold(g, series.Threshold, height);
        return g;
    }

    std::vector<TAxisLabel> valueLabels = AddValueAxis(g, height, metrics);
    ShortenHiddenValueLabels(valueLabels, PlotLeftFor(valueLabels, width), width, metrics);
    const int plotLeft = PlotLeftFor(valueLabels, width);
    g.Plot = QRect(plotLeft, PlotTop, right - plotLeft, bottom - PlotTop);
    AddThreshold(g, series.Threshold, height);
    g.Labels.push_back({series.SlotTitle, QPoint(right - metrics.Width(series.SlotTitle), bottom + 5)});
    g.Labels.push_back({series.ValueTitle, QPoint(std::max(plotLeft - metrics.Width(series.ValueTitle), 0), 1)});
    PlaceValueLabels(g, valueLabels);
    AddSlots(g, series, width, height, metrics, 0);
    // A title that had to move under the last slot label and found no room
    // there is left out rather than cut.
    if (g.Labels[0].TopLeft.y() > height - metrics.Height)
        g.Labels.erase(g.Labels.begin());
    return g;
}

int GraphValueRow(long double v, const TGraphAxis& axis, int height)
{
    return ValueRow(v, axis, height - PlotTop - PlotBottomMargin);
}

std::vector<QPoint> SlotPolyline(std::int64_t count, const std::function<std::optional<long double>(std::int64_t)>& value,
                                 const TGraphAxis& axis, const QRect& plot)
{
    std::vector<QPoint> line;
    const bool eachPoint = FewerSlotsThanColumns(count, plot.width());
    TColumnRuns runs(line);
    for (std::int64_t k = 0; k < count; ++k) {
        const std::optional<long double> v = value(k);
        if (!v)
            continue;
        const int x = SlotColumn(k, count, plot.left(), plot.width());
        const int y = PointRow(*v, axis, plot.height());
        if (eachPoint)
            line.push_back(QPoint(x, y));
        else
            runs.Add(x, y);
    }
    runs.Close();
    return line;
}
