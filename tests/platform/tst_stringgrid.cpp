/*
 * GUI tests check TStringGrid, a cell grid with fixed and scrollable rows and columns, through its
 * setters, its callbacks and the pixels it paints. Form places the grid between two line edits, as
 * a window would, and records every key the grid lets through; Shape gives the grid uneven cell
 * sizes in a small view so positions can be worked out by hand. Screenshots from Shot are checked
 * pixel by pixel with Mismatch and HasInk. The cases cover cell rectangles, drawing and clipping,
 * mouse and key moves with the select-cell handler, the in-cell editor, tab order and the top-left
 * callback.
 */
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

// Registers the enum with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(TStringGrid::GridLines)

namespace {

using Cells = QList<QPoint>;

// A window as the program builds them: controls placed by hand, the grid
// between two line edits in tab order. It records the keys that reach it.
class Form : public QWidget {
public:
    Form()
    {
        // Geometries are set by hand: before at the top, the grid 400 x 200 at y 30, after at y
        // 240, all inside a 420 x 270 window.
        before = new QLineEdit(this);
        before->setObjectName(QStringLiteral("before"));
        before->setGeometry(0, 0, 80, 20);
        grid = new TStringGrid(this);
        grid->setObjectName(QStringLiteral("grid"));
        // Without a frame the viewport is the full 400 x 200, which the pixel coordinates in the
        // tests assume.
        grid->setFrameStyle(QFrame::NoFrame);
        grid->setGeometry(0, 30, 400, 200);
        after = new QLineEdit(this);
        after->setObjectName(QStringLiteral("after"));
        after->setGeometry(0, 240, 80, 20);
        resize(420, 270);
    }

    bool Show()
    {
        show();
        activateWindow();
        // Active, not just exposed, so focus changes and key events reach the widgets.
        return QTest::qWaitForWindowActive(this);
    }

    QLineEdit* before;
    TStringGrid* grid;
    QLineEdit* after;
    // Keys that no child handled and that propagated up to the window, in arrival order.
    QList<int> seenKeys;

protected:
    // The handler only records, so a test can tell whether the grid or its editor let a key
    // through.
    void keyPressEvent(QKeyEvent* event) override { seenKeys.append(event->key()); }
};

// Uneven columns and rows, down to 2 pixels, in a 100 x 50 view without
// scroll bars: columns 30, 2, 40, 50, 60 wide, rows 20, 2, 10, 12, 14 high.
void Shape(TStringGrid& grid)
{
    // With a line after each cell, columns start at x 0, 31, 34, 75, 126 and rows at y 0, 21, 24,
    // 35, 48, so only columns 0-3 and rows 0-4 reach into the 100 x 50 view.
    const int widths[] = {30, 2, 40, 50, 60};
    const int heights[] = {20, 2, 10, 12, 14};
    for (int i = 0; i < 5; ++i) {
        grid.SetColWidth(i, widths[i]);
        grid.SetRowHeight(i, heights[i]);
    }
    // Without scroll bars the viewport is exactly the geometry set next.
    grid.SetScrollBars(false);
    grid.setGeometry(0, 30, 100, 50);
}

QImage Shot(const TStringGrid& grid)
{
    // The viewport's image uses the same coordinates as CellRect.
    return grid.viewport()->grab().toImage();
}

// The first pixel of `area` that is not `expected`, or an empty string.
QString Mismatch(const QImage& image, const QRect& area, QColor expected)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor seen = image.pixelColor(x, y);
            // Only rgb is compared, so alpha does not count.
            if (seen.rgb() != expected.rgb())
                return QStringLiteral("(%1,%2) is %3, not %4").arg(x).arg(y).arg(seen.name(), expected.name());
        }
    }
    return {};
}

// Whether some pixel of `area` is near `ink`: glyph edges are blended
// with the background, the stems come within a few steps of the ink.
bool HasInk(const QImage& image, const QRect& area, QColor ink)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor seen = image.pixelColor(x, y);
            // The largest channel difference; 48 lets blended glyph edges near the ink count,
            // while a white pixel is 255 away from the red ink used here and never does.
            const int distance = std::max({std::abs(seen.red() - ink.red()), std::abs(seen.green() - ink.green()),
                                           std::abs(seen.blue() - ink.blue())});
            if (distance <= 48)
                return true;
        }
    }
    return false;
}

QColor HandlerColour(int col, int row)
{
    // A different colour for each cell of the 5 x 5 shape: red and green each step by 40, from 20
    // to 180.
    return QColor(20 + 40 * col, 20 + 40 * row, 90);
}

// Expected colours of lines between scrollable cells and of lines that border a fixed cell.
const QColor kScrollLine(192, 192, 192);
const QColor kFixedLine(128, 128, 128);

} // namespace

class TestStringGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void cellSource();
    void cellRect_data();
    void cellRect();
    void drawHandlerFillsCellRect_data();
    void drawHandlerFillsCellRect();
    void ordinaryDrawing_data();
    void ordinaryDrawing();
    void textStaysInItsCell();
    void mouseSelect_data();
    void mouseSelect();
    void keyMoves_data();
    void keyMoves();
    void setColAsksHandler();
    void shrinkingKeepsCurrentCellValid();
    void editorOpens_data();
    void editorOpens();
    void editorTypingWritesCell();
    void alwaysShownEditorFollowsCurrentCell();
    void editorHidesWhileItsCellIsScrolledOut();
    void editorArrowKeys_data();
    void editorArrowKeys();
    void enterReachesWindow_data();
    void enterReachesWindow();
    void tabPassesThrough_data();
    void tabPassesThrough();
    void topLeftChangedBySetters();
    void topLeftChangedByScrollBar();
    void cursorFollowingWithoutScrollBars();
    void movesBeforeShowUseTheGridsGeometry();
};

void TestStringGrid::defaults()
{
    Form form;
    QVERIFY(form.Show());
    TStringGrid& grid = *form.grid;
    QCOMPARE(grid.ColCount(), 5);
    QCOMPARE(grid.RowCount(), 5);
    QCOMPARE(grid.FixedCols(), 1);
    QCOMPARE(grid.FixedRows(), 1);
    QCOMPARE(grid.Col(), 1);
    QCOMPARE(grid.Row(), 1);
    QCOMPARE(grid.Lines(), TStringGrid::GridLines::Both);
    QCOMPARE(grid.Color(), QColor(255, 255, 255));
    QCOMPARE(grid.FixedColor(), QColor(240, 240, 240));
    QCOMPARE(grid.frameStyle(), int(QFrame::NoFrame));
    // A grid made without a parent keeps the styled, sunken frame; only Form removes it.
    QCOMPARE(TStringGrid().frameStyle(), int(QFrame::StyledPanel | QFrame::Sunken));
    // Default cells are 64 x 24 with a 1-pixel line after each, so column 1 starts at 64 + 1 = 65
    // and row 1 at 24 + 1 = 25; cell (4, 4) starts at 4 x 65 = 260 and 4 x 25 = 100.
    QCOMPARE(grid.CellRect(1, 1), QRect(65, 25, 64, 24));
    QCOMPARE(grid.CellRect(4, 4), QRect(260, 100, 64, 24));

    // Fewer fixed columns or rows: the current cell still starts right
    // after them, and so does the view.
    TStringGrid plain;
    // With no fixed column and two fixed rows, the first scrollable cell is (0, 2).
    plain.SetFixedCols(0);
    plain.SetFixedRows(2);
    QCOMPARE(plain.Col(), 0);
    QCOMPARE(plain.Row(), 2);
    QCOMPARE(plain.LeftCol(), 0);
    QCOMPARE(plain.TopRow(), 2);

    // A new default size replaces sizes set one by one.
    grid.SetColWidth(1, 10);
    grid.SetRowHeight(1, 5);
    grid.SetDefaultColWidth(30);
    grid.SetDefaultRowHeight(16);
    QCOMPARE(grid.ColWidth(1), 30);
    QCOMPARE(grid.RowHeight(1), 16);
    // With 30 x 16 cells, cell (2, 2) starts at 2 x 31 = 62 and 2 x 17 = 34.
    QCOMPARE(grid.CellRect(2, 2), QRect(62, 34, 30, 16));
}

void TestStringGrid::cellRect_data()
{
    using L = TStringGrid::GridLines;
    QTest::addColumn<L>("lines");
    QTest::addColumn<int>("leftCol");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QRect>("rect");

    QTest::newRow("fixed corner") << L::Both << 1 << 1 << QPoint(0, 0) << QRect(0, 0, 30, 20);
    QTest::newRow("2-pixel cell") << L::Both << 1 << 1 << QPoint(1, 1) << QRect(31, 21, 2, 2);
    // With both lines, column 2 starts after 30 + 1 + 2 + 1 = 34 and row 2 after 20 + 1 + 2 + 1 =
    // 24.
    QTest::newRow("after the 2-pixel cell") << L::Both << 1 << 1 << QPoint(2, 2) << QRect(34, 24, 40, 10);
    // Cell (3, 4) starts at x 34 + 40 + 1 = 75 and y 35 + 12 + 1 = 48; it runs past the view's
    // right and bottom edges and is still returned whole.
    QTest::newRow("partly in view") << L::Both << 1 << 1 << QPoint(3, 4) << QRect(75, 48, 50, 14);
    // Column 4 would start at 75 + 50 + 1 = 126, outside the 100-pixel view, so its rectangle is
    // empty.
    QTest::newRow("right of the view") << L::Both << 1 << 1 << QPoint(4, 1) << QRect();
    QTest::newRow("outside the grid") << L::Both << 1 << 1 << QPoint(5, 1) << QRect();
    // Without lines nothing is added between cells: 30 + 2 = 32 and 20 + 2 = 22.
    QTest::newRow("no lines") << L::None << 1 << 1 << QPoint(2, 2) << QRect(32, 22, 40, 10);
    QTest::newRow("no lines, right of the view") << L::None << 1 << 1 << QPoint(4, 2) << QRect();
    QTest::newRow("vertical lines") << L::Vertical << 1 << 1 << QPoint(2, 2) << QRect(34, 22, 40, 10);
    QTest::newRow("horizontal lines") << L::Horizontal << 1 << 1 << QPoint(2, 2) << QRect(32, 24, 40, 10);
    // Scrolled to column 3 and row 3, those follow the fixed column and row directly: x 30 + 1 =
    // 31, y 20 + 1 = 21.
    QTest::newRow("scrolled, first scrollable") << L::Both << 3 << 3 << QPoint(3, 3) << QRect(31, 21, 50, 12);
    QTest::newRow("scrolled, last") << L::Both << 3 << 3 << QPoint(4, 4) << QRect(82, 34, 60, 14);
    QTest::newRow("scrolled, fixed column stays") << L::Both << 3 << 3 << QPoint(0, 3) << QRect(0, 21, 30, 12);
    QTest::newRow("scrolled, fixed row stays") << L::Both << 3 << 3 << QPoint(3, 0) << QRect(31, 0, 50, 20);
    QTest::newRow("scrolled out") << L::Both << 3 << 3 << QPoint(2, 2) << QRect();
    // Column 1 is left of the left column, so the cell is hidden although its row is in view.
    QTest::newRow("scrolled out to the left only") << L::Both << 3 << 1 << QPoint(1, 1) << QRect();
    // Right of the fixed column are 100 - 31 = 69 pixels; column 4 (60) fits whole but columns 3
    // and 4 need 111, so a left column of 9 is clamped to 4.
    QTest::newRow("left column clamped to the last that fills") << L::Both << 9 << 1 << QPoint(4, 1) << QRect(31, 21, 60, 2);
    // Below the fixed row are 50 - 21 = 29 pixels; rows 3 and 4 need 12 + 1 + 14 = 27, adding row
    // 2 would need 38, so a top row of 9 is clamped to 3.
    QTest::newRow("top row clamped to the last that fills") << L::Both << 1 << 9 << QPoint(1, 3) << QRect(31, 21, 2, 12);
}

void TestStringGrid::cellRect()
{
    QFETCH(TStringGrid::GridLines, lines);
    QFETCH(int, leftCol);
    QFETCH(int, topRow);
    QFETCH(QPoint, cell);
    QFETCH(QRect, rect);

    Form form;
    Shape(*form.grid);
    QVERIFY(form.Show());
    // Checks Shape took effect before any position is trusted.
    QCOMPARE(form.grid->viewport()->size(), QSize(100, 50));
    form.grid->SetGridLines(lines);
    // Left column and top row are set after showing, so the clamping works on the real viewport
    // size.
    form.grid->SetLeftCol(leftCol);
    form.grid->SetTopRow(topRow);
    QCOMPARE(form.grid->CellRect(cell.x(), cell.y()), rect);
}

void TestStringGrid::drawHandlerFillsCellRect_data()
{
    using L = TStringGrid::GridLines;
    QTest::addColumn<L>("lines");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("cellsInView");

    // Unscrolled, columns 0-3 and rows 0-4 reach into the view: 4 x 5 = 20 cells drawn.
    QTest::newRow("both") << L::Both << 1 << 20;
    QTest::newRow("none") << L::None << 1 << 20;
    QTest::newRow("vertical") << L::Vertical << 1 << 20;
    QTest::newRow("horizontal") << L::Horizontal << 1 << 20;
    // Scrolled to 3, only columns 0, 3, 4 and rows 0, 3, 4 remain: 3 x 3 = 9 cells.
    QTest::newRow("both, scrolled") << L::Both << 3 << 9;
}

// Every cell is filled by the handler, over-reaching its rectangle: the
// clip keeps each fill exactly on its cell and the grid lines in between.
void TestStringGrid::drawHandlerFillsCellRect()
{
    QFETCH(TStringGrid::GridLines, lines);
    QFETCH(int, scroll);
    QFETCH(int, cellsInView);

    Form form;
    TStringGrid& grid = *form.grid;
    Shape(grid);
    QHash<QPoint, QRect> drawn;
    // The handler records each rectangle and fills 3 pixels past it on every side, so a missing
    // clip would paint over lines and neighbours.
    grid.SetOnDrawCell([&](QPainter& painter, int col, int row, const QRect& rect, TStringGrid::DrawState) {
        drawn.insert(QPoint(col, row), rect);
        painter.fillRect(rect.adjusted(-3, -3, 3, 3), HandlerColour(col, row));
    });
    QVERIFY(form.Show());
    grid.SetGridLines(lines);
    grid.SetLeftCol(scroll);
    grid.SetTopRow(scroll);
    // Cells drawn while showing and scrolling are dropped, so only the paint of the grab below is
    // counted.
    drawn.clear();
    const QImage image = Shot(grid);

    QCOMPARE(drawn.size(), cellsInView);
    const QRect view(QPoint(0, 0), grid.viewport()->size());
    const bool vertical = lines == TStringGrid::GridLines::Vertical || lines == TStringGrid::GridLines::Both;
    const bool horizontal = lines == TStringGrid::GridLines::Horizontal || lines == TStringGrid::GridLines::Both;
    for (auto it = drawn.cbegin(); it != drawn.cend(); ++it) {
        const QPoint cell = it.key();
        const QRect rect = grid.CellRect(cell.x(), cell.y());
        QCOMPARE(it.value(), rect);
        // Clipped to the view, because cells on the right and bottom edge reach past it.
        QCOMPARE(Mismatch(image, rect & view, HandlerColour(cell.x(), cell.y())), QString());
        // A line that borders a fixed cell in either direction uses the fixed colour.
        const QColor line = cell.x() < grid.FixedCols() || cell.y() < grid.FixedRows() ? kFixedLine : kScrollLine;
        // The vertical line right of a cell is one pixel taller when horizontal lines exist,
        // covering the crossing point below the cell's corner.
        const QRect right(rect.right() + 1, rect.top(), 1, rect.height() + (horizontal ? 1 : 0));
        const QRect below(rect.left(), rect.bottom() + 1, rect.width() + (vertical ? 1 : 0), 1);
        if (vertical)
            QCOMPARE(Mismatch(image, right & view, line), QString());
        if (horizontal)
            QCOMPARE(Mismatch(image, below & view, line), QString());
    }
}

void TestStringGrid::ordinaryDrawing_data()
{
    QTest::addColumn<bool>("focused");
    QTest::newRow("grid without the focus") << false;
    QTest::newRow("grid with the focus") << true;
}

// The grid's own look: fixed and scrollable backgrounds, the lines, and
// the current cell highlighted only while the focus is elsewhere.
void TestStringGrid::ordinaryDrawing()
{
    QFETCH(bool, focused);

    Form form;
    TStringGrid& grid = *form.grid;
    const QColor color(250, 250, 200);
    const QColor fixedColor(200, 220, 240);
    grid.SetColor(color);
    grid.SetFixedColor(fixedColor);
    QHash<QPoint, TStringGrid::DrawState> states;
    grid.SetOnDrawCell([&](QPainter&, int col, int row, const QRect&, TStringGrid::DrawState state) {
        states.insert(QPoint(col, row), state);
    });
    QVERIFY(form.Show());
    if (focused)
        grid.setFocus();
    else
        form.before->setFocus();
    QCOMPARE(grid.hasFocus(), focused);
    const QImage image = Shot(grid);

    const QRect current = grid.CellRect(1, 1);
    // Unfocused, the current cell takes the palette's highlight; focused, it keeps the grid colour
    // and gets a focus rectangle instead.
    const QColor currentBackground = focused ? color : grid.palette().color(QPalette::Highlight);
    // 3 pixels in from each edge leaves room for the focus rectangle.
    QCOMPARE(Mismatch(image, current.adjusted(3, 3, -3, -3), currentBackground), QString());
    // The dotted focus rectangle runs one pixel inside the cell.
    const QRect focusEdge(current.left() + 1, current.top() + 1, 1, current.height() - 2);
    // The focus edge differs from the background only when the grid has the focus.
    QCOMPARE(Mismatch(image, focusEdge, currentBackground).isEmpty(), !focused);

    QCOMPARE(Mismatch(image, grid.CellRect(2, 2).adjusted(1, 1, -1, -1), color), QString());
    QCOMPARE(Mismatch(image, grid.CellRect(0, 2).adjusted(1, 1, -1, -1), fixedColor), QString());
    QCOMPARE(Mismatch(image, grid.CellRect(2, 0).adjusted(1, 1, -1, -1), fixedColor), QString());
    // Columns end at 4 x 65 + 64 = 324, so from x 330 the grid colour fills even the fixed row's
    // height.
    QCOMPARE(Mismatch(image, QRect(330, 10, 60, 150), color), QString()); // beyond the last column
    // Column 0 spans 0-63, so x 64 is the line after it; y 30 is inside row 1. Row 0 spans 0-23,
    // so y 24 below is the line under it.
    QCOMPARE(image.pixelColor(64, 30), kFixedLine);  // after the fixed column
    QCOMPARE(image.pixelColor(80, 24), kFixedLine);  // below the fixed row
    // x 129 and y 49 are the lines after column 1 and row 1, which border only scrollable cells.
    QCOMPARE(image.pixelColor(129, 30), kScrollLine);
    QCOMPARE(image.pixelColor(80, 49), kScrollLine);

    const TStringGrid::DrawState state = states.value(QPoint(1, 1));
    QCOMPARE(state.fixed, false);
    QCOMPARE(state.focused, focused);
    // The draw state marks the current cell selected only while the grid lacks the focus, matching
    // the highlight seen above.
    QCOMPARE(state.selected, !focused);
    QCOMPARE(states.value(QPoint(2, 2)).selected || states.value(QPoint(2, 2)).focused, false);
    QVERIFY(states.value(QPoint(0, 1)).fixed);
    QVERIFY(states.value(QPoint(1, 0)).fixed);
    QVERIFY(!states.value(QPoint(2, 2)).fixed);
}

// Text starts 2 pixels in, in the text colour, and a long text is cut at
// the cell's edge rather than running into its neighbour.
void TestStringGrid::textStaysInItsCell()
{
    Form form;
    TStringGrid& grid = *form.grid;
    QPalette palette = grid.palette();
    const QColor ink(200, 0, 0);
    palette.setColor(QPalette::Text, ink);
    grid.setPalette(palette);
    grid.SetCell(2, 2, QStringLiteral("HHHHHHHHHHHHHHHHHHHHHHHH"));
    QVERIFY(form.Show());
    // Focus elsewhere highlights only cell (1, 1); cell (2, 2) keeps the white background these
    // checks expect.
    form.before->setFocus();
    const QImage image = Shot(grid);

    const QRect cell = grid.CellRect(2, 2);
    const QColor white(255, 255, 255);
    QVERIFY(HasInk(image, cell, ink));
    // The top 2 rows and left 2 columns of the cell stay white, so the text starts 2 pixels in.
    QCOMPARE(Mismatch(image, QRect(cell.left(), cell.top(), cell.width(), 2), white), QString());
    QCOMPARE(Mismatch(image, QRect(cell.left(), cell.top(), 2, cell.height()), white), QString());
    // The whole neighbouring cell is white: the long text is cut at its own cell.
    QCOMPARE(Mismatch(image, grid.CellRect(3, 2), white), QString());
}

void TestStringGrid::mouseSelect_data()
{
    QTest::addColumn<QPoint>("press");    // a point in viewport coordinates
    QTest::addColumn<QPoint>("current");  // the current cell afterwards
    QTest::addColumn<Cells>("asked");

    // Cells are 64 x 24 with a line after each; (2, 1) is refused.
    QTest::newRow("scrollable cell") << QPoint(200, 60) << QPoint(3, 2) << Cells{{3, 2}};
    // (150, 30) is in column 2 (130-193) and row 1; the handler refuses it, so it is asked but the
    // current cell stays (1, 1).
    QTest::newRow("refused cell") << QPoint(150, 30) << QPoint(1, 1) << Cells{{2, 1}};
    QTest::newRow("fixed column") << QPoint(10, 60) << QPoint(1, 1) << Cells{};
    QTest::newRow("fixed row") << QPoint(200, 10) << QPoint(1, 1) << Cells{};
    // Clicking the current cell, a fixed cell or beyond the last column asks nothing.
    QTest::newRow("current cell") << QPoint(70, 30) << QPoint(1, 1) << Cells{};
    // x 194 and y 74 are the lines after column 2 and row 2; a click there picks cell (2, 2).
    QTest::newRow("line after a cell") << QPoint(194, 74) << QPoint(2, 2) << Cells{{2, 2}};
    QTest::newRow("beyond the last column") << QPoint(380, 60) << QPoint(1, 1) << Cells{};
}

void TestStringGrid::mouseSelect()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, current);
    QFETCH(Cells, asked);

    Form form;
    TStringGrid& grid = *form.grid;
    Cells seen;
    grid.SetOnSelectCell([&](int col, int row) {
        seen.append(QPoint(col, row));
        return QPoint(col, row) != QPoint(2, 1);
    });
    QVERIFY(form.Show());
    form.before->setFocus();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, press);
    QCOMPARE(seen, asked);
    QCOMPARE(QPoint(grid.Col(), grid.Row()), current);
    // The click moves the focus from before to the grid; this is checked only where the cell
    // changed.
    if (current != QPoint(1, 1))
        QVERIFY(grid.hasFocus());
}

void TestStringGrid::keyMoves_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPoint>("refused");
    QTest::addColumn<QPoint>("current");

    // 5 columns, 20 rows; a page is the 7 rows wholly in view.
    const Qt::KeyboardModifiers none;
    // (-1, -1) means no cell is refused and the asked list is not checked.
    const QPoint nothing(-1, -1);
    QTest::newRow("left") << QPoint(2, 2) << int(Qt::Key_Left) << none << nothing << QPoint(1, 2);
    QTest::newRow("right") << QPoint(2, 2) << int(Qt::Key_Right) << none << nothing << QPoint(3, 2);
    QTest::newRow("up") << QPoint(2, 2) << int(Qt::Key_Up) << none << nothing << QPoint(2, 1);
    QTest::newRow("down") << QPoint(2, 2) << int(Qt::Key_Down) << none << nothing << QPoint(2, 3);
    QTest::newRow("left stops at the fixed column") << QPoint(1, 2) << int(Qt::Key_Left) << none << nothing << QPoint(1, 2);
    QTest::newRow("up stops at the fixed row") << QPoint(2, 1) << int(Qt::Key_Up) << none << nothing << QPoint(2, 1);
    QTest::newRow("right stops at the last column") << QPoint(4, 2) << int(Qt::Key_Right) << none << nothing << QPoint(4, 2);
    QTest::newRow("home") << QPoint(3, 2) << int(Qt::Key_Home) << none << nothing << QPoint(1, 2);
    QTest::newRow("end") << QPoint(2, 2) << int(Qt::Key_End) << none << nothing << QPoint(4, 2);
    QTest::newRow("ctrl+home") << QPoint(3, 5) << int(Qt::Key_Home) << Qt::KeyboardModifiers(Qt::ControlModifier) << nothing << QPoint(1, 1);
    QTest::newRow("ctrl+end") << QPoint(2, 2) << int(Qt::Key_End) << Qt::KeyboardModifiers(Qt::ControlModifier) << nothing << QPoint(4, 19);
    // 200 pixels less the 25 of the fixed row leave 175, room for 7 whole rows, so page down from
    // row 2 goes to 9.
    QTest::newRow("page down") << QPoint(2, 2) << int(Qt::Key_PageDown) << none << nothing << QPoint(2, 9);
    // 15 + 7 = 22 is clamped to the last row, 19; page up from 5 likewise stops at 1.
    QTest::newRow("page down stops at the last row") << QPoint(2, 15) << int(Qt::Key_PageDown) << none << nothing << QPoint(2, 19);
    QTest::newRow("page up stops at the fixed row") << QPoint(2, 5) << int(Qt::Key_PageUp) << none << nothing << QPoint(2, 1);
    // A refused target is asked once and the current cell stays put.
    QTest::newRow("right refused") << QPoint(2, 2) << int(Qt::Key_Right) << none << QPoint(3, 2) << QPoint(2, 2);
    QTest::newRow("down refused") << QPoint(2, 2) << int(Qt::Key_Down) << none << QPoint(2, 3) << QPoint(2, 2);
    QTest::newRow("page down refused") << QPoint(2, 2) << int(Qt::Key_PageDown) << none << QPoint(2, 9) << QPoint(2, 2);
}

void TestStringGrid::keyMoves()
{
    QFETCH(QPoint, start);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QPoint, refused);
    QFETCH(QPoint, current);

    Form form;
    TStringGrid& grid = *form.grid;
    grid.SetRowCount(20);
    QVERIFY(form.Show());
    grid.setFocus();
    // The start cell is chosen before the handler is set, so that move is not recorded.
    QVERIFY(grid.SelectCell(start.x(), start.y()));
    Cells asked;
    grid.SetOnSelectCell([&](int col, int row) {
        asked.append(QPoint(col, row));
        return QPoint(col, row) != refused;
    });
    QTest::keyClick(&grid, Qt::Key(key), modifiers);
    QCOMPARE(QPoint(grid.Col(), grid.Row()), current);
    if (refused != QPoint(-1, -1))
        QCOMPARE(asked, Cells{refused});
    // Every move key is handled by the grid and none reaches the window.
    QVERIFY(!form.seenKeys.contains(key));
}

void TestStringGrid::setColAsksHandler()
{
    TStringGrid grid;
    Cells asked;
    grid.SetOnSelectCell([&](int col, int row) {
        asked.append(QPoint(col, row));
        return col != 3;
    });

    // Refused column 3: the handler is asked with the current row 1, and Col stays 1.
    QVERIFY(!grid.SetCol(3));
    QCOMPARE(grid.Col(), 1);
    QVERIFY(grid.SetCol(2));
    QCOMPARE(grid.Col(), 2);
    QVERIFY(grid.SetCol(2)); // already there: the handler is not asked
    // A fixed column, a column past the end and a negative row fail without asking the handler.
    QVERIFY(!grid.SetCol(0));
    QVERIFY(!grid.SetCol(5));
    QVERIFY(!grid.SetRow(-1));
    QVERIFY(grid.SetRow(3));
    QVERIFY(grid.SelectCell(4, 4));
    // SetRow(3) asks with the current column, 2; SelectCell asks once for the whole target.
    QCOMPARE(asked, (Cells{{3, 1}, {2, 1}, {2, 3}, {4, 4}}));
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(4, 4));
}

void TestStringGrid::shrinkingKeepsCurrentCellValid()
{
    TStringGrid grid;
    grid.SetCell(2, 2, QStringLiteral("stays"));
    grid.SetCell(4, 4, QStringLiteral("dropped"));
    QVERIFY(grid.SelectCell(4, 4));
    // Shrinking to 3 x 3 moves the current cell (4, 4) to the new last cell (2, 2) and drops texts
    // outside.
    grid.SetColCount(3);
    grid.SetRowCount(3);
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(2, 2));
    QCOMPARE(grid.Cell(2, 2), QStringLiteral("stays"));
    grid.SetColCount(5);
    grid.SetRowCount(5);
    // Growing again brings back empty cells, not the dropped text.
    QCOMPARE(grid.Cell(4, 4), QString());
    // Writes outside the grid are ignored.
    grid.SetCell(9, 9, QStringLiteral("ignored"));
    QCOMPARE(grid.Cell(9, 9), QString());

    // A grid of one row keeps it scrollable: the fixed row goes.
    grid.SetRowCount(1);
    QCOMPARE(grid.FixedRows(), 0);
    QCOMPARE(grid.Row(), 0);
    // With 5 columns, 4 fixed leave only column 4 scrollable, and the current column moves there.
    grid.SetFixedCols(4);
    QCOMPARE(grid.FixedCols(), 4);
    QCOMPARE(grid.Col(), 4);
}

void TestStringGrid::editorOpens_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("cellText");
    QTest::addColumn<QStringList>("edits");

    // F2 opens the editor on the current cell's text without reporting an edit.
    QTest::newRow("F2 shows the text") << true << int(Qt::Key_F2) << QStringLiteral("old") << QStringList();
    // A printable key opens the editor with the key's text in place of the old one, reports it
    // once and writes it to the cell.
    QTest::newRow("typing replaces the text") << true << int(Qt::Key_X) << QStringLiteral("x") << QStringList{QStringLiteral("x")};
    QTest::newRow("F2 without editing") << false << int(Qt::Key_F2) << QStringLiteral("old") << QStringList();
    QTest::newRow("typing without editing") << false << int(Qt::Key_X) << QStringLiteral("old") << QStringList();
}

void TestStringGrid::editorOpens()
{
    QFETCH(bool, editing);
    QFETCH(int, key);
    QFETCH(QString, cellText);
    QFETCH(QStringList, edits);

    Form form;
    TStringGrid& grid = *form.grid;
    grid.SetEditing(editing);
    grid.SetCell(1, 1, QStringLiteral("old"));
    QStringList seen;
    grid.SetOnSetEditText([&](int col, int row, const QString& text) {
        QCOMPARE(QPoint(col, row), QPoint(1, 1));
        seen.append(text);
    });
    QVERIFY(form.Show());
    grid.setFocus();
    QCOMPARE(grid.Editor(), nullptr);
    QTest::keyClick(&grid, Qt::Key(key));

    QCOMPARE(grid.Cell(1, 1), cellText);
    QCOMPARE(seen, edits);
    // Without editing the grid has no use for the key: the window gets it.
    QCOMPARE(form.seenKeys, editing ? QList<int>() : QList<int>{key});
    if (!editing) {
        QCOMPARE(grid.Editor(), nullptr);
        return;
    }
    QLineEdit* editor = grid.Editor();
    QVERIFY(editor);
    QCOMPARE(editor->text(), cellText);
    // The editor covers the current cell exactly and is a child of the viewport, so it shares the
    // cells' coordinates.
    QCOMPARE(editor->geometry(), grid.CellRect(1, 1));
    QCOMPARE(editor->parentWidget(), grid.viewport());
    QCOMPARE(editor->objectName(), QStringLiteral("gridEditor"));
    QCOMPARE(QApplication::focusWidget(), editor);
}

void TestStringGrid::editorTypingWritesCell()
{
    Form form;
    TStringGrid& grid = *form.grid;
    grid.SetEditing(true);
    grid.SetCell(2, 1, QStringLiteral("old"));
    QVERIFY(grid.SetCol(2));
    QStringList cellAtCall;
    QStringList texts;
    grid.SetOnSetEditText([&](int col, int row, const QString& text) {
        // Reading the cell inside the callback shows the cell is written before the callback runs.
        cellAtCall.append(grid.Cell(col, row));
        texts.append(text);
    });
    QVERIFY(form.Show());
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_F2);
    grid.SetEditing(true); // saying it again leaves the open editor alone
    QLineEdit* editor = grid.Editor();
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("ab"));
    QTest::keyClick(editor, Qt::Key_Backspace);
    // One report per change: "a", then "ab", then "a" after Backspace.
    const QStringList expected{QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("a")};
    QCOMPARE(texts, expected);
    QCOMPARE(cellAtCall, expected);
    QCOMPARE(grid.Cell(2, 1), QStringLiteral("a"));

    // Escape closes the editor without taking back what was already written, and the focus returns
    // to the grid; the key does not reach the window.
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(grid.Editor(), nullptr);
    QVERIFY(grid.hasFocus());
    QCOMPARE(grid.Cell(2, 1), QStringLiteral("a"));
    QVERIFY(form.seenKeys.isEmpty());
}

void TestStringGrid::alwaysShownEditorFollowsCurrentCell()
{
    Form form;
    TStringGrid& grid = *form.grid;
    grid.SetCell(1, 1, QStringLiteral("first"));
    grid.SetCell(2, 1, QStringLiteral("second"));
    grid.SetEditing(true);
    // With the editor always shown, it exists as soon as the grid is shown, on the current cell.
    grid.SetAlwaysShowEditor(true);
    int edits = 0;
    grid.SetOnSetEditText([&](int, int, const QString&) { ++edits; });
    QVERIFY(form.Show());

    QLineEdit* editor = grid.Editor();
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->geometry(), grid.CellRect(1, 1));
    QCOMPARE(editor->text(), QStringLiteral("first"));
    grid.setFocus();
    // Focusing the grid passes the focus on to its editor.
    QCOMPARE(QApplication::focusWidget(), editor);

    QVERIFY(grid.SetCol(2));
    // Moving the current cell reuses the same editor, moved and loaded with the new cell's text.
    QCOMPARE(grid.Editor(), editor);
    QCOMPARE(editor->geometry(), grid.CellRect(2, 1));
    QCOMPARE(editor->text(), QStringLiteral("second"));
    // Writing the current cell from code updates the shown editor's text.
    grid.SetCell(2, 1, QStringLiteral("changed"));
    QCOMPARE(editor->text(), QStringLiteral("changed"));

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(3, 3).center());
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(3, 3));
    QCOMPARE(editor->geometry(), grid.CellRect(3, 3));
    QCOMPARE(editor->text(), QString());
    QCOMPARE(QApplication::focusWidget(), editor);
    // Loading cell texts into the editor never counts as an edit.
    QCOMPARE(edits, 0);

    // Turning editing off removes the editor, and typed keys then leave the cell alone.
    grid.SetEditing(false);
    QCOMPARE(grid.Editor(), nullptr);
    QTest::keyClick(&grid, Qt::Key_Z);
    QCOMPARE(grid.Cell(3, 3), QString());
    QCOMPARE(grid.Editor(), nullptr);
}

// Scrolled out, the editor hides and the grid holds the focus for it
// instead of letting it wander to the next control.
void TestStringGrid::editorHidesWhileItsCellIsScrolledOut()
{
    Form form;
    TStringGrid& grid = *form.grid;
    grid.SetRowCount(20);
    grid.SetEditing(true);
    grid.SetAlwaysShowEditor(true);
    QVERIFY(form.Show());
    grid.setFocus();
    QLineEdit* editor = grid.Editor();
    QVERIFY(editor);
    QCOMPARE(QApplication::focusWidget(), editor);

    // Row 1 leaves the view, so Editor() returns null while the grid keeps the focus.
    grid.SetTopRow(5);
    QCOMPARE(grid.CellRect(1, 1), QRect());
    QCOMPARE(grid.Editor(), nullptr);
    QVERIFY(grid.hasFocus());

    grid.SetTopRow(1);
    // Scrolling back brings back the same editor object, with the focus.
    QCOMPARE(grid.Editor(), editor);
    QCOMPARE(editor->geometry(), grid.CellRect(1, 1));
    QCOMPARE(QApplication::focusWidget(), editor);

    // Typing while the cell is out of view brings it back to edit it.
    grid.SetTopRow(5);
    // A key typed while the cell is out of view scrolls it back (top row 1), and the editor takes
    // the key as its new text.
    QTest::keyClick(&grid, Qt::Key_Q);
    QCOMPARE(grid.TopRow(), 1);
    QCOMPARE(grid.Editor(), editor);
    QCOMPARE(grid.Cell(1, 1), QStringLiteral("q"));
}

void TestStringGrid::editorArrowKeys_data()
{
    QTest::addColumn<bool>("always");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("caret"); // -1: all of "abc" selected
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<int>("caretAfter");

    // Up and Down always move to the neighbouring cell, whatever the caret.
    QTest::newRow("down") << true << int(Qt::Key_Down) << 1 << QPoint(2, 3) << -1;
    QTest::newRow("up") << true << int(Qt::Key_Up) << 1 << QPoint(2, 1) << -1;
    // Left moves to the cell before only when the whole text is selected or the caret is at the
    // start; inside the text it only moves the caret.
    QTest::newRow("left, all selected") << true << int(Qt::Key_Left) << -1 << QPoint(1, 2) << -1;
    QTest::newRow("left at the start") << true << int(Qt::Key_Left) << 0 << QPoint(1, 2) << -1;
    QTest::newRow("left inside the text") << true << int(Qt::Key_Left) << 2 << QPoint(2, 2) << 1;
    // Right moves to the next cell only with the caret at the end of "abc".
    QTest::newRow("right at the end") << true << int(Qt::Key_Right) << 3 << QPoint(3, 2) << -1;
    QTest::newRow("right inside the text") << true << int(Qt::Key_Right) << 1 << QPoint(2, 2) << 2;
    // An editor opened by F2 closes on a move and leaves the focus on the grid.
    QTest::newRow("down closes an F2 editor") << false << int(Qt::Key_Down) << 1 << QPoint(2, 3) << -1;
}

void TestStringGrid::editorArrowKeys()
{
    QFETCH(bool, always);
    QFETCH(int, key);
    QFETCH(int, caret);
    QFETCH(QPoint, current);
    QFETCH(int, caretAfter);

    Form form;
    TStringGrid& grid = *form.grid;
    // Each other cell holds "col,row", so the editor's text after a move can be compared with the
    // new cell.
    for (int c = 1; c < 5; ++c)
        for (int r = 1; r < 5; ++r)
            grid.SetCell(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
    grid.SetCell(2, 2, QStringLiteral("abc"));
    QVERIFY(grid.SelectCell(2, 2));
    grid.SetEditing(true);
    grid.SetAlwaysShowEditor(always);
    int edits = 0;
    grid.SetOnSetEditText([&](int, int, const QString&) { ++edits; });
    QVERIFY(form.Show());
    grid.setFocus();
    if (!always)
        QTest::keyClick(&grid, Qt::Key_F2);
    QLineEdit* editor = grid.Editor();
    QVERIFY(editor);
    QCOMPARE(QApplication::focusWidget(), editor);
    if (caret < 0)
        editor->selectAll();
    else
        editor->setCursorPosition(caret);

    QTest::keyClick(editor, Qt::Key(key));
    QCOMPARE(QPoint(grid.Col(), grid.Row()), current);
    // Moves load text into the editor but never report an edit.
    QCOMPARE(edits, 0);
    QVERIFY(form.seenKeys.isEmpty());
    if (caretAfter >= 0) {
        QCOMPARE(editor->cursorPosition(), caretAfter);
        QCOMPARE(editor->text(), QStringLiteral("abc"));
    } else if (always) {
        QCOMPARE(grid.Editor(), editor);
        QCOMPARE(editor->geometry(), grid.CellRect(current.x(), current.y()));
        QCOMPARE(editor->text(), grid.Cell(current.x(), current.y()));
        QCOMPARE(QApplication::focusWidget(), editor);
    } else {
        QCOMPARE(grid.Editor(), nullptr);
        QVERIFY(grid.hasFocus());
    }
}

void TestStringGrid::enterReachesWindow_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("always");
    QTest::addColumn<bool>("pressF2");
    QTest::addColumn<QString>("focus");

    QTest::newRow("grid") << false << false << false << QStringLiteral("grid");
    QTest::newRow("editable grid") << true << false << false << QStringLiteral("grid");
    QTest::newRow("editor after F2") << true << false << true << QStringLiteral("gridEditor");
    QTest::newRow("editor always shown") << true << true << false << QStringLiteral("gridEditor");
}

// The windows take Enter as "next field" in a filter and in themselves;
// the grid and its editor must leave it to them.
void TestStringGrid::enterReachesWindow()
{
    QFETCH(bool, editing);
    QFETCH(bool, always);
    QFETCH(bool, pressF2);
    QFETCH(QString, focus);

    Form form;
    TStringGrid& grid = *form.grid;
    grid.SetEditing(editing);
    grid.SetAlwaysShowEditor(always);
    QVERIFY(form.Show());
    grid.setFocus();
    if (pressF2)
        QTest::keyClick(&grid, Qt::Key_F2);
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QCOMPARE(focused->objectName(), focus);

    QTest::keyClick(focused, Qt::Key_Return);
    QTest::keyClick(focused, Qt::Key_Enter);
    // Both Return and Enter arrive at the window, and the focus stays on the same widget, grid or
    // editor.
    QCOMPARE(form.seenKeys, (QList<int>{Qt::Key_Return, Qt::Key_Enter}));
    QCOMPARE(QApplication::focusWidget(), focused);
}

void TestStringGrid::tabPassesThrough_data()
{
    QTest::addColumn<bool>("always");
    QTest::addColumn<bool>("reordered");
    QTest::addColumn<QString>("middle");
    QTest::newRow("grid") << false << false << QStringLiteral("grid");
    QTest::newRow("always shown editor") << true << false << QStringLiteral("gridEditor");
    // A window sets its tab order after the grids exist, editor and all.
    QTest::newRow("always shown editor, order set afterwards") << true << true << QStringLiteral("gridEditor");
}

// Tab and Backtab walk before -> grid -> after and back; an always shown
// editor stands in for its grid both ways.
void TestStringGrid::tabPassesThrough()
{
    QFETCH(bool, always);
    QFETCH(bool, reordered);
    QFETCH(QString, middle);

    Form form;
    form.grid->SetEditing(true);
    form.grid->SetAlwaysShowEditor(always);
    if (reordered) {
        // The calls link after, before, grid and after in a cycle; the grid is named, not its
        // editor, which must still take the grid's place.
        QWidget::setTabOrder(form.after, form.before);
        QWidget::setTabOrder(form.before, form.grid);
        QWidget::setTabOrder(form.grid, form.after);
    }
    QVERIFY(form.Show());
    form.before->setFocus();
    const auto focusName = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    // Tab twice and Backtab twice should pass the middle stop once in each direction.
    const QStringList expected{middle, QStringLiteral("after"), middle, QStringLiteral("before")};
    QStringList walked;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    walked.append(focusName());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    walked.append(focusName());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    walked.append(focusName());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    walked.append(focusName());
    QCOMPARE(walked, expected);
}

void TestStringGrid::topLeftChangedBySetters()
{
    Form form;
    TStringGrid& grid = *form.grid;
    Shape(grid);
    int changes = 0;
    grid.SetOnTopLeftChanged([&] { ++changes; });
    QVERIFY(form.Show());
    QCOMPARE(changes, 0);

    // The first scroll reports one change.
    grid.SetTopRow(3);
    QCOMPARE(grid.TopRow(), 3);
    QCOMPARE(changes, 1);
    grid.SetTopRow(3);
    // Setting the same top row reports nothing; 9 is clamped to 3, the current value, so that
    // reports nothing either.
    grid.SetTopRow(9); // beyond the last top row that fills the view
    QCOMPARE(grid.TopRow(), 3);
    QCOMPARE(changes, 1);
    grid.SetLeftCol(4);
    QCOMPARE(grid.LeftCol(), 4);
    QCOMPARE(changes, 2);
    // 0 is clamped to 1, the first scrollable row; moving from 3 to 1 is a change and is reported.
    grid.SetTopRow(0); // fixed rows cannot scroll
    QCOMPARE(grid.TopRow(), 1);
    QCOMPARE(changes, 3);
}

void TestStringGrid::topLeftChangedByScrollBar()
{
    Form form;
    TStringGrid& grid = *form.grid;
    grid.SetRowCount(20);
    int changes = 0;
    grid.SetOnTopLeftChanged([&] { ++changes; });
    QVERIFY(form.Show());
    QScrollBar* bar = grid.verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(!grid.horizontalScrollBar()->isVisible());
    // The bar's range starts at the first scrollable row, so its value is the top row.
    QCOMPARE(bar->minimum(), 1);

    // One step scrolls one row and reports one change.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(grid.TopRow(), 2);
    QCOMPARE(changes, 1);
    bar->setValue(bar->maximum());
    QCOMPARE(grid.TopRow(), bar->maximum());
    QCOMPARE(changes, 2);

    // The last top row is the one that shows the last row whole; one less
    // and the last row no longer fits.
    const int height = grid.viewport()->height();
    const QRect last = grid.CellRect(1, 19);
    QVERIFY(!last.isEmpty());
    QVERIFY(last.bottom() < height);
    // Setting the top row from code moves the bar with it and reports one more change.
    grid.SetTopRow(bar->maximum() - 1);
    QCOMPARE(bar->value(), grid.TopRow());
    QCOMPARE(changes, 3);
    const QRect cut = grid.CellRect(1, 19);
    QVERIFY(cut.isEmpty() || cut.bottom() >= height);
}

void TestStringGrid::cursorFollowingWithoutScrollBars()
{
    Form form;
    TStringGrid& grid = *form.grid;
    grid.SetRowCount(20);
    grid.SetColCount(10);
    grid.SetScrollBars(false);
    int changes = 0;
    grid.SetOnTopLeftChanged([&] { ++changes; });
    QVERIFY(form.Show());
    QVERIFY(!grid.verticalScrollBar()->isVisible());
    QVERIFY(!grid.horizontalScrollBar()->isVisible());
    const QRect view(QPoint(0, 0), grid.viewport()->size());
    QCOMPARE(view.size(), QSize(400, 200));

    // Row 19 lies below the view; the top row moves so it is the last of the 7 whole rows: 19 - 7
    // + 1 = 13.
    QVERIFY(grid.SetRow(19));
    QCOMPARE(changes, 1);
    QVERIFY(view.contains(grid.CellRect(1, 19)));
    QCOMPARE(grid.TopRow(), 13);
    // Row 14 lies between 13 and 19, so nothing scrolls.
    QVERIFY(grid.SetRow(14)); // already in view
    QCOMPARE(changes, 1);
    grid.setFocus();
    // Two Up keys go to row 12; the second leaves row 13 and scrolls the top row up to 12, one
    // change.
    QTest::keyClick(&grid, Qt::Key_Up);
    QTest::keyClick(&grid, Qt::Key_Up);
    QCOMPARE(grid.TopRow(), 12);
    QCOMPARE(changes, 2);
    // Right of the fixed column are 400 - 65 = 335 pixels, room for 5 whole 65-pixel columns, so
    // the left column becomes 9 - 5 + 1 = 5; the top row goes back to 1; both move in one reported
    // change.
    QVERIFY(grid.SelectCell(9, 1));
    QCOMPARE(grid.TopRow(), 1);
    QVERIFY(view.contains(grid.CellRect(9, 1)));
    QCOMPARE(grid.LeftCol(), 5);
    QCOMPARE(changes, 3);

    // The wheel scrolls too, with its bar hidden.
    QWheelEvent wheel(QPointF(100, 100), grid.viewport()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // A wheel step down with both bars hidden still scrolls and reports once.
    QCoreApplication::sendEvent(grid.viewport(), &wheel);
    QVERIFY(grid.TopRow() > 1);
    QCOMPARE(changes, 4);
}

// Windows fill and position their grids before showing them; the cursor
// must follow within the geometry they set, not a placeholder size.
void TestStringGrid::movesBeforeShowUseTheGridsGeometry()
{
    Form form;
    TStringGrid& grid = *form.grid;
    grid.SetRowCount(30);
    QVERIFY(grid.SetRow(7)); // 7 rows fit under the fixed one in 200 pixels
    QCOMPARE(grid.TopRow(), 1);
    // Row 20 is selected before show; the scroll must use the geometry set in Form, so once shown
    // row 20 is in view and row 13 is above the top row.
    QVERIFY(grid.SetRow(20));
    QVERIFY(form.Show());
    const QRect view(QPoint(0, 0), grid.viewport()->size());
    QVERIFY(view.contains(grid.CellRect(1, 20)));
    QVERIFY(grid.CellRect(1, 13).isEmpty());
}

void TestStringGrid::cellSource()
{
    // A large table is shown from its own storage, not copied cell by cell.
    TStringGrid grid;
    grid.resize(300, 200);
    grid.SetColCount(3);
    grid.SetFixedCols(0);
    int asked = 0;
    // Cells are read from the callback on each request, so even row 99999 has text without being
    // filled.
    grid.SetCellSource([&](int col, int row) {
        ++asked;
        return QStringLiteral("%1:%2").arg(col).arg(row);
    });
    grid.SetRowCount(100000);
    QCOMPARE(grid.Cell(2, 99999), QStringLiteral("2:99999"));
    // With a source set, writes are ignored and the source's text wins.
    grid.SetCell(0, 5, QStringLiteral("ignored"));
    QCOMPARE(grid.Cell(0, 5), QStringLiteral("0:5"));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetTopRow(90000);
    // Counting from zero after scrolling, so the grab below counts only its own paint.
    asked = 0;
    grid.grab();
    QVERIFY(asked > 0);
    // 3 columns times 20 rows is more than a 200-pixel view can show at 24 pixels a row, so a
    // larger count would mean cells outside the view were asked.
    QVERIFY2(asked < 3 * 20, "only the cells in view are asked for");
    QCOMPARE(grid.Cell(1, grid.TopRow()), QStringLiteral("1:%1").arg(grid.TopRow()));
    // Removing the source leaves no stored text behind: the cells read empty.
    grid.SetCellSource({});
    QCOMPARE(grid.Cell(1, 1), QString());
}

QTEST_MAIN(TestStringGrid)
#include "tst_stringgrid.moc"
