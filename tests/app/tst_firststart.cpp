// A new user's first `sabrimo-calc leaf`, from a copy of the program laid
// out as the package lays it out (a program folder no user may write, the
// examples beside it) and as a folder install does (a folder the user may
// write, with no files of the user's yet): it computes the example.

#include "OtherUser.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whom the run is for: root writes a folder of any mode, so where the test
// runs as root the user is "nobody", as on Debian.
using OtherUser::kNobody;

const QStringList kFiles{QStringLiteral("Inherit.txt"), QStringLiteral("sabrimo.ini")};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

struct Run {
    int status = -1;
    QString out;
    QString err;
};

}

class TestFirstStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstRunComputesTheExample_data();
    void firstRunComputesTheExample();
    void answersCopyNothing_data();
    void answersCopyNothing();
    void unusableDataFolderEndsTheRun_data();
    void unusableDataFolderEndsTheRun();
    void uncopiedExamplesEndTheRun();
    void fileInAFolderNotToBeEnteredIsSaidSo_data();
    void fileInAFolderNotToBeEnteredIsSaidSo();

private:
    bool StartAfresh(const QString& program);
    bool LayOut(const QString& program);
    // `environment` replaces the variables it names; an empty value unsets one.
    Run Calc(const QStringList& arguments, const QMap<QString, QString>& environment = {});

    QTemporaryDir m_dir;
    QString m_home;
    QString m_dataHome;
    bool m_asNobody = false;
};

// A new program folder, home and data home, with nothing of an earlier
// row's left (a row that failed may have left the folder read-only).
bool TestFirstStart::StartAfresh(const QString& program)
{
    if (!m_dir.isValid())
        return false;
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(program).removeRecursively();
    m_home = m_dir.filePath(QStringLiteral("home"));
    m_dataHome = m_dir.filePath(QStringLiteral("data"));
    QDir(m_home).removeRecursively();
    QDir(m_dataHome).removeRecursively();
    return QDir().mkpath(m_home) && QDir().mkpath(m_dataHome) && LayOut(program);
}

// The program folder: the program and examples/, as installed (0755 and
// 0644), every folder on the way open to the user the run is for.
bool TestFirstStart::LayOut(const QString& program)
{
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const QString calc = QDir(program).filePath(QStringLiteral("sabrimo-calc"));
    const QString examples = QDir(program).filePath(QStringLiteral("examples"));
    if (!QDir().mkpath(examples))
        return false;
    for (const QString& folder : {m_dir.path(), program, examples}) {
        if (!QFile::setPermissions(folder, open))
            return false;
    }
    if (!QFile::copy(QStringLiteral(SABRIMO_CALC), calc) || !QFile::setPermissions(calc, open))
        return false;
    for (const QString& name : kFiles) {
        const QString example = QDir(program).filePath(QStringLiteral("examples/") + name);
        if (!QFile::copy(QDir(QStringLiteral(SABRIMO_EXAMPLES)).filePath(name), example)
            || !QFile::setPermissions(example, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther))
            return false;
    }
    return true;
}

// sabrimo-calc of the program folder for the user: their home and data
// home are the test's, and the run starts in the home.
Run TestFirstStart::Calc(const QStringList& arguments, const QMap<QString, QString>& replaced)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dataHome);
    for (auto it = replaced.cbegin(); it != replaced.cend(); ++it) {
        if (it.value().isEmpty())
            environment.remove(it.key());
        else
            environment.insert(it.key(), it.value());
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_home);
    const QString calc = m_dir.filePath(QStringLiteral("program/sabrimo-calc"));
    if (m_asNobody) {
        OtherUser::Start(process, kNobody, calc, arguments);
    } else {
        process.start(calc, arguments);
    }
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

void TestFirstStart::firstRunComputesTheExample_data()
{
    QTest::addColumn<bool>("programWritable");
    QTest::newRow("package: program folder the user cannot write") << false;
    QTest::newRow("folder install: program folder the user writes") << true;
}

void TestFirstStart::firstRunComputesTheExample()
{
    QFETCH(bool, programWritable);
    const QString program = m_dir.filePath(QStringLiteral("program"));
    QVERIFY(StartAfresh(program));
    m_asNobody = !programWritable && ::geteuid() == 0;
    if (m_asNobody) {
        if (const QString why = OtherUser::WhyNot(); !why.isEmpty())
            QSKIP(qPrintable(QStringLiteral("root writes any folder, and no other user can run it: ") + why));
        for (const QString& folder : {m_home, m_dataHome})
            QVERIFY(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) == 0);
    }
    if (!programWritable)
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                   | QFile::ReadOther | QFile::ExeOther));

    const Run first = Calc({QStringLiteral("leaf")});

    const QString folder = programWritable ? program : QDir(m_dataHome).filePath(QStringLiteral("sabrimo"));
    QCOMPARE(first.err, QString());
    QCOMPARE(first.status, 0);
    // The worked example of two lines at 50 % and one race.
    const QStringList lines = first.out.split(u'\n');
    QCOMPARE(lines.value(0), QStringLiteral("record,series,generation,value"));
    QCOMPARE(lines.size(), 1 + 3 * 2 * 4 + 1);
    QCOMPARE(lines[4], QStringLiteral("合計,Lesions,3,137.3125"));
    QCOMPARE(lines[12], QStringLiteral("系統1,Lesions,3,137.3125"));
    QCOMPARE(lines[20], QStringLiteral("系統2,Lesions,3,0"));
    // Both files were copied where the user's files live, and nowhere else.
    for (const QString& name : kFiles)
        QCOMPARE(ReadAll(QDir(folder).filePath(name)), ReadAll(QDir(program).filePath(QStringLiteral("examples/") + name)));
    if (programWritable)
        QVERIFY(QDir(m_dataHome).isEmpty());
    else
        QCOMPARE(QDir(program).entryList(QDir::Files), QStringList{QStringLiteral("sabrimo-calc")});
    // What it computed is what the copies give.
    const Run named = Calc({QStringLiteral("leaf"), QStringLiteral("--ini"), QDir(folder).filePath(kFiles[1]),
                            QStringLiteral("--table"), QDir(folder).filePath(kFiles[0])});
    QCOMPARE(named.status, 0);
    QCOMPARE(named.out, first.out);

    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// What only answers from the command line reads no file and so copies
// none: the folder stays as the install left it.
void TestFirstStart::answersCopyNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0;
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0;
    QTest::newRow("unknown option") << QStringList{QStringLiteral("leaf"), QStringLiteral("--nothing")} << 2;
}

void TestFirstStart::answersCopyNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    const QString program = m_dir.filePath(QStringLiteral("program"));
    QVERIFY(StartAfresh(program));
    m_asNobody = false;

    QCOMPARE(Calc(arguments).status, status);

    QCOMPARE(QDir(program).entryList(QDir::Files), QStringList{QStringLiteral("sabrimo-calc")});
    QVERIFY(QDir(m_dataHome).isEmpty());
}

// The package's layout, where the files live in the data folder: one that
// is not the user's alone, or cannot be made, ends the run with the reason
// before anything is read from it, unless the run was given every file it
// reads. The data folder given to the run is `data`/sabrimo.
void TestFirstStart::unusableDataFolderEndsTheRun_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("allNamed");
    QTest::addColumn<QString>("message"); // empty for the worked example's table
    const QString start = QStringLiteral("sabrimo-calc: 設定ファイルと系統・レース表のフォルダー %1 ");
    QTest::newRow("another user's, open to all, with their settings")
        << "other's" << false << start + "は別のユーザー nobody (65534) のものなので使いません。自分だけが書き込めるフォルダーにしてください.\n";
    QTest::newRow("the user's, open to all")
        << "open" << false << start + "はほかのユーザーも書き込める (モード 0777) ので使いません。自分だけが書き込めるフォルダーにしてください.\n";
    QTest::newRow("XDG_DATA_HOME is a file")
        << "file" << false << start + "を作れません。途中のフォルダー名がフォルダーではありません.\n";
    QTest::newRow("home folder missing, XDG_DATA_HOME unset")
        << "no home" << false << start + "を作れません。/nonexistent: ファイルまたはフォルダーがありません.\n";
    QTest::newRow("another user's, every file named") << "other's" << true << QString();
    QTest::newRow("XDG_DATA_HOME is a file, every file named") << "file" << true << QString();
}

void TestFirstStart::unusableDataFolderEndsTheRun()
{
    QFETCH(QString, layout);
    QFETCH(bool, allNamed);
    QFETCH(QString, message);
    if (layout == QLatin1String("other's") && ::geteuid() != 0)
        QSKIP("giving a folder to another user needs root");
    const QString program = m_dir.filePath(QStringLiteral("program"));
    QVERIFY(StartAfresh(program));
    m_asNobody = false;
    // Marked as shared: the files live in the data folder whoever runs it.
    QFile mark(QDir(program).filePath(QStringLiteral("shared-install")));
    QVERIFY(mark.open(QIODevice::WriteOnly));
    mark.close();
    QString data = QDir(m_dataHome).filePath(QStringLiteral("sabrimo"));
    QMap<QString, QString> environment;
    if (layout == QLatin1String("other's") || layout == QLatin1String("open")) {
        // Settings of 99 first lesions instead of the example's 10.
        QVERIFY(QDir().mkpath(data));
        QFile settings(QDir(data).filePath(kFiles[1]));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(ReadAll(QDir(program).filePath(QStringLiteral("examples/sabrimo.ini"))).replace("P=10", "P=99"));
        settings.close();
        QVERIFY(QFile::copy(QDir(program).filePath(QStringLiteral("examples/Inherit.txt")), QDir(data).filePath(kFiles[0])));
        for (const QString& folder : {m_dataHome, data}) {
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
            if (layout == QLatin1String("other's"))
                QVERIFY(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) == 0);
        }
    } else if (layout == QLatin1String("file")) {
        const QString file = QDir(m_home).filePath(QStringLiteral("data-file"));
        QFile plain(file);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), file);
        data = QDir(file).filePath(QStringLiteral("sabrimo"));
    } else {
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QString());
        environment.insert(QStringLiteral("HOME"), QStringLiteral("/nonexistent"));
        data = QStringLiteral("/nonexistent/.local/share/sabrimo");
    }
    QStringList arguments{QStringLiteral("leaf")};
    if (allNamed)
        arguments << QStringLiteral("--ini") << QDir(program).filePath(QStringLiteral("examples/sabrimo.ini"))
                  << QStringLiteral("--table") << QDir(program).filePath(QStringLiteral("examples/Inherit.txt"));

    const Run run = Calc(arguments, environment);

    if (message.isEmpty()) {
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out.split(u'\n').value(4), QStringLiteral("合計,Lesions,3,137.3125"));
    } else {
        QCOMPARE(run.err, message.arg(data));
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out, QString());
    }
    QVERIFY(!QFileInfo::exists(QStringLiteral("/nonexistent")));
}

// A first start whose example settings cannot be copied (a folder stands
// in their place) ends with the copy's reason, and takes back the table
// copied before them, instead of calculating the design values' empty table.
void TestFirstStart::uncopiedExamplesEndTheRun()
{
    const QString program = m_dir.filePath(QStringLiteral("program"));
    QVERIFY(StartAfresh(program));
    m_asNobody = false;
    const QString settings = QDir(program).filePath(QStringLiteral("examples/sabrimo.ini"));
    QVERIFY(QFile::remove(settings));
    QVERIFY(QDir().mkpath(settings));

    const Run run = Calc({QStringLiteral("leaf")});

    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(QStringLiteral("sabrimo-calc: ")) && run.err.contains(QStringLiteral("sabrimo.ini"))
                 && !run.err.contains(QStringLiteral("混植比率")),
             qPrintable(run.err));
    for (const QString& name : kFiles)
        QVERIFY(!QFileInfo::exists(QDir(program).filePath(name)));
}

// A file the user names in a folder the user may not enter is there, but
// may not be reached: that is said, not that it is missing. Only a user
// who is not root meets such a folder.
void TestFirstStart::fileInAFolderNotToBeEnteredIsSaidSo_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("settings") << "--ini";
    QTest::newRow("table") << "--table";
}

void TestFirstStart::fileInAFolderNotToBeEnteredIsSaidSo()
{
    QFETCH(QString, option);
    if (const QString why = OtherUser::WhyNot(); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QString program = m_dir.filePath(QStringLiteral("program"));
    QVERIFY(StartAfresh(program));
    m_asNobody = true;
    for (const QString& folder : {m_home, m_dataHome})
        QVERIFY(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) == 0);
    const QString closed = m_dir.filePath(QStringLiteral("closed"));
    QDir(closed).removeRecursively();
    QVERIFY(QDir().mkpath(closed));
    const QString examples = QDir(program).filePath(QStringLiteral("examples/"));
    const QString file = QDir(closed).filePath(option == QLatin1String("--ini") ? kFiles[1] : kFiles[0]);
    QVERIFY(QFile::copy(examples + QFileInfo(file).fileName(), file));
    QVERIFY(::chmod(QFile::encodeName(closed).constData(), 0) == 0);
    QStringList arguments{QStringLiteral("leaf"), QStringLiteral("--ini"), examples + kFiles[1], QStringLiteral("--table"),
                          examples + kFiles[0]};
    arguments[arguments.indexOf(option) + 1] = file;

    const Run run = Calc(arguments);

    QVERIFY(::chmod(QFile::encodeName(closed).constData(), 0700) == 0);
    QCOMPARE(run.err, QStringLiteral("sabrimo-calc: ファイル %1 を開けません。アクセスが許可されていません.\n").arg(file));
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
}

QTEST_GUILESS_MAIN(TestFirstStart)
#include "tst_firststart.moc"
