#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kFixtures = QStringLiteral(SABRIMO_FIXTURES "/calc/");

struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run Calc(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(SABRIMO_CALC), arguments);
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

QStringList Fixture(const QString& ini, const QString& table)
{
    return {QStringLiteral("--ini"), kFixtures + ini, QStringLiteral("--table"), kFixtures + table};
}

// The damage rates of one record's rows "name,t,day,value", rounded to four
// decimals as the worked examples give them.
QStringList Rates(const QString& csv, const QString& quotedName)
{
    QStringList values;
    for (int t = 0;; ++t) {
        const QString prefix = QStringLiteral("%1,%2,%3,").arg(quotedName).arg(t).arg(t * 10);
        const qsizetype at = csv.indexOf(u'\n' + prefix);
        if (at < 0)
            return values;
        const qsizetype from = at + 1 + prefix.size();
        values.append(QString::number(csv.mid(from, csv.indexOf(u'\n', from) - from).toDouble(), 'f', 4));
    }
}

}

class TestSabrimoCalc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void leafWorkedExample();
    void panicleShares();
    void lowTemperatureSwitch();
    void failures_data();
    void failures();
    void usage_data();
    void usage();
};

void TestSabrimoCalc::leafWorkedExample()
{
    const Run run = Calc(QStringList{QStringLiteral("leaf")} + Fixture("worked-example.ini", "worked-example.txt"));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    const QStringList lines = run.out.split(u'\n');
    QCOMPARE(lines.first(), QStringLiteral("record,series,generation,value"));
    QCOMPARE(lines.size(), 1 + 3 * 2 * 4 + 1); // header, rows, final line end
    QCOMPARE(lines[1], QStringLiteral("合計,Lesions,0,0.5"));
    QCOMPARE(lines[4], QStringLiteral("合計,Lesions,3,137.3125"));
    QCOMPARE(lines[8], QStringLiteral("合計,LesionsNoResistance,3,274.625"));
    QCOMPARE(lines[12], QStringLiteral("系統1,Lesions,3,137.3125"));
    QCOMPARE(lines[20], QStringLiteral("系統2,Lesions,3,0"));
    QCOMPARE(lines[24], QStringLiteral("系統2,LesionsNoResistance,3,137.3125"));
}

void TestSabrimoCalc::panicleShares()
{
    const Run run = Calc(QStringList{QStringLiteral("panicle"), QStringLiteral("--generations"), QStringLiteral("2")}
                         + Fixture("quarter-share.ini", "both-susceptible.txt"));
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.startsWith(QStringLiteral("record,step,day,damage_rate\n")));
    QCOMPARE(Rates(run.out, QStringLiteral("合計")),
             (QStringList{"0.0013", "1.4474", "16.8940", "39.7946", "53.6493", "59.5390"}));
    // The name holds a comma and quotes, so it is quoted as CSV does.
    QCOMPARE(Rates(run.out, QStringLiteral("\"系統,\"\"A\"\"\"")),
             (QStringList{"0.0003", "0.3619", "4.2235", "9.9486", "13.4123", "14.8847"}));
}

void TestSabrimoCalc::lowTemperatureSwitch()
{
    // The stored coefficient n = 5 applies unless the switch is off.
    const QStringList args = QStringList{QStringLiteral("panicle"), QStringLiteral("--generations"), QStringLiteral("2")}
        + Fixture("single-line-40.ini", "both-susceptible.txt");
    const Run on = Calc(args);
    const Run off = Calc(args + QStringList{QStringLiteral("--lowtemp"), QStringLiteral("off")});
    QCOMPARE(on.status, 0);
    QCOMPARE(off.status, 0);
    QCOMPARE(Rates(off.out, QStringLiteral("合計")),
             (QStringList{"0.0014", "1.6047", "18.7298", "44.1188", "59.4790", "66.0087"}));
    QCOMPARE(Rates(on.out, QStringLiteral("合計")).value(1), QStringLiteral("8.0234"));
}

void TestSabrimoCalc::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("ratios add up to 99")
        << (QStringList{"leaf"} + Fixture("ratio-99.ini", "worked-example.txt"))
        << QStringLiteral("sabrimo-calc: 混植比率が 100% でありません.\n");
    QTest::newRow("negative generation count")
        << (QStringList{"leaf", "--generations", "-1"} + Fixture("worked-example.ini", "worked-example.txt"))
        << QStringLiteral("sabrimo-calc: 範囲チェックエラー.\n");
    QTest::newRow("named table missing")
        << (QStringList{"leaf", "--table", kFixtures + "missing.txt", "--ini", kFixtures + "worked-example.ini"})
        << QStringLiteral("sabrimo-calc: ファイル %1 がありません.\n").arg(QDir::toNativeSeparators(kFixtures + "missing.txt"));
    QTest::newRow("settings not CP932")
        << (QStringList{"leaf"} + Fixture("not-cp932.ini", "worked-example.txt"))
        << QStringLiteral("sabrimo-calc: ファイル %1 は Shift-JIS (CP932) のテキストではありません.\n")
               .arg(QDir::toNativeSeparators(kFixtures + "not-cp932.ini"));
    QTest::newRow("table is a folder")
        << (QStringList{"leaf", "--table", kFixtures, "--ini", kFixtures + "worked-example.ini"})
        << QStringLiteral("sabrimo-calc: %1 はファイルではなくフォルダです.\n").arg(QDir::toNativeSeparators(kFixtures));
}

void TestSabrimoCalc::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = Calc(arguments);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, message);
    QCOMPARE(run.out, QString());
}

void TestSabrimoCalc::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no mode") << QStringList{};
    QTest::newRow("unknown mode") << QStringList{"graph"};
    QTest::newRow("unknown option") << QStringList{"leaf", "--fast"};
    QTest::newRow("option without value") << QStringList{"leaf", "--ini"};
    QTest::newRow("generations not a number") << QStringList{"leaf", "--generations", "four"};
    QTest::newRow("bad switch") << QStringList{"panicle", "--lowtemp", "yes"};
    QTest::newRow("switch for leaf") << QStringList{"leaf", "--lowtemp", "off"};
}

void TestSabrimoCalc::usage()
{
    QFETCH(QStringList, arguments);
    const Run run = Calc(arguments);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(QStringLiteral("usage: sabrimo-calc leaf|panicle")), qPrintable(run.err));
    QCOMPARE(run.out, QString());
}

QTEST_GUILESS_MAIN(TestSabrimoCalc)
#include "tst_sabrimo_calc.moc"
