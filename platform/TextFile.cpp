#include "platform/TextFile.h"

#include "platform/AppPaths.h"
#include "platform/Cp932.h"
#include "platform/FileErrorText.h"
#include "platform/FileName.h"
#include "platform/MemoryGuard.h"
#include "platform/Prefault.h"
#include "platform/SabrimoError.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <utility>

namespace TextFile {

namespace {

// A stream is read in pieces of this size; each piece is checked against
// the bounds before it is taken.
constexpr qint64 kPiece = 1 << 20;

[[noreturn]] void Fail(const QString& path, const QString& failure, const QString& reason)
{
    throw TSabrimoError(QStringLiteral("ファイル %1 %2。%3").arg(FileName::Shown(path), failure, reason));
}

[[noreturn]] void FailRead(const QString& path, const QFile& file, int systemError)
{
    const QString reason = systemError == EISDIR ? FileErrorText::Reason(QFileDevice::OpenError, EISDIR)
                                                 : FileErrorText::Reason(file.error(), systemError);
    Fail(path, QStringLiteral("を読み込めません"), reason);
}

// Reads on after `bytes` until the end, the cap or the memory bound.
QByteArray ReadStream(const QString& path, QFile& file, const TFileKind& kind, std::uint64_t memoryPerByte,
                      QByteArray bytes = QByteArray())
{
    const std::uint64_t memoryBound = AvailableMemoryBytes() / std::max<std::uint64_t>(memoryPerByte, 1);
    for (;;) {
        const qsizetype at = bytes.size();
        if (at > kind.maxBytes)
            throw TooLarge(path, kind);
        if (static_cast<std::uint64_t>(at) + kPiece > memoryBound)
            throw TSabrimoError(PlatformMessages::OutOfMemory);
        // One byte beyond the cap is enough to tell a stream too large.
        const qint64 piece = std::min<qint64>(kPiece, kind.maxBytes + 1 - at);
        bytes.resize(at + piece);
        errno = 0;
        const qint64 got = file.read(bytes.data() + at, piece);
        if (got < 0)
            FailRead(path, file, errno);
        bytes.resize(at + got);
        if (got == 0)
            return bytes;
        // Nothing after a NUL character is read (a device of zeros ends at once).
        if (kind.endsAtNul) {
            const qsizetype nul = bytes.indexOf('\0', at);
            if (nul >= 0) {
                bytes.truncate(nul);
                return bytes;
            }
        }
    }
}

QByteArray ReadRegularFile(const QString& path, QFile& file, qint64 size, const TFileKind& kind,
                           std::uint64_t memoryPerByte)
{
    // A file of known size is read into room made for it at once.
    QByteArray bytes(size, Qt::Uninitialized);
    PrefaultForWriting(bytes.data(), static_cast<std::size_t>(bytes.size()));
    errno = 0;
    const qint64 read = bytes.isEmpty() ? 0 : file.read(bytes.data(), bytes.size());
    if (read < 0)
        FailRead(path, file, errno);
    bytes.truncate(read);
    if (kind.endsAtNul) {
        const qsizetype nul = bytes.indexOf('\0');
        if (nul >= 0) {
            bytes.truncate(nul);
            return bytes;
        }
    }
    // What a file that grew meanwhile still holds, up to its cap; the
    // look is a byte, so that the room of the whole is not made anew.
    char next = 0;
    const qint64 more = read == size ? file.read(&next, 1) : 0;
    if (more < 0)
        FailRead(path, file, errno);
    if (more == 0)
        return bytes;
    bytes += next;
    return ReadStream(path, file, kind, memoryPerByte, std::move(bytes));
}

// The cap in bytes with thousands separators: "1,048,576".
QString CapText(qint64 maxBytes)
{
    QString digits = QString::number(maxBytes);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

}

TSabrimoError NotRegularFile(const QString& path, const TFileKind& kind)
{
    return TSabrimoError(
        QStringLiteral("'%1' は通常のファイルではないため、%2として読み込めません").arg(FileName::Shown(path), kind.what));
}

TSabrimoError TooLarge(const QString& path, const TFileKind& kind)
{
    return TSabrimoError(QStringLiteral("ファイル %1 は大きすぎます（上限 %2 バイト）")
                             .arg(FileName::Shown(path), CapText(kind.maxBytes)));
}

void RequireRegularFile(const QString& path, const TFileKind& kind)
{
    if (FileName::Status(path).kind == FileName::TKind::Other)
        throw NotRegularFile(path, kind);
}

QByteArray ReadBytes(const QString& path, const TFileKind& kind, TSource source, std::uint64_t memoryPerByte)
{
    // Looked at before it is opened: a FIFO that nobody writes to would
    // hold the open itself.
    const FileName::TStatus status = FileName::Status(path);
    if (status.kind == FileName::TKind::Folder)
        Fail(path, QStringLiteral("を開けません"), FileErrorText::Reason(QFileDevice::OpenError, EISDIR));
    if (status.kind == FileName::TKind::Other && source == TSource::RegularFile)
        throw NotRegularFile(path, kind);
    if (status.kind == FileName::TKind::RegularFile) {
        if (status.size > kind.maxBytes)
            throw TooLarge(path, kind);
        RequireMemory(static_cast<std::uint64_t>(status.size), std::max<std::uint64_t>(memoryPerByte, 1));
    }
    QFile file;
    const FileName::TOpened opened = FileName::OpenForReading(
        file, path, source == TSource::RegularFile ? FileName::TOpen::NeverWait : FileName::TOpen::WaitForStream);
    if (opened.systemError != 0)
        Fail(path, QStringLiteral("を開けません"), FileErrorText::Reason(QFileDevice::OpenError, opened.systemError));
    if (!opened.regularFile) {
        // Something else was put in the file's place since it was looked at.
        if (source == TSource::RegularFile)
            throw NotRegularFile(path, kind);
        return ReadStream(path, file, kind, memoryPerByte);
    }
    if (opened.size > kind.maxBytes)
        throw TooLarge(path, kind);
    return ReadRegularFile(path, file, opened.size, kind, memoryPerByte);
}

QByteArray ReadBytes(const QString& path)
{
    const TFileKind anyFile{QStringLiteral("ファイル"), std::numeric_limits<qsizetype>::max() - 1};
    return ReadBytes(path, anyFile, TSource::StreamToo);
}

namespace {

[[noreturn]] void FailWrite(const QString& path, const QString& reason)
{
    throw TSabrimoError(QStringLiteral("ファイル %1 に書き込めません。%2").arg(FileName::Shown(path), reason));
}

// A link in the folder of the programs' own files is replaced by the new
// file, not followed: a save of the settings or the table must never write
// into a file elsewhere, which a link put there could name (the user's
// own files, if the folder was once open to others). A link in a folder
// the user chose in a file dialog is followed, as editors follow it: the
// file it names is the one the user means to replace.
bool ReplacesLinkItself(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isSymLink())
        return false;
    const QString folder = QFileInfo(AppPaths::FileFolder()).canonicalFilePath();
    return !folder.isEmpty() && QFileInfo(file.absolutePath()).canonicalFilePath() == folder;
}

// The new file under a name of its own in the same folder, complete on
// disk, then renamed over the link itself (rename replaces the entry it
// finds, never what a link names).
void WriteOverLink(const QString& path, const QByteArray& bytes)
{
    QTemporaryFile file(QFileInfo(path).dir().filePath(QStringLiteral(".sabrimo-XXXXXX")));
    errno = 0;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        const int systemError = errno;
        FailWrite(path, FileErrorText::SaveReason(file, path, systemError));
    }
    file.close();
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(file.fileName().toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), error);
    if (error)
        FailWrite(path, FileErrorText::Reason(QFileDevice::RenameError, error.default_error_condition().value()));
    file.setAutoRemove(false);
}

}

void WriteBytesAtomically(const QString& path, const QByteArray& bytes)
{
    // A name that ends in a folder separator names a folder, never a file.
    if (path.endsWith(u'/') || path.endsWith(QDir::separator()))
        FailWrite(path, QStringLiteral("名前がフォルダーの区切り (%1) で終わっています").arg(QDir::separator()));
    // Replacing a file means renaming a new one over it: over a device, a
    // pipe or a socket that would put an ordinary file in its place.
    const FileName::TKind existing = FileName::Status(path).kind;
    if (existing == FileName::TKind::Other)
        throw TSabrimoError(QStringLiteral("ファイル %1 に書き込めません。通常のファイルではありません")
                                .arg(FileName::Shown(path)));
    // A name Qt cannot reach (bytes that are not UTF-8) is written by the
    // system's own calls, the same way: a new file renamed over the old.
    if (!FileName::QtCanName(path)) {
        const int systemError = existing == FileName::TKind::Folder ? EISDIR : FileName::WriteReplacing(path, bytes);
        if (systemError != 0)
            throw TSabrimoError(QStringLiteral("ファイル %1 に書き込めません。%2")
                                    .arg(FileName::Shown(path), FileErrorText::Reason(QFileDevice::WriteError, systemError)));
        return;
    }
    if (ReplacesLinkItself(path)) {
        WriteOverLink(path, bytes);
        return;
    }
    QSaveFile file(path);
    const auto fail = [&] {
        const int systemError = errno;
        const QString reason = FileErrorText::SaveReason(file, path, systemError);
        file.cancelWriting();
        throw TSabrimoError(QStringLiteral("ファイル %1 に書き込めません。%2")
                                .arg(QDir::toNativeSeparators(path), reason));
    };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        fail();
    // A write cut short (a full disk, a size limit) shows only in the flush:
    // without this check the truncated file would still replace the old one.
    if (file.write(bytes) != bytes.size() || !file.flush())
        fail();
    if (!file.commit())
        fail();
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

namespace {

// The end of the line that starts at `start`, and where the next one starts.
std::pair<qsizetype, qsizetype> LineEnd(const QByteArray& bytes, qsizetype start)
{
    const qsizetype size = bytes.size();
    qsizetype end = start;
    while (end < size && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    qsizetype next = end;
    if (next < size)
        next += bytes[next] == '\r' && next + 1 < size && bytes[next + 1] == '\n' ? 2 : 1;
    return {end, next};
}

}

QList<QByteArray> SplitByteLines(const QByteArray& bytes, qsizetype maxLines)
{
    QList<QByteArray> lines;
    for (qsizetype start = 0; start < bytes.size() && lines.size() < maxLines;) {
        const auto [end, next] = LineEnd(bytes, start);
        lines.append(bytes.mid(start, end - start));
        start = next;
    }
    return lines;
}

int FirstMalformedLine(const QByteArray& bytes, bool utf8)
{
    // Whole lines are checked, so a lead byte cut off at a line's end counts.
    int number = 1;
    for (qsizetype start = 0; start < bytes.size(); ++number) {
        const auto [end, next] = LineEnd(bytes, start);
        const QByteArray line = QByteArray::fromRawData(bytes.constData() + start, end - start);
        if (utf8 ? !Cp932::IsUtf8(line) : !Cp932::IsWellFormed(line))
            return number;
        start = next;
    }
    return 0;
}

namespace {

QString EncodingName(bool utf8)
{
    return utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Shift-JIS (CP932)");
}

}

TSabrimoError NotCp932(const QString& path, bool utf8)
{
    return TSabrimoError(QStringLiteral("ファイル %1 は %2 のテキストではありません")
                             .arg(QDir::toNativeSeparators(path), EncodingName(utf8)));
}

QString MalformedNotice(const QString& path, int line, bool utf8)
{
    return QStringLiteral("ファイル %1 の %2 行目に %3 ではないバイトがあります。"
                          "その文字は「%4」と表示し、保存するときは「〓」にします。")
        .arg(QDir::toNativeSeparators(path))
        .arg(line)
        .arg(EncodingName(utf8))
        .arg(QChar(QChar::ReplacementCharacter));
}

QString Utf8Notice(const QString& path)
{
    return QStringLiteral("ファイル %1 は UTF-8 のテキストとして読み込みました。"
                          "保存するときは Shift-JIS (CP932) で書き込みます。")
        .arg(QDir::toNativeSeparators(path));
}

void WriteCp932Lines(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        // A line break inside a line (a pasted name) would read back as two
        // lines and move everything after it.
        if (line.contains(u'\r') || line.contains(u'\n'))
            throw TSabrimoError(QStringLiteral("%1 に改行を含む行は保存できません").arg(QDir::toNativeSeparators(path)));
        text += line;
        text += QLatin1String("\r\n");
    }
    WriteBytesAtomically(path, Cp932::Encode(text, QDir::toNativeSeparators(path)));
}

}
