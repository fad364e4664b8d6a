/*
 * Checks GridAxis, the geometry of one axis of a grid: a list of cell sizes, a count of leading
 * fixed cells that never scroll, and a line width added after each cell. Each slot pairs a _data
 * function with a test. The _data function adds the sizes, fixed and line columns through
 * AddAxisColumns and then its own columns; the test builds the axis from the current row with
 * RowAxis and compares one method's result. The rows carry pixel positions that can be traced by
 * adding sizes and lines from the start of the scrollable part.
 */
#include "platform/GridAxis.h"

#include <QPoint>
#include <QTest>

// Most rows use the columns of a grid with one fixed column and grid lines:
// widths 30 | 2, 40, 50, 60. The fixed part takes 31 pixels; the
// scrollable cells start, from column 1, at 31, 34, 75, 126.
class TestGridAxis : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void resize_data();
    void resize();
    void clampIndex_data();
    void clampIndex();
    void sizes_data();
    void sizes();
    void fixedExtent_data();
    void fixedExtent();
    void lastFirst_data();
    void lastFirst();
    void clampFirst_data();
    void clampFirst();
    void spans_data();
    void spans();
    void start_data();
    void start();
    void indexAt_data();
    void indexAt();
    void pageSize_data();
    void pageSize();
    void firstShowing_data();
    void firstShowing();
};

namespace {

// Index 0 is the fixed cell in every row that gives fixed 1. The sizes test also indexes this list
// directly.
const QList<int> kWidths = {30, 2, 40, 50, 60};

// Every _data function calls this first, so these three columns come before its own, in the order
// each row streams its values.
void AddAxisColumns()
{
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<int>("fixed");
    QTest::addColumn<int>("line");
}

// The axis of the current row's sizes, fixed and line columns.
GridAxis RowAxis()
{
    // QFETCH reads the running row, so RowAxis works only inside a test function whose _data
    // called AddAxisColumns.
    QFETCH(QList<int>, sizes);
    QFETCH(int, fixed);
    QFETCH(int, line);
    return GridAxis{sizes, fixed, line};
}

} // namespace

void TestGridAxis::resize_data()
{
    AddAxisColumns();
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("newSizes");
    QTest::addColumn<int>("newFixed");

    // Growing from 2 to 4 cells fills the new ones with the 64 that resize() passes to Resize.
    // Fixed stays 1 because it is below the new count.
    QTest::newRow("new cells take the size") << QList<int>{30, 2} << 1 << 1 << 4 << QList<int>{30, 2, 64, 64} << 1;
    QTest::newRow("shrinking keeps the first sizes") << kWidths << 1 << 1 << 3 << QList<int>{30, 2, 40} << 1;
    // Shrinking to 2 cells with 3 fixed lowers fixed to 1, the count minus one, so one cell is
    // left to scroll.
    QTest::newRow("the fixed part leaves one cell to scroll") << kWidths << 3 << 1 << 2 << QList<int>{30, 2} << 1;
    // With a single cell, fixed drops to 0 and that cell becomes the scrollable one.
    QTest::newRow("a single cell scrolls") << kWidths << 1 << 1 << 1 << QList<int>{30} << 0;
    // A count of 0 is taken as 1, which keeps the first size, 30, and no fixed cell.
    QTest::newRow("never fewer than one cell") << kWidths << 1 << 1 << 0 << QList<int>{30} << 0;
}

void TestGridAxis::resize()
{
    GridAxis axis = RowAxis();
    QFETCH(int, count);
    QFETCH(QList<int>, newSizes);
    QFETCH(int, newFixed);

    // 64 is the size given to cells added beyond the old count; no shrinking row shows it.
    axis.Resize(count, 64);
    QCOMPARE(axis.sizes, newSizes);
    // Count is checked against the list's length, so the two stay in step after Resize.
    QCOMPARE(axis.Count(), int(newSizes.size()));
    QCOMPARE(axis.fixed, newFixed);
}

void TestGridAxis::clampIndex_data()
{
    AddAxisColumns();
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");

    // ClampIndex keeps an index between fixed and the last cell: -3 and 0 rise to 1, the first
    // scrollable cell, and 7 falls to 4, the last.
    QTest::newRow("before the grid") << kWidths << 1 << 1 << -3 << 1;
    QTest::newRow("a fixed cell") << kWidths << 1 << 1 << 0 << 1;
    QTest::newRow("inside") << kWidths << 1 << 1 << 2 << 2;
    QTest::newRow("past the last cell") << kWidths << 1 << 1 << 7 << 4;
    // With nothing fixed the lower bound is 0, so 0 stays.
    QTest::newRow("no fixed part") << kWidths << 0 << 1 << 0 << 0;
}

void TestGridAxis::clampIndex()
{
    QFETCH(int, index);
    QFETCH(int, expected);
    QCOMPARE(RowAxis().ClampIndex(index), expected);
}

void TestGridAxis::sizes_data()
{
    AddAxisColumns();
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("set");
    QTest::addColumn<QList<int>>("newSizes");

    // SetSize changes only the one index. Fixed cells may be resized too, as the next row shows.
    QTest::newRow("a cell") << kWidths << 1 << 1 << 2 << 7 << true << QList<int>{30, 2, 7, 50, 60};
    QTest::newRow("a fixed cell") << kWidths << 1 << 1 << 0 << 25 << true << QList<int>{25, 2, 40, 50, 60};
    // A negative size is stored as 0, and SetSize still reports success.
    QTest::newRow("negative is 0") << kWidths << 1 << 1 << 4 << -5 << true << QList<int>{30, 2, 40, 50, 0};
    // Indexes -1 and 5 lie outside the five cells, so SetSize returns false and the sizes stay
    // kWidths.
    QTest::newRow("before the axis") << kWidths << 1 << 1 << -1 << 7 << false << kWidths;
    QTest::newRow("past the axis") << kWidths << 1 << 1 << 5 << 7 << false << kWidths;
}

// Outside the axis a size reads as 0 and cannot be set.
void TestGridAxis::sizes()
{
    GridAxis axis = RowAxis();
    QFETCH(int, index);
    QFETCH(int, size);
    QFETCH(bool, set);
    QFETCH(QList<int>, newSizes);

    // kWidths[index] is read only when set is true, and every such row uses an index inside the
    // list.
    QCOMPARE(axis.SizeOf(index), set ? kWidths[index] : 0);
    QCOMPARE(axis.SetSize(index, size), set);
    QCOMPARE(axis.sizes, newSizes);
    QCOMPARE(axis.SizeOf(index), set ? newSizes[index] : 0);
}

void TestGridAxis::fixedExtent_data()
{
    AddAxisColumns();
    QTest::addColumn<int>("expected");

    // FixedExtent adds each fixed cell's size and one line after each: 30 + 1 = 31.
    QTest::newRow("one fixed cell and its line") << kWidths << 1 << 1 << 31;
    QTest::newRow("two fixed cells without lines") << kWidths << 2 << 0 << 32;
    // 30 + 1 + 2 + 1 = 34; without lines only the sizes count, 30 + 2 = 32.
    QTest::newRow("two fixed cells with lines") << kWidths << 2 << 1 << 34;
    QTest::newRow("nothing fixed") << kWidths << 0 << 1 << 0;
}

void TestGridAxis::fixedExtent()
{
    QFETCH(int, expected);
    QCOMPARE(RowAxis().FixedExtent(), expected);
}

void TestGridAxis::lastFirst_data()
{
    AddAxisColumns();
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("expected");

    // 69 pixels after the fixed part: 60 fits, 60 + 1 + 50 does not.
    QTest::newRow("only the last cell fits") << kWidths << 1 << 1 << 100 << 4;
    // 169 pixels: 60 + 1 + 50 + 1 + 40 + 1 + 2 = 155 fits.
    QTest::newRow("everything fits") << kWidths << 1 << 1 << 200 << 1;
    // 154 pixels: column 1 would need 155.
    QTest::newRow("one pixel short of the lines") << kWidths << 1 << 1 << 185 << 2;
    // Without lines 153 pixels follow the fixed part; all the cells take 152.
    QTest::newRow("without lines") << kWidths << 1 << 0 << 183 << 1;
    // The 60-pixel view leaves 29 pixels after the fixed part, too few for the 60-pixel cell, yet
    // LastFirst never goes past the last cell and gives 4.
    QTest::newRow("a view shorter than the last cell") << kWidths << 1 << 1 << 60 << 4;
    // A view exactly as long as the fixed part leaves 0 pixels and still yields the last cell.
    QTest::newRow("no room after the fixed part") << kWidths << 1 << 1 << 31 << 4;
    // 25 pixels hold two 10-pixel cells, not three.
    QTest::newRow("nothing fixed") << QList<int>{10, 10, 10} << 0 << 0 << 25 << 1;
    // With two of three cells fixed, cell 2 is the only scrollable one, so even 500 pixels cannot
    // give a smaller first.
    QTest::newRow("never inside the fixed part") << QList<int>{10, 10, 10} << 2 << 0 << 500 << 2;
}

void TestGridAxis::lastFirst()
{
    QFETCH(int, view);
    QFETCH(int, expected);
    QCOMPARE(RowAxis().LastFirst(view), expected);
}

void TestGridAxis::clampFirst_data()
{
    AddAxisColumns();
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("toLastCell");
    QTest::addColumn<int>("expected");

    // Without toLastCell, first is kept between fixed and LastFirst(view). Here 0 rises to 1, and
    // in the next row 9 falls to 4, the LastFirst of a 100-pixel view.
    QTest::newRow("inside the fixed part") << kWidths << 1 << 1 << 0 << 100 << false << 1;
    QTest::newRow("past the last filling start") << kWidths << 1 << 1 << 9 << 100 << false << 4;
    // LastFirst(200) is 1 because everything fits, so a first of 3 is pulled back to 1.
    QTest::newRow("everything fits: back to the start") << kWidths << 1 << 1 << 3 << 200 << false << 1;
    // With toLastCell the upper bound is the last cell instead of LastFirst, so 3 stays although
    // the view could show more.
    QTest::newRow("in step with another grid") << kWidths << 1 << 1 << 3 << 200 << true << 3;
    QTest::newRow("in step, up to the last cell") << kWidths << 1 << 1 << 9 << 200 << true << 4;
    QTest::newRow("in step, not into the fixed part") << kWidths << 1 << 1 << 0 << 200 << true << 1;
    // LastFirst(185) is 2, so a first of 2 is already in range.
    QTest::newRow("in range stays") << kWidths << 1 << 1 << 2 << 185 << false << 2;
}

void TestGridAxis::clampFirst()
{
    QFETCH(int, first);
    QFETCH(int, view);
    QFETCH(bool, toLastCell);
    QFETCH(int, expected);
    QCOMPARE(RowAxis().ClampFirst(first, view, toLastCell), expected);
}

void TestGridAxis::spans_data()
{
    AddAxisColumns();
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("view");
    QTest::addColumn<QList<QPoint>>("expected"); // (index, pos)

    // Fixed cells come first at their own places. Scrollable cells follow from first, each one
    // line after the previous: 31 + 2 + 1 = 34, 34 + 40 + 1 = 75, 75 + 50 + 1 = 126.
    QTest::newRow("from the first scrollable cell")
        << kWidths << 1 << 1 << 1 << 200 << QList<QPoint>{{0, 0}, {1, 31}, {2, 34}, {3, 75}, {4, 126}};
    // From first 3 the scrolled cells start right after the fixed part: 3 at 31, and 4 at 31 + 50
    // + 1 = 82, still inside the 100-pixel view. Columns 1 and 2 are left out.
    QTest::newRow("scrolled: the fixed cell stays")
        << kWidths << 1 << 1 << 3 << 100 << QList<QPoint>{{0, 0}, {3, 31}, {4, 82}};
    // Column 3 would start at 75, the end of the view.
    QTest::newRow("a cell starting at the end is not shown")
        << kWidths << 1 << 1 << 1 << 75 << QList<QPoint>{{0, 0}, {1, 31}, {2, 34}};
    // A cell whose start lies inside the view is listed even though it runs past the end: column 3
    // starts at 75 in a 76-pixel view.
    QTest::newRow("a cell cut by the end is shown")
        << kWidths << 1 << 1 << 1 << 76 << QList<QPoint>{{0, 0}, {1, 31}, {2, 34}, {3, 75}};
    // Without lines the fixed part ends at 30, and column 3 starts at 30 + 40 = 70.
    QTest::newRow("without lines")
        << kWidths << 1 << 0 << 2 << 100 << QList<QPoint>{{0, 0}, {2, 30}, {3, 70}};
    // With nothing fixed the scrolled cells start at 0, and column 4 starts at 50 + 1 = 51.
    QTest::newRow("nothing fixed") << kWidths << 0 << 1 << 3 << 100 << QList<QPoint>{{3, 0}, {4, 51}};
    // An empty view lists no cells, not even the fixed one.
    QTest::newRow("an empty view") << kWidths << 1 << 1 << 1 << 0 << QList<QPoint>{};
}

void TestGridAxis::spans()
{
    QFETCH(int, first);
    QFETCH(int, view);
    QFETCH(QList<QPoint>, expected);

    QList<QPoint> spans;
    // Each span's index and pos go into a QPoint, so the whole list compares in one QCOMPARE. No
    // other span field is checked.
    for (const GridAxis::Span& span : RowAxis().Spans(first, view))
        spans.append({span.index, span.pos});
    QCOMPARE(spans, expected);
}

void TestGridAxis::start_data()
{
    AddAxisColumns();
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");

    // Start gives a fixed cell its own place whatever first is, and -1 for a scrollable cell
    // before first.
    QTest::newRow("a fixed cell") << kWidths << 1 << 1 << 3 << 0 << 0;
    QTest::newRow("scrolled out before the first") << kWidths << 1 << 1 << 3 << 2 << -1;
    QTest::newRow("the first starts after the fixed part") << kWidths << 1 << 1 << 3 << 3 << 31;
    // 31 + 50 + 1 = 82.
    QTest::newRow("after the first") << kWidths << 1 << 1 << 3 << 4 << 82;
    QTest::newRow("unscrolled") << kWidths << 1 << 1 << 1 << 4 << 126;
    // Without lines, from first 1: 30 + 2 + 40 + 50 = 122.
    QTest::newRow("without lines") << kWidths << 1 << 0 << 1 << 4 << 122;
}

void TestGridAxis::start()
{
    QFETCH(int, first);
    QFETCH(int, index);
    QFETCH(int, expected);
    QCOMPARE(RowAxis().Start(first, index), expected);
}

void TestGridAxis::indexAt_data()
{
    AddAxisColumns();
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("expected");

    // Scrolled to column 3: 0-29 column 0, 30 its line, 31-80 column 3,
    // 81 its line, 82-141 column 4, 142 its line.
    QTest::newRow("the fixed cell") << kWidths << 1 << 1 << 3 << 200 << 0 << 0;
    // A cell's line belongs to that cell, so 30 is still column 0 and 81 is still column 3.
    QTest::newRow("the line after the fixed cell") << kWidths << 1 << 1 << 3 << 200 << 30 << 0;
    QTest::newRow("the first scrolled cell") << kWidths << 1 << 1 << 3 << 200 << 31 << 3;
    QTest::newRow("the line after it") << kWidths << 1 << 1 << 3 << 200 << 81 << 3;
    QTest::newRow("the last cell") << kWidths << 1 << 1 << 3 << 200 << 82 << 4;
    QTest::newRow("the last line") << kWidths << 1 << 1 << 3 << 200 << 142 << 4;
    // 143 lies past column 4's line and no cell follows, so the result is -1. A negative position
    // is outside in the same way.
    QTest::newRow("past the last cell") << kWidths << 1 << 1 << 3 << 200 << 143 << -1;
    QTest::newRow("before the view") << kWidths << 1 << 1 << 3 << 200 << -1 << -1;
    // Column 4 starts inside a 100-pixel view and runs past it.
    QTest::newRow("a cell cut by the view") << kWidths << 1 << 1 << 3 << 100 << 99 << 4;
    // Without lines the fixed part ends at 30, so 30 is already the first pixel of column 3.
    QTest::newRow("without lines") << kWidths << 1 << 0 << 3 << 200 << 30 << 3;
    // An empty view holds no position, not even 0 in the fixed cell.
    QTest::newRow("an empty view") << kWidths << 1 << 1 << 3 << 0 << 0 << -1;
}

void TestGridAxis::indexAt()
{
    QFETCH(int, first);
    QFETCH(int, view);
    QFETCH(int, pos);
    QFETCH(int, expected);
    QCOMPARE(RowAxis().IndexAt(first, view, pos), expected);
}

void TestGridAxis::pageSize_data()
{
    AddAxisColumns();
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("expected");

    // From 31: column 1 ends at 33, column 2 at 74, column 3 at 125.
    QTest::newRow("wholly shown cells only") << kWidths << 1 << 1 << 1 << 100 << 2;
    // A cell ending exactly at the view's end counts as wholly shown: column 3 ends at 125 in a
    // 125-pixel view, so the page is 3.
    QTest::newRow("a cell ending on the view's end") << kWidths << 1 << 1 << 1 << 125 << 3;
    // From first 4 only column 4 remains. It ends at 31 + 60 = 91, so the page is 1.
    QTest::newRow("the last cell") << kWidths << 1 << 1 << 4 << 100 << 1;
    // Column 3 ends at 81, past the 50-pixel view, yet the page is never below 1.
    QTest::newRow("at least one") << kWidths << 1 << 1 << 3 << 50 << 1;
    // Without lines column 3 ends at 122.
    QTest::newRow("without lines") << kWidths << 1 << 0 << 1 << 122 << 3;
}

void TestGridAxis::pageSize()
{
    QFETCH(int, first);
    QFETCH(int, view);
    QFETCH(int, expected);
    QCOMPARE(RowAxis().PageSize(first, view), expected);
}

void TestGridAxis::firstShowing_data()
{
    AddAxisColumns();
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("expected");

    // A 100-pixel view leaves 69 pixels after the fixed part.
    QTest::newRow("already in view") << kWidths << 1 << 1 << 1 << 2 << 100 << 1;
    // 2 + 1 + 40 + 1 + 50 = 94; dropping columns 1 and 2 leaves 50.
    QTest::newRow("forward, the least") << kWidths << 1 << 1 << 1 << 3 << 100 << 3;
    // A cell before first becomes the new first itself.
    QTest::newRow("back to the cell") << kWidths << 1 << 1 << 4 << 2 << 100 << 2;
    // Index 4 is the last cell, and its 60 pixels fit in the 69 left, so first becomes 4.
    QTest::newRow("forward to the last") << kWidths << 1 << 1 << 1 << 4 << 100 << 4;
    // 40 + 1 + 50 = 91 needs a 122-pixel view; 121 is one short.
    QTest::newRow("two cells just fit") << kWidths << 1 << 1 << 1 << 3 << 122 << 2;
    QTest::newRow("two cells one pixel short") << kWidths << 1 << 1 << 1 << 3 << 121 << 3;
    // The 60-pixel view leaves 29 pixels against the cell's 50, and the cell still becomes first.
    QTest::newRow("a cell longer than the view") << kWidths << 1 << 1 << 1 << 3 << 60 << 3;
    // Without lines the fixed part is 30, leaving 90, exactly 40 + 50, so column 2 can stay first.
    QTest::newRow("without lines") << kWidths << 1 << 0 << 1 << 3 << 120 << 2;
}

void TestGridAxis::firstShowing()
{
    QFETCH(int, first);
    QFETCH(int, index);
    QFETCH(int, view);
    QFETCH(int, expected);
    QCOMPARE(RowAxis().FirstShowing(first, index, view), expected);
}

// Runs every private slot under a core application without a GUI.
QTEST_GUILESS_MAIN(TestGridAxis)
#include "tst_gridaxis.moc"
