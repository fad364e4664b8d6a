#pragma once

#include <string>

// Extended numbers to and from text by the C library, in its "C"
// conventions whatever the locale, so that the user's locale never turns
// "." into something else. Both systems' libraries convert correctly
// rounded, so both give the same bits and the same digits.
namespace CNumbers {

// strtold of text already checked to be a decimal number.
long double Parse(const char* text);

// snprintf with "%.*Le" (scientific) or "%.*Lg".
std::string Print(long double value, int precision, bool scientific);

}
