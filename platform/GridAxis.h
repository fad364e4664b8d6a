#pragma once

#include <QVector>

// One axis of a string grid, its columns or its rows: the size of every
// cell along it, the leading cells that never scroll, and the grid line
// after each cell. Positions count from the start of the view; the view
// scrolls by whole cells, so a scroll position is the first scrollable
// index in view (`first`). The grid keeps 0 <= fixed < Count().
struct GridAxis {
    QVector<int> sizes; // pixels, one per cell
    int fixed = 0;      // leading cells that stay in view
    int line = 0;       // pixels of the grid line after each cell, 0 or 1

    // A cell in view and where it starts.
    struct Span {
        int index;
        int pos;
    };

    int Count() const { return int(sizes.size()); }
    // A new count, at least 1; new cells get `size`. Fewer cells than
    // fixed ones take the fixed count down, so one cell always scrolls.
    void Resize(int count, int size);
    // The index brought into the scrollable part: fixed .. Count() - 1.
    int ClampIndex(int index) const;
    // The size of a cell; 0 outside the axis.
    int SizeOf(int index) const;
    // A new size for a cell, a negative one taken as 0; false outside the
    // axis, which then stays as it is.
    bool SetSize(int index, int size);

    // The pixels taken by the fixed cells and their lines.
    int FixedExtent() const;
    // The last first index from which the cells up to the last one still
    // fit in a view `view` pixels long; never below the fixed part.
    int LastFirst(int view) const;
    // A scroll position brought into range: up to LastFirst, or up to the
    // last cell for a view kept in step with another one.
    int ClampFirst(int first, int view, bool toLastCell) const;
    // The cells shown: the fixed ones, then the scrollable ones from
    // `first`, as long as they start inside the view.
    QVector<Span> Spans(int first, int view) const;
    // The start of a cell, or -1 while it is scrolled out before `first`.
    int Start(int first, int index) const;
    // The cell under a position, a line counting for the cell before it;
    // -1 past the last cell in view.
    int IndexAt(int first, int view, int pos) const;
    // The number of scrollable cells wholly in view from `first`, at least 1.
    int PageSize(int first, int view) const;
    // The scroll position nearest `first` that shows cell `index` wholly,
    // or from its start when it is longer than the view.
    int FirstShowing(int first, int index, int view) const;
};
