// The printed manual as the build leaves it beside the program: a whole
// PDF of several pages whose every character of the Markdown text has a
// glyph in one of the embedded IPA fonts. A character without a glyph
// (printed as a box) is missing from the fonts' Unicode maps. A font may
// draw two characters with one glyph (〜 and ～ in the IPA fonts); its map
// then names only one of them, and the other counts by its shared glyph.
// The PDF holds the manual's pictures, and the manual laid out on its
// pages as the renderer lays it out keeps every line within the text
// column.

#include "ManualLayout.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

namespace {

// Pictures as the Markdown writes them: ![caption](path).
const QRegularExpression kPictureLink(QStringLiteral("!\\[([^\\]]*)\\]\\([^)]*\\)"));

// The A4 pages of 300 dpi that render_manual prints on, written to memory.
struct Pages {
    QBuffer buffer;
    QPdfWriter writer{&buffer};

    Pages()
    {
        buffer.open(QIODevice::WriteOnly);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(300);
    }
};

int LinkedPictures(const QString& markdown)
{
    int linked = 0;
    for (auto it = kPictureLink.globalMatch(markdown); it.hasNext(); it.next())
        ++linked;
    return linked;
}

// Where the text of a laid-out line of a block in the root frame ends.
double LineEnd(const QTextBlock& block, const QTextLine& line)
{
    return block.layout()->position().x() + line.x() + line.naturalTextWidth();
}

}

class TestManualPdf : public QObject {
    Q_OBJECT

private:
    QByteArray m_pdf;
    QString m_markdown;

    // The Unicode characters the ToUnicode maps of the embedded fonts give
    // glyphs for: single entries "<g> <u>", ranges "<g1> <g2> <u>" and
    // listed ranges "<g1> <g2> [<u> <u> ...]".
    QSet<char32_t> MappedCharacters() const
    {
        QSet<char32_t> mapped;
        const QString pdf = QString::fromLatin1(m_pdf);
        static const QRegularExpression section(QStringLiteral("begin(bfchar|bfrange)(.*?)endbf"),
                                                QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
        static const QRegularExpression rangeLine(
            QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(\\[[^\\]]*\\]|<[0-9A-Fa-f]+>)"));
        for (auto it = section.globalMatch(pdf); it.hasNext();) {
            const QRegularExpressionMatch block = it.next();
            const QString body = block.captured(2);
            if (block.captured(1) == QLatin1String("bfchar")) {
                // Pairs of glyph and character.
                QStringList items;
                for (auto h = hex.globalMatch(body); h.hasNext();)
                    items.append(h.next().captured(1));
                for (qsizetype i = 1; i < items.size(); i += 2)
                    mapped.insert(items[i].toUInt(nullptr, 16));
                continue;
            }
            for (auto r = rangeLine.globalMatch(body); r.hasNext();) {
                const QRegularExpressionMatch range = r.next();
                const uint first = range.captured(1).toUInt(nullptr, 16);
                const uint last = range.captured(2).toUInt(nullptr, 16);
                const QString target = range.captured(3);
                if (target.startsWith(u'[')) {
                    for (auto h = hex.globalMatch(target); h.hasNext();)
                        mapped.insert(h.next().captured(1).toUInt(nullptr, 16));
                } else {
                    const uint start = target.mid(1, target.size() - 2).toUInt(nullptr, 16);
                    for (uint g = first; g <= last; ++g)
                        mapped.insert(start + (g - first));
                }
            }
        }
        return mapped;
    }

    // The characters of `missing` that neither IPA font draws with a glyph
    // of one of the `mapped` characters.
    static QString WithoutSharedGlyphs(const QString& missing, const QSet<char32_t>& mapped)
    {
        QString left;
        for (const char32_t c : missing.toUcs4()) {
            bool shared = false;
            for (const char* family : {"IPAPGothic", "IPAGothic"}) {
                QFont font{QLatin1String(family)};
                const QRawFont raw = QRawFont::fromFont(font);
                const QList<quint32> glyph = raw.glyphIndexesForString(QString::fromUcs4(&c, 1));
                if (glyph.size() != 1 || glyph[0] == 0)
                    continue;
                for (const char32_t d : mapped) {
                    if (raw.glyphIndexesForString(QString::fromUcs4(&d, 1)) == glyph)
                        shared = true;
                }
            }
            if (!shared)
                left += QString::fromUcs4(&c, 1);
        }
        return left;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QFile pdf(QStringLiteral(SABRIMO_MANUAL_PDF));
        QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(pdf.fileName() + QStringLiteral(": ") + pdf.errorString()));
        m_pdf = pdf.readAll();
        QFile markdown(QStringLiteral(SABRIMO_MANUAL_TEXT));
        QVERIFY2(markdown.open(QIODevice::ReadOnly), qPrintable(markdown.fileName()));
        m_markdown = QString::fromUtf8(markdown.readAll());
    }

    void isWholePdf()
    {
        QVERIFY(m_pdf.startsWith("%PDF-1."));
        QVERIFY(m_pdf.trimmed().endsWith("%%EOF"));
        // A manual of nine chapters does not fit on two A4 pages.
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
        int pages = 0;
        for (auto it = page.globalMatch(QString::fromLatin1(m_pdf)); it.hasNext(); it.next())
            ++pages;
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    }

    void fontsAreIpa()
    {
        static const QRegularExpression baseFont(QStringLiteral("/BaseFont\\s*/([^\\s/<>\\[\\]]+)"));
        QSet<QString> fonts;
        for (auto it = baseFont.globalMatch(QString::fromLatin1(m_pdf)); it.hasNext();)
            fonts.insert(it.next().captured(1));
        QCOMPARE(fonts, (QSet<QString>{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")}));
    }

    void everyCharacterHasGlyph()
    {
        const QSet<char32_t> mapped = MappedCharacters();
        QString missing;
        QSet<char32_t> seen;
        // A picture prints its caption; its path is not printed.
        QString printed = m_markdown;
        printed.replace(kPictureLink, QStringLiteral("\\1"));
        for (const char32_t c : printed.toUcs4()) {
            // Markup and spacing are not printed as themselves.
            if (c <= 32 || (c < 0x80 && QByteArrayView("#|`*").contains(char(c))) || seen.contains(c))
                continue;
            seen.insert(c);
            if (!mapped.contains(c))
                missing += QString::fromUcs4(&c, 1);
        }
        missing = WithoutSharedGlyphs(missing, mapped);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no glyph for: ") + missing));
        // The kana and kanji of the text are what the check is about.
        QVERIFY(seen.contains(U'葉') && seen.contains(U'マ'));
    }

    // Every picture of the Markdown is in the PDF as an image of its own.
    void holdsEveryPicture()
    {
        const int linked = LinkedPictures(m_markdown);
        QVERIFY(linked > 0);
        static const QRegularExpression image(QStringLiteral("/Subtype\\s*/Image\\b"));
        int images = 0;
        for (auto it = image.globalMatch(QString::fromLatin1(m_pdf)); it.hasNext(); it.next())
            ++images;
        QVERIFY2(images >= linked, qPrintable(QStringLiteral("%1 images for %2 pictures").arg(images).arg(linked)));
    }

    // The manual laid out on its pages: every block of text has its lines
    // (none is left out of the layout), no code line runs past the column's
    // right edge, and no picture is wider than the column.
    void manualStaysInColumn()
    {
        QTextDocument document;
        QCOMPARE(ManualLayout::Build(document, m_markdown, QStringLiteral(SABRIMO_MANUAL_FOLDER)), QString());
        Pages pages;
        ManualLayout::Paginate(document, pages.writer);
        const double left = ManualLayout::ColumnLeft(document);
        const double right = ManualLayout::ColumnRight(document);
        QVERIFY(left > 0 && right > left);
        int codeLines = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (block.text().trimmed().isEmpty())
                continue;
            QVERIFY2(block.layout()->lineCount() > 0, qPrintable(QStringLiteral("not laid out: ") + block.text()));
            if (!ManualLayout::IsCodeLine(block))
                continue;
            ++codeLines;
            for (int i = 0; i < block.layout()->lineCount(); ++i) {
                const double end = LineEnd(block, block.layout()->lineAt(i));
                QVERIFY2(end <= right + 1, qPrintable(QStringLiteral("%1 > %2: ").arg(end).arg(right) + block.text()));
            }
        }
        QVERIFY(codeLines > 0);

        // Picture widths are in 1/96 inch, the column in the device's pixels.
        const double columnWidth = (right - left) * 96.0 / pages.writer.logicalDpiX();
        int pictures = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (!format.isImageFormat())
                    continue;
                ++pictures;
                const QTextImageFormat picture = format.toImageFormat();
                QVERIFY2(picture.width() > 0 && picture.width() <= columnWidth + 0.01,
                         qPrintable(QStringLiteral("%1: %2 > %3").arg(picture.name()).arg(picture.width()).arg(columnWidth)));
            }
        }
        QCOMPARE(pictures, LinkedPictures(m_markdown));
    }

    // A code line longer than the column wraps within it, whatever it is
    // made of, and keeps all its characters.
    void longCodeLineWraps_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("options") << QStringLiteral("sabrimo-calc panicle [--ini FILE] [--table FILE] [--generations N] "
                                                   "[--equal] [--lowtemp on|off] [--amedas FILE] [--from YYYY/MM/DD]");
        QTest::newRow("one word") << QString(160, u'x');
        QTest::newRow("Japanese") << QString(90, u'葉');
    }

    void longCodeLineWraps()
    {
        QFETCH(QString, line);
        QTextDocument document;
        QCOMPARE(ManualLayout::Build(document, QStringLiteral("text\n\n```\n") + line + QStringLiteral("\n```\n"),
                                     QString()),
                 QString());
        Pages pages;
        ManualLayout::Paginate(document, pages.writer);
        const double right = ManualLayout::ColumnRight(document);
        QTextBlock code;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (ManualLayout::IsCodeLine(block))
                code = block;
        }
        QVERIFY(code.isValid());
        QCOMPARE(code.text(), line);
        QTextLayout* layout = code.layout();
        QVERIFY2(layout->lineCount() > 1, "the long line was set on one line");
        int laidOut = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine row = layout->lineAt(i);
            QVERIFY2(LineEnd(code, row) <= right + 1, qPrintable(QString::number(i)));
            laidOut += row.textLength();
            // What runs on is indented past where the line begins.
            if (i > 0)
                QVERIFY(row.x() > layout->lineAt(0).x());
        }
        QCOMPARE(laidOut, line.size());
    }

    // A picture that is not where the text says stops the build.
    void missingPictureFails()
    {
        QTextDocument document;
        const QString error = ManualLayout::Build(document, QStringLiteral("![none](no-such-picture.png)\n"),
                                                  QStringLiteral(SABRIMO_MANUAL_FOLDER));
        QVERIFY2(error.contains(QStringLiteral("no-such-picture.png")), qPrintable(error));
    }
};

int main(int argc, char* argv[])
{
    // Lengths in 1/96 inch, as render_manual sets them.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QGuiApplication app(argc, argv);
    TestManualPdf test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_manual_pdf.moc"
