#include "app/InputFile.h"

#include "platform/FileErrorText.h"
#include "platform/MemoryGuard.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace InputFile {
namespace {

// A stream is read in pieces of this size; each piece is checked against
// the bound before it is taken.
constexpr qint64 kPiece = 1 << 20;

QByteArray ReadStream(const QString& path, QFile& file, std::uint64_t bytesPerFileByte, TTextEnd end)
{
    const std::uint64_t bound = AvailableMemoryBytes() / bytesPerFileByte;
    QByteArray bytes;
    for (;;) {
        const qsizetype at = bytes.size();
        if (static_cast<std::uint64_t>(at) + kPiece > bound)
            throw TSabrimoError(PlatformMessages::OutOfMemory);
        bytes.resize(at + kPiece);
        errno = 0;
        const qint64 got = file.read(bytes.data() + at, kPiece);
        if (got < 0) {
            const int systemError = errno;
            throw TSabrimoError(QStringLiteral("ファイル %1 を読み込めません。%2")
                                    .arg(QDir::toNativeSeparators(path), FileErrorText::Reason(file, path, systemError)));
        }
        bytes.resize(at + got);
        if (got == 0)
            return bytes;
        // Nothing after a NUL character is read (a device of zeros ends at once).
        if (end == TTextEnd::FirstNul) {
            const qsizetype nul = bytes.indexOf('\0', at);
            if (nul >= 0) {
                bytes.truncate(nul);
                return bytes;
            }
        }
    }
}

}

bool Exists(const QString& path, bool named)
{
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.exists()) {
        if (named)
            throw TSabrimoError(QStringLiteral("ファイル %1 がありません").arg(shown));
        return false;
    }
    if (info.isDir())
        throw TSabrimoError(QStringLiteral("%1 はファイルではなくフォルダです").arg(shown));
    return true;
}

QByteArray Read(const QString& path, std::uint64_t bytesPerFileByte, TTextEnd end)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && file.isSequential())
        return ReadStream(path, file, bytesPerFileByte, end);
    // A regular file's size is known before it is read; one that cannot be
    // opened gets its message from the whole-file read.
    file.close();
    RequireMemory(static_cast<std::uint64_t>(QFileInfo(path).size()), bytesPerFileByte);
    return TextFile::ReadBytes(path);
}

}
