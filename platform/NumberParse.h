#pragma once

#include <QString>

#include <cstdint>

// Readings of free text typed into edits and grid cells. None of them fails:
// a text that is not a number gives the fallback. Independent of the
// process locale: the decimal point is always ".".

// A decimal number: leading spaces, an optional sign, digits with at most
// one ".", an optional exponent ("e"/"E", optional sign, digits that may be
// missing), trailing spaces. A value beyond the extended range is not a
// number either.
long double ParseNumber(const QString& text, long double fallback);

// A signed 32-bit whole number: leading spaces, an optional sign, then
// decimal digits or, after "$", "x", "X", "0x" or "0X", hexadecimal digits
// that may fill all 32 bits. Nothing may follow the digits.
std::int32_t ParseWholeNumber(const QString& text, std::int32_t fallback);

// A decimal number, or a fraction of two whole numbers split at the first
// "/" (‹1/3›); a fraction that cannot be divided gives 0.
long double ParseFraction(const QString& text);

// The decimal number of ParseNumber where the text must be one: anything
// else throws TSabrimoError "'%s' は浮動小数点数ではありません".
long double ParseFloat(const QString& text);
