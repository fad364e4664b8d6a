/*
 * Lays out one grid axis from the cell sizes, the fixed count and the line width held in GridAxis.
 * Each layout walks the cells from 0: fixed cells first, then scrollable cells from `first`,
 * skipping those between, each cell followed by `line` pixels. LastFirst, ClampFirst and
 * FirstShowing choose scroll positions, while Spans, Start and IndexAt map between indices and
 * pixel positions for a given one.
 */
#include "platform/GridAxis.h"

#include <algorithm>

void GridAxis::Resize(int count, int size)
{
    sizes.resize(std::max(count, 1), size);
    fixed = std::min(fixed, Count() - 1);
}

int GridAxis::ClampIndex(int index) const
{
    return std::clamp(index, fixed, Count() - 1);
}

int GridAxis::SizeOf(int index) const
{
    return index >= 0 && index < Count() ? sizes[index] : 0;
}

bool GridAxis::SetSize(int index, int size)
{
    if (index < 0 || index >= Count())
        return false;
    sizes[index] = std::max(size, 0);
    return true;
}

int GridAxis::FixedExtent() const
{
    int extent = 0;
    for (int i = 0; i < fixed; ++i)
        extent += sizes[i] + line;
    return extent;
}

int GridAxis::LastFirst(int view) const
{
    const int available = view - FixedExtent();
    int best = Count() - 1;
    int used = 0;
    for (int i = Count() - 1; i >= fixed; --i) {
        used += sizes[i];
        if (used > available)
            break;
        best = i;
        used += line;
    }
    return std::max(best, fixed);
}

int GridAxis::ClampFirst(int first, int view, bool toLastCell) const
{
    const int last = toLastCell ? std::max(fixed, Count() - 1) : LastFirst(view);
    return std::clamp(first, fixed, last);
}

QVector<GridAxis::Span> GridAxis::Spans(int first, int view) const
{
    QVector<Span> spans;
    int pos = 0;
    // The walk stops at the first cell starting at or past the view's end, so the last span may be
    // cut off by the view.
    for (int i = 0; i < Count() && pos < view; ++i) {
        if (i >= fixed && i < first)
            continue;
        spans.append({i, pos});
        pos += sizes[i] + line;
    }
    return spans;
}

int GridAxis::Start(int first, int index) const
{
    if (index >= fixed && index < first)
        return -1;
    int pos = 0;
    for (int i = 0; i < index; ++i) {
        if (i >= fixed && i < first)
            continue;
        pos += sizes[i] + line;
    }
    return pos;
}

int GridAxis::IndexAt(int first, int view, int pos) const
{
    // The spans follow each other without gaps, so only the last one can
    // end before the position.
    const QVector<Span> spans = Spans(first, view);
    for (auto it = spans.crbegin(); it != spans.crend(); ++it) {
        if (pos >= it->pos)
            return pos < it->pos + sizes[it->index] + line ? it->index : -1;
    }
    // Reached only for a position before the first span, such as a negative one.
    return -1;
}

int GridAxis::PageSize(int first, int view) const
{
    int pos = FixedExtent();
    int cells = 0;
    // A cell counts only when its whole size fits; the line after it need not. The result is at
    // least 1, so a page step still moves when one cell is longer than the view.
    for (int i = first; i < Count(); ++i) {
        pos += sizes[i];
        if (pos > view)
            break;
        ++cells;
        pos += line;
    }
    return std::max(cells, 1);
}

int GridAxis::FirstShowing(int first, int index, int view) const
{
    const int available = view - FixedExtent();
    int start = std::min(first, index);
    int run = sizes[index];
    for (int i = start; i < index; ++i)
        run += sizes[i] + line;
    while (start < index && run > available) {
        run -= sizes[start] + line;
        ++start;
    }
    return start;
}
