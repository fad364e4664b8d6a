#pragma once

#include "graphs/GraphGeometry.h"
#include "leaf/VelBlastCount.h"

// The two lesion counts of a record, named on the graph that draws one and
// in its values' columns: the lesions from the races each line is
// susceptible to (Lesions, drawn by the scenario comparison), and from
// every race in play whatever the line/race table says
// (LesionsNoResistance, drawn by the leaf-blast graph).
inline const QString LesionsCaption = QStringLiteral("抵抗性を考慮した病斑数");
inline const QString LesionsNoResistanceCaption = QStringLiteral("抵抗性を考慮しない病斑数");
// The heading of a values column: the record's or scenario's name and
// which count it holds.
QString LesionColumn(const QString& name, const QString& caption);

// The largest lesion count of the record (never below 0) rounded up to the
// next multiple of the step strictly above it.
TGraphAxis ScaleLeafAxis(const TBlastCount& record);
// The lesion axis over a largest count: the next multiple strictly above
// it of a step that grows with it.
TGraphAxis LeafAxisAbove(long double largest);

// Every pixel position of the record's lesion counts per generation
// (LesionsNoResistance, so captioned), with the record's Border as the
// threshold.
TGraphGeometry LeafGraphGeometry(const TBlastCount& record, int width, int height,
                                 const TGraphTextMetrics& metrics);
