/*
 * Formats long doubles through CNumbers::Print, either directly at a fixed %g precision or, for
 * the fixed-decimal forms, by rounding the 18-digit scientific text as a string of decimal digits.
 * Rounded keeps the digits up to the last shown decimal, rounds on the next digit, then places the
 * point.
 */
#include "platform/NumberText.h"

#include "platform/CNumbers.h"

#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace NumberText {
namespace {

// `scientific` selects "%.*Le", else "%.*Lg".
std::string Printed(long double value, int precision, bool scientific)
{
    return CNumbers::Print(value, precision, scientific);
}

constexpr int kSignificantDigits = 18;

// Adds one to a text of decimal digits, growing it by a digit on a carry out.
void Increment(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // When every digit is a nine the carry runs out of the string: "999" becomes "1000".
    digits.insert(digits.begin(), '1');
}

QString Rounded(long double value, int decimals, bool leadingZero)
{
    Q_ASSERT(decimals >= 0);
    if (!std::isfinite(value))
        return QString::fromLatin1(Printed(value, 15, false).c_str());

    // "-d.ddddddddddddddddde+XX": the sign, 18 digits and the exponent.
    const std::string scientific = Printed(value, kSignificantDigits - 1, true);
    const bool negative = scientific.front() == '-';
    const std::size_t first = negative ? 1 : 0;
    std::string digits;
    digits.reserve(kSignificantDigits);
    digits += scientific[first];
    const std::size_t exponentAt = scientific.find('e');
    // Skips the sign, the leading digit and the point, and takes the 17 digits that follow the
    // point.
    digits.append(scientific, first + 2, exponentAt - first - 2);
    const int exponent = std::atoi(scientific.c_str() + exponentAt + 1);

    // The value is 0.digits x 10^(exponent + 1); the whole number of units
    // of the last shown decimal keeps `kept` of the digits.
    const int kept = exponent + 1 + decimals;
    std::string units;
    // A negative kept leaves units empty, which means zero. A kept of 0 still rounds on the first
    // digit: 0.006 with 2 decimals becomes "1", shown as "0.01".
    if (kept >= 0) {
        // Worked example: 21.125 prints as 2.1125…e+01, so the exponent is 1 and kept is 4 at 2
        // decimals. Units is "2112", the next digit '5' raises it to "2113", and it is shown as
        // "21.13".
        if (kept >= kSignificantDigits) {
            units = digits + std::string(static_cast<std::size_t>(kept - kSignificantDigits), '0');
        } else {
            units = digits.substr(0, static_cast<std::size_t>(kept));
            if (digits[static_cast<std::size_t>(kept)] >= '5')
                Increment(units);
        }
    }
    // Pads units so that at least one digit stands before the point: "5" with 2 decimals becomes
    // "005", shown as "0.05".
    if (units.size() < static_cast<std::size_t>(decimals) + 1)
        units.insert(0, static_cast<std::size_t>(decimals) + 1 - units.size(), '0');

    const std::size_t pointAt = units.size() - static_cast<std::size_t>(decimals);
    std::string whole = units.substr(0, pointAt);
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? std::string("0") : whole.substr(firstNonZero);
    if (!leadingZero && whole == "0" && decimals > 0)
        whole.clear();

    std::string text;
    // The sign is kept only when some digit survives, so -0.001 at 2 decimals shows "0.00".
    if (negative && units.find_first_not_of('0') != std::string::npos)
        text += '-';
    text += whole;
    if (decimals > 0) {
        text += '.';
        text.append(units, pointAt, std::string::npos);
    }
    return QString::fromLatin1(text.c_str());
}

}

QString FullPrecision(long double value)
{
    return QString::fromLatin1(Printed(value, 21, false).c_str());
}

QString Fixed(long double value, int decimals)
{
    return Rounded(value, decimals, true);
}

QString FixedNoLeadingZero(long double value, int decimals)
{
    return Rounded(value, decimals, false);
}

QString General15(long double value)
{
    return QString::fromLatin1(Printed(value, 15, false).c_str());
}

QString General18(long double value)
{
    return QString::fromLatin1(Printed(value, 18, false).c_str());
}

}
