#include "platform/CNumbers.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace CNumbers {
namespace {

// The programs take the user's locale (Qt sets it at start), whose
// decimal mark may be a comma: every conversion names the "C" locale.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    return c;
}

}

long double Parse(const char* text) { return strtold_l(text, nullptr, CLocale()); }

std::string Print(long double value, int precision, bool scientific)
{
    const locale_t previous = uselocale(CLocale());
    char buffer[128];
    if (scientific)
        std::snprintf(buffer, sizeof buffer, "%.*Le", precision, value);
    else
        std::snprintf(buffer, sizeof buffer, "%.*Lg", precision, value);
    uselocale(previous);
    return buffer;
}

}
