#pragma once

// Extended (80-bit x87) arithmetic that stops the way the old platform's
// floating-point unit did: with an unmasked exception at the first operation
// whose result overflows, is invalid or divides by zero. Underflow is
// silent and gives 0 or a subnormal. Operands are assumed finite, which
// holds as long as every earlier operation went through these helpers.
namespace ExtendedMath {

long double Add(long double a, long double b);
long double Sub(long double a, long double b);
long double Mul(long double a, long double b);
long double Div(long double a, long double b);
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

}
