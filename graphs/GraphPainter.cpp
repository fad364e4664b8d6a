#include "graphs/GraphPainter.h"

#include "graphs/LabelAdvances.h"
#include "graphs/LeafGraph.h"
#include "graphs/PanicleGraph.h"
#include "platform/ui/CellPainting.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

const QColor White(255, 255, 255);
const QColor PlotGrey(192, 192, 192);
const QColor FrameBlue(0, 0, 255);
const QColor ThresholdRed(255, 0, 0);
const QColor GridGrey(128, 128, 128);

// Calls `fill` (first, count) once for every run of neighbouring pixels
// in `pixels`, listed in either direction: a plot covered by grid lines in
// every row is then filled in one go instead of row by row.
template <typename Fill>
void ForEachRun(const std::vector<int>& pixels, Fill fill)
{
    std::size_t start = 0;
    while (start < pixels.size()) {
        int low = pixels[start];
        int high = low;
        std::size_t next = start + 1;
        while (next < pixels.size() && (pixels[next] == low - 1 || pixels[next] == high + 1)) {
            low = std::min(low, pixels[next]);
            high = std::max(high, pixels[next]);
            ++next;
        }
        fill(low, high - low + 1);
        start = next;
    }
}

// How far a glyph may reach past its own advance; characters this far
// outside the paint area still get set.
constexpr qreal GlyphOverhang = 16;

// Sets a label black on a transparent ground. A number label, which may be
// thousands of digits long, only gets the characters over the paint area,
// each in the place it has in the whole text, so the pixels are the same.
void DrawLabel(QPainter& painter, const TLabelAdvances& advances, const TGraphLabel& label, int ascent,
               int areaWidth)
{
    const QPoint origin = label.TopLeft + QPoint(0, ascent);
    if (!advances.Covers(label.Text)) {
        painter.drawText(origin, label.Text);
        return;
    }
    // Characters wholly left of the area are skipped, then those that
    // start over it are set from the place of the first of them.
    const QString& text = label.Text;
    const long long left = static_cast<long long>((-GlyphOverhang - origin.x()) * 64);
    const long long right = static_cast<long long>((areaWidth + GlyphOverhang - origin.x()) * 64);
    long long at = 0;
    qsizetype first = 0;
    while (first < text.size() && at + advances.Advance64(text[first]) < left)
        at += advances.Advance64(text[first++]);
    const long long firstAt = at;
    qsizetype end = first;
    while (end < text.size() && at <= right)
        at += advances.Advance64(text[end++]);
    if (end > first)
        painter.drawText(QPointF(origin.x() + static_cast<qreal>(firstAt) / 64, origin.y()), text.mid(first, end - first));
}

// The colours of the comparison's series, as far apart as the graph's own
// colours allow: no red (the threshold), grey (the plot) or white.
const QColor SeriesColours[] = {
    QColor(0, 0, 0),     QColor(0, 0, 255),  QColor(0, 128, 0),   QColor(255, 128, 0), QColor(128, 0, 128),
    QColor(0, 160, 160), QColor(160, 82, 45), QColor(255, 0, 255), QColor(128, 128, 0), QColor(0, 64, 128),
};

// The frame, grid, data line and labels of the geometry `layout` gives,
// with `overlay` drawn after the data line and before the labels in the
// same unsmoothed pixels.
void PaintGraphWith(const std::function<TGraphGeometry(const TGraphTextMetrics&)>& layout, QPainter& painter,
                    const QSize& size, const std::function<void(QPainter&)>& overlay)
{
    painter.save();
    // Glyphs too are drawn in whole pixels of pure black.
    QFont font = painter.font();
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const TLabelAdvances& advances = TLabelAdvances::For(painter.font(), painter.device());
    const TGraphTextMetrics textMetrics{
        [&metrics, &advances](const QString& text) {
            return advances.Covers(text) ? advances.Width(text) : metrics.horizontalAdvance(text);
        },
        metrics.height()};
    const TGraphGeometry g = layout(textMetrics);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.fillRect(QRect(QPoint(0, 0), size), White);
    if (!g.Plot.isEmpty())
        CellPainting::FillOutlined(painter, g.Plot, PlotGrey, FrameBlue);
    if (g.HasThreshold && g.Threshold.x2() >= g.Threshold.x1())
        painter.fillRect(QRect(g.Threshold.p1(), g.Threshold.p2()), ThresholdRed);

    // One-pixel grid lines as fills of exactly the rows and columns named.
    if (g.Plot.width() > 0) {
        ForEachRun(g.GridRows, [&](int top, int rows) {
            painter.fillRect(QRect(g.Plot.left(), top, g.Plot.width(), rows), GridGrey);
        });
    }
    if (g.Plot.height() > 0) {
        ForEachRun(g.GridColumns, [&](int left, int columns) {
            painter.fillRect(QRect(left, g.Plot.top(), columns, g.Plot.height()), GridGrey);
        });
    }

    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    if (g.DataLine.size() > 1)
        painter.drawPolyline(g.DataLine.data(), static_cast<int>(g.DataLine.size()));
    if (overlay)
        overlay(painter);

    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    for (const TGraphLabel& label : g.Labels)
        DrawLabel(painter, advances, label, metrics.ascent(), size.width());
    painter.restore();
}

}

QColor CompareSeriesColour(int index)
{
    constexpr int count = static_cast<int>(std::size(SeriesColours));
    return SeriesColours[((index % count) + count) % count];
}

void PaintGraph(const std::function<TGraphGeometry(const TGraphTextMetrics&)>& layout, QPainter& painter,
                const QSize& size)
{
    PaintGraphWith(layout, painter, size, {});
}

void PaintCompareGraph(const TCompareGraph& graph, QPainter& painter, const QSize& size)
{
    TCompareGeometry g;
    PaintGraphWith(
        [&](const TGraphTextMetrics& metrics) {
            g = CompareGraphGeometry(graph, size.width(), size.height(), metrics);
            return g.Frame;
        },
        painter, size, [&g](QPainter& painter) {
            for (const TCompareThresholdRow& row : g.Thresholds) {
                const QColor colour = row.Colour ? CompareSeriesColour(*row.Colour) : ThresholdRed;
                for (const QLine& piece : row.Segments) {
                    if (piece.x2() >= piece.x1())
                        painter.fillRect(QRect(piece.p1(), piece.p2()), colour);
                }
            }
            for (const TCompareLine& line : g.Lines) {
                painter.setPen(QPen(CompareSeriesColour(line.Colour), 2));
                if (line.Points.size() > 1)
                    painter.drawPolyline(line.Points.data(), static_cast<int>(line.Points.size()));
                else if (line.Points.size() == 1)
                    painter.drawPoint(line.Points.front());
            }
            if (g.Legend.empty())
                return;
            CellPainting::FillOutlined(painter, g.LegendBox, White, Qt::black);
            for (const TLegendEntry& entry : g.Legend) {
                painter.fillRect(QRect(entry.Swatch.p1() - QPoint(0, 1), entry.Swatch.p2()), CompareSeriesColour(entry.Colour));
            }
            painter.setPen(Qt::black);
            const int ascent = painter.fontMetrics().ascent();
            for (const TLegendEntry& entry : g.Legend)
                painter.drawText(entry.TextTopLeft + QPoint(0, ascent), entry.Name);
        });
}

void PaintLeafGraph(const TBlastCount& record, QPainter& painter, const QSize& size)
{
    PaintGraph([&](const TGraphTextMetrics& metrics) { return LeafGraphGeometry(record, size.width(), size.height(), metrics); },
               painter, size);
}

void PaintPanicleGraph(const TBlastCount& record, long double threshold, double startDate, QPainter& painter,
                       const QSize& size)
{
    PaintGraph(
        [&](const TGraphTextMetrics& metrics) {
            return PanicleGraphGeometry(record, threshold, startDate, size.width(), size.height(), metrics);
        },
        painter, size);
}
