#include "platform/AppPaths.h"
#include "platform/SabrimoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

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
    void firstStartCopiesTheExample();
    void laterStartsKeepTheUsersFolder();
    void failedCopyLeavesNoFolder();
    void prepareMakesTheDataFolderOnlyWhenUsed_data();
    void prepareMakesTheDataFolderOnlyWhenUsed();

private:
    QByteArray m_savedDataHome;
    bool m_hadDataHome = false;
    QTemporaryDir m_dataHome;
};

void TestAppPaths::init()
{
    m_hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    m_savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
}

void TestAppPaths::cleanup()
{
    AppPaths::SetProgramFolder(QString());
    if (m_hadDataHome)
        qputenv("XDG_DATA_HOME", m_savedDataHome);
    else
        qunsetenv("XDG_DATA_HOME");
    QDir(m_dataHome.filePath(QStringLiteral("sabrimo"))).removeRecursively();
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

void TestAppPaths::firstStartCopiesTheExample()
{
    QTemporaryDir dir;
    const QString example = dir.filePath(QStringLiteral("example.txt"));
    QFile file(example);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(",,\x83\x8c\x81\x5b\x83\x58\x31\r\n");
    file.close();
    const QString folder = dir.filePath(QStringLiteral("share/deeper/sabrimo"));

    AppPaths::MakeDataFolder(folder, example);

    QFile copy(QDir(folder).filePath(QStringLiteral("Inherit.txt")));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray(",,\x83\x8c\x81\x5b\x83\x58\x31\r\n"));
    QCOMPARE(QFileInfo(folder).permissions() & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther),
             QFile::Permissions());
    QVERIFY(QFileInfo(copy).isWritable());
}

// Once the folder exists it is the user's: an edited table is kept, and a
// table the user removed is not brought back.
void TestAppPaths::laterStartsKeepTheUsersFolder()
{
    QTemporaryDir dir;
    const QString example = dir.filePath(QStringLiteral("example.txt"));
    QFile file(example);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("example\r\n");
    file.close();
    const QString folder = dir.filePath(QStringLiteral("sabrimo"));
    const QString table = QDir(folder).filePath(QStringLiteral("Inherit.txt"));
    AppPaths::MakeDataFolder(folder, example);
    QFile edited(table);
    QVERIFY(edited.open(QIODevice::WriteOnly));
    edited.write("mine\r\n");
    edited.close();

    AppPaths::MakeDataFolder(folder, example);
    QVERIFY(edited.open(QIODevice::ReadOnly));
    QCOMPARE(edited.readAll(), QByteArray("mine\r\n"));
    edited.close();

    QVERIFY(QFile::remove(table));
    AppPaths::MakeDataFolder(folder, example);
    QVERIFY(!QFileInfo::exists(table));
}

void TestAppPaths::failedCopyLeavesNoFolder()
{
    QTemporaryDir dir;
    // A folder where the example should be cannot be read as a file.
    const QString example = dir.filePath(QStringLiteral("examples/Inherit.txt"));
    QVERIFY(QDir().mkpath(example));
    const QString folder = dir.filePath(QStringLiteral("sabrimo"));
    QVERIFY_THROWS_EXCEPTION(TSabrimoError, AppPaths::MakeDataFolder(folder, example));
    QVERIFY(!QFileInfo::exists(folder));

    // The next start, with the example readable, copies it.
    QVERIFY(QDir(example).removeRecursively());
    QFile file(example);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("example\r\n");
    file.close();
    AppPaths::MakeDataFolder(folder, example);
    QVERIFY(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Inherit.txt"))));
}

void TestAppPaths::prepareMakesTheDataFolderOnlyWhenUsed_data()
{
    QTest::addColumn<QString>("programSubfolder");
    QTest::addColumn<bool>("dataFolder");
    QTest::newRow("writable program folder") << "" << false;
    QTest::newRow("missing program folder") << "missing" << true;
}

void TestAppPaths::prepareMakesTheDataFolderOnlyWhenUsed()
{
    QFETCH(QString, programSubfolder);
    QFETCH(bool, dataFolder);
    QTemporaryDir program;
    QVERIFY(QDir(program.path()).mkpath(QStringLiteral("examples")));
    QFile example(program.filePath(QStringLiteral("examples/Inherit.txt")));
    QVERIFY(example.open(QIODevice::WriteOnly));
    example.write("example\r\n");
    example.close();
    AppPaths::SetProgramFolder(QDir(program.path()).filePath(programSubfolder));

    AppPaths::PrepareFileFolder();

    QCOMPARE(QFileInfo(m_dataHome.filePath(QStringLiteral("sabrimo"))).isDir(), dataFolder);
    // Beside the program the table is the install's to put there.
    QVERIFY(!QFileInfo::exists(program.filePath(QStringLiteral("Inherit.txt"))));
}

QTEST_GUILESS_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
