#pragma once

#include "panicle/AmedasReader.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The low-temperature coefficient c = 1 + k x (cooling-degree sum): over a
// period of days from a first day, the sum of how far each day's rounded
// mean temperature falls below 20 degrees.
struct TCoolingResult {
    QStringList days;      // one line per day, as the window's day list shows it
    int total = 0;         // the cooling-degree sum
    long double coefficient = 1.0L;
};

namespace CoolingDegree {

// A period in which the table has no temperature reading that counts (the
// dates lie elsewhere, every hour is unreadable, the file holds daily
// values) has no coefficient: a sum of nothing would read as "no cooling".
inline const QString NoTemperatures = QStringLiteral("指定されたAMeDASデータには計算期間の気温がありません");

// `fromDate` is the text of the first day, `factor` the text of k (0.01
// when it is not a number). Throws "'%s' は日付ではありません" for a first
// day or a reached row date that is not a date, "'%s' は浮動小数点数では
// ありません" for a counted temperature that is not a number, NoTemperatures
// when no reading counts for any day of the period, and the overflow of
// the arithmetic when k x total + 1 does not fit; `partial` (when given)
// then holds the day lines listed so far, none for NoTemperatures.
TCoolingResult Calculate(const TWeatherTable& rows, const QString& fromDate, int periodDays,
                         const QString& factor, QStringList* partial = nullptr);

// The same for the table of a weather file: where the file writes missing
// readings empty (data.missingTemperaturesEmpty), an empty temperature is
// not counted for its day, whose count is then the readings that exist.
TCoolingResult Calculate(const TAmedasData& data, const QString& fromDate, int periodDays, const QString& factor,
                         QStringList* partial = nullptr);

// The coefficient as its edit shows it: the shortest decimal text with up
// to 15 significant digits ("1.07", "1.2", "1").
QString CoefficientText(long double coefficient);

// Day navigation of the table (row 0 is the heading, data rows from 1):
// the top row that shows the next or the previous day, or `top` itself
// when there is none. Throws for a reached date that is not a date.
int NextDayRow(const TWeatherTable& rows, int top);
int PriorDayRow(const TWeatherTable& rows, int top);

// The first and the last day that the rows' dates name, in days since
// 1899-12-30; rows whose date is not a date are passed over. Nothing for a
// table without any date.
struct TDayRange {
    qint64 first = 0;
    qint64 last = 0;
};
std::optional<TDayRange> DataDays(const TWeatherTable& rows);

// The default heading date after a read: the date of table row
// (row count - p x 24) when the table has more than p x 24 rows (heading
// included), else an empty text.
QString DefaultHeadingDate(const TWeatherTable& rows, int periodDays);

}
