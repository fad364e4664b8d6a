#include "ElfImage.h"

#include "platform/VersionBlock.h"
#include "shell/VerDisp.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using VersionBlock::Contents;
using VersionBlock::StringTable;

namespace {

// Pairs a table key with its key and value strings. The key holds the translation's two numbers as
// four uppercase hex digits each; for example {0x0411, 0x03A4} goes with "041103A4".
StringTable Table(const char* key, QList<std::pair<QString, QString>> strings)
{
    return {QString::fromLatin1(key), std::move(strings)};
}

Contents Block(QList<VersionBlock::Translation> translations, QList<StringTable> tables)
{
    Contents contents;
    contents.fileVersion = QStringLiteral("2.1.3.0");
    contents.productVersion = QStringLiteral("2.1.3.0");
    contents.translations = std::move(translations);
    contents.stringTables = std::move(tables);
    return contents;
}

// One translation and its matching table, holding FileVersion 2.1.3.0.
QByteArray ProgramBlock()
{
    return VersionBlock::Build(Block({{0x0411, 0x03A4}}, {Table("041103A4", {{"FileVersion", "2.1.3.0"}})}));
}

// A block whose translation array is shorter than one entry.
QByteArray HalfTranslationBlock()
{
    // Built from nodes rather than from a Contents, so that the Translation value can hold only
    // two bytes.
    VersionBlock::Node translation;
    translation.key = QStringLiteral("Translation");
    translation.type = VersionBlock::ValueType::Binary;
    translation.binary = QByteArray("\x11\x04", 2);
    VersionBlock::Node varInfo;
    varInfo.key = QStringLiteral("VarFileInfo");
    varInfo.children = {translation};
    VersionBlock::Node root;
    root.key = QStringLiteral("VS_VERSION_INFO");
    root.type = VersionBlock::ValueType::Binary;
    root.binary = VersionBlock::FixedFileInfo(QStringLiteral("2.1.3.0"), QStringLiteral("2.1.3.0"));
    root.children = {varInfo};
    return VersionBlock::Serialize(root);
}

QByteArray ExecutableWith(const QByteArray& block)
{
    // A minimal ELF image with one code section and the block in the version section, which the
    // reader looks up by name.
    return MakeElfImage({{".text", "\xC3"}, {".sabrimo.version", block}});
}

}

class TestVerDisp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void queryVersionValue_data();
    void queryVersionValue();
    void getFileVersion_data();
    void getFileVersion();
    void readVersionFillsEachField();
    void failedReadKeepsFields();
    void readVersionEmptiesFieldsTheBlockLacks();
    void embeddedExecutable();

private:
    QString WriteFile(const QByteArray& bytes);
    QTemporaryDir m_dir;
    int m_files = 0;
};

QString TestVerDisp::WriteFile(const QByteArray& bytes)
{
    // A counter shared by every test function numbers the files, so files written by different
    // data rows never overwrite each other.
    const QString path = m_dir.filePath(QString::number(++m_files));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

void TestVerDisp::queryVersionValue_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // The value is stored as text, so the Japanese string must come back unchanged.
    const QString japanese = QStringLiteral("第二版");
    QTest::newRow("program's own block") << ProgramBlock() << "FileVersion" << "2.1.3.0";
    QTest::newRow("other key")
        << VersionBlock::Build(Block({{0x0411, 0x03A4}}, {Table("041103A4", {{"FileVersion", "2.1.3.0"},
                                                                              {"ProductName", "SABRIMO"}})}))
        << "ProductName" << "SABRIMO";
    QTest::newRow("Japanese text")
        << VersionBlock::Build(Block({{0x0411, 0x03A4}}, {Table("041103A4", {{"FileVersion", japanese}})}))
        << "FileVersion" << japanese;
    // 65001 written as four hex digits is FDE9, so the table key is 0411FDE9, and the lookup must
    // format the second number the same way.
    QTest::newRow("code page 65001 is FDE9")
        << VersionBlock::Build(Block({{0x0411, 65001}}, {Table("0411FDE9", {{"FileVersion", "3.0"}})}))
        << "FileVersion" << "3.0";
    // Both numbers are padded to four digits: 0x0009 and 0x0000 give 00090000.
    QTest::newRow("four digits with leading zeros")
        << VersionBlock::Build(Block({{0x0009, 0x0000}}, {Table("00090000", {{"FileVersion", "4.0"}})}))
        << "FileVersion" << "4.0";
    // With no translation, no table is looked up even though one exists, so the value is empty.
    QTest::newRow("no translation table")
        << VersionBlock::Build(Block({}, {Table("041103A4", {{"FileVersion", "2.1.3.0"}})}))
        << "FileVersion" << "";
    QTest::newRow("translation shorter than an entry") << HalfTranslationBlock() << "FileVersion" << "";
    QTest::newRow("no FileVersion under the first translation")
        << VersionBlock::Build(Block({{0x0411, 0x03A4}}, {Table("041103A4", {{"ProductName", "SABRIMO"}})}))
        << "FileVersion" << "";
    // Only the first translation, 040904B0, is consulted. Its table lacks FileVersion, so the
    // second table's value is not used.
    QTest::newRow("FileVersion only under the second translation")
        << VersionBlock::Build(Block({{0x0409, 0x04B0}, {0x0411, 0x03A4}},
                                     {Table("040904B0", {{"ProductName", "SABRIMO"}}),
                                      Table("041103A4", {{"FileVersion", "2.1.3.0"}})}))
        << "FileVersion" << "";
    // The lookup follows translation order, not table order. The 041103A4 table is listed first,
    // but 040904B0 is the first translation, so 1.0 is returned.
    QTest::newRow("first translation wins")
        << VersionBlock::Build(Block({{0x0409, 0x04B0}, {0x0411, 0x03A4}},
                                     {Table("041103A4", {{"FileVersion", "2.0"}}),
                                      Table("040904B0", {{"FileVersion", "1.0"}})}))
        << "FileVersion" << "1.0";
    // Bytes that do not parse as a block give an empty string; nothing is thrown.
    QTest::newRow("not a block") << QByteArray("garbage") << "FileVersion" << "";
}

void TestVerDisp::queryVersionValue()
{
    QFETCH(QByteArray, block);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(TVerDisp::QueryVersionValue(block, key), value);
}

void TestVerDisp::getFileVersion_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("version");

    const QByteArray program = ExecutableWith(ProgramBlock());
    QTest::newRow("program's own block") << WriteFile(program) << "2.1.3.0";
    // Not Found comes back whenever no block can be read: a missing file, a folder, an empty or
    // plain-text file, a cut-off image, an image without the version section, or one with an empty
    // section.
    QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("missing")) << "Not Found";
    QTest::newRow("folder") << m_dir.path() << "Not Found";
    QTest::newRow("empty file") << WriteFile(QByteArray()) << "Not Found";
    QTest::newRow("plain text file") << WriteFile("FileVersion=2.1.3.0\r\n") << "Not Found";
    QTest::newRow("truncated executable") << WriteFile(program.left(program.size() / 2)) << "Not Found";
    // The block sits in .data, not in the version section, so it is not found.
    QTest::newRow("executable without the section")
        << WriteFile(MakeElfImage({{".text", "\xC3"}, {".data", ProgramBlock()}})) << "Not Found";
    QTest::newRow("empty version section") << WriteFile(ExecutableWith(QByteArray())) << "Not Found";
    // A block that is read but holds no value gives an empty string, not Not Found.
    QTest::newRow("block without a translation table")
        << WriteFile(ExecutableWith(VersionBlock::Build(Block({}, {Table("041103A4", {{"FileVersion", "2.1.3.0"}})}))))
        << "";
    QTest::newRow("block without FileVersion")
        << WriteFile(ExecutableWith(VersionBlock::Build(Block({{0x0411, 0x03A4}}, {}))))
        << "";
}

void TestVerDisp::getFileVersion()
{
    QFETCH(QString, fileName);
    QFETCH(QString, version);
    QCOMPARE(TVerDisp::GetFileVersion(fileName), version);
}

void TestVerDisp::readVersionFillsEachField()
{
    // A different text under every key, so that two fields swapped show.
    TVerDisp version;
    // The table lists the keys in a different order from the fields checked below.
    version.FileName = WriteFile(ExecutableWith(VersionBlock::Build(Block(
        {{0x0411, 0x03A4}},
        {Table("041103A4", {{"ProductVersion", "p-ver"}, {"FileVersion", "f-ver"}, {"InternalName", "internal"},
                            {"CompanyName", "company"}, {"LegalCopyright", "copyright"},
                            {"ProductName", "product"}})}))));
    QVERIFY(version.ReadVersion());
    QCOMPARE(version.ProductName, QStringLiteral("product"));
    QCOMPARE(version.LegalCopyright, QStringLiteral("copyright"));
    QCOMPARE(version.CompanyName, QStringLiteral("company"));
    QCOMPARE(version.InternalName, QStringLiteral("internal"));
    QCOMPARE(version.FileVersion, QStringLiteral("f-ver"));
    QCOMPARE(version.ProductVersion, QStringLiteral("p-ver"));
}

void TestVerDisp::failedReadKeepsFields()
{
    TVerDisp version;
    // A fresh TVerDisp starts with every field null, FileName included.
    for (const QString* field : {&version.ProductName, &version.LegalCopyright, &version.CompanyName,
                                 &version.InternalName, &version.FileVersion, &version.ProductVersion,
                                 &version.FileName})
        QVERIFY(field->isNull());
    version.ProductName = QStringLiteral("前の製品名");
    version.FileVersion = QStringLiteral("1.0");
    // There are three kinds of failure: a missing file, a text file, and an image with an empty
    // version section. Each makes ReadVersion return false and leaves the values set earlier in
    // place.
    for (const QString& fileName :
         {m_dir.filePath(QStringLiteral("missing")), WriteFile("text"), WriteFile(ExecutableWith(QByteArray()))}) {
        version.FileName = fileName;
        QVERIFY(!version.ReadVersion());
        QCOMPARE(version.ProductName, QStringLiteral("前の製品名"));
        QCOMPARE(version.FileVersion, QStringLiteral("1.0"));
        // CompanyName was never set, so it stays empty after each failure.
        QVERIFY(version.CompanyName.isEmpty());
    }
}

void TestVerDisp::readVersionEmptiesFieldsTheBlockLacks()
{
    TVerDisp version;
    version.ProductName = QStringLiteral("前の製品名");
    version.FileVersion = QStringLiteral("1.0");
    // The block has no translation and no table. ReadVersion still succeeds, but it clears the
    // fields set beforehand.
    version.FileName = WriteFile(ExecutableWith(VersionBlock::Build(Block({}, {}))));
    QVERIFY(version.ReadVersion());
    QCOMPARE(version.ProductName, QString());
    QCOMPARE(version.FileVersion, QString());
}

void TestVerDisp::embeddedExecutable()
{
    // Written by the build: the tool made the block, objcopy stored it.
    const QString dummy = QStringLiteral(SABRIMO_VERSION_DUMMY);
    // The build macros supply the dummy executable's path and the version it must report.
    QCOMPARE(TVerDisp::GetFileVersion(dummy), QStringLiteral(SABRIMO_VERSION_DUMMY_VERSION));

    TVerDisp version;
    version.FileName = dummy;
    QVERIFY(version.ReadVersion());
    QCOMPARE(version.ProductName, QStringLiteral("SABRIMO"));
    QCOMPARE(version.ProductVersion, QStringLiteral(SABRIMO_VERSION_DUMMY_VERSION));
    QCOMPARE(version.InternalName, QStringLiteral("version_dummy"));
    QCOMPARE(version.CompanyName, QString());
    QCOMPARE(version.LegalCopyright, QString());

    // The raw block is read again and queried at "\\". That value must equal the fixed-info bytes
    // built from the same file and product version.
    const std::optional<QByteArray> block = VersionBlock::ReadFromExecutable(dummy);
    QVERIFY(block);
    const std::optional<VersionBlock::Value> fixed = VersionBlock::QueryValue(*block, QStringLiteral("\\"));
    QVERIFY(fixed);
    QCOMPARE(fixed->bytes,
             VersionBlock::FixedFileInfo(QStringLiteral(SABRIMO_VERSION_DUMMY_VERSION),
                                         QStringLiteral(SABRIMO_VERSION_DUMMY_VERSION)));
}

// Nothing here shows a window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestVerDisp)
#include "tst_verdisp.moc"
