/*
 * Turns a record's lesion counts per generation into a series for SeriesGraphGeometry: an axis
 * scaled above the largest count, the record's Border as threshold, and generations labelled from
 * 1.
 */
#include "graphs/LeafGraph.h"

#include "graphs/CompareGeometry.h"

#include <cstdint>

QString LesionColumn(const QString& name, const QString& caption)
{
    return QStringLiteral("%1 (%2)").arg(name, caption);
}

TGraphAxis ScaleLeafAxis(const TBlastCount& record)
{
    // Starting at 0 keeps the axis at or above zero when every count is negative or there are no
    // generations.
    long double m = 0;
    for (std::int32_t i = 0; i < record.GenerationCount; ++i) {
        const long double v = record.GetLesionsNoResistance(i);
        if (v > m)
            m = v;
    }
    return LeafAxisAbove(m);
}

TGraphAxis LeafAxisAbove(long double largest)
{
    // E.g. a largest count of 150 takes steps of 10, 350 of 20, 1500 of 50, and 2000 or more of
    // 100.
    return AxisAbove(largest, largest < 200 ? 10 : largest < 400 ? 20 : largest < 2000 ? 50 : 100);
}

TGraphGeometry LeafGraphGeometry(const TBlastCount& record, int width, int height,
                                 const TGraphTextMetrics& metrics)
{
    TGraphSeries series;
    series.Axis = ScaleLeafAxis(record);
    series.Threshold = record.Border;
    series.Count = record.GenerationCount;
    series.Value = [&record](std::int64_t k) { return record.GetLesionsNoResistance(static_cast<std::int32_t>(k)); };
    series.SlotLabel = [](std::int64_t j) { return QString::number(j + 1); };
    series.SlotTitle = QStringLiteral("世代");
    series.ValueTitle = QStringLiteral("病斑数(個)");
    TGraphGeometry g = SeriesGraphGeometry(series, width, height, metrics);
    // The caption goes with the axis titles, which a record without
    // generations does not have.
    if (!g.Labels.empty())
        g.Labels.push_back(GraphCaption(LesionsNoResistanceCaption, g.Plot));
    return g;
}
