/*
 * Tests how a scenario file is built from the program's settings file and table file, read back,
 * and written over those two files again. Scenario::FromFiles gathers a TScenario from the files.
 * Write and Bytes turn it into text, Read parses it back, and Install puts its values into the
 * settings file and the table. Each test works in its own temporary folder, seeded as needed with
 * kSettings and the example table. The checks cover byte-for-byte repeat saving, design values for
 * absent keys, titles with outer blanks, the panicle title, threshold and switch, errors that name
 * an unreadable file, installs that leave both files whole when they fail, and the keys a cut file
 * lacks.
 */
#include "leaf/InheritTable.h"
#include "panicle/PanicleSettings.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"
#include "scenario/Scenario.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A folder for one test's files, removed afterwards.
class ProgramFolder {
public:
    // The directory is created when the object is built and deleted with its contents when it is
    // destroyed, which is QTemporaryDir's default.
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) const { TextFile::WriteBytesAtomically(Path(name), bytes); }
    QByteArray Read(const QString& name) const { return TextFile::ReadBytes(Path(name)); }

private:
    QTemporaryDir m_dir;
};

// Looks the name up in the SABRIMO_EXAMPLES folder fixed when the test is built; a file that
// cannot be opened gives an empty array instead of an error, so a test that needs it fails at its
// later comparisons.
QByteArray Example(const char* name)
{
    QFile file(QStringLiteral(SABRIMO_EXAMPLES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's files as the windows leave them after a calculation of the
// worked example (the main window writes its grids whole, the panicle
// window its title, n and heading date).
const QByteArray kSettings = Cp932::Encode(
    QStringLiteral("; kept by the program\r\n[SABRIMO]\r\nP=10\r\nA=0.65\r\nBorder=68.65625\r\n"
                   "kin=初期伝染源病斑数(個), ,1\r\npar=混植比率(%), ,50,50\r\nTitle=例題\r\n"
                   "[P-QUORVANE]\r\nK=70\r\na=0.00002\r\nb=0.9\r\nEIL=60\r\nDay_Max=50\r\nDay_Interval=10\r\n"
                   "h=1\r\nj=1\r\nm=1\r\nTitle=穂の題\r\nn=1.07\r\nSyuseiDate=2008/08/11\r\n"
                   "[Params]\r\n出穂日=2008/08/11\r\n"),
    QString());

}

// Each private slot is one QTest test function; a slot ending in _data supplies the rows for the
// slot of the same name.
class TestScenario : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTripKeepsEveryFile();
    void openingChangesTheProgramsFiles();
    void missingKeysTakeDesignValues();
    void titlesKeepTheirBlanks_data();
    void titlesKeepTheirBlanks();
    void titleEditedByHandWins();
    void panicleTitleSwitchAndThresholdAreKept();
    void unreadableFilesAreNamed_data();
    void unreadableFilesAreNamed();
    void failedOpenLeavesBothFilesWhole();
    void cutFilesNameWhatTheyLack_data();
    void cutFilesNameWhatTheyLack();
};

void TestScenario::roundTripKeepsEveryFile()
{
    ProgramFolder folder;
    folder.Write(QStringLiteral("sabrimo.ini"), kSettings);
    folder.Write(QStringLiteral("Inherit.txt"), Example("Inherit.txt"));
    const QString settings = folder.Path(QStringLiteral("sabrimo.ini"));
    const QString table = folder.Path(QStringLiteral("Inherit.txt"));
    // kSettings holds no G, Toryo or LowTemp key, so the last three arguments supply them; the
    // checks on the read copy find them again as "6", true and false.
    TScenario scenario = Scenario::FromFiles(settings, table, QStringLiteral("6"), true, false);
    QCOMPARE(scenario.leaf.title, QStringLiteral("例題"));
    QCOMPARE(scenario.panicle.n, QStringLiteral("1.07"));
    QCOMPARE(scenario.panicleTitle, QStringLiteral("穂の題"));
    QCOMPARE(scenario.panicleThreshold, QStringLiteral("60"));
    QVERIFY(scenario.titleToPanicle);

    const QString first = folder.Path(QStringLiteral("first.sabrimo"));
    Scenario::Write(first, scenario);
    const TScenario read = Scenario::Read(first);
    QCOMPARE(read.G, QStringLiteral("6"));
    QVERIFY(read.equalMixture);
    QVERIFY(!read.panicle.lowTemperature);
    // The table's lines pass through the scenario file unchanged.
    QCOMPARE(read.tableLines, scenario.tableLines);
    // Saved again, the scenario is the same file; opened, it changes
    // neither of the program's files.
    const QString second = folder.Path(QStringLiteral("second.sabrimo"));
    Scenario::Write(second, read);
    // The second file must equal the first byte for byte, so Read keeps everything Write puts out.
    QCOMPARE(folder.Read(QStringLiteral("second.sabrimo")), folder.Read(QStringLiteral("first.sabrimo")));
    const QByteArray tableBefore = folder.Read(QStringLiteral("Inherit.txt"));
    Scenario::Install(read, settings, table);
    // Installing the same values leaves the settings file byte-identical to kSettings, its leading
    // comment line and key order included.
    QCOMPARE(folder.Read(QStringLiteral("sabrimo.ini")), kSettings);
    QCOMPARE(folder.Read(QStringLiteral("Inherit.txt")), tableBefore);
}

void TestScenario::openingChangesTheProgramsFiles()
{
    ProgramFolder source;
    source.Write(QStringLiteral("sabrimo.ini"), kSettings);
    source.Write(QStringLiteral("Inherit.txt"), Example("Inherit.txt"));
    TScenario scenario = Scenario::FromFiles(source.Path(QStringLiteral("sabrimo.ini")),
                                             source.Path(QStringLiteral("Inherit.txt")), QStringLiteral("4"), false, true);
    // Cells 2 and 3 and K are changed, so the later comparison shows whether Install carried
    // edited values into the new files.
    scenario.leaf.ratioCells[2] = QStringLiteral("100");
    scenario.leaf.ratioCells[3] = QString();
    scenario.panicle.K = QStringLiteral("80");
    scenario.headingDate = 0.0;
    TInheritTable table;
    // The table is edited through TInheritTable and saved back, so the lines keep the form the
    // table itself writes.
    table.LoadLines(scenario.tableLines);
    table.SetCell(0, 2, QStringLiteral("系統A"));
    table.SetCell(0, 3, QStringLiteral("系統B"));
    scenario.tableLines = table.SaveLines();

    ProgramFolder target;
    // The target settings file starts with an unrelated section, which must still lead the file
    // after Install (checked at the end).
    target.Write(QStringLiteral("sabrimo.ini"), "[Files]\r\nAMeDAS=x.csv\r\n");
    const QString settings = target.Path(QStringLiteral("sabrimo.ini"));
    const QString tablePath = target.Path(QStringLiteral("Inherit.txt"));
    Scenario::Install(scenario, settings, tablePath);
    // The program's files now give the scenario back; the other section stays.
    const TScenario installed = Scenario::FromFiles(settings, tablePath, QStringLiteral("4"), false, true);
    // Both scenarios are compared as lists of decoded lines, so a failure names the first line
    // that differs and not just two unequal byte arrays.
    QCOMPARE(Cp932::Decode(Scenario::Bytes(installed, QString())).split(QStringLiteral("\r\n")),
             Cp932::Decode(Scenario::Bytes(scenario, QString())).split(QStringLiteral("\r\n")));
    QVERIFY(target.Read(QStringLiteral("sabrimo.ini")).startsWith("[Files]\r\nAMeDAS=x.csv\r\n"));
}

void TestScenario::missingKeysTakeDesignValues()
{
    ProgramFolder folder;
    // Only P is given, but the [Inherit] header must be there, since a file without it is reported
    // as cut (see unreadableFilesAreNamed).
    folder.Write(QStringLiteral("bare.sabrimo"), "[SABRIMO]\r\nP=12\r\n[Inherit]\r\n");
    const TScenario scenario = Scenario::Read(folder.Path(QStringLiteral("bare.sabrimo")));
    // A default-constructed TScenario holds the design values that every absent key falls back to.
    const TScenario designed;
    QCOMPARE(scenario.leaf.P, QStringLiteral("12"));
    QCOMPARE(scenario.leaf.A, designed.leaf.A);
    QCOMPARE(scenario.G, designed.G);
    QVERIFY(!scenario.equalMixture);
    QCOMPARE(scenario.panicle.K, designed.panicle.K);
    QVERIFY(scenario.panicle.lowTemperature);
    QCOMPARE(scenario.headingDate, 0.0);
    QVERIFY(scenario.titleToPanicle);
    QCOMPARE(scenario.panicleTitle, QString());
    QCOMPARE(scenario.panicleThreshold, QStringLiteral("69.43"));
    // PanicleThreshold turns the threshold text into a long double; here the design text "69.43"
    // gives exactly 69.43L.
    QCOMPARE(Scenario::PanicleThreshold(scenario), 69.43L);
    QCOMPARE(scenario.leaf.ratioCells, LeafSettings::RatioCells(QString()));
    QVERIFY(scenario.tableLines.isEmpty());
    // For this file, which has no Title key, DisplayName gives the file's name without its folder.
    QCOMPARE(Scenario::DisplayName(scenario, folder.Path(QStringLiteral("bare.sabrimo"))), QStringLiteral("bare.sabrimo"));
}

void TestScenario::titlesKeepTheirBlanks_data()
{
    // Together the rows show the rule: a title with a space or tab at either end is also written
    // as QuotedTitle, while blanks only inside, or a full-width space, need no second copy.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("olderReads"); // what a reader of "Title" alone finds
    QTest::addColumn<bool>("quoted");        // written a second time, between quotes
    QTest::newRow("blanks on both sides") << QStringLiteral("  T;x=1  ") << QStringLiteral("T;x=1") << true;
    QTest::newRow("a leading tab") << QStringLiteral("\t区1") << QStringLiteral("区1") << true;
    QTest::newRow("trailing blanks only") << QStringLiteral("区1 ") << QStringLiteral("区1") << true;
    QTest::newRow("quotes of its own") << QStringLiteral(" \"区\" ") << QStringLiteral("\"区\"") << true;
    // A title of blanks only trims to an empty string for a reader of Title alone, yet its
    // QuotedTitle copy keeps all three blanks.
    QTest::newRow("only blanks") << QStringLiteral("   ") << QString() << true;
    QTest::newRow("blanks inside only") << QStringLiteral("区 1") << QStringLiteral("区 1") << false;
    QTest::newRow("a full-width space, which no reader drops")
        << QStringLiteral("\u3000区1") << QStringLiteral("\u3000区1") << false;
}

void TestScenario::titlesKeepTheirBlanks()
{
    QFETCH(QString, title);
    QFETCH(QString, olderReads);
    QFETCH(bool, quoted);
    ProgramFolder folder;
    TScenario scenario;
    scenario.leaf = LeafSettings::Designed();
    scenario.leaf.title = title;
    // The panicle title is the leaf title with a prefix, so its outer blanks are tested too and
    // the two titles never match.
    scenario.panicleTitle = QStringLiteral("穂") + title;
    // One table line gives the file a non-empty [Inherit] section.
    scenario.tableLines = {QStringLiteral(",,系統1")};
    const QString first = folder.Path(QStringLiteral("first.sabrimo"));
    Scenario::Write(first, scenario);
    const TScenario read = Scenario::Read(first);
    QCOMPARE(read.leaf.title, title);
    QCOMPARE(read.panicleTitle, scenario.panicleTitle);
    // Read and written again, the file is the same, byte for byte.
    Scenario::Write(folder.Path(QStringLiteral("second.sabrimo")), read);
    QCOMPARE(folder.Read(QStringLiteral("second.sabrimo")), folder.Read(QStringLiteral("first.sabrimo")));
    // An older reader, which knows only "Title", finds it as before.
    const TIniFile file(first);
    QCOMPARE(file.ReadString(QStringLiteral("SABRIMO"), QStringLiteral("Title"), QString()), olderReads);
    // QuotedTitle must appear just when the row says the title needs it.
    QCOMPARE(folder.Read(QStringLiteral("first.sabrimo")).contains("QuotedTitle="), quoted);
}

// A title changed by hand in the file after it was saved with blanks: the
// quoted copy no longer matches and the title is read as it stands.
void TestScenario::titleEditedByHandWins()
{
    ProgramFolder folder;
    // The quoted copy "  Old  " trims to "Old", which does not match Title=New, so "New" is taken.
    folder.Write(QStringLiteral("x.sabrimo"), "[SABRIMO]\r\nTitle=New\r\nQuotedTitle=\"  Old  \"\r\n[Inherit]\r\n");
    QCOMPARE(Scenario::Read(folder.Path(QStringLiteral("x.sabrimo"))).leaf.title, QStringLiteral("New"));
    // Here QuotedTitle is not between quotes, so its blanks are not taken and Title's "Old" is
    // used.
    folder.Write(QStringLiteral("y.sabrimo"), "[SABRIMO]\r\nTitle=Old\r\nQuotedTitle=  Old  \r\n[Inherit]\r\n");
    QCOMPARE(Scenario::Read(folder.Path(QStringLiteral("y.sabrimo"))).leaf.title, QStringLiteral("Old"));
}

// The panicle window's title and threshold and the main window's
// title-handover switch go through the file, and opening the scenario puts
// the title and threshold into the settings the panicle window reads.
void TestScenario::panicleTitleSwitchAndThresholdAreKept()
{
    ProgramFolder folder;
    // The lambda writes a scenario that holds only one table line and is called at once, so
    // scenario starts from the design values of every other key.
    TScenario scenario = Scenario::Read([&folder] {
        folder.Write(QStringLiteral("s.sabrimo"), "[Inherit]\r\n1=,,A\r\n");
        return folder.Path(QStringLiteral("s.sabrimo"));
    }());
    scenario.titleToPanicle = false;
    scenario.panicleTitle = QStringLiteral("穂いもちの題");
    scenario.panicleThreshold = QStringLiteral("55.5");
    const QString path = folder.Path(QStringLiteral("kept.sabrimo"));
    Scenario::Write(path, scenario);
    const TScenario read = Scenario::Read(path);
    QVERIFY(!read.titleToPanicle);
    QCOMPARE(read.panicleTitle, QStringLiteral("穂いもちの題"));
    QCOMPARE(read.panicleThreshold, QStringLiteral("55.5"));
    QCOMPARE(Scenario::PanicleThreshold(read), 55.5L);

    // kSettings holds the panicle title 穂の題, which the Install below must replace.
    folder.Write(QStringLiteral("sabrimo.ini"), kSettings);
    const QString settings = folder.Path(QStringLiteral("sabrimo.ini"));
    Scenario::Install(read, settings, folder.Path(QStringLiteral("Inherit.txt")));
    PanicleSettings::Values stored;
    // PanicleSettings::Read reads the values the panicle window uses, straight from the settings
    // file.
    PanicleSettings::Read(TIniFile(settings), stored);
    QCOMPARE(stored.title, QStringLiteral("穂いもちの題"));
    QCOMPARE(stored.threshold, QStringLiteral("55.5"));
}

void TestScenario::unreadableFilesAreNamed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Each message has %1 where the file's path goes.
    QTest::newRow("missing") << QByteArray() << QStringLiteral("ファイル %1 がありません");
    QTest::newRow("not CP932") << QByteArray("[SABRIMO]\r\nTitle=\x81\x7f\r\n")
                               << QStringLiteral("ファイル %1 は Shift-JIS (CP932) のテキストではありません");
    QTest::newRow("not a scenario") << QByteArray("[Params]\r\nx=1\r\n")
                                    << QStringLiteral("ファイル %1 は SABRIMO のシナリオではありません");
    // This row and the last one both lack [Inherit]; only the last, which also has Title,
    // TitleToPanicle, A and G, is reported as cut rather than as no scenario.
    QTest::newRow("a settings file") << QByteArray("[SABRIMO]\r\nP=10\r\n[P-QUORVANE]\r\nK=70\r\n")
                                     << QStringLiteral("ファイル %1 は SABRIMO のシナリオではありません");
    // A file holding only a line end counts as no scenario, not as a missing file.
    QTest::newRow("empty") << QByteArray("\r\n") << QStringLiteral("ファイル %1 は SABRIMO のシナリオではありません");
    QTest::newRow("a scenario cut before its table")
        << QByteArray("[SABRIMO]\r\nTitle=T\r\nTitleToPanicle=1\r\nP=10\r\nA=0.65\r\nG=4\r\n[P-QUORVANE]\r\nK=70\r\n")
        << QStringLiteral("シナリオのファイル %1 は途中で切れています（系統・レース表 [Inherit] がありません）");
}

void TestScenario::unreadableFilesAreNamed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    ProgramFolder folder;
    const QString path = folder.Path(QStringLiteral("x.sabrimo"));
    // The missing row leaves its bytes empty so that no file is written at all.
    if (!bytes.isEmpty())
        folder.Write(QStringLiteral("x.sabrimo"), bytes);
    try {
        Scenario::Read(path);
        // Reached only if Read returns without throwing.
        QFAIL("read");
    } catch (const TSabrimoError& error) {
        // The path in the message uses native separators, such as backslashes on Windows.
        QCOMPARE(error.Message(), message.arg(QDir::toNativeSeparators(path)));
    }
}

void TestScenario::failedOpenLeavesBothFilesWhole()
{
    ProgramFolder folder;
    folder.Write(QStringLiteral("sabrimo.ini"), kSettings);
    folder.Write(QStringLiteral("Inherit.txt"), Example("Inherit.txt"));
    const QString settings = folder.Path(QStringLiteral("sabrimo.ini"));
    const QString table = folder.Path(QStringLiteral("Inherit.txt"));
    TScenario scenario = Scenario::FromFiles(settings, table, QStringLiteral("4"), false, true);
    // The table's first line and the title are changed, so a completed Install would alter both
    // files.
    scenario.tableLines[0] = QStringLiteral(",,系統A,系統B");
    scenario.leaf.title = QStringLiteral("別の題");
    const QByteArray tableBefore = folder.Read(QStringLiteral("Inherit.txt"));
    // The settings cannot be saved (their lock is a folder): the table,
    // written first, goes back as it was.
    QVERIFY(QDir().mkdir(settings + QStringLiteral(".lock")));
    QVERIFY_THROWS_EXCEPTION(TSabrimoError, Scenario::Install(scenario, settings, table));
    QCOMPARE(folder.Read(QStringLiteral("Inherit.txt")), tableBefore);
    QCOMPARE(folder.Read(QStringLiteral("sabrimo.ini")), kSettings);
    // A value CP932 cannot hold stops the open before either file is written.
    QVERIFY(QDir().rmdir(settings + QStringLiteral(".lock")));
    scenario.leaf.title = QStringLiteral("한국어");
    QVERIFY_THROWS_EXCEPTION(TSabrimoError, Scenario::Install(scenario, settings, table));
    QCOMPARE(folder.Read(QStringLiteral("Inherit.txt")), tableBefore);
    QCOMPARE(folder.Read(QStringLiteral("sabrimo.ini")), kSettings);
}

void TestScenario::cutFilesNameWhatTheyLack_data()
{
    // The part of a saved scenario that is left: from the start of the
    // first line that begins with `from` (or the file's start), up to the
    // end of the first `to` (or the file's end); `without` is taken out.
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QByteArray>("without");
    QTest::addColumn<QString>("missing");
    // The expected text names a section and then its keys in file order, separated by commas;
    // several sections are joined with "; ".
    const QString leaf = QStringLiteral("[SABRIMO] Title, TitleToPanicle, P, A, G, Border, Toryo, kin, par");
    const QString panicle = QStringLiteral(
        "[P-QUORVANE] K, a, b, EIL, Day_Max, Day_Interval, h, j, m, Title, n, LowTemp, SyuseiDate");
    // An empty missing text means the file lacks nothing.
    QTest::newRow("whole") << QByteArray() << QByteArray() << QByteArray() << QString();
    // The three table lines give Lines=3, written after them as the file's last line, so losing
    // only its line end still leaves a whole file.
    QTest::newRow("only the last line end lost") << QByteArray() << QByteArray("Lines=3") << QByteArray() << QString();
    // Cutting inside the key's name, "Lin", loses the key Lines just as a cut before it would.
    QTest::newRow("cut in the count") << QByteArray() << QByteArray("\r\nLin") << QByteArray() << "[Inherit] Lines";
    QTest::newRow("cut between table lines") << QByteArray() << QByteArray("\r\n2=") << QByteArray() << "[Inherit] Lines";
    // A cut inside the first table line reports the missing count, not the damaged line.
    QTest::newRow("cut in the first table line") << QByteArray() << QByteArray("1=\" \",")
                                                 << QByteArray() << "[Inherit] Lines";
    QTest::newRow("cut after the table header") << QByteArray() << QByteArray("[Inherit]\r\n") << QByteArray()
                                                << "[Inherit] Lines";
    // Everything before [P-QUORVANE] is gone, so every [SABRIMO] key is listed.
    QTest::newRow("first section lost") << QByteArray("[P-QUORVANE]") << QByteArray() << QByteArray() << leaf;
    // The keys after the cut stand before any section header and belong to none.
    QTest::newRow("cut in the second section") << QByteArray("h=") << QByteArray() << QByteArray()
                                               << leaf + QStringLiteral("; ") + panicle;
    QTest::newRow("both ends cut") << QByteArray("[P-QUORVANE]") << QByteArray("\r\n3=") << QByteArray()
                                   << leaf + QStringLiteral("; [Inherit] Lines");
    QTest::newRow("a table line taken out") << QByteArray() << QByteArray() << QByteArray("2=") << "[Inherit] 2";
    QTest::newRow("a switch taken out") << QByteArray() << QByteArray() << QByteArray("Toryo=")
                                        << "[SABRIMO] Toryo";
}

// A scenario file cut short (a copy or download that stopped) still opens
// with the design values for what it lacks, and says which keys those are.
void TestScenario::cutFilesNameWhatTheyLack()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, without);
    QFETCH(QString, missing);
    ProgramFolder folder;
    folder.Write(QStringLiteral("sabrimo.ini"), kSettings);
    folder.Write(QStringLiteral("Inherit.txt"), Example("Inherit.txt"));
    const TScenario whole = Scenario::FromFiles(folder.Path(QStringLiteral("sabrimo.ini")),
                                                folder.Path(QStringLiteral("Inherit.txt")), QStringLiteral("6"), true, false);
    // The Lines=3, "2=" and "3=" rows depend on the example table giving three lines.
    QCOMPARE(whole.tableLines.size(), 3);
    QByteArray bytes = Scenario::Bytes(whole, QString());
    if (!without.isEmpty()) {
        // For without "2=" the search finds "\r\n2=" and adds 2, so at points to the line's first
        // character; a failed search gives -1 + 2 = 1, which the next check rejects.
        const qsizetype at = bytes.indexOf("\r\n" + without) + 2;
        QVERIFY(at > 1);
        // Removes from at through the line's own CRLF, so the line goes away entirely and no empty
        // line is left.
        bytes.remove(at, bytes.indexOf("\r\n", at) + 2 - at);
    }
    if (!to.isEmpty()) {
        // Keeps everything up to the end of the first match of to.
        const qsizetype end = bytes.indexOf(to);
        QVERIFY(end >= 0);
        bytes.truncate(end + to.size());
    }
    if (!from.isEmpty()) {
        // Searching with a leading CRLF makes the match start a line; that line end is removed
        // with everything before it.
        const qsizetype start = bytes.indexOf("\r\n" + from);
        QVERIFY(start >= 0);
        bytes.remove(0, start + 2);
    }
    folder.Write(QStringLiteral("cut.sabrimo"), bytes);
    // The placeholder stays unless Read writes the text, so even the whole row, which expects an
    // empty text, proves that Read fills it.
    QString lacked = QStringLiteral("not asked");
    const TScenario read = Scenario::Read(folder.Path(QStringLiteral("cut.sabrimo")), TextFile::TSource::RegularFile, &lacked);
    QCOMPARE(lacked, missing);
    // What is left is still read; what is lost takes the design value.
    const TScenario designed;
    // Only the leaf section's list contains " G,", as in "P, A, G, Border"; so the "first section
    // lost" row expects the design G, and every other row the saved "6".
    QCOMPARE(read.G, missing.contains(QLatin1String(" G,")) ? designed.G : QStringLiteral("6"));
    // The saved switch is true; only a row that loses Toryo expects the design value false.
    QCOMPARE(read.equalMixture, !missing.contains(QLatin1String("Toryo")));
}

// Runs the tests under a QCoreApplication, as none of them needs widgets.
QTEST_GUILESS_MAIN(TestScenario)
#include "tst_scenario.moc"
