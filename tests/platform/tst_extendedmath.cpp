#include "ExtendedCompare.h"
#include "platform/ExtendedMath.h"
#include "platform/SabrimoError.h"

#include <QTest>

#include <functional>
#include <limits>
#include <new>
#include <stdexcept>

using namespace ExtendedMath;

class TestExtendedMath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void extendedIsEightyBits();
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
    QCOMPARE(std::numeric_limits<long double>::digits, 64);
    // In double precision these do not add up to exactly 100.
    COMPARE_EXTENDED(33.3L + (33.3L + 33.4L), 100.0L);
    QVERIFY(33.3 + (33.3 + 33.4) != 100.0);
}

void TestExtendedMath::power_data()
{
    QTest::addColumn<long double>("base");
    QTest::addColumn<long double>("exponent");
    QTest::addColumn<long double>("expected");
    QTest::newRow("zero exponent") << 0.0L << 0.0L << 1.0L;
    QTest::newRow("zero base") << 0.0L << 2.5L << 0.0L;
    QTest::newRow("integral") << 0.9L << 2.0L << 0.9L * 0.9L;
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
    COMPARE_NEAR(Power(base, exponent), expected, 1e-18L);
}

using Operation = std::function<long double()>;
Q_DECLARE_METATYPE(Operation)

void TestExtendedMath::failures_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("message");
    const long double big = std::numeric_limits<long double>::max();
    QTest::newRow("product overflow") << Operation([=] { return Mul(big, 2.0L); })
                                      << QStringLiteral("浮動小数点数のオーバーフロー");
    QTest::newRow("sum overflow") << Operation([=] { return Add(big, big); })
                                  << QStringLiteral("浮動小数点数のオーバーフロー");
    QTest::newRow("power overflow") << Operation([] { return Power(2.0L, 20000.0L); })
                                    << QStringLiteral("浮動小数点数のオーバーフロー");
    QTest::newRow("exp overflow") << Operation([] { return Exp(20000.0L); })
                                  << QStringLiteral("浮動小数点数のオーバーフロー");
    QTest::newRow("zero over zero") << Operation([] { return Div(0.0L, 0.0L); })
                                    << QStringLiteral("不正な浮動小数点数演算命令");
    QTest::newRow("one over zero") << Operation([] { return Div(1.0L, 0.0L); })
                                   << QStringLiteral("0 による浮動小数点数除算");
    QTest::newRow("negative base, fractional power") << Operation([] { return Power(-0.5L, 0.5L); })
                                                     << QStringLiteral("不正な浮動小数点数演算命令");
    QTest::newRow("zero base, negative power") << Operation([] { return Power(0.0L, -1.0L); })
                                               << QStringLiteral("0 による浮動小数点数除算");
}

void TestExtendedMath::failures()
{
    QFETCH(Operation, operation);
    QFETCH(QString, message);
    try {
        operation();
        QFAIL("the operation did not fail");
    } catch (const TSabrimoError& error) {
        QCOMPARE(error.Message(), message);
    }
}

void TestExtendedMath::underflowIsSilent()
{
    COMPARE_EXTENDED(Exp(-20000.0L), 0.0L);
    COMPARE_EXTENDED(Power(0.00002L, Power(1.5L, 40.0L)), 0.0L);
}

void TestExtendedMath::boxTextAddsFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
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
    QTest::newRow("standard exception") << 2 << QStringLiteral("vector::_M_range_check.");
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
        text = CurrentErrorText();
    }
    QCOMPARE(text, shown);
}

QTEST_GUILESS_MAIN(TestExtendedMath)
#include "tst_extendedmath.moc"
