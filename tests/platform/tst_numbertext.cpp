/*
 * Data-driven QTest cases pin down the text NumberText gives for long double values: Fixed with a
 * given count of decimals, FixedNoLeadingZero with one decimal, and General15, whose expected
 * texts carry up to fifteen significant digits. Each _data slot builds a table of rows, and its
 * partner slot fetches one row and compares the produced text with the expected one. The last case
 * switches the C numeric locale to one with a decimal comma, if the system has one, and checks
 * that the point is still written.
 */
#include "platform/NumberText.h"

#include <QTest>

#include <clocale>
#include <limits>

class TestNumberText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fixed_data();
    void fixed();
    void fixedNoLeadingZero_data();
    void fixedNoLeadingZero();
    void general15_data();
    void general15();
    void independentOfLocale();
};

void TestNumberText::fixed_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    // 21.125 is exact in binary, so it is a true half; it rounds away from zero to 21.13 rather
    // than to the even 21.12.
    QTest::newRow("exact half rounds up") << 21.125L << 2 << "21.13";
    QTest::newRow("half of the last unit") << 0.005L << 2 << "0.01";
    QTest::newRow("negative half away from zero") << -1.005L << 2 << "-1.01";
    // The double nearest -1.005 is -1.00499999999999989...: its 18 digits
    // lie below the half, unlike the extended -1.005.
    QTest::newRow("double just below the half") << static_cast<long double>(-1.005) << 2 << "-1.00";
    // 2.675 as a double is 2.67499999999999982236431605997495353221893310546875.
    QTest::newRow("double 2.675") << static_cast<long double>(2.675) << 2 << "2.67";
    // Digits past the 18th are not looked at: this value is written
    // 1.00500000000000000 first, which then rounds up.
    QTest::newRow("eighteen digits decide") << 1.0049999999999999999L << 2 << "1.01";
    // 9.996 at 2 decimals is 9.99|6, which rounds to 10.00: the carry adds a whole digit and the
    // decimals stay two.
    QTest::newRow("carry into a new digit") << 9.996L << 2 << "10.00";
    QTest::newRow("carry into the whole part") << 0.96L << 1 << "1.0";
    QTest::newRow("zero") << 0.0L << 2 << "0.00";
    QTest::newRow("negative zero") << -0.0L << 1 << "0.0";
    // -0.004 rounds to 0.00 and is written without a minus, like the negative zero above.
    QTest::newRow("rounds to zero without a sign") << -0.004L << 2 << "0.00";
    QTest::newRow("small value") << 1e-10L << 2 << "0.00";
    QTest::newRow("below the first dropped digit") << 0.0004L << 3 << "0.000";
    // 0.0005 at 3 decimals sits exactly on the half and becomes 0.001, while 0.0004 stays 0.000.
    QTest::newRow("just at the first dropped digit") << 0.0005L << 3 << "0.001";
    QTest::newRow("no decimals") << 2.5L << 0 << "3";
    QTest::newRow("no decimals negative") << -2.5L << 0 << "-3";
    QTest::newRow("padded with zeros") << 1.5L << 4 << "1.5000";
    // 1e20 has 21 whole digits, more than the 18 kept; the rest are written as zeros and the text
    // does not switch to exponent form.
    QTest::newRow("more digits than 18") << 1e20L << 2 << "100000000000000000000.00";
    // 1234567890123456789 has 19 digits; kept to 18 it is 123456789012345678|9, which rounds to
    // 123456789012345679, and the dropped place is written as a 0, giving 1234567890123456790.
    QTest::newRow("19 digits cut to 18") << 1234567890123456789.0L << 0 << "1234567890123456790";
    QTest::newRow("negative") << -18.55L << 1 << "-18.6";
}

void TestNumberText::fixed()
{
    QFETCH(long double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(NumberText::Fixed(value, decimals), text);
}

void TestNumberText::fixedNoLeadingZero_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0L << ".0";
    QTest::newRow("quarter rounds away") << 0.25L << ".3";
    QTest::newRow("negative half") << -0.5L << "-.5";
    QTest::newRow("rounds to zero") << -0.04L << ".0";
    QTest::newRow("whole number") << 444.0L << "444.0";
    QTest::newRow("rounds up to one") << 0.96L << "1.0";
    QTest::newRow("one and more") << 1.04L << "1.0";
    QTest::newRow("day sum") << 451.2L << "451.2";
    QTest::newRow("negative above one") << -12.35L << "-12.4";
}

void TestNumberText::fixedNoLeadingZero()
{
    QFETCH(long double, value);
    QFETCH(QString, text);
    // Every row is formatted with exactly one decimal.
    QCOMPARE(NumberText::FixedNoLeadingZero(value, 1), text);
}

void TestNumberText::general15_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("text");

    // 1 + 0.01 * 7 in long double is not exactly 1.07; fifteen significant digits round that error
    // away.
    QTest::newRow("coefficient") << 1.0L + 0.01L * 7 << "1.07";
    QTest::newRow("tenths") << 1.2L << "1.2";
    QTest::newRow("whole") << 1.0L << "1";
    QTest::newRow("fifteen digits") << 1.0L / 3 << "0.333333333333333";
    QTest::newRow("rounded at the fifteenth digit") << 2.0L / 3 << "0.666666666666667";
    // The expected texts follow the shape of C's %.15g: exponent form once the exponent is below
    // -4 or at least 15, so 0.0001 stays plain and 0.00001 becomes 1e-05.
    QTest::newRow("large") << 1e20L << "1e+20";
    QTest::newRow("small") << 0.0001L << "0.0001";
    QTest::newRow("smaller") << 0.00001L << "1e-05";
    QTest::newRow("negative") << -0.5L << "-0.5";
    QTest::newRow("largest whole with 15 digits") << 999999999999999.0L << "999999999999999";
    // 1234567890123456 has 16 digits, exponent 15, so it goes to exponent form with its mantissa
    // rounded at the fifteenth digit.
    QTest::newRow("sixteen digits") << 1234567890123456.0L << "1.23456789012346e+15";
}

void TestNumberText::general15()
{
    QFETCH(long double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText::General15(value), text);
}

void TestNumberText::independentOfLocale()
{
    // A locale with a decimal comma, when the system has one.
    const char* const previous = std::setlocale(LC_NUMERIC, nullptr);
    // The string setlocale returns may be overwritten by the next call, so it is copied before the
    // locale changes; a null result falls back to "C".
    const QByteArray saved(previous ? previous : "C");
    // Either locale may be missing on the system; changed is false only when neither could be set.
    const bool changed = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    const QString fixed = NumberText::Fixed(21.125L, 2);
    const QString general = NumberText::General15(1.07L);
    // The locale is restored before QSKIP or a failing QCOMPARE can leave the slot, so later tests
    // run under the old one.
    std::setlocale(LC_NUMERIC, saved.constData());
    if (!changed)
        QSKIP("no locale with a decimal comma is installed");
    QCOMPARE(fixed, QStringLiteral("21.13"));
    QCOMPARE(general, QStringLiteral("1.07"));
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
