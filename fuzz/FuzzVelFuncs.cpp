// The readings of free text typed into edits and grid cells (UTF-8 input):
// a decimal number, a 32-bit whole number and a fraction. None may fail,
// and a text is either a number whatever the fallback or no number at all.
#include "fuzz/FuzzSupport.h"

#include "leaf/VelFuncs.h"
#include "platform/NumberText.h"
#include "platform/SabrimoError.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const long double first = ParseNumber(text, 1.5L);
        const long double second = ParseNumber(text, -2.5L);
        const bool number = !(first == 1.5L && second == -2.5L);
        if (number) {
            FUZZ_CHECK(first == second || (std::isnan(first) && std::isnan(second)));
            FUZZ_CHECK(!std::isinf(first));
            if (std::isfinite(first))
                FUZZ_CHECK(ParseNumber(NumberText::FullPrecision(first), 7.0L) == first);
        }

        const std::int32_t whole0 = ParseWholeNumber(text, 0);
        const std::int32_t whole1 = ParseWholeNumber(text, 1);
        FUZZ_CHECK(whole0 == whole1 || (whole0 == 0 && whole1 == 1));
        if (whole0 == whole1)
            FUZZ_CHECK(ParseWholeNumber(QString::number(whole0), 12345) == whole0);

        const long double fraction = ParseFraction(text);
        if (!text.contains(u'/'))
            FUZZ_CHECK(fraction == ParseNumber(text, 0.0L) || (std::isnan(fraction) && number));
        else
            FUZZ_CHECK(std::isfinite(fraction) && std::fabs(fraction) <= 2147483648.0L);
    } catch (const TSabrimoError&) {
    }
    return 0;
}
