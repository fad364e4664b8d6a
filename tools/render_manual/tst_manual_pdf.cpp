// The printed manual as the build leaves it beside the program: a whole
// PDF of several pages whose every character of the Markdown text has a
// glyph in one of the embedded IPA fonts. A character without a glyph
// (printed as a box) is missing from the fonts' Unicode maps. A font may
// draw two characters with one glyph (〜 and ～ in the IPA fonts); its map
// then names only one of them, and the other counts by its shared glyph.

#include <QFile>
#include <QFont>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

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
        for (const char32_t c : m_markdown.toUcs4()) {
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
};

QTEST_MAIN(TestManualPdf)
#include "tst_manual_pdf.moc"
