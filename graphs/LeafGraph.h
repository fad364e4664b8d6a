#pragma once

#include "graphs/GraphGeometry.h"
#include "leaf/VelBlastCount.h"

using TLeafAxis = TGraphAxis;
using TLeafTextMetrics = TGraphTextMetrics;
using TLeafLabel = TGraphLabel;
using TLeafGraphGeometry = TGraphGeometry;

inline constexpr int LeafGraphCoordLimit = GraphCoordLimit;

// The largest lesion count of the record (never below 0) rounded up to the
// next multiple of the step strictly above it.
TLeafAxis ScaleLeafAxis(const TBlastCount& record);

// Every pixel position of the record's lesion counts per generation, with
// the record's Border as the threshold.
TLeafGraphGeometry LeafGraphGeometry(const TBlastCount& record, int width, int height,
                                     const TLeafTextMetrics& metrics);
