#include "platform/Cp932.h"

#include "platform/Cp932Table.h"
#include "platform/Prefault.h"
#include "platform/SabrimoError.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Cp932 {
namespace {
using Cp932Table::IsKatakanaByte;
using Cp932Table::IsLeadByte;
using Cp932Table::IsTrailByte;


// Windows reads every ASCII byte as itself (0x7F is a plain character),
// and an invalid byte here becomes U+FFFD, never a blank or control
// character, so that a stray byte can never split an item of comma text.
QString DecodeText(const QByteArray& bytes, bool* malformed)
{
    // Every byte gives at most one character, so the text is written in
    // place; a long file of ASCII lines then costs one pass.
    const auto* const data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    QString text(size, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
    PrefaultForWriting(begin, static_cast<std::size_t>(size) * sizeof(char16_t));
    char16_t* out = begin;
    bool invalid = false;
    for (qsizetype i = 0; i < size;) {
        const unsigned char b = data[i];
        if (b < 0x80) {
            // A run of ASCII bytes, each its own character: eight at a time
            // while none of the eight has its high bit set (one test of a
            // word), the rest of the run one by one.
            for (std::uint64_t word = 0; i + 8 <= size; i += 8, out += 8) {
                std::memcpy(&word, data + i, sizeof word);
                if (word & 0x8080808080808080ULL)
                    break;
                for (int k = 0; k < 8; ++k)
                    out[k] = data[i + k];
            }
            while (i < size && data[i] < 0x80)
                *out++ = data[i++];
        } else if (IsKatakanaByte(b)) {
            *out++ = Cp932Table::kKatakana[b - 0xA1];
            ++i;
        } else if (IsLeadByte(b) && i + 1 < size && IsTrailByte(data[i + 1])) {
            // Unassigned double-byte codes are U+FFFD in the table.
            const char16_t character = Cp932Table::kDoubleByte[Cp932Table::LeadIndex(b)][Cp932Table::TrailIndex(data[i + 1])];
            invalid = invalid || character == QChar::ReplacementCharacter;
            *out++ = character;
            i += 2;
        } else {
            // A byte outside the code page, or a lead byte cut off or
            // followed by a byte that cannot end it: that byte alone is
            // replaced, and the next one is read on its own.
            *out++ = QChar::ReplacementCharacter;
            invalid = true;
            ++i;
        }
    }
    text.truncate(out - begin);
    if (malformed)
        *malformed = invalid;
    return text;
}

}

// Most lines are plain ASCII, which Qt widens faster than a byte-by-byte
// read.
bool IsAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QString Decode(const QByteArray& bytes, bool* malformed)
{
    if (IsAscii(bytes)) {
        if (malformed)
            *malformed = false;
        return QString::fromLatin1(bytes);
    }
    return DecodeText(bytes, malformed);
}

bool IsWellFormed(const QByteArray& bytes)
{
    if (IsAscii(bytes))
        return true;
    bool malformed = false;
    DecodeText(bytes, &malformed);
    return !malformed;
}

QString TLineDecoder::Decode(const QByteArray& bytes, bool* malformed) const
{
    return Cp932::Decode(bytes, malformed);
}

// Stops at the first byte that does not fit, which for a CP932 text comes
// within its first few characters.
bool IsUtf8(QByteArrayView bytes)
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

bool IsUtf8Instead(const QByteArray& bytes, TUtf8Rule rule)
{
    static constexpr QByteArrayView kMark("\xEF\xBB\xBF");
    if (bytes.startsWith(kMark)) {
        const QByteArray text = QByteArray::fromRawData(bytes.constData() + kMark.size(), bytes.size() - kMark.size());
        return rule == TUtf8Rule::MarkOrNotCp932 || IsUtf8(text) || !IsWellFormed(text);
    }
    // CP932 text is rarely UTF-8, so that check comes first and mostly
    // stops within the first few characters.
    return rule == TUtf8Rule::MarkOrNotCp932 && !IsAscii(bytes) && IsUtf8(bytes) && !IsWellFormed(bytes);
}

QString DecodeUtf8(const QByteArray& bytes)
{
    // The decoder drops a leading byte-order mark.
    QStringDecoder utf8(QStringDecoder::Utf8);
    return utf8.decode(bytes);
}

QString DecodeUtf8OrCp932(const QByteArray& bytes)
{
    if (!IsAscii(bytes) && IsUtf8(bytes))
        return DecodeUtf8(bytes);
    return Decode(bytes);
}

QByteArray Encode(const QString& text, const QString& what)
{
    // Every character gives at most two bytes.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t character = text[i].unicode();
        if (character < 0x80) {
            *out++ = char(character);
            continue;
        }
        // U+FFFD stands where a byte that was not CP932 was read; it is
        // stored as the geta mark, the mark of a character that cannot be
        // shown, so that a file with a stray byte can still be saved.
        const char16_t stored = character == QChar::ReplacementCharacter ? u'\u3013' : character;
        // Surrogates have no code: the code page holds nothing outside the
        // Basic Multilingual Plane.
        const std::uint16_t code = Cp932Table::kEncode[Cp932Table::kEncodeBlock[stored >> 8]][stored & 0xFF];
        if (code == 0) {
            // Named, a pair of surrogates as one, so the user knows what to change.
            const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            throw TSabrimoError(QStringLiteral("%1 に Shift-JIS (CP932) で保存できない文字 '%2' があります")
                                    .arg(what, text.mid(i, width)));
        }
        if (code > 0xFF)
            *out++ = char(code >> 8);
        *out++ = char(code & 0xFF);
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

}
