#include "platform/ExtendedMath.h"

#include "platform/SabrimoError.h"

#include <cmath>
#include <cstdlib>

namespace ExtendedMath {

using Detail::Checked;

void Detail::FailNotFinite(long double result)
{
    if (std::isnan(result))
        throw TSabrimoError(PlatformMessages::InvalidOperation);
    throw TSabrimoError(PlatformMessages::Overflow);
}

void Detail::FailZeroDivisor(long double dividend)
{
    if (dividend == 0.0L)
        throw TSabrimoError(PlatformMessages::InvalidOperation);
    throw TSabrimoError(PlatformMessages::ZeroDivide);
}

long double Ln(long double x)
{
    if (x == 0.0L)
        throw TSabrimoError(PlatformMessages::ZeroDivide);
    if (x < 0.0L)
        throw TSabrimoError(PlatformMessages::InvalidOperation);
    // ln x = ln 2 × log2 x: FYL2X multiplies st(1) by log2 st(0) and pops.
    long double ln2;
    asm("fldln2" : "=t"(ln2));
    long double result;
    asm("fyl2x" : "=t"(result) : "0"(x), "u"(ln2) : "st(1)");
    return Checked(result);
}

long double Exp(long double x)
{
    // Beyond ±11400 the result is far above the largest extended number or
    // below half the smallest subnormal (2^-16446 = e^-11399.5), so these
    // ends are decided here; within them x × log2 e stays finite and
    // FSCALE only ever scales by a few thousand binary places.
    constexpr long double kEnd = 11400.0L;
    if (x > kEnd)
        throw TSabrimoError(PlatformMessages::Overflow);
    if (x < -kEnd)
        return 0.0L;
    // e^x = 2^t with t = x × log2 e, split into the nearest integer n and
    // the fraction f = t - n, |f| <= 0.5, within F2XM1's domain of -1..1;
    // 2^f = F2XM1(f) + 1, and FSCALE multiplies it by 2^n.
    long double log2e;
    asm("fldl2e" : "=t"(log2e));
    const long double t = x * log2e;
    long double n;
    asm("frndint" : "=t"(n) : "0"(t));
    const long double f = t - n;
    long double powerOfFraction;
    asm("f2xm1" : "=t"(powerOfFraction) : "0"(f));
    powerOfFraction += 1.0L;
    long double result;
    asm("fscale" : "=t"(result) : "0"(powerOfFraction), "u"(n));
    // FSCALE gives infinity beyond the largest number (the Overflow error)
    // and a subnormal or 0 below the smallest normal one.
    return Checked(result);
}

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

void RequireExtendedPrecision()
{
    // The control word's precision field (bits 8-9: 11 = 64-bit
    // significand) and rounding field (bits 10-11: 00 = to nearest).
    constexpr unsigned short kPrecisionAndRounding = 0x0F00;
    constexpr unsigned short kExtendedToNearest = 0x0300;
    unsigned short control;
    asm volatile("fnstcw %0" : "=m"(control));
    const auto wanted = static_cast<unsigned short>((control & ~kPrecisionAndRounding) | kExtendedToNearest);
    if (wanted != control)
        asm volatile("fldcw %0" : : "m"(wanted) : "memory");
}

}
