#pragma once

#include "leaf/VelBlastCount.h"

#include <QSize>

class QPainter;

// Draws the damaged-grain-rate graph of one record over the whole of
// `size`, in the painter's current font, without antialiasing; a
// threshold of 0 or less draws no red row, a start date of 0 labels the
// day steps by number.
void PaintPanicleGraph(const TBlastCount& record, long double threshold, double startDate, QPainter& painter,
                       const QSize& size);
