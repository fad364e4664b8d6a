#pragma once

#include "graphs/GraphGeometry.h"
#include "leaf/VelBlastCount.h"

// The largest lesion count of the record (never below 0) rounded up to the
// next multiple of the step strictly above it.
TGraphAxis ScaleLeafAxis(const TBlastCount& record);

// Every pixel position of the record's lesion counts per generation, with
// the record's Border as the threshold.
TGraphGeometry LeafGraphGeometry(const TBlastCount& record, int width, int height,
                                 const TGraphTextMetrics& metrics);
