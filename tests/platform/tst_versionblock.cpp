/*
 * Tests VersionBlock, which builds and queries a tree of length-prefixed nodes, and ElfFile, which
 * finds a named section in an ELF file. HandLaidBlock writes the expected bytes by hand with the
 * little-endian helpers, so Build is checked byte for byte against it, and QueryValue is run on it
 * and on copies with one word or byte changed. The ELF slots write images from MakeElfImage to a
 * temporary file and read them back through ElfFile::ReadSection or
 * VersionBlock::ReadFromExecutable, which must return nothing for any corrupt or cut-short image.
 * The last slot reads this test program's own file.
 */
#include "ElfImage.h"

#include "platform/ElfFile.h"
#include "platform/VersionBlock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using VersionBlock::ValueType;

namespace {

// Emits each word low byte first, so {268} gives 0x0C then 0x01.
QByteArray Words(std::initializer_list<quint16> words)
{
    QByteArray bytes;
    for (const quint16 word : words) {
        bytes += char(word & 0xFF);
        bytes += char(word >> 8);
    }
    return bytes;
}

// Splits each dword into its low and high words, so every dword takes four little-endian bytes.
QByteArray Dwords(std::initializer_list<quint32> dwords)
{
    QByteArray bytes;
    for (const quint32 dword : dwords)
        bytes += Words({quint16(dword & 0xFFFF), quint16(dword >> 16)});
    return bytes;
}

// Each UTF-16 code unit becomes a little-endian word; no terminator is added.
QByteArray Utf16(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes += Words({c.unicode()});
    return bytes;
}

// Latin-1 text as UTF-16LE plus a two-byte zero terminator, so "Ab" takes six bytes.
QByteArray Utf16z(const char* ascii)
{
    return Utf16(QString::fromLatin1(ascii)) + Words({0});
}

QByteArray Zeros(int count)
{
    return QByteArray(count, '\0');
}

// The program's kind of block, laid out by hand; each line starts at the
// offset on its right.
QByteArray HandLaidBlock()
{
    return Words({268, 52, 0}) + Utf16z("VS_VERSION_INFO") + Zeros(2)             //   0, pad at 38
        + Dwords({0xFEEF04BD, 0x00010000, 0x00020001, 0x00030000, 0x00020001, 0x00030000,
                  0x3F, 0, 0, 1, 0, 0, 0})                                          //  40
        + Words({108, 0, 1}) + Utf16z("StringFileInfo")                             //  92
        + Words({72, 0, 1}) + Utf16z("041103A4")                                    // 128
        + Words({48, 8, 1}) + Utf16z("FileVersion") + Zeros(2) + Utf16z("2.1.3.0") // 152, value at 184
        + Words({68, 0, 1}) + Utf16z("VarFileInfo") + Zeros(2)                      // 200
        + Words({36, 4, 0}) + Utf16z("Translation") + Zeros(2)                      // 232
        + Words({0x0411, 0x03A4});                                                  // 264..268
}

VersionBlock::Contents ProgramContents()
{
    VersionBlock::Contents contents;
    contents.fileVersion = QStringLiteral("2.1.3.0");
    contents.productVersion = QStringLiteral("2.1.3.0");
    contents.stringTables = {{QStringLiteral("041103A4"), {{QStringLiteral("FileVersion"), QStringLiteral("2.1.3.0")}}}};
    contents.translations = {{0x0411, 0x03A4}};
    return contents;
}

// Overwrites the two bytes at "at" with a little-endian word; the block is taken by value, so the
// caller's copy stays intact.
QByteArray PatchedWord(QByteArray block, qsizetype at, quint16 word)
{
    block.replace(at, 2, Words({word}));
    return block;
}

// One path to each kind of leaf: the root's fixed info, a text string and a binary array.
const QStringList AllPaths = {
    QStringLiteral("\\"),
    QStringLiteral("\\StringFileInfo\\041103A4\\FileVersion"),
    QStringLiteral("\\VarFileInfo\\Translation"),
};

}

class TestVersionBlock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buildsTheLayoutByteForByte();
    void serializedNodeLengths();
    void queriesHandLaidBlock_data();
    void queriesHandLaidBlock();
    void fixedFileInfoVersions_data();
    void fixedFileInfoVersions();
    void storesTextAsUtf16();
    void findsSiblingsAfterUnalignedNodes();
    void malformedBlocks_data();
    void malformedBlocks();
    void everyCutShortBlockYieldsNothing();
    void corruptedBytesNeverReadOutside();

    void readsElfSections_data();
    void readsElfSections();
    void corruptElfGivesNothing_data();
    void corruptElfGivesNothing();
    void everyTruncatedElfGivesNothing();
    void readsLinkerOutput();
};

void TestVersionBlock::buildsTheLayoutByteForByte()
{
    const QByteArray block = VersionBlock::Build(ProgramContents());
    // wLength 268, wValueLength 52, wType 0, then the key "VS..." in UTF-16LE.
    QCOMPARE(block.left(10), QByteArray("\x0C\x01\x34\x00\x00\x00V\x00S\x00", 10));
    // The whole-block comparison then covers every later offset, padding byte and length.
    QCOMPARE(block, HandLaidBlock());
}

void TestVersionBlock::serializedNodeLengths()
{
    // A text value counts characters with the terminator, and a node's
    // length leaves out the padding after its end; the parent's includes
    // the padding before each child. A binary value is padded before children.
    VersionBlock::Node node;
    // Key "Ab" takes 6 bytes, so the value starts at 12, already aligned; wValueLength 3 is two
    // characters plus the terminator.
    node.key = QStringLiteral("Ab");
    node.text = QStringLiteral("xy");
    const QByteArray child = Words({18, 3, 1}) + Utf16z("Ab") + Utf16z("xy"); // ends at 18, unaligned
    QCOMPARE(VersionBlock::Serialize(node), child);

    VersionBlock::Node parent;
    parent.key = QStringLiteral("P");
    // wType 0 with a 3-byte value, so wValueLength here counts bytes.
    parent.type = ValueType::Binary;
    parent.binary = QByteArray("\x01\x02\x03", 3);
    parent.children = {node, node};
    // 6 + key 4 + pad 2 + value 3 + pad 1, child at 16 to 34, pad 2, child at 36 to 54
    QCOMPARE(VersionBlock::Serialize(parent),
             Words({54, 3, 0}) + Utf16z("P") + Zeros(2) + QByteArray("\x01\x02\x03", 3) + Zeros(1) + child
                 + Zeros(2) + child);
}

void TestVersionBlock::queriesHandLaidBlock_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("bytes");

    // Bytes 40..91 of the hand layout are the root's 52-byte fixed info, which the root path
    // returns.
    const QByteArray fixed = HandLaidBlock().mid(40, 52);
    const QByteArray version = Utf16(QStringLiteral("2.1.3.0"));
    const int text = int(ValueType::Text);
    const int binary = int(ValueType::Binary);
    QTest::newRow("root is the fixed info") << "\\" << true << binary << fixed;
    // An empty path and a lone backslash both name the root.
    QTest::newRow("empty path is the root") << "" << true << binary << fixed;
    QTest::newRow("string") << "\\StringFileInfo\\041103A4\\FileVersion" << true << text << version;
    QTest::newRow("without leading, with trailing backslash")
        << "StringFileInfo\\041103A4\\FileVersion\\" << true << text << version;
    // Empty parts of a path, from doubled, missing leading or trailing backslashes, are skipped.
    QTest::newRow("doubled backslashes") << "\\\\StringFileInfo\\\\041103A4\\FileVersion" << true << text << version;
    QTest::newRow("translation array") << "\\VarFileInfo\\Translation" << true << binary
                                       << QByteArray("\x11\x04\xA4\x03", 4);
    // A node with no value is still found, with wType 1 and no bytes.
    QTest::newRow("node without value") << "\\StringFileInfo" << true << text << QByteArray();
    QTest::newRow("missing string") << "\\StringFileInfo\\041103A4\\ProductName" << false << 0 << QByteArray();
    // Keys compare case-sensitively, so a lowercase "a4" finds nothing.
    QTest::newRow("keys compare exactly") << "\\StringFileInfo\\041103a4\\FileVersion" << false << 0 << QByteArray();
    // A path part past a leaf finds nothing.
    QTest::newRow("below a leaf") << "\\VarFileInfo\\Translation\\x" << false << 0 << QByteArray();
    // Only the children of the node reached so far are searched, so a sibling named as a child is
    // not found.
    QTest::newRow("a sibling is not a child") << "\\StringFileInfo\\VarFileInfo" << false << 0 << QByteArray();
}

void TestVersionBlock::queriesHandLaidBlock()
{
    QFETCH(QString, path);
    QFETCH(bool, found);
    QFETCH(int, type);
    QFETCH(QByteArray, bytes);
    const std::optional<VersionBlock::Value> value = VersionBlock::QueryValue(HandLaidBlock(), path);
    QCOMPARE(value.has_value(), found);
    // type and bytes are compared only in found rows; the 0 in the other rows is never checked.
    if (found) {
        QCOMPARE(int(value->type), type);
        QCOMPARE(value->bytes, bytes);
    }
}

void TestVersionBlock::fixedFileInfoVersions_data()
{
    QTest::addColumn<QString>("dotted");
    QTest::addColumn<quint32>("high");
    QTest::addColumn<quint32>("low");
    // Each dword holds two 16-bit parts, the first one high: 2.1 gives 0x00020001 and 3.0 gives
    // 0x00030000.
    QTest::newRow("program") << "2.1.3.0" << 0x00020001u << 0x00030000u;
    QTest::newRow("largest parts") << "65535.65535.65535.65535" << 0xFFFFFFFFu << 0xFFFFFFFFu;
    QTest::newRow("missing parts are 0") << "1.2" << 0x00010002u << 0u;
    // "x" and "3-rc" are not numbers and become 0, so the parts read 0.7.0.4.
    QTest::newRow("non-numeric parts are 0") << "x.7.3-rc.4" << 0x00000007u << 0x00000004u;
    // 65536 does not fit in 16 bits and becomes 0; the missing parts are 0 as well.
    QTest::newRow("out of range is 0") << "65536.1" << 0x00000001u << 0u;
}

void TestVersionBlock::fixedFileInfoVersions()
{
    QFETCH(QString, dotted);
    QFETCH(quint32, high);
    QFETCH(quint32, low);
    // The first string fills the file version at offsets 8 and 12, after the signature at 0; the
    // second fills the product version at 16 and 20.
    const QByteArray info = VersionBlock::FixedFileInfo(dotted, QStringLiteral("9.8.7.6"));
    QCOMPARE(info.size(), 52);
    QCOMPARE(GetLittleEndian<quint32>(info, 0), 0xFEEF04BDu);
    QCOMPARE(GetLittleEndian<quint32>(info, 8), high);
    QCOMPARE(GetLittleEndian<quint32>(info, 12), low);
    QCOMPARE(GetLittleEndian<quint32>(info, 16), 0x00090008u);
    QCOMPARE(GetLittleEndian<quint32>(info, 20), 0x00070006u);
}

void TestVersionBlock::storesTextAsUtf16()
{
    // Japanese text outside Latin-1 checks that strings are stored as full UTF-16 and not
    // narrowed.
    const QString name = QStringLiteral("葉いもち・穂いもち計算");
    VersionBlock::Contents contents = ProgramContents();
    contents.stringTables[0].strings.append({QStringLiteral("ProductName"), name});
    const QByteArray block = VersionBlock::Build(contents);
    // The value must appear in the block as UTF-16LE followed by its zero terminator.
    QVERIFY(block.contains(Utf16(name) + Words({0})));
    QCOMPARE(VersionBlock::QueryText(block, QStringLiteral("\\StringFileInfo\\041103A4\\ProductName")), name);
}

void TestVersionBlock::findsSiblingsAfterUnalignedNodes()
{
    // "A" = "xy" ends two bytes short of a 32-bit boundary; the next string
    // starts after the padding.
    VersionBlock::Contents contents = ProgramContents();
    contents.stringTables[0].strings = {{QStringLiteral("A"), QStringLiteral("xy")},
                                        {QStringLiteral("B"), QStringLiteral("zw")},
                                        {QStringLiteral("C"), QStringLiteral("uv")}};
    // Each string node is 6 header + 4 key + 2 pad + 6 value = 18 bytes, and its sibling starts at
    // 20; stepping by 18 alone would misread B and C.
    const QByteArray block = VersionBlock::Build(contents);
    QCOMPARE(VersionBlock::QueryText(block, QStringLiteral("\\StringFileInfo\\041103A4\\C")), QStringLiteral("uv"));
    // Found, but binary: no text.
    QCOMPARE(VersionBlock::QueryText(block, QStringLiteral("\\VarFileInfo\\Translation")), std::nullopt);
}

void TestVersionBlock::malformedBlocks_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray good = HandLaidBlock();
    const QString version = QStringLiteral("\\StringFileInfo\\041103A4\\FileVersion");
    const QString translation = QStringLiteral("\\VarFileInfo\\Translation");
    const QByteArray translationBytes("\x11\x04\xA4\x03", 4);

    // Root checks: an empty block, or a root with a wrong length, key or type, hides the whole
    // block.
    QTest::newRow("empty block") << QByteArray() << "\\" << false << QByteArray();
    // 270 is more than the block's 268 bytes.
    QTest::newRow("root longer than the block") << PatchedWord(good, 0, 270) << "\\" << false << QByteArray();
    // Offset 6 is the root key's first character; 'W' in place of 'V' gives a key that is not
    // accepted.
    QTest::newRow("other root key") << PatchedWord(good, 6, 'W') << "\\" << false << QByteArray();
    // Offset 4 is the root's wType; 2 is neither 0 nor 1.
    QTest::newRow("unknown value type") << PatchedWord(good, 4, 2) << "\\" << false << QByteArray();
    // A broken node ends the walk over its siblings: what follows it is lost,
    // what comes before it is not.
    QTest::newRow("zero-length node on the path") << PatchedWord(good, 92, 0) << version << false << QByteArray();
    QTest::newRow("zero-length node before the one wanted")
        << PatchedWord(good, 92, 0) << translation << false << QByteArray();
    // Offset 200 is VarFileInfo's length; breaking it leaves the earlier FileVersion readable.
    QTest::newRow("broken node after the one wanted")
        << PatchedWord(good, 200, 0) << version << true << Utf16(QStringLiteral("2.1.3.0"));
    // 7 bytes cannot hold StringFileInfo's header and key, so nothing below it is reached.
    QTest::newRow("child shorter than a header") << PatchedWord(good, 92, 7) << version << false << QByteArray();
    // FileVersion at 152 with length 49 would end at 201, one byte past its table at 128, which
    // ends at 200.
    QTest::newRow("child past its parent") << PatchedWord(good, 152, 49) << version << false << QByteArray();
    // Translation at 232 with length 20 ends at 252, but its key runs from 238 to 262, so the
    // key's terminator lies outside the node.
    QTest::newRow("key without terminator") << PatchedWord(good, 232, 20) << translation << false << QByteArray();
    QTest::newRow("text longer than its node")
        << PatchedWord(good, 154, 200) << version << true << Utf16(QStringLiteral("2.1.3.0"));
    QTest::newRow("text without terminator")
        << PatchedWord(good, 198, '9') << version << true << Utf16(QStringLiteral("2.1.3.09"));
    // Offset 234 is Translation's wValueLength; 40 bytes run past the node, and only the 4 bytes
    // inside it come back.
    QTest::newRow("binary longer than its node") << PatchedWord(good, 234, 40) << translation << true << translationBytes;
}

void TestVersionBlock::malformedBlocks()
{
    QFETCH(QByteArray, block);
    QFETCH(QString, path);
    QFETCH(bool, found);
    QFETCH(QByteArray, bytes);
    const std::optional<VersionBlock::Value> value = VersionBlock::QueryValue(block, path);
    QCOMPARE(value.has_value(), found);
    if (found)
        QCOMPARE(value->bytes, bytes);
}

void TestVersionBlock::everyCutShortBlockYieldsNothing()
{
    // The root's length then runs past the end, and nothing in it is trusted.
    const QByteArray good = HandLaidBlock();
    // Every prefix shorter than the full 268 bytes, the empty one included, must give nothing on
    // every path.
    for (qsizetype size = 0; size < good.size(); ++size) {
        for (const QString& path : AllPaths)
            QVERIFY2(!VersionBlock::QueryValue(good.left(size), path), qPrintable(QString::number(size) + path));
    }
}

void TestVersionBlock::corruptedBytesNeverReadOutside()
{
    // Whatever one wrong byte does to the lengths, a value found is a piece
    // of the block itself (and under a sanitizer, no read goes past it).
    const QByteArray good = HandLaidBlock();
    for (qsizetype at = 0; at < good.size(); ++at) {
        // Zero, one, 0x7F and 0xFF at each offset push any length or type the byte belongs to
        // toward its extremes.
        for (const char wrong : {'\x00', '\x01', '\x7F', '\xFF'}) {
            QByteArray block = good;
            block[at] = wrong;
            for (const QString& path : AllPaths) {
                const std::optional<VersionBlock::Value> value = VersionBlock::QueryValue(block, path);
                if (value)
                    QVERIFY2(block.contains(value->bytes), qPrintable(QString::number(at) + path));
            }
        }
    }
}

void TestVersionBlock::readsElfSections_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("contents");

    const QByteArray block = HandLaidBlock();
    // Sections before and after the version block keep it from being first or last.
    const QByteArray image = MakeElfImage({{".text", "\x90\x90\xC3"}, {".sabrimo.version", block}, {".other", "x"}});
    QTest::newRow("version section") << image << QByteArray(".sabrimo.version") << true << block;
    QTest::newRow("another section") << image << QByteArray(".other") << true << QByteArray("x");
    // The name table starts with a zero byte and ends each name with one: 1 + 6 + 17 + 7 + 10 = 41
    // bytes.
    QTest::newRow("name table") << image << QByteArray(".shstrtab") << true
                                << QByteArray("\0.text\0.sabrimo.version\0.other\0.shstrtab\0", 41);
    QTest::newRow("no such section") << image << QByteArray(".missing") << false << QByteArray();
    // Names must match whole: a prefix or suffix of a stored name finds nothing.
    QTest::newRow("a name's beginning is not the name") << image << QByteArray(".sabrimo") << false << QByteArray();
    QTest::newRow("a name's end is not the name") << image << QByteArray("version") << false << QByteArray();
    // An empty section is found and gives an empty array, unlike a missing one.
    QTest::newRow("empty section")
        << MakeElfImage({{".sabrimo.version", {}}}) << QByteArray(".sabrimo.version") << true << QByteArray();

    // More sections than the header's count can say: the count and the name
    // table's index are in section header 0.
    QByteArray extended = image;
    PutLittleEndian<quint16>(extended, ElfLayout::CountField, 0);
    PutLittleEndian<quint16>(extended, ElfLayout::NamesIndexField, 0xFFFF);
    // 5 is the null header plus the three sections plus the name table, and 4 is the name table's
    // index.
    PutLittleEndian<quint64>(extended, SectionHeaderAt(extended, 0) + ElfLayout::SizeField, 5);
    PutLittleEndian<quint32>(extended, SectionHeaderAt(extended, 0) + ElfLayout::LinkField, 4);
    QTest::newRow("extended numbering") << extended << QByteArray(".sabrimo.version") << true << block;
}

void TestVersionBlock::readsElfSections()
{
    QFETCH(QByteArray, image);
    QFETCH(QByteArray, name);
    QFETCH(bool, found);
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(image);
    file.close();
    const std::optional<QByteArray> section = ElfFile::ReadSection(path, name);
    QCOMPARE(section.has_value(), found);
    if (found)
        QCOMPARE(*section, contents);
}

void TestVersionBlock::corruptElfGivesNothing_data()
{
    QTest::addColumn<QByteArray>("image");

    const QByteArray good = MakeElfImage({{".sabrimo.version", HandLaidBlock()}});
    // With one section, header 1 is the version section and header 2 the name table, after the
    // null header 0.
    const qsizetype names = SectionHeaderAt(good, 2);
    const qsizetype version = SectionHeaderAt(good, 1);
    // Copies the good image and writes one little-endian value at the offset; the value's type
    // sets how many bytes change.
    const auto patched = [&good](qsizetype at, auto value) {
        QByteArray image = good;
        PutLittleEndian(image, at, value);
        return image;
    };
    // Offset 1 is the first letter of the ELF magic.
    QTest::newRow("not ELF") << patched(1, quint8('e'));
    // Byte 4 is the ELF class, where 1 means 32-bit; byte 5 is the data encoding, where 2 means
    // big-endian.
    QTest::newRow("32-bit") << patched(4, quint8(1));
    QTest::newRow("big-endian") << patched(5, quint8(2));
    QTest::newRow("no section table") << patched(ElfLayout::SectionTableOffsetField, quint64(0));
    // An offset of 1 << 40 lies far past a file this small.
    QTest::newRow("table beyond the file") << patched(ElfLayout::SectionTableOffsetField, quint64(1) << 40);
    // An offset this close to the top of 64 bits overflows once the table's size is added.
    QTest::newRow("table offset wraps around") << patched(ElfLayout::SectionTableOffsetField, ~quint64(0) - 8);
    // 32 bytes is smaller than a 64-bit ELF section header.
    QTest::newRow("entries too small") << patched(ElfLayout::EntrySizeField, quint16(32));
    QTest::newRow("entries too large for the file") << patched(ElfLayout::EntrySizeField, quint16(0x8000));
    // Four entries where the image has three, so the last one runs past the end of the file.
    QTest::newRow("more entries than the file holds") << patched(ElfLayout::CountField, quint16(4));
    // Index 3 is past the three headers.
    QTest::newRow("name table index out of range") << patched(ElfLayout::NamesIndexField, quint16(3));
    // Type 8 marks a section that takes no bytes in the file, so the name table has nothing to
    // read.
    QTest::newRow("name table without file bytes") << patched(names + ElfLayout::TypeField, quint32(8));
    QTest::newRow("name table beyond the file") << patched(names + ElfLayout::OffsetField, quint64(1) << 40);
    // 1000 is far past the 28-byte name table of this image.
    QTest::newRow("name offset past the name table") << patched(version + ElfLayout::NameField, quint32(1000));
    // The table then ends in the middle of ".sabrimo.version", before its terminator.
    QTest::newRow("name cut off by the table's end") << patched(names + ElfLayout::SizeField, quint64(10));
    QTest::newRow("section without file bytes") << patched(version + ElfLayout::TypeField, quint32(8));
    QTest::newRow("section beyond the file") << patched(version + ElfLayout::OffsetField, quint64(1) << 40);
    // 1 << 20 bytes runs past this file's end.
    QTest::newRow("section size past the end") << patched(version + ElfLayout::SizeField, quint64(1) << 20);
    // 1 << 50 bytes is larger than any buffer could be.
    QTest::newRow("section size beyond any memory") << patched(version + ElfLayout::SizeField, quint64(1) << 50);
    // Added to the section's offset, this size wraps around past the top of 64 bits.
    QTest::newRow("section end wraps around") << patched(version + ElfLayout::SizeField, ~quint64(0) - 16);

    QByteArray noExtendedHeader = good;
    PutLittleEndian<quint16>(noExtendedHeader, ElfLayout::CountField, 0);
    // A count field of 0 sends the reader to header 0's size field, set here to the largest value.
    PutLittleEndian<quint64>(noExtendedHeader, SectionHeaderAt(good, 0) + ElfLayout::SizeField, ~quint64(0));
    QTest::newRow("extended count beyond the file") << noExtendedHeader;
}

void TestVersionBlock::corruptElfGivesNothing()
{
    QFETCH(QByteArray, image);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(image);
    file.close();
    // Every corrupt row must give nullopt, never a block.
    QCOMPARE(VersionBlock::ReadFromExecutable(path), std::nullopt);
}

void TestVersionBlock::everyTruncatedElfGivesNothing()
{
    // The section table comes last, so any cut takes part of it away.
    const QByteArray image = MakeElfImage({{".sabrimo.version", HandLaidBlock()}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image"));
    // Each prefix is written over the same file with Truncate, so no bytes from a longer earlier
    // write remain.
    for (qsizetype size = 0; size < image.size(); ++size) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(image.left(size));
        file.close();
        QVERIFY2(!VersionBlock::ReadFromExecutable(path), qPrintable(QString::number(size)));
    }
}

void TestVersionBlock::readsLinkerOutput()
{
    // This test program itself, as the linker wrote it, carries no block.
    const QString self = QCoreApplication::applicationFilePath();
    // Reading the linker's own name table and finding ".text" in it shows ReadSection works on a
    // real file, not only on MakeElfImage output.
    const std::optional<QByteArray> names = ElfFile::ReadSection(self, ".shstrtab");
    QVERIFY(names);
    QVERIFY(names->contains(QByteArray(".text\0", 6)));
    QCOMPARE(VersionBlock::ReadFromExecutable(self), std::nullopt);
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, which readsLinkerOutput needs for
// applicationFilePath.
QTEST_GUILESS_MAIN(TestVersionBlock)
#include "tst_versionblock.moc"
