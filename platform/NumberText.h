#pragma once

#include <QString>

// Numbers written for other programs to read back: independent of the
// process locale, with "." as the decimal point.
namespace NumberText {

// 21 significant digits, as printf "%.21Lg": enough to read back the same
// extended value.
QString FullPrecision(long double value);

}
