#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ElfFile {

// The contents of the named section of a 64-bit little-endian ELF file;
// nothing when the file cannot be read, is not such an ELF file, is cut short
// or has no section of that name.
std::optional<QByteArray> ReadSection(const QString& fileName, const QByteArray& sectionName);

}
