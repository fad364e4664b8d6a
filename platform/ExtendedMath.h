#pragma once

#include <cmath>

// Extended (80-bit x87) arithmetic that stops the way the old platform's
// floating-point unit did: with an unmasked exception at the first operation
// whose result overflows, is invalid or divides by zero. Underflow is
// silent and gives 0 or a subnormal. Operands are assumed finite, which
// holds as long as every earlier operation went through these helpers.
namespace ExtendedMath {

namespace Detail {
// The errors, out of line: the models' inner loops run the arithmetic
// below inline and only ever branch here.
[[noreturn]] void FailNotFinite(long double result);
[[noreturn]] void FailZeroDivisor(long double dividend);

// The result of an operation on finite operands, checked the way the
// floating-point unit flags it: NaN is an invalid operation, infinity an
// overflow.
inline long double Checked(long double result)
{
    if (!std::isfinite(result)) [[unlikely]]
        FailNotFinite(result);
    return result;
}
}

inline long double Add(long double a, long double b) { return Detail::Checked(a + b); }
inline long double Sub(long double a, long double b) { return Detail::Checked(a - b); }
inline long double Mul(long double a, long double b) { return Detail::Checked(a * b); }
// 0 ÷ 0 is invalid, any other number ÷ 0 divides by zero.
inline long double Div(long double a, long double b)
{
    if (b == 0.0L) [[unlikely]]
        Detail::FailZeroDivisor(a);
    return Detail::Checked(a / b);
}
// Ln and Exp are the x87 unit's own sequences (FYL2X; F2XM1 and FSCALE),
// which give the same bits wherever the program runs on x86-64, Linux or
// Windows, and the same as the old platform's runtime; the C libraries'
// expl differ between the two systems in the last bit. Ln is
// within 1 ulp of the true value. Exp rounds x × log2 e to 64 bits before
// splitting it, an error that grows with |x|: within 1 ulp for |x| <= 1,
// up to 9 ulps for |x| <= 11 (the panicle model's arguments), thousands
// near the ends of the range.
// Ln(0) divides by zero, Ln of a negative number is invalid; Exp of
// more than about 11356.5 overflows, of less than about -11355 gives a
// subnormal or 0.
long double Ln(long double x);
long double Exp(long double x);
// Base ** Exponent: 1 for a zero exponent, 0 for a zero base and a positive
// exponent, square-and-multiply for an integral exponent of magnitude up to
// 2147483647 (which admits a negative base), exp(y * ln x) otherwise.
long double Power(long double base, long double exponent);
// The integral power used above, by binary exponentiation; a negative
// exponent takes the reciprocal of the positive power.
long double IntPower(long double base, int exponent);
// Integer part, towards zero.
long double Int(long double x);

// Sets the x87 unit of the calling thread to a 64-bit significand and
// rounding to nearest, if it is not so already, leaving the exception
// masks as they are. Every result above depends on it: Windows may start
// a program or its threads with 53-bit precision (its x64 default), and a
// DLL may set it, which would round every extended operation to double
// precision. Called at the start of each program and at the entry of each
// model calculation, whichever thread runs it.
void RequireExtendedPrecision();

}
