#include "platform/ui/StringGrid.h"
#include "platform/ui/StringGridAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

// The string grid as a screen reader reads it: a table of the cells as
// they are shown, with their headers, and the events that let a reader
// follow the cursor and the edits.
namespace {

// What a grid told assistive technology.
struct Told {
    QAccessible::Event type;
    QObject* object;
    int child;
    bool operator==(const Told&) const = default;
};

char* toString(const Told& told)
{
    return QTest::toString(QStringLiteral("%1 on %2, child %3")
                               .arg(int(told.type), 0, 16)
                               .arg(told.object ? told.object->objectName() : QStringLiteral("(none)"))
                               .arg(told.child));
}

class EventRecorder {
public:
    EventRecorder() { m_previous = StringGridAccessible::SetEventHook(&Record); }
    ~EventRecorder()
    {
        StringGridAccessible::SetEventHook(m_previous);
        Events().clear();
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    static QList<Told>& Events()
    {
        static QList<Told> events;
        return events;
    }

    // The events of one type, in order.
    static QList<Told> Of(QAccessible::Event type)
    {
        QList<Told> found;
        for (const Told& told : Events()) {
            if (told.type == type)
                found.append(told);
        }
        return found;
    }

private:
    static void Record(QAccessibleEvent* event) { Events().append({event->type(), event->object(), event->child()}); }

    StringGridAccessible::EventHook m_previous;
};

// A table laid out as the line/race table: a row of race names and a
// column of line names, each followed by a blank separator, the marks
// "1" and "0" shown as "Ｓ" and "－". Beside it a ratio grid of one column
// whose rows stand beside the table's, under a heading of its own, with
// its editor always up.
class Form : public QWidget {
public:
    Form()
    {
        table = new TStringGrid(this);
        table->setObjectName(QStringLiteral("table"));
        table->setGeometry(100, 0, 300, 200);
        table->SetColCount(4);
        table->SetRowCount(4);
        table->SetFixedCols(2);
        table->SetFixedRows(2);
        const QStringList rows[] = {{QString(), QString(), QStringLiteral("A"), QStringLiteral("B")},
                                    {QString(), QStringLiteral(" "), QString(), QString()},
                                    {QStringLiteral("R1"), QString(), QStringLiteral("1"), QStringLiteral("0")},
                                    {QStringLiteral("R2"), QString(), QStringLiteral("0"), QStringLiteral("x")}};
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col)
                table->SetCell(col, row, rows[row][col]);
        }
        table->SetOnShownText([this](int col, int row) {
            const QString text = table->Cell(col, row);
            if (col < 2 || row < 2)
                return text;
            return text == QLatin1String("1") ? QStringLiteral("Ｓ") : text == QLatin1String("0") ? QStringLiteral("－") : text;
        });

        ratios = new TStringGrid(this);
        ratios->setObjectName(QStringLiteral("ratios"));
        ratios->setGeometry(0, 0, 90, 200);
        ratios->SetColCount(1);
        ratios->SetFixedCols(0);
        ratios->SetRowCount(4);
        ratios->SetFixedRows(2);
        ratios->SetCell(0, 0, QStringLiteral("比率(%)"));
        ratios->SetCell(0, 2, QStringLiteral("60"));
        ratios->SetCell(0, 3, QStringLiteral("40"));
        ratios->SetRowHeadersFrom(table);
        ratios->SetEditing(true);
        ratios->SetAlwaysShowEditor(true);
        resize(420, 220);
    }

    bool Show()
    {
        show();
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }

    TStringGrid* table;
    TStringGrid* ratios;
};

QAccessibleInterface* Face(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QAccessibleTableInterface* Table(TStringGrid* grid)
{
    QAccessibleInterface* face = Face(grid);
    return face ? face->tableInterface() : nullptr;
}

QStringList Names(const QList<QAccessibleInterface*>& faces)
{
    QStringList names;
    for (QAccessibleInterface* face : faces)
        names.append(face->text(QAccessible::Name));
    return names;
}

} // namespace

class TestStringGridAccessible : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsAsTable_data();
    void readsAsTable();
    void cellsReadAsShown_data();
    void cellsReadAsShown();
    void childrenAreTheCellsAndTheEditor();
    void editsAreTold();
    void cursorMovesAreTold();
    void focusLandsOnTheCurrentCell();
    void editorIsNamedByItsCell();
    void shapeChangesAreTold();
};

void TestStringGridAccessible::readsAsTable_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("headerRows"); // -1: the fixed ones
    QTest::addColumn<int>("headerCols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("name");

    QTest::newRow("fixed rows and columns head the table") << "table" << -1 << -1 << 2 << 2 << "";
    // As in the table editor, whose names are typed in.
    QTest::newRow("headers set without a fixed part") << "table" << 1 << 0 << 3 << 4 << "";
    QTest::newRow("a one-column grid is named by its heading") << "ratios" << -1 << -1 << 2 << 1 << "比率(%)";
}

void TestStringGridAccessible::readsAsTable()
{
    QFETCH(QString, grid);
    QFETCH(int, headerRows);
    QFETCH(int, headerCols);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, name);
    Form form;
    TStringGrid* target = form.findChild<TStringGrid*>(grid);
    if (headerRows >= 0)
        target->SetHeaders(headerRows, headerCols);
    QAccessibleInterface* face = Face(target);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Table);
    QAccessibleTableInterface* table = face->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), rows);
    QCOMPARE(table->columnCount(), columns);
    QCOMPARE(face->text(QAccessible::Name), name);
    QVERIFY(!table->cellAt(rows, 0));
    QVERIFY(!table->cellAt(0, columns));
}

void TestStringGridAccessible::cellsReadAsShown_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("row"); // of the table, below and beside its headers
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("rowHeaders");
    QTest::addColumn<QStringList>("columnHeaders");

    QTest::newRow("a mark 1") << "table" << 0 << 0 << "Ｓ" << QStringList{"R1"} << QStringList{"A"};
    QTest::newRow("a mark 0") << "table" << 0 << 1 << "－" << QStringList{"R1"} << QStringList{"B"};
    QTest::newRow("other text as it is") << "table" << 1 << 1 << "x" << QStringList{"R2"} << QStringList{"B"};
    // The ratios take their rows' headers from the table beside them.
    QTest::newRow("a ratio beside its line") << "ratios" << 1 << 0 << "40" << QStringList{"R2"} << QStringList{"比率(%)"};
}

void TestStringGridAccessible::cellsReadAsShown()
{
    QFETCH(QString, grid);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, name);
    QFETCH(QStringList, rowHeaders);
    QFETCH(QStringList, columnHeaders);
    Form form;
    QAccessibleTableInterface* table = Table(form.findChild<TStringGrid*>(grid));
    QVERIFY(table);
    QAccessibleInterface* cell = table->cellAt(row, column);
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), name);
    QCOMPARE(cell->text(QAccessible::Value), name);
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    QVERIFY(place);
    QCOMPARE(place->rowIndex(), row);
    QCOMPARE(place->columnIndex(), column);
    // The blank separators head nothing.
    QCOMPARE(Names(place->rowHeaderCells()), rowHeaders);
    QCOMPARE(Names(place->columnHeaderCells()), columnHeaders);
    for (QAccessibleInterface* header : place->rowHeaderCells())
        QCOMPARE(header->role(), QAccessible::RowHeader);
    for (QAccessibleInterface* header : place->columnHeaderCells())
        QCOMPARE(header->role(), QAccessible::ColumnHeader);
    QCOMPARE(table->rowDescription(row), rowHeaders.join(u' '));
    QCOMPARE(table->columnDescription(column), columnHeaders.join(u' '));
}

void TestStringGridAccessible::childrenAreTheCellsAndTheEditor()
{
    Form form;
    QVERIFY(form.Show());
    QAccessibleInterface* face = Face(form.table);
    // Sixteen cells row by row, then the viewport with the editor.
    QCOMPARE(face->childCount(), 17);
    QAccessibleInterface* marks = face->child(2 * 4 + 2);
    QCOMPARE(marks, face->tableInterface()->cellAt(0, 0));
    QCOMPARE(face->indexOfChild(marks), 10);
    QCOMPARE(marks->parent(), face);
    QCOMPARE(face->child(2)->text(QAccessible::Name), QStringLiteral("A"));
    QCOMPARE(face->child(2)->role(), QAccessible::ColumnHeader);
    QCOMPARE(face->child(8)->role(), QAccessible::RowHeader);

    // The cell is where it is drawn.
    const QRect drawn = form.table->CellRect(2, 2);
    const QPoint centre = form.table->viewport()->mapToGlobal(drawn.center());
    QCOMPARE(marks->rect(), QRect(form.table->viewport()->mapToGlobal(drawn.topLeft()), drawn.size()));
    QCOMPARE(face->childAt(centre.x(), centre.y()), marks);

    // The always-shown editor of the ratios is reached from its grid, and
    // leads back to it.
    QAccessibleInterface* ratios = Face(form.ratios);
    QAccessibleInterface* viewport = ratios->child(ratios->childCount() - 1);
    QVERIFY(viewport);
    QAccessibleInterface* editor = Face(form.ratios->Editor());
    QVERIFY(editor);
    QCOMPARE(viewport->indexOfChild(editor), 0);
    QCOMPARE(editor->parent()->parent(), ratios);
    QCOMPARE(ratios->indexOfChild(editor->parent()), ratios->childCount() - 1);
    QCOMPARE(editor->role(), QAccessible::EditableText);
}

// A reader hears a cell's new text, from the editor or from the program.
void TestStringGridAccessible::editsAreTold()
{
    Form form;
    QVERIFY(form.Show());
    EventRecorder recorder;
    QAccessibleTableInterface* ratios = Table(form.ratios);
    form.ratios->setFocus();
    QCOMPARE(QApplication::focusWidget(), form.ratios->Editor());
    form.ratios->Editor()->selectAll();
    QTest::keyClicks(form.ratios->Editor(), QStringLiteral("55"));
    QCOMPARE(ratios->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("55"));
    QVERIFY(!EventRecorder::Of(QAccessible::NameChanged).isEmpty());
    QCOMPARE(EventRecorder::Of(QAccessible::NameChanged).last(), (Told{QAccessible::NameChanged, form.ratios, 2}));

    EventRecorder::Events().clear();
    form.table->SetCell(3, 3, QStringLiteral("1"));
    QCOMPARE(Table(form.table)->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("Ｓ"));
    QCOMPARE(EventRecorder::Events(), (QList<Told>{{QAccessible::NameChanged, form.table, 15}}));
    // The same text again changes nothing.
    form.table->SetCell(3, 3, QStringLiteral("1"));
    QCOMPARE(EventRecorder::Events().size(), 1);
}

// A reader follows the cursor: the new current cell is selected, and
// focused while the grid has the focus.
void TestStringGridAccessible::cursorMovesAreTold()
{
    Form form;
    QVERIFY(form.Show());
    form.table->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), form.table);
    QAccessibleTableInterface* table = Table(form.table);
    QCOMPARE(table->selectedCells(), (QList<QAccessibleInterface*>{table->cellAt(0, 0)}));
    QVERIFY(table->cellAt(0, 0)->state().focused);

    EventRecorder recorder;
    QTest::keyClick(form.table, Qt::Key_Right);
    QCOMPARE(form.table->Col(), 3);
    QCOMPARE(EventRecorder::Events(), (QList<Told>{{QAccessible::Selection, form.table, 11}, {QAccessible::Focus, form.table, 11}}));
    QAccessibleInterface* current = table->cellAt(0, 1);
    QVERIFY(current->state().selected);
    QVERIFY(current->state().focused);
    QVERIFY(!table->cellAt(0, 0)->state().selected);
    QCOMPARE(table->selectedCellCount(), 1);
    QCOMPARE(Face(form.table)->focusChild(), current);

    // An always-shown editor that keeps the focus now stands for another
    // cell: it is told as the focus again, under its new name.
    EventRecorder::Events().clear();
    form.ratios->setFocus();
    QTest::keyClick(form.ratios->Editor(), Qt::Key_Down);
    QCOMPARE(form.ratios->Row(), 3);
    QCOMPARE(EventRecorder::Of(QAccessible::Selection), (QList<Told>{{QAccessible::Selection, form.ratios, 3}}));
    QCOMPARE(EventRecorder::Of(QAccessible::Focus).last(), (Told{QAccessible::Focus, form.ratios->Editor(), -1}));
    QCOMPARE(form.ratios->Editor()->accessibleName(), QStringLiteral("R2 比率(%)"));
}

// Qt tells of the grid taking the focus; the cell that then has it follows.
void TestStringGridAccessible::focusLandsOnTheCurrentCell()
{
    Form form;
    QVERIFY(form.Show());
    form.ratios->setFocus();
    EventRecorder recorder;
    form.table->setFocus(Qt::TabFocusReason);
    QVERIFY(EventRecorder::Of(QAccessible::Focus).isEmpty());
    QTRY_COMPARE(EventRecorder::Of(QAccessible::Focus), (QList<Told>{{QAccessible::Focus, form.table, 10}}));
}

void TestStringGridAccessible::editorIsNamedByItsCell()
{
    Form form;
    QVERIFY(form.Show());
    QLineEdit* editor = form.ratios->Editor();
    QVERIFY(editor);
    QCOMPARE(editor->accessibleName(), QStringLiteral("R1 比率(%)"));
    form.ratios->setToolTip(QStringLiteral("比率を入力"));
    form.ratios->SetRow(3);
    QCOMPARE(editor->accessibleName(), QStringLiteral("R2 比率(%)"));
    QCOMPARE(Face(editor)->text(QAccessible::Description), QStringLiteral("比率を入力"));
    // A line renamed in the grid beside names the editor from its next
    // place on.
    form.table->SetCell(0, 2, QStringLiteral("R9"));
    form.ratios->SetRow(2);
    QCOMPARE(editor->accessibleName(), QStringLiteral("R9 比率(%)"));
    // A cell without headers lends the editor the grid's own name.
    form.ratios->SetRowHeadersFrom(nullptr);
    form.ratios->setAccessibleName(QStringLiteral("比率"));
    form.ratios->SetCell(0, 0, QString());
    QCOMPARE(editor->accessibleName(), QStringLiteral("比率"));
}

void TestStringGridAccessible::shapeChangesAreTold()
{
    Form form;
    QAccessibleTableInterface* table = Table(form.table);
    QAccessibleInterface* lastRow = table->cellAt(1, 0);
    QVERIFY(lastRow->isValid());
    EventRecorder recorder;
    form.table->SetRowCount(3);
    // A grid not yet shown is filled unheard; its shape is still told.
    form.table->SetCell(3, 2, QStringLiteral("1"));
    QCOMPARE(EventRecorder::Events(), (QList<Told>{{QAccessible::TableModelChanged, form.table, -1}}));
    QCOMPARE(table->rowCount(), 1);
    QVERIFY(!table->cellAt(1, 0));
    // A cell a reader still holds is no longer valid; one still in the grid
    // is the same cell as before.
    QVERIFY(!lastRow->isValid());
    QAccessibleInterface* first = table->cellAt(0, 0);
    form.table->SetColCount(5);
    QCOMPARE(table->cellAt(0, 0), first);
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Ｓ"));
    QCOMPARE(Face(form.table)->childCount(), 5 * 3 + 1);
}

QTEST_MAIN(TestStringGridAccessible)
#include "tst_stringgridaccessible.moc"
