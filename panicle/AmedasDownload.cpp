#include "panicle/AmedasDownload.h"

#include "platform/SabrimoError.h"

#include <QDate>
#include <QVarLengthArray>

#include <algorithm>
#include <array>

namespace AmedasDownload {
namespace {

// A ten-year file has close to 90,000 lines: items are views of the line,
// and the table makes a string only for a text it has not seen before.
using TItems = QVarLengthArray<QStringView, 48>;

const QString Quality = QStringLiteral("品質情報");
constexpr QStringView kTemperature = u"気温(℃)";

// Every comma ends an item; an item with a blank or control character at
// either end is trimmed.
void Split(QStringView line, TItems& items)
{
    items.clear();
    const QChar* start = line.data();
    const QChar* const end = start + line.size();
    for (;;) {
        const QChar* const comma = std::find(start, end, u',');
        QStringView item(start, comma - start);
        if (!item.isEmpty() && (item.front().unicode() <= u' ' || item.back().unicode() <= u' '))
            item = item.trimmed();
        items.append(item);
        if (comma == end)
            return;
        start = comma + 1;
    }
}

TItems Items(QStringView line)
{
    TItems items;
    Split(line, items);
    return items;
}

// The item in `column`, empty for a column the line does not have (or -1).
QStringView At(const TItems& items, qsizetype column)
{
    return column >= 0 && column < items.size() ? items[column] : QStringView();
}

bool IsSplitDateHeading(const TItems& items)
{
    return items.size() >= 4 && items[0] == u"年" && items[1] == u"月" && items[2] == u"日" && items[3] == u"時";
}

// An hourly line begins with its year.
bool IsDataLine(const TItems& items)
{
    return !items.isEmpty() && !items[0].isEmpty() && items[0][0].isDigit();
}

bool IsAttributeRow(const TItems& items)
{
    return std::any_of(items.cbegin(), items.cend(), [](QStringView item) {
        return item == Quality || item == u"均質番号" || item == u"現象なし情報";
    });
}

// An element's value column (its first) and, when there is one, the
// column of that value's quality.
struct TElement {
    qsizetype value = -1;
    qsizetype quality = -1;
};

// Where the readings of the station read stand in an hourly line.
struct TLayout {
    bool splitDate = false;
    qsizetype firstValue = 1;
    TElement precipitation;
    TElement temperature;
    TElement sunshine;
    qsizetype last = 0;
    QString station;
    // The stations the file names besides the one read, in file order; set
    // when the first of them has no temperature and a later one is read.
    QStringList otherStations;
    QString firstWithoutTemperature;
};

class THeader {
public:
    THeader(const TItems& stations, const TItems& heading, const TItems& subItems, const TItems& attributes)
        : m_stations(stations)
        , m_heading(heading)
        , m_subItems(subItems)
        , m_attributes(attributes)
    {
    }

    TLayout Layout() const
    {
        TLayout layout;
        layout.splitDate = IsSplitDateHeading(m_heading);
        layout.firstValue = layout.splitDate ? 4 : 1;
        QStringList stations;
        for (qsizetype c = layout.firstValue; c < m_heading.size(); ++c) {
            const QString station = At(m_stations, c).toString();
            if (!station.isEmpty() && !stations.contains(station))
                stations.append(station);
        }
        // The coefficient needs temperatures: a station that observes no
        // temperature (a rain gauge listed first) gives way to the first
        // station that does. With none that does, the first is read.
        const auto withTemperature = std::find_if(stations.cbegin(), stations.cend(), [&](const QString& station) {
            return Element(layout.firstValue, station, kTemperature).value >= 0;
        });
        if (!stations.isEmpty()) {
            layout.station = withTemperature == stations.cend() ? stations.front() : *withTemperature;
            if (layout.station != stations.front())
                layout.firstWithoutTemperature = stations.front();
            stations.removeOne(layout.station);
            layout.otherStations = stations;
        }
        layout.precipitation = Element(layout, u"降水量(mm)");
        layout.temperature = Element(layout, kTemperature);
        layout.sunshine = Element(layout, u"日照時間(時間)");
        layout.last = std::max({layout.firstValue - 1, layout.precipitation.value, layout.precipitation.quality,
                                layout.temperature.value, layout.temperature.quality, layout.sunshine.value,
                                layout.sunshine.quality});
        return layout;
    }

private:
    TElement Element(const TLayout& layout, QStringView name) const
    {
        return Element(layout.firstValue, layout.station, name);
    }

    TElement Element(qsizetype firstValue, QStringView station, QStringView name) const
    {
        TElement element;
        for (qsizetype c = firstValue; c < m_heading.size(); ++c) {
            if (m_heading[c] != name || At(m_stations, c) != station)
                continue;
            if (element.value < 0) {
                element.value = c;
            } else if (At(m_attributes, c) == Quality && At(m_subItems, c) == At(m_subItems, element.value)) {
                element.quality = c;
                break;
            }
        }
        return element;
    }

    const TItems& m_stations;
    const TItems& m_heading;
    const TItems& m_subItems;
    const TItems& m_attributes;
};

// The same characters; in line, for the few-character items of every line.
bool SameText(QStringView a, QStringView b)
{
    return a.size() == b.size() && std::equal(a.utf16(), a.utf16() + a.size(), b.utf16());
}

// A printable ASCII character, which no trimming removes.
bool IsPlainAscii(QChar c)
{
    return c.unicode() > u' ' && c.unicode() < 0x7F;
}

// A whole number of up to six digits, without sign.
bool ToNumber(QStringView text, int& number)
{
    if (text.isEmpty() || text.size() > 6)
        return false;
    number = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        number = number * 10 + (c.unicode() - u'0');
    }
    return true;
}

// Splits `text` at `separator` into exactly `count` parts.
template <std::size_t count>
bool SplitInto(QStringView text, QChar separator, std::array<QStringView, count>& parts)
{
    std::size_t part = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            if (part == count)
                return false;
            parts[part++] = text.mid(start, i - start);
            start = i + 1;
        }
    }
    return part == count;
}

// The page writes whole hours as "1:00:00"; a spreadsheet that saved the
// file again writes them as "1:00".
bool ReadWholeHour(QStringView text, int& hour)
{
    // "H:00:00" and "HH:00:00", every line of a download, read in line.
    constexpr QStringView kWholeHour = u":00:00";
    const qsizetype digits = text.size() - kWholeHour.size();
    if ((digits == 1 || digits == 2) && SameText(text.last(kWholeHour.size()), kWholeHour))
        return ToNumber(text.first(digits), hour);
    std::array<QStringView, 3> hms;
    std::array<QStringView, 2> hm;
    int minutes = -1;
    int seconds = 0;
    if (SplitInto(text, u':', hms))
        return ToNumber(hms[0], hour) && ToNumber(hms[1], minutes) && ToNumber(hms[2], seconds) && minutes == 0
            && seconds == 0;
    return SplitInto(text, u':', hm) && ToNumber(hm[0], hour) && ToNumber(hm[1], minutes) && minutes == 0;
}

const QString& HourText(int hour)
{
    static const std::array<QString, 25> hours = [] {
        std::array<QString, 25> texts;
        for (int h = 0; h < 25; ++h)
            texts[static_cast<std::size_t>(h)] = QString::number(h);
        return texts;
    }();
    return hours[static_cast<std::size_t>(hour)];
}

// yyyy/mm/dd, put together by hand: this runs twice for every day of a
// long file, and a formatted print costs more than the rest of the line.
QString DateText(const QDate& date)
{
    const auto padded = [](int value, int width) { return QString::number(value).rightJustified(width, u'0'); };
    if (date.year() < 1 || date.year() > 9999)
        return padded(date.year(), 4) + u'/' + padded(date.month(), 2) + u'/' + padded(date.day(), 2);
    QString text(10, Qt::Uninitialized);
    char16_t* const out = reinterpret_cast<char16_t*>(text.data());
    const auto digits = [](char16_t* at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            at[i] = static_cast<char16_t>(u'0' + value % 10);
    };
    digits(out, date.year(), 4);
    out[4] = u'/';
    digits(out + 5, date.month(), 2);
    out[7] = u'/';
    digits(out + 8, date.day(), 2);
    return text;
}

// The date and hour of an hourly line; midnight, which the page writes as
// hour 0 of the next day or as hour 24, becomes hour 24 of the day it
// closes. Texts that are no date or no whole hour stay as written. The
// results are views, of the line or of texts the clock keeps, valid until
// the next line is read: the table copies what it keeps, and a string
// copied per line costs the count of its shared text twice over.
class TClock {
public:
    void Read(const TItems& items, bool splitDate, QStringView& date, QStringView& hour)
    {
        int y = 0, m = 0, d = 0, h = 0;
        QStringView dateView;
        QStringView hourView;
        bool hourOk = false;
        if (splitDate) {
            dateView = QStringView(items[0].data(), items[2].data() + items[2].size() - items[0].data());
            hourView = items[3];
            hourOk = ToNumber(hourView, h);
        } else {
            const QStringView item = items[0];
            const QChar* const blank = std::find(item.begin(), item.end(), u' ');
            dateView = QStringView(item.begin(), blank);
            if (blank != item.end()) {
                hourView = QStringView(blank + 1, item.end());
                // Trimmed only when an end may be a blank of any kind.
                if (!hourView.isEmpty() && (!IsPlainAscii(hourView.front()) || !IsPlainAscii(hourView.back())))
                    hourView = hourView.trimmed();
            }
            hourOk = ReadWholeHour(hourView, h);
        }
        const bool midnight = hourOk && h == 0;
        // The date repeats for a whole day of lines: it is read and written once.
        if (m_lastDate.isEmpty() || !SameText(dateView, m_lastDateKey) || midnight != m_lastMidnight) {
            if (splitDate) {
                if (!ToNumber(items[0], y) || !ToNumber(items[1], m) || !ToNumber(items[2], d))
                    y = 0;
            } else {
                std::array<QStringView, 3> ymd;
                if (!SplitInto(dateView, u'/', ymd) || !ToNumber(ymd[0], y) || !ToNumber(ymd[1], m)
                    || !ToNumber(ymd[2], d))
                    y = 0;
            }
            const QDate day(y, m, d);
            if (!day.isValid()) {
                m_lastDate.clear();
                if (splitDate) {
                    m_unread = QStringLiteral("%1/%2/%3").arg(items[0], items[1], items[2]);
                    date = m_unread;
                } else {
                    date = dateView;
                }
                hour = hourView;
                return;
            }
            m_lastDate = DateText(midnight ? day.addDays(-1) : day);
            m_lastDateKey = dateView.toString();
            m_lastMidnight = midnight;
        }
        date = m_lastDate;
        hour = !hourOk || h > 24 ? hourView : QStringView(HourText(midnight ? 24 : h));
    }

private:
    QString m_lastDateKey;
    bool m_lastMidnight = false;
    QString m_lastDate;
    QString m_unread; // a split date that is no date, as written
};

QStringView Temperature(const TItems& items, const TElement& element)
{
    const QStringView value = At(items, element.value);
    const QStringView quality = At(items, element.quality);
    if (quality.size() == 1 && (quality[0] == u'0' || quality[0] == u'1'))
        return {};
    return value;
}

}

bool IsHeadingRow(QStringView line)
{
    if (!line.startsWith(u'年'))
        return false;
    const TItems items = Items(line);
    return items[0] == u"年月日時" || IsSplitDateHeading(items);
}

void Read(const std::vector<QStringView>& lines, qsizetype headingRow, TAmedasData& data)
{
    data.memo.clear();
    data.rows.clear();
    data.missingTemperaturesEmpty = true;
    const qsizetype count = static_cast<qsizetype>(lines.size());
    data.rows.reserve(count - headingRow);

    qsizetype firstData = headingRow + 1;
    TItems subItems;
    TItems attributes;
    for (; firstData < count; ++firstData) {
        const TItems items = Items(lines[static_cast<std::size_t>(firstData)]);
        if (IsDataLine(items))
            break;
        (IsAttributeRow(items) ? attributes : subItems) = items;
    }
    const TItems stations = headingRow > 0 ? Items(lines[static_cast<std::size_t>(headingRow - 1)]) : TItems();
    const TItems heading = Items(lines[static_cast<std::size_t>(headingRow)]);
    const TLayout layout = THeader(stations, heading, subItems, attributes).Layout();

    for (qsizetype i = 0; i < firstData; ++i)
        data.memo.append(lines[static_cast<std::size_t>(i)].toString());
    if (!layout.firstWithoutTemperature.isEmpty()) {
        data.memo.append(QStringLiteral("複数の地点のうち、最初の地点「%1」には気温がないため、気温のある最初の地点「%2」を"
                                        "読み込みました（ほかに %3）")
                             .arg(layout.firstWithoutTemperature, layout.station,
                                  layout.otherStations.join(QStringLiteral("、"))));
    } else if (!layout.otherStations.isEmpty()) {
        data.memo.append(QStringLiteral("複数の地点のうち、最初の地点「%1」を読み込みました（ほかに %2）")
                             .arg(layout.station, layout.otherStations.join(QStringLiteral("、"))));
    }

    TClock clock;
    QStringView date;
    QStringView hour;
    TItems items;
    for (qsizetype i = firstData; i < count; ++i) {
        const QStringView line = lines[static_cast<std::size_t>(i)];
        Split(line, items);
        if (!IsDataLine(items)) {
            data.memo.append(line.toString());
            continue;
        }
        if (items.size() <= layout.last)
            throw TSabrimoError(AmedasReader::TooFewItems);
        clock.Read(items, layout.splitDate, date, hour);
        data.rows.append({date, hour, At(items, layout.precipitation.value), Temperature(items, layout.temperature),
                          At(items, layout.sunshine.value)});
    }
}

}
