#pragma once

#include <QTest>

// AddressSanitizer maps terabytes of shadow memory at start, so a program
// built with it cannot start under an address-space limit at all.
#ifdef __SANITIZE_ADDRESS__
inline constexpr bool kAddressSpaceLimitWorks = false;
#define SkipUnderAddressSanitizer() QSKIP("an AddressSanitizer build cannot run under an address-space limit")
#else
inline constexpr bool kAddressSpaceLimitWorks = true;
#define SkipUnderAddressSanitizer() static_cast<void>(0)
#endif
