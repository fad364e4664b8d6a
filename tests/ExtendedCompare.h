/*
 * Test helpers for long double results: ExtendedText turns a value into text, COMPARE_EXTENDED
 * checks exact equality, and COMPARE_NEAR checks closeness within an absolute tolerance, both
 * failing with the expression's text and both values.
 */
#pragma once

#include <QString>
#include <QTest>

#include <cmath>
#include <cstdio>

// Qt Test has no comparison for extended numbers; these print all 21
// significant digits on a mismatch so that a rounding difference shows.
inline QByteArray ExtendedText(long double v)
{
    // 64 bytes is ample: a sign, 21 digits, a point and an exponent such as e-4951 need about 30.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", v);
    return QByteArray(buffer);
}

// Exact match, except that two NaNs count as equal, since NaN never equals itself; each argument
// is evaluated once.
#define COMPARE_EXTENDED(actual, expected)                                                             \
    do {                                                                                               \
        const long double actual_ = (actual);                                                          \
        const long double expected_ = (expected);                                                      \
        QVERIFY2(actual_ == expected_ || (std::isnan(actual_) && std::isnan(expected_)),               \
                 QByteArray(#actual " is " + ExtendedText(actual_) + ", expected " + ExtendedText(expected_)) \
                     .constData());                                                                    \
    } while (false)

// The tolerance is absolute, not relative: 1.0005 against 1 passes with 0.001. A NaN on either
// side makes the difference NaN, so the check fails.
#define COMPARE_NEAR(actual, expected, tolerance)                                                      \
    do {                                                                                               \
        const long double actual_ = (actual);                                                          \
        const long double expected_ = (expected);                                                      \
        QVERIFY2(std::fabs(actual_ - expected_) <= (tolerance),                                        \
                 QByteArray(#actual " is " + ExtendedText(actual_) + ", expected about " + ExtendedText(expected_)) \
                     .constData());                                                                    \
    } while (false)
