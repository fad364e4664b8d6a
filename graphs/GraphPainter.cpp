#include "graphs/GraphPainter.h"

#include "platform/ui/CellPainting.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

const QColor White(255, 255, 255);
const QColor PlotGrey(192, 192, 192);
const QColor FrameBlue(0, 0, 255);
const QColor ThresholdRed(255, 0, 0);
const QColor GridGrey(128, 128, 128);

}

void PaintGraph(const std::function<TGraphGeometry(const TGraphTextMetrics&)>& layout, QPainter& painter,
                const QSize& size)
{
    painter.save();
    // Glyphs too are drawn in whole pixels of pure black.
    QFont font = painter.font();
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const TGraphTextMetrics textMetrics{[&metrics](const QString& text) { return metrics.horizontalAdvance(text); },
                                        metrics.height()};
    const TGraphGeometry g = layout(textMetrics);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.fillRect(QRect(QPoint(0, 0), size), White);
    if (!g.Plot.isEmpty())
        CellPainting::FillOutlined(painter, g.Plot, PlotGrey, FrameBlue);
    if (g.HasThreshold && g.Threshold.x2() >= g.Threshold.x1())
        painter.fillRect(QRect(g.Threshold.p1(), g.Threshold.p2()), ThresholdRed);

    // One-pixel grid lines as one-pixel fills: exactly the rows and columns named.
    if (g.Plot.width() > 0) {
        for (const int row : g.GridRows)
            painter.fillRect(QRect(g.Plot.left(), row, g.Plot.width(), 1), GridGrey);
    }
    if (g.Plot.height() > 0) {
        for (const int col : g.GridColumns)
            painter.fillRect(QRect(col, g.Plot.top(), 1, g.Plot.height()), GridGrey);
    }

    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    if (g.DataLine.size() > 1)
        painter.drawPolyline(g.DataLine.data(), static_cast<int>(g.DataLine.size()));

    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    for (const TGraphLabel& label : g.Labels)
        painter.drawText(label.TopLeft + QPoint(0, metrics.ascent()), label.Text);
    painter.restore();
}
