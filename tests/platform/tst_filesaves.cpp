// What a save does with a link in the programs' own folder, and the reasons
// it gives where the name cannot be a file, the folder takes no new file or
// the disk has no room for the settings' lock.

#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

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

QString SaveError(const QString& path, const QByteArray& bytes)
{
    try {
        TextFile::WriteBytesAtomically(path, bytes);
    } catch (const TSabrimoError& error) {
        return error.Message();
    }
    return QString();
}

}

class TestFileSaves : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void linkInTheProgramsFolderIsReplaced_data();
    void linkInTheProgramsFolderIsReplaced();
    void namesThatCannotBeSavedSayWhy_data();
    void namesThatCannotBeSavedSayWhy();
    void fullDiskStopsTheLockWithItsReason();
};

void TestFileSaves::cleanup() { AppPaths::SetProgramFolder(QString()); }

// A save into the folder of the settings and the table writes that folder's
// file: a link there is replaced by the saved file and what it named is
// left as it was (another user's planted link must not lead a save into the
// user's own files). A link in any other folder, one the user picked in a
// file dialog, is followed as editors follow it.
void TestFileSaves::linkInTheProgramsFolderIsReplaced_data()
{
    QTest::addColumn<QString>("folder");   // "program" or "chosen"
    QTest::addColumn<bool>("targetThere"); // the link names a file that exists
    QTest::addColumn<bool>("settings");    // saved as the windows save the settings
    QTest::newRow("settings link in the programs' folder") << "program" << true << true;
    QTest::newRow("table link in the programs' folder") << "program" << true << false;
    QTest::newRow("link to nothing in the programs' folder") << "program" << false << true;
    QTest::newRow("link in a chosen folder") << "chosen" << true << false;
}

void TestFileSaves::linkInTheProgramsFolderIsReplaced()
{
    QFETCH(QString, folder);
    QFETCH(bool, targetThere);
    QFETCH(bool, settings);
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(program));
    QVERIFY(QDir().mkpath(dir.filePath(folder)));
    AppPaths::SetProgramFolder(program);
    QCOMPARE(AppPaths::FileFolder(), program);
    // The user's own file elsewhere, which the link names.
    const QString target = dir.filePath(QStringLiteral("elsewhere.ini"));
    const QByteArray original("[SABRIMO]\r\nP=10\r\n");
    if (targetThere)
        QVERIFY(WriteAll(target, original));
    const QString link = QDir(dir.filePath(folder)).filePath(settings ? QStringLiteral("sabrimo.ini")
                                                                      : QStringLiteral("Inherit.txt"));
    QVERIFY(QFile::link(target, link));

    if (settings) {
        TIniFile file(link);
        file.WriteString(QStringLiteral("SABRIMO"), QStringLiteral("P"), QStringLiteral("5"));
    } else {
        TextFile::WriteCp932Lines(link, {QStringLiteral("saved")});
    }

    const QByteArray saved = settings ? QByteArray("[SABRIMO]\r\nP=5\r\n") : QByteArray("saved\r\n");
    if (folder == QLatin1String("program")) {
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(ReadAll(link), saved);
        QCOMPARE(ReadAll(target), targetThere ? original : QByteArray("(missing)"));
        // Nothing else is left: no temporary of the save, no lock.
        const QStringList left = QDir(program).entryList(QDir::Files | QDir::Hidden | QDir::System);
        QCOMPARE(left, QStringList{QFileInfo(link).fileName()});
    } else {
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(ReadAll(target), saved);
    }
}

// A name that can be no file, or a folder that takes no new file, is said
// as such, not as a missing file.
void TestFileSaves::namesThatCannotBeSavedSayWhy_data()
{
    QTest::addColumn<QString>("name"); // "{dir}" stands for the test's folder
    QTest::addColumn<QString>("reason");
    const QString slash = QStringLiteral("名前がフォルダーの区切り (/) で終わっています");
    QTest::newRow("a folder's name with a final slash") << "{dir}/" << slash;
    QTest::newRow("a new name with a final slash") << "{dir}/new/" << slash;
    QTest::newRow("a folder") << "{dir}" << "ファイルではなくフォルダーです";
    QTest::newRow("a file of /proc") << "/proc/version" << "フォルダー /proc には新しいファイルを作れないため、置き換えられません";
    QTest::newRow("a folder on the way missing") << "{dir}/missing/x.sabrimo" << "ファイルまたはフォルダーがありません";
}

void TestFileSaves::namesThatCannotBeSavedSayWhy()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    if (name.startsWith(QLatin1String("/proc/")) && ::geteuid() != 0)
        QSKIP("a user who is not root may not make files in /proc either: the reason is a permission");
    QTemporaryDir dir;
    name.replace(QLatin1String("{dir}"), dir.path());
    const QByteArray before = ReadAll(name);

    QCOMPARE(SaveError(name, "saved"), QStringLiteral("ファイル %1 に書き込めません。%2").arg(QDir::toNativeSeparators(name), reason));

    QCOMPARE(ReadAll(name), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A disk too full for the lock file, which is made before the settings are
// read afresh and replaced: the reason is the disk's, and the settings are
// as they were. A small file system of its own, filled to the last byte.
void TestFileSaves::fullDiskStopsTheLockWithItsReason()
{
    if (::geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    QStringLiteral("size=64k"), QStringLiteral("tmpfs"), disk}) != 0)
        QSKIP("this system does not let a tmpfs be mounted here");
    const auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {disk}); });
    const QString path = QDir(disk).filePath(QStringLiteral("sabrimo.ini"));
    const QByteArray settings("[SABRIMO]\r\nP=10\r\n");
    QVERIFY(WriteAll(path, settings));
    QFile fill(QDir(disk).filePath(QStringLiteral("fill")));
    QVERIFY(fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (fill.write(block) == block.size()) {
    }
    fill.close();

    QString message;
    try {
        TIniFile file(path);
        file.WriteString(QStringLiteral("SABRIMO"), QStringLiteral("P"), QStringLiteral("5"));
    } catch (const TSabrimoError& error) {
        message = error.Message();
    }

    QCOMPARE(message, QStringLiteral("ファイル %1 のロックファイルを作れないため書き込めません。ディスクの空きが足りません").arg(path));
    QCOMPARE(ReadAll(path), settings);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".lock")));
}

QTEST_GUILESS_MAIN(TestFileSaves)
#include "tst_filesaves.moc"
