#pragma once

#include "graphs/GraphGeometry.h"

#include <QRect>
#include <QString>
#include <QTest>

#include <algorithm>
#include <vector>

// Where a label's text lies: its top-left corner, its width in the test
// font, one line high.
inline QRect LabelRect(const TGraphLabel& label, const TGraphTextMetrics& metrics)
{
    return QRect(label.TopLeft, QSize(metrics.Width(label.Text), metrics.Height));
}

// Empty when no two labels overlap and every one lies whole inside the
// paint area; else the first fault found.
inline QString LabelLayoutFault(const TGraphGeometry& g, const TGraphTextMetrics& metrics, int width, int height)
{
    const QRect area(0, 0, width, height);
    for (std::size_t i = 0; i < g.Labels.size(); ++i) {
        const QRect a = LabelRect(g.Labels[i], metrics);
        if (!area.contains(a))
            return QStringLiteral("‹%1› at (%2, %3) leaves the area").arg(g.Labels[i].Text).arg(a.x()).arg(a.y());
        for (std::size_t j = i + 1; j < g.Labels.size(); ++j) {
            if (a.intersects(LabelRect(g.Labels[j], metrics)))
                return QStringLiteral("‹%1› overlaps ‹%2›").arg(g.Labels[i].Text, g.Labels[j].Text);
        }
    }
    return QString();
}

inline bool HasLabelText(const TGraphGeometry& g, const QString& text)
{
    return std::any_of(g.Labels.begin(), g.Labels.end(), [&text](const TGraphLabel& l) { return l.Text == text; });
}

// The labels of the row of slot labels (under the plot) in order, the
// slot title left out.
inline std::vector<TGraphLabel> SlotRow(const TGraphGeometry& g, int height, const QString& title)
{
    std::vector<TGraphLabel> row;
    std::copy_if(g.Labels.begin(), g.Labels.end(), std::back_inserter(row), [&](const TGraphLabel& l) {
        return l.TopLeft.y() == height - 35 && l.Text != title;
    });
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.TopLeft.x() < b.TopLeft.x(); });
    return row;
}
