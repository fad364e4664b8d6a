#pragma once

#include <QDate>
#include <QString>

#include <algorithm>

// Ten-year hourly weather files for the reading benchmarks.
namespace TenYearWeather {

// Whole days of hourly readings from 2000/01/01: ten years, and on until
// the text holds at least `minimumSize` characters.
inline bool MoreDays(const QDate& day, qsizetype minimumSize, const QString& text)
{
    return day <= QDate(2009, 12, 31) || text.size() < minimumSize;
}

// Ten years of hourly readings, 2000 to 2009 (3653 days, 87,672 lines).
// The older layout: the heading of names, then "47401,yyyy/mm/dd,h,..."
// lines with hours 1 to 24, each led by the station number.
inline QString OlderLayout(qsizetype minimumSize = 0)
{
    QString text = QStringLiteral("47401,年月日,時,降水量(mm),気温(℃),日照時間(時間)\r\n");
    text.reserve(std::max<qsizetype>(4 * 1024 * 1024, minimumSize + 1024));
    for (QDate day(2000, 1, 1); MoreDays(day, minimumSize, text); day = day.addDays(1)) {
        const QString date = day.toString(QStringLiteral("yyyy/MM/dd"));
        for (int hour = 1; hour <= 24; ++hour) {
            const int tenths = 50 + (day.dayOfYear() * 7 + hour * 13) % 250;
            text += QStringLiteral("47401,%1,%2,0.0,%3.%4,0.5\r\n").arg(date).arg(hour).arg(tenths / 10).arg(tenths % 10);
        }
    }
    return text;
}

// The same ten years as the weather agency's download page writes them:
// header lines, one date-and-hour column with midnight as 0:00 of the next
// day, and quality and homogeneity items after each value.
inline QString DownloadLayout(qsizetype minimumSize = 0)
{
    QString text = QStringLiteral(
        "ダウンロードした時刻：2010/01/01 00:00:00\r\n\r\n"
        ",盛岡,盛岡,盛岡,盛岡,盛岡,盛岡,盛岡,盛岡,盛岡\r\n"
        "年月日時,気温(℃),気温(℃),気温(℃),降水量(mm),降水量(mm),降水量(mm),日照時間(時間),日照時間(時間),日照時間(時間)\r\n"
        ",,品質情報,均質番号,,品質情報,均質番号,,品質情報,均質番号\r\n");
    text.reserve(std::max<qsizetype>(8 * 1024 * 1024, minimumSize + 1024));
    for (QDate day(2000, 1, 1); MoreDays(day, minimumSize, text); day = day.addDays(1)) {
        for (int hour = 1; hour <= 24; ++hour) {
            const QDate shown = hour == 24 ? day.addDays(1) : day;
            const int tenths = 50 + (day.dayOfYear() * 7 + hour * 13) % 250;
            text += QStringLiteral("%1/%2/%3 %4:00:00,%5.%6,8,1,0.0,8,1,0.5,8,1\r\n")
                        .arg(shown.year())
                        .arg(shown.month())
                        .arg(shown.day())
                        .arg(hour % 24)
                        .arg(tenths / 10)
                        .arg(tenths % 10);
        }
    }
    return text;
}

}
