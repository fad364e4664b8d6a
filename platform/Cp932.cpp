#include "platform/Cp932.h"

#include "platform/Prefault.h"
#include "platform/SabrimoError.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QVarLengthArray>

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
// decoding them.
bool IsAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsTrailByte(unsigned char b)
{
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

bool IsKatakanaByte(unsigned char b)
{
    return b >= 0xA1 && b <= 0xDF;
}

// The converter's table departs from the Windows code page in two ways that
// matter to comma text: it swaps the control bytes 0x1A, 0x1C and 0x7F (so
// 0x7F, a plain character in Windows, would read as U+001A, a blank), and it
// gives an invalid byte the substitute U+001A, a blank as well, so a stray
// byte would split an item in two. Here ASCII bytes read as themselves, as
// Windows reads them, an invalid byte becomes U+FFFD, and only well-formed
// runs of other characters go through the converter.
class TDecoder {
public:
    explicit TDecoder(QStringDecoder& converter)
        : m_converter(converter)
    {
    }

    QString Decode(const QByteArray& bytes, bool* malformed)
    {
        // Every byte gives at most one character, so the text is written in
        // place; a long file of ASCII lines then costs one pass.
        const auto* const data = reinterpret_cast<const unsigned char*>(bytes.constData());
        const qsizetype size = bytes.size();
        QString text(size, Qt::Uninitialized);
        QChar* const begin = text.data();
        PrefaultForWriting(begin, static_cast<std::size_t>(size) * sizeof(QChar));
        QChar* out = begin;
        bool invalid = false;
        qsizetype runStart = -1; // a run of double-byte and katakana characters
        const auto flushRun = [&](qsizetype end) {
            if (runStart < 0)
                return;
            const QByteArrayView run(data + runStart, end - runStart);
            m_converter.resetState();
            // The converter asks for room beyond what the run gives.
            m_run.resize(m_converter.requiredSpace(run.size()));
            const QChar* const runEnd = m_converter.appendToBuffer(m_run.data(), run);
            // Unassigned double-byte codes come back as U+FFFD.
            invalid = invalid || std::find(m_run.constData(), runEnd, QChar::ReplacementCharacter) != runEnd;
            out = std::copy(m_run.constData(), runEnd, out);
            runStart = -1;
        };
        for (qsizetype i = 0; i < size;) {
            const unsigned char b = data[i];
            if (b < 0x80) {
                flushRun(i);
                // A run of ASCII bytes, each its own character: one widening
                // copy, which the compiler does many bytes at a time.
                qsizetype end = i + 1;
                while (end < size && data[end] < 0x80)
                    ++end;
                char16_t* const wide = reinterpret_cast<char16_t*>(out);
                std::copy(data + i, data + end, wide);
                out += end - i;
                i = end;
            } else if (IsKatakanaByte(b)) {
                if (runStart < 0)
                    runStart = i;
                ++i;
            } else if (IsLeadByte(b) && i + 1 < size && IsTrailByte(data[i + 1])) {
                if (runStart < 0)
                    runStart = i;
                i += 2;
            } else {
                // A byte outside the code page, or a lead byte cut off or
                // followed by a byte that cannot end it: that byte alone is
                // replaced, and the next one is read on its own.
                flushRun(i);
                *out++ = QChar::ReplacementCharacter;
                invalid = true;
                ++i;
            }
        }
        flushRun(size);
        text.truncate(out - begin);
        if (malformed)
            *malformed = invalid;
        return text;
    }

private:
    QStringDecoder& m_converter;
    QVarLengthArray<QChar, 256> m_run;
};

}

QString Decode(const QByteArray& bytes, bool* malformed)
{
    if (IsAscii(bytes)) {
        if (malformed)
            *malformed = false;
        return QString::fromLatin1(bytes);
    }
    QStringDecoder converter(kCodec);
    return TDecoder(converter).Decode(bytes, malformed);
}

bool IsWellFormed(const QByteArray& bytes)
{
    if (IsAscii(bytes))
        return true;
    bool malformed = false;
    Decode(bytes, &malformed);
    return !malformed;
}

TLineDecoder::TLineDecoder()
    : m_converter(kCodec)
{
}

QString TLineDecoder::Decode(const QByteArray& bytes, bool* malformed)
{
    if (IsAscii(bytes)) {
        if (malformed)
            *malformed = false;
        return QString::fromLatin1(bytes);
    }
    return TDecoder(m_converter).Decode(bytes, malformed);
}

QString DecodeUtf8OrCp932(const QByteArray& bytes)
{
    if (!IsAscii(bytes) && IsUtf8(bytes)) {
        // The decoder drops a leading byte-order mark.
        QStringDecoder utf8(QStringDecoder::Utf8);
        return utf8.decode(bytes);
    }
    return Decode(bytes);
}

QByteArray Encode(const QString& text, const QString& what)
{
    // U+FFFD stands where a byte that was not CP932 was read; it is stored
    // as the geta mark, the mark of a character that cannot be shown, so
    // that a file with a stray byte can still be saved.
    QString stored = text;
    stored.replace(QChar::ReplacementCharacter, QChar(0x3013));
    QStringEncoder encoder(kCodec);
    QByteArray bytes = encoder.encode(stored);
    if (!encoder.hasError()) {
        // Undo the converter's swap of the three control bytes, so that they
        // are written as Windows reads them back. None of them can be the
        // second byte of a character, so each stands for itself.
        for (char& b : bytes) {
            if (b == 0x7F)
                b = 0x1A;
            else if (b == 0x1A)
                b = 0x1C;
            else if (b == 0x1C)
                b = 0x7F;
        }
        return bytes;
    }
    // Name the first character that cannot be stored, so the user knows what to change.
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const qsizetype width = stored[i].isHighSurrogate() && i + 1 < stored.size() ? 2 : 1;
        const QString character = stored.mid(i, width);
        if (!CanEncode(character))
            throw TSabrimoError(QStringLiteral("%1 に Shift-JIS (CP932) で保存できない文字 '%2' があります").arg(what, character));
        i += width - 1;
    }
    throw TSabrimoError(QStringLiteral("%1 を Shift-JIS (CP932) で保存できません").arg(what));
}

}
