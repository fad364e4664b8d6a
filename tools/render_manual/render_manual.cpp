// render_manual INPUT.md OUTPUT.pdf
//
// Sets a Markdown manual as an A4 PDF in the IPA fonts the program itself
// uses, so the Japanese text prints with real glyphs on any machine that
// builds SABRIMO. Body text in IPAPGothic, code and tables of keys in the
// fixed-pitch IPAGothic; page numbers at the foot of each page.

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextStream>
#include <QTextTable>

#include <cstdio>

namespace {

const QString kBodyFamily = QStringLiteral("IPAPGothic");
const QString kFixedFamily = QStringLiteral("IPAGothic");

int Fail(const QString& message)
{
    std::fprintf(stderr, "render_manual: %s\n", qPrintable(message));
    return 1;
}

// The Markdown reader asks for the system's fixed font for code, which on
// most machines has no kana or kanji: every fragment gets an IPA family,
// fixed-pitch ones the fixed IPAGothic, so no character falls back to a box.
void SetIpaFamilies(QTextDocument& document)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QTextCharFormat format = fragment.charFormat();
            const bool fixed = format.fontFixedPitch() || block.blockFormat().nonBreakableLines();
            format.setFontFamilies({fixed ? kFixedFamily : kBodyFamily});
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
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

}

int main(int argc, char* argv[])
{
    // Nothing is shown: the PDF writer needs fonts only, no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 3)
        return Fail(QStringLiteral("usage: render_manual INPUT.md OUTPUT.pdf"));
    const QString input = args.at(1);
    const QString output = args.at(2);

    const QStringList families = QFontDatabase::families();
    for (const QString& family : {kBodyFamily, kFixedFamily}) {
        if (!families.contains(family))
            return Fail(QStringLiteral("font %1 not found (Debian package fonts-ipafont-gothic)").arg(family));
    }

    QFile source(input);
    if (!source.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("%1: %2").arg(input, source.errorString()));
    const QString markdown = QString::fromUtf8(source.readAll());

    QTextDocument document;
    QFont body(kBodyFamily);
    body.setPointSizeF(10.5);
    document.setDefaultFont(body);
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    SetIpaFamilies(document);
    StyleTables(document.rootFrame());
    SpaceHeadings(document);

    // Written to a temporary file first: a failed run leaves no half PDF
    // for the help menu to offer.
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("%1: %2").arg(output, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(300);
        writer.setTitle(QFileInfo(output).completeBaseName());
        writer.setCreator(QStringLiteral("SABRIMO render_manual"));
        // print() paginates a copy of the document with 2 cm margins and
        // numbers the pages.
        document.print(&writer);
    }
    if (!file.commit())
        return Fail(QStringLiteral("%1: %2").arg(output, file.errorString()));
    return 0;
}
