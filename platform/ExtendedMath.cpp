#include "platform/ExtendedMath.h"

#include "platform/SabrimoError.h"

#include <cmath>
#include <cstdlib>

namespace ExtendedMath {
namespace {

// The result of an operation on finite operands is checked the way the
// floating-point unit flags it.
long double Checked(long double result)
{
    if (std::isnan(result))
        throw TSabrimoError(PlatformMessages::InvalidOperation);
    if (std::isinf(result))
        throw TSabrimoError(PlatformMessages::Overflow);
    return result;
}

}

long double Add(long double a, long double b) { return Checked(a + b); }
long double Sub(long double a, long double b) { return Checked(a - b); }
long double Mul(long double a, long double b) { return Checked(a * b); }

long double Div(long double a, long double b)
{
    if (b == 0.0L) {
        if (a == 0.0L)
            throw TSabrimoError(PlatformMessages::InvalidOperation);
        throw TSabrimoError(PlatformMessages::ZeroDivide);
    }
    return Checked(a / b);
}

long double Ln(long double x)
{
    if (x == 0.0L)
        throw TSabrimoError(PlatformMessages::ZeroDivide);
    if (x < 0.0L)
        throw TSabrimoError(PlatformMessages::InvalidOperation);
    return Checked(std::log(x));
}

long double Exp(long double x) { return Checked(std::exp(x)); }

long double IntPower(long double base, int exponent)
{
    long double result = 1.0L;
    if (exponent == 0)
        return result;
    unsigned int remaining = exponent < 0 ? 0u - static_cast<unsigned int>(exponent)
                                          : static_cast<unsigned int>(exponent);
    long double square = base;
    for (;;) {
        const bool bit = remaining & 1u;
        remaining >>= 1;
        if (bit) {
            result = Mul(result, square);
            if (remaining == 0)
                break;
        }
        square = Mul(square, square);
    }
    return exponent < 0 ? Div(1.0L, result) : result;
}

long double Power(long double base, long double exponent)
{
    if (exponent == 0.0L)
        return 1.0L;
    if (base == 0.0L && exponent > 0.0L)
        return 0.0L;
    if (std::trunc(exponent) == exponent && std::fabs(exponent) <= 2147483647.0L)
        return IntPower(base, static_cast<int>(exponent));
    return Exp(Mul(exponent, Ln(base)));
}

long double Int(long double x) { return std::trunc(x); }

}
