/*
 * Qt tests for the panicle blast damage calculation. Record builds a record whose last-generation
 * lesion count is given, and LastForFigure picks that count so the figure comes out as wanted.
 * CalculatePanicle then fills a daily damage-rate series on each record in the list, which the
 * tests read back through DayCount and GetDamageRate. Other tests check FigureCeiling and
 * RoundedTotalFigure, the text-to-parameter conversion, the TSabrimoError messages, and that
 * running the calculation again rewrites each series.
 */
#include "ExtendedCompare.h"
#include "panicle/PanicleBlast.h"
#include "platform/SabrimoError.h"

#include <QTest>

#include <cmath>
#include <vector>

namespace {

using Rates = std::vector<long double>;

// A record whose last generation holds `last`, as the leaf side leaves it.
std::unique_ptr<TBlastCount> Record(const QString& name, long double last)
{
    auto record = std::make_unique<TBlastCount>(name, 4, 68.65625L);
    record->SetLesions(3, last);
    return record;
}

// The last count whose lesion figure is `figure`.
long double LastForFigure(long double figure)
{
    // Inverts figure = 5.0029·ln(last) − 1.5007: for last = 20, ln 20 ≈ 2.99573, so the figure is
    // 14.98735 − 1.5007 = 13.48665.
    return std::exp((figure + 1.5007L) / 5.0029L);
}

// The default tolerance is half a unit in the fourth decimal, which matches the expected tables
// written to four places.
void CompareRates(const TBlastCount& record, const Rates& expected, long double tolerance = 0.00005L)
{
    // QCOMPARE returns from this helper on a mismatch, so the loop never indexes past the record's
    // series.
    QCOMPARE(record.DayCount(), static_cast<std::int32_t>(expected.size()));
    for (std::size_t t = 0; t < expected.size(); ++t)
        COMPARE_NEAR(record.GetDamageRate(static_cast<std::int32_t>(t)), expected[t], tolerance);
}

}

class TestPanicleBlast : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void figureOfFifteen();
    void lineSharesTheFigure();
    void ceilingAboveFifteen();
    void ceilingAndRounding_data();
    void ceilingAndRounding();
    void dayRange_data();
    void dayRange();
    void conversions_data();
    void conversions();
    void constantCurves();
    void fieldWithoutLesionsHasNoDamage();
    void failures_data();
    void failures();
    void rerunRewritesSeries();
};

// A figure of 14.999 stays under the 15 ceiling. With the default 50-day maximum and 10-day
// interval, the series has six entries for days 0, 10, …, 50.
void TestPanicleBlast::figureOfFifteen()
{
    TResultList list;
    list.push_back(Record(QStringLiteral("合計"), LastForFigure(14.999L)));
    CalculatePanicle(list, PanicleParams());
    CompareRates(*list[0], {0.0014L, 1.6094L, 18.7851L, 44.2490L, 59.6545L, 66.2034L});
    QCOMPARE(list[0]->MaxDays(), 50);
    QCOMPARE(list[0]->DayInterval(), 10);
}

void TestPanicleBlast::lineSharesTheFigure()
{
    TResultList list;
    list.push_back(Record(QStringLiteral("合計"), 20.0L));
    list.push_back(Record(QStringLiteral("L1"), 5.0L));
    // 20 lesions give the 13.48665 worked through LastForFigure.
    COMPARE_NEAR(list[0]->TransformedLesions(), 13.48665L, 0.000005L);
    CalculatePanicle(list, PanicleParams());
    CompareRates(*list[0], {0.0013L, 1.4474L, 16.8940L, 39.7946L, 53.6493L, 59.5390L});
    // Each L1 rate is a quarter of the field's at the same day, because the raw counts are 5 and
    // 20.
    CompareRates(*list[1], {0.0003L, 0.3619L, 4.2235L, 9.9486L, 13.4123L, 14.8847L});
    // The figure ratio uses the raw counts: the line is a quarter of the field.
    COMPARE_NEAR(list[1]->GetDamageRate(5) * 4.0L, list[0]->GetDamageRate(5), 1e-15L);
}

// 40 lesions give a figure near 16.954, so the ceiling rises to 17 and the curve falls a little
// below the figure-15 one.
void TestPanicleBlast::ceilingAboveFifteen()
{
    TResultList list;
    list.push_back(Record(QStringLiteral("合計"), 40.0L));
    CalculatePanicle(list, PanicleParams());
    CompareRates(*list[0], {0.0014L, 1.6047L, 18.7298L, 44.1188L, 59.4790L, 66.0087L});
}

void TestPanicleBlast::ceilingAndRounding_data()
{
    QTest::addColumn<long double>("figure");
    QTest::addColumn<int>("ceiling");
    QTest::addColumn<long double>("rounded");
    QTest::newRow("13.48665") << 13.48665L << 15 << 13.49L;
    QTest::newRow("exactly 15") << 15.0L << 15 << 15.0L;
    // The ceiling follows the unrounded figure: 15.0049 rounds to 15.00 yet still lifts the
    // ceiling to 16.
    QTest::newRow("15.0049") << 15.0049L << 16 << 15.0L;
    QTest::newRow("15.001") << 15.001L << 16 << 15.0L;
    QTest::newRow("16.95") << 16.95L << 17 << 16.95L;
    // 15 is the lowest ceiling: a zero figure still gets 15.
    QTest::newRow("zero") << 0.0L << 15 << 0.0L;
}

void TestPanicleBlast::ceilingAndRounding()
{
    QFETCH(long double, figure);
    QFETCH(int, ceiling);
    QFETCH(long double, rounded);
    QCOMPARE(FigureCeiling(figure), ceiling);
    COMPARE_NEAR(RoundedTotalFigure(figure), rounded, 1e-17L);
}

void TestPanicleBlast::dayRange_data()
{
    QTest::addColumn<int>("dayMax");
    QTest::addColumn<int>("dayInterval");
    QTest::addColumn<int>("count");
    // An interval of 0 yields no days at all. An interval above the maximum keeps only day 0, and
    // 45 by 10 gives days 0, 10, 20, 30 and 40.
    QTest::newRow("interval 0") << 50 << 0 << 0;
    QTest::newRow("maximum below interval") << 5 << 10 << 1;
    QTest::newRow("45 by 10") << 45 << 10 << 5;
    QTest::newRow("every day") << 50 << 1 << 51;
}

void TestPanicleBlast::dayRange()
{
    QFETCH(int, dayMax);
    QFETCH(int, dayInterval);
    QFETCH(int, count);
    TResultList list;
    list.push_back(Record(QStringLiteral("合計"), LastForFigure(14.999L)));
    list.push_back(Record(QStringLiteral("L"), 1.0L));
    PanicleParams params;
    params.dayMax = static_cast<std::uint16_t>(dayMax);
    params.dayInterval = static_cast<std::uint16_t>(dayInterval);
    CalculatePanicle(list, params);
    for (const auto& record : list)
        QCOMPARE(record->DayCount(), count);
    if (count > 0)
        COMPARE_NEAR(list[0]->GetDamageRate(0), 70.0L * 0.00002L, 1e-8L);
    if (count == 5)
        COMPARE_NEAR(list[0]->GetDamageRate(4), 59.6545L, 0.00005L); // day 40
}

void TestPanicleBlast::conversions_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lowTemperature");
    QTest::addColumn<long double>("expected");
    QTest::newRow("n ignored with the switch off") << "n" << "1.07" << false << 1.0L;
    QTest::newRow("empty n with the switch on") << "n" << "" << true << 9999.0L;
    QTest::newRow("n below 1") << "n" << "0.5" << true << 1.0L;
    QTest::newRow("n as typed") << "n" << "1.07" << true << 1.07L;
    QTest::newRow("h above 1") << "h" << "2" << true << 1.0L;
    QTest::newRow("h zero") << "h" << "0" << true << 0.0L;
    QTest::newRow("j not a number") << "j" << "x" << true << 1.0L;
    QTest::newRow("m negative") << "m" << "-0.5" << true << 0.0L;
    // The integer fields wrap modulo 65536: 70000 − 65536 = 4464, and 65586 − 65536 = 50.
    QTest::newRow("K wraps") << "K" << "70000" << true << 4464.0L;
    // A fractional text does not parse as an integer, so K falls back to its default of 70.
    QTest::newRow("K not a number") << "K" << "7.5" << true << 70.0L;
    QTest::newRow("a not a number") << "a" << "" << true << 0.00002L;
    QTest::newRow("b not a number") << "b" << "," << true << 0.9L;
    QTest::newRow("maximum wraps") << "dayMax" << "65586" << true << 50.0L;
    QTest::newRow("interval not a number") << "dayInterval" << "" << true << 10.0L;
}

void TestPanicleBlast::conversions()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, lowTemperature);
    QFETCH(long double, expected);
    PanicleTexts texts;
    texts.lowTemperature = lowTemperature;
    // Unknown field names make at() throw, so each data row must name one of these nine fields.
    const std::map<QString, QString*> fields{{"K", &texts.K}, {"a", &texts.a}, {"b", &texts.b},
                                             {"dayMax", &texts.dayMax}, {"dayInterval", &texts.dayInterval},
                                             {"h", &texts.h}, {"j", &texts.j}, {"m", &texts.m}, {"n", &texts.n}};
    *fields.at(field) = text;
    const PanicleParams params = ConvertPanicleTexts(texts);
    // The integer fields are widened to long double here, so one exact comparison serves every
    // row.
    const std::map<QString, long double> values{{"K", params.K}, {"a", params.a}, {"b", params.b},
                                                {"dayMax", params.dayMax}, {"dayInterval", params.dayInterval},
                                                {"h", params.h}, {"j", params.j}, {"m", params.m}, {"n", params.n}};
    COMPARE_EXTENDED(values.at(field), expected);
}

void TestPanicleBlast::constantCurves()
{
    TResultList list;
    list.push_back(Record(QStringLiteral("合計"), LastForFigure(14.999L)));
    PanicleParams params;
    // With b = 1 every day keeps the day-0 rate K·a.
    params.b = 1.0L;
    CalculatePanicle(list, params);
    for (int t = 0; t < 6; ++t)
        COMPARE_NEAR(list[0]->GetDamageRate(t), 70.0L * 0.00002L, 1e-12L);

    // The same list is calculated again, so this also checks that the b = 0 series replaces the b
    // = 1 one. Every later day then jumps to K itself.
    params.b = 0.0L;
    CalculatePanicle(list, params);
    COMPARE_NEAR(list[0]->GetDamageRate(0), 70.0L * 0.00002L, 1e-12L);
    for (int t = 1; t < 6; ++t)
        COMPARE_NEAR(list[0]->GetDamageRate(t), 70.0L, 1e-12L);
}

void TestPanicleBlast::fieldWithoutLesionsHasNoDamage()
{
    // All lines resist the races in play: no lesions, so no damage anywhere.
    TResultList list;
    // A zero count on the field record means every record gets an all-zero series. These are
    // compared with zero tolerance.
    list.push_back(Record(QStringLiteral("合計"), 0.0L));
    list.push_back(Record(QStringLiteral("L1"), 0.0L));
    list.push_back(Record(QStringLiteral("L2"), 0.0L));
    CalculatePanicle(list, PanicleParams());
    for (const auto& record : list)
        CompareRates(*record, {0, 0, 0, 0, 0, 0}, 0.0L);
}

void TestPanicleBlast::failures_data()
{
    QTest::addColumn<long double>("a");
    QTest::addColumn<long double>("b");
    QTest::addColumn<int>("dayMax");
    QTest::addColumn<QString>("message");
    QTest::newRow("negative a, fractional power") << -0.5L << 0.9L << 50 << QStringLiteral("不正な浮動小数点数演算命令");
    // b above 1 over 20000 daily steps makes the rate grow past the long double range.
    QTest::newRow("b above 1 overflows") << 0.00002L << 2.0L << 20000 << QStringLiteral("浮動小数点数のオーバーフロー");
}

void TestPanicleBlast::failures()
{
    QFETCH(long double, a);
    QFETCH(long double, b);
    QFETCH(int, dayMax);
    QFETCH(QString, message);
    TResultList list;
    list.push_back(Record(QStringLiteral("合計"), 20.0L));
    PanicleParams params;
    params.a = a;
    params.b = b;
    params.dayMax = static_cast<std::uint16_t>(dayMax);
    params.dayInterval = 1;
    try {
        CalculatePanicle(list, params);
        // Reached only when no exception was thrown.
        QFAIL("the calculation did not fail");
    } catch (const TSabrimoError& error) {
        QCOMPARE(error.Message(), message);
    }
}

void TestPanicleBlast::rerunRewritesSeries()
{
    TResultList list;
    list.push_back(Record(QStringLiteral("合計"), 20.0L));
    list.push_back(Record(QStringLiteral("L1"), 5.0L));
    PanicleParams params;
    CalculatePanicle(list, params);
    const long double first = list[1]->GetDamageRate(5);
    // An interval of 25 gives days 0, 25 and 50, hence three entries.
    params.dayInterval = 25;
    CalculatePanicle(list, params);
    QCOMPARE(list[1]->DayCount(), 3);
    params.dayInterval = 10;
    CalculatePanicle(list, params);
    QCOMPARE(list[1]->DayCount(), 6);
    // Going back to the first parameters reproduces the first value exactly. Name and lesions are
    // left untouched by the reruns.
    COMPARE_EXTENDED(list[1]->GetDamageRate(5), first);
    QCOMPARE(list[1]->Name, QStringLiteral("L1"));
    COMPARE_EXTENDED(list[1]->LastLesions(), 5.0L);
}

QTEST_GUILESS_MAIN(TestPanicleBlast)
#include "tst_panicleblast.moc"
