/*
 * Checks TIniFile, a store of section and key values in a text file on disk, against the exact
 * bytes it leaves there. Each test starts from m_path, a name in a fresh temporary folder where no
 * file exists until the test writes one. PutFile writes raw bytes and FileBytes reads them back,
 * so checks can demand that a save changes only the bytes of the keys it touches. Cases cover name
 * matching, CP932 and UTF-8 encodings, saves that must be refused or must fail without harming the
 * old file, two processes saving one file, and integer and date values.
 */
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include "leaf/CommaText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <limits>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// A file as people and older versions leave it: a comment, a foreign
// section holding bytes that are not CP932, LF-only and CR-only line
// breaks, duplicate keys and sections, and a last line without a break.
const QByteArray kMixedFile = QByteArrayLiteral(
    "; SABRIMO settings\r\n"
    "[Foreign]\n"
    "Name=\x82\xa0\x82 bad\r\n"
    "\r\n"
    "[Params]\r"
    "  Count = 3  \n"
    "Dup=1\r\n"
    "DUP=2\n"
    "\n"
    "[PARAMS]\r\n"
    "Only=second\r\n"
    "[Tail]\r\n"
    "x=1");

// This default is handed to every read, so a missing key can be told apart from a key with an
// empty value, which reads as an empty string.
const QString kMissing = QStringLiteral("<missing>");

// On a failed open the result is a marker that no expected content holds, so a comparison fails
// instead of matching an empty expectation.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}

// A file of the section [Params] holding this one line.
QByteArray ParamsFile(const QByteArray& line)
{
    // ParamsFile("Count=42") gives the Params header and that line, each ending in CR LF. These
    // are the bytes WriteInteger must produce in a new file.
    return QByteArrayLiteral("[Params]\r\n") + line + QByteArrayLiteral("\r\n");
}

// Returns true only when the file opened and every byte was written. WriteOnly truncates a file
// that already exists.
bool PutFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Made lets a test go on, Failed fails it, and StillReadable skips it because this user can read
// the file anyway.
enum class TUnreadable { Made, Failed, StillReadable };

// A settings file that cannot be read: a folder in its place, or a file
// without read permission (which root reads all the same).
TUnreadable PutUnreadableFile(const QString& path, bool isFolder)
{
    if (isFolder)
        return QDir().mkdir(path) ? TUnreadable::Made : TUnreadable::Failed;
    // The file gets kMixedFile so a later check can confirm its bytes survived. It then loses
    // every permission except the owner's write.
    if (!PutFile(path, kMixedFile) || !QFile::setPermissions(path, QFile::WriteOwner))
        return TUnreadable::Failed;
    // Opening it anyway tells whether permissions are enforced for this user.
    QFile probe(path);
    return probe.open(QIODevice::ReadOnly) ? TUnreadable::StillReadable : TUnreadable::Made;
}

// Root writes into folders whatever their permissions say.
bool PermissionsAreEnforced(const QString& folder)
{
    // Creating a file shows whether the folder's write permission stops this user. A probe that
    // was created is removed so the folder's contents stay as set.
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.close();
    probe.remove();
    return false;
}

}

class TestIniFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void writeKeepsEveryOtherByte_data();
    void writeKeepsEveryOtherByte();
    void lookup_data();
    void lookup();
    void japaneseNamesAndValuesAreCp932();
    void valueCp932CannotHold_data();
    void valueCp932CannotHold();
    void textThatWouldBreakTheFile_data();
    void textThatWouldBreakTheFile();
    void failedSave_data();
    void failedSave();
    void writeCutShortKeepsOldFile();
    void longValueReadsWhole();
    void missingFileGivesDefaults();
    void unreadableFile_data();
    void unreadableFile();
    void everyReadGoesToTheFile();
    void writeReplacesTheWholeValue_data();
    void writeReplacesTheWholeValue();
    void byteOrderMarkIsNoPartOfTheFirstLine();
    void utf8AfterTheMark_data();
    void utf8AfterTheMark();
    void cp932FilesReadAsBefore_data();
    void cp932FilesReadAsBefore();
    void unreadableFileIsNeverReplaced_data();
    void unreadableFileIsNeverReplaced();
    void malformedBytes();
    void severalKeysInOneSave();
    void twoProgramsSavingAtOnce();
    void readInteger_data();
    void readInteger();
    void writeInteger_data();
    void writeInteger();
    void readDateTime_data();
    void readDateTime();
    void writeDateTime_data();
    void writeDateTime();

private:
    // Every test has a folder of its own, and the file's place in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestIniFile::init()
{
    // A new folder per test keeps the files of one test out of the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Only the name is set here.
    m_path = m_dir->filePath(QStringLiteral("sabrimo.ini"));
}

void TestIniFile::cleanup()
{
    // Destroying the QTemporaryDir removes the folder and whatever the test left in it.
    m_dir.reset();
}

void TestIniFile::writeKeepsEveryOtherByte_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // The section is asked for in lower case and the key in upper case, yet the file's own
    // spelling stays. Blanks before = stay, the old value and its trailing blanks go, and the LF
    // ending is kept.
    QTest::newRow("replaces the value, keeps the key as written")
        << QStringLiteral("params") << QStringLiteral("COUNT") << QStringLiteral("7")
        << QByteArray("  Count = 3  \n") << QByteArray("  Count =7\n");
    QTest::newRow("replaces with an empty value")
        << QStringLiteral("Params") << QStringLiteral("Count") << QString()
        << QByteArray("  Count = 3  \n") << QByteArray("  Count =\n");
    QTest::newRow("replaces the first of duplicate keys")
        << QStringLiteral("Params") << QStringLiteral("dup") << QStringLiteral("x")
        << QByteArray("Dup=1\r\n") << QByteArray("Dup=x\r\n");
    // Params exists twice in two spellings, and Only already exists in the second. The key still
    // goes into the first, after its last key and before its blank line, with a CR LF of its own
    // while the LF lines around it stay.
    QTest::newRow("adds to the first of duplicate sections, before its blank line")
        << QStringLiteral("Params") << QStringLiteral("Only") << QStringLiteral("first")
        << QByteArray("DUP=2\n\n") << QByteArray("DUP=2\nOnly=first\r\n\n");
    // The Name line of Foreign is not valid CP932. The new key still lands after it, and that
    // line's bytes stay untouched.
    QTest::newRow("adds after a line that is not CP932")
        << QStringLiteral("Foreign") << QStringLiteral("Added") << QStringLiteral("1")
        << QByteArray(" bad\r\n\r\n") << QByteArray(" bad\r\nAdded=1\r\n\r\n");
    QTest::newRow("replaces in a last line without a break")
        << QStringLiteral("Tail") << QStringLiteral("X") << QStringLiteral("9")
        << QByteArray("\r\nx=1") << QByteArray("\r\nx=9");
    // The unbroken last line first gets a CR LF, and the new key follows with its own.
    QTest::newRow("adds after a last line without a break")
        << QStringLiteral("Tail") << QStringLiteral("y") << QStringLiteral("2")
        << QByteArray("\r\nx=1") << QByteArray("\r\nx=1\r\ny=2\r\n");
    // A section that does not exist is added at the end, after the last line has been given a
    // break.
    QTest::newRow("adds a missing section at the end")
        << QStringLiteral("Extra") << QStringLiteral("k") << QStringLiteral("v")
        << QByteArray("\r\nx=1") << QByteArray("\r\nx=1\r\n[Extra]\r\nk=v\r\n");
}

void TestIniFile::writeKeepsEveryOtherByte()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    // Guards the fixture. kMixedFile must be malformed CP932 for these rows to mean anything, and
    // before must occur exactly once so the replace below changes one place only.
    bool malformed = false;
    Cp932::Decode(kMixedFile, &malformed);
    QVERIFY(malformed);
    QCOMPARE(kMixedFile.count(before), 1);

    QVERIFY(PutFile(m_path, kMixedFile));

    TIniFile ini(m_path);
    ini.WriteString(section, key, value);

    // The expected bytes are the old file with that single slice swapped, so any other byte the
    // write changed fails the comparison.
    QByteArray expected = kMixedFile;
    expected.replace(before, after);
    QCOMPARE(FileBytes(m_path), expected);
    // The same object reads its own write back.
    QCOMPARE(ini.ReadString(section, key, kMissing), value);
}

void TestIniFile::lookup_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // Inner blanks of a value are kept, and the blanks around it are trimmed.
    const QString inner = QStringLiteral("value with  inner  blanks");
    QTest::newRow("as written") << QStringLiteral("Params") << QStringLiteral("Name") << inner;
    QTest::newRow("other ASCII case") << QStringLiteral("PARAMS") << QStringLiteral("nAME") << inner;
    // Blanks and tabs around the requested section and key are trimmed before matching.
    QTest::newRow("blanks around the names asked for") << QStringLiteral(" Params\t") << QStringLiteral(" Name ") << inner;
    QTest::newRow("tabs around key and value") << QStringLiteral("Params") << QStringLiteral("tabbed") << QStringLiteral("v");
    // The file spells COUNT in capitals, and ASCII letters match in any case.
    QTest::newRow("upper-case key in the file") << QStringLiteral("Params") << QStringLiteral("count") << QStringLiteral("5");
    // Of two lines with the same key, the first wins.
    QTest::newRow("first of duplicate keys") << QStringLiteral("Params") << QStringLiteral("dup") << QStringLiteral("first");
    // Quotes are part of the value, and the blanks inside them stay.
    QTest::newRow("quotes kept") << QStringLiteral("Params") << QStringLiteral("quoted") << QStringLiteral("\"  a  \"");
    QTest::newRow("empty value is not missing") << QStringLiteral("Params") << QStringLiteral("empty") << QString();
    // Full-width letters match only as written, so their lower-case forms in the next row do not
    // find the key.
    QTest::newRow("full-width key as written") << QStringLiteral("Params") << QStringLiteral("Ｆｕｌｌ") << QStringLiteral("fullwidth");
    QTest::newRow("full-width letters not folded") << QStringLiteral("Params") << QStringLiteral("ｆｕｌｌ") << kMissing;
    // Lines starting with ;, even after blanks, are comments, and a line without = holds no key.
    QTest::newRow("comment") << QStringLiteral("Params") << QStringLiteral("commented") << kMissing;
    QTest::newRow("indented comment") << QStringLiteral("Params") << QStringLiteral("hidden") << kMissing;
    QTest::newRow("line without =") << QStringLiteral("Params") << QStringLiteral("no equals line") << kMissing;
    // A key above the first header belongs to no section.
    QTest::newRow("key before any section") << QStringLiteral("Params") << QStringLiteral("top") << kMissing;
    // Only the first section of a name is searched, so a key in the later [params] is not found.
    QTest::newRow("only the first section of a name") << QStringLiteral("Params") << QStringLiteral("extra") << kMissing;
    // Blanks and tabs inside the brackets are trimmed from the section name.
    QTest::newRow("blanks inside the brackets") << QStringLiteral("Other") << QStringLiteral("name") << QStringLiteral("other");
    QTest::newRow("key of another section") << QStringLiteral("Other") << QStringLiteral("count") << kMissing;
    // A header behind ; is a comment, so inside stays part of Other.
    QTest::newRow("commented header") << QStringLiteral("Commented") << QStringLiteral("inside") << kMissing;
    QTest::newRow("missing section") << QStringLiteral("Missing") << QStringLiteral("name") << kMissing;
}

void TestIniFile::lookup()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    const QString text = QStringLiteral(
        "top=before any section\r\n"
        "[Params]\r\n"
        "  Name  =  value with  inner  blanks  \r\n"
        "\tTabbed\t=\tv\t\r\n"
        "COUNT=5\r\n"
        "dup=first\r\n"
        "dup=second\r\n"
        "; commented=1\r\n"
        "  ;Hidden=2\r\n"
        "no equals line\r\n"
        "quoted=\"  a  \"\r\n"
        "empty=\r\n"
        "Ｆｕｌｌ=fullwidth\r\n"
        "[params]\r\n"
        "extra=in the second Params\r\n"
        "[ \tOther ]\r\n"
        "name=other\r\n"
        ";[Commented]\r\n"
        "inside=belongs to Other\r\n");
    // The text holds full-width characters and is stored as CP932 bytes.
    QVERIFY(PutFile(m_path, Cp932::Encode(text, m_path)));

    // Each row reads through a fresh object.
    QCOMPARE(TIniFile(m_path).ReadString(section, key, kMissing), expected);
}

void TestIniFile::japaneseNamesAndValuesAreCp932()
{
    // No file exists yet, so the first write creates it.
    TIniFile ini(m_path);

    ini.WriteString(QStringLiteral("Params"), QStringLiteral("出穂日"), QStringLiteral("8月5日"));
    // "ゾーン" holds the bytes of "]" and "[" as second bytes of its characters.
    ini.WriteString(QStringLiteral("ゾーン"), QStringLiteral("表示"), QStringLiteral("予定"));
    // The whole file comes from the two writes. The first makes the [Params] section and the
    // second appends a new section after it, with every line ending in CR LF.
    const QByteArray header = QByteArrayLiteral("[Params]\r\n");
    const QByteArray heading = QByteArrayLiteral("\x8f\x6f\x95\xe4\x93\xfa=8\x8c\x8e" "5\x93\xfa\r\n");
    const QByteArray zone = QByteArrayLiteral("[\x83\x5d\x81\x5b\x83\x93]\r\n");
    QCOMPARE(FileBytes(m_path), header + heading + zone + QByteArrayLiteral("\x95\x5c\x8e\xa6=\x97\x5c\x92\xe8\r\n"));

    // Writing the same key again changes only the value bytes. The header and the key bytes stay
    // as they were.
    ini.WriteString(QStringLiteral("ゾーン"), QStringLiteral("表示"), QStringLiteral("変更"));
    QCOMPARE(FileBytes(m_path), header + heading + zone + QByteArrayLiteral("\x95\x5c\x8e\xa6=\x95\xcf\x8d\x58\r\n"));
    // A section name in ASCII still matches in another case after Japanese text was stored.
    QCOMPARE(ini.ReadString(QStringLiteral("params"), QStringLiteral("出穂日"), kMissing), QStringLiteral("8月5日"));
    QCOMPARE(ini.ReadString(QStringLiteral("ゾーン"), QStringLiteral("表示"), kMissing), QStringLiteral("変更"));
}

void TestIniFile::valueCp932CannotHold_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // Each row puts a character the test expects CP932 to lack into the value, the key or the
    // section.
    QTest::newRow("emoji value") << QStringLiteral("Params") << QStringLiteral("Count") << QStringLiteral("😀");
    QTest::newRow("euro sign value") << QStringLiteral("Params") << QStringLiteral("New") << QStringLiteral("5€");
    QTest::newRow("key") << QStringLiteral("Params") << QStringLiteral("€") << QStringLiteral("1");
    QTest::newRow("section") << QStringLiteral("😀") << QStringLiteral("Count") << QStringLiteral("1");
}

void TestIniFile::valueCp932CannotHold()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    // An existing file shows that a refused write leaves it byte for byte.
    QVERIFY(PutFile(m_path, kMixedFile));
    const QString missingPath = m_dir->filePath(QStringLiteral("new.ini"));

    try {
        TIniFile(m_path).WriteString(section, key, value);
        // QFAIL returns from the test, so reaching it means WriteString did not throw.
        QFAIL("a character CP932 cannot hold was written");
    } catch (const TSabrimoError& error) {
        // The message must name the file in the platform's native separators.
        QVERIFY2(error.Message().contains(QDir::toNativeSeparators(m_path)), qPrintable(error.Message()));
    }
    QCOMPARE(FileBytes(m_path), kMixedFile);

    // With no file at the path the write is refused too, and no file is created.
    QVERIFY_THROWS_EXCEPTION(TSabrimoError, TIniFile(missingPath).WriteString(section, key, value));
    QVERIFY(!QFile::exists(missingPath));
}

void TestIniFile::textThatWouldBreakTheFile_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("named");

    // Each row gives text that would change how the file reads back. named is the part the error
    // message must hold.
    const QString params = QStringLiteral("Params");
    const QString heading = QStringLiteral("出穂日");
    QTest::newRow("CR LF in value") << params << heading << QStringLiteral("a\r\nb") << heading;
    QTest::newRow("LF in value") << params << heading << QStringLiteral("a\nb") << heading;
    QTest::newRow("CR in value") << params << QStringLiteral("Count") << QStringLiteral("3\r") << QStringLiteral("Count");
    QTest::newRow("LF in key") << params << QStringLiteral("a\nb") << QStringLiteral("1") << QStringLiteral("a\nb");
    QTest::newRow("= in key") << params << QStringLiteral("a=b") << QStringLiteral("1") << QStringLiteral("a=b");
    // Blanks before ; would be trimmed, making the line a comment. The message need only contain
    // ;a.
    QTest::newRow("key starting with ;") << params << QStringLiteral(" ;a") << QStringLiteral("1") << QStringLiteral(";a");
    QTest::newRow("key starting with [") << params << QStringLiteral("[a") << QStringLiteral("1") << QStringLiteral("[a");
    QTest::newRow("CR in section") << QStringLiteral("P\rQ") << heading << QStringLiteral("1") << QStringLiteral("P\rQ");
    QTest::newRow("] in section") << QStringLiteral("P]Q") << heading << QStringLiteral("1") << QStringLiteral("P]Q");
}

void TestIniFile::textThatWouldBreakTheFile()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, named);

    QVERIFY(PutFile(m_path, kMixedFile));

    try {
        TIniFile(m_path).WriteString(section, key, value);
        QFAIL("text that splits the file was written");
    } catch (const TSabrimoError& error) {
        QVERIFY2(error.Message().contains(named), qPrintable(error.Message()));
    }
    // A refused write leaves every byte of the file as it was.
    QCOMPARE(FileBytes(m_path), kMixedFile);
}

void TestIniFile::failedSave_data()
{
    QTest::addColumn<bool>("readOnlyFolder");

    // The settings folder is a plain file, so nothing can be made inside it.
    QTest::newRow("folder is a file") << false;
    // The folder exists with its file in it, but it may not be written.
    QTest::newRow("read-only folder") << true;
}

void TestIniFile::failedSave()
{
    QFETCH(bool, readOnlyFolder);

    QString folder = m_dir->filePath(QStringLiteral("settings"));
    QString oldFile = QDir(folder).filePath(QStringLiteral("sabrimo.ini"));
    // The path saved to is a local one, set per case: inside the read-only folder, or inside the
    // file that stands at the folder's path.
    QString m_path = oldFile;
    const QFile::Permissions writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The folder gets its owner rights back however the test ends, so its contents can be removed
    // at cleanup.
    const auto restore = qScopeGuard([&] { QFile::setPermissions(folder, writable); });
    if (readOnlyFolder) {
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(PutFile(oldFile, kMixedFile));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        // Where this user can write into the folder anyway the save could succeed, so the case is
        // skipped.
        if (!PermissionsAreEnforced(folder))
            QSKIP("folder permissions do not stop this user from writing");
    } else {
        // oldFile names the plain file at the folder's path; its bytes are what must survive.
        oldFile = folder;
        m_path = QDir(folder).filePath(QStringLiteral("sabrimo.ini"));
        QVERIFY(PutFile(oldFile, kMixedFile));
    }

    try {
        TIniFile(m_path).WriteString(QStringLiteral("Params"), QStringLiteral("Count"), QStringLiteral("7"));
        QFAIL("the save did not fail");
    } catch (const TSabrimoError& error) {
        QVERIFY2(error.Message().contains(QDir::toNativeSeparators(m_path)), qPrintable(error.Message()));
    }
    // In either case the old bytes must survive the failed save.
    QCOMPARE(FileBytes(oldFile), kMixedFile);
}

void TestIniFile::writeCutShortKeepsOldFile()
{
#ifndef Q_OS_UNIX
    QSKIP("needs a limit on the size of written files");
#else
    QVERIFY(PutFile(m_path, kMixedFile));
    TIniFile ini(m_path);

    // The system refuses to write past 4 KiB, so the new contents never
    // reach the disk whole, whatever rights the tests run with.
    rlimit original {};
    // The limit in force is read first so it can be put back exactly.
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &original), 0);
    rlimit small = original;
    // 4096 is below the 8192-character value written next, so the new contents cannot be written
    // whole.
    small.rlim_cur = 4096;
    // Ignoring SIGXFSZ makes a write past the limit fail with an error. The default action of that
    // signal would end the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool thrown = false;
    try {
        ini.WriteString(QStringLiteral("Params"), QStringLiteral("Count"), QString(8192, u'9'));
    } catch (const TSabrimoError&) {
        thrown = true;
    }
    // The limit and the handler are restored before any check, since a failing QVERIFY returns at
    // once and would leave them in place.
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY2(thrown, "a save cut short by the size limit was reported as done");
    QCOMPARE(FileBytes(m_path), kMixedFile);
    // The folder, hidden files included, must hold only the settings file, with nothing else left
    // beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("sabrimo.ini")});
#endif
}

void TestIniFile::longValueReadsWhole()
{
    TIniFile ini(m_path);

    // A value of several thousand characters, ASCII and Japanese, must read back whole.
    const QString written = QString(3000, u'x') + QStringLiteral("稲").repeated(1000);
    ini.WriteString(QStringLiteral("Params"), QStringLiteral("Long"), written);
    QCOMPARE(ini.ReadString(QStringLiteral("Params"), QStringLiteral("Long"), kMissing), written);

    // A 20000-byte line typed into the file by hand must also read back whole.
    const QByteArray typed(20000, 'y');
    QVERIFY(PutFile(m_path, ParamsFile("Long=" + typed)));
    QCOMPARE(TIniFile(m_path).ReadString(QStringLiteral("Params"), QStringLiteral("Long"), kMissing),
             QString::fromLatin1(typed));
}

void TestIniFile::missingFileGivesDefaults()
{
    // The second path lies in a folder that does not exist.
    const QStringList paths{m_dir->filePath(QStringLiteral("sabrimo.ini")),
                            m_dir->filePath(QStringLiteral("no folder/sabrimo.ini"))};
    for (const QString& path : paths) {
        const TIniFile ini(path);
        // Each typed read returns its own default.
        QCOMPARE(ini.ReadString(QStringLiteral("Params"), QStringLiteral("Name"), kMissing), kMissing);
        QCOMPARE(ini.ReadInteger(QStringLiteral("Params"), QStringLiteral("Count"), -3), -3);
        QCOMPARE(ini.ReadDateTime(QStringLiteral("Params"), QStringLiteral("Date"), 39665.5), 39665.5);
        // Reading never creates the file.
        QVERIFY(!QFile::exists(path));
    }
}

void TestIniFile::unreadableFile_data()
{
    QTest::addColumn<bool>("isFolder");

    QTest::newRow("a folder") << true;
    QTest::newRow("no read permission") << false;
}

void TestIniFile::unreadableFile()
{
    QFETCH(bool, isFolder);

    // QFAIL and QSKIP return from the test, so neither case falls through.
    switch (PutUnreadableFile(m_path, isFolder)) {
    case TUnreadable::Made:
        break;
    case TUnreadable::Failed:
        QFAIL("the unreadable file could not be made");
    case TUnreadable::StillReadable:
        QSKIP("file permissions do not stop this user from reading");
    }

    try {
        // Unlike a missing file, an unreadable one must not read as defaults. The read throws and
        // names the file.
        TIniFile(m_path).ReadString(QStringLiteral("Params"), QStringLiteral("Count"), kMissing);
        QFAIL("an unreadable file read as missing");
    } catch (const TSabrimoError& error) {
        QVERIFY2(error.Message().contains(QDir::toNativeSeparators(m_path)), qPrintable(error.Message()));
    }
}

// Every key comes from one read of the file per settings object, so a
// stream gives all its keys; a new object sees what was saved since.
void TestIniFile::everyReadGoesToTheFile()
{
    // second is made before first writes, yet it sees first's value, so its one read happens at
    // its first ReadString rather than at construction.
    TIniFile first(m_path);
    TIniFile second(m_path);

    first.WriteString(QStringLiteral("Params"), QStringLiteral("Count"), QStringLiteral("1"));
    QCOMPARE(second.ReadString(QStringLiteral("Params"), QStringLiteral("Count"), kMissing), QStringLiteral("1"));

    QVERIFY(PutFile(m_path, QByteArrayLiteral("[Params]\r\nCount=2\r\n")));
    // first keeps the value it already holds after the file changes beneath it, while a new object
    // reads the changed file.
    QCOMPARE(first.ReadString(QStringLiteral("Params"), QStringLiteral("Count"), kMissing), QStringLiteral("1"));
    QCOMPARE(TIniFile(m_path).ReadString(QStringLiteral("Params"), QStringLiteral("Count"), kMissing), QStringLiteral("2"));

    // A write reads the file afresh and keeps what others saved.
    second.WriteString(QStringLiteral("Params"), QStringLiteral("Other"), QStringLiteral("x"));
    first.WriteString(QStringLiteral("Params"), QStringLiteral("Count"), QStringLiteral("3"));
    // second's write kept Count=2 from disk and added Other. first's write then read the file
    // again, so Other survives first's change of Count to 3.
    QCOMPARE(FileBytes(m_path), QByteArrayLiteral("[Params]\r\nCount=3\r\nOther=x\r\n"));
}

void TestIniFile::writeReplacesTheWholeValue_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("written");

    // A value of three blanks, saved four times, must still leave exactly three blanks after =.
    QTest::newRow("a value of blanks saved again") << QByteArray("Title=   ") << QStringLiteral("   ")
                                                   << QByteArray("Title=   ");
    // Blanks and tabs around the old value all go with it.
    QTest::newRow("blanks and tabs after =") << QByteArray("Title= \t old \t") << QStringLiteral("new")
                                             << QByteArray("Title=new");
    // Blanks before = belong to the key and stay, and the new value keeps its own leading blank.
    QTest::newRow("blanks before =") << QByteArray("  Title  =old") << QStringLiteral(" x")
                                     << QByteArray("  Title  = x");
}

// Blanks after "=" belong to the old value: kept, they would add to a
// value of blanks on every save.
void TestIniFile::writeReplacesTheWholeValue()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, value);
    QFETCH(QByteArray, written);

    QVERIFY(PutFile(m_path, QByteArrayLiteral("[SABRIMO]\r\n") + line + QByteArrayLiteral("\r\nP=1\r\n")));
    // Four saves in a row, so bytes that grew with each save would show in the result.
    for (int save = 0; save < 4; ++save)
        TIniFile(m_path).WriteString(QStringLiteral("SABRIMO"), QStringLiteral("Title"), value);
    QCOMPARE(FileBytes(m_path), QByteArrayLiteral("[SABRIMO]\r\n") + written + QByteArrayLiteral("\r\nP=1\r\n"));
}

// Editors that save as UTF-8 put a byte-order mark in front of the first
// section's header; the header is still found, and a save neither adds a
// second section of that name nor drops the mark.
void TestIniFile::byteOrderMarkIsNoPartOfTheFirstLine()
{
    const QByteArray mark = QByteArrayLiteral("\xEF\xBB\xBF");
    QVERIFY(PutFile(m_path, mark + QByteArrayLiteral("[SABRIMO]\r\nP=0.5\r\n")));

    TIniFile ini(m_path);
    QCOMPARE(ini.ReadString(QStringLiteral("SABRIMO"), QStringLiteral("P"), kMissing), QStringLiteral("0.5"));
    // The mark is not counted as a malformed byte, so no line is reported.
    QCOMPARE(ini.FirstMalformedLine(), 0);
    ini.WriteString(QStringLiteral("SABRIMO"), QStringLiteral("Title"), QStringLiteral("t"));
    // The mark stays at the front, and the new key joins the existing section instead of a second
    // one.
    QCOMPARE(FileBytes(m_path), mark + QByteArrayLiteral("[SABRIMO]\r\nP=0.5\r\nTitle=t\r\n"));

    // A key line first: the mark is no part of its name either.
    QVERIFY(PutFile(m_path, mark + QByteArrayLiteral("top=1\r\n")));
    QCOMPARE(IniText::Value(FileBytes(m_path), QString(), QStringLiteral("top")), std::nullopt);
    QVERIFY(PutFile(m_path, mark));
    // A file holding the mark alone gets its section and key written, and they read back.
    TIniFile(m_path).WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    QCOMPARE(TIniFile(m_path).ReadString(QStringLiteral("S"), QStringLiteral("k"), kMissing), QStringLiteral("v"));
}

void TestIniFile::utf8AfterTheMark_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QByteArray>("saved"); // after P=12; empty when the save is refused

    const QByteArray mark = QByteArrayLiteral("\xEF\xBB\xBF");
    const QString text = QStringLiteral("; 例題\r\n[SABRIMO]\r\nTitle=比較\r\nP=10\r\nkin=初期伝染源病斑数(個),,1\r\n");
    // After a save the file holds the same text with P=10 changed to P=12.
    const QString saved = QString(text).replace(QStringLiteral("P=10"), QStringLiteral("P=12"));
    // A marked UTF-8 file is saved as CP932 without the mark, whether its lines end in CR LF or in
    // LF.
    QTest::newRow("mark, CR LF") << mark + text.toUtf8() << true << Cp932::Encode(saved, QString());
    QTest::newRow("mark, LF") << mark + QString(text).remove(u'\r').toUtf8() << true
                              << Cp932::Encode(QString(saved).remove(u'\r'), QString());
    // As before: the mark before CP932 is kept, and UTF-8 without it is
    // CP932 with bytes that are not.
    QTest::newRow("mark before CP932") << mark + Cp932::Encode(text, QString()) << false
                                       << mark + Cp932::Encode(saved, QString());
    // A save changes only the bytes of the P line; the rest of the UTF-8 bytes stay.
    QTest::newRow("UTF-8 without the mark") << text.toUtf8() << false
                                            << text.toUtf8().replace("P=10", "P=12");
    // This character is outside CP932, so the save must be refused, and saved is left empty.
    QTest::newRow("a character CP932 cannot hold")
        << mark + QStringLiteral("[SABRIMO]\r\nTitle=\U00020BB7\r\nP=10\r\n").toUtf8() << true << QByteArray();
}

// A settings file that an editor saved as UTF-8 with its mark reads as
// the text it holds, says so once, and is saved as CP932, whole: never a
// file of both encodings.
void TestIniFile::utf8AfterTheMark()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(QByteArray, saved);

    QVERIFY(PutFile(m_path, bytes));
    TIniFile ini(m_path);
    // ReadAsUtf8 is true only for the marked UTF-8 rows.
    QCOMPARE(ini.ReadAsUtf8(), utf8);
    QCOMPARE(ini.ReadString(QStringLiteral("SABRIMO"), QStringLiteral("P"), kMissing), QStringLiteral("10"));
    if (utf8) {
        QCOMPARE(ini.FirstMalformedLine(), 0);
        // The object's notice is the one TextFile gives for this path.
        QCOMPARE(ini.ReadingNotice(), TextFile::Utf8Notice(m_path));
        // IniText::Value over the raw bytes must agree with what the object read.
        QCOMPARE(IniText::Value(bytes, QStringLiteral("SABRIMO"), QStringLiteral("Title")),
                 ini.ReadString(QStringLiteral("SABRIMO"), QStringLiteral("Title"), kMissing));
        if (!saved.isEmpty()) {
            QCOMPARE(ini.ReadString(QStringLiteral("SABRIMO"), QStringLiteral("Title"), kMissing), QStringLiteral("比較"));
            QCOMPARE(ini.ReadString(QStringLiteral("SABRIMO"), QStringLiteral("kin"), kMissing),
                     QStringLiteral("初期伝染源病斑数(個),,1"));
        }
    } else {
        // A file not read as UTF-8 carries no notice that mentions UTF-8.
        QVERIFY(!ini.ReadingNotice().contains(QStringLiteral("UTF-8")));
    }

    if (saved.isEmpty()) {
        try {
            ini.WriteString(QStringLiteral("SABRIMO"), QStringLiteral("P"), QStringLiteral("12"));
            QFAIL("a character CP932 cannot hold was saved");
        } catch (const TSabrimoError& error) {
            // The message must name both the file and the character that cannot be stored.
            QVERIFY2(error.Message().contains(QDir::toNativeSeparators(m_path))
                         && error.Message().contains(QStringLiteral("\U00020BB7")),
                     qPrintable(error.Message()));
        }
        // A refused save leaves the UTF-8 bytes as they were.
        QCOMPARE(FileBytes(m_path), bytes);
        return;
    }
    ini.WriteString(QStringLiteral("SABRIMO"), QStringLiteral("P"), QStringLiteral("12"));
    QCOMPARE(FileBytes(m_path), saved);
    // After the save the file is CP932, so neither the same object nor a new one reads it as
    // UTF-8.
    QVERIFY(!ini.ReadAsUtf8());
    QVERIFY(!TIniFile(m_path).ReadAsUtf8());
}

void TestIniFile::cp932FilesReadAsBefore_data()
{
    QTest::addColumn<QString>("path");
    // Rows come from the fixture folders and the examples folder the build names. Files whose
    // names start with utf8- are left out.
    for (const QString& folder : {QStringLiteral(SABRIMO_FIXTURES "/calc"), QStringLiteral(SABRIMO_FIXTURES "/amedas"),
                                  QStringLiteral(SABRIMO_EXAMPLES)}) {
        for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.ini")}, QDir::Files)) {
            if (!file.fileName().startsWith(QLatin1String("utf8-")))
                QTest::newRow(qPrintable(file.fileName())) << file.filePath();
        }
    }
}

// Every settings file the program has been given as CP932 (the UTF-8
// fixtures aside) is still read as CP932.
void TestIniFile::cp932FilesReadAsBefore()
{
    QFETCH(QString, path);
    const TIniFile ini(path);
    QVERIFY(!ini.ReadAsUtf8());
    // The malformed line the object reports must match TextFile's count over the same bytes.
    QCOMPARE(ini.FirstMalformedLine(), TextFile::FirstMalformedLine(FileBytes(path)));
}

void TestIniFile::unreadableFileIsNeverReplaced_data()
{
    // The same two rows as unreadableFile: a folder, and a file without read permission.
    unreadableFile_data();
}

// A save reads the file first; one that cannot be read is reported and
// left as it is, never replaced by a file of the saved keys alone.
void TestIniFile::unreadableFileIsNeverReplaced()
{
    QFETCH(bool, isFolder);

    // Read and write rights come back however the test ends.
    const auto restore = qScopeGuard([&] { QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner); });
    switch (PutUnreadableFile(m_path, isFolder)) {
    case TUnreadable::Made:
        break;
    case TUnreadable::Failed:
        QFAIL("the unreadable file could not be made");
    case TUnreadable::StillReadable:
        QSKIP("file permissions do not stop this user from reading");
    }

    TIniFile ini(m_path);
    // A single-key save and a save of several keys must both throw.
    QVERIFY_THROWS_EXCEPTION(TSabrimoError, ini.WriteString(QStringLiteral("Params"), QStringLiteral("Count"),
                                                            QStringLiteral("7")));
    QVERIFY_THROWS_EXCEPTION(TSabrimoError, ini.Write({{QStringLiteral("Params"), QStringLiteral("a"), QString()}}));
    if (isFolder) {
        QVERIFY(QFileInfo(m_path).isDir());
    } else {
        // Rights are given back first so the bytes can be read for the comparison.
        QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(FileBytes(m_path), kMixedFile);
    }
    // No lock file may be left beside the settings file after the failed saves.
    QVERIFY(!QFile::exists(m_path + QStringLiteral(".lock")));
}

// A stray byte reads as U+FFFD, never as a blank that would split a list
// value, and the first line holding one can be named.
void TestIniFile::malformedBytes()
{
    QVERIFY(PutFile(m_path, QByteArrayLiteral("[SABRIMO]\r\nP=1\r\nkin=a,b\x81\x7f" "c,d\r\npar=\xff\r\n")));

    const TIniFile ini(m_path);
    // Lines count from 1, and the kin line is the third.
    QCOMPARE(ini.FirstMalformedLine(), 3);
    const QStringList items = CommaText::Split(ini.ReadString(QStringLiteral("SABRIMO"), QStringLiteral("kin"), kMissing));
    // The stray lead byte becomes U+FFFD while the byte after it stays a character of its own.
    // CommaText::Split still yields exactly three items.
    QCOMPARE(items, (QStringList{QStringLiteral("a"), QStringLiteral("b") + QChar::ReplacementCharacter + QChar(0x7F) + u'c',
                                 QStringLiteral("d")}));
    // A file that does not exist has no malformed line and reports 0.
    QCOMPARE(TIniFile(m_dir->filePath(QStringLiteral("missing.ini"))).FirstMalformedLine(), 0);
    QVERIFY(PutFile(m_path, kMixedFile));
    // In kMixedFile the third line is the Name line of Foreign.
    QCOMPARE(TIniFile(m_path).FirstMalformedLine(), 3);
}

// A window saves all its keys in one read-modify-write: all of them or,
// when one cannot be stored, none.
void TestIniFile::severalKeysInOneSave()
{
    QVERIFY(PutFile(m_path, kMixedFile));

    TIniFile ini(m_path);
    // One Write replaces a value, adds a new section, and adds a key to the first Params section.
    ini.Write({{QStringLiteral("Params"), QStringLiteral("Count"), QStringLiteral("8")},
               {QStringLiteral("New"), QStringLiteral("k"), QStringLiteral("v")},
               {QStringLiteral("Params"), QStringLiteral("Added"), QStringLiteral("a")}});
    QByteArray expected = kMixedFile;
    expected.replace("  Count = 3  \n", "  Count =8\n");
    expected.replace("DUP=2\n\n", "DUP=2\nAdded=a\r\n\n");
    // The new section goes at the end, after a CR LF completes the unbroken last line.
    expected += "\r\n[New]\r\nk=v\r\n";
    QCOMPARE(FileBytes(m_path), expected);
    QCOMPARE(ini.ReadString(QStringLiteral("New"), QStringLiteral("k"), kMissing), QStringLiteral("v"));

    // The euro value cannot be stored, so the Count change in the same Write is not saved either.
    QVERIFY_THROWS_EXCEPTION(TSabrimoError, ini.Write({{QStringLiteral("Params"), QStringLiteral("Count"), QStringLiteral("9")},
                                                       {QStringLiteral("Params"), QStringLiteral("Euro"), QStringLiteral("€")}}));
    QCOMPARE(FileBytes(m_path), expected);
}

// Two programs save one file at once, each many times: the lock beside the
// file keeps every key each of them wrote.
void TestIniFile::twoProgramsSavingAtOnce()
{
    constexpr int kSaves = 40;
    QProcess first;
    QProcess second;
    // The saver program gets the file, a key prefix and a save count.
    first.start(QStringLiteral(SABRIMO_INI_SAVER), {m_path, QStringLiteral("a"), QString::number(kSaves)});
    second.start(QStringLiteral(SABRIMO_INI_SAVER), {m_path, QStringLiteral("b"), QString::number(kSaves)});
    for (QProcess* saver : {&first, &second}) {
        // Each saver may take up to 60 seconds and must exit with 0; if it does not, its error
        // output is shown.
        QVERIFY(saver->waitForFinished(60000));
        QCOMPARE(saver->exitStatus(), QProcess::NormalExit);
        QVERIFY2(saver->exitCode() == 0, saver->readAllStandardError().constData());
    }

    const TIniFile ini(m_path);
    for (const QString& prefix : {QStringLiteral("a"), QStringLiteral("b")}) {
        for (int i = 1; i <= kSaves; ++i) {
            const QString key = prefix + QString::number(i);
            // Every key from both savers must be present with its own number. A save that wrote
            // over the other program's work would lose some of them.
            QCOMPARE(ini.ReadString(QStringLiteral("Saves"), key, kMissing), QString::number(i));
        }
    }
    const QString last = ini.ReadString(QStringLiteral("Saves"), QStringLiteral("Last"), kMissing);
    // Both savers write Last, so either value may win.
    QVERIFY(last == QStringLiteral("a") || last == QStringLiteral("b"));
    // Only the settings file remains; no lock file is left behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("sabrimo.ini")});
}

void TestIniFile::readInteger_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("expected");

    QTest::newRow("decimal") << QByteArray("Count=42") << 42;
    QTest::newRow("negative") << QByteArray("Count=-7") << -7;
    // A leading $ or 0x reads the rest as hexadecimal: $10 is 16 and 0x1F is 31.
    QTest::newRow("dollar hex") << QByteArray("Count=$10") << 16;
    QTest::newRow("0x hex") << QByteArray("Count=0x1F") << 31;
    QTest::newRow("blanks around") << QByteArray("Count = 12 ") << 12;
    // Trailing characters, an empty value and a missing key all give the default, -1.
    QTest::newRow("not a number") << QByteArray("Count=12a") << -1;
    QTest::newRow("empty") << QByteArray("Count=") << -1;
    QTest::newRow("missing key") << QByteArray("Other=5") << -1;
}

void TestIniFile::readInteger()
{
    QFETCH(QByteArray, line);
    QFETCH(int, expected);

    QVERIFY(PutFile(m_path, ParamsFile(line)));

    QCOMPARE(TIniFile(m_path).ReadInteger(QStringLiteral("Params"), QStringLiteral("Count"), -1), expected);
}

void TestIniFile::writeInteger_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("zero") << 0 << QByteArray("0");
    QTest::newRow("negative") << -42 << QByteArray("-42");
    // The extremes of int are written in full and read back unchanged.
    QTest::newRow("smallest") << std::numeric_limits<int>::min() << QByteArray("-2147483648");
    QTest::newRow("largest") << std::numeric_limits<int>::max() << QByteArray("2147483647");
}

void TestIniFile::writeInteger()
{
    QFETCH(int, value);
    QFETCH(QByteArray, text);

    TIniFile ini(m_path);

    ini.WriteInteger(QStringLiteral("Params"), QStringLiteral("Count"), value);
    QCOMPARE(FileBytes(m_path), ParamsFile("Count=" + text));
    QCOMPARE(ini.ReadInteger(QStringLiteral("Params"), QStringLiteral("Count"), 1), value);
}

void TestIniFile::readDateTime_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<double>("expected");

    // Dates read as days counted from 1899/12/30, which is day 0.
    QTest::newRow("date") << QByteArray("Date=2008/08/05") << 39665.0;
    QTest::newRow("day zero is a date") << QByteArray("Date=1899/12/30") << 0.0;
    // A time adds its fraction of a day, so 18:00 is 0.75.
    QTest::newRow("date and time") << QByteArray("Date=2008/8/5 18:00") << 39665.75;
    QTest::newRow("garbage") << QByteArray("Date=next week") << -5.0;
    // A day that does not exist falls back to the default, like text that is no date.
    QTest::newRow("impossible day") << QByteArray("Date=2021/2/30") << -5.0;
    QTest::newRow("empty") << QByteArray("Date=") << -5.0;
    QTest::newRow("missing key") << QByteArray("Other=2008/08/05") << -5.0;
}

void TestIniFile::readDateTime()
{
    QFETCH(QByteArray, line);
    QFETCH(double, expected);

    QVERIFY(PutFile(m_path, ParamsFile(line)));

    QCOMPARE(TIniFile(m_path).ReadDateTime(QStringLiteral("Params"), QStringLiteral("Date"), -5.0), expected);
}

void TestIniFile::writeDateTime_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("text");

    // A whole day is written as a date alone, with month and day padded to two digits.
    QTest::newRow("day zero") << 0.0 << QByteArray("1899/12/30");
    QTest::newRow("date") << 39665.0 << QByteArray("2008/08/05");
    // A fraction adds the time with seconds, so 0.5 becomes 12:00:00.
    QTest::newRow("date and time") << 39665.5 << QByteArray("2008/08/05 12:00:00");
}

void TestIniFile::writeDateTime()
{
    QFETCH(double, value);
    QFETCH(QByteArray, text);

    TIniFile ini(m_path);

    ini.WriteDateTime(QStringLiteral("Params"), QStringLiteral("Date"), value);
    QCOMPARE(FileBytes(m_path), ParamsFile("Date=" + text));
    QCOMPARE(ini.ReadDateTime(QStringLiteral("Params"), QStringLiteral("Date"), -5.0), value);
}

// Runs every private slot under a core application without a GUI.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
