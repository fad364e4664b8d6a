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

// Well-formed UTF-8: no overlong forms, surrogates or code points above
// U+10FFFF. Stops at the first byte that does not fit, which for a CP932
// text comes within its first few characters.
bool IsUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* const end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80)
            continue;
        int follow = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (end - p < follow || *p < low || *p > high)
            return false;
        for (int i = 1; i < follow; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        }
        p += follow;
    }
    return true;
}

// Most lines are plain ASCII, and opening the converter costs more than
// decoding them. The converter's table keeps every ASCII byte except three
// it swaps (0x1A, 0x1C, 0x7F), which take the converter's path.
bool IsPlainAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80 && c != 0x1A && c != 0x1C && c != 0x7F;
    });
}

}

QString Decode(const QByteArray& bytes, bool* malformed)
{
    if (IsPlainAscii(bytes)) {
        if (malformed)
            *malformed = false;
        return QString::fromLatin1(bytes);
    }
    QStringDecoder decoder(kCodec);
    QString text = decoder.decode(bytes);
    if (malformed)
        *malformed = decoder.hasError();
    return text;
}

TLineDecoder::TLineDecoder()
    : m_converter(kCodec)
{
}

QString TLineDecoder::Decode(const QByteArray& bytes)
{
    if (IsPlainAscii(bytes))
        return QString::fromLatin1(bytes);
    // A byte sequence cut off at the end of the previous text must not run
    // on into this one. (The converter's error flag outlives the reset, so
    // this decoder cannot tell malformed bytes.)
    m_converter.resetState();
    return m_converter.decode(bytes);
}

QString DecodeUtf8OrCp932(const QByteArray& bytes)
{
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii && IsUtf8(bytes)) {
        // The decoder drops a leading byte-order mark.
        QStringDecoder utf8(QStringDecoder::Utf8);
        return utf8.decode(bytes);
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
