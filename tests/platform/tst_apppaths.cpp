#include "platform/AppPaths.h"
#include "platform/SabrimoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// The settings file and the table follow the program folder where the user
// may write it, and the user's data folder where not.
class TestAppPaths : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void chooseFileFolder_data();
    void chooseFileFolder();
    void filesFollowTheProgramFolder_data();
    void filesFollowTheProgramFolder();
    void firstStartCopiesTheExamples();
    void laterStartsKeepTheUsersFolder();
    void failedCopyLeavesNoFolder_data();
    void failedCopyLeavesNoFolder();
    void programFolderFirstStart_data();
    void programFolderFirstStart();
    void failedCopyInProgramFolderTakesItBack();
    void prepareCopiesWhereTheFilesLive_data();
    void prepareCopiesWhereTheFilesLive();
    void onlyTheUsersOwnFolderIsUsed_data();
    void onlyTheUsersOwnFolderIsUsed();
    void programFolderOpenToOthersIsRefused();
    void folderThatCannotBeMadeIsSaid_data();
    void folderThatCannotBeMadeIsSaid();

private:
    QByteArray m_savedDataHome;
    bool m_hadDataHome = false;
    QByteArray m_savedHome;
    QTemporaryDir m_dataHome;
};

void TestAppPaths::init()
{
    m_hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    m_savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
    m_savedHome = qgetenv("HOME");
}

void TestAppPaths::cleanup()
{
    AppPaths::SetProgramFolder(QString());
    if (m_hadDataHome)
        qputenv("XDG_DATA_HOME", m_savedDataHome);
    else
        qunsetenv("XDG_DATA_HOME");
    qputenv("HOME", m_savedHome);
    const QString data = m_dataHome.filePath(QStringLiteral("sabrimo"));
    if (!QFile::remove(data))
        QDir(data).removeRecursively();
}

void TestAppPaths::chooseFileFolder_data()
{
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("xdgDataHome");
    QTest::addColumn<QString>("folder");
    QTest::newRow("writable program folder keeps its files") << true << "/data" << "/opt/sabrimo";
    QTest::newRow("read-only folder, XDG_DATA_HOME set") << false << "/data" << "/data/sabrimo";
    QTest::newRow("read-only folder, XDG_DATA_HOME with a final slash") << false << "/data/" << "/data/sabrimo";
    QTest::newRow("read-only folder, XDG_DATA_HOME unset") << false << "" << "/home/u/.local/share/sabrimo";
    QTest::newRow("read-only folder, relative XDG_DATA_HOME is ignored")
        << false << "data" << "/home/u/.local/share/sabrimo";
}

void TestAppPaths::chooseFileFolder()
{
    QFETCH(bool, writable);
    QFETCH(QString, xdgDataHome);
    QFETCH(QString, folder);
    QCOMPARE(AppPaths::ChooseFileFolder(QStringLiteral("/opt/sabrimo"), writable, xdgDataHome, QStringLiteral("/home/u")),
             folder);
}

// Real folders, asked of the system: a folder the user can write, one that
// is not there (which no one can write, root included), and one of mode
// 0555 (which root writes all the same).
void TestAppPaths::filesFollowTheProgramFolder_data()
{
    QTest::addColumn<QString>("programSubfolder");
    QTest::addColumn<QFile::Permissions>("permissions");
    QTest::addColumn<bool>("beside");
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    QTest::newRow("writable folder") << "program" << open << true;
    QTest::newRow("missing folder") << "program/missing" << open << false;
    QTest::newRow("read-only folder") << "program" << readOnly << false;
}

void TestAppPaths::filesFollowTheProgramFolder()
{
    QFETCH(QString, programSubfolder);
    QFETCH(QFile::Permissions, permissions);
    QFETCH(bool, beside);
    QTemporaryDir dir;
    const QString program = dir.filePath(programSubfolder);
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("program"))));
    QFile::setPermissions(dir.filePath(QStringLiteral("program")), permissions);
    if (!beside && QFileInfo::exists(program) && ::geteuid() == 0)
        QSKIP("root may write a folder of any mode");
    AppPaths::SetProgramFolder(program);
    const QString folder = beside ? program : m_dataHome.filePath(QStringLiteral("sabrimo"));
    const bool asExpected = AppPaths::SettingsFile() == QDir(folder).filePath(QStringLiteral("sabrimo.ini"))
        && AppPaths::InheritFile() == QDir(folder).filePath(QStringLiteral("Inherit.txt"));
    QFile::setPermissions(dir.filePath(QStringLiteral("program")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(asExpected, qPrintable(AppPaths::SettingsFile() + QLatin1Char(' ') + AppPaths::InheritFile()));
    // The manual and the examples stay in the program folder.
    QCOMPARE(AppPaths::ProgramFolder(), program);
}

namespace {

const QByteArray kExampleTable(",,\x83\x8c\x81\x5b\x83\x58\x31\r\n");
const QByteArray kExampleSettings("[SABRIMO]\r\nP=10\r\n");

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An examples folder as the install puts it beside the programs.
bool WriteExamples(const QString& examples)
{
    return QDir().mkpath(examples) && WriteAll(QDir(examples).filePath(QStringLiteral("Inherit.txt")), kExampleTable)
        && WriteAll(QDir(examples).filePath(QStringLiteral("sabrimo.ini")), kExampleSettings);
}

}

void TestAppPaths::firstStartCopiesTheExamples()
{
    QTemporaryDir dir;
    const QString examples = dir.filePath(QStringLiteral("examples"));
    QVERIFY(WriteExamples(examples));
    const QString folder = dir.filePath(QStringLiteral("share/deeper/sabrimo"));

    AppPaths::MakeDataFolder(folder, examples);

    QCOMPARE(ReadAll(QDir(folder).filePath(QStringLiteral("Inherit.txt"))), kExampleTable);
    QCOMPARE(ReadAll(QDir(folder).filePath(QStringLiteral("sabrimo.ini"))), kExampleSettings);
    QCOMPARE(QFileInfo(folder).permissions() & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther),
             QFile::Permissions());
    QVERIFY(QFileInfo(QDir(folder).filePath(QStringLiteral("Inherit.txt"))).isWritable());
    QVERIFY(QFileInfo(QDir(folder).filePath(QStringLiteral("sabrimo.ini"))).isWritable());
    // Nothing but the two files: no copy left half-way under another name.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("Inherit.txt"), QStringLiteral("sabrimo.ini")}));
}

// Once the folder exists it is the user's: an edited file is kept, and a
// file the user removed is not brought back.
void TestAppPaths::laterStartsKeepTheUsersFolder()
{
    QTemporaryDir dir;
    const QString examples = dir.filePath(QStringLiteral("examples"));
    QVERIFY(WriteExamples(examples));
    const QString folder = dir.filePath(QStringLiteral("sabrimo"));
    const QString table = QDir(folder).filePath(QStringLiteral("Inherit.txt"));
    const QString settings = QDir(folder).filePath(QStringLiteral("sabrimo.ini"));
    AppPaths::MakeDataFolder(folder, examples);
    QVERIFY(WriteAll(table, "mine\r\n"));

    AppPaths::MakeDataFolder(folder, examples);
    QCOMPARE(ReadAll(table), QByteArray("mine\r\n"));

    QVERIFY(QFile::remove(table));
    QVERIFY(QFile::remove(settings));
    AppPaths::MakeDataFolder(folder, examples);
    QVERIFY(!QFileInfo::exists(table));
    QVERIFY(!QFileInfo::exists(settings));
}

// A folder where an example should be cannot be read as a file: the start
// fails with the folder removed again, the table copied before the
// settings failed included, and the next start with readable examples
// copies both.
void TestAppPaths::failedCopyLeavesNoFolder_data()
{
    QTest::addColumn<QString>("unreadable");
    QTest::newRow("table") << "Inherit.txt";
    QTest::newRow("settings, after the table") << "sabrimo.ini";
}

void TestAppPaths::failedCopyLeavesNoFolder()
{
    QFETCH(QString, unreadable);
    QTemporaryDir dir;
    const QString examples = dir.filePath(QStringLiteral("examples"));
    QVERIFY(WriteExamples(examples));
    const QString example = QDir(examples).filePath(unreadable);
    QVERIFY(QFile::remove(example));
    QVERIFY(QDir().mkpath(example));
    const QString folder = dir.filePath(QStringLiteral("sabrimo"));
    QVERIFY_THROWS_EXCEPTION(TSabrimoError, AppPaths::MakeDataFolder(folder, examples));
    QVERIFY(!QFileInfo::exists(folder));

    QVERIFY(QDir(example).removeRecursively());
    QVERIFY(WriteExamples(examples));
    AppPaths::MakeDataFolder(folder, examples);
    QCOMPARE(ReadAll(QDir(folder).filePath(QStringLiteral("Inherit.txt"))), kExampleTable);
    QCOMPARE(ReadAll(QDir(folder).filePath(QStringLiteral("sabrimo.ini"))), kExampleSettings);
}

// A program folder the user may write gets both examples while it holds
// neither file; one that holds either is the user's, and what is missing
// there stays missing. A link that leads nowhere counts as a file.
void TestAppPaths::programFolderFirstStart_data()
{
    QTest::addColumn<QByteArray>("table");    // "" for none, "->" for a link that leads nowhere
    QTest::addColumn<QByteArray>("settings"); // likewise
    QTest::addColumn<QByteArray>("tableAfter");
    QTest::addColumn<QByteArray>("settingsAfter");
    const QByteArray none("(missing)");
    QTest::newRow("fresh folder") << QByteArray() << QByteArray() << kExampleTable << kExampleSettings;
    QTest::newRow("the user's table, settings removed") << QByteArray("mine\r\n") << QByteArray()
                                                         << QByteArray("mine\r\n") << none;
    QTest::newRow("the user's settings, table removed") << QByteArray() << QByteArray("[SABRIMO]\r\nP=7\r\n") << none
                                                         << QByteArray("[SABRIMO]\r\nP=7\r\n");
    QTest::newRow("both the user's") << QByteArray("mine\r\n") << QByteArray("[SABRIMO]\r\nP=7\r\n")
                                     << QByteArray("mine\r\n") << QByteArray("[SABRIMO]\r\nP=7\r\n");
    QTest::newRow("a table link that leads nowhere") << QByteArray("->") << QByteArray() << none << none;
}

void TestAppPaths::programFolderFirstStart()
{
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, tableAfter);
    QFETCH(QByteArray, settingsAfter);
    QTemporaryDir program;
    const QString examples = program.filePath(QStringLiteral("examples"));
    QVERIFY(WriteExamples(examples));
    const QString tablePath = program.filePath(QStringLiteral("Inherit.txt"));
    const QString settingsPath = program.filePath(QStringLiteral("sabrimo.ini"));
    const auto put = [&](const QString& path, const QByteArray& bytes) {
        if (bytes == "->")
            return QFile::link(program.filePath(QStringLiteral("gone.txt")), path);
        return bytes.isEmpty() || WriteAll(path, bytes);
    };
    QVERIFY(put(tablePath, table));
    QVERIFY(put(settingsPath, settings));

    AppPaths::FillProgramFolder(program.path(), examples);

    QCOMPARE(ReadAll(tablePath), tableAfter);
    QCOMPARE(ReadAll(settingsPath), settingsAfter);
    QVERIFY(!QFileInfo::exists(program.filePath(QStringLiteral("gone.txt"))));
    // A later start, with the files the user has by then, changes nothing.
    if (tableAfter == kExampleTable) {
        QVERIFY(WriteAll(tablePath, "mine\r\n"));
        QVERIFY(QFile::remove(settingsPath));
        AppPaths::FillProgramFolder(program.path(), examples);
        QCOMPARE(ReadAll(tablePath), QByteArray("mine\r\n"));
        QVERIFY(!QFileInfo::exists(settingsPath));
    }
}

// The settings that cannot be copied take the table copied before them
// back: the folder holds neither file again, so the next start copies both.
void TestAppPaths::failedCopyInProgramFolderTakesItBack()
{
    QTemporaryDir program;
    const QString examples = program.filePath(QStringLiteral("examples"));
    QVERIFY(WriteExamples(examples));
    const QString example = QDir(examples).filePath(QStringLiteral("sabrimo.ini"));
    QVERIFY(QFile::remove(example));
    QVERIFY(QDir().mkpath(example));
    QVERIFY_THROWS_EXCEPTION(TSabrimoError, AppPaths::FillProgramFolder(program.path(), examples));
    QCOMPARE(QDir(program.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("examples")});

    QVERIFY(QDir(example).removeRecursively());
    QVERIFY(WriteExamples(examples));
    AppPaths::FillProgramFolder(program.path(), examples);
    QCOMPARE(ReadAll(program.filePath(QStringLiteral("Inherit.txt"))), kExampleTable);
    QCOMPARE(ReadAll(program.filePath(QStringLiteral("sabrimo.ini"))), kExampleSettings);
}

// The first start copies the program folder's examples where the files
// live: beside the program when it is writable, else into the data folder,
// which is made only then. A program folder that is not there has no
// examples either: its data folder is made empty. A folder marked as shared
// by all users (the package's) is never written, even by whoever may.
void TestAppPaths::prepareCopiesWhereTheFilesLive_data()
{
    QTest::addColumn<QString>("programSubfolder");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("shared");
    QTest::addColumn<bool>("dataFolder");
    QTest::addColumn<bool>("copied");
    QTest::newRow("writable program folder") << "program" << false << false << false << true;
    QTest::newRow("read-only program folder") << "program" << true << false << true << true;
    QTest::newRow("missing program folder") << "program/missing" << false << false << true << false;
    QTest::newRow("writable shared program folder") << "program" << false << true << true << true;
}

void TestAppPaths::prepareCopiesWhereTheFilesLive()
{
    QFETCH(QString, programSubfolder);
    QFETCH(bool, readOnly);
    QFETCH(bool, shared);
    QFETCH(bool, dataFolder);
    QFETCH(bool, copied);
    if (readOnly && ::geteuid() == 0)
        QSKIP("root may write a folder of any mode (firstStartCopiesTheExamples covers the data folder)");
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("program"));
    QVERIFY(WriteExamples(QDir(folder).filePath(QStringLiteral("examples"))));
    QFile mark(QDir(folder).filePath(AppPaths::SharedInstallMark));
    if (shared)
        QVERIFY(mark.open(QIODevice::WriteOnly));
    if (readOnly)
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    AppPaths::SetProgramFolder(dir.filePath(programSubfolder));

    AppPaths::PrepareFileFolder();

    const QString data = m_dataHome.filePath(QStringLiteral("sabrimo"));
    const QString where = dataFolder ? data : folder;
    const QString settingsFile = AppPaths::SettingsFile();
    const QByteArray table = ReadAll(AppPaths::InheritFile());
    const QByteArray settings = ReadAll(settingsFile);
    const QStringList besideProgram = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(QFileInfo(data).isDir(), dataFolder);
    QCOMPARE(settingsFile, QDir(where).filePath(QStringLiteral("sabrimo.ini")));
    QCOMPARE(table, copied ? kExampleTable : QByteArray("(missing)"));
    QCOMPARE(settings, copied ? kExampleSettings : QByteArray("(missing)"));
    if (dataFolder)
        QCOMPARE(besideProgram, shared ? QStringList{AppPaths::SharedInstallMark} : QStringList());
}

namespace {

// Folders of the user (the test's) and of another user, who is "nobody".
constexpr uint kOtherUser = 65534;

bool ChangeOwner(const QString& path, uint user, bool link = false)
{
    const QByteArray name = QFile::encodeName(path);
    return (link ? ::lchown(name.constData(), user, user) : ::chown(name.constData(), user, user)) == 0;
}

bool SetMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

}

// The data folder is used only when it is the user's alone: owned by the
// user and writable by nobody else, a link to it only when the user made
// the link, and then its target alike. One that is not is refused with the
// reason, before a file of it is read or an example is put into it.
void TestAppPaths::onlyTheUsersOwnFolderIsUsed_data()
{
    QTest::addColumn<QString>("link");   // "", "user" or "other": who made a link in the folder's place
    QTest::addColumn<bool>("othersFolder"); // the folder (the link's target) is another user's
    QTest::addColumn<uint>("mode");        // 0 for a file in the folder's place
    QTest::addColumn<QString>("refusal"); // empty when the folder is used
    const QString open = QStringLiteral("ほかのユーザーも書き込める (モード %1) ので使いません");
    const QString others = QStringLiteral("は別のユーザー nobody (65534) のものなので使いません");
    QTest::newRow("the user's, 0700") << "" << false << 0700u << QString();
    QTest::newRow("the user's, 0755") << "" << false << 0755u << QString();
    QTest::newRow("group may write") << "" << false << 0770u << open.arg("0770");
    QTest::newRow("anyone may write") << "" << false << 0777u << open.arg("0777");
    QTest::newRow("anyone may write, sticky") << "" << false << 01777u << open.arg("1777");
    QTest::newRow("another user's, 0755") << "" << true << 0755u << others;
    QTest::newRow("another user's, 0777") << "" << true << 0777u << others;
    QTest::newRow("the user's link to the user's folder") << "user" << false << 0700u << QString();
    QTest::newRow("another user's link to the user's folder")
        << "other" << false << 0700u << "は別のユーザー nobody (65534) が作ったシンボリックリンクなので使いません";
    QTest::newRow("the user's link to another user's folder") << "user" << true << 0755u << others;
    QTest::newRow("the user's link to a folder open to all") << "user" << false << 0777u << open.arg("0777");
    QTest::newRow("a file in its place") << "" << false << 0u << "はフォルダーではありません";
}

void TestAppPaths::onlyTheUsersOwnFolderIsUsed()
{
    QFETCH(QString, link);
    QFETCH(bool, othersFolder);
    QFETCH(uint, mode);
    QFETCH(QString, refusal);
    if ((othersFolder || link == QLatin1String("other")) && ::geteuid() != 0)
        QSKIP("giving a folder to another user needs root");
    QTemporaryDir dir;
    QVERIFY(WriteExamples(dir.filePath(QStringLiteral("program/examples"))));
    AppPaths::SetProgramFolder(dir.filePath(QStringLiteral("program/missing")));
    const QString data = m_dataHome.filePath(QStringLiteral("sabrimo"));
    // The folder the data folder is, or which the link there names.
    const QString target = link.isEmpty() ? data : dir.filePath(QStringLiteral("elsewhere"));
    if (mode == 0) {
        QVERIFY(WriteAll(data, "not a folder"));
    } else {
        QVERIFY(QDir().mkpath(target));
        QVERIFY(SetMode(target, mode));
        if (othersFolder)
            QVERIFY(ChangeOwner(target, kOtherUser));
        if (!link.isEmpty())
            QVERIFY(QFile::link(target, data));
        if (link == QLatin1String("other"))
            QVERIFY(ChangeOwner(data, kOtherUser, true));
        // Settings of someone else's, which must not be read.
        QVERIFY(WriteAll(QDir(target).filePath(QStringLiteral("sabrimo.ini")), "[SABRIMO]\r\nP=99\r\n"));
    }

    QString message;
    try {
        AppPaths::PrepareFileFolder();
    } catch (const TSabrimoError& error) {
        message = error.Message();
    }

    if (refusal.isEmpty()) {
        QCOMPARE(message, QString());
        return;
    }
    QVERIFY2(message.startsWith(QStringLiteral("設定ファイルと系統・レース表のフォルダー %1").arg(QDir::toNativeSeparators(data))),
             qPrintable(message));
    QVERIFY2(message.contains(refusal), qPrintable(message));
}

// A program folder the user may write keeps the files beside the program;
// one that every user may write is refused like such a data folder.
void TestAppPaths::programFolderOpenToOthersIsRefused()
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("program"));
    QVERIFY(WriteExamples(QDir(program).filePath(QStringLiteral("examples"))));
    QVERIFY(SetMode(program, 0777));
    AppPaths::SetProgramFolder(program);
    QCOMPARE(AppPaths::SettingsFile(), QDir(program).filePath(QStringLiteral("sabrimo.ini")));
    QVERIFY_THROWS_EXCEPTION(TSabrimoError, AppPaths::PrepareFileFolder());
    QVERIFY(!QFileInfo::exists(QDir(program).filePath(QStringLiteral("sabrimo.ini"))));

    QVERIFY(SetMode(program, 0755));
    QCOMPARE(AppPaths::PrepareFileFolder(), QString());
    QCOMPARE(ReadAll(QDir(program).filePath(QStringLiteral("sabrimo.ini"))), kExampleSettings);
}

// A data folder that cannot be made is said with the reason and the
// folder at fault; a home folder that is not there is never made.
void TestAppPaths::folderThatCannotBeMadeIsSaid_data()
{
    QTest::addColumn<QString>("dataHome"); // "file" for a file of the test's, "" for unset
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("message");
    const QString start = QStringLiteral("設定ファイルと系統・レース表のフォルダー ");
    QTest::newRow("XDG_DATA_HOME is a file")
        << "file" << "/nonexistent" << start + "%1/sabrimo を作れません。途中のフォルダー名がフォルダーではありません";
    QTest::newRow("home folder missing, XDG_DATA_HOME unset")
        << "" << "/nonexistent"
        << start + "/nonexistent/.local/share/sabrimo を作れません。/nonexistent: ファイルまたはフォルダーがありません";
}

void TestAppPaths::folderThatCannotBeMadeIsSaid()
{
    QFETCH(QString, dataHome);
    QFETCH(QString, home);
    QFETCH(QString, message);
    QVERIFY(!QFileInfo::exists(home));
    QTemporaryDir dir;
    QVERIFY(WriteExamples(dir.filePath(QStringLiteral("program/examples"))));
    AppPaths::SetProgramFolder(dir.filePath(QStringLiteral("program/missing")));
    const QString file = dir.filePath(QStringLiteral("a-file"));
    QVERIFY(WriteAll(file, "x"));
    if (dataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", QFile::encodeName(file));
    qputenv("HOME", QFile::encodeName(home));

    QString said;
    try {
        AppPaths::PrepareFileFolder();
    } catch (const TSabrimoError& error) {
        said = error.Message();
    }

    QCOMPARE(said, dataHome.isEmpty() ? message : message.arg(file));
    // Root could have made it: the program must not.
    QVERIFY(!QFileInfo::exists(home));
}

QTEST_GUILESS_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
