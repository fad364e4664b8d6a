#pragma once

#include <QString>

// Numbers written for other programs to read back: independent of the
// process locale, with "." as the decimal point.
namespace NumberText {

// 21 significant digits, as printf "%.21Lg": enough to read back the same
// extended value.
QString FullPrecision(long double value);

// The "0.00" display of the whole program: the value is first written with
// 18 significant digits and that decimal text is rounded at the
// `decimals`-th decimal, halves away from zero. So 21.125 shows "21.13",
// while -1.005 (stored as -1.00499999999999989...) shows "-1.00". A value
// that rounds to zero shows no minus sign; an infinite value or a NaN is
// written as printf writes it ("inf", "nan").
QString Fixed(long double value, int decimals);

// The same without a digit before the point when that digit would be the
// only one and 0 (the "#.0" pattern): 0 is ".0", -0.5 is "-.5".
QString FixedNoLeadingZero(long double value, int decimals);

// The shortest text with up to 15 significant digits, as printf "%.15Lg":
// "1.07", "1", "1e+20".
QString General15(long double value);

// The same with up to 18 significant digits ("%.18Lg"), as the exported
// result tables carry them: 1/3 is "0.333333333333333333".
QString General18(long double value);

}
