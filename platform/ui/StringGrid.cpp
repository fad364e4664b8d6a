/*
 * Implements TStringGrid by passing nearly all state to the Private object `d`: the two axes, the
 * cell texts or a source, the current cell, the top-left cell and the editor. Shape setters follow
 * one order: resize the axis, resize the cell store, Relayout, then ShapeChanged. Every move of
 * the current cell goes through SelectCell, which asks onSelectCell, repaints the old and new
 * cells, hides or reloads the editor, scrolls and tells StringGridAccessible. Keys go to Navigate
 * first; printable text and input-method compositions open the editor and are sent on to it.
 * Scroll bar moves come back through scrollContentsBy and set the top-left cell.
 */
#include "platform/ui/StringGrid.h"

#include "platform/ui/InputMethod.h"
#include "platform/ui/StringGridAccessible.h"
#include "platform/ui/StringGridPrivate.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

TStringGrid::TStringGrid(QWidget* parent)
    : QAbstractScrollArea(parent), d(std::make_unique<Private>(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // paintEvent fills the whole view before drawing cells, so Qt does not need to clear the
    // viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Without this attribute Qt delivers no inputMethodEvent, and Japanese typing could not open
    // the editor.
    setAttribute(Qt::WA_InputMethodEnabled);
    SetScrollBars(true);
    d->UpdateScrollBars();
    StringGridAccessible::Install();
}

TStringGrid::~TStringGrid() = default;

int TStringGrid::ColCount() const { return d->cols.Count(); }
int TStringGrid::RowCount() const { return d->rows.Count(); }
int TStringGrid::FixedCols() const { return d->cols.fixed; }
int TStringGrid::FixedRows() const { return d->rows.fixed; }

// A grid keeps at least one scrollable column: fewer columns than fixed
// ones take the fixed count down with them.
void TStringGrid::SetColCount(int count)
{
    // The cell store is resized after the axis, so it matches the new count before Relayout runs.
    d->cols.Resize(count, d->defaultColWidth);
    d->ResizeCells();
    d->Relayout();
    d->ShapeChanged();
}

void TStringGrid::SetRowCount(int count)
{
    d->rows.Resize(count, d->defaultRowHeight);
    d->ResizeCells();
    d->Relayout();
    d->ShapeChanged();
}

void TStringGrid::SetFixedCols(int count)
{
    d->SetFixed(d->cols, count, d->col, d->leftCol);
    d->Relayout();
    d->ShapeChanged();
}

void TStringGrid::SetFixedRows(int count)
{
    d->SetFixed(d->rows, count, d->row, d->topRow);
    d->Relayout();
    d->ShapeChanged();
}

int TStringGrid::DefaultColWidth() const { return d->defaultColWidth; }
int TStringGrid::DefaultRowHeight() const { return d->defaultRowHeight; }

void TStringGrid::SetDefaultColWidth(int width)
{
    // Negative sizes become 0. The fill also overwrites widths set one by one: after
    // SetColWidth(2, 100), SetDefaultColWidth(64) makes column 2 64 again.
    d->defaultColWidth = std::max(width, 0);
    d->cols.sizes.fill(d->defaultColWidth);
    d->Relayout();
}

void TStringGrid::SetDefaultRowHeight(int height)
{
    d->defaultRowHeight = std::max(height, 0);
    d->rows.sizes.fill(d->defaultRowHeight);
    d->Relayout();
}

int TStringGrid::ColWidth(int col) const { return d->cols.SizeOf(col); }
int TStringGrid::RowHeight(int row) const { return d->rows.SizeOf(row); }

void TStringGrid::SetColWidth(int col, int width)
{
    // When SetSize returns false, nothing is relaid out.
    if (d->cols.SetSize(col, width))
        d->Relayout();
}

void TStringGrid::SetRowHeight(int row, int height)
{
    if (d->rows.SetSize(row, height))
        d->Relayout();
}

QString TStringGrid::Cell(int col, int row) const
{
    // Out-of-range cells read as an empty string instead of indexing past the store.
    return d->InRange(col, row) ? d->Text(col, row) : QString();
}

void TStringGrid::SetCellSource(CellSource source)
{
    d->source = std::move(source);
    d->cells.clear();
    d->ResizeCells();
    Redraw();
    d->ShapeChanged();
}

void TStringGrid::SetCell(int col, int row, const QString& text)
{
    // While a source supplies the texts, the grid's own cells are not written at all.
    if (!d->InRange(col, row) || d->source)
        return;
    // The comparison is made before the assignment. Only a real change goes through CellChanged;
    // an equal text only repaints the cell.
    const bool changed = d->cells[row][col] != text;
    d->cells[row][col] = text;
    if (changed)
        d->CellChanged(col, row);
    else
        d->UpdateCell(col, row);
    // Keeps a shown editor in step with text set by the program. The inequality test avoids
    // QLineEdit::setText, which would reset the cursor and the undo history.
    if (col == d->col && row == d->row && d->editorUp && d->editor->text() != text)
        d->editor->setText(text);
}

int TStringGrid::Col() const { return d->col; }
int TStringGrid::Row() const { return d->row; }
bool TStringGrid::SetCol(int col) { return SelectCell(col, d->row); }
bool TStringGrid::SetRow(int row) { return SelectCell(d->col, row); }

// Staying on the current cell is no move, so the handler is not asked.
bool TStringGrid::SelectCell(int col, int row)
{
    if (!d->InRange(col, row) || d->IsFixed(col, row))
        return false;
    if (col == d->col && row == d->row)
        return true;
    if (d->onSelectCell && !d->onSelectCell(col, row))
        return false;
    // The handler may have reshaped the grid or moved the cell itself.
    if (!d->InRange(col, row) || d->IsFixed(col, row))
        return false;
    if (col == d->col && row == d->row)
        return true;
    // The old cell is repainted while col and row still name it, so its selected look is cleared.
    d->UpdateCell(d->col, d->row);
    d->col = col;
    d->row = row;
    if (d->editorUp && !d->alwaysShowEditor)
        d->HideEditor();
    // The view scrolls before the new cell is repainted, so the repaint uses its new position.
    d->ScrollIntoView(col, row);
    d->UpdateCell(col, row);
    d->LoadEditor();
    StringGridAccessible::CurrentCellMoved(*this);
    return true;
}

int TStringGrid::LeftCol() const { return d->leftCol; }
int TStringGrid::TopRow() const { return d->topRow; }
void TStringGrid::SetLeftCol(int col) { d->SetTopLeft(col, d->topRow); }
void TStringGrid::SetTopRow(int row) { d->SetTopLeft(d->leftCol, row); }

TStringGrid::GridLines TStringGrid::Lines() const { return d->lines; }

void TStringGrid::SetGridLines(GridLines lines)
{
    d->SetLines(lines);
    d->Relayout();
}

bool TStringGrid::Editing() const { return d->editing; }

void TStringGrid::SetEditing(bool editing)
{
    d->editing = editing;
    if (editing)
        d->ShowEditorAlways();
    else
        d->HideEditor();
}

bool TStringGrid::AlwaysShowEditor() const { return d->alwaysShowEditor; }

void TStringGrid::SetAlwaysShowEditor(bool always)
{
    d->alwaysShowEditor = always;
    if (always)
        d->ShowEditorAlways();
    else
        d->HideEditor();
}

void TStringGrid::SetScrollBars(bool shown)
{
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

void TStringGrid::SetScrollsToLastCell(bool scrolls) { d->scrollsToLastCell = scrolls; }

void TStringGrid::SetInputMethodEnabled(bool enabled)
{
    d->inputMethodEnabled = enabled;
    if (!enabled && d->editor)
        InputMethod::Disable(d->editor);
}

QColor TStringGrid::Color() const { return d->color; }

void TStringGrid::SetColor(const QColor& color)
{
    d->color = color;
    viewport()->update();
}

QColor TStringGrid::FixedColor() const { return d->fixedColor; }

void TStringGrid::SetFixedColor(const QColor& color)
{
    d->fixedColor = color;
    viewport()->update();
}

QRect TStringGrid::CellRect(int col, int row) const
{
    if (!d->InRange(col, row))
        return {};
    // Positions are relative to the view. A cell whose start falls outside the view gives an empty
    // rectangle; for a 300-pixel view, x = 310 gives {}. A cell that starts inside the view keeps
    // its full size, even past the right edge.
    const int x = d->cols.Start(d->leftCol, col);
    const int y = d->rows.Start(d->topRow, row);
    const QSize view = d->ViewSize();
    if (x < 0 || y < 0 || x >= view.width() || y >= view.height())
        return {};
    return QRect(x, y, d->cols.sizes[col], d->rows.sizes[row]);
}

QLineEdit* TStringGrid::Editor() const
{
    // Callers get nullptr rather than a hidden editor widget.
    return d->EditorShown() ? d->editor : nullptr;
}

void TStringGrid::Redraw()
{
    viewport()->update();
}

void TStringGrid::SetOnDrawCell(DrawCellHandler handler) { d->onDrawCell = std::move(handler); }
void TStringGrid::SetOnSelectCell(SelectCellHandler handler) { d->onSelectCell = std::move(handler); }
void TStringGrid::SetOnSetEditText(SetEditTextHandler handler) { d->onSetEditText = std::move(handler); }
void TStringGrid::SetOnTopLeftChanged(TopLeftChangedHandler handler) { d->onTopLeftChanged = std::move(handler); }

QPoint TStringGrid::CellAt(const QPoint& pos) const
{
    const QSize view = d->ViewSize();
    const int col = d->cols.IndexAt(d->leftCol, view.width(), pos.x());
    const int row = d->rows.IndexAt(d->topRow, view.height(), pos.y());
    // One coordinate outside the cells is enough to return (-1, -1), even when the other is valid.
    if (col < 0 || row < 0)
        return {-1, -1};
    return {col, row};
}

void TStringGrid::SetOnShownText(ShownTextHandler handler) { d->onShownText = std::move(handler); }

QString TStringGrid::ShownText(int col, int row) const
{
    if (!d->InRange(col, row))
        return {};
    return d->onShownText ? d->onShownText(col, row) : d->Text(col, row);
}

int TStringGrid::HeaderRows() const
{
    // A negative headerRows means none was set, so the fixed count serves. The result is clamped
    // to the row count: 5 header rows in a 3-row grid give 3.
    return std::clamp(d->headerRows < 0 ? d->rows.fixed : d->headerRows, 0, d->rows.Count());
}

int TStringGrid::HeaderCols() const
{
    return std::clamp(d->headerCols < 0 ? d->cols.fixed : d->headerCols, 0, d->cols.Count());
}

void TStringGrid::SetHeaders(int rows, int cols)
{
    // Negative values become 0, so SetHeaders(-1, -1) gives no headers rather than a return to the
    // fixed counts.
    d->headerRows = std::max(rows, 0);
    d->headerCols = std::max(cols, 0);
    d->ShapeChanged();
}

void TStringGrid::SetRowHeadersFrom(TStringGrid* grid) { d->rowHeaderGrid = grid; }
void TStringGrid::SetColHeadersFrom(TStringGrid* grid) { d->colHeaderGrid = grid; }
// With no grid set (a null pointer), the grid's own headers serve.
TStringGrid* TStringGrid::RowHeaderGrid() { return d->rowHeaderGrid ? d->rowHeaderGrid.data() : this; }
TStringGrid* TStringGrid::ColHeaderGrid() { return d->colHeaderGrid ? d->colHeaderGrid.data() : this; }

void TStringGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const QSize view = d->ViewSize();
    painter.fillRect(QRect(QPoint(0, 0), view), d->color);

    // Spans lists only the columns and rows in view, with their view positions. Focus is read once
    // for all cells.
    const QVector<GridAxis::Span> cols = d->cols.Spans(d->leftCol, view.width());
    const QVector<GridAxis::Span> rows = d->rows.Spans(d->topRow, view.height());
    const bool focused = d->HasFocus();
    for (const GridAxis::Span& r : rows) {
        for (const GridAxis::Span& c : cols) {
            const QRect rect(c.pos, r.pos, d->cols.sizes[c.index], d->rows.sizes[r.index]);
            d->DrawCell(painter, c.index, r.index, rect, focused);
        }
    }
}

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    // An ignored event goes on to the parent widget.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A press on a grid line counts for the cell before the line.
    const QPoint cell = CellAt(event->position().toPoint());
    // Presses outside the cells or on fixed cells neither take the focus nor move the current
    // cell.
    if (cell.x() < 0 || d->IsFixed(cell.x(), cell.y()))
        return;
    setFocus(Qt::MouseFocusReason);
    // The focus is taken even when the select-cell handler then refuses the move.
    SelectCell(cell.x(), cell.y());
}

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    // Keys that Navigate consumes never reach the editor or the window.
    if (d->Navigate(event)) {
        event->accept();
        return;
    }
    // A fixed current cell is never edited, whatever the editing flag.
    const bool canEdit = d->editing && !d->IsFixed(d->col, d->row);
    if (canEdit && event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        d->ShowEditor();
        event->accept();
        return;
    }
    const QString text = event->text();
    // Modified keys are left to shortcuts. The isPrint test keeps control characters such as
    // backspace and tab from opening the editor.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (canEdit && !command && !text.isEmpty() && text.at(0).isPrint()) {
        // The typed character replaces the cell's text, as a real edit.
        d->ShowEditor();
        // The same event is sent on to the freshly shown editor, so the typed character lands in
        // it.
        QCoreApplication::sendEvent(d->editor, event);
        event->accept();
        return;
    }
    // Enter, Esc and the rest belong to the window.
    event->ignore();
}

// Japanese names arrive through the input method, not as key presses: the
// first composition opens the editor as a typed character would.
void TStringGrid::inputMethodEvent(QInputMethodEvent* event)
{
    // Ignored compositions leave the editor closed.
    if (!d->editing || !d->inputMethodEnabled || d->IsFixed(d->col, d->row)) {
        event->ignore();
        return;
    }
    d->ShowEditor();
    QCoreApplication::sendEvent(d->editor, event);
}

QVariant TStringGrid::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Mirrors the test in inputMethodEvent, so the input method engages only where a composition
    // would be taken.
    if (query == Qt::ImEnabled)
        return d->editing && d->inputMethodEnabled && !d->IsFixed(d->col, d->row);
    if (query == Qt::ImCursorRectangle)
        return CellRect(d->col, d->row).translated(viewport()->pos());
    return QAbstractScrollArea::inputMethodQuery(query);
}

void TStringGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    // While parkingFocus is set, the arrival is neither announced nor allowed to touch the editor.
    if (!d->parkingFocus)
        StringGridAccessible::FocusEntered(*this);
    if (d->parkingFocus || !d->EditorShown())
        return;
    if (d->alwaysShowEditor) {
        // The editor takes the focus for the same reason the grid got it.
        d->editor->setFocus(event->reason());
    } else if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        // Moving onto the grid from the keyboard ends an edit left open.
        d->HideEditor();
    }
}

void TStringGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TStringGrid::resizeEvent(QResizeEvent*)
{
    // How many cells fit depends on the view's size, so the bars are recomputed on every resize.
    d->UpdateScrollBars();
    // Moves made before the first show followed the cursor without knowing
    // about scroll bars.
    if (!d->laidOut && isVisible()) {
        d->laidOut = true;
        d->ScrollIntoView(d->col, d->row);
    }
    // Placed last, after any scroll, so the editor sits on the cell's final rectangle.
    d->PlaceEditor();
}

void TStringGrid::scrollContentsBy(int, int)
{
    // syncingBars is set while `d` moves the bars itself, so those changes do not come back as a
    // second SetTopLeft. The bar values are cell indices, which is why they go straight in as left
    // column and top row.
    if (d->syncingBars)
        return;
    d->SetTopLeft(horizontalScrollBar()->value(), verticalScrollBar()->value());
}
