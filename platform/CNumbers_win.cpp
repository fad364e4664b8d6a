#include "platform/CNumbers.h"

#include <cstdio>
#include <cstdlib>

namespace CNumbers {

// The mingw runtime's own conversions, not the system's msvcrt: these know
// the 80-bit format and round correctly, as glibc's do, and they read and
// write "." whatever locale the C library has (Qt does not set one on
// Windows).
long double Parse(const char* text) { return __mingw_strtold(text, nullptr); }

std::string Print(long double value, int precision, bool scientific)
{
    char buffer[128];
    if (scientific)
        __mingw_snprintf(buffer, sizeof buffer, "%.*Le", precision, value);
    else
        __mingw_snprintf(buffer, sizeof buffer, "%.*Lg", precision, value);
    return buffer;
}

}
