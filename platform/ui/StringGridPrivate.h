#pragma once

#include "platform/GridAxis.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/StringGridEditor.h"

#include <QPointer>
#include <QVector>

// The string grid's state and the work behind its public calls: layout and
// scrolling, the in-place editor's place and focus, and cell drawing.
struct TStringGrid::Private final : TStringGridEditor::Grid {
    explicit Private(TStringGrid* grid);

    TStringGrid* q;

    int defaultColWidth = 64;
    int defaultRowHeight = 24;
    GridAxis cols{QVector<int>(5, defaultColWidth), 1};
    GridAxis rows{QVector<int>(5, defaultRowHeight), 1};
    QVector<QVector<QString>> cells; // [row][col], unless the texts come from a source
    CellSource source;

    QString Text(int c, int r) const { return source ? source(c, r) : cells[r][c]; }

    int col = 1;
    int row = 1;
    int leftCol = 1;
    int topRow = 1;

    GridLines lines = GridLines::Both;
    bool editing = false;
    bool alwaysShowEditor = false;
    QColor color = QColor(255, 255, 255);
    QColor fixedColor = QColor(240, 240, 240);

    TStringGridEditor* editor = nullptr;
    bool editorUp = false;     // the editor belongs on the current cell
    bool scrollsToLastCell = false;
    bool inputMethodEnabled = true;
    bool syncingBars = false;  // scroll bar changes made by the grid itself
    bool parkingFocus = false; // focus handed to the grid while the editor hides
    bool laidOut = false;      // the viewport has had its real size once

    DrawCellHandler onDrawCell;
    SelectCellHandler onSelectCell;
    SetEditTextHandler onSetEditText;
    TopLeftChangedHandler onTopLeftChanged;
    ShownTextHandler onShownText;

    int headerRows = -1; // the fixed rows while not set
    int headerCols = -1;
    QPointer<TStringGrid> rowHeaderGrid;
    QPointer<TStringGrid> colHeaderGrid;

    // The line after each column is a vertical one, after each row a
    // horizontal one.
    void SetLines(GridLines shown);

    // Until the grid is first shown its viewport keeps a placeholder size;
    // the frame's contents are what it will get, bar any scroll bar.
    QSize ViewSize() const;

    bool InRange(int c, int r) const { return c >= 0 && c < cols.Count() && r >= 0 && r < rows.Count(); }
    bool IsFixed(int c, int r) const { return c < cols.fixed || r < rows.fixed; }
    bool HasFocus() const { return q->hasFocus() || (editor && editor->hasFocus()); }
    bool EditorShown() const { return editor && !editor->isHidden(); }

    void UpdateCell(int c, int r);
    // A cell's text changed: repainted, and told to assistive technology.
    void CellChanged(int c, int r);
    // Counts or headers changed: the grid is a new table to assistive technology.
    void ShapeChanged();

    void ResizeCells();

    // A current cell and a first index that still stand where the fixed
    // part ended move with its end, as a new grid's do.
    static void SetFixed(GridAxis& axis, int count, int& current, int& first);

    // After counts, sizes or lines changed: the current cell and the first
    // scrollable cells stay valid, without asking the select-cell handler.
    void Relayout();

    // The bars count in cells: their range is the first scrollable index
    // up to the last one that still fills the view.
    void UpdateScrollBars();

    // The one place the view scrolls: clamps, keeps the bars in step and
    // tells the window once per actual change.
    void SetTopLeft(int left, int top);

    // Scrolls the least needed to bring a cell wholly into view, as a grid
    // without scroll bars follows its cursor.
    void ScrollIntoView(int c, int r);

    // Moves the current cell one key's worth; true when the key is a move
    // key, whether or not the handler let the cell move.
    bool Navigate(const QKeyEvent* event) override;

    TStringGridEditor* EnsureEditor();

    // Puts the editor over the current cell; while that cell is scrolled
    // out the editor hides and the grid keeps the focus for it.
    void PlaceEditor();

    // Loads the current cell into the editor after a move or a change of
    // the grid, without it counting as an edit.
    void LoadEditor();
    // The editor is named for assistive technology by the headers of the
    // cell it edits, and described as the grid is; renewed wherever it is
    // placed.
    void LabelEditor();

    void ShowEditor();

    void HideEditor() override;

    bool FocusNextPrevFromGrid(bool next) override;

    bool EditorAlwaysShown() const override { return alwaysShowEditor; }
    void EditorFocusChanged() override { q->viewport()->update(); }

    void ShowEditorAlways();

    void DrawCell(QPainter& painter, int c, int r, const QRect& rect, bool focused);
};
