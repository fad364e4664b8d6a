#include "platform/TextFile.h"

#include "platform/Cp932.h"
#include "platform/SabrimoError.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace TextFile {

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    // Read whole in one go, without the device's own buffer in between.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw TSabrimoError(QStringLiteral("ファイル %1 を開けません。%2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw TSabrimoError(QStringLiteral("ファイル %1 を読み込めません。%2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
    return bytes;
}

void WriteBytesAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    const auto fail = [&] {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw TSabrimoError(QStringLiteral("ファイル %1 に書き込めません。%2")
                                .arg(QDir::toNativeSeparators(path), reason));
    };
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

Lines ReadCp932Lines(const QString& path)
{
    Lines result;
    result.lines = SplitLines(Cp932::Decode(ReadBytes(path), &result.malformed));
    return result;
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
