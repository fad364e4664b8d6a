#include "platform/VersionBlock.h"

#include <QDir>

#include <windows.h>

#include <algorithm>

namespace VersionBlock {

// The executable's VERSIONINFO resource, as the version API hands it out.
// The API's copy has room after the block for its own use; the block's
// first word is its length, and the reader goes no further.
std::optional<QByteArray> ReadFromExecutable(const QString& fileName)
{
    const std::wstring name = QDir::toNativeSeparators(fileName).toStdWString();
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(name.c_str(), &unused);
    if (size == 0)
        return std::nullopt;
    QByteArray block(static_cast<qsizetype>(size), '\0');
    if (!GetFileVersionInfoW(name.c_str(), 0, size, block.data()))
        return std::nullopt;
    if (block.size() >= 2) {
        const qsizetype length = static_cast<unsigned char>(block[0]) | (static_cast<unsigned char>(block[1]) << 8);
        block.truncate(std::min(length, block.size()));
    }
    return block;
}

}
