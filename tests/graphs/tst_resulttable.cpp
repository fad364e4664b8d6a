/*
 * Checks the tables behind the export. LeafResultTable and PanicleResultTable turn a TResultList
 * into headings and rows of text cells, TabSeparatedText and CsvBytes serialise a table,
 * ValueColumns builds one from callbacks, and ExportFileName builds the saved file's name. One
 * case runs the leaf calculation on a filled input table through CalculateLeafBlast and
 * RemoveUnnamedRecords, so its expected text ties the table to the calculation. Both serialised
 * forms end every row with CR LF, and CsvBytes puts the UTF-8 byte-order mark first.
 */
#include "graphs/ResultTable.h"
#include "leaf/LeafBlast.h"
#include "platform/DateTimeText.h"

#include <QTest>

#include <memory>

namespace {

// The worked example through the calculation itself: lines 系統1 and 系統2
// at 50 % each, one race of 1 lesion that infects only 系統1, 4 generations.
TResultList WorkedExample()
{
    LeafBlastInputs inputs;
    // ratios and raceCounts hold one entry per table row and per table column; only the entries
    // set below are filled, the rest stay empty strings.
    inputs.ratios = QStringList(TInheritTable::RowCount);
    inputs.raceCounts = QStringList(TInheritTable::ColCount);
    inputs.table.SetCell(2, 0, QStringLiteral("R1"));
    inputs.raceCounts[2] = QStringLiteral("1");
    inputs.table.SetCell(0, 2, QStringLiteral("系統1"));
    inputs.ratios[2] = QStringLiteral("50");
    inputs.table.SetCell(2, 2, QStringLiteral("1"));
    inputs.table.SetCell(0, 3, QStringLiteral("系統2"));
    inputs.ratios[3] = QStringLiteral("50");
    inputs.table.SetCell(2, 3, QStringLiteral("0"));
    TResultList list;
    CalculateLeafBlast(inputs, list);
    RemoveUnnamedRecords(list);
    return list;
}

std::unique_ptr<TBlastCount> LeafRecord(const QString& name, const QList<long double>& values)
{
    // The constructor gets the value count, and each value becomes one generation row.
    auto record = std::make_unique<TBlastCount>(name, static_cast<std::int32_t>(values.size()), 68.65625L);
    for (int i = 0; i < values.size(); ++i)
        record->SetLesionsNoResistance(i, values[i]);
    return record;
}

std::unique_ptr<TBlastCount> PanicleRecord(const QString& name, int maxDays, int interval,
                                           const QList<long double>& rates)
{
    // Rows come from maxDays and interval, not from the constructor's count of 4: 50 and 10 give
    // six rows.
    auto record = std::make_unique<TBlastCount>(name, 4, 68.65625L);
    record->SetMaxDays(static_cast<std::uint16_t>(maxDays));
    record->SetDayInterval(static_cast<std::uint16_t>(interval));
    for (int i = 0; i < rates.size(); ++i)
        record->SetDamageRate(i, rates[i]);
    return record;
}

// Each column says which of the two lesion counts it holds.
#define NO_RESISTANCE " (抵抗性を考慮しない病斑数)"

// Totals grow by 6.5 each generation, 1 → 6.5 → 42.25 → 274.625, and each line gets exactly half
// because both are at 50 %.
const QString WorkedExampleTsv = QStringLiteral("世代\t合計" NO_RESISTANCE "\t系統1" NO_RESISTANCE "\t系統2" NO_RESISTANCE "\r\n"
                                                "1\t1\t0.5\t0.5\r\n"
                                                "2\t6.5\t3.25\t3.25\r\n"
                                                "3\t42.25\t21.125\t21.125\r\n"
                                                "4\t274.625\t137.3125\t137.3125\r\n");

}

class TestResultTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The field total and both lines, as the leaf graph of each tab draws them.
    void workedExampleLeafTable()
    {
        const TResultList list = WorkedExample();
        const QString text = TabSeparatedText(LeafResultTable(list));
        // Prints the text with tabs shown as <TAB>, so the example can be read in the test log.
        qInfo().noquote() << "worked example, tab-separated:\n" + QString(text).replace(u'\t', QLatin1String("<TAB>"));
        QCOMPARE(text, WorkedExampleTsv);
        // The CSV is the same table with commas, encoded as UTF-8 after the byte-order mark EF BB
        // BF.
        QCOMPARE(CsvBytes(LeafResultTable(list)),
                 QByteArray("\xEF\xBB\xBF") + QStringLiteral("世代,合計" NO_RESISTANCE ",系統1" NO_RESISTANCE ",系統2" NO_RESISTANCE "\r\n"
                                                             "1,1,0.5,0.5\r\n"
                                                             "2,6.5,3.25,3.25\r\n"
                                                             "3,42.25,21.125,21.125\r\n"
                                                             "4,274.625,137.3125,137.3125\r\n")
                                                  .toUtf8());
    }

    void emptyList()
    {
        // With no records only the first heading remains: 世代 for leaf generations, and 日 for
        // panicle days when the start date is 0.
        QCOMPARE(TabSeparatedText(LeafResultTable({})), QStringLiteral("世代\r\n"));
        QCOMPARE(CsvBytes(PanicleResultTable({}, 0)), QByteArray("\xEF\xBB\xBF") + QStringLiteral("日\r\n").toUtf8());
    }

    // Cells carry 18 significant digits in the "C" form, whatever the value.
    void fullPrecision_data()
    {
        // Values print with 18 significant digits and trailing zeros dropped: 1/3 gives eighteen
        // 3s, 2/3 rounds its last digit up to 7, and a 19-digit integer switches to exponent form.
        QTest::addColumn<long double>("value");
        QTest::addColumn<QString>("cell");
        QTest::newRow("third") << 1.0L / 3 << "0.333333333333333333";
        QTest::newRow("two thirds rounds the 18th digit") << 2.0L / 3 << "0.666666666666666667";
        // 0.1 rounded to double and then widened keeps double's error in the 18th digit, while the
        // long double literal prints as 0.1.
        QTest::newRow("double 0.1 shows its error") << static_cast<long double>(0.1) << "0.100000000000000006";
        QTest::newRow("extended 0.1") << 0.1L << "0.1";
        QTest::newRow("18 digits kept") << 123456789012345678.0L << "123456789012345678";
        QTest::newRow("19 digits go to exponent") << 1234567890123456789.0L << "1.23456789012345679e+18";
        QTest::newRow("tiny") << 1e-30L << "1e-30";
        // An exponent of 4000 cannot pass through double, so the cell comes from the long double
        // itself.
        QTest::newRow("beyond double range") << 1e4000L << "1e+4000";
        QTest::newRow("negative") << -0.5L << "-0.5";
        QTest::newRow("zero") << 0.0L << "0";
    }
    void fullPrecision()
    {
        QFETCH(long double, value);
        QFETCH(QString, cell);
        TResultList list;
        list.push_back(LeafRecord(QStringLiteral("合計"), {value}));
        const TResultTable table = LeafResultTable(list);
        // One value gives one generation row: its number, then the cell.
        QCOMPARE(table.Rows.size(), std::size_t(1));
        QCOMPARE(table.Rows[0], (QStringList{QStringLiteral("1"), cell}));
    }

    // A record shorter than the longest leaves its cells empty; one with
    // no values at all still has its column.
    void raggedColumns()
    {
        TResultList list;
        // 合計 has two values, A three and B none, so there are three rows; missing cells are empty
        // strings between separators.
        list.push_back(LeafRecord(QStringLiteral("合計"), {1, 2}));
        list.push_back(LeafRecord(QStringLiteral("A"), {1, 2, 3}));
        list.push_back(LeafRecord(QStringLiteral("B"), {}));
        QCOMPARE(TabSeparatedText(LeafResultTable(list)),
                 QStringLiteral("世代\t合計" NO_RESISTANCE "\tA" NO_RESISTANCE "\tB" NO_RESISTANCE
                                "\r\n1\t1\t1\t\r\n2\t2\t2\t\r\n3\t\t3\t\r\n"));
        // mid(3) skips the three-byte mark, so only the text is compared.
        QCOMPARE(CsvBytes(LeafResultTable(list)).mid(3),
                 QStringLiteral("世代,合計" NO_RESISTANCE ",A" NO_RESISTANCE ",B" NO_RESISTANCE "\r\n"
                                "1,1,1,\r\n2,2,2,\r\n3,,3,\r\n")
                     .toUtf8());
    }

    void panicleDays_data()
    {
        QTest::addColumn<double>("startDate");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("days");
        QTest::newRow("day numbers") << 0.0 << "日" << QStringList{"0", "10", "20", "30", "40", "50"};
        QTest::newRow("dates from 2008/08/05")
            << DateTimeText::FromDate(QDate(2008, 8, 5)) << "年月日"
            << QStringList{"2008/08/05", "2008/08/15", "2008/08/25", "2008/09/04", "2008/09/14", "2008/09/24"};
        // Ten days after 2008/12/30 is 2009/01/09: the dates roll over the year's end.
        QTest::newRow("over the year's end")
            << DateTimeText::FromDate(QDate(2008, 12, 20)) << "年月日"
            << QStringList{"2008/12/20", "2008/12/30", "2009/01/09", "2009/01/19", "2009/01/29", "2009/02/08"};
        // A heading time of day does not move the calendar days.
        QTest::newRow("start with a time of day")
            << DateTimeText::FromDate(QDate(2008, 8, 5)) + 0.75 << "年月日"
            << QStringList{"2008/08/05", "2008/08/15", "2008/08/25", "2008/09/04", "2008/09/14", "2008/09/24"};
    }
    void panicleDays()
    {
        QFETCH(double, startDate);
        QFETCH(QString, heading);
        QFETCH(QStringList, days);
        TResultList list;
        // 合計 spans 50 days at interval 10, six rows; 系統1 spans 20, three values; 系統2 has interval
        // 0, so its column holds only empty cells.
        list.push_back(PanicleRecord(QStringLiteral("合計"), 50, 10, {0, 5, 20.5L, 45, 60, 70.125L}));
        list.push_back(PanicleRecord(QStringLiteral("系統1"), 20, 10, {1, 2, 1.0L / 3}));
        list.push_back(PanicleRecord(QStringLiteral("系統2"), 50, 0, {}));
        // Start 0 labels the rows with day numbers under 日; a date start gives yyyy/MM/dd under
        // 年月日, counting days from the start date.
        const TResultTable table = PanicleResultTable(list, startDate);
        QCOMPARE(table.Headings, (QStringList{heading, QStringLiteral("合計"), QStringLiteral("系統1"), QStringLiteral("系統2")}));
        const QList<QStringList> cells{{"0", "1", ""}, {"5", "2", ""}, {"20.5", "0.333333333333333333", ""},
                                       {"45", "", ""}, {"60", "", ""},  {"70.125", "", ""}};
        QCOMPARE(table.Rows.size(), std::size_t(6));
        for (std::size_t k = 0; k < table.Rows.size(); ++k)
            QCOMPARE(table.Rows[k], QStringList{days[static_cast<qsizetype>(k)]} + cells[static_cast<qsizetype>(k)]);
    }

    // Each format quotes what its readers would otherwise split: the tab
    // text a tab, a line break or a quote; CSV a comma, a line break, a
    // quote or an edge blank, but not an inner tab.
    void quoting_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tabField");
        QTest::addColumn<QString>("csvField");
        QTest::newRow("plain") << "系統A" << "系統A" << "系統A";
        QTest::newRow("comma") << "A,B" << "A,B" << "\"A,B\"";
        // A quote is doubled inside a quoted field in both forms: 5"x becomes "5""x".
        QTest::newRow("quote") << "5\"x" << "\"5\"\"x\"" << "\"5\"\"x\"";
        // Only the tab text quotes a tab; CSV leaves it bare.
        QTest::newRow("tab") << "A\tB" << "\"A\tB\"" << "A\tB";
        QTest::newRow("line break") << "A\r\nB" << "\"A\r\nB\"" << "\"A\r\nB\"";
        QTest::newRow("edge blank") << " A" << " A" << "\" A\"";
    }
    void quoting()
    {
        QFETCH(QString, name);
        QFETCH(QString, tabField);
        QFETCH(QString, csvField);
        // One row labelled 1, whose value in column c is c + 1, so 合計 holds 1 and the named column
        // holds 2.
        const TResultTable table = ValueColumns(
            QStringLiteral("世代"), {QStringLiteral("合計"), name}, 1, [](std::int64_t k) { return QString::number(k + 1); },
            [](qsizetype column, std::int64_t) { return std::optional<long double>(column + 1); });
        QCOMPARE(TabSeparatedText(table), QStringLiteral("世代\t合計\t") + tabField + QStringLiteral("\r\n1\t1\t2\r\n"));
        QCOMPARE(CsvBytes(table), QByteArray("\xEF\xBB\xBF") + (QStringLiteral("世代,合計,") + csvField
                                                                 + QStringLiteral("\r\n1,1,2\r\n")).toUtf8());
    }

    // The parts as the graph menu passes them: title, what the file holds
    // and, for a picture, the record's name.
    void exportFileName_data()
    {
        // Parts are trimmed, empty ones dropped, the rest joined by _ and given the extension.
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("name");
        const QString leaf = QStringLiteral("葉いもち");
        const QString total = QStringLiteral("合計");
        QTest::newRow("title, kind and record") << QStringList{"試験区1", leaf, total} << "試験区1_葉いもち_合計.png";
        QTest::newRow("title and kind") << QStringList{"試験区1", "穂いもち"} << "試験区1_穂いもち.png";
        QTest::newRow("empty title") << QStringList{"", leaf, total} << "葉いもち_合計.png";
        QTest::newRow("blank title") << QStringList{" \t\r\n", leaf, "系統1"} << "葉いもち_系統1.png";
        QTest::newRow("full-width space is a title") << QStringList{"　", leaf} << "　_葉いもち.png";
        QTest::newRow("edge blanks dropped") << QStringList{"  区 A  ", leaf} << "区 A_葉いもち.png";
        // Dots are replaced only at the start of a part: the leading .. becomes __, the inner ..
        // stays, and each slash becomes _.
        QTest::newRow("path in the title") << QStringList{"../../etc/passwd", leaf} << "___.._etc_passwd_葉いもち.png";
        QTest::newRow("leading dot") << QStringList{".hidden", leaf} << "_hidden_葉いもち.png";
        QTest::newRow("leading dot behind blanks") << QStringList{" \t..x", leaf} << "__x_葉いもち.png";
        // Three dots become three underscores, followed by the joining _.
        QTest::newRow("only dots") << QStringList{"...", leaf} << "____葉いもち.png";
        QTest::newRow("dot of the first kept part") << QStringList{"", ".系統"} << "_系統.png";
        // Only the first kept part loses a leading dot; .A as the third part keeps its dot.
        QTest::newRow("inner dots stay") << QStringList{"ver.2", leaf, ".A"} << "ver.2_葉いもち_.A.png";
        QTest::newRow("absolute Windows path") << QStringList{"C:\\Users\\x", leaf} << "C__Users_x_葉いもち.png";
        QTest::newRow("every forbidden character") << QStringList{"a/b\\c:d*e?f\"g<h>i|j", leaf}
                                                   << "a_b_c_d_e_f_g_h_i_j_葉いもち.png";
        // A tab, a newline and DEL inside a part each become _.
        QTest::newRow("control characters inside") << QStringList{"a\tb\nc\x7f" "d", leaf} << "a_b_c_d_葉いもち.png";
        QTest::newRow("record name with a slash") << QStringList{"区", leaf, "系統1/2"} << "区_葉いもち_系統1_2.png";
        // With every part empty, the fixed name SABRIMO is used.
        QTest::newRow("nothing to name") << QStringList{"", ""} << "SABRIMO.png";
    }
    void exportFileName()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, name);
        QCOMPARE(ExportFileName(parts, QStringLiteral("png")), name);
        // The extension is appended as passed, so the csv name differs only in its last three
        // characters.
        QCOMPARE(ExportFileName(parts, QStringLiteral("csv")), name.chopped(3) + QStringLiteral("csv"));
    }
};

QTEST_GUILESS_MAIN(TestResultTable)
#include "tst_resulttable.moc"
