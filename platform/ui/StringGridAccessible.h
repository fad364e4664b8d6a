#pragma once

#include <QString>

class QAccessibleEvent;
class TStringGrid;

// The string grid as assistive technology (a screen reader, over AT-SPI
// on Linux) reads it: a table whose cells are the grid's cells below its
// header rows and beside its header columns, each read as it is shown and
// with its headers, and the header cells as children of their own. Its
// children are every cell of the grid, row by row, and last the viewport
// that holds the in-place editor. The grid tells it of its changes
// through the calls below.
namespace StringGridAccessible {

// Makes every string grid answer as such a table; the first grid does it.
void Install();

// What the grids tell a listening assistive technology. While none
// listens (and no hook is set) they cost nothing; cell moves and edits of
// a grid not on screen are not told.
void CurrentCellMoved(TStringGrid& grid);
void CellTextChanged(TStringGrid& grid, int col, int row);
// Counts, fixed or header parts, or the source of the texts changed.
void TableChanged(TStringGrid& grid);
// The grid took the focus, for itself or for its editor.
void FocusEntered(TStringGrid& grid);

// The headers of a cell as one text, those of its row first ("R1
// 混植比率(%)"), or the grid's own name where it has none: the name of the
// in-place editor while it stands on the cell.
QString CellLabel(TStringGrid& grid, int col, int row);

// Receives every event the grids send before Qt does. Tests set it: they
// run with no assistive technology, and Qt then passes no event on.
using EventHook = void (*)(QAccessibleEvent* event);
EventHook SetEventHook(EventHook hook);

}
