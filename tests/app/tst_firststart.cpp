// A new user's first `sabrimo-calc leaf`, from a copy of the program laid
// out as the package lays it out (a program folder no user may write, the
// examples beside it) and as a folder install does (a folder the user may
// write, with no files of the user's yet): it computes the example.

#include "OtherUser.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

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

private:
    bool StartAfresh(const QString& program);
    bool LayOut(const QString& program);
    Run Calc(const QStringList& arguments);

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
Run TestFirstStart::Calc(const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dataHome);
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

QTEST_GUILESS_MAIN(TestFirstStart)
#include "tst_firststart.moc"
