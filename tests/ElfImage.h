#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>

// A small ELF64 little-endian file laid out as linkers do: the header, the
// sections' bytes, the section name table, then the section headers at the
// very end (index 0 the empty one, the name table last).
struct ElfSection {
    QByteArray name;
    QByteArray contents;
    quint32 type = 1; // program data
};

namespace ElfLayout {
constexpr qsizetype SectionTableOffsetField = 0x28;
constexpr qsizetype EntrySizeField = 0x3A;
constexpr qsizetype CountField = 0x3C;
constexpr qsizetype NamesIndexField = 0x3E;
constexpr qsizetype HeaderSize = 64;
// Within one section header:
constexpr qsizetype NameField = 0;
constexpr qsizetype TypeField = 4;
constexpr qsizetype OffsetField = 24;
constexpr qsizetype SizeField = 32;
constexpr qsizetype LinkField = 40;
}

template <typename T>
void PutLittleEndian(QByteArray& bytes, qsizetype at, T value)
{
    qToLittleEndian<T>(value, bytes.data() + at);
}

template <typename T>
T GetLittleEndian(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<T>(bytes.constData() + at);
}

// Where section header <index> starts in an image made by MakeElfImage.
inline qsizetype SectionHeaderAt(const QByteArray& image, int index)
{
    return qsizetype(GetLittleEndian<quint64>(image, ElfLayout::SectionTableOffsetField))
        + index * ElfLayout::HeaderSize;
}

inline QByteArray MakeElfImage(const QList<ElfSection>& sections)
{
    QByteArray image(ElfLayout::HeaderSize, '\0');
    image.replace(0, 8, QByteArray("\x7F" "ELF\x02\x01\x01\x00", 8));
    PutLittleEndian<quint16>(image, 16, 2);    // an executable
    PutLittleEndian<quint16>(image, 18, 0x3E); // x86-64
    PutLittleEndian<quint32>(image, 20, 1);
    PutLittleEndian<quint16>(image, 52, ElfLayout::HeaderSize);

    QList<ElfSection> all = sections;
    all.append({".shstrtab", {}, 3});
    QByteArray names(1, '\0');
    QList<quint32> nameOffsets;
    for (const ElfSection& section : all) {
        nameOffsets.append(quint32(names.size()));
        names += section.name + '\0';
    }
    all.last().contents = names;

    QList<quint64> offsets;
    for (const ElfSection& section : all) {
        offsets.append(quint64(image.size()));
        if (section.type != 8) // no file bytes for a bss-like section
            image += section.contents;
    }
    while (image.size() % 8 != 0)
        image += '\0';

    const qsizetype table = image.size();
    image += QByteArray((all.size() + 1) * ElfLayout::HeaderSize, '\0');
    for (qsizetype i = 0; i < all.size(); ++i) {
        const qsizetype at = table + (i + 1) * ElfLayout::HeaderSize;
        PutLittleEndian<quint32>(image, at + ElfLayout::NameField, nameOffsets.at(i));
        PutLittleEndian<quint32>(image, at + ElfLayout::TypeField, all.at(i).type);
        PutLittleEndian<quint64>(image, at + ElfLayout::OffsetField, offsets.at(i));
        PutLittleEndian<quint64>(image, at + ElfLayout::SizeField, quint64(all.at(i).contents.size()));
    }
    PutLittleEndian<quint64>(image, ElfLayout::SectionTableOffsetField, quint64(table));
    PutLittleEndian<quint16>(image, ElfLayout::EntrySizeField, ElfLayout::HeaderSize);
    PutLittleEndian<quint16>(image, ElfLayout::CountField, quint16(all.size() + 1));
    PutLittleEndian<quint16>(image, ElfLayout::NamesIndexField, quint16(all.size()));
    return image;
}
