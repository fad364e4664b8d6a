#include "platform/Cp932.h"
#include "platform/SabrimoError.h"

#include <QTest>

// Known codes of the Windows Japanese code page, read and written the same
// on every system.
class TestCp932 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsAndWritesKnownCodes_data();
    void readsAndWritesKnownCodes();
    void invalidBytesReadAsReplacementCharacters_data();
    void invalidBytesReadAsReplacementCharacters();
    void writesTheCodeWindowsWrites_data();
    void writesTheCodeWindowsWrites();
    void namesTheFirstCharacterItCannotStore_data();
    void namesTheFirstCharacterItCannotStore();
    void utf8InsteadOfCp932_data();
    void utf8InsteadOfCp932();
    void asciiRunsOfEveryLength_data();
    void asciiRunsOfEveryLength();
};

void TestCp932::readsAndWritesKnownCodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("系統1") << QByteArray("\x8c\x6e\x93\x9d" "1") << QStringLiteral("\u7CFB\u7D71" "1");
    QTest::newRow("half-width katakana, first to last")
        << QByteArray("\xa1\xb1\xb2\xb3\xdf") << QStringLiteral("\uFF61\uFF71\uFF72\uFF73\uFF9F");
    QTest::newRow("katakana between double-byte codes")
        << QByteArray("\x8c\x6e\xb1\x8c\x6e") << QStringLiteral("\u7CFB\uFF71\u7CFB");
    QTest::newRow("NEC row 13: circled one") << QByteArray("\x87\x40") << QStringLiteral("\u2460");
    QTest::newRow("NEC row 13: roman numeral one") << QByteArray("\x87\x54") << QStringLiteral("\u2160");
    QTest::newRow("IBM extension: 髙") << QByteArray("\xfb\xfc") << QStringLiteral("\u9AD9");
    QTest::newRow("user-defined area, first and last")
        << QByteArray("\xf0\x40\xf9\xfc") << QStringLiteral("\uE000\uE757");
    // Where the Windows code page departs from Shift_JIS.
    QTest::newRow("wave dash is the full-width tilde") << QByteArray("\x81\x60") << QStringLiteral("\uFF5E");
    QTest::newRow("minus is the full-width hyphen-minus") << QByteArray("\x81\x7c") << QStringLiteral("\uFF0D");
    QTest::newRow("double vertical line is the parallel sign") << QByteArray("\x81\x61") << QStringLiteral("\u2225");
    QTest::newRow("em dash is the horizontal bar") << QByteArray("\x81\x5c") << QStringLiteral("\u2015");
    QTest::newRow("0x5C is the backslash, 0x7E the tilde") << QByteArray("\\~") << QStringLiteral("\\~");
    // The last byte of the pair is a lead byte too.
    QTest::newRow("second byte that could start a code") << QByteArray("\x81\x81\x40") << QStringLiteral("\uFF1D@");
    QTest::newRow("control bytes 0x1A 0x1C 0x7F as themselves")
        << QByteArray("\x8c\x6e\x1a\x1c\x7f\x8c\x6e") << QStringLiteral("\u7CFB\u001A\u001C\u007F\u7CFB");
    QTest::newRow("NUL and line breaks") << QByteArray("a\0\r\n\x8c\x6e", 6) << QString::fromUtf16(u"a\0\r\n\u7CFB", 5);
}

void TestCp932::readsAndWritesKnownCodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    bool malformed = true;
    QCOMPARE(Cp932::Decode(bytes, &malformed), text);
    QVERIFY(!malformed);
    QVERIFY(Cp932::IsWellFormed(bytes));
    QCOMPARE(Cp932::TLineDecoder().Decode(bytes), text);
    QCOMPARE(Cp932::Encode(text, QStringLiteral("x")), bytes);
}

void TestCp932::invalidBytesReadAsReplacementCharacters_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("0x80") << QByteArray("a\x80" "b") << QStringLiteral("a\uFFFDb");
    QTest::newRow("0xA0") << QByteArray("a\xa0" "b") << QStringLiteral("a\uFFFDb");
    QTest::newRow("0xFD 0xFE 0xFF") << QByteArray("\xfd\xfe\xff") << QStringLiteral("\uFFFD\uFFFD\uFFFD");
    // 0xFD-0xFF cannot start a code, so the byte after one reads on its own.
    QTest::newRow("0xFD before a trail byte") << QByteArray("\xfd\x40") << QStringLiteral("\uFFFD@");
    QTest::newRow("lead byte cut off at the end") << QByteArray("\x8c\x6e\x8c") << QStringLiteral("\u7CFB\uFFFD");
    QTest::newRow("lead byte before 0x7F") << QByteArray("\x81\x7f" "1") << QStringLiteral("\uFFFD\u007F" "1");
    QTest::newRow("lead byte before a comma") << QByteArray("\x93\x2c\x93\x9d") << QStringLiteral("\uFFFD,\u7D71");
    QTest::newRow("lead byte before a line break") << QByteArray("\x81\r\n") << QStringLiteral("\uFFFD\r\n");
    QTest::newRow("lead byte before 0xFD") << QByteArray("\x81\xfd") << QStringLiteral("\uFFFD\uFFFD");
    QTest::newRow("unassigned code, one mark for both bytes") << QByteArray("\x85\x40z") << QStringLiteral("\uFFFDz");
    QTest::newRow("unassigned code after the last IBM extension")
        << QByteArray("\xfc\x4c") << QStringLiteral("\uFFFD");
}

// One U+FFFD for each byte that can neither start nor end a code, never a
// blank or a control character, and the bytes after it read as usual.
void TestCp932::invalidBytesReadAsReplacementCharacters()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    bool malformed = false;
    QCOMPARE(Cp932::Decode(bytes, &malformed), text);
    QVERIFY(malformed);
    QVERIFY(!Cp932::IsWellFormed(bytes));
    malformed = false;
    QCOMPARE(Cp932::TLineDecoder().Decode(bytes, &malformed), text);
    QVERIFY(malformed);
}

void TestCp932::writesTheCodeWindowsWrites_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // Characters the code page holds twice or three times: the JIS code
    // before NEC row 13, NEC row 13 before the IBM extensions, the IBM
    // extensions before NEC's selection of them (rows 0xED, 0xEE).
    QTest::newRow("because: JIS, not 0x879A or 0xFA5B") << QStringLiteral("\u2235") << QByteArray("\x81\xe6");
    QTest::newRow("not sign: JIS, not 0xEEF9 or 0xFA54") << QStringLiteral("\uFFE2") << QByteArray("\x81\xca");
    QTest::newRow("roman numeral one: NEC row 13, not 0xFA4A") << QStringLiteral("\u2160") << QByteArray("\x87\x54");
    QTest::newRow("parenthesized stock: NEC row 13, not 0xFA58") << QStringLiteral("\u3231") << QByteArray("\x87\x8a");
    QTest::newRow("small roman numeral one: IBM, not 0xEEEF") << QStringLiteral("\u2170") << QByteArray("\xfa\x40");
    QTest::newRow("纊: IBM, not 0xED40") << QStringLiteral("\u7E8A") << QByteArray("\xfa\x5c");
    QTest::newRow("U+FFFD as the geta mark") << QStringLiteral("a\uFFFDb") << QByteArray("a\x81\xac" "b");
    QTest::newRow("the geta mark itself") << QStringLiteral("\u3013") << QByteArray("\x81\xac");
}

void TestCp932::writesTheCodeWindowsWrites()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QCOMPARE(Cp932::Encode(text, QStringLiteral("x")), bytes);
}

void TestCp932::namesTheFirstCharacterItCannotStore_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");

    QTest::newRow("euro sign") << QStringLiteral("abc\u20AC") << QStringLiteral("\u20AC");
    QTest::newRow("yen sign, which 0x5C is not") << QStringLiteral("\u00A5" "100") << QStringLiteral("\u00A5");
    QTest::newRow("the first of two") << QStringLiteral("\u7CFB\u00FC\u20AC") << QStringLiteral("\u00FC");
    QTest::newRow("U+0080") << QStringLiteral("\u0080") << QStringLiteral("\u0080");
    QTest::newRow("a character outside the Basic Multilingual Plane, whole")
        << QStringLiteral("a\U0001F600b") << QStringLiteral("\U0001F600");
    QTest::newRow("𠮷, a kanji outside the Basic Multilingual Plane")
        << QStringLiteral("\U00020BB7") << QStringLiteral("\U00020BB7");
    QTest::newRow("a lone high surrogate at the end") << QStringLiteral("a") + QChar(0xD800) << QString(QChar(0xD800));
    QTest::newRow("a lone low surrogate") << QChar(0xDC00) + QStringLiteral("a") << QString(QChar(0xDC00));
}

// A text with a character the code page cannot hold is never written with
// a substitute or without it: the error names the character.
void TestCp932::namesTheFirstCharacterItCannotStore()
{
    QFETCH(QString, text);
    QFETCH(QString, named);

    try {
        const QByteArray bytes = Cp932::Encode(text, QStringLiteral("table.txt"));
        QFAIL(qPrintable(QStringLiteral("written as %1").arg(QString::fromLatin1(bytes.toHex()))));
    } catch (const TSabrimoError& error) {
        QCOMPARE(error.Message(),
                 QStringLiteral("table.txt に Shift-JIS (CP932) で保存できない文字 '%1' があります").arg(named));
    }
}

void TestCp932::utf8InsteadOfCp932_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("settings");     // taken for UTF-8 by TUtf8Rule::MarkUnlessCp932
    QTest::addColumn<bool>("table");        // taken for UTF-8 by TUtf8Rule::MarkOrNotCp932

    const QByteArray mark("\xEF\xBB\xBF");
    // "ひとめぼれ," in UTF-8 ends in 0x8C before the comma, a CP932 lead byte
    // that a comma cannot end; "系統A" in UTF-8 is CP932 too, by chance.
    const QByteArray notCp932 = QStringLiteral("ひとめぼれ,").toUtf8();
    const QByteArray alsoCp932 = QStringLiteral("系統A").toUtf8();
    const QByteArray cp932("\x8c\x6e\x93\x9d" "A");
    QTest::newRow("mark before UTF-8") << mark + notCp932 << true << true;
    QTest::newRow("mark before UTF-8 that is CP932 too") << mark + alsoCp932 << true << true;
    QTest::newRow("mark before ASCII") << mark + ",,A,B\r\n" << true << true;
    QTest::newRow("mark alone") << mark << true << true;
    QTest::newRow("mark before CP932") << mark + cp932 << false << true;
    QTest::newRow("mark before UTF-8 with one stray byte") << mark + notCp932 + "\xff" << true << true;
    QTest::newRow("mark before bytes of neither") << mark + "\x81\x7f" + notCp932 << true << true;
    QTest::newRow("mark cut short") << QByteArray("\xEF\xBB") + notCp932 << false << false;
    QTest::newRow("UTF-8 that is not CP932") << notCp932 << false << true;
    QTest::newRow("UTF-8 that is CP932 too stays CP932") << alsoCp932 << false << false;
    QTest::newRow("CP932") << cp932 << false << false;
    QTest::newRow("ASCII") << QByteArray(",,A,B\r\n") << false << false;
    QTest::newRow("empty") << QByteArray() << false << false;
    QTest::newRow("neither") << QByteArray("\x81\x7f") + notCp932 << false << false;
    QTest::newRow("overlong UTF-8") << QByteArray("\xC0\xAF") << false << false;
    QTest::newRow("UTF-8 surrogate") << QByteArray("\xED\xA0\x80") << false << false;
}

// A file of the program's own that another program saved as UTF-8. The
// checks are in the order that keeps every CP932 file what it was: the mark
// itself is no CP932, and text that is CP932 without it stays CP932.
void TestCp932::utf8InsteadOfCp932()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, settings);
    QFETCH(bool, table);

    QVERIFY(!Cp932::IsWellFormed("\xEF\xBB\xBF"));
    QCOMPARE(Cp932::IsUtf8Instead(bytes, Cp932::TUtf8Rule::MarkUnlessCp932), settings);
    QCOMPARE(Cp932::IsUtf8Instead(bytes, Cp932::TUtf8Rule::MarkOrNotCp932), table);
    if (table && !bytes.startsWith("\xEF\xBB\xBF"))
        QVERIFY(!Cp932::IsWellFormed(bytes));
    if (settings)
        QCOMPARE(Cp932::DecodeUtf8(bytes), QString::fromUtf8(bytes.mid(3)));
}

// ASCII is widened several bytes at a time: runs of every length up to
// past two words, with a double-byte, a half-width kana or an invalid byte
// at each place before, inside and after them, read as byte by byte.
void TestCp932::asciiRunsOfEveryLength_data()
{
    QTest::addColumn<QByteArray>("other");
    QTest::addColumn<QString>("otherText");
    QTest::newRow("double-byte") << QByteArray("\x8B\x43") << QStringLiteral("気");
    QTest::newRow("half-width kana") << QByteArray("\xB1") << QStringLiteral("ｱ");
    QTest::newRow("invalid byte") << QByteArray("\x80") << QString(QChar::ReplacementCharacter);
    QTest::newRow("DEL, NUL and a double-byte blank")
        << QByteArray("\x7F\0\x81\x40", 4) << QStringView(u"\x7F\0\u3000", 3).toString();
}

void TestCp932::asciiRunsOfEveryLength()
{
    QFETCH(QByteArray, other);
    QFETCH(QString, otherText);
    const QByteArray ascii("0123456789,abcdefghij\r\n");
    for (int length = 0; length <= ascii.size(); ++length) {
        for (int at = 0; at <= length; ++at) {
            const QByteArray bytes = ascii.left(at) + other + ascii.mid(at, length - at) + other;
            const QString text = QString::fromLatin1(ascii.left(at)) + otherText
                                 + QString::fromLatin1(ascii.mid(at, length - at)) + otherText;
            QCOMPARE(Cp932::Decode(bytes), text);
        }
    }
}

QTEST_GUILESS_MAIN(TestCp932)
#include "tst_cp932.moc"
