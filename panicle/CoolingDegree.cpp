#include "panicle/CoolingDegree.h"

#include "leaf/VelFuncs.h"
#include "platform/DateTimeText.h"
#include "platform/ExtendedMath.h"
#include "platform/NumberText.h"
#include "platform/SabrimoError.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace CoolingDegree {
namespace {

// Temperatures are summed as whole numbers of 1/10000 degree, so that the
// daily mean does not depend on the order of the readings.
constexpr long double kScale = 10000.0L;
constexpr int kThreshold = 20;

// The value of `count` ASCII digits from `at`, or -1.
int Digits(const QString& text, qsizetype at, qsizetype count)
{
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

qint64 DayOf(const QString& dateText)
{
    // The reader writes every date as yyyy/mm/dd, read here without the
    // general pattern (which costs more than the rest of the scan); any
    // other text, and a day that does not exist, go through it.
    if (dateText.size() == 10 && dateText[4] == u'/' && dateText[7] == u'/') {
        const int year = Digits(dateText, 0, 4);
        const int month = Digits(dateText, 5, 2);
        const int day = Digits(dateText, 8, 2);
        // -1 stands for no digits; QDate would take it for a year BC.
        const QDate date = year >= 0 && month >= 0 && day >= 0 ? QDate(year, month, day) : QDate();
        if (date.isValid())
            return static_cast<qint64>(DateTimeText::FromDate(date));
    }
    return static_cast<qint64>(DateTimeText::ParseDate(dateText));
}

class TDayList {
public:
    TDayList(QStringList& days, bool skipEmpty)
        : m_days(days)
        , m_skipEmpty(skipEmpty)
    {
    }

    void AddHour(const QString& temperatureText)
    {
        if (m_skipEmpty && temperatureText.isEmpty())
            return;
        const long double temperature = ParseFloat(temperatureText);
        const long double scaled = std::nearbyint(temperature * kScale);
        // A reading the whole-number sum cannot hold fails as an invalid
        // operation, as the conversion of such a value does.
        constexpr long double kLimit = 9223372036854775807.0L;
        qint64 sum = 0;
        if (!(std::fabs(scaled) < kLimit) || __builtin_add_overflow(m_sum, static_cast<qint64>(scaled), &sum))
            throw TSabrimoError(PlatformMessages::InvalidOperation);
        m_sum = sum;
        ++m_count;
        ++m_counted;
    }

    // Lists `day` with what was added for it and starts the next one empty.
    void CloseDay(qint64 day)
    {
        const qint64 mean =
            m_count > 0
                ? static_cast<qint64>(std::trunc((static_cast<long double>(m_sum) / m_count + kScale / 2) / kScale))
                : 0;
        // A day without readings has the mean 0 and adds nothing.
        if (mean > 0 && mean < kThreshold)
            m_total += kThreshold - static_cast<int>(mean);
        const QLatin1Char blank(' ');
        m_days.append(QStringLiteral("%1 %2/%3 %4.%5")
                          .arg(DateTimeText::Format(static_cast<double>(day)))
                          .arg(NumberText::FixedNoLeadingZero(static_cast<long double>(m_sum) / kScale, 1), 5, blank)
                          .arg(m_count, 2, 10, blank)
                          .arg(mean, 2, 10, blank)
                          .arg(m_total));
        m_sum = 0;
        m_count = 0;
    }

    int Total() const { return m_total; }
    // Readings counted over every day listed.
    qint64 Counted() const { return m_counted; }

private:
    QStringList& m_days;
    const bool m_skipEmpty;
    qint64 m_sum = 0;
    int m_count = 0;
    int m_total = 0;
    qint64 m_counted = 0;
};

const QString& DateText(const TWeatherTable& rows, int tableRow)
{
    return rows.Text(tableRow - 1, wcDate);
}

// The day of a row's date text. The table keeps each distinct text once, so
// the 24 rows of a day share one string, and its date is read once.
class TDateCache {
public:
    qint64 DayOf(const QString& dateText)
    {
        if (&dateText != m_text) {
            m_day = CoolingDegree::DayOf(dateText);
            m_text = &dateText;
        }
        return m_day;
    }

private:
    const QString* m_text = nullptr;
    qint64 m_day = 0;
};

bool IsDataRow(const TWeatherTable& rows, int tableRow)
{
    return tableRow >= 1 && tableRow <= rows.size();
}

}

namespace {

TCoolingResult Calculate(const TWeatherTable& rows, bool skipEmpty, const QString& fromDate, int periodDays,
                         const QString& factor, QStringList* partial)
{
    ExtendedMath::RequireExtendedPrecision();
    TCoolingResult result;
    try {
        TDayList list(result.days, skipEmpty);
        qint64 day = DayOf(fromDate);
        const qint64 lastDay = day + periodDays - 1;
        bool ended = false;
        TDateCache dates;
        for (qsizetype row = 0; row < rows.size(); ++row) {
            const qint64 date = dates.DayOf(rows.Text(row, wcDate));
            const std::int32_t hour = ParseWholeNumber(rows.Text(row, wcHour), -1);
            if (hour < 0)
                continue;
            // The reading at hour 0 closes the previous day (it is 24:00 of it).
            const qint64 readingDay = hour == 0 ? date - 1 : date;
            if (readingDay < day)
                continue;
            while (readingDay > day) {
                list.CloseDay(day);
                ++day;
                if (day > lastDay) {
                    ended = true;
                    break;
                }
            }
            if (ended)
                break;
            list.AddHour(rows.Text(row, wcTemperature));
        }
        if (day <= lastDay)
            list.CloseDay(day);
        // Days listed with no reading anywhere in the period say nothing: the
        // error goes without them.
        if (list.Counted() == 0) {
            result.days.clear();
            throw TSabrimoError(NoTemperatures);
        }
        result.total = list.Total();
        const long double k = ParseNumber(factor, 0.01L);
        result.coefficient = ExtendedMath::Add(ExtendedMath::Mul(k, static_cast<long double>(result.total)), 1.0L);
    } catch (...) {
        if (partial)
            *partial = result.days;
        throw;
    }
    return result;
}

}

TCoolingResult Calculate(const TWeatherTable& rows, const QString& fromDate, int periodDays,
                         const QString& factor, QStringList* partial)
{
    return Calculate(rows, false, fromDate, periodDays, factor, partial);
}

TCoolingResult Calculate(const TAmedasData& data, const QString& fromDate, int periodDays, const QString& factor,
                         QStringList* partial)
{
    return Calculate(data.rows, data.missingTemperaturesEmpty, fromDate, periodDays, factor, partial);
}

QString CoefficientText(long double coefficient)
{
    return NumberText::General15(coefficient);
}

int NextDayRow(const TWeatherTable& rows, int top)
{
    if (!IsDataRow(rows, top))
        return top;
    const qint64 day = DayOf(DateText(rows, top));
    for (int row = top; row <= rows.size(); ++row) {
        if (DayOf(DateText(rows, row)) > day)
            return row;
    }
    return top;
}

int PriorDayRow(const TWeatherTable& rows, int top)
{
    if (!IsDataRow(rows, top))
        return top;
    const qint64 priorDay = DayOf(DateText(rows, top)) - 1;
    // Row 1 is never looked at: a previous day that begins there is not
    // found, and the view stays where it is.
    for (int row = top; row > 1; --row) {
        if (DayOf(DateText(rows, row)) < priorDay)
            return row + 1;
    }
    return top;
}

std::optional<TDayRange> DataDays(const TWeatherTable& rows)
{
    std::optional<TDayRange> range;
    const QString* last = nullptr;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QString& text = rows.Text(row, wcDate);
        // The 24 rows of a day share one string: each day is read once.
        if (&text == last)
            continue;
        last = &text;
        const std::optional<double> date = DateTimeText::TryParse(text);
        if (!date)
            continue;
        const auto day = static_cast<qint64>(std::floor(*date));
        if (!range)
            range = TDayRange{day, day};
        range->first = std::min(range->first, day);
        range->last = std::max(range->last, day);
    }
    return range;
}

QString DefaultHeadingDate(const TWeatherTable& rows, int periodDays)
{
    const qint64 rowCount = rows.size() + 1;
    const qint64 row = rowCount - static_cast<qint64>(periodDays) * 24;
    if (row < 1 || row > rows.size())
        return {};
    return rows.Text(row - 1, wcDate);
}

}
