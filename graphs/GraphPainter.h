#pragma once

#include "graphs/GraphGeometry.h"

#include <QSize>

#include <functional>

class QPainter;

// Draws the geometry that `layout` gives for the painter's current font
// over the whole of `size`, without antialiasing: white ground, the grey
// plot with its blue frame, the red threshold row, the grey grid, the
// labels and the black data line.
void PaintGraph(const std::function<TGraphGeometry(const TGraphTextMetrics&)>& layout, QPainter& painter,
                const QSize& size);
