#include "platform/TextFile.h"

#include "platform/Cp932.h"
#include "platform/FileErrorText.h"
#include "platform/Prefault.h"
#include "platform/SabrimoError.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <utility>

namespace TextFile {

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    const auto fail = [&](const QString& failure) {
        const int systemError = errno;
        throw TSabrimoError(QStringLiteral("ファイル %1 %2。%3")
                                .arg(QDir::toNativeSeparators(path), failure, FileErrorText::Reason(file, path, systemError)));
    };
    // errno tells the reason of a failed call; a value left from before
    // must not be taken for it.
    errno = 0;
    // Read whole in one go, without the device's own buffer in between.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        fail(QStringLiteral("を開けません"));
    // A file of known size is read into room made for it at once.
    QByteArray bytes(file.isSequential() ? 0 : file.size(), Qt::Uninitialized);
    PrefaultForWriting(bytes.data(), static_cast<std::size_t>(bytes.size()));
    const qint64 read = bytes.isEmpty() ? 0 : file.read(bytes.data(), bytes.size());
    if (read < 0)
        fail(QStringLiteral("を読み込めません"));
    bytes.truncate(read);
    // What a file that grew meanwhile, or a stream, still holds.
    bytes += file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("を読み込めません"));
    return bytes;
}

void WriteBytesAtomically(const QString& path, const QByteArray& bytes)
{
    // Replacing a file means renaming a new one over it: over a device, a
    // pipe or a socket that would put an ordinary file in its place.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile() && !existing.isDir())
        throw TSabrimoError(QStringLiteral("ファイル %1 に書き込めません。通常のファイルではありません")
                                .arg(QDir::toNativeSeparators(path)));
    QSaveFile file(path);
    const auto fail = [&] {
        const int systemError = errno;
        const QString reason = FileErrorText::Reason(file, path, systemError);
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
