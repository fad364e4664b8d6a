/*
 * Tests the text-file layer: splitting text and raw bytes into lines, reading and writing CP932
 * through Cp932::Decode, Cp932::Encode and the reusable Cp932::TLineDecoder, finding the first
 * malformed line, and the TSabrimoError messages TextFile raises. Each slot builds its files in a
 * QTemporaryDir, which removes them when the slot ends. Reads go through TextFile::ReadBytes, then
 * SplitByteLines, then one decoder for many lines, and several slots check that this path gives
 * the same lines as decoding the whole text at once. Writes go through WriteCp932Lines or
 * WriteBytesAtomically, and the failure slots check what is left on disk and that each message
 * names the path with a Japanese reason.
 */
#include "platform/Cp932.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <qplatformdefs.h>

#include <sys/stat.h>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

namespace {

// Writes bytes to path, replacing any earlier content, and reports success only if the open
// succeeded and every byte went out; a short write counts as failure.
bool PutFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The reason after the fixed text of an error message, which names the
// file first.
QString Reason(const TSabrimoError& error, const QString& path)
{
    QString text = error.Message();
    // Every occurrence of the native form of the path is removed, so letters in the temporary
    // folder's name cannot count as English text in the check that uses this.
    text.remove(QDir::toNativeSeparators(path));
    return text;
}

}

// QtTest runs each private slot in turn; a slot with a _data partner runs once per row that
// partner adds.
class TestTextFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void splitLines_data();
    void splitLines();
    void writesCp932WithCrLf();
    void readsCp932();
    void asciiReadsAsItself();
    void invalidBytesBecomeReplacementCharacters_data();
    void invalidBytesBecomeReplacementCharacters();
    void firstMalformedLine_data();
    void firstMalformedLine();
    void lineDecoderReadsEachLineOnItsOwn();
    void refusesCharactersCp932CannotHold();
    void failedWriteKeepsOldFile();
    void onlyOrdinaryFilesAreReplaced();
    void unreadableFileNamesIt();
    void reasonsAreJapanese_data();
    void reasonsAreJapanese();
};

void TestTextFile::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // An empty text gives no lines at all, not one empty line.
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
    // LF alone and CR alone each end a line, just as CRLF does.
    QTest::newRow("lf and cr") << "a\nb\rc" << QStringList{"a", "b", "c"};
    QTest::newRow("last line without break") << "a\r\nb" << QStringList{"a", "b"};
    // A final break does not start another line, so two CRLFs give exactly two empty lines.
    QTest::newRow("empty lines") << "\r\n\r\n" << QStringList{"", ""};
    // LF followed by CR is not one pair: the LF ends "a", the CR ends an empty line, and "b"
    // follows.
    QTest::newRow("lf cr is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
}

void TestTextFile::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(TextFile::SplitLines(text), lines);
}

void TestTextFile::writesCp932WithCrLf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    // Every line, including the last, must end in CR LF, with nothing before the first byte.
    TextFile::WriteCp932Lines(path, {QStringLiteral("0～1"), QStringLiteral("系統")});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // 0x8160 is the wave dash of the Windows code page, U+FF5E.
    QCOMPARE(file.readAll(), QByteArray("0\x81\x60" "1\r\n\x8c\x6e\x93\x9d\r\n"));
}

void TestTextFile::readsCp932()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("in.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\x87\x40,\x81\x60\r\nx\xff");
    file.close();
    // Read as the table is read: its byte lines through one decoder.
    const QByteArray bytes = TextFile::ReadBytes(path);
    const QList<QByteArray> lines = TextFile::SplitByteLines(bytes, std::numeric_limits<qsizetype>::max());
    QCOMPARE(lines.size(), 2);
    Cp932::TLineDecoder decoder;
    QCOMPARE(decoder.Decode(lines[0]), QStringLiteral("①,～"));
    // Lines are counted from 1, so the bad byte on the second line gives 2.
    QCOMPARE(TextFile::FirstMalformedLine(bytes), 2);
    // A malformed line leaves the decoder as good as new.
    bool malformed = false;
    decoder.Decode(lines[1], &malformed);
    QVERIFY(malformed);
    // Decoding the first line again must give the same text as before, so no state from the bad
    // line carried over.
    QCOMPARE(decoder.Decode(lines[0]), QStringLiteral("①,～"));
}

// ASCII bytes read as themselves, as the Windows code page reads them (the
// converter's table swaps 0x1A, 0x1C and 0x7F), and are written back the same.
void TestTextFile::asciiReadsAsItself()
{
    // Each byte 0x00..0x7F sits between 'a' and a double-byte character, so a wrong mapping, or a
    // byte that swallows its neighbour, changes the text.
    for (int byte = 0; byte < 0x80; ++byte) {
        const QByteArray line = QByteArray("a") + char(byte) + "\x8c\x6e=1";
        const QString expected = QStringLiteral("a") + QChar(byte) + QStringLiteral("系=1");
        // Starts true, so the check below shows that Decode clears the flag on clean input.
        bool malformed = true;
        QCOMPARE(Cp932::Decode(line, &malformed), expected);
        QVERIFY(!malformed);
        // Cutting right after the tested byte checks that it decodes the same at the very end of
        // the input as in the middle.
        QCOMPARE(Cp932::Decode(line.left(2)), expected.left(2));
        // Encoding the expected text must give back the exact input bytes, so ASCII round-trips
        // both ways.
        QCOMPARE(Cp932::Encode(expected, QStringLiteral("x")), line);
    }
    // An empty byte array decodes to an empty string.
    QCOMPARE(Cp932::Decode(QByteArray()), QString());
}

void TestTextFile::invalidBytesBecomeReplacementCharacters_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // One U+FFFD stands for each bad byte or bad pair, never for a whole run of them.
    const QString bad(QChar::ReplacementCharacter);
    // "レース1" with a lead byte before 0x7F, which cannot end a character.
    QTest::newRow("lead byte before 0x7F")
        << QByteArray("\x83\x8c\x81\x5b\x83\x58\x81\x7f" "1") << QStringLiteral("レース") + bad + QChar(0x7F) + u'1';
    // 0x80, 0xA0, 0xFD, 0xFE and 0xFF each give their own replacement character, so three bad
    // bytes in a row give three.
    QTest::newRow("bytes outside the code page") << QByteArray("a\x80" "b\xa0" "c\xfd\xfe\xff")
                                                 << QStringLiteral("a%1b%1c%1%1%1").arg(bad);
    QTest::newRow("lead byte cut off at the end") << QByteArray("\x8c\x6e\x8c") << QStringLiteral("系") + bad;
    // A lead byte before a comma or space gives one replacement character and leaves the comma or
    // space in place, so item boundaries survive.
    QTest::newRow("lead byte before a comma") << QByteArray("\x81,\x81 x") << bad + u',' + bad + QStringLiteral(" x");
    // A well-formed pair with no character assigned gives a single U+FFFD for both bytes, after
    // which 'z' reads normally.
    QTest::newRow("unassigned double-byte code") << QByteArray("\x85\x40z") << bad + u'z';
}

// A stray byte becomes U+FFFD, never a blank or control character, so it
// can never split an item of comma text; the bytes after it read as usual.
void TestTextFile::invalidBytesBecomeReplacementCharacters()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    bool malformed = false;
    QCOMPARE(Cp932::Decode(bytes, &malformed), text);
    QVERIFY(malformed);
    malformed = false;
    // A fresh TLineDecoder must agree with the one-shot Decode and also flag the input.
    QCOMPARE(Cp932::TLineDecoder().Decode(bytes, &malformed), text);
    QVERIFY(malformed);
}

void TestTextFile::firstMalformedLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");

    // 0 means no line is malformed.
    QTest::newRow("none") << QByteArray("\x8c\x6e\r\nb\r\n") << 0;
    QTest::newRow("first line") << QByteArray("\xff\r\nb") << 1;
    QTest::newRow("after crlf, cr and lf") << QByteArray("a\r\nb\rc\nd\x81\x7f\r\n\xff") << 4;
    QTest::newRow("after empty lines") << QByteArray("\r\n\n\n\x85\x40") << 4;
    QTest::newRow("last line without a break") << QByteArray("1\r\n2\r\n3\r\n\x80") << 4;
    // A lead byte just before CR LF is malformed on its own line, 2; the break does not complete
    // it.
    QTest::newRow("lead byte cut off before a line break") << QByteArray("1\r\n\x8c\r\n\x8c\x6e") << 2;
}

// The file is named with the line of its first malformed byte.
void TestTextFile::firstMalformedLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);

    QTemporaryDir dir;
    const QString path = dir.filePath("in.txt");
    QVERIFY(PutFile(path, bytes));
    const QByteArray read = TextFile::ReadBytes(path);
    QCOMPARE(TextFile::FirstMalformedLine(read), line);
    // Line by line through one decoder, as the table is read, gives the
    // lines of the whole text.
    Cp932::TLineDecoder decoder;
    QStringList lines;
    for (const QByteArray& bytesOfLine : TextFile::SplitByteLines(read, std::numeric_limits<qsizetype>::max()))
        lines.append(decoder.Decode(bytesOfLine));
    // Decoding everything at once and then splitting must give the same lines, so neither path
    // lets a bad byte run across a line break.
    QCOMPARE(lines, TextFile::SplitLines(Cp932::Decode(bytes)));
    // Counting again on the original array shows ReadBytes returned the bytes unchanged.
    QCOMPARE(TextFile::FirstMalformedLine(bytes), line);
}

// One converter for many lines: a malformed line or a lead byte cut off at
// the end of a line changes nothing in the lines after it.
void TestTextFile::lineDecoderReadsEachLineOnItsOwn()
{
    // A trailing bad byte, a bare lead byte, a trailing 0x1A, an empty line and a final bare lead
    // byte each leave the decoder before another line.
    const QList<QByteArray> lines{"x\xff", "\x8c\x6e", "\x8c", "n=1", "\x93\x9d\x1a", "\x87\x40", "", "\x81"};
    Cp932::TLineDecoder decoder;
    for (const QByteArray& line : lines)
        QCOMPARE(decoder.Decode(line), Cp932::Decode(line));
    // A fresh decoder also reads a complete pair on its first call.
    QCOMPARE(Cp932::TLineDecoder().Decode("\x8c\x6e"), QStringLiteral("系"));
}

void TestTextFile::refusesCharactersCp932CannotHold()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    try {
        TextFile::WriteCp932Lines(path, {QStringLiteral("abc€")});
        QFAIL("a character outside CP932 was written");
    } catch (const TSabrimoError& error) {
        // The message must quote the refused character in single quotes and name the path.
        QVERIFY2(error.Message().contains(QStringLiteral("'€'")), qPrintable(error.Message()));
        QVERIFY(error.Message().contains(path));
    }
    // A refused write leaves no file behind, not even part of one.
    QVERIFY(!QFile::exists(path));
}

void TestTextFile::failedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Inherit.txt");
    // The first write gives the file content that every later failure must leave untouched.
    TextFile::WriteCp932Lines(path, {QStringLiteral("old")});
    // The emoji has no CP932 form, so this write throws instead of replacing the file.
    QVERIFY_THROWS_EXCEPTION(TSabrimoError, TextFile::WriteCp932Lines(path, {QStringLiteral("new😀")}));
    // A folder path where a file stands cannot be created.
    const QString blocked = path + QStringLiteral("/sub.txt");
    try {
        TextFile::WriteCp932Lines(blocked, {QStringLiteral("x")});
        QFAIL("a write below a file succeeded");
    } catch (const TSabrimoError& error) {
        // The message starts with the fixed text naming the path; the reason after it is checked
        // in reasonsAreJapanese.
        QVERIFY2(error.Message().startsWith(QStringLiteral("ファイル %1 に書き込めません。").arg(blocked)),
                 qPrintable(error.Message()));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file still holds exactly the first write's bytes, CR LF included.
    QCOMPARE(file.readAll(), QByteArray("old\r\n"));
}

// A save onto a pipe or a device would rename an ordinary file over it.
void TestTextFile::onlyOrdinaryFilesAreReplaced()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    // mkfifo returns 0 on success; the pipe is readable and writable by its owner only.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("null"));
    // A symbolic link to /dev/null stands for a device; the save must refuse it and leave the link
    // as it is.
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), link));
    for (const QString& path : {pipe, link}) {
        try {
            TextFile::WriteBytesAtomically(path, "x");
            QFAIL(qPrintable(path));
        } catch (const TSabrimoError& error) {
            // The whole message is compared, so the reason after the path (in native separators)
            // must be exactly "not an ordinary file".
            QCOMPARE(error.Message(),
                     QStringLiteral("ファイル %1 に書き込めません。通常のファイルではありません").arg(QDir::toNativeSeparators(path)));
        }
    }
    QT_STATBUF status;
    // After both refusals the pipe must still be a FIFO and the link still a link, so nothing was
    // renamed over either.
    QCOMPARE(QT_STAT(QFile::encodeName(pipe).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
    QVERIFY(QFileInfo(link).isSymLink());
}

void TestTextFile::unreadableFileNamesIt()
{
    QTemporaryDir dir;
    try {
        TextFile::ReadBytes(dir.path());
        QFAIL("a folder was read as a file");
    } catch (const TSabrimoError& error) {
        // The message must start by naming the folder that could not be read.
        QVERIFY2(error.Message().startsWith(QStringLiteral("ファイル %1 を").arg(dir.path())), qPrintable(error.Message()));
    }
}

void TestTextFile::reasonsAreJapanese_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");

    // Each row names the failure to stage and the Japanese phrase its reason must contain.
    QTest::newRow("read a folder") << "read folder" << QStringLiteral("フォルダーです");
    QTest::newRow("read a missing file") << "read missing" << QStringLiteral("ありません");
    QTest::newRow("read without permission") << "read denied" << QStringLiteral("許可されていません");
    QTest::newRow("write over a folder") << "write folder" << QStringLiteral("フォルダーです");
    QTest::newRow("write below a file") << "write below file" << QStringLiteral("フォルダーではありません");
    QTest::newRow("write over a read-only file") << "write read-only" << QStringLiteral("許可されていません");
}

// Qt's own reasons are English; every box names the reason in Japanese.
void TestTextFile::reasonsAreJapanese()
{
    QFETCH(QString, failure);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString file = dir.filePath("file.txt");
    QVERIFY(PutFile(file, "x"));
    // Owner read and write come back on every exit from the slot, so the file is writable again
    // whatever the row's outcome.
    const auto restore = qScopeGuard([&] { QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner); });
    QString path = file;
    // Picks the path that makes the staged failure happen: the folder itself, a missing name, or a
    // name below a file.
    if (failure == "read folder" || failure == "write folder")
        path = dir.path();
    else if (failure == "read missing")
        path = dir.filePath("missing.txt");
    else if (failure == "write below file")
        path = file + QStringLiteral("/sub.txt");
    if (failure == "read denied" || failure == "write read-only") {
        // "read denied" keeps only write permission; "write read-only" keeps only read permission.
        QVERIFY(QFile::setPermissions(file, failure == "read denied" ? QFile::WriteOwner : QFile::ReadOwner));
        QFile probe(file);
        // If this open still succeeds, permissions do not bind the running user, the row cannot
        // fail, and it is skipped.
        if (probe.open(failure == "read denied" ? QIODevice::ReadOnly : QIODevice::WriteOnly | QIODevice::Append))
            QSKIP("file permissions do not stop this user");
    }

    try {
        if (failure.startsWith(QStringLiteral("read")))
            TextFile::ReadBytes(path);
        else
            TextFile::WriteBytesAtomically(path, "y");
        QFAIL("the file operation did not fail");
    } catch (const TSabrimoError& error) {
        // With the path removed, no Latin letter may remain, so an English reason passed on from
        // Qt fails the row.
        const QString text = Reason(error, path);
        QVERIFY2(text.contains(reason), qPrintable(error.Message()));
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(error.Message()));
    }
}

// QTEST_GUILESS_MAIN gives main a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
