#include "graphs/GraphPrint.h"

#include "graphs/PaintBox.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace {

// The graph is drawn with up to this many image pixels to each pixel of
// the screen: enough for sharp lines on paper, a picture of some tens of
// megabytes at most.
constexpr qreal MaxPrintRatio = 4;

constexpr qreal TitlePoints = 14;
constexpr qreal RecordPoints = 11;

// One line of text across the page, cut with an ellipsis where it is
// wider; returns the line's height. No character is narrower than a
// device pixel, so a text longer than the page's width in pixels is cut
// before it is measured.
int DrawLine(QPainter& painter, QFont font, qreal points, const QString& text, const QRect& line)
{
    font.setPointSizeF(points);
    painter.setFont(font);
    const QFontMetrics metrics(font, painter.device());
    const QString cut = text.size() > line.width() ? text.left(line.width()) : text;
    painter.drawText(QRect(line.topLeft(), QSize(line.width(), metrics.height())), Qt::AlignLeft | Qt::AlignTop,
                     metrics.elidedText(cut, Qt::ElideRight, line.width()));
    return metrics.height();
}

void Paint(QPaintDevice& device, const TPaintBox& box, const QString& title, const QString& record)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw TSabrimoError(QStringLiteral("印刷を始められません"));
    PaintGraphPage(painter, QRect(0, 0, device.width(), device.height()), box, title, record);
    if (!painter.end())
        throw TSabrimoError(QStringLiteral("グラフを印刷できませんでした"));
}

}

QRect GraphPlaceOnPage(const QRect& page, int textHeight, const QSize& graph)
{
    const QRect rest = page.adjusted(0, textHeight, 0, 0);
    if (graph.isEmpty() || rest.isEmpty())
        return QRect(rest.topLeft(), QSize(0, 0));
    const QSize size = graph.scaled(rest.size(), Qt::KeepAspectRatio);
    return QRect(QPoint(rest.left() + (rest.width() - size.width()) / 2, rest.top()), size);
}

QRect PaintGraphPage(QPainter& painter, const QRect& page, const TPaintBox& box, const QString& title,
                     const QString& record)
{
    painter.save();
    painter.setPen(Qt::black);
    int textHeight = DrawLine(painter, box.font(), TitlePoints, title, page);
    textHeight += DrawLine(painter, box.font(), RecordPoints, record, page.adjusted(0, textHeight, 0, 0));
    // Half a line between the texts and the graph.
    textHeight += textHeight / 4;
    const QRect place = GraphPlaceOnPage(page, textHeight, box.size());
    if (!place.isEmpty()) {
        const qreal ratio = std::clamp(static_cast<qreal>(place.width()) / box.width(), qreal{1}, MaxPrintRatio);
        // Lines and glyphs of whole pixels: a PDF keeps them without the
        // blur of its lossy (JPEG) image compression.
        painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
        painter.drawImage(place, box.Picture(ratio));
    }
    painter.restore();
    return place;
}

void PrintGraph(QPrinter& printer, const TPaintBox& box, const QString& title, const QString& record)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
        Paint(printer, box, title, record);
        return;
    }
    // The PDF is made in memory with the printer's page and resolution,
    // then saved atomically, so that a failed print leaves a file that was
    // there whole.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(printer.pageLayout());
        writer.setResolution(printer.resolution());
        writer.setTitle(title);
        writer.setCreator(printer.creator());
        Paint(writer, box, title, record);
    }
    TextFile::WriteBytesAtomically(printer.outputFileName(), bytes);
}
