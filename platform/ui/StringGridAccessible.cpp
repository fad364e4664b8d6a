#include "platform/ui/StringGridAccessible.h"

#include "platform/ui/StringGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

StringGridAccessible::EventHook g_hook = nullptr;

bool Listening()
{
    return g_hook || QAccessible::isActive();
}

void Send(QAccessibleEvent& event)
{
    if (g_hook)
        g_hook(&event);
    QAccessible::updateAccessibility(&event);
}

// The cells are the first children, row by row; the viewport follows.
int ChildIndex(const TStringGrid& grid, int col, int row)
{
    return row * grid.ColCount() + col;
}

bool IsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

struct CellPlace {
    TStringGrid* grid;
    int col;
    int row;
};

// A cell's headers, where a grid beside another may take them from it;
// blank ones (the thin separator cells) are left out.
QList<CellPlace> ColumnHeaders(TStringGrid& grid, int col, int row)
{
    if (row < grid.HeaderRows())
        return {};
    TStringGrid* source = grid.ColHeaderGrid();
    QList<CellPlace> headers;
    if (col >= source->ColCount())
        return headers;
    for (int r = 0; r < source->HeaderRows(); ++r) {
        if (!IsBlank(source->ShownText(col, r)))
            headers.append({source, col, r});
    }
    return headers;
}

QList<CellPlace> RowHeaders(TStringGrid& grid, int col, int row)
{
    if (col < grid.HeaderCols())
        return {};
    TStringGrid* source = grid.RowHeaderGrid();
    QList<CellPlace> headers;
    if (row >= source->RowCount())
        return headers;
    for (int c = 0; c < source->HeaderCols(); ++c) {
        if (!IsBlank(source->ShownText(c, row)))
            headers.append({source, c, row});
    }
    return headers;
}

class TStringGridTable;

TStringGridTable* TableOf(TStringGrid* grid);

// One cell. Like the cells of Qt's own item views it has no object of its
// own: it lives in its table's cache and names its grid and place.
class TStringGridCell final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    TStringGridCell(TStringGrid* grid, int col, int row) : m_grid(grid), m_col(col), m_row(row) {}

    bool isValid() const override
    {
        return m_grid && m_col < m_grid->ColCount() && m_row < m_grid->RowCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_grid.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        return m_grid->ShownText(m_col, m_row);
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid() || !m_grid->isVisible())
            return {};
        const QRect cell = m_grid->CellRect(m_col, m_row).intersected(m_grid->viewport()->rect());
        if (cell.isEmpty())
            return {};
        return QRect(m_grid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::Role role() const override
    {
        if (isValid() && m_row < m_grid->HeaderRows())
            return QAccessible::ColumnHeader;
        if (isValid() && m_col < m_grid->HeaderCols())
            return QAccessible::RowHeader;
        return QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // The cursor goes to the cells outside the fixed part only.
        const bool fixed = m_col < m_grid->FixedCols() || m_row < m_grid->FixedRows();
        const bool current = m_col == m_grid->Col() && m_row == m_grid->Row();
        state.selectable = !fixed;
        state.focusable = !fixed && m_grid->focusPolicy() != Qt::NoFocus;
        state.selected = current;
        state.focused = current && m_grid->hasFocus();
        state.invisible = !m_grid->isVisible();
        state.offscreen = rect().isEmpty();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Header cells are no table cells, as in Qt's own tables.
        if (type == QAccessible::TableCellInterface && IsBodyCell())
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        return isValid() ? Interfaces(ColumnHeaders(*m_grid, m_col, m_row)) : QList<QAccessibleInterface*>();
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        return isValid() ? Interfaces(RowHeaders(*m_grid, m_col, m_row)) : QList<QAccessibleInterface*>();
    }
    int columnIndex() const override { return m_grid ? m_col - m_grid->HeaderCols() : -1; }
    int rowIndex() const override { return m_grid ? m_row - m_grid->HeaderRows() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    TStringGrid* Grid() const { return m_grid; }
    int Col() const { return m_col; }
    int Row() const { return m_row; }

private:
    bool IsBodyCell() const
    {
        return isValid() && m_col >= m_grid->HeaderCols() && m_row >= m_grid->HeaderRows();
    }

    static QList<QAccessibleInterface*> Interfaces(const QList<CellPlace>& places);

    QPointer<TStringGrid> m_grid;
    int m_col;
    int m_row;
};

class TStringGridTable final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TStringGridTable(TStringGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

    ~TStringGridTable() override
    {
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    TStringGrid* Grid() const { return static_cast<TStringGrid*>(widget()); }

    // The cell's interface, made once and kept: assistive technology holds
    // on to it by its id. The key is the place, so a kept cell stays right
    // when the grid changes shape, and is invalid while out of range.
    QAccessibleInterface* Cell(int col, int row) const
    {
        if (col < 0 || row < 0 || col >= Grid()->ColCount() || row >= Grid()->RowCount())
            return nullptr;
        const quint64 key = (quint64(quint32(row)) << 32) | quint32(col);
        if (const QAccessible::Id id = m_cells.value(key))
            return QAccessible::accessibleInterface(id);
        auto* cell = new TStringGridCell(Grid(), col, row);
        m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // A table without a name of its own is named by its caption.
    QString text(QAccessible::Text type) const override
    {
        QString text = QAccessibleWidget::text(type);
        if (type == QAccessible::Name && text.isEmpty()) {
            if (QAccessibleInterface* heading = caption())
                text = heading->text(QAccessible::Name);
        }
        return text;
    }

    int CellCount() const { return Grid()->ColCount() * Grid()->RowCount(); }
    // The cells, then the viewport, which holds the in-place editor: the
    // editor is so reached from the grid, and its parents lead back to it.
    int childCount() const override { return CellCount() + 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == CellCount())
            return QAccessible::queryAccessibleInterface(Grid()->viewport());
        if (index < 0 || index > CellCount())
            return nullptr;
        return Cell(index % Grid()->ColCount(), index / Grid()->ColCount());
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child && child->object() == Grid()->viewport())
            return CellCount();
        const auto* cell = dynamic_cast<const TStringGridCell*>(child);
        if (!cell || cell->Grid() != Grid() || !cell->isValid())
            return -1;
        return ChildIndex(*Grid(), cell->Col(), cell->Row());
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        QWidget* viewport = Grid()->viewport();
        const QPoint pos = viewport->mapFromGlobal(QPoint(x, y));
        if (!viewport->rect().contains(pos))
            return nullptr;
        if (const QLineEdit* editor = Grid()->Editor(); editor && editor->geometry().contains(pos))
            return child(CellCount());
        const QPoint cell = Grid()->CellAt(pos);
        return Cell(cell.x(), cell.y());
    }

    // The current cell while the grid itself has the focus; the editor
    // while it has.
    QAccessibleInterface* focusChild() const override
    {
        if (Grid()->hasFocus())
            return Cell(Grid()->Col(), Grid()->Row());
        return QAccessibleWidget::focusChild();
    }

    // A grid of one column (or one row) below (beside) a heading of its
    // own is captioned by that heading: the ratio and race count grids.
    QAccessibleInterface* caption() const override
    {
        TStringGrid& grid = *Grid();
        if (columnCount() == 1 && grid.ColHeaderGrid() == &grid) {
            if (const QList<CellPlace> headers = ColumnHeaders(grid, grid.HeaderCols(), grid.HeaderRows()); !headers.isEmpty())
                return Cell(headers.first().col, headers.first().row);
        }
        if (rowCount() == 1 && grid.RowHeaderGrid() == &grid) {
            if (const QList<CellPlace> headers = RowHeaders(grid, grid.HeaderCols(), grid.HeaderRows()); !headers.isEmpty())
                return Cell(headers.first().col, headers.first().row);
        }
        return nullptr;
    }
    // No grid has more to say of itself than its caption and headers.
    QAccessibleInterface* summary() const override { return nullptr; }

    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        return Cell(Grid()->HeaderCols() + column, Grid()->HeaderRows() + row);
    }

    int rowCount() const override { return Grid()->RowCount() - Grid()->HeaderRows(); }
    int columnCount() const override { return Grid()->ColCount() - Grid()->HeaderCols(); }

    QString columnDescription(int column) const override
    {
        return Texts(ColumnHeaders(*Grid(), Grid()->HeaderCols() + column, Grid()->HeaderRows()));
    }
    QString rowDescription(int row) const override
    {
        return Texts(RowHeaders(*Grid(), Grid()->HeaderCols(), Grid()->HeaderRows() + row));
    }

    // The selection is the current cell, while it lies in the body.
    QList<QAccessibleInterface*> selectedCells() const override
    {
        const TStringGrid& grid = *Grid();
        if (grid.Col() < grid.HeaderCols() || grid.Row() < grid.HeaderRows())
            return {};
        return {Cell(grid.Col(), grid.Row())};
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    // Whole rows and columns are never selected, and cannot be.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // Kept cells stay right by their place; those now out of range go.
    void modelChange(QAccessibleTableModelChangeEvent*) override
    {
        for (auto it = m_cells.begin(); it != m_cells.end();) {
            QAccessibleInterface* cell = QAccessible::accessibleInterface(it.value());
            if (cell && cell->isValid()) {
                ++it;
                continue;
            }
            QAccessible::deleteAccessibleInterface(it.value());
            it = m_cells.erase(it);
        }
    }

private:
    static QString Texts(const QList<CellPlace>& places)
    {
        QStringList texts;
        for (const CellPlace& place : places)
            texts.append(place.grid->ShownText(place.col, place.row).trimmed());
        return texts.join(u' ');
    }

    mutable QHash<quint64, QAccessible::Id> m_cells;
};

TStringGridTable* TableOf(TStringGrid* grid)
{
    return dynamic_cast<TStringGridTable*>(QAccessible::queryAccessibleInterface(grid));
}

QList<QAccessibleInterface*> TStringGridCell::Interfaces(const QList<CellPlace>& places)
{
    QList<QAccessibleInterface*> cells;
    for (const CellPlace& place : places) {
        if (TStringGridTable* table = TableOf(place.grid))
            cells.append(table->Cell(place.col, place.row));
    }
    return cells;
}

QAccessibleInterface* Factory(const QString& key, QObject* object)
{
    if (key == QLatin1String("TStringGrid")) {
        if (auto* grid = qobject_cast<TStringGrid*>(object))
            return new TStringGridTable(grid);
    }
    return nullptr;
}

// The part of the grid that has the focus, told as the focus.
void SendFocus(TStringGrid& grid)
{
    if (grid.hasFocus()) {
        QAccessibleEvent focus(&grid, QAccessible::Focus);
        focus.setChild(ChildIndex(grid, grid.Col(), grid.Row()));
        Send(focus);
    } else if (QLineEdit* editor = grid.Editor(); editor && editor->hasFocus()) {
        QAccessibleEvent focus(editor, QAccessible::Focus);
        Send(focus);
    }
}

} // namespace

void StringGridAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void StringGridAccessible::CurrentCellMoved(TStringGrid& grid)
{
    // A grid not on screen is filled and set up unheard: a reader reads
    // it once it is shown.
    if (!Listening() || !grid.isVisible())
        return;
    QAccessibleEvent selection(&grid, QAccessible::Selection);
    selection.setChild(ChildIndex(grid, grid.Col(), grid.Row()));
    Send(selection);
    // An editor that stays up now stands for another cell.
    SendFocus(grid);
}

void StringGridAccessible::CellTextChanged(TStringGrid& grid, int col, int row)
{
    if (!Listening() || !grid.isVisible())
        return;
    // A cell's name is its text, and over AT-SPI a change of name is what
    // a cell can tell.
    QAccessibleEvent changed(&grid, QAccessible::NameChanged);
    changed.setChild(ChildIndex(grid, col, row));
    Send(changed);
}

void StringGridAccessible::TableChanged(TStringGrid& grid)
{
    if (!Listening())
        return;
    QAccessibleTableModelChangeEvent changed(&grid, QAccessibleTableModelChangeEvent::ModelReset);
    Send(changed);
}

void StringGridAccessible::FocusEntered(TStringGrid& grid)
{
    if (!Listening())
        return;
    // Qt tells of the grid itself taking the focus after this, and an
    // editor that took it on meanwhile would be covered by that: the part
    // that holds it is told once the focus has settled.
    QTimer::singleShot(0, &grid, [target = QPointer<TStringGrid>(&grid)] {
        if (target)
            SendFocus(*target);
    });
}

QString StringGridAccessible::CellLabel(TStringGrid& grid, int col, int row)
{
    QStringList texts;
    for (const CellPlace& place : RowHeaders(grid, col, row) + ColumnHeaders(grid, col, row))
        texts.append(place.grid->ShownText(place.col, place.row).trimmed());
    return texts.isEmpty() ? grid.accessibleName() : texts.join(u' ');
}

StringGridAccessible::EventHook StringGridAccessible::SetEventHook(EventHook hook)
{
    const EventHook previous = g_hook;
    g_hook = hook;
    return previous;
}
