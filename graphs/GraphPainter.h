#pragma once

#include "graphs/CompareGeometry.h"
#include "graphs/GraphGeometry.h"
#include "leaf/VelBlastCount.h"

#include <QColor>
#include <QSize>

#include <functional>

class QPainter;

// Draws the geometry that `layout` gives for the painter's current font
// over the whole of `size`, without antialiasing: white ground, the grey
// plot with its blue frame, the red threshold row, the grey grid, the
// labels and the black data line.
void PaintGraph(const std::function<TGraphGeometry(const TGraphTextMetrics&)>& layout, QPainter& painter,
                const QSize& size);

// Draws the leaf-blast graph of one record over the whole of `size`, in
// the painter's current font, without antialiasing: white ground, the grey
// plot with its blue frame, the red threshold row, the grey grid, the axis
// labels and the black line of lesion counts.
void PaintLeafGraph(const TBlastCount& record, QPainter& painter, const QSize& size);

// Draws the damaged-grain-rate graph of one record over the whole of
// `size`, in the painter's current font, without antialiasing; a
// threshold of 0 or less draws no red row, a start date of 0 labels the
// day steps by number.
void PaintPanicleGraph(const TBlastCount& record, long double threshold, double startDate, QPainter& painter,
                       const QSize& size);

// The colour of a comparison's series `index`, the same in every graph; a
// palette of ten that repeats.
QColor CompareSeriesColour(int index);

// Draws a comparison graph over the whole of `size` as PaintGraph draws a
// single one, its threshold rows red (or dashed in their series' colours),
// each series' line in its colour, and
// over them the legend on white: a stroke of the colour before each name.
void PaintCompareGraph(const TCompareGraph& graph, QPainter& painter, const QSize& size);
