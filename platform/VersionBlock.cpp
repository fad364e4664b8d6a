/*
 * Builds and reads the Windows version-information block as little-endian bytes. Build turns
 * Contents into a Node tree (a root with the fixed information, then optional string tables and a
 * translation list), and SerializeInto writes that tree depth-first, filling in each node's two
 * length words only after its value and children are written. QueryValue reads it back: ParseNode
 * turns one node into a Span whose ranges are clamped inside the node's parent, FindChild walks
 * siblings by their aligned lengths, and ValueOf cuts out the value. Any length above 0xFFFF
 * throws TSabrimoError instead of wrapping.
 */
#include "platform/VersionBlock.h"

#include "platform/SabrimoError.h"

#include <QtEndian>

#include <algorithm>

namespace VersionBlock {

namespace {

constexpr quint32 FixedSignature = 0xFEEF04BD;
constexpr quint32 FixedStructVersion = 0x00010000;
constexpr quint32 FixedFlagsMask = 0x3F;
constexpr quint32 FileTypeApplication = 1;
constexpr qsizetype NodeHeaderSize = 6;

// Rounds up to a multiple of four, e.g. 13 becomes 16 and 16 stays 16.
qsizetype Align4(qsizetype offset)
{
    return (offset + 3) & ~qsizetype(3);
}

// Low byte first, so the block is little-endian whatever the host's byte order.
void AppendWord(QByteArray& out, quint16 word)
{
    out.append(char(word & 0xFF));
    out.append(char(word >> 8));
}

// Low half first, so 0x00010000 is written as the bytes 00 00 01 00.
void AppendDword(QByteArray& out, quint32 dword)
{
    AppendWord(out, quint16(dword & 0xFFFF));
    AppendWord(out, quint16(dword >> 16));
}

// Overwrites a word already appended, so `at + 1` must lie inside `out`.
void PutWord(QByteArray& out, qsizetype at, quint16 word)
{
    out[at] = char(word & 0xFF);
    out[at + 1] = char(word >> 8);
}

void PadTo4(QByteArray& out)
{
    while (out.size() % 4 != 0)
        out.append('\0');
}

// Each UTF-16 code unit is written as it stands, surrogates included, so n characters take 2*(n+1)
// bytes with the terminator.
void AppendTerminatedUtf16(QByteArray& out, const QString& text)
{
    for (const QChar c : text)
        AppendWord(out, c.unicode());
    AppendWord(out, 0);
}

// Every length in the layout is a 16-bit word, so a node or value past 65535 throws instead of
// silently wrapping.
quint16 CheckedWord(qsizetype value)
{
    if (value > 0xFFFF)
        throw TSabrimoError(QStringLiteral("バージョン情報が大きすぎます"));
    return quint16(value);
}

// Offsets count from the start of the block, so padding to a multiple of
// four there keeps every node 32-bit aligned.
void SerializeInto(QByteArray& out, const Node& node)
{
    const qsizetype start = out.size();
    AppendWord(out, 0); // wLength, known once the children are written
    AppendWord(out, 0); // wValueLength, likewise after the value
    AppendWord(out, quint16(node.type));
    AppendTerminatedUtf16(out, node.key);
    PadTo4(out);
    quint16 valueLength = 0;
    // A binary value counts its bytes, while a text value counts characters; an empty text writes
    // no terminator and leaves wValueLength at 0.
    if (node.type == ValueType::Binary) {
        valueLength = CheckedWord(node.binary.size());
        out.append(node.binary);
    } else if (!node.text.isEmpty()) {
        valueLength = CheckedWord(node.text.size() + 1); // in characters, terminator included
        AppendTerminatedUtf16(out, node.text);
    }
    for (const Node& child : node.children) {
        // The parent's wLength is measured only after its children are written, so this padding
        // counts towards the parent.
        PadTo4(out);
        SerializeInto(out, child);
    }
    // For key "A" with text "B": a 6-byte header, then 4 key bytes make 10, padded to 12, then 4
    // text bytes give a wLength of 16 and a wValueLength of 2.
    PutWord(out, start, CheckedWord(out.size() - start));
    PutWord(out, start + 2, valueLength);
}

// An index past the end, or a part that is not a number from 0 to 65535, gives 0, so "2.1" reads
// as 2.1.0.0.
quint16 VersionPart(const QStringList& parts, qsizetype index)
{
    if (index >= parts.size())
        return 0;
    bool ok = false;
    const quint16 part = parts.at(index).toUShort(&ok);
    return ok ? part : 0;
}

void AppendVersion(QByteArray& out, const QString& dotted)
{
    const QStringList parts = dotted.split(QLatin1Char('.'));
    AppendDword(out, (quint32(VersionPart(parts, 0)) << 16) | VersionPart(parts, 1));
    AppendDword(out, (quint32(VersionPart(parts, 2)) << 16) | VersionPart(parts, 3));
}

// Reads unchecked, so each caller keeps `at + 2` within the block before calling.
quint16 WordAt(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// Where one node's parts lie in the block; every range lies inside [start, end).
struct Span {
    QString key;
    ValueType type = ValueType::Binary;
    qsizetype valueStart = 0;
    qsizetype valueSize = 0;
    qsizetype childrenStart = 0;
    qsizetype end = 0;
};

std::optional<Span> ParseNode(const QByteArray& block, qsizetype start, qsizetype limit)
{
    if (limit - start < NodeHeaderSize)
        return std::nullopt;
    // The word is unsigned, so the length is never negative; the check below keeps it inside
    // `limit`.
    const qsizetype length = WordAt(block, start);
    // A node holds at least its header and the key's terminator; anything
    // shorter would also let a walk over siblings stand still.
    if (length < NodeHeaderSize + 2 || length > limit - start)
        return std::nullopt;
    const quint16 valueLength = WordAt(block, start + 2);
    const quint16 type = WordAt(block, start + 4);
    // Only the two known types are accepted; any other wType marks the node as malformed.
    if (type != quint16(ValueType::Binary) && type != quint16(ValueType::Text))
        return std::nullopt;

    Span span;
    span.type = ValueType(type);
    span.end = start + length;
    qsizetype at = start + NodeHeaderSize;
    bool terminated = false;
    // The key scan never passes the node's end, so a key with no terminator inside the node
    // rejects the whole node.
    while (at + 2 <= span.end) {
        const quint16 unit = WordAt(block, at);
        at += 2;
        if (unit == 0) {
            terminated = true;
            break;
        }
        span.key.append(QChar(unit));
    }
    if (!terminated)
        return std::nullopt;
    // A key that fills the node exactly puts valueStart at the end, which leaves an empty value.
    span.valueStart = std::min(Align4(at), span.end);
    // A text length counts characters, so a wValueLength of 5 means 10 bytes.
    const qsizetype declared = span.type == ValueType::Text ? 2 * qsizetype(valueLength) : valueLength;
    // Some writers count a text value in bytes rather than characters; a
    // value never reaches past its own node, whatever its length claims.
    span.valueSize = std::min(declared, span.end - span.valueStart);
    // This can lie up to three bytes past `end`; FindChild's loop then simply finds no children.
    span.childrenStart = Align4(span.valueStart + span.valueSize);
    return span;
}

std::optional<Span> FindChild(const QByteArray& block, const Span& parent, QStringView key)
{
    qsizetype at = parent.childrenStart;
    while (at < parent.end) {
        const std::optional<Span> child = ParseNode(block, at, parent.end);
        // A broken sibling ends the search, since its length cannot be trusted to lead to the next
        // one.
        if (!child)
            return std::nullopt;
        if (child->key == key)
            return child;
        // Each node is at least 8 bytes long, so every step moves forward and the walk always
        // ends.
        at = Align4(child->end);
    }
    return std::nullopt;
}

Value ValueOf(const QByteArray& block, const Span& span)
{
    Value value;
    value.type = span.type;
    if (span.type == ValueType::Binary) {
        value.bytes = block.mid(span.valueStart, span.valueSize);
        return value;
    }
    qsizetype size = 0;
    // Stops at the first zero unit or at the value's end, so a text with no terminator still
    // yields its characters.
    while (size + 2 <= span.valueSize && WordAt(block, span.valueStart + size) != 0)
        size += 2;
    value.bytes = block.mid(span.valueStart, size);
    return value;
}

}

QString Value::text() const
{
    QString text;
    text.reserve(bytes.size() / 2);
    // Takes the bytes in pairs as UTF-16LE units; an odd last byte is dropped.
    for (qsizetype at = 0; at + 2 <= bytes.size(); at += 2)
        text.append(QChar(WordAt(bytes, at)));
    return text;
}

QByteArray Serialize(const Node& node)
{
    QByteArray out;
    SerializeInto(out, node);
    return out;
}

QByteArray FixedFileInfo(const QString& fileVersion, const QString& productVersion)
{
    QByteArray out;
    // Thirteen dwords in all, which makes the 52 bytes of the fixed information.
    AppendDword(out, FixedSignature);
    AppendDword(out, FixedStructVersion);
    AppendVersion(out, fileVersion);
    AppendVersion(out, productVersion);
    AppendDword(out, FixedFlagsMask);
    AppendDword(out, 0); // flags: a release build
    AppendDword(out, 0); // operating system: none of the Windows kinds
    AppendDword(out, FileTypeApplication);
    AppendDword(out, 0); // subtype
    AppendDword(out, 0); // date, high
    AppendDword(out, 0); // date, low
    return out;
}

QByteArray Build(const Contents& contents)
{
    Node root;
    root.key = QStringLiteral("VS_VERSION_INFO");
    root.type = ValueType::Binary;
    root.binary = FixedFileInfo(contents.fileVersion, contents.productVersion);
    // With no tables, StringFileInfo is left out entirely rather than written as an empty node.
    if (!contents.stringTables.isEmpty()) {
        Node fileInfo;
        fileInfo.key = QStringLiteral("StringFileInfo");
        for (const StringTable& table : contents.stringTables) {
            Node tableNode;
            tableNode.key = table.key;
            for (const auto& [name, text] : table.strings) {
                Node string;
                string.key = name;
                string.text = text;
                tableNode.children.append(string);
            }
            fileInfo.children.append(tableNode);
        }
        root.children.append(fileInfo);
    }
    if (!contents.translations.isEmpty()) {
        Node translation;
        translation.key = QStringLiteral("Translation");
        translation.type = ValueType::Binary;
        for (const Translation& entry : contents.translations) {
            // Each entry takes four bytes, language first and then code page.
            AppendWord(translation.binary, entry.language);
            AppendWord(translation.binary, entry.codePage);
        }
        Node varInfo;
        varInfo.key = QStringLiteral("VarFileInfo");
        varInfo.children.append(translation);
        root.children.append(varInfo);
    }
    return Serialize(root);
}

std::optional<Value> QueryValue(const QByteArray& block, QStringView path)
{
    // The root must parse within the whole block and carry the exact key; otherwise nothing is
    // found.
    std::optional<Span> node = ParseNode(block, 0, block.size());
    if (!node || node->key != QStringLiteral("VS_VERSION_INFO"))
        return std::nullopt;
    // A path made only of separators leaves the root in place, whose value is the fixed
    // information.
    for (const QStringView key : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        node = FindChild(block, *node, key);
        if (!node)
            return std::nullopt;
    }
    return ValueOf(block, *node);
}

std::optional<QString> QueryText(const QByteArray& block, QStringView path)
{
    const std::optional<Value> value = QueryValue(block, path);
    if (!value || value->type != ValueType::Text)
        return std::nullopt;
    return value->text();
}

}
