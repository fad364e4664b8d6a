#include "platform/ui/StringGrid.h"

#include "platform/GridAxis.h"
#include "platform/ui/InputMethod.h"
#include "platform/ui/StringGridEditor.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace {

const QColor kScrollLineColor(192, 192, 192);
const QColor kFixedLineColor(128, 128, 128);
const QColor kFixedLightEdge(255, 255, 255);
const QColor kFixedDarkEdge(160, 160, 160);
constexpr int kTextIndent = 2;

} // namespace

struct TStringGrid::Private final : TStringGridEditor::Grid {
    explicit Private(TStringGrid* grid) : q(grid)
    {
        SetLines(lines);
        ResizeCells();
    }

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

    // The line after each column is a vertical one, after each row a
    // horizontal one.
    void SetLines(GridLines shown)
    {
        lines = shown;
        cols.line = shown == GridLines::Vertical || shown == GridLines::Both ? 1 : 0;
        rows.line = shown == GridLines::Horizontal || shown == GridLines::Both ? 1 : 0;
    }

    // Until the grid is first shown its viewport keeps a placeholder size;
    // the frame's contents are what it will get, bar any scroll bar.
    QSize ViewSize() const
    {
        if (q->isVisible())
            return q->viewport()->size();
        return q->contentsRect().marginsRemoved(q->viewportMargins()).size();
    }

    bool InRange(int c, int r) const { return c >= 0 && c < cols.Count() && r >= 0 && r < rows.Count(); }
    bool IsFixed(int c, int r) const { return c < cols.fixed || r < rows.fixed; }
    bool HasFocus() const { return q->hasFocus() || (editor && editor->hasFocus()); }
    bool EditorShown() const { return editor && !editor->isHidden(); }

    void UpdateCell(int c, int r)
    {
        const QRect rect = q->CellRect(c, r);
        if (!rect.isEmpty())
            q->viewport()->update(rect.adjusted(0, 0, cols.line, rows.line));
    }

    void ResizeCells()
    {
        if (source)
            return;
        cells.resize(rows.Count());
        for (QVector<QString>& rowCells : cells)
            rowCells.resize(cols.Count());
    }

    // A current cell and a first index that still stand where the fixed
    // part ended move with its end, as a new grid's do.
    static void SetFixed(GridAxis& axis, int count, int& current, int& first)
    {
        const int old = axis.fixed;
        axis.fixed = std::clamp(count, 0, axis.Count() - 1);
        if (current == old)
            current = axis.fixed;
        if (first == old)
            first = axis.fixed;
    }

    // After counts, sizes or lines changed: the current cell and the first
    // scrollable cells stay valid, without asking the select-cell handler.
    void Relayout()
    {
        const int oldCol = col;
        const int oldRow = row;
        col = cols.ClampIndex(col);
        row = rows.ClampIndex(row);
        UpdateScrollBars();
        if (col != oldCol || row != oldRow)
            LoadEditor();
        else
            PlaceEditor();
        q->viewport()->update();
    }

    // The bars count in cells: their range is the first scrollable index
    // up to the last one that still fills the view.
    void UpdateScrollBars()
    {
        {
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

    // The one place the view scrolls: clamps, keeps the bars in step and
    // tells the window once per actual change.
    void SetTopLeft(int left, int top)
    {
        // A grid kept in step with another may go as far as its last cell.
        const QSize view = ViewSize();
        left = cols.ClampFirst(left, view.width(), scrollsToLastCell);
        top = rows.ClampFirst(top, view.height(), scrollsToLastCell);
        const bool changed = left != leftCol || top != topRow;
        leftCol = left;
        topRow = top;
        {
            const QScopedValueRollback<bool> guard(syncingBars, true);
            q->horizontalScrollBar()->setValue(leftCol);
            q->verticalScrollBar()->setValue(topRow);
        }
        if (!changed)
            return;
        PlaceEditor();
        q->viewport()->update();
        if (onTopLeftChanged)
            onTopLeftChanged();
    }

    // Scrolls the least needed to bring a cell wholly into view, as a grid
    // without scroll bars follows its cursor.
    void ScrollIntoView(int c, int r)
    {
        const QSize view = ViewSize();
        const int left = cols.FirstShowing(leftCol, c, view.width());
        const int top = rows.FirstShowing(topRow, r, view.height());
        SetTopLeft(left, top);
    }

    // Moves the current cell one key's worth; true when the key is a move
    // key, whether or not the handler let the cell move.
    bool Navigate(const QKeyEvent* event) override
    {
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        int c = col;
        int r = row;
        switch (event->key()) {
        case Qt::Key_Left: --c; break;
        case Qt::Key_Right: ++c; break;
        case Qt::Key_Up: --r; break;
        case Qt::Key_Down: ++r; break;
        case Qt::Key_PageUp: r -= rows.PageSize(topRow, ViewSize().height()); break;
        case Qt::Key_PageDown: r += rows.PageSize(topRow, ViewSize().height()); break;
        case Qt::Key_Home:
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

    TStringGridEditor* EnsureEditor()
    {
        if (!editor) {
            editor = new TStringGridEditor(this, q->viewport());
            editor->setFrame(false);
            editor->hide();
            // The editor stands in for its grid: Tab reaches the grid, which
            // hands the focus on to it, so the editor is no tab stop itself.
            editor->setFocusPolicy(Qt::ClickFocus);
            if (!inputMethodEnabled)
                InputMethod::Disable(editor);
            QObject::connect(editor, &QLineEdit::textEdited, q, [this](const QString& text) {
                if (source)
                    return;
                cells[row][col] = text;
                UpdateCell(col, row);
                if (onSetEditText)
                    onSetEditText(col, row, text);
            });
        }
        return editor;
    }

    // Puts the editor over the current cell; while that cell is scrolled
    // out the editor hides and the grid keeps the focus for it.
    void PlaceEditor()
    {
        if (!editorUp)
            return;
        const QRect rect = q->CellRect(col, row);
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
        if (editor->isHidden()) {
            editor->show();
            if (q->hasFocus())
                editor->setFocus(Qt::OtherFocusReason);
        }
    }

    // Loads the current cell into the editor after a move or a change of
    // the grid, without it counting as an edit.
    void LoadEditor()
    {
        if (!editorUp)
            return;
        if (editor->text() != Text(col, row))
            editor->setText(Text(col, row));
        editor->selectAll();
        PlaceEditor();
    }

    void ShowEditor()
    {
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

    void HideEditor() override
    {
        if (!editor)
            return;
        editorUp = false;
        if (editor->hasFocus())
            q->setFocus(Qt::OtherFocusReason);
        editor->hide();
    }

    bool FocusNextPrevFromGrid(bool next) override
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

    bool EditorAlwaysShown() const override { return alwaysShowEditor; }
    void EditorFocusChanged() override { q->viewport()->update(); }

    void ShowEditorAlways()
    {
        if (!editing || !alwaysShowEditor || editorUp)
            return;
        EnsureEditor();
        editorUp = true;
        LoadEditor();
    }

    void DrawCell(QPainter& painter, int c, int r, const QRect& rect, bool focused)
    {
        DrawState state;
        state.fixed = IsFixed(c, r);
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
        if (state.focused && !EditorShown()) {
            QPen pen(textColor, 0, Qt::DotLine);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect.adjusted(1, 1, -2, -2));
        }
        painter.restore();

        if (onDrawCell) {
            painter.save();
            painter.setClipRect(rect);
            onDrawCell(painter, c, r, rect, state);
            painter.restore();
        }

        // The line after a cell, and the crossing below-right of it, belong
        // to that cell, so every line pixel has one colour.
        const QColor lineColor = state.fixed ? kFixedLineColor : kScrollLineColor;
        if (cols.line)
            painter.fillRect(QRect(rect.right() + 1, rect.top(), 1, rect.height() + rows.line), lineColor);
        if (rows.line)
            painter.fillRect(QRect(rect.left(), rect.bottom() + 1, rect.width() + cols.line, 1), lineColor);
    }
};

TStringGrid::TStringGrid(QWidget* parent)
    : QAbstractScrollArea(parent), d(std::make_unique<Private>(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    SetScrollBars(true);
    d->UpdateScrollBars();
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
    d->cols.Resize(count, d->defaultColWidth);
    d->ResizeCells();
    d->Relayout();
}

void TStringGrid::SetRowCount(int count)
{
    d->rows.Resize(count, d->defaultRowHeight);
    d->ResizeCells();
    d->Relayout();
}

void TStringGrid::SetFixedCols(int count)
{
    d->SetFixed(d->cols, count, d->col, d->leftCol);
    d->Relayout();
}

void TStringGrid::SetFixedRows(int count)
{
    d->SetFixed(d->rows, count, d->row, d->topRow);
    d->Relayout();
}

int TStringGrid::DefaultColWidth() const { return d->defaultColWidth; }
int TStringGrid::DefaultRowHeight() const { return d->defaultRowHeight; }

void TStringGrid::SetDefaultColWidth(int width)
{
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

int TStringGrid::ColWidth(int col) const
{
    return col >= 0 && col < d->cols.Count() ? d->cols.sizes[col] : 0;
}

void TStringGrid::SetColWidth(int col, int width)
{
    if (col < 0 || col >= d->cols.Count())
        return;
    d->cols.sizes[col] = std::max(width, 0);
    d->Relayout();
}

int TStringGrid::RowHeight(int row) const
{
    return row >= 0 && row < d->rows.Count() ? d->rows.sizes[row] : 0;
}

void TStringGrid::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= d->rows.Count())
        return;
    d->rows.sizes[row] = std::max(height, 0);
    d->Relayout();
}

QString TStringGrid::Cell(int col, int row) const
{
    return d->InRange(col, row) ? d->Text(col, row) : QString();
}

void TStringGrid::SetCellSource(CellSource source)
{
    d->source = std::move(source);
    d->cells.clear();
    d->ResizeCells();
    Redraw();
}

void TStringGrid::SetCell(int col, int row, const QString& text)
{
    if (!d->InRange(col, row) || d->source)
        return;
    d->cells[row][col] = text;
    d->UpdateCell(col, row);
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
    d->UpdateCell(d->col, d->row);
    d->col = col;
    d->row = row;
    if (d->editorUp && !d->alwaysShowEditor)
        d->HideEditor();
    d->ScrollIntoView(col, row);
    d->UpdateCell(col, row);
    d->LoadEditor();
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
    const int x = d->cols.Start(d->leftCol, col);
    const int y = d->rows.Start(d->topRow, row);
    const QSize view = d->ViewSize();
    if (x < 0 || y < 0 || x >= view.width() || y >= view.height())
        return {};
    return QRect(x, y, d->cols.sizes[col], d->rows.sizes[row]);
}

QLineEdit* TStringGrid::Editor() const
{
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

void TStringGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const QSize view = d->ViewSize();
    painter.fillRect(QRect(QPoint(0, 0), view), d->color);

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
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A press on a grid line counts for the cell before the line.
    const QPoint at = event->position().toPoint();
    const int col = d->cols.IndexAt(d->leftCol, viewport()->width(), at.x());
    const int row = d->rows.IndexAt(d->topRow, viewport()->height(), at.y());
    if (col < 0 || row < 0 || d->IsFixed(col, row))
        return;
    setFocus(Qt::MouseFocusReason);
    SelectCell(col, row);
}

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    if (d->Navigate(event)) {
        event->accept();
        return;
    }
    const bool canEdit = d->editing && !d->IsFixed(d->col, d->row);
    if (canEdit && event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        d->ShowEditor();
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (canEdit && !command && !text.isEmpty() && text.at(0).isPrint()) {
        // The typed character replaces the cell's text, as a real edit.
        d->ShowEditor();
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
    if (!d->editing || !d->inputMethodEnabled || d->IsFixed(d->col, d->row)) {
        event->ignore();
        return;
    }
    d->ShowEditor();
    QCoreApplication::sendEvent(d->editor, event);
}

QVariant TStringGrid::inputMethodQuery(Qt::InputMethodQuery query) const
{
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
    if (d->parkingFocus || !d->EditorShown())
        return;
    if (d->alwaysShowEditor) {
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
    d->UpdateScrollBars();
    // Moves made before the first show followed the cursor without knowing
    // about scroll bars.
    if (!d->laidOut && isVisible()) {
        d->laidOut = true;
        d->ScrollIntoView(d->col, d->row);
    }
    d->PlaceEditor();
}

void TStringGrid::scrollContentsBy(int, int)
{
    if (d->syncingBars)
        return;
    d->SetTopLeft(horizontalScrollBar()->value(), verticalScrollBar()->value());
}
