#include "ManualLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace ManualLayout {
namespace {

const QString kBodyFamily = QStringLiteral("IPAPGothic");
const QString kFixedFamily = QStringLiteral("IPAGothic");

// Marks the blocks that were lines of a code block, which stop being
// non-breakable once they may wrap.
constexpr int kCodeLineProperty = QTextFormat::UserProperty + 1;

// Lengths in the document's formats are in 1/96 inch, which the layout
// scales to the paint device.
constexpr double kUnitsPerInch = 96.0;
constexpr double kMarginUnits = MarginMm / 25.4 * kUnitsPerInch;
// The continuation of a wrapped code line starts four half-width
// characters in (of the 9-point code font, 12 units an em).
constexpr double kCodeHang = 24.0;

double DeviceScale(const QTextDocument& document)
{
    const QPaintDevice* device = document.documentLayout()->paintDevice();
    return device ? device->logicalDpiX() / kUnitsPerInch : 1.0;
}

// The Markdown reader asks for the system's fixed font for code, which on
// most machines has no kana or kanji: every fragment gets an IPA family,
// fixed-pitch ones the fixed IPAGothic, so no character falls back to a
// box. The lines of code blocks are set in the smaller code size and
// marked as code.
void SetIpaFamilies(QTextDocument& document)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const bool codeLine = block.blockFormat().nonBreakableLines();
        if (codeLine) {
            QTextBlockFormat format = block.blockFormat();
            format.setProperty(kCodeLineProperty, true);
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QTextCharFormat format = fragment.charFormat();
            const bool fixed = format.fontFixedPitch() || codeLine;
            format.setFontFamilies({fixed ? kFixedFamily : kBodyFamily});
            if (codeLine)
                format.setFontPointSize(CodePoints);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

// Code lines may wrap at the column's edge; what runs on to the next line
// is indented, so that it does not read as a line of its own.
void LetCodeWrap(QTextDocument& document)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (!IsCodeLine(block))
            continue;
        format.setNonBreakableLines(false);
        format.setLeftMargin(format.leftMargin() + kCodeHang);
        format.setTextIndent(-kCodeHang);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
}

// Tables get thin ruled cells with some room around the text and a grey
// heading row that is repeated on every page the table runs over.
void StyleTables(QTextFrame* frame)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat format = table->format();
            format.setBorder(1);
            format.setBorderBrush(QColor(128, 128, 128));
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderCollapse(true);
            format.setCellPadding(4);
            format.setCellSpacing(0);
            format.setHeaderRowCount(1);
            format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            table->setFormat(format);
            for (int col = 0; col < table->columns(); ++col) {
                QTextTableCell cell = table->cellAt(0, col);
                QTextCharFormat heading = cell.format();
                heading.setBackground(QColor(230, 230, 230));
                cell.setFormat(heading);
            }
        }
        StyleTables(child);
    }
}

// Room above the headings, so that a chapter stands apart from the one before.
void SpaceHeadings(QTextDocument& document)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0 || block == document.begin())
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setTopMargin(level == 2 ? 18 : 10);
        format.setBottomMargin(6);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
}

struct Picture {
    int position;
    QTextImageFormat format;
};

std::vector<Picture> Pictures(const QTextDocument& document)
{
    std::vector<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat())
                pictures.push_back({fragment.position(), fragment.charFormat().toImageFormat()});
        }
    }
    return pictures;
}

// Reads every picture into the document's resources under the name the
// text gives it, centres it on its line and sets its caption below it.
QString LoadPictures(QTextDocument& document, const QString& pictureFolder)
{
    const std::vector<Picture> pictures = Pictures(document);
    // From the last, so that a caption set in does not move the pictures still to come.
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) {
        const QString name = it->format.name();
        const QString path = QDir(pictureFolder).filePath(name);
        const QImage image(path);
        if (image.isNull())
            return QStringLiteral("picture %1 cannot be read").arg(path);
        document.addResource(QTextDocument::ImageResource, QUrl(name), image);

        QTextCursor cursor(&document);
        cursor.setPosition(it->position);
        QTextBlockFormat centred = cursor.blockFormat();
        centred.setAlignment(Qt::AlignHCenter);
        centred.setTopMargin(6);
        cursor.setBlockFormat(centred);
        const QString caption = it->format.stringProperty(QTextFormat::ImageAltText);
        if (caption.isEmpty())
            continue;
        cursor.movePosition(QTextCursor::EndOfBlock);
        QTextBlockFormat captionBlock;
        captionBlock.setAlignment(Qt::AlignHCenter);
        captionBlock.setBottomMargin(10);
        QTextCharFormat captionText;
        captionText.setFontFamilies({kBodyFamily});
        captionText.setFontPointSize(CodePoints);
        cursor.insertBlock(captionBlock, captionText);
        cursor.insertText(caption);
    }
    return {};
}

// Each picture at its own size (a pixel of 1/96 inch), made smaller where
// it is wider than the text column or taller than a page's text, both in
// 1/96 inch.
void FitPictures(QTextDocument& document, double columnWidth, double pageHeight)
{
    for (Picture& picture : Pictures(document)) {
        const QImage image = document.resource(QTextDocument::ImageResource, QUrl(picture.format.name())).value<QImage>();
        if (image.isNull())
            continue;
        const double shrink = std::min({1.0, columnWidth / image.width(), pageHeight / image.height()});
        picture.format.setWidth(image.width() * shrink);
        picture.format.setHeight(image.height() * shrink);
        QTextCursor cursor(&document);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
    }
}

}

QString Build(QTextDocument& document, const QString& markdown, const QString& pictureFolder)
{
    QFont body(kBodyFamily);
    body.setPointSizeF(BodyPoints);
    document.setDefaultFont(body);
    document.setUseDesignMetrics(true);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    SetIpaFamilies(document);
    LetCodeWrap(document);
    StyleTables(document.rootFrame());
    SpaceHeadings(document);
    return LoadPictures(document, pictureFolder);
}

void Paginate(QTextDocument& document, QPagedPaintDevice& device)
{
    // The pictures are sized before the document meets the device: a
    // format changed after the layout has begun leaves the layout of the
    // blocks behind it unfinished.
    const double scale = device.logicalDpiX() / kUnitsPerInch;
    FitPictures(document, device.width() / scale - 2 * kMarginUnits,
                device.height() / (device.logicalDpiY() / kUnitsPerInch) - 2 * kMarginUnits);
    document.documentLayout()->setPaintDevice(&device);
    QTextFrameFormat margins = document.rootFrame()->frameFormat();
    margins.setMargin(kMarginUnits);
    document.rootFrame()->setFrameFormat(margins);
    document.setPageSize(QSizeF(device.width(), device.height()));
    // Lays out every page now.
    document.pageCount();
}

double ColumnLeft(const QTextDocument& document)
{
    return kMarginUnits * DeviceScale(document);
}

double ColumnRight(const QTextDocument& document)
{
    return document.pageSize().width() - kMarginUnits * DeviceScale(document);
}

bool IsCodeLine(const QTextBlock& block)
{
    return block.blockFormat().boolProperty(kCodeLineProperty);
}

void Print(const QTextDocument& document, QPdfWriter& writer)
{
    QPainter painter(&writer);
    const QSizeF page = document.pageSize();
    const QFont numberFont(document.defaultFont(), &writer);
    const QFontMetricsF metrics(numberFont, &writer);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    const int pages = document.pageCount();
    for (int index = 0; index < pages; ++index) {
        if (index > 0)
            writer.newPage();
        const QRectF view(0, index * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        context.clip = view;
        document.documentLayout()->draw(&painter, context);
        painter.restore();

        // The page number at the foot, right-aligned to the text column.
        const QString number = QString::number(index + 1);
        painter.setFont(numberFont);
        painter.setPen(Qt::black);
        const double margin = kMarginUnits * DeviceScale(document);
        const double baseline = page.height() - margin + metrics.ascent() + writer.logicalDpiY() * 5 / 72.0;
        painter.drawText(QPointF(ColumnRight(document) - metrics.horizontalAdvance(number), baseline), number);
    }
}

}
