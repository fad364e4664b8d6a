/*
 * Reads one named section from a 64-bit little-endian ELF file. The ELF header gives the section
 * header table. Section 0 resolves an escaped count or name-table index, the whole table is read,
 * and then the section-name table is read. Each header's name is looked up in that table, and the
 * first match's contents are returned. Every read goes through ReadRange, which checks it against
 * the file size.
 */
#include "platform/ElfFile.h"

#include <QFile>
#include <QtEndian>

namespace ElfFile {

namespace {

// ELF64 little-endian header and section header fields.
constexpr qsizetype ElfHeaderSize = 64;
constexpr qsizetype SectionHeaderSize = 64;
// A section of this type has no bytes in the file, so SectionContents gives nothing for it.
constexpr quint32 SectionTypeNoBits = 8;
constexpr quint16 SectionIndexEscape = 0xFFFF;

template <typename T>
T FieldAt(const QByteArray& bytes, qsizetype at)
{
    // No bounds check here: callers pass only buffers that ReadRange has already read to their
    // full length.
    return qFromLittleEndian<T>(bytes.constData() + at);
}

struct SectionHeader {
    quint32 name = 0;
    quint32 type = 0;
    quint64 offset = 0;
    quint64 size = 0;
    quint32 link = 0;
};

SectionHeader SectionHeaderAt(const QByteArray& table, qsizetype at)
{
    SectionHeader header;
    header.name = FieldAt<quint32>(table, at);
    header.type = FieldAt<quint32>(table, at + 4);
    header.offset = FieldAt<quint64>(table, at + 24);
    header.size = FieldAt<quint64>(table, at + 32);
    header.link = FieldAt<quint32>(table, at + 40);
    return header;
}

// Reads [offset, offset + size) of the file, or nothing when any of it lies
// beyond the end.
std::optional<QByteArray> ReadRange(QFile& file, quint64 offset, quint64 size)
{
    const quint64 fileSize = quint64(file.size());
    // Written as size > fileSize - offset so that offset + size is never computed and cannot
    // overflow.
    if (offset > fileSize || size > fileSize - offset || !file.seek(qint64(offset)))
        return std::nullopt;
    QByteArray bytes = file.read(qint64(size));
    if (quint64(bytes.size()) != size)
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> SectionContents(QFile& file, const SectionHeader& header)
{
    if (header.type == SectionTypeNoBits)
        return std::nullopt; // occupies no bytes in the file
    return ReadRange(file, header.offset, header.size);
}

}

std::optional<QByteArray> ReadSection(const QString& fileName, const QByteArray& sectionName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<QByteArray> header = ReadRange(file, 0, ElfHeaderSize);
    if (!header || !header->startsWith("\x7F" "ELF"))
        return std::nullopt;
    constexpr char Class64 = 2;
    constexpr char LittleEndian = 1;
    if (header->at(4) != Class64 || header->at(5) != LittleEndian)
        return std::nullopt;

    // The ELF header's section-table offset, entry size, entry count and name-table index, at
    // their standard offsets.
    const quint64 tableOffset = FieldAt<quint64>(*header, 0x28);
    const quint16 entrySize = FieldAt<quint16>(*header, 0x3A);
    quint64 count = FieldAt<quint16>(*header, 0x3C);
    quint64 namesIndex = FieldAt<quint16>(*header, 0x3E);
    if (tableOffset == 0 || entrySize < SectionHeaderSize)
        return std::nullopt;

    // With many sections the real count and the index of the name table
    // live in the first section header instead.
    if (count == 0 || namesIndex == SectionIndexEscape) {
        const std::optional<QByteArray> first = ReadRange(file, tableOffset, SectionHeaderSize);
        if (!first)
            return std::nullopt;
        const SectionHeader zero = SectionHeaderAt(*first, 0);
        if (count == 0)
            count = zero.size;
        if (namesIndex == SectionIndexEscape)
            namesIndex = zero.link;
    }
    const quint64 fileSize = quint64(file.size());
    // Dividing instead of multiplying avoids overflow. For example, a 10000-byte file with the
    // table at 9000 and 64-byte entries allows at most 15 entries. namesIndex must also fall
    // inside the table.
    if (tableOffset > fileSize || count > (fileSize - tableOffset) / entrySize || namesIndex >= count)
        return std::nullopt;
    const std::optional<QByteArray> table = ReadRange(file, tableOffset, count * entrySize);
    if (!table)
        return std::nullopt;
    const std::optional<QByteArray> names =
        SectionContents(file, SectionHeaderAt(*table, qsizetype(namesIndex * entrySize)));
    if (!names)
        return std::nullopt;

    // The terminator makes the match exact: ".text" does not match ".text.startup". Because mid
    // stops at the end, a name cut off by the end of the table fails.
    const QByteArray wanted = sectionName + '\0';
    for (quint64 index = 0; index < count; ++index) {
        const SectionHeader section = SectionHeaderAt(*table, qsizetype(index * entrySize));
        // A name offset past the table's end can never match.
        if (section.name < quint64(names->size())
            && names->mid(section.name, wanted.size()) == wanted)
            return SectionContents(file, section);
    }
    return std::nullopt;
}

}
