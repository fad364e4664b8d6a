#pragma once

#include "graphs/GraphGeometry.h"
#include "leaf/VelBlastCount.h"

// The largest lesion count of the record (never below 0) rounded up to the
// next multiple of the step strictly above it.
TGraphAxis ScaleLeafAxis(const TBlastCount& record);
// The lesion axis over a largest count: the next multiple strictly above
// it of a step that grows with it.
TGraphAxis LeafAxisAbove(long double largest);

// Every pixel position of the record's lesion counts per generation, with
// the record's Border as the threshold.
TGraphGeometry LeafGraphGeometry(const TBlastCount& record, int width, int height,
                                 const TGraphTextMetrics& metrics);
