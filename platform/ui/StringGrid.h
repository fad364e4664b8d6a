#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QPoint>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class QLineEdit;

// A string grid in the manner of the old toolkit's: a table of text cells
// with fixed rows and columns that stay in view, per-column widths and
// per-row heights, a current cell whose moves a handler may refuse, an
// in-place editor and owner-drawn cells. Cells are addressed (col, row),
// both from 0. The grid scrolls by whole cells.
class TStringGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum class GridLines { None, Horizontal, Vertical, Both };

    struct DrawState {
        bool fixed = false;    // a cell of the fixed rows or columns
        bool selected = false; // the current cell, drawn in the selection look
        bool focused = false;  // the current cell while the grid has the focus
    };

    // Called after the grid's ordinary drawing of a cell (background and
    // text); the painter is clipped to the cell's rectangle.
    using DrawCellHandler = std::function<void(QPainter& painter, int col, int row, const QRect& rect, DrawState state)>;
    // Asked before the current cell moves; false refuses the move.
    using SelectCellHandler = std::function<bool(int col, int row)>;
    // After the editor changed a cell's text; the cell holds the new text.
    using SetEditTextHandler = std::function<void(int col, int row, const QString& text)>;
    // After the first visible scrollable row or column changed.
    using TopLeftChangedHandler = std::function<void()>;

    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;

    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    void SetRowCount(int count);
    int FixedCols() const;
    void SetFixedCols(int count);
    int FixedRows() const;
    void SetFixedRows(int count);

    // Setting a default size gives every column (row) that size.
    int DefaultColWidth() const;
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int height);

    QString Cell(int col, int row) const;
    // Ignored while the texts come from a source.
    void SetCell(int col, int row, const QString& text);

    // Texts read from `source` instead of the grid's own cells, for tables
    // too large to copy cell by cell; an empty source returns to own cells
    // (all empty). The grid asks only for cells in range.
    using CellSource = std::function<QString(int col, int row)>;
    void SetCellSource(CellSource source);

    // The current cell. It starts at the first cell after the fixed part.
    // Setting it goes through the select-cell handler, which may refuse.
    int Col() const;
    int Row() const;
    bool SetCol(int col);
    bool SetRow(int row);
    bool SelectCell(int col, int row);

    // The first scrollable column and row in view.
    int LeftCol() const;
    int TopRow() const;
    void SetLeftCol(int col);
    void SetTopRow(int row);

    GridLines Lines() const;
    void SetGridLines(GridLines lines);
    bool Editing() const;
    void SetEditing(bool editing);            // the cells can be typed into
    bool AlwaysShowEditor() const;
    void SetAlwaysShowEditor(bool always);    // the editor stays on the current cell
    void SetScrollBars(bool shown);
    // For a grid whose first column and row another grid sets: it may start
    // at any cell, not only where its last cells still fill it, so that it
    // stays in step with a grid that shows fewer cells.
    void SetScrollsToLastCell(bool scrolls);
    // Off for cells that take numbers only: they are typed without any
    // input method, as the numeric edits are.
    void SetInputMethodEnabled(bool enabled);
    QColor Color() const;                     // background of the scrollable cells
    void SetColor(const QColor& color);
    QColor FixedColor() const;
    void SetFixedColor(const QColor& color);

    // The cell's rectangle in viewport coordinates; empty when not in view.
    QRect CellRect(int col, int row) const;
    // The in-place editor while it is shown, else nullptr. It counts as a
    // control of its own for focus moves.
    QLineEdit* Editor() const;
    // Repaints every cell, running the draw handler again.
    void Redraw();

    void SetOnDrawCell(DrawCellHandler handler);
    void SetOnSelectCell(SelectCellHandler handler);
    void SetOnSetEditText(SetEditTextHandler handler);
    void SetOnTopLeftChanged(TopLeftChangedHandler handler);

    // The cell under a point of the viewport, or (-1, -1).
    QPoint CellAt(const QPoint& pos) const;

    // For assistive technology, which reads the grid as a table of its
    // cells (StringGridAccessible.h).
    //
    // What a cell shows, where the draw handler draws something other than
    // its text (a mark for a code); by default its text.
    using ShownTextHandler = std::function<QString(int col, int row)>;
    void SetOnShownText(ShownTextHandler handler);
    QString ShownText(int col, int row) const;
    // A cell is read with its headers: the cells of the first HeaderRows()
    // rows above it and of the first HeaderCols() columns beside it. They
    // are the fixed ones unless set: a grid whose names are typed in has
    // no fixed part, yet its names head its rows and columns.
    int HeaderRows() const;
    int HeaderCols() const;
    void SetHeaders(int rows, int cols);
    // A grid that stands beside another, row for row (column for column),
    // has that grid's headers of the same row (column) as its own.
    void SetRowHeadersFrom(TStringGrid* grid);
    void SetColHeadersFrom(TStringGrid* grid);
    TStringGrid* RowHeaderGrid();
    TStringGrid* ColHeaderGrid();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
