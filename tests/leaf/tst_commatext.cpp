/*
 * Tests CommaText, which joins a list of items into one comma-separated line, splits such a line
 * back, and fills a fixed list of cells from items. Join is checked against exact texts and, where
 * the text allows, against Split for a round trip. Split is checked both whole and with a limit on
 * the item count. SplitCp932 must give, for raw CP932 bytes, the same items as decoding the whole
 * line and splitting it. LoadInto must empty, fill and truncate a target list.
 */
#include "leaf/CommaText.h"
#include "platform/Cp932.h"

#include <QTest>

class TestCommaText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void join_data();
    void join();
    void split_data();
    void split();
    void splitCp932_data();
    void splitCp932();
    void loadInto_data();
    void loadInto();
};

void TestCommaText::join_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("text");
    // A U+0000 ends the text when it is read back, so such an item cannot
    // survive the round trip.
    QTest::addColumn<bool>("roundTrips");

    // No items give an empty text, whereas a single empty item is written as two quotes so that
    // Split reads one item back rather than none; two empty items need only the comma between
    // them.
    QTest::newRow("no items") << QStringList() << QString() << true;
    QTest::newRow("one empty item") << QStringList{QString()} << QStringLiteral("\"\"") << true;
    QTest::newRow("two empty items") << QStringList{QString(), QString()} << QStringLiteral(",") << true;
    QTest::newRow("plain items") << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
                                 << QStringLiteral("a,b,c") << true;
    QTest::newRow("empty items at both ends")
        << QStringList{QString(), QStringLiteral("a"), QString()} << QStringLiteral(",a,") << true;
    // An item is quoted when it holds a character of code 32 or less, a comma or a quote; inside
    // the quotes every quote is doubled.
    QTest::newRow("single blank") << QStringList{QStringLiteral(" ")} << QStringLiteral("\" \"") << true;
    QTest::newRow("blank inside") << QStringList{QStringLiteral("R 1"), QStringLiteral("R2")}
                                  << QStringLiteral("\"R 1\",R2") << true;
    QTest::newRow("comma inside") << QStringList{QStringLiteral("a,b"), QStringLiteral("c")}
                                  << QStringLiteral("\"a,b\",c") << true;
    QTest::newRow("quotes doubled") << QStringList{QStringLiteral("say \"hi\"")}
                                    << QStringLiteral("\"say \"\"hi\"\"\"") << true;
    QTest::newRow("tab") << QStringList{QStringLiteral("a\tb")} << QStringLiteral("\"a\tb\"") << true;
    QTest::newRow("code 1") << QStringList{QStringLiteral("a\x01")} << QStringLiteral("\"a\x01\"") << true;
    QTest::newRow("code 0") << QStringList{QStringLiteral("a") + QChar(0)}
                            << QStringLiteral("\"a") + QChar(0) + QStringLiteral("\"") << false;
    // Every printable ASCII character except the comma and the quote is written without quotes.
    QTest::newRow("codes from 33 unquoted")
        << QStringList{QStringLiteral("!#$%&'()*+-./:;<=>?@[\\]^_`{|}~")}
        << QStringLiteral("!#$%&'()*+-./:;<=>?@[\\]^_`{|}~") << true;
    QTest::newRow("japanese") << QStringList{QStringLiteral("系統Ａ"), QStringLiteral("ソ")}
                              << QStringLiteral("系統Ａ,ソ") << true;
    // U+3000 lies above code 32, so it neither causes quoting nor splits the item on reading.
    QTest::newRow("ideographic space is no blank")
        << QStringList{QStringLiteral("系統　Ａ")} << QStringLiteral("系統　Ａ") << true;
}

void TestCommaText::join()
{
    QFETCH(QStringList, items);
    QFETCH(QString, text);
    QFETCH(bool, roundTrips);

    QCOMPARE(CommaText::Join(items), text);
    if (roundTrips)
        QCOMPARE(CommaText::Split(text), items);
}

void TestCommaText::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("empty text") << QString() << QStringList();
    // Characters of code 32 or less before an item are skipped, so a text made only of them yields
    // no items at all.
    QTest::newRow("blanks only") << QStringLiteral(" \t\r\n\x01") << QStringList();
    QTest::newRow("one item") << QStringLiteral("a") << QStringList{QStringLiteral("a")};
    QTest::newRow("plain items") << QStringLiteral("a,b,c")
                                 << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("blanks around items") << QStringLiteral("  a  ,\tb , c  ")
                                         << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("control characters skipped") << QStringLiteral("\x01" "a\x1f,\x02" "b")
                                                << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // Outside quotes a blank ends the item, and the next item starts after it without any comma.
    QTest::newRow("blank splits unquoted item") << QStringLiteral("a b")
                                                << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // A closing quote also ends the item; the text right after it becomes the next item.
    QTest::newRow("text after closing quote") << QStringLiteral("\"ab\"cd")
                                              << QStringList{QStringLiteral("ab"), QStringLiteral("cd")};
    // A quote that does not open an item is kept as an ordinary character.
    QTest::newRow("quote inside unquoted item") << QStringLiteral("a\"b,c")
                                                << QStringList{QStringLiteral("a\"b"), QStringLiteral("c")};
    QTest::newRow("quoted blanks and commas") << QStringLiteral(" \"a b\" , \"c,d\"")
                                              << QStringList{QStringLiteral("a b"), QStringLiteral("c,d")};
    QTest::newRow("doubled quotes") << QStringLiteral("\"say \"\"hi\"\"\"")
                                    << QStringList{QStringLiteral("say \"hi\"")};
    QTest::newRow("quoted empty item") << QStringLiteral("\"\"") << QStringList{QString()};
    // Without a closing quote the item takes everything to the end, commas and blanks included. A
    // doubled quote at the end counts as one literal quote, not as the closing one.
    QTest::newRow("unclosed quote runs to end") << QStringLiteral("\"abc, d")
                                                << QStringList{QStringLiteral("abc, d")};
    QTest::newRow("unclosed after doubled quote") << QStringLiteral("\"ab\"\"")
                                                  << QStringList{QStringLiteral("ab\"")};
    // Each comma, whether it follows an item or blanks, starts a new item, so two commas with
    // nothing between them give an empty item.
    QTest::newRow("two commas") << QStringLiteral("a,,b")
                                << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    QTest::newRow("blanks between commas") << QStringLiteral("a, \t,b")
                                           << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    QTest::newRow("leading comma") << QStringLiteral(",a") << QStringList{QString(), QStringLiteral("a")};
    QTest::newRow("blanks then leading comma") << QStringLiteral("  ,a")
                                               << QStringList{QString(), QStringLiteral("a")};
    // A final comma adds one empty item, so three commas give four items.
    QTest::newRow("trailing comma") << QStringLiteral("a,") << QStringList{QStringLiteral("a"), QString()};
    QTest::newRow("lone comma") << QStringLiteral(",") << QStringList{QString(), QString()};
    QTest::newRow("only commas") << QStringLiteral(",,,")
                                 << QStringList{QString(), QString(), QString(), QString()};
    // The comma is not the last character, and after it only blanks follow.
    QTest::newRow("comma followed by blanks at end") << QStringLiteral("a, ")
                                                     << QStringList{QStringLiteral("a")};
    // U+0000 ends the text wherever it stands, even inside quotes, and what follows is ignored. An
    // item begun before it is kept, including an empty one after a comma and an unclosed quoted
    // one.
    QTest::newRow("U+0000 ends the text") << QStringLiteral("a,b") + QChar(0) + QStringLiteral(",c")
                                          << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("U+0000 after a comma") << QStringLiteral("a,") + QChar(0) + QStringLiteral("b")
                                          << QStringList{QStringLiteral("a"), QString()};
    QTest::newRow("U+0000 first") << QChar(0) + QStringLiteral("a,b") << QStringList();
    QTest::newRow("U+0000 inside quotes") << QStringLiteral("\"a") + QChar(0) + QStringLiteral("b\",c")
                                          << QStringList{QStringLiteral("a")};
    // The Japanese characters are ordinary, while the ASCII blank splits the last part into two
    // items.
    QTest::newRow("japanese") << QStringLiteral("系統Ａ,ソ表 能")
                              << QStringList{QStringLiteral("系統Ａ"), QStringLiteral("ソ表"), QStringLiteral("能")};
}

void TestCommaText::split()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);

    QCOMPARE(CommaText::Split(text), items);
    // Stopping after a few items gives the first of the same items.
    for (qsizetype maxItems = 0; maxItems <= 3; ++maxItems)
        QCOMPARE(CommaText::Split(text, maxItems), items.mid(0, maxItems));
}

void TestCommaText::splitCp932_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("maxItems");

    const QByteArray kanji = "\x8c\x6e"; // 系
    QTest::newRow("short line") << QByteArray("a,\x8c\x6e, \"b c\",") << 3;
    QTest::newRow("fewer items than asked") << QByteArray("a,b") << 33;
    // These rows place a two-byte character, a comma, a quoted item or a run of blanks across the
    // end of the first piece. The piecewise decoding must neither split a character nor shift an
    // item.
    QTest::newRow("character across the first piece's end") << QByteArray(4095, 'x') + kanji + ",b,c" << 1;
    QTest::newRow("item ends at the first piece's end") << QByteArray(4095, 'x') + "," + kanji + "y,z" << 1;
    QTest::newRow("quoted item over several pieces") << "\"" + QByteArray(20000, 'q') + "\",b,c" << 2;
    // With a limit of 2, the second item runs 70,000 bytes, so reading must go on through many
    // pieces to finish it.
    QTest::newRow("last item kept ends past the pieces") << QByteArray(5000, 'a') + "," + QByteArray(70000, 'b') << 2;
    QTest::newRow("blanks over the piece's end") << "a" + QByteArray(8000, ' ') + ",b" << 1;
    // The NUL follows 5,000 commas, and the limit of 33 items is reached long before it.
    QTest::newRow("code 0 after the first piece") << QByteArray(5000, ',') + '\0' + ",x" << 33;
    QTest::newRow("commas only") << QByteArray(100000, ',') << 33;
    // A byte pair that is no CP932 character sits just before the piece's end and must decode the
    // same as in the whole line.
    QTest::newRow("stray byte before the piece's end") << QByteArray(4094, 'x') + "\x81\x7f,b" << 1;
}

// The items of a long line, decoded a piece at a time, are the items of
// the whole decoded line.
void TestCommaText::splitCp932()
{
    QFETCH(QByteArray, line);
    QFETCH(int, maxItems);

    // The whole line decoded at once is the reference. Requiring it to have items keeps a row from
    // passing on two empty results.
    const QStringList items = CommaText::Split(Cp932::Decode(line), maxItems);
    QVERIFY(!items.isEmpty());
    QCOMPARE(CommaText::SplitCp932(line, maxItems), items);
}

void TestCommaText::loadInto_data()
{
    QTest::addColumn<int>("cellCount");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("cells");

    // LoadInto writes item i into cell i and never changes the target's length. Each empty item
    // becomes a single blank, and cells past the last item end up empty rather than keeping old.
    QTest::newRow("fewer items than cells")
        << 5 << QStringList{QStringLiteral("a"), QStringLiteral("b")}
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(), QString(), QString()};
    QTest::newRow("empty items become a blank")
        << 4 << QStringList{QString(), QStringLiteral("x"), QString()}
        << QStringList{QStringLiteral(" "), QStringLiteral("x"), QStringLiteral(" "), QString()};
    QTest::newRow("surplus items ignored")
        << 2 << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
        << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("no items") << 3 << QStringList() << QStringList{QString(), QString(), QString()};
}

void TestCommaText::loadInto()
{
    QFETCH(int, cellCount);
    QFETCH(QStringList, items);
    QFETCH(QStringList, cells);

    // Cells that already hold text show that every cell is emptied first.
    QStringList target(cellCount, QStringLiteral("old"));
    CommaText::LoadInto(target, items);
    QCOMPARE(target, cells);
}

QTEST_GUILESS_MAIN(TestCommaText)
#include "tst_commatext.moc"
