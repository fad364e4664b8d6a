/*
 * Exercises TBlastCount, a named record that holds a series of lesion values per generation, with
 * and without resistance, and a series of damage rates per day whose length follows SetMaxDays and
 * SetDayInterval. The tests pin down several behaviours: out-of-range indices are ignored, bad
 * generation counts become TSabrimoError, and the day series keeps its entries as it resizes. They
 * also fix the values TransformedLesions gives for chosen last-generation lesions.
 */
#include "ExtendedCompare.h"
#include "leaf/VelBlastCount.h"
#include "platform/SabrimoError.h"

#include <QTest>

class TestBlastCount : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void createSizesGenerationSeries();
    void accessOutsideSeriesIsIgnored();
    void negativeGenerationCountIsRangeError();
    void hugeGenerationCountIsOutOfMemory();
    void emptyRecordReadsZero();
    void dayCount_data();
    void dayCount();
    void resizeKeepsEntries();
    void transformedLesions_data();
    void transformedLesions();
};

void TestBlastCount::createSizesGenerationSeries()
{
    TBlastCount record(QStringLiteral("系統1"), 4, 68.65625L);
    QCOMPARE(record.Name, QStringLiteral("系統1"));
    QCOMPARE(record.GenerationCount, 4);
    COMPARE_EXTENDED(record.Border, 68.65625L);
    // Before SetMaxDays or SetDayInterval is called, the day series is empty.
    QCOMPARE(record.DayCount(), 0);
    for (int i = 0; i < 4; ++i) {
        record.SetLesions(i, i + 1.5L);
        record.SetLesionsNoResistance(i, -i - 0.25L);
    }
    for (int i = 0; i < 4; ++i) {
        COMPARE_EXTENDED(record.GetLesions(i), i + 1.5L);
        COMPARE_EXTENDED(record.GetLesionsNoResistance(i), -i - 0.25L);
    }
    // LastLesions reads the highest generation, index 3, which was set to 3 + 1.5 = 4.5.
    COMPARE_EXTENDED(record.LastLesions(), 4.5L);
}

void TestBlastCount::accessOutsideSeriesIsIgnored()
{
    TBlastCount record(QString(), 3, 0.0L);
    record.SetDayInterval(10);
    record.SetMaxDays(20);
    // Twenty days at intervals of ten give days 0, 10 and 20: 20 / 10 + 1 = 3 entries.
    QCOMPARE(record.DayCount(), 3);
    // The index -1 lies below both series, 3 is one past the end of the three generations and of
    // the three days, and 1 << 30 is far beyond; every write there is dropped and every read gives
    // 0.
    for (const int i : {-1, 3, 1 << 30}) {
        record.SetLesions(i, 9.0L);
        record.SetLesionsNoResistance(i, 9.0L);
        record.SetDamageRate(i, 9.0L);
        COMPARE_EXTENDED(record.GetLesions(i), 0.0L);
        COMPARE_EXTENDED(record.GetLesionsNoResistance(i), 0.0L);
        COMPARE_EXTENDED(record.GetDamageRate(i), 0.0L);
    }
    // The stray writes must not have landed on a valid entry either.
    for (int i = 0; i < 3; ++i) {
        COMPARE_EXTENDED(record.GetLesions(i), 0.0L);
        COMPARE_EXTENDED(record.GetDamageRate(i), 0.0L);
    }
}

void TestBlastCount::negativeGenerationCountIsRangeError()
{
    try {
        TBlastCount record(QStringLiteral("合計"), -1, 0.0L);
        QFAIL("a negative generation count was accepted");
    } catch (const TSabrimoError& error) {
        QCOMPARE(error.Message(), QStringLiteral("範囲チェックエラー"));
        // BoxText is the same message followed by a full stop.
        QCOMPARE(error.BoxText(), QStringLiteral("範囲チェックエラー."));
    }
}

void TestBlastCount::hugeGenerationCountIsOutOfMemory()
{
    try {
        // INT_MAX generations cannot be allocated, and the failure must surface as a TSabrimoError
        // with the out-of-memory message; any other exception would escape this handler and fail
        // the test.
        TBlastCount record(QStringLiteral("合計"), 2147483647, 0.0L);
        QFAIL("a generation count beyond memory was accepted");
    } catch (const TSabrimoError& error) {
        QCOMPARE(error.Message(), QStringLiteral("メモリが足りません"));
    }
}

void TestBlastCount::emptyRecordReadsZero()
{
    TBlastCount record(QStringLiteral("合計"), 0, 0.0L);
    // With no generations even index 0 is outside, so the write is dropped and both LastLesions
    // and TransformedLesions fall back to 0.
    record.SetLesions(0, 5.0L);
    COMPARE_EXTENDED(record.GetLesions(0), 0.0L);
    COMPARE_EXTENDED(record.LastLesions(), 0.0L);
    COMPARE_EXTENDED(record.TransformedLesions(), 0.0L);
}

void TestBlastCount::dayCount_data()
{
    QTest::addColumn<int>("maxDays");
    QTest::addColumn<int>("dayInterval");
    QTest::addColumn<int>("expected");
    // The day count is maxDays / dayInterval + 1 with integer division: 50 / 7 = 7, plus 1 gives
    // 8. An interval of 0 gives 0 days, and 65535 by 1 gives 65536, one more than a uint16 can
    // hold.
    QTest::newRow("50 by 10") << 50 << 10 << 6;
    QTest::newRow("50 by 7") << 50 << 7 << 8;
    QTest::newRow("0 by 10") << 0 << 10 << 1;
    QTest::newRow("interval 0") << 50 << 0 << 0;
    QTest::newRow("largest") << 65535 << 1 << 65536;
}

void TestBlastCount::dayCount()
{
    QFETCH(int, maxDays);
    QFETCH(int, dayInterval);
    QFETCH(int, expected);
    TBlastCount record(QString(), 1, 0.0L);
    record.SetMaxDays(static_cast<std::uint16_t>(maxDays));
    record.SetDayInterval(static_cast<std::uint16_t>(dayInterval));
    QCOMPARE(record.DayCount(), expected);
    // Index expected - 1 is the last day and takes the write; with no days it is -1 and reads 0.
    // Index expected is one past the end and is ignored in every row.
    record.SetDamageRate(expected - 1, 2.5L);
    COMPARE_EXTENDED(record.GetDamageRate(expected - 1), expected > 0 ? 2.5L : 0.0L);
    record.SetDamageRate(expected, 2.5L);
    COMPARE_EXTENDED(record.GetDamageRate(expected), 0.0L);
}

void TestBlastCount::resizeKeepsEntries()
{
    TBlastCount record(QString(), 1, 0.0L);
    record.SetDayInterval(10);
    QCOMPARE(record.DayCount(), 1); // the maximum is still 0
    record.SetDamageRate(0, 1.25L);
    // Growing from 1 to 6 days keeps day 0's rate and adds the new days as 0.
    record.SetMaxDays(50);
    QCOMPARE(record.DayCount(), 6);
    COMPARE_EXTENDED(record.GetDamageRate(0), 1.25L);
    COMPARE_EXTENDED(record.GetDamageRate(5), 0.0L);
    record.SetDamageRate(5, 3.0L);
    // 30 / 10 + 1 = 4 days, so day 5 is dropped here.
    record.SetMaxDays(30);
    QCOMPARE(record.DayCount(), 4);
    record.SetMaxDays(50);
    COMPARE_EXTENDED(record.GetDamageRate(5), 0.0L); // dropped, then added anew as 0
    // An interval of 0 empties the series, so even day 0 reads 0.
    record.SetDayInterval(0);
    QCOMPARE(record.DayCount(), 0);
    COMPARE_EXTENDED(record.GetDamageRate(0), 0.0L);
}

void TestBlastCount::transformedLesions_data()
{
    QTest::addColumn<long double>("last");
    QTest::addColumn<long double>("expected");
    QTest::addColumn<long double>("tolerance");
    // The expected values are rounded to four places, hence a tolerance of half a unit in the last
    // place; rows whose value must stay as it was compare exactly, with tolerance 0.
    QTest::newRow("3") << 3.0L << 3.9955L << 0.00005L;
    QTest::newRow("10") << 10.0L << 10.0189L << 0.00005L;
    QTest::newRow("100") << 100.0L << 21.5385L << 0.00005L;
    QTest::newRow("1000") << 1000.0L << 33.0581L << 0.00005L;
    QTest::newRow("worked example total") << 137.3125L << 23.1249L << 0.00005L;
    // Values of 2 and below, zero and negatives included, come back unchanged, while a value just
    // above 2 already gives 1.9670, which is less than 2.
    QTest::newRow("exactly 2 stays") << 2.0L << 2.0L << 0.0L;
    QTest::newRow("just above 2 drops") << 2.000001L << 1.9670L << 0.00005L;
    QTest::newRow("zero stays") << 0.0L << 0.0L << 0.0L;
    QTest::newRow("negative stays") << -4.5L << -4.5L << 0.0L;
}

void TestBlastCount::transformedLesions()
{
    QFETCH(long double, last);
    QFETCH(long double, expected);
    QFETCH(long double, tolerance);
    TBlastCount record(QString(), 2, 0.0L);
    // Only the second and last generation is set, the one LastLesions reads; generation 0 stays at
    // 0.
    record.SetLesions(1, last);
    COMPARE_NEAR(record.TransformedLesions(), expected, tolerance);
}

QTEST_GUILESS_MAIN(TestBlastCount)
#include "tst_blastcount.moc"
