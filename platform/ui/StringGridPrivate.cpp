/*
 * Holds the state behind a string grid: the two axes, the current cell, the top-left scroll
 * position, the cell texts and the lazily made in-place editor. Changes of shape or size go
 * through Relayout, then UpdateScrollBars, then SetTopLeft, then PlaceEditor, which keeps the
 * bars, the shown cells and the editor's place in step. Private is also the editor's Grid, so move
 * keys, Esc and Tab from the editor come back here. Text and shape changes are passed on to
 * StringGridAccessible, and DrawCell paints one cell with its own lines.
 */
#include "platform/ui/StringGridPrivate.h"

#include "platform/ui/InputMethod.h"
#include "platform/ui/StringGridAccessible.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace {

// Fixed cells get the darker line and a raised look: a light top and left edge, a dark bottom and
// right edge.
const QColor kScrollLineColor(192, 192, 192);
const QColor kFixedLineColor(128, 128, 128);
const QColor kFixedLightEdge(255, 255, 255);
const QColor kFixedDarkEdge(160, 160, 160);
constexpr int kTextIndent = 2;

} // namespace

TStringGrid::Private::Private(TStringGrid* grid) : q(grid)
{
    // Each axis's line width is derived from the initial lines value before the cells are sized.
    SetLines(lines);
    ResizeCells();
}

void TStringGrid::Private::SetLines(GridLines shown)
{
    lines = shown;
    cols.line = shown == GridLines::Vertical || shown == GridLines::Both ? 1 : 0;
    rows.line = shown == GridLines::Horizontal || shown == GridLines::Both ? 1 : 0;
}

QSize TStringGrid::Private::ViewSize() const
{
    // A hidden grid's viewport may not be laid out yet, so its size is worked out from the
    // contents rect less the viewport margins.
    if (q->isVisible())
        return q->viewport()->size();
    return q->contentsRect().marginsRemoved(q->viewportMargins()).size();
}

void TStringGrid::Private::UpdateCell(int c, int r)
{
    const QRect rect = q->CellRect(c, r);
    // The rect is grown by the line widths so that the line after the cell, which the cell itself
    // paints, is repainted too.
    if (!rect.isEmpty())
        q->viewport()->update(rect.adjusted(0, 0, cols.line, rows.line));
}

void TStringGrid::Private::CellChanged(int c, int r)
{
    UpdateCell(c, r);
    // The cell may be a header of the one being edited.
    if (editorUp)
        LabelEditor();
    StringGridAccessible::CellTextChanged(*q, c, r);
}

void TStringGrid::Private::ShapeChanged()
{
    StringGridAccessible::TableChanged(*q);
}

void TStringGrid::Private::ResizeCells()
{
    // With a source set, the cell store is left untouched, and edits are not written back.
    if (source)
        return;
    cells.resize(rows.Count());
    for (QVector<QString>& rowCells : cells)
        rowCells.resize(cols.Count());
}

void TStringGrid::Private::SetFixed(GridAxis& axis, int count, int& current, int& first)
{
    const int old = axis.fixed;
    // At least one index stays outside the fixed part: with 5 columns, a request for 9 fixed gives
    // 4. A current cell or first shown index that sat on the old first scrolling index follows to
    // the new one.
    axis.fixed = std::clamp(count, 0, axis.Count() - 1);
    if (current == old)
        current = axis.fixed;
    if (first == old)
        first = axis.fixed;
}

void TStringGrid::Private::Relayout()
{
    const int oldCol = col;
    const int oldRow = row;
    // A current cell that had to move reloads the editor's text; otherwise the editor is only
    // placed again.
    col = cols.ClampIndex(col);
    row = rows.ClampIndex(row);
    UpdateScrollBars();
    if (col != oldCol || row != oldRow)
        LoadEditor();
    else
        PlaceEditor();
    q->viewport()->update();
}

void TStringGrid::Private::UpdateScrollBars()
{
    {
        // Ranges go first so that SetTopLeft clamps against them, and page steps come last because
        // they depend on the clamped leftCol and topRow.
        const QScopedValueRollback<bool> guard(syncingBars, true);
        const QSize view = ViewSize();
        q->horizontalScrollBar()->setRange(cols.fixed, cols.LastFirst(view.width()));
        q->verticalScrollBar()->setRange(rows.fixed, rows.LastFirst(view.height()));
    }
    SetTopLeft(leftCol, topRow);
    const QScopedValueRollback<bool> guard(syncingBars, true);
    const QSize view = ViewSize();
    q->horizontalScrollBar()->setPageStep(cols.PageSize(leftCol, view.width()));
    q->verticalScrollBar()->setPageStep(rows.PageSize(topRow, view.height()));
}

void TStringGrid::Private::SetTopLeft(int left, int top)
{
    // A grid kept in step with another may go as far as its last cell.
    const QSize view = ViewSize();
    // With scrollsToLastCell the first index may run on until only the last cell shows, not just
    // to the last full page.
    left = cols.ClampFirst(left, view.width(), scrollsToLastCell);
    top = rows.ClampFirst(top, view.height(), scrollsToLastCell);
    const bool changed = left != leftCol || top != topRow;
    leftCol = left;
    topRow = top;
    {
        const QScopedValueRollback<bool> guard(syncingBars, true);
        // Bar values are written even when unchanged, since a new range may have moved the bars on
        // their own.
        q->horizontalScrollBar()->setValue(leftCol);
        q->verticalScrollBar()->setValue(topRow);
    }
    // An unchanged position skips the repaint and the callback.
    if (!changed)
        return;
    PlaceEditor();
    q->viewport()->update();
    if (onTopLeftChanged)
        onTopLeftChanged();
}

void TStringGrid::Private::ScrollIntoView(int c, int r)
{
    const QSize view = ViewSize();
    const int left = cols.FirstShowing(leftCol, c, view.width());
    const int top = rows.FirstShowing(topRow, r, view.height());
    SetTopLeft(left, top);
}

bool TStringGrid::Private::Navigate(const QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    int c = col;
    int r = row;
    switch (event->key()) {
    case Qt::Key_Left: --c; break;
    case Qt::Key_Right: ++c; break;
    case Qt::Key_Up: --r; break;
    case Qt::Key_Down: ++r; break;
    // Page keys move by the number of rows shown from topRow; the result is clamped below.
    case Qt::Key_PageUp: r -= rows.PageSize(topRow, ViewSize().height()); break;
    case Qt::Key_PageDown: r += rows.PageSize(topRow, ViewSize().height()); break;
    case Qt::Key_Home:
        // Home goes to the first scrolling column and, with Ctrl, also to the first scrolling row;
        // End likewise goes to the last column and row.
        c = cols.fixed;
        if (ctrl)
            r = rows.fixed;
        break;
    case Qt::Key_End:
        c = cols.Count() - 1;
        if (ctrl)
            r = rows.Count() - 1;
        break;
    default:
        return false;
    }
    q->SelectCell(cols.ClampIndex(c), rows.ClampIndex(r));
    return true;
}

TStringGridEditor* TStringGrid::Private::EnsureEditor()
{
    if (!editor) {
        // A child of the viewport, so that CellRect's viewport coordinates place it directly; this
        // Private answers for it as its Grid.
        editor = new TStringGridEditor(this, q->viewport());
        editor->setFrame(false);
        editor->hide();
        // The editor stands in for its grid: Tab reaches the grid, which
        // hands the focus on to it, so the editor is no tab stop itself.
        editor->setFocusPolicy(Qt::ClickFocus);
        if (!inputMethodEnabled)
            InputMethod::Disable(editor);
        // textEdited fires only for the user's edits, so LoadEditor's setText is never written
        // back into the cells.
        QObject::connect(editor, &QLineEdit::textEdited, q, [this](const QString& text) {
            if (source)
                return;
            cells[row][col] = text;
            CellChanged(col, row);
            if (onSetEditText)
                onSetEditText(col, row, text);
        });
    }
    return editor;
}

void TStringGrid::Private::PlaceEditor()
{
    if (!editorUp)
        return;
    LabelEditor();
    const QRect rect = q->CellRect(col, row);
    // For a cell scrolled out of view, the focus is parked on the grid before hiding, so that it
    // is not lost with the editor.
    if (rect.isEmpty()) {
        if (editor->hasFocus()) {
            const QScopedValueRollback<bool> guard(parkingFocus, true);
            q->setFocus(Qt::OtherFocusReason);
        }
        editor->hide();
        return;
    }
    editor->setObjectName(q->objectName() + QStringLiteral("Editor"));
    editor->setGeometry(rect);
    // Coming back into view, the editor takes the focus again if the grid held it meanwhile.
    if (editor->isHidden()) {
        editor->show();
        if (q->hasFocus())
            editor->setFocus(Qt::OtherFocusReason);
    }
}

void TStringGrid::Private::LoadEditor()
{
    if (!editorUp)
        return;
    // setText clears the undo history, so it is skipped when the text is already right.
    if (editor->text() != Text(col, row))
        editor->setText(Text(col, row));
    // With everything selected, the arrow keys move on at once.
    editor->selectAll();
    PlaceEditor();
}

void TStringGrid::Private::LabelEditor()
{
    const QString label = StringGridAccessible::CellLabel(*q, col, row);
    if (editor->accessibleName() != label)
        editor->setAccessibleName(label);
    const QString description = q->accessibleDescription().isEmpty() ? q->toolTip() : q->accessibleDescription();
    if (editor->accessibleDescription() != description)
        editor->setAccessibleDescription(description);
}

void TStringGrid::Private::ShowEditor()
{
    // Fixed cells take no editor; scrolling first means PlaceEditor finds the cell on screen.
    if (!editing || IsFixed(col, row))
        return;
    ScrollIntoView(col, row);
    EnsureEditor();
    editorUp = true;
    editor->setText(Text(col, row));
    editor->selectAll();
    PlaceEditor();
    editor->setFocus(Qt::OtherFocusReason);
}

void TStringGrid::Private::HideEditor()
{
    if (!editor)
        return;
    // Cleared first so that PlaceEditor does nothing from now on; the focus goes back to the grid
    // before the editor is hidden.
    editorUp = false;
    if (editor->hasFocus())
        q->setFocus(Qt::OtherFocusReason);
    editor->hide();
}

bool TStringGrid::Private::FocusNextPrevFromGrid(bool next)
{
    // An edit in a grid that shows its editor only while typing ends
    // here; an editor that is always shown stays up for the next visit.
    if (alwaysShowEditor) {
        const QScopedValueRollback<bool> guard(parkingFocus, true);
        q->setFocus(Qt::OtherFocusReason);
    } else {
        HideEditor();
    }
    return q->focusNextPrevChild(next);
}

void TStringGrid::Private::ShowEditorAlways()
{
    // Does nothing unless editing, always shown and not yet up; LoadEditor fills and places it.
    if (!editing || !alwaysShowEditor || editorUp)
        return;
    EnsureEditor();
    editorUp = true;
    LoadEditor();
}

void TStringGrid::Private::DrawCell(QPainter& painter, int c, int r, const QRect& rect, bool focused)
{
    DrawState state;
    state.fixed = IsFixed(c, r);
    // Only a current cell outside the fixed part is marked: with the focus it gets the dotted
    // focus frame, otherwise the highlight colours.
    const bool current = !state.fixed && c == col && r == row;
    state.focused = current && focused;
    state.selected = current && !focused;

    const QPalette& palette = q->palette();
    QColor background = color;
    QColor textColor = palette.color(QPalette::Text);
    if (state.fixed) {
        background = fixedColor;
        textColor = palette.color(QPalette::WindowText);
    } else if (state.selected) {
        background = palette.color(QPalette::Highlight);
        textColor = palette.color(QPalette::HighlightedText);
    }

    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, background);
    painter.setPen(textColor);
    painter.drawText(rect.adjusted(kTextIndent, kTextIndent, 0, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Text(c, r));
    if (state.fixed) {
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), kFixedLightEdge);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), kFixedLightEdge);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), kFixedDarkEdge);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), kFixedDarkEdge);
    }
    // No focus frame while the editor is up, since the editor covers the cell.
    if (state.focused && !EditorShown()) {
        QPen pen(textColor, 0, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(1, 1, -2, -2));
    }
    painter.restore();

    // The callback paints over the default look with its own clip, and the painter is restored for
    // the lines.
    if (onDrawCell) {
        painter.save();
        painter.setClipRect(rect);
        onDrawCell(painter, c, r, rect, state);
        painter.restore();
    }

    // The line after a cell, and the crossing below-right of it, belong
    // to that cell, so every line pixel has one colour.
    const QColor lineColor = state.fixed ? kFixedLineColor : kScrollLineColor;
    // The vertical line lies just right of the cell and is one line width taller, so for a cell at
    // x 0 and 64 wide it is drawn at x 64 and reaches the crossing below.
    if (cols.line)
        painter.fillRect(QRect(rect.right() + 1, rect.top(), 1, rect.height() + rows.line), lineColor);
    if (rows.line)
        painter.fillRect(QRect(rect.left(), rect.bottom() + 1, rect.width() + cols.line, 1), lineColor);
}
