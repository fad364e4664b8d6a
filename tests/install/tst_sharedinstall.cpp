#include "OtherUser.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// The package's folder as root owns it, used by two users who are not root:
// each gets their own settings and table in their own data folder, from the
// windows' save and from sabrimo-calc alike, and neither can change what
// the other runs.
class TestSharedInstall : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void eachUserKeepsTheirOwnFiles();
    void installedFilesCannotBeChanged_data();
    void installedFilesCannotBeChanged();

private:
    struct User {
        uint id;
        QString home;
        QString dataFolder;
        QProcessEnvironment environment;
    };
    struct Run {
        int status;
        QByteArray out;
        QByteArray err;
    };

    Run RunAs(const User& user, const QString& program, const QStringList& arguments) const;
    Run Calc(const User& user, const QStringList& arguments) const;
    QMap<QString, QByteArray> Snapshot() const;

    // The other users run what lies in m_reachable: the unpacked package and
    // the settings tool, copied out of the build tree, which may lie below a
    // folder that only its owner can enter (/root, a mktemp -d folder).
    QTemporaryDir m_reachable{QStringLiteral("/tmp/sabrimo-shared-XXXXXX")};
    QString m_folder;
    QString m_saveSettings;
    QTemporaryDir m_homes{QStringLiteral("/tmp/sabrimo-users-XXXXXX")};
    QList<User> m_users;
};

TestSharedInstall::Run TestSharedInstall::RunAs(const User& user, const QString& program,
                                                const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(user.environment);
    // Started from a folder the user cannot write, as from a desktop.
    process.setWorkingDirectory(QStringLiteral("/"));
    OtherUser::Start(process, user.id, program, arguments);
    if (!process.waitForFinished(60000))
        return {-1, {}, "did not finish"};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

TestSharedInstall::Run TestSharedInstall::Calc(const User& user, const QStringList& arguments) const
{
    return RunAs(user, m_folder + QStringLiteral("/sabrimo-calc"), arguments);
}

// Every entry of the installed folder: its bytes, mode and owner.
QMap<QString, QByteArray> TestSharedInstall::Snapshot() const
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(m_folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat status {};
        ::lstat(QFile::encodeName(path).constData(), &status);
        QByteArray entry = QByteArray::number(status.st_mode, 8) + ' ' + QByteArray::number(status.st_uid) + ' '
            + QByteArray::number(status.st_gid);
        QFile file(path);
        if (it.fileInfo().isFile() && file.open(QIODevice::ReadOnly))
            entry += ' ' + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        entries.insert(path, entry);
    }
    return entries;
}

void TestSharedInstall::initTestCase()
{
    if (const QString why = OtherUser::WhyNot(); !why.isEmpty())
        QSKIP(qPrintable(why));
    // /tmp itself is open to every user; the copies are root's, as dpkg
    // would install them, and the folders above them can be passed by all.
    QVERIFY(m_reachable.isValid());
    QVERIFY(QFile::setPermissions(m_reachable.path(), QFile::permissions(m_reachable.path()) | QFile::ReadOther
                                                          | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    const QString packageRoot = QStringLiteral(SABRIMO_PACKAGE_ROOT);
    const QString installed = QStringLiteral(SABRIMO_INSTALLED);
    QVERIFY2(installed.startsWith(packageRoot + QLatin1Char('/')), SABRIMO_INSTALLED);
    const QString root = m_reachable.filePath(QStringLiteral("root"));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), packageRoot, root}), 0);
    m_folder = root + installed.mid(packageRoot.size());
    m_saveSettings = m_reachable.filePath(QStringLiteral("save_settings"));
    QVERIFY(QFile::copy(QStringLiteral(SABRIMO_SAVE_SETTINGS), m_saveSettings));
    QVERIFY(QFile::setPermissions(m_saveSettings, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                      | QFile::ExeOther));

    QFileInfo calc(m_folder + QStringLiteral("/sabrimo-calc"));
    QVERIFY2(calc.isExecutable(), qPrintable(m_folder + QStringLiteral(" holds no sabrimo-calc")));
    QCOMPARE(calc.ownerId(), 0u);
    QVERIFY(m_homes.isValid());
    // The homes lie below a folder both users can pass through.
    QVERIFY(QFile::setPermissions(m_homes.path(), QFile::permissions(m_homes.path()) | QFile::ExeOther));

    // nobody, and a user id that no account needs to hold; the second sets
    // XDG_DATA_HOME, the first goes by the default ~/.local/share.
    const QList<uint> ids{65534, 61313};
    for (qsizetype i = 0; i < ids.size(); ++i) {
        User user;
        user.id = ids[i];
        user.home = m_homes.filePath(QStringLiteral("home%1").arg(i));
        QVERIFY(QDir().mkdir(user.home));
        QCOMPARE(::chown(QFile::encodeName(user.home).constData(), user.id, user.id), 0);
        user.environment.insert(QStringLiteral("HOME"), user.home);
        user.environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        user.environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        if (i == 0) {
            user.dataFolder = user.home + QStringLiteral("/.local/share/sabrimo");
        } else {
            user.environment.insert(QStringLiteral("XDG_DATA_HOME"), user.home + QStringLiteral("/data"));
            user.dataFolder = user.home + QStringLiteral("/data/sabrimo");
        }
        m_users.append(user);
    }
}

void TestSharedInstall::eachUserKeepsTheirOwnFiles()
{
    QFile example(m_folder + QStringLiteral("/examples/Inherit.txt"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    const QByteArray exampleTable = example.readAll();
    const QMap<QString, QByteArray> before = Snapshot();

    // The first start copies the example files into the user's own folder:
    // for the first user sabrimo-calc's, which then computes the example,
    // for the second the save of the settings.
    const Run first = Calc(m_users[0], {QStringLiteral("leaf")});
    QVERIFY2(first.status == 0, first.err.constData());
    QVERIFY(QFileInfo::exists(m_users[0].dataFolder + QStringLiteral("/Inherit.txt")));
    // Each saves their own parameter P; the rest as in the example.
    const QStringList saved{QStringLiteral("10"), QStringLiteral("20")};
    for (qsizetype i = 0; i < m_users.size(); ++i) {
        const Run save = RunAs(m_users[i], m_saveSettings,
                               {m_folder, QStringLiteral("SABRIMO"), QStringLiteral("P=") + saved[i],
                                QStringLiteral("A=0.65"), QStringLiteral("kin=初期伝染源病斑数(個),,1"),
                                QStringLiteral("par=混植比率(%),,50,50")});
        QVERIFY2(save.status == 0, save.err.constData());
        QCOMPARE(QString::fromUtf8(save.out.trimmed()), m_users[i].dataFolder + QStringLiteral("/sabrimo.ini"));
    }

    for (const User& user : m_users) {
        QFile table(user.dataFolder + QStringLiteral("/Inherit.txt"));
        QVERIFY2(table.open(QIODevice::ReadOnly), qPrintable(table.fileName()));
        QCOMPARE(table.readAll(), exampleTable);
        QCOMPARE(QFileInfo(user.dataFolder).ownerId(), user.id);
        QCOMPARE(QFileInfo(table).ownerId(), user.id);
    }

    QList<QByteArray> outputs;
    for (qsizetype i = 0; i < m_users.size(); ++i) {
        const User& user = m_users[i];
        const QString ini = user.dataFolder + QStringLiteral("/sabrimo.ini");
        QFile settings(ini);
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY2(settings.readAll().contains("\r\nP=" + saved[i].toLatin1() + "\r\n"), qPrintable(ini));
        QCOMPARE(QFileInfo(ini).ownerId(), user.id);

        // Without options sabrimo-calc reads exactly this user's files.
        const Run defaults = Calc(user, {QStringLiteral("leaf")});
        QVERIFY2(defaults.status == 0, defaults.err.constData());
        const Run named = Calc(user, {QStringLiteral("leaf"), QStringLiteral("--ini"), ini, QStringLiteral("--table"),
                                      user.dataFolder + QStringLiteral("/Inherit.txt")});
        QCOMPARE(defaults.out, named.out);
        QCOMPARE(defaults.out.count("\n系統1,Lesions,"), 4);
        outputs.append(defaults.out);
    }
    QVERIFY2(outputs[0] != outputs[1], "both users got the same result from different settings");

    // A user's folder is theirs: the other cannot even read it.
    const Run peek = RunAs(m_users[1], QStringLiteral("/bin/cat"), {m_users[0].dataFolder + QStringLiteral("/sabrimo.ini")});
    QVERIFY(peek.status != 0);
    // Root, who may write the folder, keeps its files in its own data
    // folder all the same: files left in the package's folder would outlive
    // the package.
    const QString rootHome = m_homes.filePath(QStringLiteral("root"));
    QVERIFY(QDir().mkdir(rootHome));
    QProcessEnvironment rootEnvironment;
    rootEnvironment.insert(QStringLiteral("HOME"), rootHome);
    rootEnvironment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    QProcess asRoot;
    asRoot.setProcessEnvironment(rootEnvironment);
    asRoot.setWorkingDirectory(QStringLiteral("/"));
    asRoot.start(m_folder + QStringLiteral("/sabrimo-calc"), {QStringLiteral("leaf")});
    QVERIFY(asRoot.waitForFinished(60000));
    QVERIFY2(asRoot.exitCode() == 0, asRoot.readAllStandardError().constData());
    QVERIFY(QFileInfo::exists(rootHome + QStringLiteral("/.local/share/sabrimo/sabrimo.ini")));
    // Nothing was added to or changed in the installed folder.
    QCOMPARE(Snapshot(), before);
}

void TestSharedInstall::installedFilesCannotBeChanged_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("overwrite sabrimo-calc") << R"(printf 'exit 0\n' > "$D/sabrimo-calc")";
    QTest::newRow("add a program beside") << R"(printf 'exit 0\n' > "$D/sabrimo.new")";
    QTest::newRow("move a program over sabrimo")
        << R"(printf 'exit 0\n' > "$HOME/fake" && chmod +x "$HOME/fake" && mv -f "$HOME/fake" "$D/sabrimo")";
    QTest::newRow("remove sabrimo") << R"(rm -f "$D/sabrimo")";
    QTest::newRow("put a table beside the programs") << R"(printf 'x\r\n' > "$D/Inherit.txt")";
    QTest::newRow("put settings beside the programs") << R"(printf '[SABRIMO]\r\n' > "$D/sabrimo.ini")";
    QTest::newRow("overwrite the example table") << R"(printf 'x\r\n' > "$D/examples/Inherit.txt")";
    QTest::newRow("overwrite the manual") << R"(printf 'x' > "$D/SABRIMOマニュアル.pdf")";
    QTest::newRow("change a mode") << R"(chmod a+w "$D/sabrimo-calc" "$D")";
}

void TestSharedInstall::installedFilesCannotBeChanged()
{
    QFETCH(QString, script);
    const QMap<QString, QByteArray> before = Snapshot();
    for (const User& user : m_users) {
        User scripted = user;
        scripted.environment.insert(QStringLiteral("D"), m_folder);
        const Run run = RunAs(scripted, QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
        QVERIFY2(run.status != 0, qPrintable(QStringLiteral("user %1 could: %2").arg(user.id).arg(script)));
        QCOMPARE(Snapshot(), before);
    }
}

QTEST_GUILESS_MAIN(TestSharedInstall)
#include "tst_sharedinstall.moc"
