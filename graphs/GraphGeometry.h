#pragma once

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The value axis of one result graph: 0 … Max in Intervals steps of Step.
// Intervals is a whole number but kept extended, since it grows without
// bound with the largest value drawn.
struct TGraphAxis {
    long double Max = 10;
    int Step = 10;
    long double Intervals = 1;
};

// The next multiple of `step` strictly above `maximum`, as the axis top.
TGraphAxis AxisAbove(long double maximum, int step);

// What the painter needs to know of its font: the width of a text and the
// height of a line of text, in pixels.
struct TGraphTextMetrics {
    std::function<int(const QString&)> Width;
    int Height = 12;
};

// A text to be written black on a transparent background, placed by its
// top-left corner.
struct TGraphLabel {
    QString Text;
    QPoint TopLeft;

    bool operator==(const TGraphLabel&) const = default;
};

// Every pixel position of one result graph. Grid rows and columns are
// listed once per pixel row or column, and only those drawn: none on the
// plot's frame, and none nearer than 4 pixels to the last one drawn, to the
// frame or to a line that must be drawn, those with a label and those of the
// first and the last slot; where the scale has more lines than the plot has
// pixels they stand at the covered rows or columns. So the plot's ground,
// the threshold and the frame show however dense the scale. No two
// labels overlap and none reaches out of the paint area: of the value
// labels, the slot labels and the point values, those that would come too
// close to a neighbour are left out, the first and the last of each kept.
// A value (on the axis or at a point) is written with two decimals, or,
// where that text is wider than its room, in scientific notation with as
// many significant digits as fit, up to three ("5.89e+161").
// The plot starts 100 pixels from the left, further right where a value
// label needs the room (up to half the area).
struct TGraphGeometry {
    TGraphAxis Axis;
    QRect Plot;                      // filled grey, blue outline on its outermost pixels
    bool HasThreshold = false;
    QLine Threshold;                 // both ends included
    std::vector<int> GridRows;       // grey rows, from the left to the right edge of the plot
    std::vector<int> GridColumns;    // grey columns, from the top to the bottom edge of the plot
    std::vector<TGraphLabel> Labels; // axis titles, value labels, column labels, point values
    std::vector<QPoint> DataLine;    // the polyline of the values, in column order
};

// Lowest and highest pixel coordinate a computed position is clamped to:
// far outside any paint area, and well inside the raster engine's range.
inline constexpr int GraphCoordLimit = (1 << 23) - 1;

// One series of values over equal slots across the plot, with its axis
// already scaled.
struct TGraphSeries {
    TGraphAxis Axis;
    long double Threshold = 0;   // a red row when above 0
    std::int64_t Count = 0;      // number of slots
    // Without a value function the graph is its frame alone: axis, grid and
    // slot labels, no line and no point values.
    std::function<long double(std::int64_t)> Value;
    std::function<QString(std::int64_t)> SlotLabel;
    QString SlotTitle;           // under the plot's right end
    QString ValueTitle;          // left of the plot's top
    // Each point's slot label follows its value in Labels; otherwise all
    // slot labels come before all point values.
    bool SlotLabelsWithPoints = false;
};

TGraphGeometry SeriesGraphGeometry(const TGraphSeries& series, int width, int height,
                                   const TGraphTextMetrics& metrics);

// The row of value v on a graph of `height` pixels, as the threshold row
// is placed.
int GraphValueRow(long double v, const TGraphAxis& axis, int height);

// The polyline of a series over `count` slots of the plot that
// SeriesGraphGeometry laid out, as it draws its data line: a slot whose
// value is missing is passed over, and the points of slots that share a
// pixel column collapse to one vertical run.
std::vector<QPoint> SlotPolyline(std::int64_t count, const std::function<std::optional<long double>(std::int64_t)>& value,
                                 const TGraphAxis& axis, const QRect& plot);
