/*
 * Tests the leaf blast calculation by building input tables, running CalculateLeafBlast and
 * checking each record's per-generation lesion series, with and without resistance, against
 * hand-worked values. MakeInputs places lines on rows from 2 and races on columns from 2, and
 * Calculate runs the model and then drops unnamed records, so index 0 is the total followed by the
 * named lines in row order. Other tests cover which inputs the model rejects, with which message,
 * and how malformed numbers are read. The progress tests use RecordedProgress to show that
 * reporting leaves every result bit-identical, rises steadily to its total, and ends the
 * calculation at the first answer to stop.
 */
#include "ExtendedCompare.h"
#include "leaf/LeafBlast.h"
#include "platform/CalculationProgress.h"
#include "platform/SabrimoError.h"

#include <QTest>

#include <cstring>
#include <vector>

namespace {

// A mixture written compactly: one line per entry, the races by column.
struct Line {
    QString name;
    QString ratio;
    QStringList susceptible; // one cell text per race
};

// Row 0 holds the race names and column 0 the line names, so both data areas start at index 2.
// Races with no count given keep an empty count string.
LeafBlastInputs MakeInputs(const std::vector<Line>& lines, const QStringList& counts)
{
    LeafBlastInputs inputs;
    // Ratios and race counts are sized to the whole table so they can be indexed by the same row
    // and column as the table cells.
    inputs.ratios = QStringList(TInheritTable::RowCount);
    inputs.raceCounts = QStringList(TInheritTable::ColCount);
    for (int c = 0; c < counts.size(); ++c) {
        inputs.table.SetCell(2 + c, 0, QStringLiteral("R%1").arg(c + 1));
        inputs.raceCounts[2 + c] = counts[c];
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int row = 2 + static_cast<int>(k);
        inputs.table.SetCell(0, row, lines[k].name);
        inputs.ratios[row] = lines[k].ratio;
        for (int c = 0; c < lines[k].susceptible.size(); ++c)
            inputs.table.SetCell(2 + c, row, lines[k].susceptible[c]);
    }
    return inputs;
}

// Without RemoveUnnamedRecords the list holds one record per table row (see recordsLeftOnFailure).
// After it, only the total and the named lines remain.
TResultList Calculate(const LeafBlastInputs& inputs)
{
    TResultList list;
    CalculateLeafBlast(inputs, list);
    RemoveUnnamedRecords(list);
    return list;
}

using Series = std::vector<long double>;

// Keeps every report; answers "go on" until `stopAt` reports were made.
class RecordedProgress : public TCalculationProgress {
public:
    // The default of -1 never equals a report count, which is at least 1, so the calculation is
    // never stopped.
    explicit RecordedProgress(int stopAt = -1) : m_stopAt(stopAt) {}
    bool Report(std::int64_t done, std::int64_t total) override
    {
        reports.push_back({done, total});
        // Returning false on the stopAt-th report asks the calculation to stop. That report is
        // still recorded, which is why progressStops expects exactly stopAt reports.
        return static_cast<int>(reports.size()) != m_stopAt;
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;

private:
    int m_stopAt;
};

// The 80 bits of an extended number, without the padding of its storage.
QByteArray ExtendedBits(long double v)
{
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    // Only the first ten bytes are copied, so unset padding bytes in the storage of a long double
    // cannot make two equal values compare as different.
    return QByteArray(bytes, 10);
}

// A wide mixture: three lines, two races, lesions that grow by 5 % a
// generation (3 × 0.35), so that 100,000 generations stay finite.
LeafBlastInputs WideInputs(const QString& G)
{
    // Line C is susceptible to both races. A's and B's races have counts of 1/3 and 0.001.
    LeafBlastInputs inputs = MakeInputs({{QStringLiteral("A"), QStringLiteral("50"), {QStringLiteral("1"), QStringLiteral("0")}},
                                         {QStringLiteral("B"), QStringLiteral("30"), {QStringLiteral("0"), QStringLiteral("1")}},
                                         {QStringLiteral("C"), QStringLiteral("20"), {QStringLiteral("1"), QStringLiteral("1")}}},
                                        {QStringLiteral("1/3"), QStringLiteral("0.001")});
    inputs.P = QStringLiteral("3");
    inputs.A = QStringLiteral("0.35");
    inputs.G = G;
    return inputs;
}

// The default tolerance of 0 demands exact equality. The series length must match GenerationCount,
// so a record with extra or missing generations fails here.
void CompareSeries(const TBlastCount& record, const Series& lesions, const Series& noResistance,
                   long double tolerance = 0.0L)
{
    QCOMPARE(record.GenerationCount, static_cast<std::int32_t>(lesions.size()));
    for (std::size_t j = 0; j < lesions.size(); ++j) {
        const auto g = static_cast<std::int32_t>(j);
        COMPARE_NEAR(record.GetLesions(g), lesions[j], tolerance);
        COMPARE_NEAR(record.GetLesionsNoResistance(g), noResistance[j], tolerance);
    }
}

}

// Registering the type lets progressKeepsResults_data store whole LeafBlastInputs values in a
// QTest data column.
Q_DECLARE_METATYPE(LeafBlastInputs)

class TestLeafBlast : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workedExample();
    void singleLineIgnoresSelfInfection();
    void threeLinesTwoRaces();
    void ratioSum_data();
    void ratioSum();
    void failures_data();
    void failures();
    void initialCounts_data();
    void initialCounts();
    void susceptibilityIsExactlyOne();
    void unnamedLinesCountInTotal();
    void negativeRatioLowersTotal();
    void generationCounts_data();
    void generationCounts();
    void wholeNumberP();
    void platformFailures_data();
    void platformFailures();
    void recordsLeftOnFailure();
    void progressKeepsResults_data();
    void progressKeepsResults();
    void progressRisesToTheEnd();
    void progressStops_data();
    void progressStops();
};

void TestLeafBlast::workedExample()
{
    // Only 系統1 is susceptible to the single race, so it alone carries lesions. 系統2 gets lesions
    // only in the no-resistance series.
    LeafBlastInputs inputs = MakeInputs({{QStringLiteral("系統1"), QStringLiteral("50"), {QStringLiteral("1")}},
                                         {QStringLiteral("系統2"), QStringLiteral("50"), {QStringLiteral("0")}}},
                                        {QStringLiteral("1")});
    const TResultList list = Calculate(inputs);
    QCOMPARE(list.size(), std::size_t(3));
    QCOMPARE(list[0]->Name, QStringLiteral("合計"));
    QCOMPARE(list[1]->Name, QStringLiteral("系統1"));
    QCOMPARE(list[2]->Name, QStringLiteral("系統2"));
    // Generation 0 of the total is 0.5 × 1 from 系統1. Each generation multiplies by 6.5: 0.5 → 3.25
    // → 21.125 → 137.3125. Without resistance both lines contribute 0.5, so the series starts at
    // 1.0.
    CompareSeries(*list[0], {0.5L, 3.25L, 21.125L, 137.3125L}, {1.0L, 6.5L, 42.25L, 274.625L});
    CompareSeries(*list[1], {0.5L, 3.25L, 21.125L, 137.3125L}, {0.5L, 3.25L, 21.125L, 137.3125L});
    CompareSeries(*list[2], {0, 0, 0, 0}, {0.5L, 3.25L, 21.125L, 137.3125L});
    for (const auto& record : list) {
        // Every record carries the same Border, 68.65625, which is half the total's last value of
        // 137.3125.
        COMPARE_EXTENDED(record->Border, 68.65625L);
        QCOMPARE(record->DayCount(), 0);
    }
    COMPARE_NEAR(list[0]->TransformedLesions(), 23.1249L, 0.00005L);
}

void TestLeafBlast::singleLineIgnoresSelfInfection()
{
    // With one line the growth factor is 10 a generation (1 → 10 → 100 → 1000), not the 6.5 seen
    // when two lines share the mixture.
    const TResultList list = Calculate(
        MakeInputs({{QStringLiteral("A"), QStringLiteral("100"), {QStringLiteral("1")}}}, {QStringLiteral("1")}));
    QCOMPARE(list.size(), std::size_t(2));
    CompareSeries(*list[0], {1, 10, 100, 1000}, {1, 10, 100, 1000});
    CompareSeries(*list[1], {1, 10, 100, 1000}, {1, 10, 100, 1000});

    // A second row at 0 does not take part, so A still does not apply.
    const TResultList withZero = Calculate(MakeInputs({{QStringLiteral("A"), QStringLiteral("100"), {QStringLiteral("1")}},
                                                       {QStringLiteral("B"), QStringLiteral("0"), {QStringLiteral("1")}}},
                                                      {QStringLiteral("1")}));
    // B's zero-ratio row yields no record in the trimmed list, and the total grows by 10 as with A
    // alone.
    QCOMPARE(withZero.size(), std::size_t(2));
    CompareSeries(*withZero[0], {1, 10, 100, 1000}, {1, 10, 100, 1000});
}

void TestLeafBlast::threeLinesTwoRaces()
{
    // Race counts are 1 and 1/3. L1 gets 0.4 × 1 = 0.4, L2 gets 0.3 × 1/3 = 0.1, and L3 resists
    // both races, so the total starts at 0.5.
    const TResultList list = Calculate(MakeInputs(
        {{QStringLiteral("L1"), QStringLiteral("40"), {QStringLiteral("1"), QStringLiteral("0")}},
         {QStringLiteral("L2"), QStringLiteral("30"), {QStringLiteral("0"), QStringLiteral("1")}},
         {QStringLiteral("L3"), QStringLiteral("30"), {QStringLiteral("0"), QStringLiteral("0")}}},
        {QStringLiteral("1"), QStringLiteral("1/3")}));
    QCOMPARE(list.size(), std::size_t(4));
    const long double t = 0.0000005L;
    // Without resistance a line meets every race, so L1 gets 0.4 × (1 + 1/3) ≈ 0.533333. L2 and L3
    // each get 0.3 × 4/3 = 0.4, and the total is 4/3.
    CompareSeries(*list[1], {0.4L, 2.6L, 16.9L, 109.85L}, {0.533333L, 3.466667L, 22.533333L, 146.466667L}, t);
    CompareSeries(*list[2], {0.1L, 0.65L, 4.225L, 27.4625L}, {0.4L, 2.6L, 16.9L, 109.85L}, t);
    CompareSeries(*list[3], {0, 0, 0, 0}, {0.4L, 2.6L, 16.9L, 109.85L}, t);
    CompareSeries(*list[0], {0.5L, 3.25L, 21.125L, 137.3125L}, {1.333333L, 8.666667L, 56.333333L, 366.166667L}, t);
}

void TestLeafBlast::ratioSum_data()
{
    QTest::addColumn<QStringList>("ratios");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("accepted");
    // 33.4 + 33.3 + 33.3 passes the 100% check in extended precision. Nine entries that add to 100
    // on paper fail it.
    QTest::newRow("thirds add up in extended") << QStringList{"33.4", "33.3", "33.3"} << false << true;
    QTest::newRow("ninths do not") << QStringList{"11.1", "11.1", "11.1", "11.1", "11.1", "11.1", "11.1", "11.1", "11.2"}
                                   << false << false;
    QTest::newRow("99") << QStringList{"50", "49"} << false << false;
    QTest::newRow("equal mixture takes any sum") << QStringList{"1", "1"} << true << true;
    // "abc" is read as 0, so 100 + 0 passes the sum check.
    QTest::newRow("text counts as 0") << QStringList{"100", "abc"} << false << true;
}

void TestLeafBlast::ratioSum()
{
    QFETCH(QStringList, ratios);
    QFETCH(bool, equal);
    QFETCH(bool, accepted);
    std::vector<Line> lines;
    for (const QString& ratio : ratios)
        lines.push_back({QStringLiteral("L%1").arg(lines.size()), ratio, {QStringLiteral("1")}});
    LeafBlastInputs inputs = MakeInputs(lines, {QStringLiteral("1")});
    inputs.equalMixture = equal;
    TResultList list;
    try {
        CalculateLeafBlast(inputs, list);
        QVERIFY(accepted);
    } catch (const TSabrimoError& error) {
        QVERIFY(!accepted);
        QCOMPARE(error.Message(), QStringLiteral("混植比率が 100% でありません"));
    }
    // The list here is untrimmed, so index 2 is the first line's table row and index 0 is the
    // total.
    if (equal) {
        // Each line is weighted by its ratio ÷ 100.
        COMPARE_EXTENDED(list[2]->GetLesions(0), 0.01L);
        COMPARE_EXTENDED(list[0]->GetLesions(0), 0.02L);
    }
}

void TestLeafBlast::failures_data()
{
    QTest::addColumn<QStringList>("ratios");
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<QString>("message");
    QTest::newRow("no ratio, flag off") << QStringList{"", "0"} << QStringList{"1"} << false
                                        << QStringLiteral("混植比率が 100% でありません");
    // With equalMixture on, the sum check no longer fires on a blank ratio. The next check, which
    // reports that no line is selected, fails instead.
    QTest::newRow("no ratio, flag on") << QStringList{"", "0"} << QStringList{"1"} << true
                                       << QStringLiteral("系統が選択されていません");
    // Counts made only of whitespace count as no race selected.
    QTest::newRow("no race") << QStringList{"100"} << QStringList{" ", "\t"} << false
                             << QStringLiteral("菌レースが選択されていません");
    // Initial counts are limited to at most 1, whether written as decimals or as fractions such as
    // 3/2.
    QTest::newRow("count above 1") << QStringList{"100"} << QStringList{"1.5"} << false
                                   << QStringLiteral("初期病斑数は１以下にしてください");
    QTest::newRow("fraction above 1") << QStringList{"100"} << QStringList{"3/2"} << false
                                      << QStringLiteral("初期病斑数は１以下にしてください");
    // Checks run in a fixed order: a ratio sum of 50 is reported even though no race has a count
    // either.
    QTest::newRow("ratio sum comes before no race") << QStringList{"50"} << QStringList{} << false
                                                    << QStringLiteral("混植比率が 100% でありません");
}

void TestLeafBlast::failures()
{
    QFETCH(QStringList, ratios);
    QFETCH(QStringList, counts);
    QFETCH(bool, equal);
    QFETCH(QString, message);
    std::vector<Line> lines;
    for (const QString& ratio : ratios)
        lines.push_back({QStringLiteral("L"), ratio, {QStringLiteral("1")}});
    LeafBlastInputs inputs = MakeInputs(lines, counts);
    inputs.equalMixture = equal;
    TResultList list;
    try {
        CalculateLeafBlast(inputs, list);
        QFAIL("the calculation did not fail");
    } catch (const TSabrimoError& error) {
        QCOMPARE(error.Message(), message);
        // The box text is the message followed by a full stop.
        QCOMPARE(error.BoxText(), message + QLatin1Char('.'));
    }
}

void TestLeafBlast::initialCounts_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<long double>("generation0");
    QTest::newRow("1") << QStringLiteral("1") << 1.0L;
    // Counts may be written as fractions and may be negative. Zero and unreadable text are
    // accepted and read as 0, not rejected.
    QTest::newRow("one third") << QStringLiteral("1/3") << 1.0L / 3.0L;
    QTest::newRow("negative counts") << QStringLiteral("-1") << -1.0L;
    QTest::newRow("0 is in play") << QStringLiteral("0") << 0.0L;
    QTest::newRow("text is in play") << QStringLiteral("abc") << 0.0L;
}

void TestLeafBlast::initialCounts()
{
    QFETCH(QString, count);
    QFETCH(long double, generation0);
    const TResultList list =
        Calculate(MakeInputs({{QStringLiteral("A"), QStringLiteral("100"), {QStringLiteral("1")}}}, {count}));
    COMPARE_NEAR(list[1]->GetLesions(0), generation0, 1e-18L);
    // A single line grows by 10 a generation, so generation 3 is 1000 times generation 0.
    COMPARE_NEAR(list[1]->GetLesions(3), generation0 * 1000.0L, 1e-15L);
}

void TestLeafBlast::susceptibilityIsExactlyOne()
{
    // Only the last race column is used, and only "1" untrimmed counts.
    QStringList cells(40);
    // Cells padded with a space do not count as susceptible, so only column 39 contributes, giving
    // 0.5.
    cells[0] = QStringLiteral(" 1");
    cells[1] = QStringLiteral("1 ");
    cells[39] = QStringLiteral("1");
    QStringList counts(40);
    counts[0] = QStringLiteral("1");
    counts[1] = QStringLiteral("1");
    counts[39] = QStringLiteral("0.5");
    const TResultList list = Calculate(MakeInputs({{QStringLiteral("A"), QStringLiteral("100"), cells}}, counts));
    COMPARE_EXTENDED(list[1]->GetLesions(0), 0.5L);
    // The no-resistance series ignores the cells and sums every race count: 1 + 1 + 0.5 = 2.5.
    COMPARE_EXTENDED(list[1]->GetLesionsNoResistance(0), 2.5L);
}

void TestLeafBlast::unnamedLinesCountInTotal()
{
    // The first line has an empty name, and the second's name is a single space.
    const TResultList list = Calculate(MakeInputs({{QString(), QStringLiteral("50"), {QStringLiteral("1")}},
                                                   {QStringLiteral(" "), QStringLiteral("50"), {QStringLiteral("1")}}},
                                                  {QStringLiteral("1")}));
    // The empty-named record is dropped, while the record named " " stays under its untrimmed
    // name.
    QCOMPARE(list.size(), std::size_t(2));
    QCOMPARE(list[1]->Name, QStringLiteral(" "));
    // Both lines still count in the total (0.5 + 0.5 = 1) and as two lines, giving the factor of
    // 6.5.
    CompareSeries(*list[0], {1, 6.5L, 42.25L, 274.625L}, {1, 6.5L, 42.25L, 274.625L});
}

void TestLeafBlast::negativeRatioLowersTotal()
{
    const TResultList list = Calculate(MakeInputs({{QStringLiteral("A"), QStringLiteral("100"), {QStringLiteral("1")}},
                                                   {QStringLiteral("B"), QStringLiteral("-10"), {QStringLiteral("1")}}},
                                                  {QStringLiteral("1")}));
    // The ratios add to 90, yet the calculation does not fail, and B keeps no record of its own in
    // the trimmed list.
    QCOMPARE(list.size(), std::size_t(2));
    // n stays 1, so A does not apply, but B's weight is subtracted.
    CompareSeries(*list[0], {0.9L, 9, 90, 900}, {0.9L, 9, 90, 900});
}

void TestLeafBlast::generationCounts_data()
{
    QTest::addColumn<QString>("G");
    QTest::addColumn<int>("expected");
    QTest::newRow("1") << QStringLiteral("1") << 1;
    QTest::newRow("0") << QStringLiteral("0") << 0;
    // A G that is not a whole number gives zero generations rather than an error.
    QTest::newRow("not a whole number") << QStringLiteral("4.5") << 0;
    QTest::newRow("10") << QStringLiteral("10") << 10;
}

void TestLeafBlast::generationCounts()
{
    QFETCH(QString, G);
    QFETCH(int, expected);
    LeafBlastInputs inputs =
        MakeInputs({{QStringLiteral("A"), QStringLiteral("100"), {QStringLiteral("1")}}}, {QStringLiteral("1")});
    inputs.G = G;
    const TResultList list = Calculate(inputs);
    QCOMPARE(list.size(), std::size_t(2));
    for (const auto& record : list)
        QCOMPARE(record->GenerationCount, expected);
    if (expected > 0) {
        COMPARE_EXTENDED(list[0]->GetLesions(0), 1.0L);
        // A single line grows by 10, so generation G−1 holds 10^(G−1): 10^9 for G = 10.
        COMPARE_EXTENDED(list[0]->LastLesions(), 1.0L * std::pow(10.0L, expected - 1));
    } else {
        // With no generations, LastLesions gives 0.
        COMPARE_EXTENDED(list[0]->LastLesions(), 0.0L);
    }
}

void TestLeafBlast::wholeNumberP()
{
    LeafBlastInputs inputs =
        MakeInputs({{QStringLiteral("A"), QStringLiteral("100"), {QStringLiteral("1")}}}, {QStringLiteral("1")});
    // A P that is not a whole number acts as 0, so every generation after the first is 0.
    inputs.P = QStringLiteral("10.5");
    const TResultList list = Calculate(inputs);
    CompareSeries(*list[1], {1, 0, 0, 0}, {1, 0, 0, 0});
}

void TestLeafBlast::platformFailures_data()
{
    QTest::addColumn<QString>("P");
    QTest::addColumn<QString>("G");
    QTest::addColumn<QString>("message");
    QTest::newRow("negative G") << QStringLiteral("10") << QStringLiteral("-1") << QStringLiteral("範囲チェックエラー");
    // A P of 2147483647 over 600 generations overflows the extended range and surfaces as a
    // TSabrimoError.
    QTest::newRow("overflow") << QStringLiteral("2147483647") << QStringLiteral("600")
                              << QStringLiteral("浮動小数点数のオーバーフロー");
    // Asking for 2147483647 generations fails with an out-of-memory TSabrimoError instead of
    // crashing.
    QTest::newRow("too many generations") << QStringLiteral("1") << QStringLiteral("2147483647")
                                          << QStringLiteral("メモリが足りません");
}

void TestLeafBlast::platformFailures()
{
    QFETCH(QString, P);
    QFETCH(QString, G);
    QFETCH(QString, message);
    LeafBlastInputs inputs =
        MakeInputs({{QStringLiteral("A"), QStringLiteral("100"), {QStringLiteral("1")}}}, {QStringLiteral("1")});
    inputs.P = P;
    inputs.G = G;
    TResultList list;
    try {
        CalculateLeafBlast(inputs, list);
        QFAIL("the calculation did not fail");
    } catch (const TSabrimoError& error) {
        QCOMPARE(error.Message(), message);
    }
}

void TestLeafBlast::recordsLeftOnFailure()
{
    // The count check runs inside the first row's pass, after the records
    // were built: they stay in the list for the caller to destroy.
    TResultList list;
    LeafBlastInputs inputs =
        MakeInputs({{QStringLiteral("A"), QStringLiteral("100"), {QStringLiteral("1")}}}, {QStringLiteral("2")});
    QVERIFY_THROWS_EXCEPTION(TSabrimoError, CalculateLeafBlast(inputs, list));
    // A count of 2 breaks the at-most-1 rule. The list still holds one record per table row.
    QCOMPARE(list.size(), std::size_t(TInheritTable::RowCount));
}

void TestLeafBlast::progressKeepsResults_data()
{
    QTest::addColumn<LeafBlastInputs>("inputs");
    QTest::newRow("worked example") << MakeInputs(
        {{QStringLiteral("系統1"), QStringLiteral("50"), {QStringLiteral("1")}},
         {QStringLiteral("系統2"), QStringLiteral("50"), {QStringLiteral("0")}}},
        {QStringLiteral("1")});
    LeafBlastInputs single =
        MakeInputs({{QStringLiteral("A"), QStringLiteral("100"), {QStringLiteral("1")}}}, {QStringLiteral("0.5")});
    single.P = QStringLiteral("2");
    single.G = QStringLiteral("3000");
    QTest::newRow("one line, no self-infection") << single;
    // Generations that do not fill whole report intervals, and that cross them.
    QTest::newRow("three lines, two races, 20001 generations") << WideInputs(QStringLiteral("20001"));
    // 16385 generations with equal mixture. Row 2's ratio of 70 makes the ratios add to 120, which
    // equal mixture accepts.
    LeafBlastInputs equal = WideInputs(QStringLiteral("16385"));
    equal.equalMixture = true;
    equal.ratios[2] = QStringLiteral("70");
    QTest::newRow("equal mixture") << equal;
}

void TestLeafBlast::progressKeepsResults()
{
    QFETCH(LeafBlastInputs, inputs);
    TResultList alone;
    QVERIFY(CalculateLeafBlast(inputs, alone));
    TResultList reported;
    RecordedProgress progress;
    QVERIFY(CalculateLeafBlast(inputs, reported, &progress));
    QVERIFY(!progress.reports.empty());
    QCOMPARE(reported.size(), alone.size());
    for (std::size_t i = 0; i < alone.size(); ++i) {
        const TBlastCount& a = *alone[i];
        const TBlastCount& b = *reported[i];
        QCOMPARE(b.Name, a.Name);
        QCOMPARE(b.GenerationCount, a.GenerationCount);
        for (std::int32_t j = 0; j < a.GenerationCount; ++j) {
            // Comparing raw bits rather than values shows that reporting progress changes no step
            // of the arithmetic.
            QCOMPARE(ExtendedBits(b.GetLesions(j)), ExtendedBits(a.GetLesions(j)));
            QCOMPARE(ExtendedBits(b.GetLesionsNoResistance(j)), ExtendedBits(a.GetLesionsNoResistance(j)));
        }
    }
}

void TestLeafBlast::progressRisesToTheEnd()
{
    RecordedProgress progress;
    TResultList list;
    QVERIFY(CalculateLeafBlast(WideInputs(QStringLiteral("40000")), list, &progress));
    // Every record cleared, then two races and their share of the total on
    // every row of the table.
    const std::int64_t modelSteps = 40000LL * (TInheritTable::RowCount - 2) * 3;
    // The total counts 40000 clearing steps for each table row, plus three model steps per
    // generation for each line row.
    const std::int64_t total = 40000LL * TInheritTable::RowCount + modelSteps;
    // Within a line's series too, not only between them.
    QVERIFY(static_cast<std::int64_t>(progress.reports.size()) >= modelSteps / TProgressCounter::Interval);
    std::int64_t last = 0;
    for (const auto& [done, all] : progress.reports) {
        QCOMPARE(all, total);
        QVERIFY2(done >= last, qPrintable(QStringLiteral("%1 after %2").arg(done).arg(last)));
        last = done;
    }
    // The final report reaches the announced total exactly.
    QCOMPARE(progress.reports.back().first, total);
}

void TestLeafBlast::progressStops_data()
{
    QTest::addColumn<int>("stopAt");
    // Stopping at the first report ends the calculation while records are still being cleared.
    QTest::newRow("while the records are cleared") << 1;
    QTest::newRow("within the first line") << 40;
    QTest::newRow("late in the table") << 200;
}

void TestLeafBlast::progressStops()
{
    QFETCH(int, stopAt);
    RecordedProgress progress(stopAt);
    TResultList list;
    // CalculateLeafBlast returns false when the progress object asks it to stop.
    QVERIFY(!CalculateLeafBlast(WideInputs(QStringLiteral("40000")), list, &progress));
    // Not one report after the answer to stop: the calculation ended there.
    QCOMPARE(static_cast<int>(progress.reports.size()), stopAt);
    // The last report made falls short of the total, so the calculation did not run to its end.
    QVERIFY(progress.reports.back().first < progress.reports.back().second);
}

// The test runs without a GUI application, since no widget is involved.
QTEST_GUILESS_MAIN(TestLeafBlast)
#include "tst_leafblast.moc"
