/*
 * Checks the extended-precision helpers against exact 64-bit-significand results, checks that
 * RequireExtendedPrecision puts the x87 control word into extended precision with rounding to
 * nearest, and checks the failures: overflow, division by zero and invalid operations throw
 * TSabrimoError with a fixed message each, while underflow quietly gives zero. Each data function
 * wraps its call in an Operation, so the arithmetic runs only when the matching test function
 * calls it. The control-word rows change the unit's state directly with inline assembly and rely
 * on a guard to put it back. The last two tests cover how error text is shown, through BoxText and
 * CurrentErrorText.
 */
#include "ExtendedCompare.h"
#include "platform/ExtendedMath.h"
#include "platform/SabrimoError.h"

#include <QTest>

#include <cfloat>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>

using namespace ExtendedMath;

class TestExtendedMath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void extendedIsEightyBits();
    void exactResults_data();
    void exactResults();
    void precisionControlSet_data();
    void precisionControlSet();
    void power_data();
    void power();
    void failures_data();
    void failures();
    void underflowIsSilent();
    void boxTextAddsFullStop_data();
    void boxTextAddsFullStop();
    void currentErrorText_data();
    void currentErrorText();
};

void TestExtendedMath::extendedIsEightyBits()
{
    // 64 digits is the full significand of the x87 80-bit format; every exact expectation below
    // assumes it.
    QCOMPARE(std::numeric_limits<long double>::digits, 64);
    // In double precision these do not add up to exactly 100.
    COMPARE_EXTENDED(33.3L + (33.3L + 33.4L), 100.0L);
    // The same sum in double shows what the extended format buys.
    QVERIFY(33.3 + (33.3 + 33.4) != 100.0);
}

using Operation = std::function<long double()>;
// Registers the function type so a QTest column can hold it and QFETCH can copy it out.
Q_DECLARE_METATYPE(Operation)

// The exact results of the x87 sequences, the same on Linux and on Windows
// (this test runs on both). Each was checked once against the true value
// computed to 90 digits: all are within 1 ulp but those noted, where
// Exp's rounding of x × log2 e to 64 bits shows.
void TestExtendedMath::exactResults_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<long double>("expected");
    // Each helper captures x by value and defers the call: the data function only builds rows, and
    // the test function runs the arithmetic.
    const auto exp = [](long double x) { return Operation([=] { return Exp(x); }); };
    const auto ln = [](long double x) { return Operation([=] { return Ln(x); }); };
    QTest::newRow("exp 0") << exp(0.0L) << 1.0L;
    QTest::newRow("exp 1") << exp(1.0L) << 0xa.df85458a2bb4a9bp-2L;
    // 2^-70 is well under half the spacing of long doubles at 1, which is 2^-64, so 1 + 2^-70
    // rounds to exactly 1.
    QTest::newRow("exp of 2^-70") << exp(0x1p-70L) << 1.0L;
    QTest::newRow("exp -1") << exp(-1.0L) << 0xb.c5ab1b16779be35p-5L;
    QTest::newRow("exp 0.5") << exp(0.5L) << 0xd.3094c70f034de4cp-3L;
    QTest::newRow("exp 10") << exp(10.0L) << 0xa.c14ee7ca82afcfbp+11L;                   // +2.8 ulp
    QTest::newRow("exp 11356, near the largest") << exp(11356.0L) << 0x9.7ae01b5ed4a4c85p+16380L; // +5001 ulp
    QTest::newRow("exp -11355, near the smallest normal") << exp(-11355.0L) << 0x9.2cf78ab801953p-16385L; // -1733 ulp
    // The expected value is a small integer times the smallest subnormal, 2^-16445, so only 13
    // significant bits survive.
    QTest::newRow("exp -11390, subnormal") << exp(-11390.0L) << 0x1a0ep-16445L;
    // Below half the smallest subnormal the result rounds to zero and, as underflowIsSilent also
    // requires, raises no error.
    QTest::newRow("exp -11400, below half the smallest subnormal") << exp(-11400.0L) << 0.0L;
    QTest::newRow("ln 1") << ln(1.0L) << 0.0L;
    QTest::newRow("ln of 2^-70") << ln(0x1p-70L) << -0xc.214ca370d7aed14p+2L;
    // ln 0.5 is minus ln 2; the same significand returns, scaled by 2^14, in the row for the
    // largest value.
    QTest::newRow("ln 0.5") << ln(0.5L) << -0xb.17217f7d1cf79acp-4L;
    QTest::newRow("ln 10") << ln(10.0L) << 0x9.35d8dddaaa8ac17p-2L;
    // To this precision ln(1 + 2^-63) is 2^-63 - 2^-127, which is exactly the largest long double
    // below 2^-63, so the result must not round up to 2^-63.
    QTest::newRow("ln 1 + 2^-63") << ln(1.0L + 0x1p-63L) << 0xf.fffffffffffffffp-67L;
    // LDBL_MAX lies just below 2^16384, so its log is 16384 × ln 2 to within rounding: the ln 2
    // significand of the ln 0.5 row times 2^14.
    QTest::newRow("ln of the largest") << ln(LDBL_MAX) << 0xb.17217f7d1cf79acp+10L;
    // LDBL_TRUE_MIN is 2^-16445, so the result is about -16445 × ln 2, roughly -11399.
    QTest::newRow("ln of the smallest subnormal") << ln(LDBL_TRUE_MIN) << -0xb.21b38b6aa03736cp+10L;
    // The panicle model: a = 0.00002 and b = 0.9, the defaults, and the
    // worked example's field total of lesions, 137.3125.
    QTest::newRow("ln a") << ln(0.00002L) << -0xa.d1dcfd59835df82p+0L;
    QTest::newRow("ln b") << ln(0.9L) << -0xd.7c74108520aeb77p-7L;
    QTest::newRow("ln of the field total") << ln(137.3125L) << 0x9.d83260a69ac0f19p-1L;
    // a^(b^day) = exp(b^day × ln a); the argument's own rounding adds to Exp's.
    const auto weight = [](int day) {
        // The day is converted to long double, so the inner Power sees it as an ordinary exponent.
        return Operation([=] { return Power(0.00002L, Power(0.9L, static_cast<long double>(day))); });
    };
    QTest::newRow("a^(b^10)") << weight(10) << 0xb.c590575df57d41ep-9L; // exp -2.1 ulp, a^(b^10) -4.7 ulp
    QTest::newRow("a^(b^20)") << weight(20) << 0x8.96640900fffc855p-5L;
    QTest::newRow("a^(b^30)") << weight(30) << 0xa.1d328a94ec731bbp-4L;
    QTest::newRow("a^(b^40)") << weight(40) << 0xd.a2a3c2ac7ba697cp-4L;
    // As the day grows 0.9^day falls toward 0 and the weight climbs toward 1: at day 50, 0.9^50 is
    // about 0.0052, times ln a is about -0.056, giving about 0.946.
    QTest::newRow("a^(b^50)") << weight(50) << 0xf.21d8f18f2e08ffbp-4L;
}

void TestExtendedMath::exactResults()
{
    QFETCH(Operation, operation);
    QFETCH(long double, expected);
    COMPARE_EXTENDED(operation(), expected);
}

namespace {

// fnstcw is the form that does not wait on pending exceptions, so reading the word never raises
// one.
unsigned short ControlWord()
{
    unsigned short control;
    asm volatile("fnstcw %0" : "=m"(control));
    return control;
}

// The pending exception flags are cleared first, so that an exception the
// new word unmasks cannot fire at the next instruction.
void SetControlWord(unsigned short control)
{
    // The memory clobber keeps the compiler from moving memory reads and writes across the change
    // of word.
    asm volatile("fnclex\n\tfldcw %0" : : "m"(control) : "memory");
}

// A test that fails half-way leaves the unit as it found it.
struct ControlWordKept {
    // The word in force at construction; the destructor loads it back even when a failed QCOMPARE
    // returns early from the test.
    const unsigned short saved = ControlWord();
    ~ControlWordKept() { SetControlWord(saved); }
};

// 1/3 as the unit rounds it now; volatile so that it is divided at run
// time, after the control word was set.
long double Third()
{
    volatile long double one = 1.0L;
    volatile long double three = 3.0L;
    volatile long double third = one / three;
    return third;
}

}

void TestExtendedMath::precisionControlSet_data()
{
    // Precision control in bits 8-9, rounding in 10-11, exception masks in 0-5.
    QTest::addColumn<int>("found");
    QTest::addColumn<long double>("thirdFound");
    QTest::addColumn<int>("set");
    // At 53 bits 1/3 ends in ...a8 instead of ...ab: the third cut to double's significand.
    QTest::newRow("53-bit, as Windows starts threads") << 0x027F << 0xa.aaaaaaaaaaaa8p-5L << 0x037F;
    // 24 bits of 1/3 rounded up ends in ...b, above the true value. The expected word differs from
    // the found one in bits 10-11 as well as 8-9: 0x087F becomes 0x037F, so rounding is reset to
    // nearest too.
    QTest::newRow("24-bit, rounding up") << 0x087F << 0xa.aaaabp-5L << 0x037F;
    // Only bits 8-9 change: 0x027B becomes 0x037B, keeping the zero-divide bit unmasked as the
    // thread had it.
    QTest::newRow("53-bit, zero divide unmasked") << 0x027B << 0xa.aaaaaaaaaaaa8p-5L << 0x037B;
    // A word already in extended precision with rounding to nearest comes back unchanged.
    QTest::newRow("already extended, to nearest") << 0x037F << 0xa.aaaaaaaaaaaaaabp-5L << 0x037F;
}

void TestExtendedMath::precisionControlSet()
{
    QFETCH(int, found);
    QFETCH(long double, thirdFound);
    QFETCH(int, set);
    const ControlWordKept kept;
    SetControlWord(static_cast<unsigned short>(found));
    // Computed after the found word is loaded, proving that word was in force before the call.
    const long double before = Third();
    RequireExtendedPrecision();
    // Read before Third runs again, so the word compared is the one RequireExtendedPrecision left.
    const int after = ControlWord();
    const long double third = Third();
    // Restored by hand before the comparisons, so the test library runs under the saved word; the
    // guard still covers an exception thrown earlier.
    SetControlWord(kept.saved);
    COMPARE_EXTENDED(before, thirdFound);
    QCOMPARE(after, set);
    // Whatever word was found, the third afterwards must be the full 64-bit round-to-nearest
    // value.
    COMPARE_EXTENDED(third, 0xa.aaaaaaaaaaaaaabp-5L);
}

void TestExtendedMath::power_data()
{
    QTest::addColumn<long double>("base");
    QTest::addColumn<long double>("exponent");
    QTest::addColumn<long double>("expected");
    QTest::newRow("zero exponent") << 0.0L << 0.0L << 1.0L;
    QTest::newRow("zero base") << 0.0L << 2.5L << 0.0L;
    // 0.9L * 0.9L is itself computed in extended precision, so the two can differ only by Power's
    // own rounding.
    QTest::newRow("integral") << 0.9L << 2.0L << 0.9L * 0.9L;
    // A negative base is allowed with an integral exponent; the fractional case is among the
    // failures.
    QTest::newRow("negative base, integral") << -2.0L << 3.0L << -8.0L;
    QTest::newRow("negative exponent") << 2.0L << -2.0L << 0.25L;
    QTest::newRow("square and multiply") << 3.0L << 13.0L << 1594323.0L;
    QTest::newRow("fractional") << 4.0L << 0.5L << 2.0L;
}

void TestExtendedMath::power()
{
    QFETCH(long double, base);
    QFETCH(long double, exponent);
    QFETCH(long double, expected);
    // The tolerance is absolute: 1e-18 is below the spacing of long doubles near 1594323 (2^-43,
    // as it lies between 2^20 and 2^21), so that row must be exact, while rows near 1 may be off
    // by about 9 units in the last place.
    COMPARE_NEAR(Power(base, exponent), expected, 1e-18L);
}

void TestExtendedMath::failures_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("message");
    // Captured by value in each lambda, so the rows stay usable after this function returns.
    const long double big = std::numeric_limits<long double>::max();
    QTest::newRow("product overflow") << Operation([=] { return Mul(big, 2.0L); })
                                      << QStringLiteral("浮動小数点数のオーバーフロー");
    QTest::newRow("sum overflow") << Operation([=] { return Add(big, big); })
                                  << QStringLiteral("浮動小数点数のオーバーフロー");
    QTest::newRow("difference overflow") << Operation([=] { return Sub(-big, big); })
                                         << QStringLiteral("浮動小数点数のオーバーフロー");
    QTest::newRow("quotient overflow") << Operation([=] { return Div(big, 0.5L); })
                                       << QStringLiteral("浮動小数点数のオーバーフロー");
    QTest::newRow("power overflow") << Operation([] { return Power(2.0L, 20000.0L); })
                                    << QStringLiteral("浮動小数点数のオーバーフロー");
    QTest::newRow("exp overflow") << Operation([] { return Exp(20000.0L); })
                                  << QStringLiteral("浮動小数点数のオーバーフロー");
    // ln of the largest value is about 11356.5, so 11357 overflows while the 11356 row of
    // exactResults does not.
    QTest::newRow("exp just beyond the largest") << Operation([] { return Exp(11357.0L); })
                                                 << QStringLiteral("浮動小数点数のオーバーフロー");
    // Even an argument this large is reported as overflow, not as an invalid operation.
    QTest::newRow("exp of the largest") << Operation([=] { return Exp(big); })
                                        << QStringLiteral("浮動小数点数のオーバーフロー");
    // Zero reports division by zero, and a negative number reports an invalid operation.
    QTest::newRow("ln of zero") << Operation([] { return Ln(0.0L); }) << QStringLiteral("0 による浮動小数点数除算");
    QTest::newRow("ln of a negative number") << Operation([] { return Ln(-1.0L); })
                                             << QStringLiteral("不正な浮動小数点数演算命令");
    QTest::newRow("zero over zero") << Operation([] { return Div(0.0L, 0.0L); })
                                    << QStringLiteral("不正な浮動小数点数演算命令");
    QTest::newRow("one over zero") << Operation([] { return Div(1.0L, 0.0L); })
                                   << QStringLiteral("0 による浮動小数点数除算");
    // Minus zero divides like zero: the sign does not change the error.
    QTest::newRow("one over minus zero") << Operation([] { return Div(1.0L, -0.0L); })
                                         << QStringLiteral("0 による浮動小数点数除算");
    // Zero over zero of either sign is invalid, not a division by zero.
    QTest::newRow("minus zero over zero") << Operation([] { return Div(-0.0L, 0.0L); })
                                          << QStringLiteral("不正な浮動小数点数演算命令");
    QTest::newRow("negative base, fractional power") << Operation([] { return Power(-0.5L, 0.5L); })
                                                     << QStringLiteral("不正な浮動小数点数演算命令");
    // 0 to a negative power is reported as division by zero.
    QTest::newRow("zero base, negative power") << Operation([] { return Power(0.0L, -1.0L); })
                                               << QStringLiteral("0 による浮動小数点数除算");
}

void TestExtendedMath::failures()
{
    QFETCH(Operation, operation);
    QFETCH(QString, message);
    try {
        operation();
        // Reached only when the call returns normally; QFAIL then ends the test.
        QFAIL("the operation did not fail");
    } catch (const TSabrimoError& error) {
        // Only the message is compared, so a change of wording must be matched in the rows.
        QCOMPARE(error.Message(), message);
    }
}

void TestExtendedMath::underflowIsSilent()
{
    COMPARE_EXTENDED(Exp(-20000.0L), 0.0L);
    COMPARE_EXTENDED(Exp(-std::numeric_limits<long double>::max()), 0.0L);
    // 1.5^40 is about 1.1e7, so the outer exponent times ln a (about -10.8) is near -1.2e8, far
    // below where Exp already gives zero.
    COMPARE_EXTENDED(Power(0.00002L, Power(1.5L, 40.0L)), 0.0L);
}

void TestExtendedMath::boxTextAddsFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // A message without a final stop gets one; one ending in "." or ")" is shown as is, and an
    // empty one stays empty.
    QTest::newRow("japanese") << QStringLiteral("系統が選択されていません") << QStringLiteral("系統が選択されていません.");
    QTest::newRow("ends with a full stop") << QStringLiteral("done.") << QStringLiteral("done.");
    QTest::newRow("ends before the full stop") << QStringLiteral("(x)") << QStringLiteral("(x)");
    QTest::newRow("ends with a digit") << QStringLiteral("1") << QStringLiteral("1.");
    QTest::newRow("empty") << QString() << QString();
}

void TestExtendedMath::boxTextAddsFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(TSabrimoError(message).BoxText(), shown);
}

void TestExtendedMath::currentErrorText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("program error") << 0 << QStringLiteral("系統が選択されていません.");
    QTest::newRow("out of memory") << 1 << QStringLiteral("メモリが足りません.");
    // The standard exception's what() text is shown, with the full stop added.
    QTest::newRow("standard exception") << 2 << QStringLiteral("vector::_M_range_check.");
    // An exception of no known type, an int here, gets a generic message.
    QTest::newRow("anything else") << 3 << QStringLiteral("予期しないエラーが発生しました.");
}

void TestExtendedMath::currentErrorText()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);
    QString text;
    try {
        switch (kind) {
        case 0:
            throw TSabrimoError(QStringLiteral("系統が選択されていません"));
        case 1:
            throw std::bad_alloc();
        case 2:
            throw std::out_of_range("vector::_M_range_check");
        default:
            throw 42;
        }
    } catch (...) {
        // Called inside the handler, while the thrown object is still the current exception.
        text = CurrentErrorText();
    }
    QCOMPARE(text, shown);
}

QTEST_GUILESS_MAIN(TestExtendedMath)
#include "tst_extendedmath.moc"
