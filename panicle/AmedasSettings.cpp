#include "panicle/AmedasSettings.h"

#include "panicle/CoolingDegree.h"
#include "platform/DateTimeText.h"
#include "platform/IniFile.h"

#include <algorithm>
#include <cmath>

namespace AmedasSettings {
namespace {

const QString kFiles = QStringLiteral("Files");
const QString kParams = QStringLiteral("Params");
const QString kWeatherFile = QStringLiteral("AMeDAS");
const QString kHeadingDate = QStringLiteral("出穂日");
const QString kFromDate = QStringLiteral("計算開始日");
const QString kDays = QStringLiteral("低温計算期間");
const QString kCoefficient = QStringLiteral("低温係数");

bool IsSeparator(qsizetype place)
{
    return BlankDate[place] == u'/';
}

// The date edit's mask applied to a text as the edit applies it when the
// text is set: each character in turn goes to the next place that takes
// it. A digit fills a digit place; at a slash place the mask's slash is
// set, and a slash of the text there is used up by it; a slash of the text
// at a digit place blanks the places up to the mask's next slash; every
// other character is dropped.
QString Masked(const QString& text)
{
    const qsizetype places = BlankDate.size();
    QString shown;
    qsizetype place = 0;
    for (qsizetype at = 0; at < text.size() && place < places;) {
        const QChar c = text[at];
        if (IsSeparator(place)) {
            shown += u'/';
            if (c == u'/')
                ++at;
            ++place;
            continue;
        }
        if (c.isNumber()) {
            shown += c;
            ++place;
        } else if (c == u'/') {
            qsizetype slash = place;
            while (slash < places && !IsSeparator(slash))
                ++slash;
            if (slash < places) {
                shown += BlankDate.mid(place, slash - place) + u'/';
                place = slash + 1;
            }
        }
        ++at;
    }
    return shown + BlankDate.mid(place);
}

}

QString DateEditText(const QString& text)
{
    if (const std::optional<double> date = DateTimeText::TryParse(text))
        return DateTimeText::Format(std::floor(*date)).left(10);
    return Masked(text);
}

Values Read(const TIniFile& settings)
{
    Values values;
    values.weatherFile = settings.ReadString(kFiles, kWeatherFile, values.weatherFile);
    values.headingDate = DateEditText(settings.ReadString(kParams, kHeadingDate, values.headingDate));
    values.fromDate = DateEditText(settings.ReadString(kParams, kFromDate, values.fromDate));
    values.days = std::clamp(settings.ReadInteger(kParams, kDays, values.days), MinDays, MaxDays);
    values.coefficient = settings.ReadString(kParams, kCoefficient, values.coefficient);
    return values;
}

void Write(TIniFile& settings, const Values& values)
{
    settings.Write({{kFiles, kWeatherFile, values.weatherFile},
                    {kParams, kHeadingDate, values.headingDate},
                    {kParams, kFromDate, values.fromDate},
                    {kParams, kDays, QString::number(values.days)},
                    {kParams, kCoefficient, values.coefficient}});
}

bool IsBlankDate(const QString& shown)
{
    return std::none_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.isDigit(); });
}

void CompleteDates(Values& values, const TWeatherTable& rows)
{
    if (!DateTimeText::TryParse(values.headingDate)) {
        const QString proposed = CoolingDegree::DefaultHeadingDate(rows, values.days);
        if (!proposed.isEmpty())
            values.headingDate = DateEditText(proposed);
    }
    if (values.fromDate == BlankDate)
        values.fromDate = values.headingDate;
}

QString RefillDatesOutsideData(Values& values, const TWeatherTable& rows)
{
    const std::optional<CoolingDegree::TDayRange> days = CoolingDegree::DataDays(rows);
    const auto outside = [&days](const QString& shown) {
        const std::optional<double> date = DateTimeText::TryParse(shown);
        if (!date)
            return false;
        const auto day = static_cast<qint64>(std::floor(*date));
        return !days || day < days->first || day > days->last;
    };
    const Values before = values;
    const bool heading = outside(values.headingDate);
    const bool from = outside(values.fromDate);
    if (!heading && !from)
        return {};
    if (heading)
        values.headingDate = BlankDate;
    if (from)
        values.fromDate = BlankDate;
    CompleteDates(values, rows);

    const auto shown = [](const QString& date) {
        return IsBlankDate(date) ? QStringLiteral("（空欄）") : date;
    };
    QStringList changed;
    if (heading)
        changed.append(QStringLiteral("出穂日 %1→%2").arg(before.headingDate, shown(values.headingDate)));
    if (from)
        changed.append(QStringLiteral("計算開始日 %1→%2").arg(before.fromDate, shown(values.fromDate)));
    // The window's status line has room for three short lines.
    return QStringLiteral("データにない日付を初期値にしました: ")
        + changed.join(QStringLiteral("、"));
}

}
