/*
 * Table-driven Qt tests for the three text-to-number parsers from leaf/VelFuncs.h. ParseNumber
 * reads a decimal number as long double and returns a caller-given fallback on rejection.
 * ParseWholeNumber reads a 32-bit int, decimal or hex, with a fallback. ParseFraction reads either
 * a number or a whole-number ratio and returns 0 when it cannot. Each parser has a _data slot that
 * lists rows of input and expected result, and a slot that fetches each row and compares.
 * Extended-precision results go through COMPARE_EXTENDED rather than QCOMPARE.
 */
#include "ExtendedCompare.h"
#include "leaf/VelFuncs.h"

#include <QTest>

#include <clocale>

class TestVelFuncs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parseNumber_data();
    void parseNumber();
    void parseNumberIgnoresLocale();
    void parseWholeNumber_data();
    void parseWholeNumber();
    void parseFraction_data();
    void parseFraction();
};

void TestVelFuncs::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long double>("fallback");
    QTest::addColumn<long double>("expected");

    QTest::newRow("blanks around") << QStringLiteral(" 12.5 ") << 0.0L << 12.5L;
    QTest::newRow("negative") << QStringLiteral("-3") << 0.0L << -3.0L;
    QTest::newRow("plus sign") << QStringLiteral("+7.25") << 0.0L << 7.25L;
    QTest::newRow("exponent") << QStringLiteral("1e2") << 0.0L << 100.0L;
    QTest::newRow("exponent signed") << QStringLiteral("25E-1") << 0.0L << 2.5L;
    // With fallback 9, a result of 1 shows that a dangling exponent marker is dropped and the
    // mantissa kept, rather than the whole text being rejected.
    QTest::newRow("exponent without digits") << QStringLiteral("1e") << 9.0L << 1.0L;
    QTest::newRow("exponent sign without digits") << QStringLiteral("1e+") << 9.0L << 1.0L;
    QTest::newRow("trailing point") << QStringLiteral("5.") << 0.0L << 5.0L;
    QTest::newRow("leading point") << QStringLiteral(".5") << 0.0L << 0.5L;
    // A lone point yields 0 rather than the fallback 9, so an empty mantissa around a point still
    // counts as a number.
    QTest::newRow("lone point") << QStringLiteral(".") << 9.0L << 0.0L;
    // 33.4 has no exact binary form, so where long double is wider than double, a value parsed as
    // double and then widened would differ from 33.4L.
    QTest::newRow("extended rounding") << QStringLiteral("33.4") << 0.0L << 33.4L;
    QTest::newRow("empty") << QString() << 7.0L << 7.0L;
    QTest::newRow("spaces only") << QStringLiteral("   ") << 7.0L << 7.0L;
    QTest::newRow("letters") << QStringLiteral("abc") << 0.0L << 0.0L;
    // The fallback here is 0, the same as the value a partial parse of "1" would not give, so
    // these rows only show that the text is not read as 1.5 or 1/3.
    QTest::newRow("comma decimal") << QStringLiteral("1,5") << 0.0L << 0.0L;
    QTest::newRow("fraction") << QStringLiteral("1/3") << 0.0L << 0.0L;
    QTest::newRow("second point") << QStringLiteral("1.2.3") << 4.0L << 4.0L;
    QTest::newRow("sign alone") << QStringLiteral("-") << 4.0L << 4.0L;
    QTest::newRow("exponent alone") << QStringLiteral("e5") << 4.0L << 4.0L;
    QTest::newRow("blank after sign") << QStringLiteral("- 3") << 4.0L << 4.0L;
    // Only the space character counts as a blank; a tab makes the text invalid and the fallback 4
    // comes back.
    QTest::newRow("tab is no space") << QStringLiteral("\t3") << 4.0L << 4.0L;
    QTest::newRow("full-width digit") << QStringLiteral("３") << 4.0L << 4.0L;
    // Overflow and underflow are handled differently: a too-large exponent gives the fallback 4,
    // while a too-small one gives 0.
    QTest::newRow("beyond the extended range") << QStringLiteral("1e5000") << 4.0L << 4.0L;
    QTest::newRow("below the extended range") << QStringLiteral("1e-5000") << 4.0L << 0.0L;
}

void TestVelFuncs::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(long double, fallback);
    QFETCH(long double, expected);
    COMPARE_EXTENDED(ParseNumber(text, fallback), expected);
}

void TestVelFuncs::parseNumberIgnoresLocale()
{
    // A locale with a decimal comma must not change what "." means.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        QSKIP("no locale with a decimal comma is installed");
    const long double value = ParseNumber(QStringLiteral("12.5"), 0.0L);
    const long double comma = ParseNumber(QStringLiteral("12,5"), 0.0L);
    // The "C" locale is restored before the comparisons, because a failing QCOMPARE returns from
    // the slot and would otherwise leave the process in the other locale.
    std::setlocale(LC_NUMERIC, "C");
    COMPARE_EXTENDED(value, 12.5L);
    COMPARE_EXTENDED(comma, 0.0L);
}

void TestVelFuncs::parseWholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fallback");
    QTest::addColumn<int>("expected");

    QTest::newRow("leading blank") << QStringLiteral(" 12") << 0 << 12;
    QTest::newRow("negative") << QStringLiteral("-7") << 0 << -7;
    QTest::newRow("dollar hex") << QStringLiteral("$10") << 0 << 16;
    QTest::newRow("x hex") << QStringLiteral("xff") << 0 << 255;
    QTest::newRow("0X hex") << QStringLiteral("0X1A") << 0 << 26;
    QTest::newRow("negative hex") << QStringLiteral("-$10") << 0 << -16;
    // Hex is taken as a 32-bit pattern, so eight F digits give -1; a ninth digit exceeds the range
    // and yields the fallback 5.
    QTest::newRow("hex fills 32 bits") << QStringLiteral("$FFFFFFFF") << 0 << -1;
    QTest::newRow("hex beyond 32 bits") << QStringLiteral("$100000000") << 5 << 5;
    QTest::newRow("largest") << QStringLiteral("2147483647") << 0 << 2147483647;
    QTest::newRow("smallest") << QStringLiteral("-2147483648") << 0 << int(-2147483647 - 1);
    QTest::newRow("above the range") << QStringLiteral("2147483648") << 5 << 5;
    QTest::newRow("far above the range") << QStringLiteral("3000000000") << 0 << 0;
    // Leading blanks are skipped but trailing ones are not, so "12 " is rejected.
    QTest::newRow("trailing blank") << QStringLiteral("12 ") << 0 << 0;
    QTest::newRow("decimal") << QStringLiteral("1.5") << 0 << 0;
    QTest::newRow("sign alone") << QStringLiteral("+") << 0 << 0;
    // A prefix or sign with no digits after it is rejected: "$" gives the fallback 3.
    QTest::newRow("prefix alone") << QStringLiteral("$") << 3 << 3;
    QTest::newRow("empty") << QString() << 4 << 4;
    QTest::newRow("bad hex digit") << QStringLiteral("$1G") << 3 << 3;
}

void TestVelFuncs::parseWholeNumber()
{
    QFETCH(QString, text);
    QFETCH(int, fallback);
    QFETCH(int, expected);
    QCOMPARE(ParseWholeNumber(text, fallback), expected);
}

void TestVelFuncs::parseFraction_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long double>("expected");

    QTest::newRow("one third") << QStringLiteral("1/3") << 1.0L / 3.0L;
    QTest::newRow("decimal") << QStringLiteral("0.5") << 0.5L;
    QTest::newRow("negative numerator") << QStringLiteral("-1/2") << -0.5L;
    QTest::newRow("empty") << QString() << 0.0L;
    QTest::newRow("not a number") << QStringLiteral("abc") << 0.0L;
    // A zero denominator gives 0, both for 2/0 and for 0/0.
    QTest::newRow("zero denominator") << QStringLiteral("2/0") << 0.0L;
    QTest::newRow("zero over zero") << QStringLiteral("0/0") << 0.0L;
    // With nothing after the slash the numerator alone is returned; "1/3/4" likewise gives 1, so a
    // second slash spoils the denominator.
    QTest::newRow("empty denominator") << QStringLiteral("1/") << 1.0L;
    QTest::newRow("empty numerator") << QStringLiteral("/4") << 0.0L;
    // Each side of the slash is parsed as a whole number, so "1.5" makes the whole fraction 0.
    QTest::newRow("decimal numerator") << QStringLiteral("1.5/3") << 0.0L;
    QTest::newRow("leading blanks of each part") << QStringLiteral(" 1/ 3") << 1.0L / 3.0L;
    // Like ParseWholeNumber, each part may start with blanks but not end with them.
    QTest::newRow("blank after numerator") << QStringLiteral("1 /3") << 0.0L;
    QTest::newRow("second slash") << QStringLiteral("1/3/4") << 1.0L;
    // Both parts accept the hex prefix: $A is 10 and $14 is 20, giving 10/20 = 0.5.
    QTest::newRow("hex parts") << QStringLiteral("$A/$14") << 0.5L;
}

void TestVelFuncs::parseFraction()
{
    QFETCH(QString, text);
    QFETCH(long double, expected);
    COMPARE_EXTENDED(ParseFraction(text), expected);
}

QTEST_GUILESS_MAIN(TestVelFuncs)
#include "tst_velfuncs.moc"
