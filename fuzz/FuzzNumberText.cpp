// The number texts written for other programs and shown in the windows,
// from every bit pattern of an extended number: 10 bytes of the value, then
// one byte choosing the decimals of the "0.00" displays.
#include "fuzz/FuzzSupport.h"

#include "leaf/VelFuncs.h"
#include "platform/NumberText.h"
#include "platform/SabrimoError.h"

#include <cmath>
#include <cstring>

namespace {

// Never a number that ParseNumber reads.
const long double kNotRead = std::nanl("");

void CheckFixed(long double value, int decimals, const QString& text, bool leadingZero)
{
    // Digits, at most one point with exactly `decimals` digits after it, a sign only
    // on a value that does not round to zero.
    const qsizetype point = text.indexOf(u'.');
    FUZZ_CHECK(decimals == 0 ? point < 0 : point >= 0 && text.size() - point - 1 == decimals);
    const long double read = ParseNumber(text, kNotRead);
    FUZZ_CHECK(!std::isnan(read));
    FUZZ_CHECK(!(text.startsWith(u'-') && read == 0));
    if (!leadingZero && std::fabs(value) < 0.5L && decimals > 0)
        FUZZ_CHECK(text.startsWith(u'.') || text.startsWith(QStringLiteral("-.")));
    // Off by at most half a unit of the last decimal, plus the rounding to 18
    // significant digits that comes first.
    const long double bound = 0.5L * std::pow(10.0L, -decimals) * (1 + 1e-12L) + std::fabs(value) * 1e-17L;
    FUZZ_CHECK(std::fabs(read - value) <= bound);
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 10)
        return 0;
    long double raw = 0;
    std::memcpy(&raw, data, 10); // the 80-bit pattern; the padding stays zero
    const int decimals = size > 10 ? data[10] % 8 : 2;
    try {
        const QString full = NumberText::FullPrecision(raw);
        const QString general = NumberText::General15(raw);
        const QString fixed = NumberText::Fixed(raw, decimals);
        const QString noLeadingZero = NumberText::FixedNoLeadingZero(raw, decimals);
        FUZZ_CHECK(!full.isEmpty() && !general.isEmpty() && !fixed.isEmpty() && !noLeadingZero.isEmpty());

        // The same value as the processor computes with it: patterns the
        // processor refuses (unnormals, pseudo-NaNs) become a NaN, a
        // pseudo-denormal its ordinary form. The factor is volatile so that
        // the multiplication is not folded away.
        volatile long double one = 1.0L;
        const long double value = raw * one;
        if (!std::isfinite(value))
            return 0;
        // 21 significant digits read back the very same extended value.
        FUZZ_CHECK(ParseNumber(NumberText::FullPrecision(value), kNotRead) == value);
        // 15 significant digits: off by at most half a unit of the 15th digit,
        // or by the spacing of the denormal numbers.
        const long double general15 = ParseNumber(NumberText::General15(value), kNotRead);
        FUZZ_CHECK(!std::isnan(general15) || std::fabs(value) > 1e4900L);
        if (!std::isnan(general15))
            FUZZ_CHECK(std::fabs(general15 - value) <= std::fabs(value) * 5.000001e-15L + 4e-4951L);
        if (std::fabs(value) < 1e15L) {
            CheckFixed(value, decimals, NumberText::Fixed(value, decimals), true);
            CheckFixed(value, decimals, NumberText::FixedNoLeadingZero(value, decimals), false);
        }
    } catch (const TSabrimoError&) {
    }
    return 0;
}
