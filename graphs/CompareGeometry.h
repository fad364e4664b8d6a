#pragma once

#include "graphs/GraphGeometry.h"
#include "graphs/ResultTable.h"

#include <QLine>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// One line of a comparison graph: a name for the legend, a colour (an
// index into the painter's palette) and its value in each slot, none
// where it has no value there.
struct TCompareSeries {
    QString Name;
    int Colour = 0;
    std::function<std::optional<long double>(std::int64_t)> Value;
};

// Several series over the same slots on one axis.
struct TCompareGraph {
    TGraphAxis Axis;                     // over the largest value of all series
    std::vector<TCompareSeries> Series;
    std::vector<long double> Thresholds; // each a red row when above 0
    std::int64_t Count = 0;              // number of slots
    std::function<QString(std::int64_t)> SlotLabel;
    QString SlotTitle;                   // under the plot's right end
    QString ValueTitle;                  // left of the plot's top
    QString SlotHeading;                 // the values table's first column
};

struct TLegendEntry {
    QString Name;
    int Colour = 0;
    QLine Swatch;    // a short stroke in the series' colour, both ends included
    QPoint TextTopLeft;

    bool operator==(const TLegendEntry&) const = default;
};

struct TCompareLine {
    int Colour = 0;
    std::vector<QPoint> Points;
};

// Every pixel position of one comparison graph: the frame (plot, grid,
// axis and slot labels, no line of its own) as a single graph lays it
// out, a threshold row per distinct threshold, a polyline per series and
// the legend in the plot's upper right corner, one entry per series under
// one another.
struct TCompareGeometry {
    TGraphGeometry Frame;
    std::vector<QLine> Thresholds;
    std::vector<TCompareLine> Lines;
    QRect LegendBox; // white ground, black outline on its outermost pixels
    std::vector<TLegendEntry> Legend;
};

TCompareGeometry CompareGraphGeometry(const TCompareGraph& graph, int width, int height,
                                      const TGraphTextMetrics& metrics);

// The values behind a comparison graph: one row per slot, labelled as the
// slot is, and one column per series headed by its name, empty where the
// series has no value.
TResultTable CompareTable(const TCompareGraph& graph);
