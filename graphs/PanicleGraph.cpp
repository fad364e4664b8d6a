/*
 * Builds the damaged-grain-rate graph's geometry from a blast record: the axis is scaled from the
 * largest daily rate, each day step is labelled by number or by date, and the series is handed to
 * SeriesGraphGeometry for the given pixel size and text metrics.
 */
#include "graphs/PanicleGraph.h"

#include "platform/DateTimeText.h"

TGraphAxis ScalePanicleAxis(const TBlastCount& record)
{
    // Starting at 0 and taking the maximum keeps negative rates from lowering the axis; a record
    // with no days gives 0, which then becomes 90.
    long double m = 0;
    for (std::int32_t i = 0; i < record.DayCount(); ++i) {
        const long double v = record.GetDamageRate(i);
        if (v > m)
            m = v;
    }
    return PanicleAxisAbove(m);
}

TGraphAxis PanicleAxisAbove(long double largest)
{
    const long double m = largest < 90 ? 90 : largest;
    // The step grows with the range: 150 gives step 10, 300 gives 20, 500 gives 50, and 1000 or
    // more gives 100.
    return AxisAbove(m, m < 200 ? 10 : m < 400 ? 20 : m < 1000 ? 50 : 100);
}

QString PanicleDayLabel(std::int64_t k, int dayInterval, double startDate)
{
    const std::int64_t day = k * dayInterval;
    if (startDate == 0)
        return QString::number(day);
    const QDate start = DateTimeText::ToDate(startDate);
    if (k == 0)
        return start.toString(QStringLiteral("yy/M/d"));
    return start.addDays(day).toString(QStringLiteral("M/d"));
}

TGraphGeometry PanicleGraphGeometry(const TBlastCount& record, long double threshold, double startDate,
                                    int width, int height, const TGraphTextMetrics& metrics)
{
    TGraphSeries series;
    series.Axis = ScalePanicleAxis(record);
    series.Threshold = threshold;
    series.Count = record.DayCount();
    // The record is captured by reference, so the series is valid only while the record lives.
    series.Value = [&record](std::int64_t k) { return record.GetDamageRate(static_cast<std::int32_t>(k)); };
    const int interval = record.DayInterval();
    series.SlotLabel = [interval, startDate](std::int64_t k) { return PanicleDayLabel(k, interval, startDate); };
    series.SlotTitle = QStringLiteral("日");
    series.ValueTitle = QStringLiteral("被害籾率(％)");
    series.SlotLabelsWithPoints = true;
    return SeriesGraphGeometry(series, width, height, metrics);
}
