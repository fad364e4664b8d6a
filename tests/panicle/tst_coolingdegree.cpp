/*
 * Checks CoolingDegree's cooling-coefficient calculation over hourly weather rows, and its helpers
 * for stepping a table by day, proposing a heading date and finding the range of dates. Helpers in
 * the anonymous namespace build rows of five text columns in either of two hour numberings, and
 * each test hands them to one static call and compares the text it returns. A day line reads 'date
 * sum/count mean.total': the rounded daily mean, then the running total. The total grows by 20
 * minus the mean on each day whose mean lies from 1 to 19, and the coefficient is 1 plus the
 * factor times the final total.
 */
#include "panicle/CoolingDegree.h"
#include "platform/SabrimoError.h"

#include "ExtendedCompare.h"

#include <QTest>

#include <functional>

namespace {

using TTemperature = std::function<QString(int day, int hour)>;

// Start date of most fixtures; the expected day lines below spell out dates counted from it.
const QDate kAugust1st(2008, 8, 1);

QString DateText(const QDate& date)
{
    // Zero-padded year/month/day, the form of the first-day argument and of the day lines, so
    // strings built here compare equal to those Calculate writes.
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

TWeatherRow Reading(const QDate& date, int hour, const QString& temperature)
{
    // Five texts in column order: date, hour, a '0.0' filler, the temperature, another '0.0'
    // filler; the fillers never vary in these tests.
    return {DateText(date), QString::number(hour), QStringLiteral("0.0"), temperature, QStringLiteral("0.0")};
}

// `days` days of hourly readings from `first`, hours 1 to 24 as the files
// of one kind number them; `temperature` gives the reading of day 0, 1,
// ... at hour 1 to 24.
QVector<TWeatherRow> Hourly(const QDate& first, int days, const TTemperature& temperature)
{
    QVector<TWeatherRow> rows;
    for (int day = 0; day < days; ++day) {
        // Hours run 1 to 24, so each day takes 24 rows and day d starts at vector index 24 × d;
        // the indexes in errors_data and dayRows_data rely on this.
        for (int hour = 1; hour <= 24; ++hour)
            rows.append(Reading(first.addDays(day), hour, temperature(day, hour)));
    }
    return rows;
}

// The same readings numbered 0 to 23, as the files of the other kind do:
// the reading at 24:00 is hour 0 of the next date. The file starts with
// hour 0 of the first date, which belongs to the day before.
QVector<TWeatherRow> FromHourZero(const QDate& first, int days, const TTemperature& temperature)
{
    // The lone 5.0 reading differs from every Varying value, so hoursFromZeroAsFromOne would see
    // it if Calculate counted it toward August 1.
    QVector<TWeatherRow> rows{Reading(first, 0, QStringLiteral("5.0"))};
    for (int day = 0; day < days; ++day) {
        for (int hour = 1; hour <= 23; ++hour)
            rows.append(Reading(first.addDays(day), hour, temperature(day, hour)));
        // Hour 24 of day d is written as hour 0 of the next date, so each day still has 24
        // readings but its last one carries the following date.
        rows.append(Reading(first.addDays(day + 1), 0, temperature(day, 24)));
    }
    return rows;
}

TTemperature Constant(const QString& text)
{
    // Ignores day and hour; 18.5 is the usual text, giving a sum of 444.0 over 24 readings and a
    // mean rounded to 19.
    return [text](int, int) { return text; };
}

// A different reading for every day and hour: 15.0 + 0.3 per day + 0.1 per hour.
QString Varying(int day, int hour)
{
    // Tenths of a degree: day 0, hour 1 gives 151, that is 15.1; day 9, hour 24 gives 150 + 27 +
    // 24 = 201, that is 20.1.
    const int tenths = 150 + 3 * day + hour;
    // Integer division splits the tenths into whole degrees and the digit after the point, so 151
    // prints as '15.1'.
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

QString EmptyDay(const QDate& date, int total)
{
    // Expected line of a day with no readings: sum '.0', count 0, mean 0, and the running total
    // carried unchanged from the day before.
    return QStringLiteral("%1    .0/ 0  0.%2").arg(DateText(date)).arg(total);
}

// The day lines without their dates, to compare the same readings listed on other days.
QStringList WithoutDates(const QStringList& lines)
{
    QStringList rest;
    for (const QString& line : lines)
        rest.append(line.mid(10));
    return rest;
}

}

// QTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot of
// the same name without that suffix.
class TestCoolingDegree : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tenDaysBelowTwenty();
    void hoursFromZeroAsFromOne();
    void dailyMean_data();
    void dailyMean();
    void readingsWithoutHourCountForNoDay();
    void firstDayBeforeTheData();
    void gapInsideTheData();
    void dataEndsInsideThePeriod();
    void scanStopsAfterThePeriod();
    void factor_data();
    void factor();
    void errors_data();
    void errors();
    void coefficientOverflow_data();
    void coefficientOverflow();
    void dayRows_data();
    void dayRows();
    void priorDayNeverLooksAtRowOne();
    void dayRowsReachBadDate();
    void defaultHeadingDate_data();
    void defaultHeadingDate();
    void dataDays_data();
    void dataDays();
};

void TestCoolingDegree::tenDaysBelowTwenty()
{
    // Each day of 18.5 adds 20 − 19 = 1, so the totals run 1 to 10 and the coefficient is 1 + 0.01
    // × 10.
    const TCoolingResult result =
        CoolingDegree::Calculate(Hourly(kAugust1st, 10, Constant(QStringLiteral("18.5"))), QStringLiteral("2008/08/01"),
                                 10, QStringLiteral("0.01"));
    QCOMPARE(result.days, (QStringList{"2008/08/01 444.0/24 19.1", "2008/08/02 444.0/24 19.2",
                                       "2008/08/03 444.0/24 19.3", "2008/08/04 444.0/24 19.4",
                                       "2008/08/05 444.0/24 19.5", "2008/08/06 444.0/24 19.6",
                                       "2008/08/07 444.0/24 19.7", "2008/08/08 444.0/24 19.8",
                                       "2008/08/09 444.0/24 19.9", "2008/08/10 444.0/24 19.10"}));
    QCOMPARE(result.total, 10);
    // Compared at extended precision against 1 + 0.01 × 10 worked out the same way, before
    // CoefficientText turns it into '1.1'.
    COMPARE_EXTENDED(result.coefficient, 0.01L * 10 + 1);
    QCOMPARE(CoolingDegree::CoefficientText(result.coefficient), QStringLiteral("1.1"));
}

void TestCoolingDegree::hoursFromZeroAsFromOne()
{
    // Both numberings hold the same readings for the same days, so lines, total and coefficient
    // must match only if hour 0 of a date counts toward the day before.
    const TCoolingResult fromOne =
        CoolingDegree::Calculate(Hourly(kAugust1st, 10, Varying), QStringLiteral("2008/08/01"), 10, QStringLiteral("0.01"));
    const TCoolingResult fromZero = CoolingDegree::Calculate(FromHourZero(kAugust1st, 10, Varying),
                                                             QStringLiteral("2008/08/01"), 10, QStringLiteral("0.01"));
    // 15.1 to 17.4 degrees: a mean of 16.25, rounded 16.
    QCOMPARE(fromOne.days.value(0), QStringLiteral("2008/08/01 390.0/24 16.4"));
    QCOMPARE(fromOne.days.size(), 10);
    QCOMPARE(fromZero.days, fromOne.days);
    QCOMPARE(fromZero.total, fromOne.total);
    COMPARE_EXTENDED(fromZero.coefficient, fromOne.coefficient);
}

void TestCoolingDegree::dailyMean_data()
{
    QTest::addColumn<QStringList>("readings");
    QTest::addColumn<QString>("line");

    // Twenty-four equal readings, so the sum is 24 times the text and the mean equals the reading.
    const auto hours = [](const char* text) { return QStringList(24, QString::fromLatin1(text)); };
    // A mean of exactly 19.5 rounds up to 20, which adds nothing, so the total stays 0.
    QTest::newRow("19.5 rounds to 20") << hours("19.5") << "2008/08/01 468.0/24 20.0";
    // 19.49 × 24 = 467.76, shown as 467.8; the mean rounds to 19 and adds 1.
    QTest::newRow("19.49 rounds to 19") << hours("19.49") << "2008/08/01 467.8/24 19.1";
    QTest::newRow("above 20") << hours("23.0") << "2008/08/01 552.0/24 23.0";
    // Mean 0.5 rounds to 1, the smallest mean that counts, adding 20 − 1 = 19; the sum 12.0 is
    // right-aligned to the width of '444.0'.
    QTest::newRow("mean of 1") << hours("0.5") << "2008/08/01  12.0/24  1.19";
    // Mean 0.4 rounds to 0, and a mean of 0 adds nothing.
    QTest::newRow("mean of 0 adds nothing") << hours("0.4") << "2008/08/01   9.6/24  0.0";
    QTest::newRow("below zero adds nothing") << hours("-3.0") << "2008/08/01 -72.0/24 -2.0";
    // 50 × 24 = 1200.0 takes six characters and is printed whole rather than cut to five.
    QTest::newRow("wider sum is not cut") << hours("50.0") << "2008/08/01 1200.0/24 50.0";
    // Blanks around the text and exponent notation are accepted: 1.85e1 reads as 18.5.
    QTest::newRow("with an exponent and blanks") << hours(" 1.85e1 ") << "2008/08/01 444.0/24 19.1";
    // A day may hold fewer than 24 readings: 57 / 3 = 19, adding 1; the count is right-aligned in
    // two characters.
    QTest::newRow("three readings") << QStringList{"18", "19", "20"} << "2008/08/01  57.0/ 3 19.1";
    // Each reading is first rounded to 1/10000 degree: 14.49996 counts as
    // 14.5, whose mean rounds to 15; 14.49994 counts as 14.4999.
    QTest::newRow("reading rounded up to 1/10000") << QStringList{"14.49996"} << "2008/08/01  14.5/ 1 15.5";
    // 14.49994 is kept as 14.4999, whose mean rounds to 14 and adds 6, though the sum still prints
    // as 14.5.
    QTest::newRow("reading rounded down to 1/10000") << QStringList{"14.49994"} << "2008/08/01  14.5/ 1 14.6";
    // A sum of 0.04 prints with no digit before the point, and its mean of 0 adds nothing.
    QTest::newRow("sum below .05") << QStringList{"0.04"} << "2008/08/01    .0/ 1  0.0";
}

void TestCoolingDegree::dailyMean()
{
    QFETCH(QStringList, readings);
    QFETCH(QString, line);
    QVector<TWeatherRow> rows;
    // Hours 1, 2, ... in list order, all on August 1, for a one-day period from that date.
    for (qsizetype i = 0; i < readings.size(); ++i)
        rows.append(Reading(kAugust1st, static_cast<int>(i) + 1, readings[i]));
    const TCoolingResult result = CoolingDegree::Calculate(rows, QStringLiteral("2008/08/01"), 1, QStringLiteral("0.01"));
    QCOMPARE(result.days, QStringList{line});
}

void TestCoolingDegree::readingsWithoutHourCountForNoDay()
{
    QVector<TWeatherRow> rows = Hourly(kAugust1st, 1, Constant(QStringLiteral("18.5")));
    // Not counted, so their temperatures are never read either.
    for (const QString& hour : {QString(), QStringLiteral("-1"), QStringLiteral("1時"), QStringLiteral("--")})
        rows.insert(5, TWeatherRow{QStringLiteral("2008/08/01"), hour, QString(), QStringLiteral("×"), QString()});
    const TCoolingResult result = CoolingDegree::Calculate(rows, QStringLiteral("2008/08/01"), 10, QStringLiteral("0.01"));
    // The inserted rows leave the day at exactly 24 readings and total 1, as if they were absent.
    QCOMPARE(result.days, QStringList{QStringLiteral("2008/08/01 444.0/24 19.1")});
}

void TestCoolingDegree::firstDayBeforeTheData()
{
    const QVector<TWeatherRow> rows = Hourly(QDate(2008, 8, 5), 8, Varying);
    const TCoolingResult fromData = CoolingDegree::Calculate(rows, QStringLiteral("2008/08/05"), 8, QStringLiteral("0.01"));
    // Same rows, with the period started three days before the data and made three days longer, so
    // both periods end on August 12.
    const TCoolingResult early = CoolingDegree::Calculate(rows, QStringLiteral("2008/08/02"), 11, QStringLiteral("0.01"));
    // Each day before the first reading gets an empty line with total 0; the rest equals the
    // period that starts with the data.
    QCOMPARE(early.days, (QStringList{EmptyDay(QDate(2008, 8, 2), 0), EmptyDay(QDate(2008, 8, 3), 0),
                                      EmptyDay(QDate(2008, 8, 4), 0)}
                          + fromData.days));
    QCOMPARE(fromData.days.size(), 8);
    QCOMPARE(early.total, fromData.total);
}

void TestCoolingDegree::gapInsideTheData()
{
    // Seven days of readings; in the second file days 4 to 6 of August are
    // missing and the last four days of readings come three days later.
    const QVector<TWeatherRow> whole = Hourly(kAugust1st, 7, Varying);
    QVector<TWeatherRow> gap = Hourly(kAugust1st, 3, Varying);
    // Shifting the day index by 3 gives August 7 onward the readings that August 4 onward has in
    // the unbroken file, so only the dates differ.
    gap += Hourly(QDate(2008, 8, 7), 4, [](int day, int hour) { return Varying(day + 3, hour); });

    const TCoolingResult expected = CoolingDegree::Calculate(whole, QStringLiteral("2008/08/01"), 7, QStringLiteral("0.01"));
    const TCoolingResult result = CoolingDegree::Calculate(gap, QStringLiteral("2008/08/01"), 10, QStringLiteral("0.01"));
    QCOMPARE(result.days.size(), 10);
    QCOMPARE(result.days.mid(0, 3), expected.days.mid(0, 3));
    // section(u'.', -1) takes the text after the last point, the running total at the end of
    // August 3.
    const int totalBefore = expected.days[2].section(u'.', -1).toInt();
    // Missing days inside the data are listed and carry that total forward unchanged.
    QCOMPARE(result.days.mid(3, 3), (QStringList{EmptyDay(QDate(2008, 8, 4), totalBefore),
                                                 EmptyDay(QDate(2008, 8, 5), totalBefore),
                                                 EmptyDay(QDate(2008, 8, 6), totalBefore)}));
    QCOMPARE(WithoutDates(result.days.mid(6)), WithoutDates(expected.days.mid(3)));
    QCOMPARE(result.days[6].left(10), QStringLiteral("2008/08/07"));
    // Empty days add nothing, so the total matches the unbroken seven days.
    QCOMPARE(result.total, expected.total);
}

void TestCoolingDegree::dataEndsInsideThePeriod()
{
    // Data cover August 1 to 3; the ten-day period from August 2 lists only the two days that have
    // readings, with no empty lines after the data end.
    const TCoolingResult result = CoolingDegree::Calculate(Hourly(kAugust1st, 3, Constant(QStringLiteral("18.5"))),
                                                           QStringLiteral("2008/08/02"), 10, QStringLiteral("0.01"));
    QCOMPARE(result.days, (QStringList{"2008/08/02 444.0/24 19.1", "2008/08/03 444.0/24 19.2"}));
    // Two days adding 1 each: 1 + 0.01 × 2 = 1.02.
    QCOMPARE(CoolingDegree::CoefficientText(result.coefficient), QStringLiteral("1.02"));
}

void TestCoolingDegree::scanStopsAfterThePeriod()
{
    // The first reading after the last day ends the scan: nothing after it is read.
    QVector<TWeatherRow> rows = Hourly(kAugust1st, 3, Constant(QStringLiteral("18.5")));
    // A reading dated after the three-day period whose temperature is no number, like the texts
    // errors() shows being refused.
    rows.append(TWeatherRow{QStringLiteral("2008/08/04"), QStringLiteral("1"), QString(), QStringLiteral("×"), QString()});
    // A row whose date is not a date; reading it would have to throw, yet the call returns three
    // lines.
    rows.append(TWeatherRow{QStringLiteral("日付なし"), QStringLiteral("2"), QString(), QStringLiteral("18.5"), QString()});
    const TCoolingResult result = CoolingDegree::Calculate(rows, QStringLiteral("2008/08/01"), 3, QStringLiteral("0.01"));
    QCOMPARE(result.days.size(), 3);
    QCOMPARE(result.days.last(), QStringLiteral("2008/08/03 444.0/24 19.3"));
}

void TestCoolingDegree::factor_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("coefficient");

    // Ten days adding 1 each give a total of 10, so the coefficient is 1 + 10 × factor.
    QTest::newRow("0.01") << "0.01" << "1.1";
    QTest::newRow("0.02") << "0.02" << "1.2";
    // 0.007 × 10 = 0.07, shown as 1.07.
    QTest::newRow("three digits") << "0.007" << "1.07";
    QTest::newRow("exponent") << "1e-3" << "1.01";
    // 1 − 0.1 × 10 = 0, printed as plain '0'.
    QTest::newRow("negative") << "-0.1" << "0";
    // Text that is not a number, and empty text, fall back to a factor of 0.01 instead of
    // throwing.
    QTest::newRow("not a number reads as 0.01") << "abc" << "1.1";
    QTest::newRow("empty reads as 0.01") << "" << "1.1";
    // 1 + 0.0333… × 10 = 1.333…, and the text keeps fifteen significant digits.
    QTest::newRow("thirds") << "0.0333333333333333333" << "1.33333333333333";
}

void TestCoolingDegree::factor()
{
    QFETCH(QString, factor);
    QFETCH(QString, coefficient);
    const TCoolingResult result = CoolingDegree::Calculate(Hourly(kAugust1st, 10, Constant(QStringLiteral("18.5"))),
                                                           QStringLiteral("2008/08/01"), 10, factor);
    QCOMPARE(result.total, 10);
    QCOMPARE(CoolingDegree::CoefficientText(result.coefficient), coefficient);
}

void TestCoolingDegree::errors_data()
{
    QTest::addColumn<QVector<TWeatherRow>>("rows");
    QTest::addColumn<QString>("fromDate");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("listed");

    // Two days give 48 rows: indexes 0–23 are August 1 and 24–47 August 2; a vector index is one
    // less than the table row.
    const QVector<TWeatherRow> twoDays = Hourly(kAugust1st, 2, Constant(QStringLiteral("18.5")));
    const QString firstDay = QStringLiteral("2008/08/01 444.0/24 19.1");
    // A bad first day throws before any day is listed, leaving the partial list empty.
    QTest::newRow("first day impossible")
        << twoDays << "2008/02/30" << QStringLiteral("'2008/02/30' は日付ではありません") << QStringList{};
    QTest::newRow("first day blank")
        << twoDays << "    /  /  " << QStringLiteral("'    /  /  ' は日付ではありません") << QStringList{};

    QVector<TWeatherRow> badDate = twoDays;
    // Index 25 is the second reading of August 2, so August 1 is listed before the error.
    badDate[25][wcDate] = QStringLiteral("2008/08/32");
    QTest::newRow("row date") << badDate << "2008/08/01" << QStringLiteral("'2008/08/32' は日付ではありません")
                              << QStringList{firstDay};

    // Rows before the first day are read for their dates too.
    // Dates of the usual width whose digits are not all digits, or that name no day.
    for (const QString& date : {QStringLiteral("abcd/08/01"), QStringLiteral("2008/0a/01"), QStringLiteral("0000/08/01"),
                                QStringLiteral("2008/02/30"), QStringLiteral("2008-08-01")}) {
        // Each variant puts its bad date where the 2008/08/32 case does, so August 1 is again
        // listed whole before the error.
        QVector<TWeatherRow> rows = twoDays;
        rows[25][wcDate] = date;
        QTest::addRow("row date %s", qPrintable(date))
            << rows << "2008/08/01" << QStringLiteral("'%1' は日付ではありません").arg(date) << QStringList{firstDay};
    }

    QVector<TWeatherRow> badEarlyDate = twoDays;
    // Index 3 lies on August 1, before a period that starts August 2, yet its date is still
    // checked; no day had closed, so nothing is listed.
    badEarlyDate[3][wcDate] = QStringLiteral("8月1日");
    QTest::newRow("row date before the first day")
        << badEarlyDate << "2008/08/02" << QStringLiteral("'8月1日' は日付ではありません") << QStringList{};

    QVector<TWeatherRow> badTemperature = twoDays;
    // Index 24 is hour 1 of August 2: the error comes on the first reading of the second day,
    // after August 1 is complete.
    badTemperature[24][wcTemperature] = QStringLiteral("欠測");
    QTest::newRow("temperature") << badTemperature << "2008/08/01"
                                 << QStringLiteral("'欠測' は浮動小数点数ではありません") << QStringList{firstDay};

    QVector<TWeatherRow> emptyTemperature = twoDays;
    // An empty temperature is refused like any other non-number rather than skipped.
    emptyTemperature[30][wcTemperature].clear();
    QTest::newRow("empty temperature") << emptyTemperature << "2008/08/01"
                                       << QStringLiteral("'' は浮動小数点数ではありません") << QStringList{firstDay};

    // No reading counts for any day of the period: there is no coefficient,
    // and no day list, not even the empty day the scan closed last.
    QTest::newRow("first day after the data")
        << twoDays << "2008/08/10" << CoolingDegree::NoTemperatures << QStringList{};
    // With no rows the outcome is the same as with rows that all lie outside the period.
    QTest::newRow("no rows") << QVector<TWeatherRow>{} << "2008/08/01" << CoolingDegree::NoTemperatures
                             << QStringList{};
    QVector<TWeatherRow> noHours = twoDays;
    // '1:00' is no whole number, so no row counts for any day, though every date is valid.
    for (TWeatherRow& row : noHours)
        row[wcHour] = QStringLiteral("1:00");
    QTest::newRow("no hour is a whole number")
        << noHours << "2008/08/01" << CoolingDegree::NoTemperatures << QStringList{};
}

void TestCoolingDegree::errors()
{
    QFETCH(QVector<TWeatherRow>, rows);
    QFETCH(QString, fromDate);
    QFETCH(QString, message);
    QFETCH(QStringList, listed);
    // A stale entry the call must drop: after each error the list holds only the days completed in
    // this call.
    QStringList partial{QStringLiteral("前の計算")};
    try {
        // The result is discarded; only the throw and the list written through the pointer are
        // checked.
        CoolingDegree::Calculate(rows, fromDate, 10, QStringLiteral("0.01"), &partial);
        QFAIL("the calculation went through");
    } catch (const TSabrimoError& error) {
        QCOMPARE(error.Message(), message);
    }
    QCOMPARE(partial, listed);
}

void TestCoolingDegree::coefficientOverflow_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("coefficient");

    // Ten days bring the total to 10; the largest extended value is about 1.19e4932.
    QTest::newRow("largest that fits") << "1e4931" << "1e+4932";
    // 1e4932 × 10 exceeds the extended range, so Calculate throws the platform's overflow message.
    QTest::newRow("k x total overflows") << "1e4932" << QString();
    // The negative product overflows as well, before 1 is added to it.
    QTest::newRow("negative k x total overflows") << "-1e4932" << QString();
}

void TestCoolingDegree::coefficientOverflow()
{
    QFETCH(QString, factor);
    QFETCH(QString, coefficient);
    const QVector<TWeatherRow> rows = Hourly(kAugust1st, 10, Constant(QStringLiteral("18.5")));
    // A non-empty expected text marks a factor that fits; an empty one expects the throw.
    if (!coefficient.isEmpty()) {
        QCOMPARE(CoolingDegree::CoefficientText(CoolingDegree::Calculate(rows, QStringLiteral("2008/08/01"), 10, factor).coefficient),
                 coefficient);
        return;
    }
    QStringList partial;
    try {
        CoolingDegree::Calculate(rows, QStringLiteral("2008/08/01"), 10, factor, &partial);
        QFAIL("the coefficient overflowed without an error");
    } catch (const TSabrimoError& error) {
        QCOMPARE(error.Message(), PlatformMessages::Overflow);
    }
    // All ten day lines are written before the coefficient is formed, so they survive the
    // overflow.
    QCOMPARE(partial.size(), 10);
}

void TestCoolingDegree::dayRows_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("prior");

    // Four days of 24 rows: day 1 in rows 1-24, day 2 in 25-48, day 3 in
    // 49-72, day 4 in 73-96.
    QTest::newRow("first row") << 1 << 25 << 1;
    // Row 24 is the last of day 1: the next day starts at 25, and with no earlier day the view
    // stays at 24.
    QTest::newRow("last row of day 1") << 24 << 25 << 24;
    // The previous day begins at row 1, which is never looked at.
    QTest::newRow("first row of day 2") << 25 << 49 << 25;
    // Inside day 2 the prior day is day 1, whose first row is row 1, so the view stays at 30
    // rather than moving to 25.
    QTest::newRow("inside day 2") << 30 << 49 << 30;
    // From day 3 the prior day is day 2, starting at row 25.
    QTest::newRow("first row of day 3") << 49 << 73 << 25;
    // Day 4 is the last: with no next day NextDayRow returns its argument, while PriorDayRow gives
    // day 3's first row.
    QTest::newRow("first row of day 4") << 73 << 73 << 49;
    // From inside day 4 the result is the previous day's first row, 49, not the current day's
    // first row, 73.
    QTest::newRow("inside day 4") << 90 << 90 << 49;
    QTest::newRow("last row") << 96 << 96 << 49;
}

void TestCoolingDegree::dayRows()
{
    QFETCH(int, top);
    QFETCH(int, next);
    QFETCH(int, prior);
    // Table rows count the heading as row 0, so table row r is vector index r − 1.
    const QVector<TWeatherRow> rows = Hourly(kAugust1st, 4, Varying);
    QCOMPARE(CoolingDegree::NextDayRow(rows, top), next);
    QCOMPARE(CoolingDegree::PriorDayRow(rows, top), prior);
}

void TestCoolingDegree::priorDayNeverLooksAtRowOne()
{
    // Row 1 holds the last reading of July 31, rows 2-25 August 1 and
    // rows 26-49 August 2: from August 2 the first row earlier than August 1
    // would be row 1, which is not examined, so the view stays.
    QVector<TWeatherRow> rows{Reading(QDate(2008, 7, 31), 24, QStringLiteral("18.5"))};
    rows += Hourly(kAugust1st, 2, Varying);
    QCOMPARE(CoolingDegree::PriorDayRow(rows, 26), 26);
    QCOMPARE(CoolingDegree::PriorDayRow(rows, 40), 40);
    // Going forward from row 1 (July 31), the first row of another date is row 2.
    QCOMPARE(CoolingDegree::NextDayRow(rows, 1), 2);
}

void TestCoolingDegree::dayRowsReachBadDate()
{
    QVector<TWeatherRow> rows = Hourly(kAugust1st, 3, Varying);
    rows[9][wcDate] = QStringLiteral("x");   // table row 10, in day 1
    // The forward scan from row 11 meets only rows after the bad date and stops at 25, the first
    // row of August 2.
    QCOMPARE(CoolingDegree::NextDayRow(rows, 11), 25);
    // The backward scan from 49 finds where day 2 begins without reaching row 10.
    QCOMPARE(CoolingDegree::PriorDayRow(rows, 49), 25);
    // From row 1 the forward scan passes row 10 and throws on its date.
    QVERIFY_THROWS_EXCEPTION(TSabrimoError, CoolingDegree::NextDayRow(rows, 1));
    // From row 30 the prior day is day 1; looking for where it begins reaches row 10 and throws.
    QVERIFY_THROWS_EXCEPTION(TSabrimoError, CoolingDegree::PriorDayRow(rows, 30));
    // With no rows both calls return the row they were given.
    QCOMPARE(CoolingDegree::NextDayRow({}, 1), 1);
    QCOMPARE(CoolingDegree::PriorDayRow({}, 1), 1);
}

void TestCoolingDegree::defaultHeadingDate_data()
{
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("periodDays");
    QTest::addColumn<QString>("date");

    // Every row holds a day of its own, from 2008/01/01, so the date names the row.
    QTest::newRow("row 29 of 101") << 100 << 3 << "2008/01/29";
    // The date comes from table row rowCount + 1 − periodDays × 24: 101 − 72 = 29 in the row
    // above, and here 101 − 48 = 53, February 22.
    QTest::newRow("row 53 of 101") << 100 << 2 << "2008/02/22";
    QTest::newRow("row 1") << 72 << 3 << "2008/01/01";
    // 72 − 72 = 0 is the heading row, which holds no date, so the result is empty; the smaller
    // counts below go under row 1 as well.
    QTest::newRow("exactly p x 24 rows with the heading") << 71 << 3 << "";
    QTest::newRow("too few rows") << 30 << 10 << "";
    QTest::newRow("no rows") << 0 << 10 << "";
}

void TestCoolingDegree::defaultHeadingDate()
{
    QFETCH(int, rowCount);
    QFETCH(int, periodDays);
    QFETCH(QString, date);
    QVector<TWeatherRow> rows;
    for (int i = 0; i < rowCount; ++i)
        rows.append(Reading(QDate(2008, 1, 1).addDays(i), 1, QStringLiteral("18.5")));
    QCOMPARE(CoolingDegree::DefaultHeadingDate(rows, periodDays), date);
}

void TestCoolingDegree::dataDays_data()
{
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QString>("first"); // empty: no range
    QTest::addColumn<QString>("last");
    QTest::newRow("in order") << QStringList{"2008/08/01", "2008/08/01", "2008/08/12"} << "2008/08/01" << "2008/08/12";
    // The earliest and latest dates are taken over all rows, not from the first and last row.
    QTest::newRow("out of order") << QStringList{"2008/08/05", "2007/12/31", "2009/01/02", "2008/08/01"} << "2007/12/31"
                                  << "2009/01/02";
    // Text that is not a date, and empty text, are passed over rather than thrown on.
    QTest::newRow("a date that is none passed over")
        << QStringList{"8月1日", "2008/08/03", "", "2008/08/02"} << "2008/08/02" << "2008/08/03";
    // A time after the date is ignored and an unpadded month and day are accepted; both count by
    // their day.
    QTest::newRow("dates with times count by day") << QStringList{"2008/08/01 23:00", "2008/8/4"} << "2008/08/01"
                                                   << "2008/08/04";
    // With no valid date there is no range, the same as with no rows.
    QTest::newRow("no date at all") << QStringList{"", "x"} << "" << "";
    QTest::newRow("no rows") << QStringList{} << "" << "";
}

void TestCoolingDegree::dataDays()
{
    QFETCH(QStringList, dates);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QVector<TWeatherRow> rows;
    for (const QString& date : dates)
        rows.append({date, QStringLiteral("1"), QString(), QStringLiteral("18.5"), QString()});
    const std::optional<CoolingDegree::TDayRange> days = CoolingDegree::DataDays(rows);
    QCOMPARE(days.has_value(), !first.isEmpty());
    if (!days)
        return;
    // The range holds day numbers counted from 1899/12/30, the origin HeadingDate uses in the
    // window tests; adding them to it gives the dates back.
    const QDate origin(1899, 12, 30);
    QCOMPARE(DateText(origin.addDays(days->first)), first);
    QCOMPARE(DateText(origin.addDays(days->last)), last);
}

// Runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TestCoolingDegree)
#include "tst_coolingdegree.moc"
