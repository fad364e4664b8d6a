#pragma once

#include "leaf/VelBlastCount.h"

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

// The value axis of one leaf-blast graph: 0 … Max in Intervals steps of
// Step. Intervals is a whole number but kept extended, since it grows
// without bound with the largest lesion count.
struct TLeafAxis {
    long double Max = 10;
    int Step = 10;
    long double Intervals = 1;
};

// The largest lesion count of the record (never below 0) rounded up to the
// next multiple of the step strictly above it.
TLeafAxis ScaleLeafAxis(const TBlastCount& record);

// What the painter needs to know of its font: the width of a text and the
// height of a line of text, in pixels.
struct TLeafTextMetrics {
    std::function<int(const QString&)> Width;
    int Height = 12;
};

// A text to be written black on a transparent background, placed by its
// top-left corner.
struct TLeafLabel {
    QString Text;
    QPoint TopLeft;

    bool operator==(const TLeafLabel&) const = default;
};

// Every pixel position of one leaf-blast graph. Grid rows and columns are
// listed once per pixel row or column; when the scale has more lines than
// the plot has pixels, each covered row or column appears once and labels
// that would overlap are left out.
struct TLeafGraphGeometry {
    TLeafAxis Axis;
    QRect Plot;                     // filled grey, blue outline on its outermost pixels
    bool HasThreshold = false;
    QLine Threshold;                // both ends included
    std::vector<int> GridRows;      // grey rows, from the left to the right edge of the plot
    std::vector<int> GridColumns;   // grey columns, from the top to the bottom edge of the plot
    std::vector<TLeafLabel> Labels; // axis titles, value labels, generation numbers, point values
    std::vector<QPoint> DataLine;   // the polyline of lesion counts, in generation order
};

// Lowest and highest pixel coordinate a computed position is clamped to:
// far outside any paint area, and well inside the raster engine's range.
inline constexpr int LeafGraphCoordLimit = (1 << 23) - 1;

TLeafGraphGeometry LeafGraphGeometry(const TBlastCount& record, int width, int height,
                                     const TLeafTextMetrics& metrics);
