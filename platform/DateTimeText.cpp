#include "platform/DateTimeText.h"

#include "platform/SabrimoError.h"

#include <QRegularExpression>

#include <cmath>

namespace DateTimeText {
namespace {

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

qint64 EpochJulianDay()
{
    return QDate(1899, 12, 30).toJulianDay();
}

// The calendar the program can show and read back: years of one to four
// digits. Anything outside is no calendar day.
qint64 FirstSerial()
{
    return QDate(1, 1, 1).toJulianDay() - EpochJulianDay();
}

qint64 LastSerial()
{
    return QDate(9999, 12, 31).toJulianDay() - EpochJulianDay();
}

// A value split into its calendar day and the second of that day. The
// integer part is the day and the fraction's magnitude the time, also for
// days before 1899/12/30. The time is rounded to whole seconds here, once,
// so that a value a hair short of midnight is the next day both as a date
// and as text instead of showing "24:00:00".
struct DayAndSecond {
    QDate day;
    qint64 second = 0;
};

DayAndSecond Split(double dateTime)
{
    if (!std::isfinite(dateTime))
        return {};
    double whole = 0;
    const double fraction = std::modf(dateTime, &whole);
    // Checked before the conversion to an integer, which huge values would overflow.
    if (whole < static_cast<double>(FirstSerial()) - 1 || whole > static_cast<double>(LastSerial()) + 1)
        return {};
    qint64 days = static_cast<qint64>(whole);
    qint64 second = std::llround(std::fabs(fraction) * static_cast<double>(kSecondsPerDay));
    if (second == kSecondsPerDay) {
        // Further from day 0 by one whole day: -1.9999999 is the start of day -2.
        days += std::signbit(dateTime) ? -1 : 1;
        second = 0;
    }
    if (days < FirstSerial() || days > LastSerial())
        return {};
    return {QDate::fromJulianDay(EpochJulianDay() + days), second};
}

// Year/month/day of one to four, two and two digits; only ASCII digits and
// blanks count, so full-width digits or a trailing line break are not dates.
const QString kDatePattern = QStringLiteral("[ \\t]*([0-9]{1,4})/([0-9]{1,2})/([0-9]{1,2})");
const QString kTimePattern = QStringLiteral("(?:[ \\t]+([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?)?");
const QString kEndPattern = QStringLiteral("[ \\t]*");

std::optional<double> DateFromMatch(const QRegularExpressionMatch& match)
{
    // QDate has no year 0, so "0/1/1" is rejected with the impossible days.
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return FromDate(date);
}

}

double FromDate(const QDate& date)
{
    if (!date.isValid())
        return 0;
    return static_cast<double>(date.toJulianDay() - EpochJulianDay());
}

QDate ToDate(double dateTime)
{
    return Split(dateTime).day;
}

QString Format(double dateTime)
{
    const DayAndSecond parts = Split(dateTime);
    if (!parts.day.isValid())
        return {};
    const QChar zero = QLatin1Char('0');
    QString text = QStringLiteral("%1/%2/%3")
                       .arg(parts.day.year(), 4, 10, zero)
                       .arg(parts.day.month(), 2, 10, zero)
                       .arg(parts.day.day(), 2, 10, zero);
    if (parts.second != 0)
        text += QStringLiteral(" %1:%2:%3")
                    .arg(parts.second / 3600)
                    .arg(parts.second / 60 % 60, 2, 10, zero)
                    .arg(parts.second % 60, 2, 10, zero);
    return text;
}

std::optional<double> TryParse(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(kDatePattern + kTimePattern + kEndPattern));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<double> date = DateFromMatch(match);
    if (!date)
        return std::nullopt;
    if (!match.hasCaptured(4))
        return date;
    const int hour = match.captured(4).toInt();
    const int minute = match.captured(5).toInt();
    const int second = match.hasCaptured(6) ? match.captured(6).toInt() : 0;
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const double time = static_cast<double>(hour * 3600 + minute * 60 + second)
                        / static_cast<double>(kSecondsPerDay);
    // Before day 0 the time is held as the fraction's magnitude.
    return *date < 0 ? *date - time : *date + time;
}

double ParseDate(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(kDatePattern + kEndPattern));
    const QRegularExpressionMatch match = pattern.match(text);
    const std::optional<double> date = match.hasMatch() ? DateFromMatch(match) : std::nullopt;
    if (!date)
        throw TSabrimoError(QStringLiteral("'%1' は日付ではありません").arg(text));
    return *date;
}

}
