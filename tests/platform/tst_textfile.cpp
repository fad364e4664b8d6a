#include "platform/Cp932.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

class TestTextFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void splitLines_data();
    void splitLines();
    void writesCp932WithCrLf();
    void readsCp932();
    void asciiReadsAsTheConverterReadsIt();
    void lineDecoderReadsEachLineOnItsOwn();
    void refusesCharactersCp932CannotHold();
    void failedWriteKeepsOldFile();
    void unreadableFileNamesIt();
};

void TestTextFile::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("lf and cr") << "a\nb\rc" << QStringList{"a", "b", "c"};
    QTest::newRow("last line without break") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("empty lines") << "\r\n\r\n" << QStringList{"", ""};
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
    const TextFile::Lines read = TextFile::ReadCp932Lines(path);
    QCOMPARE(read.lines.size(), 2);
    QCOMPARE(read.lines[0], QStringLiteral("①,～"));
    QVERIFY(read.malformed);
    QVERIFY(!TextFile::ReadCp932Lines(path).lines[0].isEmpty());
}

// Plain ASCII lines skip the converter; every ASCII byte must still read as
// the converter reads it, the control bytes its table swaps included.
void TestTextFile::asciiReadsAsTheConverterReadsIt()
{
    for (int byte = 0; byte < 0x80; ++byte) {
        const QByteArray line = QByteArray("a") + char(byte) + "=1";
        QStringDecoder converter("windows-31j");
        const QString expected = converter.decode(line);
        bool malformed = true;
        QCOMPARE(Cp932::Decode(line, &malformed), expected);
        QVERIFY(!malformed);
    }
    QCOMPARE(Cp932::Decode(QByteArray()), QString());
}

// One converter for many lines: a malformed line or a lead byte cut off at
// the end of a line changes nothing in the lines after it.
void TestTextFile::lineDecoderReadsEachLineOnItsOwn()
{
    const QList<QByteArray> lines{"x\xff", "\x8c\x6e", "\x8c", "n=1", "\x93\x9d\x1a", "\x87\x40", "", "\x81"};
    Cp932::TLineDecoder decoder;
    for (const QByteArray& line : lines)
        QCOMPARE(decoder.Decode(line), Cp932::Decode(line));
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
        QVERIFY2(error.Message().contains(QStringLiteral("'€'")), qPrintable(error.Message()));
        QVERIFY(error.Message().contains(path));
    }
    QVERIFY(!QFile::exists(path));
}

void TestTextFile::failedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Inherit.txt");
    TextFile::WriteCp932Lines(path, {QStringLiteral("old")});
    QVERIFY_THROWS_EXCEPTION(TSabrimoError, TextFile::WriteCp932Lines(path, {QStringLiteral("new😀")}));
    // A folder path where a file stands cannot be created.
    const QString blocked = path + QStringLiteral("/sub.txt");
    try {
        TextFile::WriteCp932Lines(blocked, {QStringLiteral("x")});
        QFAIL("a write below a file succeeded");
    } catch (const TSabrimoError& error) {
        QVERIFY2(error.Message().startsWith(QStringLiteral("ファイル %1 に書き込めません。").arg(blocked)),
                 qPrintable(error.Message()));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old\r\n"));
}

void TestTextFile::unreadableFileNamesIt()
{
    QTemporaryDir dir;
    try {
        TextFile::ReadBytes(dir.path());
        QFAIL("a folder was read as a file");
    } catch (const TSabrimoError& error) {
        QVERIFY2(error.Message().startsWith(QStringLiteral("ファイル %1 を").arg(dir.path())), qPrintable(error.Message()));
    }
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
