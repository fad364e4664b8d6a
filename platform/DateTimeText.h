#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Dates as the settings file and the date edits hold them. A date-and-time
// value is a count of days since 1899-12-30 with the time of day as its
// fraction; 0 (1899/12/30 at midnight) stands for "no date".
namespace DateTimeText {

double FromDate(const QDate& date);
QDate ToDate(double dateTime);        // the calendar day of the value

// "yyyy/mm/dd", then " h:mm:ss" only when the time of day is not midnight.
QString Format(double dateTime);

// Year/month/day separated by "/", with or without leading zeros, and an
// optional time "h:mm" or "h:mm:ss" after a blank; blanks around the whole
// are allowed. Anything else is not a date and time.
std::optional<double> TryParse(const QString& text);

// The same for a date alone; throws "'%s' は日付ではありません" when the
// text is not one.
double ParseDate(const QString& text);

}
