/*
 * Reads typed numbers by hand, independent of the locale. ParseNumber checks the text, builds an
 * ASCII copy and hands it to CNumbers::Parse. ParseWholeNumber adds up decimal or hexadecimal
 * digits against a range limit. ParseFraction and ParseFloat are built on these two, and both
 * scanners give the fallback as soon as an unexpected character is left.
 */
#include "platform/NumberParse.h"

#include "platform/CNumbers.h"
#include "platform/SabrimoError.h"

#include <QByteArray>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Returns the digit value for 0-9, a-f and A-F. It returns -1 for any other character, which
// ParseWholeNumber turns into its fallback.
int HexValue(QChar c)
{
    if (IsDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Converts an already validated decimal text.
long double ToExtended(const QByteArray& ascii) { return CNumbers::Parse(ascii.constData()); }

}

long double ParseNumber(const QString& text, long double fallback)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && text[i] == u' ')
        ++i;

    QByteArray number;
    if (i < size && (text[i] == u'+' || text[i] == u'-'))
        number += static_cast<char>(text[i++].unicode());

    QByteArray mantissa;
    bool point = false;
    bool digits = false;
    for (; i < size; ++i) {
        const QChar c = text[i];
        if (IsDigit(c)) {
            digits = true;
            mantissa += static_cast<char>(c.unicode());
        } else if (c == u'.' && !point) {
            point = true;
            mantissa += '.';
        } else {
            break;
        }
    }
    // With neither a digit nor a point ("+", "abc" or an empty text) there is nothing to read.
    if (!digits && !point)
        return fallback;
    // A lone "." reads as 0, "5." and ".5" as written.
    number += digits ? mantissa : QByteArray("0");

    // Only the digits that follow the "e" are appended, so "2e" and "2e+" leave number as "2" and
    // read as 2.
    if (i < size && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        QByteArray exponent("e");
        if (i < size && (text[i] == u'+' || text[i] == u'-'))
            exponent += static_cast<char>(text[i++].unicode());
        bool exponentDigits = false;
        for (; i < size && IsDigit(text[i]); ++i) {
            exponentDigits = true;
            exponent += static_cast<char>(text[i].unicode());
        }
        // An exponent without digits counts as 0.
        if (exponentDigits)
            number += exponent;
    }

    while (i < size && text[i] == u' ')
        ++i;
    // Anything left other than trailing spaces, as in "1.5x" or "1 2", makes the whole text not a
    // number.
    if (i != size)
        return fallback;

    const long double value = ToExtended(number);
    // An overflow to infinity, such as "1e99999", gives the fallback.
    return std::isinf(value) ? fallback : value;
}

std::int32_t ParseWholeNumber(const QString& text, std::int32_t fallback)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && text[i] == u' ')
        ++i;

    bool negative = false;
    if (i < size && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';

    bool hex = false;
    // A leading "$", "x" or "0x" selects base 16; a "0" followed by anything else stays decimal.
    if (i < size && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < size && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (i == size)
        return fallback;

    // Decimal values must fit the signed range; hexadecimal digits may fill
    // all 32 bits and are then read as a signed bit pattern.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t value = 0;
    for (; i < size; ++i) {
        const int digit = hex ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i].unicode() - u'0' : -1);
        if (digit < 0)
            return fallback;
        value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so value never passes limit times 16 plus 15 and the 64-bit
        // sum cannot overflow. "-2147483648" reaches exactly 0x80000000 and is accepted.
        if (value > limit)
            return fallback;
    }
    const std::uint32_t pattern = static_cast<std::uint32_t>(value);
    // The negation is done on the unsigned pattern: "$FFFFFFFF" gives 0xFFFFFFFF and so -1, and
    // "-2147483648" gives the least int32.
    return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
}

long double ParseFraction(const QString& text)
{
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0)
        return ParseNumber(text, 0.0L);
    // An unreadable numerator reads as 0 and an unreadable denominator as 1. So "x/4" gives 0,
    // "3/x" gives 3, and "1.5/2" gives 0 because "1.5" is not a whole number.
    const std::int32_t numerator = ParseWholeNumber(text.left(slash), 0);
    const std::int32_t denominator = ParseWholeNumber(text.mid(slash + 1), 1);
    if (denominator == 0)
        return 0.0L;
    return static_cast<long double>(numerator) / static_cast<long double>(denominator);
}

long double ParseFloat(const QString& text)
{
    // NaN can serve as the fallback because the scanner in ParseNumber accepts no "nan" text.
    const long double value = ParseNumber(text, std::numeric_limits<long double>::quiet_NaN());
    if (std::isnan(value))
        throw TSabrimoError(QStringLiteral("'%1' は浮動小数点数ではありません").arg(text));
    return value;
}
