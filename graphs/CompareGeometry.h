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

// The threshold of one series: a row when above 0.
struct TCompareThreshold {
    long double Value = 0;
    int Colour = 0;
};

// Several series over the same slots on one axis.
struct TCompareGraph {
    TGraphAxis Axis;                     // over the largest value of all series
    std::vector<TCompareSeries> Series;
    std::vector<TCompareThreshold> Thresholds;
    std::int64_t Count = 0;              // number of slots
    std::function<QString(std::int64_t)> SlotLabel;
    QString SlotTitle;                   // under the plot's right end
    QString ValueTitle;                  // left of the plot's top
    QString Caption;                     // what the lines are, beside the value title; may be empty
    QString SlotHeading;                 // the values table's first column
    // The values table's columns, each headed by its Name; empty: the
    // series as drawn.
    std::vector<TCompareSeries> TableColumns;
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

// A threshold row: its pieces, both ends of each included.
struct TCompareThresholdRow {
    std::optional<int> Colour; // none: red, as a single graph draws it
    std::vector<QLine> Segments;

    bool operator==(const TCompareThresholdRow&) const = default;
};

// Every pixel position of one comparison graph: the frame (plot, grid,
// axis and slot labels, the caption, no line of its own) as a single graph
// lays it out, the thresholds, a polyline per series and the legend in the
// plot's upper right corner, one entry per series under one another.
// Thresholds that are all the same are one solid red row, as in a single
// graph; thresholds that differ are each a dashed row in its series'
// colour, so that each line can be read against its own.
struct TCompareGeometry {
    TGraphGeometry Frame;
    std::vector<TCompareThresholdRow> Thresholds;
    std::vector<TCompareLine> Lines;
    QRect LegendBox; // white ground, black outline on its outermost pixels
    std::vector<TLegendEntry> Legend;
};

// A caption saying what a graph's line is, above the plot beside the value
// title, in every graph that has one.
TGraphLabel GraphCaption(const QString& text, const QRect& plot);

TCompareGeometry CompareGraphGeometry(const TCompareGraph& graph, int width, int height,
                                      const TGraphTextMetrics& metrics);

// The values behind a comparison graph: one row per slot, labelled as the
// slot is, and one column per table column (or series) headed by its
// name, empty where it has no value.
TResultTable CompareTable(const TCompareGraph& graph);
