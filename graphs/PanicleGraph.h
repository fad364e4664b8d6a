#pragma once

#include "graphs/GraphGeometry.h"
#include "leaf/VelBlastCount.h"

// The largest damaged-grain rate of the record, raised to at least 90,
// rounded up to the next multiple of the step strictly above it.
TGraphAxis ScalePanicleAxis(const TBlastCount& record);
// The damaged-grain-rate axis over a largest rate, raised to at least 90.
TGraphAxis PanicleAxisAbove(long double largest);

// The label of day step k: k × the day interval when startDate (a date
// serial) is 0; else the date, with its year for day 0 ("08/8/5") and
// month and day after it ("8/15").
QString PanicleDayLabel(std::int64_t k, int dayInterval, double startDate);

// Every pixel position of the record's damaged-grain rates per day step.
TGraphGeometry PanicleGraphGeometry(const TBlastCount& record, long double threshold, double startDate,
                                    int width, int height, const TGraphTextMetrics& metrics);
