#include "platform/ui/StringGrid.h"

#include "platform/ui/InputMethod.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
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

// Left and right edges only count as edges when no modifier asks the
// editor for a selection or word move.
bool PlainKey(const QKeyEvent* event)
{
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

struct TStringGrid::Private {
    // The in-place editor: a line edit that leaves cell moves to the grid
    // and the keys the window acts on (Enter, Tab, Esc when it stays up)
    // to the window.
    class Editor final : public QLineEdit {
    public:
        Editor(Private* grid, QWidget* parent)
            : QLineEdit(parent), g(grid)
        {
        }

    protected:
        void keyPressEvent(QKeyEvent* event) override;
        // Tab and Shift+Tab leave from the grid's own place in the window's
        // tab order, wherever the editor happens to sit in the focus chain.
        bool focusNextPrevChild(bool next) override { return g->FocusNextPrevFromGrid(next); }
        void focusInEvent(QFocusEvent* event) override
        {
            QLineEdit::focusInEvent(event);
            g->q->viewport()->update();
        }
        void focusOutEvent(QFocusEvent* event) override
        {
            QLineEdit::focusOutEvent(event);
            g->q->viewport()->update();
        }

    private:
        // Everything selected counts as being at either end, so that a
        // freshly shown editor lets the arrows move on at once.
        bool AllSelected() const { return hasSelectedText() && selectedText() == text(); }
        bool AtStart() const { return AllSelected() || (!hasSelectedText() && cursorPosition() == 0); }
        bool AtEnd() const { return AllSelected() || (!hasSelectedText() && cursorPosition() == text().size()); }

        Private* g;
    };

    // A column or row in view and where it starts on its axis.
    struct Span {
        int index;
        int pos;
    };

    TStringGrid* q = nullptr;

    int colCount = 5;
    int rowCount = 5;
    int fixedCols = 1;
    int fixedRows = 1;
    int defaultColWidth = 64;
    int defaultRowHeight = 24;
    QVector<int> colWidths;
    QVector<int> rowHeights;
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

    Editor* editor = nullptr;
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

    int LineV() const { return lines == GridLines::Vertical || lines == GridLines::Both ? 1 : 0; }
    int LineH() const { return lines == GridLines::Horizontal || lines == GridLines::Both ? 1 : 0; }
    // Until the grid is first shown its viewport keeps a placeholder size;
    // the frame's contents are what it will get, bar any scroll bar.
    QSize ViewSize() const
    {
        if (q->isVisible())
            return q->viewport()->size();
        return q->contentsRect().marginsRemoved(q->viewportMargins()).size();
    }

    int FixedExtent(const QVector<int>& sizes, int fixed, int line) const
    {
        int extent = 0;
        for (int i = 0; i < fixed; ++i)
            extent += sizes[i] + line;
        return extent;
    }

    // The last first-scrollable index whose run to the end still fits.
    static int MaxFirst(const QVector<int>& sizes, int fixed, int line, int available)
    {
        const int count = int(sizes.size());
        int best = count - 1;
        int used = 0;
        for (int i = count - 1; i >= fixed; --i) {
            used += sizes[i];
            if (used > available)
                break;
            best = i;
            used += line;
        }
        return std::max(best, fixed);
    }
    int MaxLeftCol() const
    {
        return MaxFirst(colWidths, fixedCols, LineV(), ViewSize().width() - FixedExtent(colWidths, fixedCols, LineV()));
    }
    int MaxTopRow() const
    {
        return MaxFirst(rowHeights, fixedRows, LineH(), ViewSize().height() - FixedExtent(rowHeights, fixedRows, LineH()));
    }

    // The spans shown along one axis: the fixed ones, then the scrollable
    // ones from `first`, as long as they start inside `limit`.
    static QVector<Span> Spans(const QVector<int>& sizes, int fixed, int first, int line, int limit)
    {
        QVector<Span> spans;
        int pos = 0;
        for (int i = 0; i < int(sizes.size()) && pos < limit; ++i) {
            if (i >= fixed && i < first)
                continue;
            spans.append({i, pos});
            pos += sizes[i] + line;
        }
        return spans;
    }

    // Start of a column or row on its axis, or -1 when scrolled out.
    static int Start(const QVector<int>& sizes, int fixed, int first, int line, int index)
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

    // The number of scrollable rows wholly in view from the top row.
    int PageRows() const
    {
        const int height = ViewSize().height();
        int y = FixedExtent(rowHeights, fixedRows, LineH());
        int rows = 0;
        for (int r = topRow; r < rowCount; ++r) {
            y += rowHeights[r];
            if (y > height)
                break;
            ++rows;
            y += LineH();
        }
        return std::max(rows, 1);
    }

    bool InRange(int c, int r) const { return c >= 0 && c < colCount && r >= 0 && r < rowCount; }
    bool IsFixed(int c, int r) const { return c < fixedCols || r < fixedRows; }
    bool HasFocus() const { return q->hasFocus() || (editor && editor->hasFocus()); }
    bool EditorShown() const { return editor && !editor->isHidden(); }

    void UpdateCell(int c, int r)
    {
        const QRect rect = q->CellRect(c, r);
        if (!rect.isEmpty())
            q->viewport()->update(rect.adjusted(0, 0, LineV(), LineH()));
    }

    void ResizeCells()
    {
        colWidths.resize(colCount, defaultColWidth);
        rowHeights.resize(rowCount, defaultRowHeight);
        if (source)
            return;
        cells.resize(rowCount);
        for (QVector<QString>& cols : cells)
            cols.resize(colCount);
    }

    // After counts, sizes or lines changed: the current cell and the first
    // scrollable cells stay valid, without asking the select-cell handler.
    void Relayout()
    {
        const int oldCol = col;
        const int oldRow = row;
        col = std::clamp(col, fixedCols, colCount - 1);
        row = std::clamp(row, fixedRows, rowCount - 1);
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
            q->horizontalScrollBar()->setRange(fixedCols, MaxLeftCol());
            q->verticalScrollBar()->setRange(fixedRows, MaxTopRow());
        }
        SetTopLeft(leftCol, topRow);
        const QScopedValueRollback<bool> guard(syncingBars, true);
        q->horizontalScrollBar()->setPageStep(PageCols());
        q->verticalScrollBar()->setPageStep(PageRows());
    }

    int PageCols() const
    {
        const int width = ViewSize().width();
        int x = FixedExtent(colWidths, fixedCols, LineV());
        int cols = 0;
        for (int c = leftCol; c < colCount; ++c) {
            x += colWidths[c];
            if (x > width)
                break;
            ++cols;
            x += LineV();
        }
        return std::max(cols, 1);
    }

    // The one place the view scrolls: clamps, keeps the bars in step and
    // tells the window once per actual change.
    void SetTopLeft(int left, int top)
    {
        // A grid kept in step with another may go as far as its last cell.
        const int maxLeft = scrollsToLastCell ? std::max(fixedCols, int(colWidths.size()) - 1) : MaxLeftCol();
        const int maxTop = scrollsToLastCell ? std::max(fixedRows, int(rowHeights.size()) - 1) : MaxTopRow();
        left = std::clamp(left, fixedCols, maxLeft);
        top = std::clamp(top, fixedRows, maxTop);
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
        int left = std::min(leftCol, c);
        {
            const int available = ViewSize().width() - FixedExtent(colWidths, fixedCols, LineV());
            int run = colWidths[c];
            for (int i = left; i < c; ++i)
                run += colWidths[i] + LineV();
            while (left < c && run > available) {
                run -= colWidths[left] + LineV();
                ++left;
            }
        }
        int top = std::min(topRow, r);
        {
            const int available = ViewSize().height() - FixedExtent(rowHeights, fixedRows, LineH());
            int run = rowHeights[r];
            for (int i = top; i < r; ++i)
                run += rowHeights[i] + LineH();
            while (top < r && run > available) {
                run -= rowHeights[top] + LineH();
                ++top;
            }
        }
        SetTopLeft(left, top);
    }

    // Moves the current cell one key's worth; true when the key is a move
    // key, whether or not the handler let the cell move.
    bool Navigate(const QKeyEvent* event)
    {
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        int c = col;
        int r = row;
        switch (event->key()) {
        case Qt::Key_Left: --c; break;
        case Qt::Key_Right: ++c; break;
        case Qt::Key_Up: --r; break;
        case Qt::Key_Down: ++r; break;
        case Qt::Key_PageUp: r -= PageRows(); break;
        case Qt::Key_PageDown: r += PageRows(); break;
        case Qt::Key_Home:
            c = fixedCols;
            if (ctrl)
                r = fixedRows;
            break;
        case Qt::Key_End:
            c = colCount - 1;
            if (ctrl)
                r = rowCount - 1;
            break;
        default:
            return false;
        }
        q->SelectCell(std::clamp(c, fixedCols, colCount - 1), std::clamp(r, fixedRows, rowCount - 1));
        return true;
    }

    Editor* EnsureEditor()
    {
        if (!editor) {
            editor = new Editor(this, q->viewport());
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

    void HideEditor()
    {
        if (!editor)
            return;
        editorUp = false;
        if (editor->hasFocus())
            q->setFocus(Qt::OtherFocusReason);
        editor->hide();
    }

    bool FocusNextPrevFromGrid(bool next)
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
        if (LineV())
            painter.fillRect(QRect(rect.right() + 1, rect.top(), 1, rect.height() + LineH()), lineColor);
        if (LineH())
            painter.fillRect(QRect(rect.left(), rect.bottom() + 1, rect.width() + LineV(), 1), lineColor);
    }
};

void TStringGrid::Private::Editor::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // The windows take Enter as "next field" and Tab for the focus chain.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        event->ignore();
        return;
    case Qt::Key_Escape:
        if (g->alwaysShowEditor) {
            event->ignore();
        } else {
            g->HideEditor();
            event->accept();
        }
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (PlainKey(event)) {
            g->Navigate(event);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Left:
        if (PlainKey(event) && AtStart()) {
            g->Navigate(event);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Right:
        if (PlainKey(event) && AtEnd()) {
            g->Navigate(event);
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

TStringGrid::TStringGrid(QWidget* parent)
    : QAbstractScrollArea(parent), d(std::make_unique<Private>())
{
    d->q = this;
    d->ResizeCells();
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    SetScrollBars(true);
    d->UpdateScrollBars();
}

TStringGrid::~TStringGrid() = default;

int TStringGrid::ColCount() const { return d->colCount; }
int TStringGrid::RowCount() const { return d->rowCount; }
int TStringGrid::FixedCols() const { return d->fixedCols; }
int TStringGrid::FixedRows() const { return d->fixedRows; }

// A grid keeps at least one scrollable column: fewer columns than fixed
// ones take the fixed count down with them.
void TStringGrid::SetColCount(int count)
{
    d->colCount = std::max(count, 1);
    d->fixedCols = std::min(d->fixedCols, d->colCount - 1);
    d->ResizeCells();
    d->Relayout();
}

void TStringGrid::SetRowCount(int count)
{
    d->rowCount = std::max(count, 1);
    d->fixedRows = std::min(d->fixedRows, d->rowCount - 1);
    d->ResizeCells();
    d->Relayout();
}

// A current cell and a first column that still stand where the fixed part
// ended move with its end, as a new grid's do.
void TStringGrid::SetFixedCols(int count)
{
    const int old = d->fixedCols;
    d->fixedCols = std::clamp(count, 0, d->colCount - 1);
    if (d->col == old)
        d->col = d->fixedCols;
    if (d->leftCol == old)
        d->leftCol = d->fixedCols;
    d->Relayout();
}

void TStringGrid::SetFixedRows(int count)
{
    const int old = d->fixedRows;
    d->fixedRows = std::clamp(count, 0, d->rowCount - 1);
    if (d->row == old)
        d->row = d->fixedRows;
    if (d->topRow == old)
        d->topRow = d->fixedRows;
    d->Relayout();
}

int TStringGrid::DefaultColWidth() const { return d->defaultColWidth; }
int TStringGrid::DefaultRowHeight() const { return d->defaultRowHeight; }

void TStringGrid::SetDefaultColWidth(int width)
{
    d->defaultColWidth = std::max(width, 0);
    d->colWidths.fill(d->defaultColWidth);
    d->Relayout();
}

void TStringGrid::SetDefaultRowHeight(int height)
{
    d->defaultRowHeight = std::max(height, 0);
    d->rowHeights.fill(d->defaultRowHeight);
    d->Relayout();
}

int TStringGrid::ColWidth(int col) const
{
    return col >= 0 && col < d->colCount ? d->colWidths[col] : 0;
}

void TStringGrid::SetColWidth(int col, int width)
{
    if (col < 0 || col >= d->colCount)
        return;
    d->colWidths[col] = std::max(width, 0);
    d->Relayout();
}

int TStringGrid::RowHeight(int row) const
{
    return row >= 0 && row < d->rowCount ? d->rowHeights[row] : 0;
}

void TStringGrid::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= d->rowCount)
        return;
    d->rowHeights[row] = std::max(height, 0);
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
    d->lines = lines;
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
    const int x = Private::Start(d->colWidths, d->fixedCols, d->leftCol, d->LineV(), col);
    const int y = Private::Start(d->rowHeights, d->fixedRows, d->topRow, d->LineH(), row);
    const QSize view = d->ViewSize();
    if (x < 0 || y < 0 || x >= view.width() || y >= view.height())
        return {};
    return QRect(x, y, d->colWidths[col], d->rowHeights[row]);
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

    const QVector<Private::Span> cols = Private::Spans(d->colWidths, d->fixedCols, d->leftCol, d->LineV(), view.width());
    const QVector<Private::Span> rows = Private::Spans(d->rowHeights, d->fixedRows, d->topRow, d->LineH(), view.height());
    const bool focused = d->HasFocus();
    for (const Private::Span& r : rows) {
        for (const Private::Span& c : cols) {
            const QRect rect(c.pos, r.pos, d->colWidths[c.index], d->rowHeights[r.index]);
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
    const QVector<Private::Span> cols = Private::Spans(d->colWidths, d->fixedCols, d->leftCol, d->LineV(), viewport()->width());
    const QVector<Private::Span> rows = Private::Spans(d->rowHeights, d->fixedRows, d->topRow, d->LineH(), viewport()->height());
    const auto hit = [](const QVector<Private::Span>& spans, int pos) {
        for (auto it = spans.crbegin(); it != spans.crend(); ++it) {
            if (pos >= it->pos)
                return it->index;
        }
        return -1;
    };
    const int col = hit(cols, at.x());
    const int row = hit(rows, at.y());
    const bool beyond = col < 0 || row < 0
        || at.x() >= cols.constLast().pos + d->colWidths[cols.constLast().index] + d->LineV()
        || at.y() >= rows.constLast().pos + d->rowHeights[rows.constLast().index] + d->LineH();
    if (beyond || d->IsFixed(col, row))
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
