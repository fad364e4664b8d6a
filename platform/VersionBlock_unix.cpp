#include "platform/VersionBlock.h"

#include "platform/ElfFile.h"

namespace VersionBlock {

// Linux has no version resource: the build stores the block in an ELF
// section of its own (cmake/VersionBlock.cmake).
std::optional<QByteArray> ReadFromExecutable(const QString& fileName)
{
    return ElfFile::ReadSection(fileName, QByteArray(SectionName));
}

}
