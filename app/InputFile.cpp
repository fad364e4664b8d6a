#include "app/InputFile.h"

#include "platform/MemoryGuard.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace InputFile {
namespace {

// A stream is read in pieces of this size; each piece is checked against
// the bound before it is taken.
constexpr qint64 kPiece = 1 << 20;

QByteArray ReadStream(const QString& path, QFile& file, std::uint64_t bytesPerFileByte)
{
    const std::uint64_t bound = AvailableMemoryBytes() / bytesPerFileByte;
    QByteArray bytes;
    for (;;) {
        const qsizetype at = bytes.size();
        if (static_cast<std::uint64_t>(at) + kPiece > bound)
            throw TSabrimoError(PlatformMessages::OutOfMemory);
        bytes.resize(at + kPiece);
        const qint64 got = file.read(bytes.data() + at, kPiece);
        if (got < 0)
            throw TSabrimoError(QStringLiteral("ファイル %1 を読み込めません。%2")
                                    .arg(QDir::toNativeSeparators(path), file.errorString()));
        bytes.resize(at + got);
        if (got == 0)
            return bytes;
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

QByteArray Read(const QString& path, std::uint64_t bytesPerFileByte)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && file.isSequential())
        return ReadStream(path, file, bytesPerFileByte);
    // A regular file's size is known before it is read; one that cannot be
    // opened gets its message from the whole-file read.
    file.close();
    RequireMemory(static_cast<std::uint64_t>(QFileInfo(path).size()), bytesPerFileByte);
    return TextFile::ReadBytes(path);
}

}
