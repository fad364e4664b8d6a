#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

// The version-information block of the program's executable, in the binary
// layout Windows keeps in its version resource: a tree of nodes, each
//   WORD wLength; WORD wValueLength; WORD wType; WCHAR szKey[];
//   padding to 32 bits; value; padding to 32 bits; children
// with UTF-16LE keys and text. On Linux the build stores the same bytes in an
// ELF section of the executable, so the reader works from the file on disk;
// on Windows it is the executable's VERSIONINFO resource.
namespace VersionBlock {

inline constexpr char SectionName[] = ".sabrimo.version";

enum class ValueType : quint16 { Binary = 0, Text = 1 };

struct Node {
    QString key;
    ValueType type = ValueType::Text;
    QByteArray binary; // the value of a binary node
    QString text;      // the value of a text node; an empty text is written as no value
    QList<Node> children;
};

// One node with its children, 32-bit aligned from the first byte. A node's
// wLength leaves out the padding after its own end, as the resource compiler
// writes it; the padding before each child counts towards the parent.
QByteArray Serialize(const Node& node);

struct Translation {
    quint16 language = 0;
    quint16 codePage = 0;
};

struct StringTable {
    QString key; // language and code page as eight hex digits, e.g. "041103A4"
    QList<std::pair<QString, QString>> strings;
};

struct Contents {
    QString fileVersion;    // dotted, e.g. "2.1.3.0", for the fixed file information
    QString productVersion; // likewise
    QList<StringTable> stringTables;
    QList<Translation> translations; // none: the block has no VarFileInfo at all
};

// The 52-byte VS_FIXEDFILEINFO. Missing or non-numeric parts of a dotted
// version count as 0.
QByteArray FixedFileInfo(const QString& fileVersion, const QString& productVersion);

// Root "VS_VERSION_INFO" with the fixed information, then "StringFileInfo"
// (when there are string tables) and "VarFileInfo\Translation" (when there
// are translations).
QByteArray Build(const Contents& contents);

struct Value {
    ValueType type = ValueType::Binary;
    // Binary: the wValueLength bytes. Text: the UTF-16LE characters before the
    // terminator, which is not included.
    QByteArray bytes;
    QString text() const;
};

// VerQueryValue: the value of the node the path names, its components
// separated by backslashes (empty ones skipped, so "\" is the root and its
// fixed information). Keys compare exactly. A malformed block - lengths that
// run past their parent, keys without a terminator - yields nothing for the
// part that is broken, never a read outside the block.
std::optional<Value> QueryValue(const QByteArray& block, QStringView path);

// The text of a text node; nothing when the path is missing or names a
// binary node.
std::optional<QString> QueryText(const QByteArray& block, QStringView path);

// The block the build embedded in an executable.
std::optional<QByteArray> ReadFromExecutable(const QString& fileName);

}
