#include "platform/NumberText.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace NumberText {

QString FullPrecision(long double value)
{
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    const locale_t previous = uselocale(cLocale);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", value);
    uselocale(previous);
    return QString::fromLatin1(buffer);
}

}
