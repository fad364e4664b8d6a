#include "platform/Cp932.h"

#include "platform/SabrimoError.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace Cp932 {
namespace {
constexpr const char* kCodec = "windows-31j";

bool CanEncode(const QString& text)
{
    QStringEncoder encoder(kCodec);
    const QByteArray bytes = encoder.encode(text);
    return !encoder.hasError();
}

}

QString Decode(const QByteArray& bytes, bool* malformed)
{
    QStringDecoder decoder(kCodec);
    QString text = decoder.decode(bytes);
    if (malformed)
        *malformed = decoder.hasError();
    return text;
}

QString DecodeUtf8OrCp932(const QByteArray& bytes)
{
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        // The decoder drops a leading byte-order mark.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return Decode(bytes);
}

QByteArray Encode(const QString& text, const QString& what)
{
    QStringEncoder encoder(kCodec);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return bytes;
    // Name the first character that cannot be stored, so the user knows what to change.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, width);
        if (!CanEncode(character))
            throw TSabrimoError(QStringLiteral("%1 に Shift-JIS (CP932) で保存できない文字 '%2' があります").arg(what, character));
        i += width - 1;
    }
    throw TSabrimoError(QStringLiteral("%1 を Shift-JIS (CP932) で保存できません").arg(what));
}

}
