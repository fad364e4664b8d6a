#pragma once

#include "panicle/WeatherTable.h"

#include <QString>

class TIniFile;

// The low-temperature window's settings: the weather file last read
// (section "Files") and the dates, period and coefficient of the
// calculation (section "Params"), as the window shows them. The window and
// the batch calculator read them through here, so both start from the
// same texts.
namespace AmedasSettings {

// The period spinner's range, in days.
inline constexpr int MinDays = 10;
inline constexpr int MaxDays = 40;

// The date edits take four digits, slash, two, slash, two; an unfilled
// place shows as a blank.
inline const QString DateEditMask = QStringLiteral("9999/99/99; ");
inline const QString BlankDate = QStringLiteral("    /  /  ");

struct Values {
    QString weatherFile;
    QString headingDate = BlankDate;  // 出穂日
    QString fromDate = BlankDate;     // the first day of the period
    int days = MinDays;
    QString coefficient = QStringLiteral("1");
};

// What a date edit shows once `text` is put into it: a date (in any form
// the settings accept) in its padded form "yyyy/mm/dd"; any other text
// through the edit's mask, which keeps its digits in order, lets a slash
// skip to the next slash of the mask and blanks what is left.
QString DateEditText(const QString& text);

// The stored values as the window shows them after opening; a missing key
// keeps the design value, a period outside the range goes to the nearest
// limit. Throws TSabrimoError naming the file when it cannot be read.
Values Read(const TIniFile& settings);

// Every value in one locked save: all of them are stored, or none.
void Write(TIniFile& settings, const Values& values);

// True for a date edit's text without a digit: the edit left empty, which
// for the heading date means "no heading date".
bool IsBlankDate(const QString& shown);

// The dates once a weather file has been read whole: without a heading
// date the day that leaves the period's readings before the end of the
// data is proposed; a blank first day becomes the heading date.
void CompleteDates(Values& values, const TWeatherTable& rows);

// Once another weather file has been read whole: a heading date or first
// day outside the days of its data (left from the file read before) is
// filled as a first reading fills it (CompleteDates). Returns a note of
// what changed, empty when nothing did.
QString RefillDatesOutsideData(Values& values, const TWeatherTable& rows);

}
