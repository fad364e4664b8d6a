/*
 * Converts between the byte names a Unix file system uses and QString, and does file work by those
 * bytes. Bytes that are not UTF-8 become lone surrogates U+DC80..U+DCFF, so a name read from the
 * system goes back to the same bytes. FromSystem and ToSystem reverse each other, and Status,
 * OpenForReading, WriteReplacing and FromDialog's folder listing pass a name through ToSystem
 * before each system call. FromDialog repairs a dialog's choice that Qt decoded with U+FFFD by
 * finding the listed entry again. Failures come back as errno values.
 */
#include "platform/FileName.h"

#include <QFile>

#include <cerrno>
#include <cstdint>

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileName {
namespace {

// The length of the UTF-8 character at `at`, or 0 where the bytes there
// are none (a stray continuation byte, a cut or overlong sequence, an
// encoded surrogate, a code point beyond U+10FFFF).
int CharacterLength(const QByteArray& bytes, qsizetype at, char32_t& code)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    // 0xC0 and 0xC1 could only start an overlong two-byte form, and 0xF5 and above could only
    // start code points past U+10FFFF, so both fall to the final else.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is rejected before any continuation byte is read
    // past the end.
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Example: E2 82 AC gives code 2, then (2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C =
    // 0x20AC, which is at least 0x800, so the length is 3.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Examples: "a.txt" gives ".", "/a" gives "/", "/x/a" gives "/x".
QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

}

QString FromSystem(const QByteArray& bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t code = 0;
        const int length = CharacterLength(bytes, at, code);
        if (length == 0) {
            // A rejected byte is always 0x80 or above, because any lower byte is a whole
            // character, so it becomes U+DC80..U+DCFF, a lone low surrogate that valid UTF-8 never
            // produces; 0xFF becomes U+DCFF.
            name += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        if (code > 0xFFFF) {
            name += QChar(QChar::highSurrogate(code));
            name += QChar(QChar::lowSurrogate(code));
        } else {
            name += QChar(static_cast<char16_t>(code));
        }
        at += length;
    }
    return name;
}

QByteArray ToSystem(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // Only a lone U+DC80..U+DCFF stands for an escaped byte; one right after a high surrogate
        // is the second half of a real pair and stays in the UTF-8 run.
        if (c < 0xDC80 || c > 0xDCFF || (i > 0 && name[i - 1].isHighSurrogate()))
            continue;
        // The text since the last escaped byte is flushed as UTF-8 first, so the bytes keep their
        // order.
        bytes += QStringView(name).mid(run, i - run).toUtf8();
        bytes += static_cast<char>(c - 0xDC00);
        run = i + 1;
    }
    bytes += QStringView(name).mid(run).toUtf8();
    return bytes;
}

QString FromDialog(const QString& chosen)
{
    // Only a name holding U+FFFD that does not exist as given is repaired; anything else is
    // returned unchanged, which also ends the recursion through parent folders.
    if (!chosen.contains(QChar(QChar::ReplacementCharacter)) || Status(chosen).kind != TKind::Missing)
        return chosen;
    const qsizetype slash = chosen.lastIndexOf(u'/');
    if (slash < 0)
        return chosen;
    // The parent is repaired first, recursively, so the listing below reads the folder's real
    // bytes.
    const QString folder = slash == 0 ? QStringLiteral("/") : FromDialog(chosen.left(slash));
    const QString leaf = chosen.mid(slash + 1);
    DIR* const entries = ::opendir(ToSystem(folder).constData());
    if (!entries)
        return folder == chosen.left(slash) ? chosen : folder + u'/' + leaf;
    QString found;
    // Several byte names can decode to the same text with U+FFFD, so only a single match replaces
    // the leaf; no match or several keep it as chosen.
    int matches = 0;
    while (const dirent* entry = ::readdir(entries)) {
        // Qt's own decoding, as its dialog listed the entry.
        if (QFile::decodeName(entry->d_name) == leaf) {
            found = FromSystem(QByteArray(entry->d_name));
            ++matches;
        }
    }
    ::closedir(entries);
    // A name typed for a new file is in no listing: its folder still counts.
    return (folder.endsWith(u'/') ? folder : folder + u'/') + (matches == 1 ? found : leaf);
}

TStatus Status(const QString& name)
{
    TStatus status;
    struct stat info {};
    // An empty name is reported as ENOENT without a system call; ENOENT and ENOTDIR (a path
    // through something that is not a folder) count as missing, and any other error as
    // unreachable.
    if (name.isEmpty() || ::stat(ToSystem(name).constData(), &info) != 0) {
        status.systemError = name.isEmpty() ? ENOENT : errno;
        const bool missing = status.systemError == ENOENT || status.systemError == ENOTDIR;
        status.kind = missing ? TKind::Missing : TKind::Unreachable;
        return status;
    }
    if (S_ISREG(info.st_mode)) {
        status.kind = TKind::RegularFile;
        status.size = static_cast<qint64>(info.st_size);
    } else {
        status.kind = S_ISDIR(info.st_mode) ? TKind::Folder : TKind::Other;
    }
    return status;
}

TOpened OpenForReading(QFile& file, const QString& name, TOpen how)
{
    TOpened opened;
    // Without O_NONBLOCK the open of a FIFO waits until some program opens
    // it for writing, which may be never; a regular file reads the same
    // with it.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | (how == TOpen::NeverWait ? O_NONBLOCK : 0);
    const int descriptor = ::open(ToSystem(name).constData(), flags);
    if (descriptor < 0) {
        opened.systemError = errno;
        return opened;
    }
    struct stat info {};
    // The type and size come from the open descriptor, so they describe the file actually opened.
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode)) {
        opened.regularFile = true;
        opened.size = static_cast<qint64>(info.st_size);
    }
    // QFile takes the descriptor on success; on failure it is closed here, and a zero errno is
    // reported as EIO so a failure is never 0.
    if (!file.open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        opened.systemError = errno ? errno : EIO;
        ::close(descriptor);
    }
    return opened;
}

int WriteReplacing(const QString& name, const QByteArray& bytes)
{
    const QByteArray target = ToSystem(name);
    // The temporary file sits in the target's folder so that rename stays within one file system;
    // mkostemp overwrites the XXXXXX in this buffer with the name it made.
    QByteArray temporary = FolderOf(target) + "/.sabrimo-XXXXXX";
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    const auto fail = [&](int error) {
        ::close(descriptor);
        ::unlink(temporary.constData());
        return error;
    };
    // The file keeps the mode an ordinary new file gets (the umask's), not
    // mkostemp's 0600, as Qt's save does.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The umask can only be read by setting it, so it is set to 0 and restored at once; with umask
    // 022 the mode is 0666 & ~022 = 0644.
    if (::fchmod(descriptor, 0666 & ~mask) != 0)
        return fail(errno);
    for (qsizetype at = 0; at < bytes.size();) {
        // write may take fewer bytes than asked, so the loop continues from the new offset, and a
        // call interrupted by a signal is retried.
        const ssize_t written = ::write(descriptor, bytes.constData() + at, static_cast<size_t>(bytes.size() - at));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        at += written;
    }
    // fsync runs before the rename so that the contents are on disk before the target name refers
    // to them.
    if (::fsync(descriptor) != 0)
        return fail(errno);
    // A failed close is not repeated, so only the temporary file is removed.
    if (::close(descriptor) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return error;
    }
    // rename replaces the target in one step, so a reader sees either the old file or the new one;
    // 0 is returned only after it succeeds.
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return error;
    }
    return 0;
}

}
