/*
 * Tests for AmedasReader, which turns lines of text into a TAmedasData holding memo lines and rows
 * of five texts: date, hour, precipitation, temperature and sunshine. ReadLines takes ready lines,
 * and ReadFile reads a fixture file from kFixtures. Some lines start the table. The first of them
 * is the heading that places the columns, later ones become rows, and every other line is kept as
 * memo. A line with too few items throws a TSabrimoError carrying AmedasReader::TooFewItems, and
 * whatever was read before that line stays in the data. The last two tests check TWeatherTable on
 * its own: it stores rows and gives back each text as it was appended.
 */
#include "leaf/CommaText.h"
#include "panicle/AmedasReader.h"
#include "platform/Cp932.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QTest>

namespace {

// Fixture folder, from the SABRIMO_FIXTURES macro given at build time. The trailing slash lets
// file names be appended directly.
const QString kFixtures = QStringLiteral(SABRIMO_FIXTURES "/amedas/");

// A row as one text "date|hour|precipitation|temperature|sunshine".
QString RowText(const TWeatherRow& row)
{
    return QStringList(row.begin(), row.end()).join(u'|');
}

// Gives one joined text per row, in row order, so a failed QCOMPARE shows which rows differ.
QStringList RowTexts(const TAmedasData& data)
{
    QStringList texts;
    for (const TWeatherRow& row : data.rows)
        texts.append(RowText(row));
    return texts;
}

}

// Qt Test class. Each slot ending in _data fills the table of rows that the slot of the same name
// runs once per row.
class TestAmedasReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void heading_data();
    void heading();
    void tooFewItems_data();
    void tooFewItems();
    void memoAndTable_data();
    void memoAndTable();
    void itemsAsCommaText_data();
    void itemsAsCommaText();
    void readingAgainReplacesEverything();
    void readsCp932File();
    void nulEndsTheText();
    void linesAsSplitLines();
    void tooFewItemsInFile();
    void missingFileNamesIt();
    void tableKeepsEveryText();
    void tableTextsThatLookAlike_data();
    void tableTextsThatLookAlike();
};

// Each heading is followed by one data line. The names in the heading move the columns they name,
// and columns it leaves unnamed stay at the usual places: items 0 to 4 in row order.
void TestAmedasReader::heading_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("row");

    QTest::newRow("names with units, after the station number")
        << QStringLiteral("47401,年月日,時,降水量(mm),気温(℃),日照時間(時間)")
        << "47401,2008/08/01,1,0.5,18.5,0.2" << "2008/08/01|1|0.5|18.5|0.2";
    QTest::newRow("no names: usual places")
        << "2008/07/31,24,0.0,17.0,0.0" << "2008/08/01,1,0.5,18.5,0.2" << "2008/08/01|1|0.5|18.5|0.2";
    // 時 is item 1, 気温 item 2, 年月日 item 3, 日照時間 item 4 and 降水量 item 5, so
    // "01,3,18.5,2008/08/01,0.2,0.5" gives hour 3, temperature 18.5 and precipitation 0.5.
    QTest::newRow("columns in another order")
        << QStringLiteral("01,時,気温,年月日,日照時間,降水量") << "01,3,18.5,2008/08/01,0.2,0.5" << "2008/08/01|3|0.5|18.5|0.2";
    // Only the temperature moves, to item 6, so date, hour, precipitation and sunshine stay at
    // items 0, 1, 2 and 4. The "x" at item 3 and the "y" at item 5 are skipped.
    QTest::newRow("temperature alone at the seventh item")
        << QStringLiteral("01,a,b,c,d,e,気温") << "2008/08/01,1,0.5,x,0.2,y,18.5" << "2008/08/01|1|0.5|18.5|0.2";
    // Any item beginning with 時 is the hour; 日照時間 has it inside only.
    QTest::newRow("hour item with more after its first character")
        << QStringLiteral("01,年月日,日照時間,時刻,気温,降水量") << "01,2008/08/01,0.2,5,18.5,0.5" << "2008/08/01|5|0.5|18.5|0.2";
    // Blanks separate items too: each unit becomes an item of its own and
    // moves the columns after it.
    QTest::newRow("blank before the units")
        << QStringLiteral("47401,年月日,時,降水量 (mm),気温 (℃),日照時間 (時間)")
        << "47401,2008/08/01,1,0.5,x,18.5,y,0.2" << "2008/08/01|1|0.5|18.5|0.2";
    // 気温 first names item 1 and then 気温(℃) names item 6, so 18.5 is taken rather than 17.0.
    QTest::newRow("later name replaces an earlier one")
        << QStringLiteral("01,気温,年月日,時,降水量,日照時間,気温(℃)") << "01,17.0,2008/08/01,2,0.5,0.2,18.5"
        << "2008/08/01|2|0.5|18.5|0.2";
    // Quotes are removed, and the empty quoted precipitation gives an empty text.
    QTest::newRow("quoted items")
        << QStringLiteral("20,\"年月日\",時,降水量,気温,日照時間") << "20,\"2008/08/01\",\"1\",\"\",\"18.5\",\"0.2\""
        << "2008/08/01|1||18.5|0.2";
}

void TestAmedasReader::heading()
{
    QFETCH(QString, heading);
    QFETCH(QString, line);
    QFETCH(QString, row);
    TAmedasData data;
    AmedasReader::ReadLines({heading, line}, data);
    QCOMPARE(RowTexts(data), QStringList{row});
    // The heading begins with a number, yet it is not kept as memo.
    QCOMPARE(data.memo, QStringList{});
}

// Each list of lines must throw TooFewItems. The memo and rows columns give what the data holds
// after the throw.
void TestAmedasReader::tooFewItems_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("memo");
    QTest::addColumn<QStringList>("rows");

    // The heading itself has only four items and fails, so only the title read before it is in the
    // memo.
    QTest::newRow("heading of four items")
        << QStringList{QStringLiteral("アメダス"), QStringLiteral("20,年月日,時,気温")}
        << QStringList{QStringLiteral("アメダス")} << QStringList{};
    // The temperature is the seventh item, so six are too few.
    QTest::newRow("data line up to the last column only")
        << QStringList{QStringLiteral("01,a,b,c,d,e,気温"), "2008/08/01,1,0.5,x,0.2,y,18.5", QStringLiteral("メモ"),
                       "2008/08/01,2,0.5,x,0.2,y"}
        << QStringList{QStringLiteral("メモ")} << QStringList{"2008/08/01|1|0.5|18.5|0.2"};
    // With the units split off, the sunshine column is item 7, and a data line of six items does
    // not reach it.
    QTest::newRow("units split off the heading")
        << QStringList{QStringLiteral("47401,年月日,時,降水量 (mm),気温 (℃),日照時間 (時間)"),
                       "47401,2008/08/01,1,0.0,18.5,0.2"}
        << QStringList{} << QStringList{};
    // The first line sets the columns by the usual places. The line of hour 3, after the short
    // line, is never reached.
    QTest::newRow("data line of four items")
        << QStringList{"2008/07/31,24,0.0,17.0,0.0", "2008/08/01,1,0.0,18.0,0.0", "2008/08/01,2,0.0,18.5",
                       "2008/08/01,3,0.0,19.0,0.0"}
        << QStringList{} << QStringList{"2008/08/01|1|0.0|18.0|0.0"};
}

// The reader stops at the short line. Memo and rows gathered before it stay in data, and later
// lines are not read.
void TestAmedasReader::tooFewItems()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, memo);
    QFETCH(QStringList, rows);
    TAmedasData data;
    try {
        AmedasReader::ReadLines(lines, data);
        QFAIL("a line with too few items was read");
    } catch (const TSabrimoError& error) {
        QCOMPARE(error.Message(), AmedasReader::TooFewItems);
    }
    QCOMPARE(data.memo, memo);
    QCOMPARE(RowTexts(data), rows);
}

void TestAmedasReader::memoAndTable_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("memo");
    QTest::addColumn<QStringList>("rows");

    // Title lines, a station number that begins a line without a comma, a
    // station line with commas, the heading, notes between and after.
    QTest::newRow("titles and station number")
        << QStringList{QStringLiteral("ＡＭｅＤＡＳ 時別値"), QStringLiteral("47401 盛岡"),
                       QStringLiteral("地点,盛岡,47401"), "",
                       QStringLiteral("47401,年月日,時,降水量(mm),気温(℃),日照時間(時間)"),
                       "47401,2008/08/01,1,0.0,18.5,0.0",
                       QStringLiteral("注: ) は準正常値"), "47401,2008/08/01,2,0.0,18.0,0.1", QStringLiteral("以上")}
        << QStringList{QStringLiteral("ＡＭｅＤＡＳ 時別値"), QStringLiteral("47401 盛岡"),
                       QStringLiteral("地点,盛岡,47401"), "", QStringLiteral("注: ) は準正常値"), QStringLiteral("以上")}
        << QStringList{"2008/08/01|1|0.0|18.5|0.0", "2008/08/01|2|0.0|18.0|0.1"};
    // The heading of names is a memo line here: the first data line is the
    // table's heading, and every data line after it is a row, the last one
    // included.
    QTest::newRow("every table line is data")
        << QStringList{QStringLiteral("年月日,時,降水量(mm),気温(℃),日照時間(時間)"), "2008/08/01,1,0.0,18.5,0.0",
                       "2008/08/01,2,0.0,18.0,0.1", "2008/08/01,3,0.5,17.5,0.2", "2008/08/01,4,1.0,17.0,0.3"}
        << QStringList{QStringLiteral("年月日,時,降水量(mm),気温(℃),日照時間(時間)")}
        << QStringList{"2008/08/01|2|0.0|18.0|0.1", "2008/08/01|3|0.5|17.5|0.2", "2008/08/01|4|1.0|17.0|0.3"};
    // The first of the two data lines only sets the columns, so only hour 2 is a row.
    QTest::newRow("two lines of data")
        << QStringList{"2008/08/01,1,0.0,18.5,0.0", "2008/08/01,2,0.0,18.0,0.1"}
        << QStringList{} << QStringList{"2008/08/01|2|0.0|18.0|0.1"};
    // The first two characters read as a whole number decide: one digit
    // and a comma, zeros, letters or "0x" alone give none; a blank and a
    // digit, a sign and a digit or "$" and a hexadecimal digit do.
    QTest::newRow("how a line begins")
        << QStringList{"20,a,b,c,d", "8,2008/08/01,1,0.0,18.5,0.0", "00,2,0.0,18.5,0.0", "ab,1,0.0,18.5,0.0",
                       " 8,1,0.0,18.5,0.0", "-1,2,0.0,18.5,0.0", "$A,3,0.0,18.5,0.0", "0x,4,0.0,18.5,0.0"}
        << QStringList{"8,2008/08/01,1,0.0,18.5,0.0", "00,2,0.0,18.5,0.0", "ab,1,0.0,18.5,0.0",
                       "0x,4,0.0,18.5,0.0"}
        << QStringList{"8|1|0.0|18.5|0.0", "-1|2|0.0|18.5|0.0", "$A|3|0.0|18.5|0.0"};
    // A leading number without a comma, or commas without a leading number, keep every line here
    // in the memo.
    QTest::newRow("no table line")
        << QStringList{QStringLiteral("アメダス時別値"), "2008/08/01 18.5", QStringLiteral("年月日,時,気温")}
        << QStringList{QStringLiteral("アメダス時別値"), "2008/08/01 18.5", QStringLiteral("年月日,時,気温")} << QStringList{};
    // Empty input throws nothing and leaves memo and rows empty.
    QTest::newRow("nothing") << QStringList{} << QStringList{} << QStringList{};
}

void TestAmedasReader::memoAndTable()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, memo);
    QFETCH(QStringList, rows);
    TAmedasData data;
    AmedasReader::ReadLines(lines, data);
    QCOMPARE(data.memo, memo);
    QCOMPARE(RowTexts(data), rows);
}

void TestAmedasReader::itemsAsCommaText_data()
{
    // No row is written out here. itemsAsCommaText works out the expected result from
    // CommaText::Split.
    QTest::addColumn<QString>("line");

    // Built apart from the literals so that an NUL can sit inside a line.
    const QChar nul(0);
    QTest::newRow("plain") << "20,1,2,3,4";
    QTest::newRow("blanks around items") << " 20 , 1 ,2,  3,4  ";
    QTest::newRow("tabs and a comma") << "20\t1,2\t3\t4";
    QTest::newRow("blank inside an item") << "20,1 2,3,4";
    QTest::newRow("control character inside an item") << "20,1,2,3\x01,4";
    QTest::newRow("wide blank is no blank") << QStringLiteral("20,1,2,3,\u30004");
    QTest::newRow("empty items") << "20,,2,,4";
    QTest::newRow("two commas at the end") << "20,1,2,3,,";
    QTest::newRow("comma at the end") << "20,1,2,3,";
    QTest::newRow("comma and blank at the end") << "20,1,2,3, ";
    QTest::newRow("blank before a comma") << "20,1,2,3 ,4";
    QTest::newRow("more items") << "20,1,2,3,4,5,6";
    QTest::newRow("quoted item with a comma") << "20,\"a,b\",2,3,4";
    QTest::newRow("doubled quote") << "20,1,2,\"3\"\"x\",4";
    QTest::newRow("quote inside an unquoted item") << "20,a\"b,2,3,4";
    QTest::newRow("quote never closed") << "20,1,2,3,\"4,5";
    QTest::newRow("NUL ends the items") << QString(QStringLiteral("20,1,2,3,4") + nul + QStringLiteral(",5"));
    QTest::newRow("NUL after a comma") << QString(QStringLiteral("20,1,2,3,") + nul + QStringLiteral("4"));
    QTest::newRow("NUL before enough items") << QString(QStringLiteral("20,1,2") + nul + QStringLiteral(",3,4"));
}

// The reader splits table lines with the rules of the comma text: the
// same items, and too few of them where the comma text has five or fewer.
void TestAmedasReader::itemsAsCommaText()
{
    QFETCH(QString, line);
    // The heading "01,a,b,c,d" names no column, so the columns stay at items 0 to 4, and a row is
    // the first five split items joined.
    const QStringList items = CommaText::Split(line);
    TAmedasData data;
    try {
        AmedasReader::ReadLines({QStringLiteral("01,a,b,c,d"), line}, data);
    } catch (const TSabrimoError& error) {
        QCOMPARE(error.Message(), AmedasReader::TooFewItems);
        // Either the reader throws and Split gave four items or fewer, or it reads a row and Split
        // gave five or more.
        QVERIFY2(items.size() <= 4, qPrintable(items.join(u'|')));
        // The heading adds no row, and the tested line is the only data line, so a throw leaves no
        // rows.
        QVERIFY(data.rows.isEmpty());
        return;
    }
    QVERIFY2(items.size() > 4, qPrintable(items.join(u'|')));
    QCOMPARE(RowTexts(data), QStringList{items.mid(0, 5).join(u'|')});
}

void TestAmedasReader::readingAgainReplacesEverything()
{
    TAmedasData data;
    AmedasReader::ReadLines({QStringLiteral("前のファイル"), "20,a,b,c,d", "2008/07/01,1,0.0,20.0,0.0", "2008/07/01,2,0.0,21.0,0.0"},
                            data);
    QCOMPARE(data.rows.size(), 2);
    // The second read replaces the memo and rows of the first; the two rows of July are gone.
    AmedasReader::ReadLines({QStringLiteral("次のファイル"), "20,a,b,c,d", "2008/08/01,1,0.0,18.0,0.0"}, data);
    QCOMPARE(data.memo, QStringList{QStringLiteral("次のファイル")});
    QCOMPARE(RowTexts(data), QStringList{QStringLiteral("2008/08/01|1|0.0|18.0|0.0")});

    // A shorter read after a failed one keeps nothing of either.
    try {
        // One row is read before the two-item line throws, so this read leaves partial data
        // behind.
        AmedasReader::ReadLines({"20,a,b,c,d", "2008/08/01,1,0.0,18.0,0.0", "2008/08/01,2"}, data);
        QFAIL("a data line of two items was read");
    } catch (const TSabrimoError&) {
    }
    // The row left by the failed read is dropped, and the memo holds only the new line.
    AmedasReader::ReadLines({QStringLiteral("メモだけ")}, data);
    QCOMPARE(data.memo, QStringList{QStringLiteral("メモだけ")});
    QVERIFY(data.rows.isEmpty());
}

void TestAmedasReader::readsCp932File()
{
    TAmedasData data;
    // The file is CP932 bytes. The Japanese memo lines coming back equal show that it was decoded.
    AmedasReader::ReadFile(kFixtures + "morioka-2008-08.csv", data);
    QCOMPARE(data.memo, (QStringList{QStringLiteral("ＡＭｅＤＡＳ 時別値"), QStringLiteral("地点番号 47401 盛岡"),
                                     QStringLiteral("観測所,盛岡,北緯39度42.0分"),
                                     QStringLiteral("注: 気温は℃、) は準正常値")}));
    // Twelve days of 24 hourly rows: 12 × 24 = 288.
    QCOMPARE(data.rows.size(), 12 * 24);
    QCOMPARE(RowText(data.rows.first()), QStringLiteral("2008/08/01|1|0.0|17.4|0.3"));
    QCOMPARE(RowText(data.rows.last()), QStringLiteral("2008/08/12|24|0.0|19.2|0.3"));
}

void TestAmedasReader::nulEndsTheText()
{
    // The file goes on after the NUL with items and lines of its own.
    TAmedasData data;
    AmedasReader::ReadFile(kFixtures + "nul-ended.csv", data);
    // The line of names begins with no number, so it is memo. The hour-1 line is the first table
    // line and becomes the heading, and nothing after the NUL is read.
    QCOMPARE(data.memo, QStringList{QStringLiteral("年月日,時,降水量(mm),気温(℃),日照時間(時間)")});
    QCOMPARE(RowTexts(data), (QStringList{"2008/08/01|2|0.0|18.5|0.0", "2008/08/01|3|0.0|19.0|0.0"}));
}

void TestAmedasReader::linesAsSplitLines()
{
    // CR LF, LF, CR and LF CR line ends, an empty line, no break at the end.
    const QString path = kFixtures + "line-breaks.csv";
    TAmedasData fromFile;
    AmedasReader::ReadFile(path, fromFile);
    TAmedasData fromLines;
    // ReadFile must match this chain: read the bytes, decode them as CP932, split them into lines.
    AmedasReader::ReadLines(TextFile::SplitLines(Cp932::Decode(TextFile::ReadBytes(path))), fromLines);
    // The fixture's two empty lines come back as two empty memo entries.
    QCOMPARE(fromFile.memo, (QStringList{QStringLiteral("タイトル"), QString(), QString()}));
    QCOMPARE(RowTexts(fromFile), (QStringList{"2008/08/01|2|0.0|18.5|0.0", "2008/08/01|3|0.0|19.0|0.0",
                                              "2008/08/01|4|0.0|19.5|0.0", "2008/08/01|5|0.0|20.0|0.0"}));
    QCOMPARE(fromLines.memo, fromFile.memo);
    QCOMPARE(RowTexts(fromLines), RowTexts(fromFile));
}

void TestAmedasReader::tooFewItemsInFile()
{
    TAmedasData data;
    try {
        AmedasReader::ReadFile(kFixtures + "too-few-items.csv", data);
        QFAIL("a data line of four items was read");
    } catch (const TSabrimoError& error) {
        // BoxText is compared here, while the other tests compare Message.
        QCOMPARE(error.BoxText(), QStringLiteral("指定されたAMeDASデータは項目数が少ないため使用できません."));
    }
    QCOMPARE(data.memo, (QStringList{QStringLiteral("アメダス時別値"),
                                     QStringLiteral("年月日,時,降水量(mm),気温(℃),日照時間(時間)")}));
    QCOMPARE(RowTexts(data), QStringList{QStringLiteral("2008/08/01|2|0.0|18.5|0.0")});
}

void TestAmedasReader::missingFileNamesIt()
{
    const QString path = kFixtures + "missing.csv";
    TAmedasData data;
    // The data is filled before the failed read, and only the message of the error is checked.
    AmedasReader::ReadLines({QStringLiteral("古いメモ")}, data);
    try {
        AmedasReader::ReadFile(path, data);
        QFAIL("a missing file was read");
    } catch (const TSabrimoError& error) {
        // The path is given in native separators, for example backslashes on Windows. The message
        // may go on after this start.
        const QString start = QStringLiteral("ファイル %1 を開けません。").arg(QDir::toNativeSeparators(path));
        QVERIFY2(error.Message().startsWith(start), qPrintable(error.Message()));
    }
}

// The table keeps each distinct text once and numbers it: what it gives
// back is the texts as appended, whatever numbers they got.
void TestAmedasReader::tableKeepsEveryText()
{
    // "18.5" sits in the temperature and sunshine columns, and empty texts in two other columns,
    // so a shared text is checked in more than one column.
    const QVector<TWeatherRow> rows{
        {"2008/08/01", "1", "0.0", "18.5", ""},
        {"2008/08/01", "2", "0.0", "18.5", "0.3"},
        {"2008/08/02", "1", "", "-1.0", "18.5"},
    };
    TWeatherTable table(rows);
    QCOMPARE(table.size(), 3);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        // Both the whole row and each single text from Text(row, column) must match what was
        // given.
        QCOMPARE(table[row], rows[row]);
        for (int column = 0; column < 5; ++column)
            QCOMPARE(table.Text(row, column), rows[row][column]);
    }
    QCOMPARE(RowText(table.last()), QStringLiteral("2008/08/02|1||-1.0|18.5"));
    QStringList iterated;
    for (const TWeatherRow& row : table)
        iterated.append(row[wcHour]);
    QCOMPARE(iterated, (QStringList{"1", "2", "1"}));

    // Tables are equal by their texts: the same numbering of other texts is not equal.
    QCOMPARE(TWeatherTable(rows), table);
    const TWeatherTable first(QVector<TWeatherRow>{{"a", "b", "c", "d", "e"}});
    const TWeatherTable second(QVector<TWeatherRow>{{"v", "w", "x", "y", "z"}});
    QVERIFY(!(first == second));
    // Equal first rows are not enough; a table of two rows differs from one of three.
    QVERIFY(!(TWeatherTable(rows.mid(0, 2)) == table));

    // Growing keeps the earlier rows and adds empty rows.
    table.resize(5);
    QCOMPARE(table[1], rows[1]);
    QCOMPARE(table[4], TWeatherRow{});
    table.clear();
    QVERIFY(table.isEmpty());
    // After clear, the appended row is at index 0.
    table.append(rows[2]);
    QCOMPARE(table.first(), rows[2]);
}

// Texts that share characters, lengths or slots of the table's lookup come
// back as appended, also after the table has grown and been cleared.
void TestAmedasReader::tableTextsThatLookAlike_data()
{
    QTest::addColumn<QStringList>("texts");
    // "1" comes back after longer texts with the same start have been stored.
    QTest::newRow("same start, other lengths") << QStringList{"1", "1.", "1.0", "1.00", "1", "1.0", "10", "1"};
    QTest::newRow("seven and eight characters")
        << QStringList{"1234567", "12345678", "1234567", "123456789", "12345678", "1234567"};
    // U+0131 has the low byte of "1".
    QTest::newRow("wide digits, accents, a letter with a digit's low byte")
        << QStringList{"1.0", QStringLiteral("１.0"), "1.0", QStringLiteral("é"), "e", QStringLiteral("\u0131.0"),
                       "1.0", QStringLiteral("é")};
    // QStringView with an explicit length keeps the NUL inside, so "1\0" must stay apart from "1",
    // and "\0" from "".
    QTest::newRow("NUL inside") << QStringList{QStringView(u"1\0", 2).toString(), "1", QStringView(u"\0", 1).toString(), "", QStringView(u"1\0", 2).toString()};
    QStringList many;
    // 7 and 5000 share no factor, so i*7%5000 gives each of 0 to 4999 once. For example, i = 715
    // gives 5005 % 5000 = 5.
    for (int i = 0; i < 5000; ++i)
        many.append(QString::number(i * 7 % 5000));
    // Counts down from "499.9" (i = 4999) to "0.0", adding 5000 texts with one decimal.
    for (int i = 5000; i-- > 0;)
        many.append(QStringLiteral("%1.%2").arg(i / 10).arg(i % 10));
    // Repeating the first 300 texts makes 10300 in all, with duplicates after the table has grown
    // large.
    many += many.mid(0, 300);
    QTest::newRow("thousands of short texts") << many;
}

void TestAmedasReader::tableTextsThatLookAlike()
{
    QFETCH(QStringList, texts);
    QVector<TWeatherRow> rows;
    for (const QString& text : texts)
        rows.append({"2008/08/01", text, "0.0", text, text.size() > 1 ? text.mid(1) : text});
    TWeatherTable table;
    // The second round, after clear, checks that nothing of the first round's texts or numbering
    // leaks into the rows read back.
    for (int round = 0; round < 2; ++round) {
        for (const TWeatherRow& row : rows)
            table.append(row);
        QCOMPARE(table.size(), rows.size());
        for (qsizetype row = 0; row < rows.size(); ++row)
            QCOMPARE(table[row], rows[row]);
        table.clear();
    }
}

// Runs the tests without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestAmedasReader)
#include "tst_amedasreader.moc"
