/*
 * Checks and reads the files the calculation is given. A file named on the command line may also
 * be a stream, and a missing file is an error only when it was named.
 */
#include "app/InputFile.h"

#include "platform/FileName.h"
#include "platform/SabrimoError.h"

namespace InputFile {

bool Exists(const QString& path, bool named)
{
    const FileName::TKind kind = FileName::Status(path).kind;
    // An unnamed missing file gives false rather than an error.
    if (kind == FileName::TKind::Missing) {
        if (named)
            throw TSabrimoError(QStringLiteral("ファイル %1 がありません").arg(FileName::Shown(path)));
        return false;
    }
    if (kind == FileName::TKind::Folder)
        throw TSabrimoError(QStringLiteral("%1 はファイルではなくフォルダです").arg(FileName::Shown(path)));
    // A file that cannot even be looked at gets its reason from the read.
    return true;
}

TextFile::TSource SourceOf(bool named)
{
    return named ? TextFile::TSource::StreamToo : TextFile::TSource::RegularFile;
}

QByteArray Read(const QString& path, const TextFile::TFileKind& kind, bool named, std::uint64_t bytesPerFileByte)
{
    return TextFile::ReadBytes(path, kind, SourceOf(named), bytesPerFileByte);
}

}
