#include "LinuxOnlyCase.h"
#include "CalcRun.h"
#include "leaf/InheritTable.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "AddressSpaceLimit.h"

namespace {

const QString kFixtures = QStringLiteral(SABRIMO_FIXTURES "/calc/");
const QString kAmedas = QStringLiteral(SABRIMO_FIXTURES "/amedas/");

// Runs a bash script with $1 the program, $2 the fixture folder and $3 a
// folder for the script's own files: pipes, process substitution, limits
// and redirections are the shell's.
Run Shell(const QString& script, const QString& folder = QDir::tempPath())
{
    QProcess process;
    process.start(QStringLiteral("bash"), {QStringLiteral("-c"), script, QStringLiteral("bash"),
                                           QStringLiteral(SABRIMO_CALC), QStringLiteral(SABRIMO_FIXTURES), folder});
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// What a run wrote to standard output, byte for byte; empty when it failed.
QByteArray CalcBytes(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(SABRIMO_CALC), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

QStringList Fixture(const QString& ini, const QString& table)
{
    return {QStringLiteral("--ini"), kFixtures + ini, QStringLiteral("--table"), kFixtures + table};
}

// The coefficient of the twelve days of August 2008 in the weather fixture.
QStringList Coefficient(const QString& ini)
{
    return {QStringLiteral("coefficient"), QStringLiteral("--amedas"), kAmedas + "morioka-2008-08.csv",
            QStringLiteral("--ini"), kAmedas + ini};
}

// The day lines of the fixture from August 1, 2, 3 and 5: the daily mean
// and the running sum of 20 minus the means below 20.
const QStringList kFromAugust1st{
    "2008/08/01 445.2/24 19.1", "2008/08/02 414.0/24 17.4", "2008/08/03 505.2/24 21.4",
    "2008/08/04 471.6/24 20.4", "2008/08/05 394.8/24 16.8", "2008/08/06 361.2/24 15.13",
    "2008/08/07 454.8/24 19.14", "2008/08/08 486.0/24 20.14", "2008/08/09 466.8/24 19.15",
    "2008/08/10 421.2/24 18.17", "2008/08/11 385.2/24 16.21", "2008/08/12 433.2/24 18.23"};
const QStringList kFromAugust2nd{
    "2008/08/02 414.0/24 17.3", "2008/08/03 505.2/24 21.3", "2008/08/04 471.6/24 20.3",
    "2008/08/05 394.8/24 16.7", "2008/08/06 361.2/24 15.12", "2008/08/07 454.8/24 19.13",
    "2008/08/08 486.0/24 20.13", "2008/08/09 466.8/24 19.14", "2008/08/10 421.2/24 18.16",
    "2008/08/11 385.2/24 16.20"};
const QStringList kFromAugust3rd{
    "2008/08/03 505.2/24 21.0", "2008/08/04 471.6/24 20.0", "2008/08/05 394.8/24 16.4",
    "2008/08/06 361.2/24 15.9", "2008/08/07 454.8/24 19.10", "2008/08/08 486.0/24 20.10",
    "2008/08/09 466.8/24 19.11", "2008/08/10 421.2/24 18.13", "2008/08/11 385.2/24 16.17",
    "2008/08/12 433.2/24 18.19"};
const QStringList kFromAugust5th{
    "2008/08/05 394.8/24 16.4", "2008/08/06 361.2/24 15.9", "2008/08/07 454.8/24 19.10",
    "2008/08/08 486.0/24 20.10", "2008/08/09 466.8/24 19.11", "2008/08/10 421.2/24 18.13",
    "2008/08/11 385.2/24 16.17", "2008/08/12 433.2/24 18.19"};

QString Output(const QStringList& days, const QString& coefficient)
{
    return (days + QStringList{coefficient}).join(u'\n') + u'\n';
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
    void coefficient_data();
    void coefficient();
    void utf8FilesReadAsTheirCp932Twins_data();
    void utf8FilesReadAsTheirCp932Twins();
    void failures_data();
    void failures();
    void usage_data();
    void usage();
    void conventions_data();
    void conventions();
    void versionAndHelp_data();
    void versionAndHelp();
    void spreadsheetForm_data();
    void spreadsheetForm();
    void scenariosEqualSingleRuns_data();
    void scenariosEqualSingleRuns();
    void scenariosOfOneTitleAreToldApart();
    void streams_data();
    void streams();
    void weatherEncodings_data();
    void weatherEncodings();
    void helpNamesWeatherEncodings();
    void lostOutput_data();
    void lostOutput();
    void outOfMemory_data();
    void outOfMemory();
    void inputBeyondItsCap_data();
    void inputBeyondItsCap();
    void namesAreTheirBytes();
    void outputNearTheMemoryLimit();
    void textCellsAreNoFormulas_data();
    void textCellsAreNoFormulas();
    void cutScenarioIsSaid_data();
    void cutScenarioIsSaid();

private:
    QTemporaryDir m_folder;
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

void TestSabrimoCalc::coefficient_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");

    // 計算開始日 2008/08/02; a stored period of 5 days goes to the least, 10.
    QTest::newRow("first day from the settings") << Coefficient("dates.ini") << Output(kFromAugust2nd, "1.2");
    // Blank dates and 12 days: the 289 table rows leave the heading date
    // at row 289 - 12 x 24 = 1, and the first day follows it. The data end
    // after the 12th day.
    QTest::newRow("blank dates") << Coefficient("blank-dates.ini") << Output(kFromAugust1st, "1.23");
    // No [Params]: 10 days, so the heading and first day are at row 49.
    QTest::newRow("no Params section") << Coefficient("no-params.ini") << Output(kFromAugust3rd, "1.19");
    QTest::newRow("first day and factor given")
        << (Coefficient("dates.ini") + QStringList{"--from", "2008/8/5", "--factor", "0.02"})
        << Output(kFromAugust5th, "1.38");
    // The heading date is proposed with the stored 12 days, as the window
    // does on reading; the period given then shortens the list.
    QTest::newRow("period given") << (Coefficient("blank-dates.ini") + QStringList{"--days", "10"})
                                  << Output(kFromAugust1st.mid(0, 10), "1.17");
    // A real download of the weather agency's page, read as the window
    // reads it; its reading at 2020/10/1 12:00 is missing.
    QTest::newRow("download of the weather agency's page")
        << QStringList{"coefficient", "--amedas",
                       SABRIMO_FIXTURES "/amedas-real/asahikawa_hourly_temp-snow_2020-10-01_to_2021-05-02_cp932.csv",
                       "--ini", kAmedas + "dates.ini", "--from", "2020/10/01", "--days", "10"}
        << Output({"2020/10/01 307.6/23 13.7", "2020/10/02 359.1/24 15.12", "2020/10/03 401.1/24 17.15",
                   "2020/10/04 357.8/24 15.20", "2020/10/05 332.0/24 14.26", "2020/10/06 297.4/24 12.34",
                   "2020/10/07 293.7/24 12.42", "2020/10/08 253.0/24 11.51", "2020/10/09 227.6/24  9.62",
                   "2020/10/10 220.5/24  9.73"},
                  "1.73");
}

void TestSabrimoCalc::coefficient()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    const Run run = Calc(arguments);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, output);
}

void TestSabrimoCalc::utf8FilesReadAsTheirCp932Twins_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("utf8"); // of ini and table, the files read as UTF-8

    for (const QString& mode : {QStringLiteral("leaf"), QStringLiteral("panicle")}) {
        QTest::addRow("%s: table with the mark", qPrintable(mode))
            << mode << "worked-example.ini" << "utf8-mark-example.txt" << QStringList{"utf8-mark-example.txt"};
        QTest::addRow("%s: settings with the mark", qPrintable(mode))
            << mode << "utf8-mark-example.ini" << "worked-example.txt" << QStringList{"utf8-mark-example.ini"};
        QTest::addRow("%s: both", qPrintable(mode)) << mode << "utf8-mark-example.ini" << "utf8-mark-example.txt"
                                                     << QStringList{"utf8-mark-example.ini", "utf8-mark-example.txt"};
        QTest::addRow("%s: table without the mark, not CP932", qPrintable(mode))
            << mode << "worked-example.ini" << "utf8-not-cp932.txt" << QStringList{"utf8-not-cp932.txt"};
    }
}

// A table or settings file that another program saved as UTF-8 gives the
// output of its CP932 twin, and one line says that it was read as UTF-8.
void TestSabrimoCalc::utf8FilesReadAsTheirCp932Twins()
{
    QFETCH(QString, mode);
    QFETCH(QString, ini);
    QFETCH(QString, table);
    QFETCH(QStringList, utf8);

    QTemporaryDir twins;
    QStringList twinArguments{mode};
    QString notices;
    for (const auto& [option, name] : {std::pair{QStringLiteral("--ini"), ini}, std::pair{QStringLiteral("--table"), table}}) {
        QFile file(kFixtures + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QFile twin(twins.filePath(name));
        QVERIFY(twin.open(QIODevice::WriteOnly));
        twin.write(utf8.contains(name) ? Cp932::Encode(Cp932::DecodeUtf8(bytes), QString()) : bytes);
        twin.close();
        twinArguments << option << twin.fileName();
        if (utf8.contains(name))
            notices += QStringLiteral("sabrimo-calc: %1\n").arg(TextFile::Utf8Notice(kFixtures + name));
    }
    const Run expected = Calc(twinArguments);
    QCOMPARE(expected.err, QString());
    QCOMPARE(expected.status, 0);
    QVERIFY(expected.out.contains(QStringLiteral("\n")));

    const Run run = Calc(QStringList{mode} + Fixture(ini, table));
    QCOMPARE(run.err, notices);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, expected.out);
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
    QTest::newRow("table after a UTF-8 mark with a stray byte")
        << (QStringList{"leaf"} + Fixture("worked-example.ini", "utf8-mark-stray-byte.txt"))
        << QStringLiteral("sabrimo-calc: ファイル %1 は UTF-8 のテキストではありません.\n")
               .arg(QDir::toNativeSeparators(kFixtures + "utf8-mark-stray-byte.txt"));
    QTest::newRow("table is a folder")
        << (QStringList{"leaf", "--table", kFixtures, "--ini", kFixtures + "worked-example.ini"})
        << QStringLiteral("sabrimo-calc: %1 はファイルではなくフォルダです.\n").arg(QDir::toNativeSeparators(kFixtures));
    // 40 days need more rows than the data have: no heading date is
    // proposed, and the first day was given neither on the command line nor
    // in the settings; the window's blank date mask is not quoted.
    QTest::newRow("no first day for a long period")
        << Coefficient("long-period.ini")
        << QStringLiteral("sabrimo-calc: 計算開始日がありません。--from がなく、設定ファイル %1 に計算開始日も出穂日もなく、"
                          "気象データも低温計算期間に足りないため決められません。--from YYYY/MM/DD で指定してください.\n")
               .arg(QDir::toNativeSeparators(kAmedas + "long-period.ini"));
    QTest::newRow("first day in the settings is no date")
        << Coefficient("half-date.ini")
        << QStringLiteral("sabrimo-calc: 設定ファイル %1 の計算開始日 '2008/08/  ' は日付ではありません。"
                          "--from YYYY/MM/DD で指定してください.\n")
               .arg(QDir::toNativeSeparators(kAmedas + "half-date.ini"));
    QTest::newRow("first day given is no date")
        << (Coefficient("dates.ini") + QStringList{"--from", "2008/13/01"})
        << QStringLiteral("sabrimo-calc: '2008/13/01' は日付ではありません.\n");
    // A weather file's text ends at its first NUL character: a device of
    // zeros is an empty file, read no further.
    QTest::newRow("weather device of zeros")
        << QStringList{"coefficient", "--amedas", "/dev/zero", "--ini", kAmedas + "dates.ini"}
        << QStringLiteral("sabrimo-calc: 指定されたAMeDASデータには計算期間の気温がありません.\n");
    // A period after the data: the message alone, no day list, as the
    // AMeDAS window shows it.
    QTest::newRow("period after the data")
        << (Coefficient("dates.ini") + QStringList{"--from", "2008/09/01"})
        << QStringLiteral("sabrimo-calc: 指定されたAMeDASデータには計算期間の気温がありません.\n");
    QTest::newRow("weather file missing")
        << QStringList{"coefficient", "--amedas", kAmedas + "missing.csv", "--ini", kAmedas + "dates.ini"}
        << QStringLiteral("sabrimo-calc: ファイル %1 がありません.\n").arg(QDir::toNativeSeparators(kAmedas + "missing.csv"));
    QTest::newRow("weather line with too few items")
        << QStringList{"coefficient", "--amedas", kAmedas + "too-few-items.csv", "--ini", kAmedas + "dates.ini"}
        << QStringLiteral("sabrimo-calc: 指定されたAMeDASデータは項目数が少ないため使用できません.\n");
}

void TestSabrimoCalc::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    if (QTest::currentDataTag() == QLatin1String("weather device of zeros"))
        SABRIMO_LINUX_ONLY_CASE("/dev/zero is Linux's");
    const Run run = Calc(arguments);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, message);
    QCOMPARE(run.out, QString());
}

void TestSabrimoCalc::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString noMode = QStringLiteral("leaf、panicle、save-scenario か coefficient を指定してください");
    QTest::newRow("no mode") << QStringList{} << noMode;
    QTest::newRow("unknown mode") << QStringList{"graph"} << noMode;
    QTest::newRow("second mode") << QStringList{"leaf", "panicle"} << QStringLiteral("不明な引数です: panicle");
    QTest::newRow("unknown option") << QStringList{"leaf", "--fast"} << QStringLiteral("不明な引数です: --fast");
    QTest::newRow("unknown short option") << QStringList{"leaf", "-x"} << QStringLiteral("不明な引数です: -x");
    QTest::newRow("option without value") << QStringList{"leaf", "--ini"} << QStringLiteral("--ini には値が必要です");
    QTest::newRow("value after a switch") << QStringList{"leaf", "--equal=yes"}
                                          << QStringLiteral("--equal は値をとりません: --equal=yes");
    QTest::newRow("generations not a number") << QStringList{"leaf", "--generations", "four"}
                                              << QStringLiteral("--generations は整数です: four");
    QTest::newRow("generations not a number after =") << QStringList{"leaf", "--generations=four"}
                                                      << QStringLiteral("--generations は整数です: four");
    QTest::newRow("bad switch") << QStringList{"panicle", "--lowtemp", "yes"} << QStringLiteral("--lowtemp は on か off です: yes");
    QTest::newRow("switch for leaf") << QStringList{"leaf", "--lowtemp", "off"}
                                     << QStringLiteral("--lowtemp は panicle か save-scenario でのみ使えます");
    QTest::newRow("coefficient without weather file") << QStringList{"coefficient", "--ini", "x.ini"}
                                                      << QStringLiteral("coefficient には --amedas FILE が必要です");
    QTest::newRow("weather file without name") << QStringList{"coefficient", "--amedas"}
                                               << QStringLiteral("--amedas には値が必要です");
    QTest::newRow("weather file for leaf") << QStringList{"leaf", "--amedas", "x.csv"}
                                           << QStringLiteral("--amedas は coefficient でのみ使えます");
    QTest::newRow("generations for coefficient")
        << QStringList{"coefficient", "--amedas", "x.csv", "--generations", "2"}
        << QStringLiteral("--generations は leaf か panicle か save-scenario でのみ使えます");
    const QString days = QStringLiteral("--days は 10 から 40 までの整数です: %1");
    QTest::newRow("9 days") << QStringList{"coefficient", "--amedas", "x.csv", "--days", "9"} << days.arg("9");
    QTest::newRow("41 days") << QStringList{"coefficient", "--amedas", "x.csv", "--days", "41"} << days.arg("41");
    QTest::newRow("days not a whole number") << QStringList{"coefficient", "--amedas", "x.csv", "--days", "10.5"}
                                             << days.arg("10.5");
    const QString factor = QStringLiteral("--factor は 0 以上の数です: %1");
    QTest::newRow("negative factor") << QStringList{"coefficient", "--amedas", "x.csv", "--factor", "-1"} << factor.arg("-1");
    QTest::newRow("small negative factor after =") << QStringList{"coefficient", "--amedas", "x.csv", "--factor=-0.001"}
                                                   << factor.arg("-0.001");
    QTest::newRow("negative factor with exponent") << QStringList{"coefficient", "--amedas", "x.csv", "--factor", " -1e-3 "}
                                                   << factor.arg(" -1e-3 ");
    const QString withScenario = QStringLiteral("--scenario は %1 と一緒には使えません");
    QTest::newRow("scenario with a settings file") << QStringList{"leaf", "--scenario", "a.sabrimo", "--ini", "x.ini"}
                                                   << withScenario.arg("--ini");
    QTest::newRow("scenario with a table") << QStringList{"panicle", "--table", "x.txt", "--scenario", "a.sabrimo"}
                                           << withScenario.arg("--table");
    QTest::newRow("scenario with generations") << QStringList{"leaf", "--scenario", "a.sabrimo", "--generations", "2"}
                                               << withScenario.arg("--generations");
    QTest::newRow("scenario with the switch") << QStringList{"panicle", "--scenario", "a.sabrimo", "--lowtemp", "off"}
                                              << withScenario.arg("--lowtemp");
    QTest::newRow("scenario for coefficient") << QStringList{"coefficient", "--amedas", "x.csv", "--scenario", "a.sabrimo"}
                                              << QStringLiteral("--scenario は leaf か panicle でのみ使えます");
    QTest::newRow("save-scenario without --out") << QStringList{"save-scenario", "--ini", "x.ini"}
                                                 << QStringLiteral("save-scenario には --out FILE が必要です");
    QTest::newRow("--out for leaf") << QStringList{"leaf", "--out", "a.sabrimo"}
                                    << QStringLiteral("--out は save-scenario でのみ使えます");
    const QString spreadsheet = QStringLiteral("--excel は leaf か panicle でのみ使えます");
    QTest::newRow("spreadsheet form for coefficient") << QStringList{"coefficient", "--amedas", "x.csv", "--excel"}
                                                      << spreadsheet;
    QTest::newRow("spreadsheet form for save-scenario") << QStringList{"save-scenario", "--out", "a.sabrimo", "--excel"}
                                                        << spreadsheet;
}

// A mistake is named on the first line, the usage follows, and nothing
// is calculated.
void TestSabrimoCalc::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = Calc(arguments);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err.section(u'\n', 0, 0), QStringLiteral("sabrimo-calc: ") + message);
    QVERIFY2(run.err.section(u'\n', 1).startsWith(QStringLiteral("使い方: sabrimo-calc leaf")), qPrintable(run.err));
    QVERIFY2(run.err.endsWith(QStringLiteral("詳しくは「sabrimo-calc --help」を見てください。\n")), qPrintable(run.err));
    QCOMPARE(run.out, QString());
}

void TestSabrimoCalc::conventions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("sameAs");
    const QString ini = kFixtures + "worked-example.ini";
    const QString table = kFixtures + "worked-example.txt";
    QTest::newRow("values after =") << QStringList{"leaf", "--ini=" + ini, "--table=" + table, "--generations=3"}
                                    << QStringList{"leaf", "--ini", ini, "--table", table, "--generations", "3"};
    QTest::newRow("options before the mode") << QStringList{"--ini", ini, "--table", table, "panicle"}
                                             << QStringList{"panicle", "--ini", ini, "--table", table};
    QTest::newRow("short help") << QStringList{"-h"} << QStringList{"--help"};
    QTest::newRow("help beside a mode") << QStringList{"leaf", "--help"} << QStringList{"--help"};
}

// The command line follows the conventions of QCommandLineParser and GNU:
// each pair of command lines gives the same output.
void TestSabrimoCalc::conventions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, sameAs);
    const Run run = Calc(arguments);
    const Run expected = Calc(sameAs);
    QCOMPARE(expected.status, 0);
    QVERIFY(!expected.out.isEmpty());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, expected.out);
}

void TestSabrimoCalc::versionAndHelp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("start");
    QTest::newRow("version") << QStringList{"--version"}
                             << QStringLiteral("sabrimo-calc (SABRIMO) " SABRIMO_PROJECT_VERSION "\n");
    QTest::newRow("version beside a mode") << QStringList{"coefficient", "--version"}
                                           << QStringLiteral("sabrimo-calc (SABRIMO) " SABRIMO_PROJECT_VERSION "\n");
    QTest::newRow("help") << QStringList{"--help"} << QStringLiteral("使い方: sabrimo-calc leaf [--ini FILE]");
}

// The version is the project's, from the executable's version block, the
// one the windows' captions show.
void TestSabrimoCalc::versionAndHelp()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, start);
    const Run run = Calc(arguments);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.startsWith(start), qPrintable(run.out));
}

void TestSabrimoCalc::spreadsheetForm_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("header");
    const QStringList files = Fixture("worked-example.ini", "worked-example.txt");
    QTest::newRow("leaf") << (QStringList{"leaf"} + files) << QByteArray("record,series,generation,value");
    QTest::newRow("panicle") << (QStringList{"panicle"} + files) << QByteArray("record,step,day,damage_rate");
    const QString scenario = m_folder.filePath(QStringLiteral("spreadsheet.sabrimo"));
    if (!QFile::exists(scenario))
        Calc(QStringList{"save-scenario", "--out", scenario} + files);
    QTest::newRow("panicle of scenarios") << QStringList{"panicle", "--scenario", scenario, "--scenario", scenario}
                                          << QByteArray("scenario,record,step,day,damage_rate");
}

// The plain CSV is UTF-8 without a byte-order mark, with LF line ends;
// --excel writes the same records led by the mark, each ended by CR LF,
// as the graph window's CSV save writes them.
void TestSabrimoCalc::spreadsheetForm()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, header);
    QByteArray plain = CalcBytes(arguments);
    const QByteArray spreadsheet = CalcBytes(arguments + QStringList{"--excel"});
    QVERIFY2(plain.startsWith(header + "\n"), plain.left(80).constData());
    QVERIFY(!plain.contains('\r'));
    QVERIFY(spreadsheet.startsWith("\xEF\xBB\xBF" + header + "\r\n"));
    QVERIFY(plain.count('\n') > 10);
    QCOMPARE(spreadsheet, "\xEF\xBB\xBF" + plain.replace("\n", "\r\n"));
}

void TestSabrimoCalc::scenariosEqualSingleRuns_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("leaf") << "leaf";
    QTest::newRow("panicle") << "panicle";
}

// Two scenarios saved from two sets of files, one with its own generation
// count, equal-mixture and low-temperature switches, give in one run the
// rows the two single runs give, each led by the scenario's name.
void TestSabrimoCalc::scenariosEqualSingleRuns()
{
    QFETCH(QString, mode);
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("first.sabrimo"));
    const QString second = folder.filePath(QStringLiteral("second.sabrimo"));
    const QStringList firstFiles = Fixture("worked-example.ini", "worked-example.txt");
    const QStringList secondFiles = Fixture("quarter-share.ini", "both-susceptible.txt");
    const QStringList secondSwitches{QStringLiteral("--generations"), QStringLiteral("6"), QStringLiteral("--equal"),
                                     QStringLiteral("--lowtemp"), QStringLiteral("off")};
    QCOMPARE(Calc(QStringList{QStringLiteral("save-scenario")} + firstFiles + QStringList{QStringLiteral("--out"), first}).status, 0);
    QCOMPARE(Calc(QStringList{QStringLiteral("save-scenario")} + secondFiles + secondSwitches
                  + QStringList{QStringLiteral("--out"), second})
                 .status,
             0);

    // The switches a single run is given that only panicle knows.
    QStringList single = secondSwitches;
    if (mode == QLatin1String("leaf"))
        single.remove(3, 2);
    const Run one = Calc(QStringList{mode} + firstFiles);
    const Run two = Calc(QStringList{mode} + secondFiles + single);
    const Run both = Calc({mode, QStringLiteral("--scenario"), first, QStringLiteral("--scenario"), second});
    QCOMPARE(one.status, 0);
    QCOMPARE(two.status, 0);
    QCOMPARE(both.status, 0);
    QVERIFY2(both.err.isEmpty(), qPrintable(both.err));

    QStringList expected;
    const auto lead = [](const Run& run, const QString& name, QStringList& lines) {
        QStringList rows = run.out.split(u'\n', Qt::SkipEmptyParts);
        const QString header = rows.takeFirst();
        for (const QString& row : rows)
            lines.append(name + u',' + row);
        return header;
    };
    // Each scenario goes by its title, or by its file's name without one.
    const QString header = lead(one, QStringLiteral("例題 (2 系統 50:50)"), expected);
    lead(two, QStringLiteral("second.sabrimo"), expected);
    QStringList got = both.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(got.takeFirst(), QStringLiteral("scenario,") + header);
    QCOMPARE(got, expected);
}

// Two scenarios of one title, as a copy of a file gives them, are told
// apart by their files' names in the column that leads every row.
void TestSabrimoCalc::scenariosOfOneTitleAreToldApart()
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("first.sabrimo"));
    const QString copy = folder.filePath(QStringLiteral("copy.sabrimo"));
    QCOMPARE(Calc(QStringList{QStringLiteral("save-scenario")} + Fixture("worked-example.ini", "worked-example.txt")
                  + QStringList{QStringLiteral("--out"), first})
                 .status,
             0);
    QVERIFY(QFile::copy(first, copy));
    const Run run = Calc({QStringLiteral("leaf"), QStringLiteral("--scenario"), first, QStringLiteral("--scenario"), copy});
    QCOMPARE(run.status, 0);
    QSet<QString> names;
    const QStringList rows = run.out.split(u'\n', Qt::SkipEmptyParts).mid(1);
    for (const QString& row : rows)
        names.insert(row.section(u',', 0, 0));
    QCOMPARE(names, (QSet<QString>{QStringLiteral("例題 (2 系統 50:50) (first.sabrimo)"),
                                   QStringLiteral("例題 (2 系統 50:50) (copy.sabrimo)")}));
    QCOMPARE(rows.first().section(u',', 0, 0), QStringLiteral("例題 (2 系統 50:50) (first.sabrimo)"));
}

void TestSabrimoCalc::streams_data()
{
    QTest::addColumn<QString>("fromFiles");
    QTest::addColumn<QString>("fromStreams");
    const QString coefficient = QStringLiteral("\"$1\" coefficient --amedas %1 --ini %2");
    const QString leaf = QStringLiteral("\"$1\" leaf --ini %1 --table %2");
    const QString weather = QStringLiteral("\"$2/amedas/morioka-2008-08.csv\"");
    const QString dates = QStringLiteral("\"$2/amedas/dates.ini\"");
    const QString ini = QStringLiteral("\"$2/calc/worked-example.ini\"");
    const QString table = QStringLiteral("\"$2/calc/worked-example.txt\"");
    const auto stream = [](const QString& file) { return QStringLiteral("<(cat %1)").arg(file); };

    QTest::newRow("weather file through a pipe")
        << coefficient.arg(weather, dates) << QStringLiteral("cat %1 | %2").arg(weather, coefficient.arg(QStringLiteral("/dev/stdin"), dates));
    QTest::newRow("weather file through process substitution")
        << coefficient.arg(weather, dates) << coefficient.arg(stream(weather), dates);
    // The stored first day and period.
    QTest::newRow("settings for the coefficient through process substitution")
        << coefficient.arg(weather, dates) << coefficient.arg(weather, stream(dates));
    QTest::newRow("settings for the leaf blast through process substitution")
        << leaf.arg(ini, table) << leaf.arg(stream(ini), table);
    QTest::newRow("table through process substitution") << leaf.arg(ini, table) << leaf.arg(ini, stream(table));
    // Editors that save as UTF-8 put a byte-order mark before the first section.
    QTest::newRow("settings led by a byte-order mark")
        << leaf.arg(ini, table) << leaf.arg(QStringLiteral("<(printf '\\357\\273\\277'; cat %1)").arg(ini), table);
}

// A stream can be read only once: every key must come from that one read.
void TestSabrimoCalc::streams()
{
    SABRIMO_LINUX_ONLY_CASE("made with a POSIX shell: pipes, process substitution, /dev/full, ulimit");
    QFETCH(QString, fromFiles);
    QFETCH(QString, fromStreams);
    const Run files = Shell(fromFiles);
    const Run streams = Shell(fromStreams);
    QCOMPARE(files.status, 0);
    QCOMPARE(streams.err, QString());
    QCOMPARE(streams.status, 0);
    QCOMPARE(streams.out, files.out);
}

void TestSabrimoCalc::weatherEncodings_data()
{
    QTest::addColumn<QByteArray>("prefix");
    QTest::newRow("UTF-8") << QByteArray();
    QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF");
}

// The real download of one day at Haneda, stored as UTF-8: 24 readings
// adding up to 161.5, a mean of 6.73, 20 - 6.73 = 13.27 below 20.
void TestSabrimoCalc::weatherEncodings()
{
    QFETCH(QByteArray, prefix);
    QFile source(QStringLiteral(SABRIMO_FIXTURES "/amedas-real/haneda_hourly_multi-element_2020-01-01_utf8.csv"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString path = m_folder.filePath(QStringLiteral("haneda.csv"));
    QFile copy(path);
    QVERIFY(copy.open(QIODevice::WriteOnly));
    QVERIFY(copy.write(prefix + source.readAll()) > 0);
    copy.close();

    const Run run = Calc({"coefficient", "--amedas", path, "--ini", kAmedas + "dates.ini", "--from", "2020/01/01",
                          "--days", "10"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, Output({"2020/01/01 161.5/24  7.13"}, "1.13"));
}

void TestSabrimoCalc::helpNamesWeatherEncodings()
{
    const Run run = Calc({"--help"});
    QCOMPARE(run.status, 0);
    const qsizetype from = run.out.indexOf(QStringLiteral("--amedas FILE  "));
    QVERIFY(from >= 0);
    const QString weather = run.out.mid(from, run.out.indexOf(QStringLiteral("--from"), from) - from);
    QVERIFY2(weather.contains(QStringLiteral("UTF-8")) && weather.contains(QStringLiteral("BOM"))
                 && weather.contains(QStringLiteral("CP932")),
             qPrintable(weather));
}

void TestSabrimoCalc::lostOutput_data()
{
    QTest::addColumn<QString>("script");
    const QString leaf = QStringLiteral("\"$1\" leaf --generations 100 --ini \"$2/calc/worked-example.ini\" "
                                        "--table \"$2/calc/worked-example.txt\"");
    QTest::newRow("full disk") << leaf + QStringLiteral(" > /dev/full");
    QTest::newRow("closed standard output") << leaf + QStringLiteral(" >&-");
    // 1 KiB, less than the 600 lines.
    QTest::newRow("file-size limit") << QStringLiteral("ulimit -f 1; ") + leaf + QStringLiteral(" > \"$3/out.csv\"");
    QTest::newRow("help on a full disk") << QStringLiteral("\"$1\" --help > /dev/full");
    // The byte-order mark is the first write.
    QTest::newRow("spreadsheet form on a full disk") << leaf + QStringLiteral(" --excel > /dev/full");
}

void TestSabrimoCalc::lostOutput()
{
    SABRIMO_LINUX_ONLY_CASE("made with a POSIX shell: pipes, process substitution, /dev/full, ulimit");
    QFETCH(QString, script);
    const Run run = Shell(script, m_folder.path());
    QCOMPARE(run.err, QStringLiteral("sabrimo-calc: 標準出力に書き込めません.\n"));
    QCOMPARE(run.status, 1);
}

void TestSabrimoCalc::outOfMemory_data()
{
    QTest::addColumn<QString>("script");
    const QString dates = QStringLiteral(" --ini \"$2/amedas/dates.ini\"");
    QTest::newRow("weather stream without end")
        << QStringLiteral("ulimit -v 1000000; yes 47401,2008/08/01,1,0.0,17.4,0.3 | \"$1\" coefficient --amedas /dev/stdin")
               + dates;
    QTest::newRow("weather file beyond the address-space limit")
        << QStringLiteral("ulimit -v 250000; \"$1\" coefficient --amedas \"$3/large.csv\"") + dates;
    // A line name of 3,000 characters and no spread (A = 0), so that the
    // calculation is small and the CSV is large: 240,000 lines of the name
    // are 1.4 GB of text.
    QTest::newRow("output beyond the address-space limit")
        << QStringLiteral("ulimit -v 1000000; \"$1\" leaf --generations 120000 --ini \"$2/calc/no-spread.ini\" "
                          "--table \"$2/calc/long-name.txt\"");
}

void TestSabrimoCalc::outOfMemory()
{
    SABRIMO_LINUX_ONLY_CASE("made with a POSIX shell: pipes, process substitution, /dev/full, ulimit");
    SkipUnderAddressSanitizer();
    QFETCH(QString, script);
    // 66 MB in the older layout: 2,000,000 hours of one August day.
    const QString large = m_folder.filePath(QStringLiteral("large.csv"));
    if (!QFile::exists(large)) {
        QFile file(large);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QFile heading(kAmedas + "morioka-2008-08.csv");
        QVERIFY(heading.open(QIODevice::ReadOnly));
        for (int line = 0; line < 4; ++line)
            QVERIFY(file.write(heading.readLine()) > 0);
        const QByteArray hours = QByteArray("47401,2008/08/01,1,0.0,17.4,0.3\r\n").repeated(2000000);
        QCOMPARE(file.write(hours), hours.size());
    }
    const Run run = Shell(script, m_folder.path());
    QCOMPARE(run.err, QStringLiteral("sabrimo-calc: メモリが足りません.\n"));
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
}

// 60,000 lines of the long name, 180 MB of text, fit under the limit when
// the text is not copied whole to be written.
void TestSabrimoCalc::outputNearTheMemoryLimit()
{
    SABRIMO_LINUX_ONLY_CASE("made with a POSIX shell: pipes, process substitution, /dev/full, ulimit");
    SkipUnderAddressSanitizer();
    const Run run = Shell(QStringLiteral("ulimit -v 1000000; \"$1\" leaf --generations 30000 --ini "
                                         "\"$2/calc/no-spread.ini\" --table \"$2/calc/long-name.txt\" | wc -l"));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("%1\n").arg(1 + 3 * 2 * 30000));
}

void TestSabrimoCalc::textCellsAreNoFormulas_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("scenarioField");
    const auto add = [](const char* row, const QString& name, const QString& field) {
        QTest::newRow(row) << name << field << field;
    };
    add("formula", "=1+1", "\"'=1+1\"");
    add("plus", "+A", "\"'+A\"");
    add("minus", "-B", "\"'-B\"");
    add("at", "@SUM(A1)", "\"'@SUM(A1)\"");
    // A name is text even when it reads as a number: it stays "-1".
    add("negative number as a name", "-1", "\"'-1\"");
    add("formula with comma and quote", "=A1,\"B\"", "\"'=A1,\"\"B\"\"\"");
    add("plain", "系統A", "系統A");
    add("inner formula sign", "A=B-1", "A=B-1");
    add("comma and quote", "系統,\"A\"", "\"系統,\"\"A\"\"\"");
    // The table keeps an empty name as a blank, a text cell of its own; an
    // empty title names the scenario by its file.
    QTest::newRow("empty") << QString() << QStringLiteral("\" \"") << QStringLiteral("cells.sabrimo");
}

// A line name or title that a spreadsheet would run as a formula is
// written as a text cell, in the record column and in the scenario column;
// the values stay numbers.
void TestSabrimoCalc::textCellsAreNoFormulas()
{
    QFETCH(QString, name);
    QFETCH(QString, field);
    QFETCH(QString, scenarioField);
    QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("sabrimo.ini"));
    const QString tablePath = folder.filePath(QStringLiteral("Inherit.txt"));
    const QString scenario = folder.filePath(QStringLiteral("cells.sabrimo"));
    QVERIFY(QFile::copy(kFixtures + "worked-example.ini", ini));
    QVERIFY(QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner));
    TIniFile(ini).WriteString(QStringLiteral("SABRIMO"), QStringLiteral("Title"), name);
    TInheritTable table;
    QVERIFY(table.LoadFile(kFixtures + "worked-example.txt"));
    table.SetCell(0, 2, name);
    TextFile::WriteCp932Lines(tablePath, table.SaveLines());

    // The first field of a row, as written (quotes and all).
    const auto firstField = [](const QString& row) {
        if (!row.startsWith(u'"'))
            return row.section(u',', 0, 0);
        qsizetype at = 1;
        while (at < row.size() && !(row[at] == u'"' && (at + 1 == row.size() || row[at + 1] != u'"')))
            at += row[at] == u'"' ? 2 : 1;
        return row.left(at + 1);
    };
    const auto leads = [&firstField](const QString& csv) {
        QStringList fields;
        for (const QString& row : csv.split(u'\n', Qt::SkipEmptyParts).mid(1)) {
            if (!fields.contains(firstField(row)))
                fields.append(firstField(row));
        }
        return fields;
    };
    const Run leaf = Calc({QStringLiteral("leaf"), QStringLiteral("--ini"), ini, QStringLiteral("--table"), tablePath});
    QCOMPARE(leaf.status, 0);
    QCOMPARE(leads(leaf.out), (QStringList{QStringLiteral("合計"), field, QStringLiteral("系統2")}));
    // The value after the name is still the bare number.
    QVERIFY2(leaf.out.contains(u'\n' + field + QStringLiteral(",Lesions,3,137.3125\n")), qPrintable(leaf.out));

    QCOMPARE(Calc({QStringLiteral("save-scenario"), QStringLiteral("--ini"), ini, QStringLiteral("--table"), tablePath,
                   QStringLiteral("--out"), scenario})
                 .status,
             0);
    const Run scenarios = Calc({QStringLiteral("panicle"), QStringLiteral("--scenario"), scenario});
    QCOMPARE(scenarios.status, 0);
    QCOMPARE(leads(scenarios.out), QStringList{scenarioField});
}

void TestSabrimoCalc::cutScenarioIsSaid_data()
{
    // The saved file's first `lines` lines, less `bytes` bytes at their end.
    QTest::addColumn<qsizetype>("lines");
    QTest::addColumn<qsizetype>("bytes");
    QTest::addColumn<QString>("missing");
    // The saved file: [SABRIMO] and its 9 keys, [P-QUORVANE] and its 13,
    // [Inherit], its 3 table lines and their count.
    QTest::newRow("cut after the first table line") << qsizetype(26) << qsizetype(0) << QStringLiteral("[Inherit] Lines");
    QTest::newRow("cut in the count") << qsizetype(29) << qsizetype(4) << QStringLiteral("[Inherit] Lines");
}

// A scenario cut short runs with the design values for what it lacks, status
// 0, and says on standard error which keys those are.
void TestSabrimoCalc::cutScenarioIsSaid()
{
    QFETCH(qsizetype, lines);
    QFETCH(qsizetype, bytes);
    QFETCH(QString, missing);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cut.sabrimo"));
    QCOMPARE(Calc(QStringList{QStringLiteral("save-scenario")} + Fixture("worked-example.ini", "worked-example.txt")
                  + QStringList{QStringLiteral("--out"), path})
                 .status,
             0);
    QByteArray text = TextFile::ReadBytes(path);
    QCOMPARE(text.count("\r\n"), 29);
    qsizetype end = 0;
    for (qsizetype line = 0; line < lines; ++line)
        end = text.indexOf("\r\n", end) + 2;
    text.truncate(end - bytes);
    TextFile::WriteBytesAtomically(path, text);
    const Run run = Calc({QStringLiteral("leaf"), QStringLiteral("--scenario"), path});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QStringLiteral("sabrimo-calc: %1: 次の項目がありません: %2\n").arg(QDir::toNativeSeparators(path), missing));
    QVERIFY2(run.out.startsWith(QStringLiteral("scenario,record,series,generation,value\n例題 (2 系統 50:50),合計,Lesions,0,")),
             qPrintable(run.out.left(200)));
}

void TestSabrimoCalc::inputBeyondItsCap_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("message");
    const QString tooLarge = QStringLiteral("sabrimo-calc: ファイル %1 は大きすぎます（上限 %2 バイト）.\n");
    const QString example = QStringLiteral(" --ini \"$2/calc/worked-example.ini\"");
    QTest::newRow("settings of zeros") << QStringLiteral("\"$1\" leaf --ini /dev/zero")
                                       << tooLarge.arg(QStringLiteral("/dev/zero"), QStringLiteral("1,048,576"));
    QTest::newRow("settings of random bytes") << QStringLiteral("\"$1\" leaf --ini /dev/urandom")
                                              << tooLarge.arg(QStringLiteral("/dev/urandom"), QStringLiteral("1,048,576"));
    QTest::newRow("table of zeros") << QStringLiteral("\"$1\" leaf --table /dev/zero") + example
                                    << tooLarge.arg(QStringLiteral("/dev/zero"), QStringLiteral("1,048,576"));
    QTest::newRow("settings through a pipe beyond the cap")
        << QStringLiteral("head -c 2000000 /dev/zero | \"$1\" leaf --ini /dev/stdin")
        << tooLarge.arg(QStringLiteral("/dev/stdin"), QStringLiteral("1,048,576"));
    // Sparse: refused by its size, nothing of it read.
    const QString huge = m_folder.filePath(QStringLiteral("huge.csv"));
    QTest::newRow("weather file beyond the cap")
        << QStringLiteral("truncate -s 536870913 \"$3/huge.csv\" && \"$1\" coefficient --amedas \"$3/huge.csv\" "
                          "--ini \"$2/amedas/dates.ini\"")
        << tooLarge.arg(huge, QStringLiteral("536,870,912"));
    QTest::newRow("scenario of zeros")
        << QStringLiteral("\"$1\" leaf --scenario /dev/zero")
        << QStringLiteral("sabrimo-calc: '/dev/zero' は通常のファイルではないため、シナリオとして読み込めません.\n");
}

// A device or a pipe without end stops at its kind's cap, at once; the
// memory limit only bounds a run that would read on.
void TestSabrimoCalc::inputBeyondItsCap()
{
    SABRIMO_LINUX_ONLY_CASE("made with a POSIX shell: pipes, /dev/zero, sparse files, ulimit");
    QFETCH(QString, script);
    QFETCH(QString, message);
    // The limit only keeps a reader that would not stop from taking the
    // machine; the cap is what stops it.
    const QString limit = kAddressSpaceLimitWorks ? QStringLiteral("ulimit -v 2000000; ") : QString();
    const Run run = Shell(limit + script, m_folder.path());
    QCOMPARE(run.err, message);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
}

// Names that are not UTF-8, as a Windows zip or an older system leaves
// them: a scenario saved under Latin-1 bytes has exactly those bytes, and a
// weather file and settings under CP932 names are read as under others.
void TestSabrimoCalc::namesAreTheirBytes()
{
    SABRIMO_LINUX_ONLY_CASE("names as bytes are Linux's");
    const QString script = QStringLiteral(
        "set -e; rm -rf \"$3/names\"; mkdir \"$3/names\"; cd \"$3/names\"; "
        "\"$1\" save-scenario --ini \"$2/calc/worked-example.ini\" --table \"$2/calc/worked-example.txt\" "
        "--out \"$(printf 'r\\351sum\\351.sabrimo')\"; "
        "cp \"$2/amedas/morioka-2008-08.csv\" \"$(printf '\\220\\267\\211\\252.csv')\"; "
        "cp \"$2/amedas/dates.ini\" \"$(printf '\\220\\267\\211\\252.ini')\"; "
        "LC_ALL=C ls | od -An -tx1 | tr -d ' \\n'; echo; "
        "\"$1\" coefficient --amedas \"$(printf '\\220\\267\\211\\252.csv')\" "
        "--ini \"$(printf '\\220\\267\\211\\252.ini')\"; "
        "\"$1\" leaf --scenario \"$(printf 'r\\351sum\\351.sabrimo')\" | head -2; "
        // Qt's removal of the temporary folder cannot reach these names.
        "cd /; rm -r \"$3/names\"");
    const Run run = Shell(script, m_folder.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(u'\n');
    const QByteArray names = QByteArray("r\xE9sum\xE9.sabrimo\n\x90\xB7\x89\xAA.csv\n\x90\xB7\x89\xAA.ini\n").toHex();
    QCOMPARE(lines.value(0), QString::fromLatin1(names));
    const Run plain = Calc({"coefficient", "--amedas", kAmedas + "morioka-2008-08.csv", "--ini", kAmedas + "dates.ini"});
    QCOMPARE(plain.status, 0);
    QVERIFY(!plain.out.isEmpty());
    QCOMPARE(lines.mid(1, lines.size() - 4).join(u'\n') + u'\n', plain.out);
    QCOMPARE(lines.value(lines.size() - 3), QStringLiteral("scenario,record,series,generation,value"));
}

QTEST_GUILESS_MAIN(TestSabrimoCalc)
#include "tst_sabrimo_calc.moc"
