#pragma once

#include "graphs/GraphGeometry.h"

#include <QString>

#include <algorithm>
#include <vector>

// The least distance between two grid lines drawn, or a line and the frame.
inline constexpr int GridGapPixels = 4;

// Empty when the grid lines `lines`, strictly between the frame's edges
// `low` and `high`, keep GridGapPixels apart from one another and from the
// frame; when `dense`, also when no stretch of ground between two of them
// (or a line and the frame) is wider than three gaps, so the grid was
// thinned rather than dropped. Else the first fault found.
inline QString GridLinesFault(std::vector<int> lines, int low, int high, bool dense)
{
    std::sort(lines.begin(), lines.end());
    std::vector<int> withFrame{low};
    withFrame.insert(withFrame.end(), lines.begin(), lines.end());
    withFrame.push_back(high);
    for (std::size_t i = 1; i < withFrame.size(); ++i) {
        const int gap = withFrame[i] - withFrame[i - 1];
        if (gap < GridGapPixels)
            return QStringLiteral("lines %1 and %2 only %3 apart").arg(withFrame[i - 1]).arg(withFrame[i]).arg(gap);
        if (dense && gap > 3 * GridGapPixels)
            return QStringLiteral("no line between %1 and %2").arg(withFrame[i - 1]).arg(withFrame[i]);
    }
    return {};
}

// GridLinesFault for the rows and the columns of a graph's plot.
inline QString GridLayoutFault(const TGraphGeometry& g, bool denseRows, bool denseColumns)
{
    const QString rows = GridLinesFault(g.GridRows, g.Plot.top(), g.Plot.bottom(), denseRows);
    if (!rows.isEmpty())
        return QStringLiteral("rows: ") + rows;
    const QString columns = GridLinesFault(g.GridColumns, g.Plot.left(), g.Plot.right(), denseColumns);
    return columns.isEmpty() ? columns : QStringLiteral("columns: ") + columns;
}
