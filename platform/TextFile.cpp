#include "platform/TextFile.h"

#include "platform/Cp932.h"
#include "platform/FileErrorText.h"
#include "platform/SabrimoError.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <limits>

namespace TextFile {

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    const auto fail = [&](const char* verb) {
        const int systemError = errno;
        throw TSabrimoError(QStringLiteral("ファイル %1 %2。%3")
                                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(verb),
                                     FileErrorText::Reason(file, path, systemError)));
    };
    errno = 0;
    // Read whole in one go, without the device's own buffer in between.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        fail("を開けません");
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail("を読み込めません");
    return bytes;
}

void WriteBytesAtomically(const QString& path, const QByteArray& bytes)
{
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

QStringList SplitLines(const QString& text, qsizetype maxLines)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size && lines.size() < maxLines; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size && lines.size() < maxLines)
        lines.append(text.mid(start));
    return lines;
}

QStringList SplitLines(const QString& text)
{
    return SplitLines(text, std::numeric_limits<qsizetype>::max());
}

int LineNumberAt(const QString& text, qsizetype pos)
{
    int number = 1;
    for (qsizetype i = 0; i < pos; ++i) {
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')))
            ++number;
    }
    return number;
}

Lines ReadCp932Lines(const QString& path, qsizetype maxLines)
{
    Lines result;
    const QString text = Cp932::Decode(ReadBytes(path), &result.malformed);
    // A file's own bytes never decode to U+FFFD, so the first one is where
    // the first malformed byte stood.
    if (result.malformed)
        result.firstMalformedLine = LineNumberAt(text, text.indexOf(QChar::ReplacementCharacter));
    result.lines = SplitLines(text, maxLines);
    return result;
}

Lines ReadCp932Lines(const QString& path)
{
    return ReadCp932Lines(path, std::numeric_limits<qsizetype>::max());
}

QString MalformedNotice(const QString& path, int line)
{
    return QStringLiteral("ファイル %1 の %2 行目に Shift-JIS (CP932) ではないバイトがあります。その文字は「%3」と表示します。")
        .arg(QDir::toNativeSeparators(path))
        .arg(line)
        .arg(QChar(QChar::ReplacementCharacter));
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
