#pragma once

#include "leaf/VelBlastCount.h"

#include <QSize>

class QPainter;

// Draws the leaf-blast graph of one record over the whole of `size`, in
// the painter's current font, without antialiasing: white ground, the grey
// plot with its blue frame, the red threshold row, the grey grid, the axis
// labels and the black line of lesion counts.
void PaintLeafGraph(const TBlastCount& record, QPainter& painter, const QSize& size);
