/*
 * Checks DateTimeText's conversions between QDate, a day serial (a double counting days from
 * 1899/12/30, whose fraction is the time of day) and "yyyy/MM/dd H:mm:ss" text. Each _data slot
 * fills a table that the slot of the same name runs row by row. Format is checked against its own
 * reading: TryParse of any formatted text must format back to that same text. TryParse reports bad
 * text with an empty optional, while ParseDate throws TSabrimoError with a message that quotes the
 * text.
 */
#include "platform/DateTimeText.h"
#include "platform/SabrimoError.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// One second as a fraction of a day, so 9:05 is 32700 * kSecond and 23:59:59 is 86399 * kSecond.
constexpr double kSecond = 1.0 / 86400.0;
// Serial of 2008/08/05, which is 39665 days after day zero, as the dateSerial table confirms.
constexpr double kAugust5th2008 = 39665.0;

}

class TestDateTimeText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dateSerial_data();
    void dateSerial();
    void calendarDayOfValue_data();
    void calendarDayOfValue();
    void format_data();
    void format();
    void formatOutsideCalendar_data();
    void formatOutsideCalendar();
    void parse_data();
    void parse();
    void notDateAndTime_data();
    void notDateAndTime();
    void parseDate_data();
    void parseDate();
    void parseDateRejects_data();
    void parseDateRejects();
};

void TestDateTimeText::dateSerial_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("serial");

    QTest::newRow("day zero") << QDate(1899, 12, 30) << 0.0;
    QTest::newRow("2008/08/05") << QDate(2008, 8, 5) << kAugust5th2008;
    QTest::newRow("day before day zero") << QDate(1899, 12, 29) << -1.0;
    // 1900 was not a leap year: no phantom 1900/02/29 shifts the count.
    QTest::newRow("1900/03/01") << QDate(1900, 3, 1) << 61.0;
    // The count runs back through the proleptic Gregorian calendar: 0001/01/01 is 693593 days
    // before 1899/12/30, and 9999/12/31 is the last serial that has a date.
    QTest::newRow("first day") << QDate(1, 1, 1) << -693593.0;
    QTest::newRow("last day") << QDate(9999, 12, 31) << 2958465.0;
}

void TestDateTimeText::dateSerial()
{
    QFETCH(QDate, date);
    QFETCH(double, serial);

    QCOMPARE(DateTimeText::FromDate(date), serial);
    QCOMPARE(DateTimeText::ToDate(serial), date);
}

void TestDateTimeText::calendarDayOfValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QDate>("date");

    QTest::newRow("evening") << kAugust5th2008 + 0.75 << QDate(2008, 8, 5);
    QTest::newRow("morning before day zero") << -1.25 << QDate(1899, 12, 29);
    // The same day the text shows: under half a second to midnight is the next day.
    QTest::newRow("just before midnight") << kAugust5th2008 + 86399.6 * kSecond << QDate(2008, 8, 6);
    // A value with no calendar day gives an invalid QDate rather than an error.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QDate();
    // One day past the last day (2958465), so no date.
    QTest::newRow("after 9999") << 2958466.0 << QDate();
}

void TestDateTimeText::calendarDayOfValue()
{
    QFETCH(double, value);
    QFETCH(QDate, date);

    QCOMPARE(DateTimeText::ToDate(value), date);
}

void TestDateTimeText::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("day zero") << 0.0 << QStringLiteral("1899/12/30");
    QTest::newRow("zero padded date") << kAugust5th2008 << QStringLiteral("2008/08/05");
    // 545 minutes is 9:05, which is written with an unpadded hour and padded minutes and seconds.
    QTest::newRow("hour unpadded") << kAugust5th2008 + 545.0 / 1440.0 << QStringLiteral("2008/08/05 9:05:00");
    QTest::newRow("noon") << 0.5 << QStringLiteral("1899/12/30 12:00:00");
    QTest::newRow("last second of the day") << kAugust5th2008 + 86399 * kSecond
                                            << QStringLiteral("2008/08/05 23:59:59");
    QTest::newRow("rounds up to a second") << kAugust5th2008 + 0.6 * kSecond << QStringLiteral("2008/08/05 0:00:01");
    // When the time rounds to midnight, the text shows the date alone with no time part.
    QTest::newRow("under half a second is midnight") << kAugust5th2008 + 0.4 * kSecond
                                                     << QStringLiteral("2008/08/05");
    QTest::newRow("rounds up to the next day") << kAugust5th2008 + 86399.6 * kSecond
                                               << QStringLiteral("2008/08/06");
    QTest::newRow("day before day zero") << -1.0 << QStringLiteral("1899/12/29");
    // Below zero, the integer part picks the day and the fraction's size is the time, so -1.25 is
    // 1899/12/29 at 6:00 rather than 12/28 at 18:00.
    QTest::newRow("time before day zero") << -1.25 << QStringLiteral("1899/12/29 6:00:00");
    // This is day -1 plus 0.99999999 of a day, about 86399.9991 seconds. That rounds up to a whole
    // day, so the date steps away from zero to 12/28.
    QTest::newRow("rounds up away from day zero") << -1.99999999 << QStringLiteral("1899/12/28");
    QTest::newRow("first day") << -693593.0 << QStringLiteral("0001/01/01");
    QTest::newRow("last day") << 2958465.75 << QStringLiteral("9999/12/31 18:00:00");
}

void TestDateTimeText::format()
{
    QFETCH(double, value);
    QFETCH(QString, text);

    QCOMPARE(DateTimeText::Format(value), text);
    // Every text the program writes reads back as the value it shows.
    const std::optional<double> parsed = DateTimeText::TryParse(text);
    QVERIFY(parsed.has_value());
    // The round trip compares text, not the value: Format rounds to whole seconds, so the parsed
    // value can differ from the input (0.6 s reads back as 1 s).
    QCOMPARE(DateTimeText::Format(*parsed), text);
}

void TestDateTimeText::formatOutsideCalendar_data()
{
    QTest::addColumn<double>("value");

    // The day before 0001/01/01, one below the first serial that has a date.
    QTest::newRow("before 0001/01/01") << -693594.0;
    QTest::newRow("after 9999/12/31") << 2958466.0;
    QTest::newRow("huge") << 1e300;
    QTest::newRow("infinite") << -std::numeric_limits<double>::infinity();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestDateTimeText::formatOutsideCalendar()
{
    QFETCH(double, value);

    // Values outside the calendar, infinities and NaN format as an empty text rather than
    // throwing.
    QCOMPARE(DateTimeText::Format(value), QString());
}

void TestDateTimeText::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("day zero") << QStringLiteral("1899/12/30") << 0.0;
    QTest::newRow("leading zeros") << QStringLiteral("2008/08/05") << kAugust5th2008;
    QTest::newRow("no leading zeros") << QStringLiteral("2008/8/5") << kAugust5th2008;
    QTest::newRow("blanks around") << QStringLiteral(" \t2008/8/05  ") << kAugust5th2008;
    // The year is taken as written: "8" is year 8, not 2008.
    QTest::newRow("year as written") << QStringLiteral("8/1/1") << DateTimeText::FromDate(QDate(8, 1, 1));
    QTest::newRow("padded year") << QStringLiteral("0008/01/01") << DateTimeText::FromDate(QDate(8, 1, 1));
    QTest::newRow("leap day") << QStringLiteral("2000/2/29") << DateTimeText::FromDate(QDate(2000, 2, 29));
    QTest::newRow("hours and minutes") << QStringLiteral("2008/08/05 9:05") << kAugust5th2008 + 32700 * kSecond;
    QTest::newRow("with seconds") << QStringLiteral("2008/08/05 09:05:30") << kAugust5th2008 + 32730 * kSecond;
    QTest::newRow("last second") << QStringLiteral("2008/8/5 23:59:59") << kAugust5th2008 + 86399 * kSecond;
    QTest::newRow("midnight written out") << QStringLiteral("2008/08/05 0:00:00") << kAugust5th2008;
    // Spaces and tabs are allowed between the date and the time and after the time; 12:00 adds
    // exactly half a day.
    QTest::newRow("blanks before the time") << QStringLiteral("2008/08/05 \t12:00 ") << kAugust5th2008 + 0.5;
    // Reading follows the same layout as Format below zero: day -1 plus a quarter of a day is
    // stored as -1.25.
    QTest::newRow("time before day zero") << QStringLiteral("1899/12/29 6:00") << -1.25;
}

void TestDateTimeText::parse()
{
    QFETCH(QString, text);
    QFETCH(double, value);

    const std::optional<double> parsed = DateTimeText::TryParse(text);
    QVERIFY(parsed.has_value());
    QCOMPARE(*parsed, value);
}

void TestDateTimeText::notDateAndTime_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("  ");
    QTest::newRow("dashes") << QStringLiteral("2008-08-05");
    QTest::newRow("letters") << QStringLiteral("abc");
    QTest::newRow("two parts") << QStringLiteral("2008/08");
    QTest::newRow("trailing garbage") << QStringLiteral("2008/08/05x");
    // The blanks allowed around the text are spaces and tabs only; a line break makes the whole
    // text fail.
    QTest::newRow("trailing line break") << QStringLiteral("2008/08/05\n");
    // The time must be separated from the date by at least one blank.
    QTest::newRow("time without blank") << QStringLiteral("2008/08/0512:00");
    QTest::newRow("hour alone") << QStringLiteral("2008/08/05 12");
    QTest::newRow("dangling colon") << QStringLiteral("2008/08/05 12:");
    QTest::newRow("February 30th") << QStringLiteral("2021/2/30");
    QTest::newRow("not a leap year") << QStringLiteral("1900/2/29");
    QTest::newRow("month 13") << QStringLiteral("2008/13/1");
    QTest::newRow("month 0") << QStringLiteral("2008/0/1");
    QTest::newRow("day 0") << QStringLiteral("2008/1/0");
    // Years outside 1 to 9999 fail, as do signs and non-ASCII digits in the rows below.
    QTest::newRow("year 0") << QStringLiteral("0/1/1");
    QTest::newRow("five digit year") << QStringLiteral("12008/1/1");
    QTest::newRow("signed year") << QStringLiteral("+2008/1/1");
    QTest::newRow("full-width digits") << QStringLiteral("２００８/８/５");
    // Hours run 0 to 23 and minutes and seconds 0 to 59; there is no leap second.
    QTest::newRow("hour 24") << QStringLiteral("2008/08/05 24:00");
    QTest::newRow("minute 60") << QStringLiteral("2008/08/05 12:60");
    QTest::newRow("second 60") << QStringLiteral("2008/08/05 12:00:60");
    QTest::newRow("time alone") << QStringLiteral("12:00");
}

void TestDateTimeText::notDateAndTime()
{
    QFETCH(QString, text);

    // TryParse signals every rejected text with an empty optional and never throws.
    QCOMPARE(DateTimeText::TryParse(text), std::optional<double>());
}

void TestDateTimeText::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("leading zeros") << QStringLiteral("2008/08/05") << kAugust5th2008;
    QTest::newRow("blanks, no zeros") << QStringLiteral(" 2008/8/5\t") << kAugust5th2008;
    QTest::newRow("before day zero") << QStringLiteral("1899/12/29") << -1.0;
}

void TestDateTimeText::parseDate()
{
    QFETCH(QString, text);
    QFETCH(double, value);

    // ParseDate returns the serial directly and trims blanks as TryParse does.
    QCOMPARE(DateTimeText::ParseDate(text), value);
}

void TestDateTimeText::parseDateRejects_data()
{
    QTest::addColumn<QString>("text");

    // ParseDate accepts a date alone, so a time part that TryParse would take is an error here.
    QTest::newRow("with a time") << QStringLiteral("2008/08/05 9:00");
    // The message quotes the text exactly as given, with its blanks kept.
    QTest::newRow("February 30th, blanks kept") << QStringLiteral(" 2021/2/30 ");
    QTest::newRow("Japanese") << QStringLiteral("八月五日");
    // An empty text still throws, and its message quotes nothing between the marks.
    QTest::newRow("empty") << QString();
}

void TestDateTimeText::parseDateRejects()
{
    QFETCH(QString, text);

    try {
        DateTimeText::ParseDate(text);
        // Reached only when ParseDate returns instead of throwing.
        QFAIL("no error for a text that is not a date");
    } catch (const TSabrimoError& error) {
        QCOMPARE(error.Message(), QStringLiteral("'") + text + QStringLiteral("' は日付ではありません"));
    }
}

QTEST_GUILESS_MAIN(TestDateTimeText)
#include "tst_datetimetext.moc"
