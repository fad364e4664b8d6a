/*
 * Drives the main window TFormVelMain through QtTest, using real files in a program folder. Each
 * case writes a table file and, if it needs one, a settings file. It then loads the settings and
 * shows the window. Afterwards it checks grid contents, sizes, pixel colours, focus order, message
 * boxes and what ends up in the settings file. MainWindowFixture keeps the order of write,
 * LoadSettings, then show. DesktopTools replaces PATH with fake xdg-mime and xdg-open scripts so
 * the PDF help items can be checked on Linux, and MessageRecorder collects boxes instead of
 * showing them. For a button that opens a modal window, the case queues a zero-delay timer before
 * the click; the timer fires inside the modal loop, inspects the window and closes it.
 */
#include "LinuxOnlyCase.h"
#include "MessageRecorder.h"
#include "WindowTestSupport.h"
#include "leaf/VelMain.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Two lines and two races, as the table editor writes them: every empty
// item of the first line becomes a blank line name when loaded.
const QByteArray kTable = QByteArray(",,A,B") + QByteArray(29, ',') + "\r\n" + QByteArray(32, ',') + "\r\n"
    + "R1,,1,0" + QByteArray(29, ',') + "\r\n" + "R2,,0,1" + QByteArray(29, ',') + "\r\n";

// Joins with bare commas and no quoting, so empty items become empty fields: {"x", "", "1"} gives
// "x,,1". The expected kin and par values below are built this way, padded with empty items to the
// grid's size.
QString Quoted(const QStringList& items)
{
    return items.join(u',');
}

// Receives the URLs the window asks the desktop to open.
// Stands in for the desktop's tools while it lives: an xdg-mime that names
// `program` (nothing when empty) as the default for every type and an
// xdg-open that writes the file it was asked to open into "opened", first
// in PATH; or, with `tools` false, a PATH where neither can be found.
class DesktopTools {
public:
    // The old PATH is read before anything else so the destructor can put it back. The new PATH
    // holds only the temporary folder, so no other program on the system is found by name while
    // the object lives.
    DesktopTools(bool tools, const QString& program)
        : m_path(qgetenv("PATH"))
    {
        if (tools) {
            // With an empty program the xdg-mime script is only its shebang line and prints
            // nothing, which is the "no program for PDF files" case in pdfWithoutViewerIsReported.
            Script(QStringLiteral("xdg-mime"), program.isEmpty() ? QByteArray() : "echo " + program.toUtf8() + "\n");
            // The script writes its first argument with printf and no newline, so the test can
            // compare the file's bytes with the document path exactly; the target file name is
            // single-quoted inside the script.
            Script(QStringLiteral("xdg-open"), "printf '%s' \"$1\" > '" + QFile::encodeName(Opened()) + "'\n");
        }
        // PATH is replaced only after both scripts exist, so the window never sees a half-built
        // folder.
        qputenv("PATH", QFile::encodeName(m_folder.path()));
    }
    // Restoring PATH in the destructor body runs before m_path and m_folder are destroyed, so
    // later cases find the usual programs again.
    ~DesktopTools() { qputenv("PATH", m_path); }
    // Copying is deleted because two copies would each restore PATH and share one temporary
    // folder.
    DesktopTools(const DesktopTools&) = delete;
    DesktopTools& operator=(const DesktopTools&) = delete;

    // This file exists only after the fake xdg-open ran, which is what the PDF cases poll for.
    QString Opened() const { return m_folder.filePath(QStringLiteral("opened")); }

private:
    // QVERIFY inside this void helper returns from the helper only: a failed write is recorded as
    // a test failure, but the constructor goes on.
    void Script(const QString& name, const QByteArray& body) const
    {
        QFile file(m_folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body);
        file.close();
        // Owner read, write and execute are required so the shell can run the script when it is
        // found through PATH.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QTemporaryDir m_folder;
    QByteArray m_path;
};

// Files must be written before LoadSettings reads them, and the window is shown only after
// loading.
struct MainWindowFixture {
    // An empty table writes no Inherit.txt (opensWithDefaults relies on that); empty settings
    // write no settings file, so the window starts from its design values.
    explicit MainWindowFixture(const QByteArray& table = kTable, const QByteArray& settings = {})
    {
        if (!table.isEmpty())
            folder.Write(QStringLiteral("Inherit.txt"), table);
        if (!settings.isEmpty())
            folder.Write(QStringLiteral("sabrimo.ini"), settings);
        window.LoadSettings();
        window.show();
    }
    // Declared before window, so the folder is constructed first and destroyed after the window.
    ProgramFolder folder;
    TFormVelMain window;
};

// Grabs the grid's image and reads one pixel (dx, dy) away from the cell's top-left corner. The
// default 2,2 steps past the outline into the fill, while 0,0 reads the outline itself, as
// raceEntriesOutlineColumns does.
QColor CellColour(TStringGrid& grid, int col, int row, int dx = 2, int dy = 2)
{
    const QRect rect = grid.CellRect(col, row);
    return GrabGrid(grid).pixelColor(rect.left() + dx, rect.top() + dy);
}

}

// Each slot is one QtTest case; the *_data slots feed rows to the slot of the same name.
class TestVelMain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithDefaults();
    void loadsSettings();
    void alignsGridsWithTable();
    void fullTableStaysAlignedWhenScrolled();
    void selectionRules_data();
    void selectionRules();
    void enterFollowsTheFocusOrder();
    void tableClickMovesRatioCursor();
    void ratioColoursFollowEntries();
    void raceEntriesOutlineColumns();
    void ratioAboveHundred();
    void scrollsInStep();
    void calculationSavesSettings();
    void inputErrorSavesNothing();
    void panicleButtonOpensPanicleWindow_data();
    void panicleButtonOpensPanicleWindow();
    void pdfHelpItems();
    void pdfWithoutViewerIsReported_data();
    void pdfWithoutViewerIsReported();
    void editorSaveRechecksRatios();
    void strayBytesAreToldOnce();
    void unreadableSettingsGiveDefaults();
    void longTitleIsSavedWhole();
};

// With no table file the window must fall back on its built-in title, size, entries and grid
// headings.
void TestVelMain::opensWithDefaults()
{
    // An empty table means no Inherit.txt is written at all.
    MainWindowFixture fixture(QByteArray{});
    TFormVelMain& window = fixture.window;
    QCOMPARE(window.windowTitle(), QStringLiteral("SABRIMO(葉いもち簡易計算)"));
    // The client area has a fixed design size of 763x380, checked independently of the outer
    // frame.
    QCOMPARE(window.ClientArea()->size(), QSize(763, 380));
    QCOMPARE(window.EditP->text(), QStringLiteral("10"));
    QCOMPARE(window.EditA->text(), QStringLiteral("0.65"));
    QCOMPARE(window.EditG->text(), QStringLiteral("4"));
    // The border field's default is the exact text "68.65625", so any reformatting of the default
    // breaks this comparison.
    QCOMPARE(window.EditBorder->text(), QStringLiteral("68.65625"));
    QVERIFY(window.CheckBoxTitle->isChecked());
    QVERIFY(!window.CheckBoxToryo->isChecked());
    QCOMPARE(window.StringGridPar->Cell(0, 0), QStringLiteral("混植比率(%)"));
    QCOMPARE(window.StringGridKin->Cell(0, 0), QStringLiteral("初期伝染源病斑数(個)"));
    // Without a table file no other cell can take the cursor.
    QCOMPARE(window.StringGridPar->Row(), 2);
    // SetRow returns false when the row is refused, and the cursor stays on row 2.
    QVERIFY(!window.StringGridPar->SetRow(3));
    QCOMPARE(window.StringGridKin->Col(), 2);
    QVERIFY(!window.StringGridKin->SetCol(3));
    // The save item of the main menu is not visible in this window.
    QVERIFY(!window.MenuSave->isVisible());
}

// The settings use CRLF lines. kin and par are comma lists, and each empty item must come back as
// a single-space cell. G is absent, so it keeps its default.
void TestVelMain::loadsSettings()
{
    // The Title value is raw non-UTF-8 bytes; the EditTitle check below confirms that loading
    // decodes them.
    MainWindowFixture fixture(kTable,
                              "[SABRIMO]\r\nP=20\r\nA=0.5\r\nBorder=50\r\nkin=x,,1/3\r\npar=y,,60,,40\r\nTitle=\x8e\x8e\x8c\xb1\r\n");
    TFormVelMain& window = fixture.window;
    QCOMPARE(window.EditP->text(), QStringLiteral("20"));
    QCOMPARE(window.EditA->text(), QStringLiteral("0.5"));
    QCOMPARE(window.EditBorder->text(), QStringLiteral("50"));
    // G is not in the settings, so the default 4 survives a load of the other keys.
    QCOMPARE(window.EditG->text(), QStringLiteral("4"));
    QCOMPARE(window.EditTitle->text(), QStringLiteral("試験"));
    QCOMPARE(window.StringGridKin->Cell(0, 0), QStringLiteral("x"));
    // An empty item in a stored list is loaded as one space, not as an empty cell.
    QCOMPARE(window.StringGridKin->Cell(1, 0), QStringLiteral(" "));
    QCOMPARE(window.StringGridKin->Cell(2, 0), QStringLiteral("1/3"));
    // par is a column: item i of the list lands in row i of the ratio grid, so "60" goes to row 2
    // and "40" to row 4.
    QCOMPARE(window.StringGridPar->Cell(0, 2), QStringLiteral("60"));
    QCOMPARE(window.StringGridPar->Cell(0, 3), QStringLiteral(" "));
    QCOMPARE(window.StringGridPar->Cell(0, 4), QStringLiteral("40"));
}

// The first line of kTable has 3 commas plus 29 more, which is 33 items, so the table and ratio
// grid get 33 rows. The columns stay at 42 even with two races.
void TestVelMain::alignsGridsWithTable()
{
    MainWindowFixture fixture;
    TFormVelMain& window = fixture.window;
    QCOMPARE(window.StringGridInherit->ColCount(), 42);
    QCOMPARE(window.StringGridInherit->RowCount(), 33);
    QCOMPARE(window.StringGridPar->RowCount(), 33);
    QCOMPARE(window.StringGridKin->ColCount(), 42);
    // Row 1 of the ratio grid and column 1 of the race grid are 2-pixel spacers between the
    // headings and the data.
    QCOMPARE(window.StringGridPar->RowHeight(1), 2);
    QCOMPARE(window.StringGridPar->RowHeight(2), 20);
    QCOMPARE(window.StringGridKin->ColWidth(1), 2);
    QCOMPARE(window.StringGridKin->ColWidth(2), 55);
    // Column 0 of both the race grid and the table is as wide as the race grid's heading plus 8
    // pixels, so their later columns start at the same x.
    const int heading = window.StringGridKin->fontMetrics().horizontalAdvance(QStringLiteral("初期伝染源病斑数(個)")) + 8;
    QCOMPARE(window.StringGridKin->ColWidth(0), heading);
    QCOMPARE(window.StringGridInherit->ColWidth(0), heading);
    QCOMPARE(window.StringGridInherit->Cell(0, 2), QStringLiteral("A"));
}

// The full table, 31 lines and 40 races, scrolled to its last column and
// row: each count stands above its race and each ratio beside its line,
// and a count typed above the last race is stored for that race.
// The full table, 31 lines and 40 races: at every scroll position, and
// while the cursor walks the race and ratio grids by the keyboard (which
// scrolls them by themselves), each count stands above its race and each
// ratio beside its line, and what is typed above the last race or beside
// the last line is stored for that race or line.
void TestVelMain::fullTableStaysAlignedWhenScrolled()
{
    // Builds ",,L1,L2,...,L31," as the first line, then a one-comma second line, then 40 race
    // lines each with 31 ratios of 1.
    QByteArray table = ",,";
    for (int line = 1; line <= 31; ++line)
        table += "L" + QByteArray::number(line) + ',';
    // The second line is a single comma, the empty row that matches the spacer row.
    table += "\r\n,\r\n";
    for (int race = 1; race <= 40; ++race)
        table += "R" + QByteArray::number(race) + ",," + QByteArray("1,").repeated(31) + "\r\n";
    // The fixture loads this generated table in place of kTable.
    MainWindowFixture fixture(table);
    TFormVelMain& window = fixture.window;
    // Pixel positions are only meaningful once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TStringGrid& inherit = *window.StringGridInherit;
    TStringGrid& kin = *window.StringGridKin;
    TStringGrid& par = *window.StringGridPar;
    // Race n sits in column n+1, so R40 is in column 41, the last of 42.
    QCOMPARE(inherit.Cell(41, 0), QStringLiteral("R40"));

    // An empty text when every race and line in view of the table has its
    // count and ratio cell at the same place on the screen.
    const auto misaligned = [&]() -> QString {
        // The first visible column and row must match before pixel positions are worth comparing.
        if (kin.LeftCol() != inherit.LeftCol() || par.TopRow() != inherit.TopRow())
            return QStringLiteral("first column %1 / %2, first row %3 / %4")
                .arg(kin.LeftCol()).arg(inherit.LeftCol()).arg(par.TopRow()).arg(inherit.TopRow());
        // Viewport origins are mapped into window coordinates, so cell rectangles of different
        // grids can be compared on one scale.
        const QPoint table = inherit.viewport()->mapTo(&window, QPoint());
        const QPoint races = kin.viewport()->mapTo(&window, QPoint());
        const QPoint ratios = par.viewport()->mapTo(&window, QPoint());
        // Columns are checked from the first visible one until CellRect turns empty, which marks
        // the first column scrolled out of view.
        for (int col = inherit.LeftCol(); col <= 41 && !inherit.CellRect(col, 0).isEmpty(); ++col) {
            if (races.x() + kin.CellRect(col, 0).left() != table.x() + inherit.CellRect(col, 0).left())
                return QStringLiteral("race column %1 stands apart").arg(col);
        }
        // The ratio grid stands a pixel lower than the table by design;
        // every line keeps that same offset.
        const int offset = ratios.y() + par.CellRect(0, 0).top() - table.y() - inherit.CellRect(0, 0).top();
        // Rows are checked the same way, each against the offset measured at row 0 rather than
        // against zero.
        for (int row = inherit.TopRow(); row <= 32 && !inherit.CellRect(0, row).isEmpty(); ++row) {
            if (ratios.y() + par.CellRect(0, row).top() - table.y() - inherit.CellRect(0, row).top() != offset)
                return QStringLiteral("line row %1 stands apart").arg(row);
        }
        return {};
    };

    // Covers 40 left columns times 7 top rows (2, 7, 12, 17, 22, 27, 32), which is 280 scroll
    // positions.
    for (int left = 2; left <= 41; ++left) {
        inherit.SetLeftCol(left);
        for (int top = 2; top <= 32; top += 5) {
            inherit.SetTopRow(top);
            const QString problem = misaligned();
            QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("table at (%1, %2): %3").arg(left).arg(top).arg(problem)));
        }
    }
    // Proves the scrolling really moved the table; otherwise the loop above would only have
    // checked one position.
    QVERIFY(inherit.LeftCol() > 2);
    QVERIFY(inherit.TopRow() > 2);

    // The cursor walks from the first race to the last and from the first
    // line to the last; the table follows wherever a grid scrolls by itself.
    inherit.SetLeftCol(2);
    inherit.SetTopRow(2);
    // Focuses the grid, presses the key once per step up to the last race or line, checks
    // alignment after each step, then types text into the cell reached.
    const auto walk = [&](TStringGrid& grid, Qt::Key key, int last, const QString& typed) {
        grid.setFocus(Qt::TabFocusReason);
        const bool races = &grid == &kin;
        // Starts one past the current cursor, so each key press must advance the cursor by exactly
        // one.
        for (int step = (races ? grid.Col() : grid.Row()) + 1; step <= last; ++step) {
            // Keys go to the grid's editor, which holds the focus while a cell is being edited.
            QTest::keyClick(grid.Editor(), key);
            QCOMPARE(races ? grid.Col() : grid.Row(), step);
            const QString problem = misaligned();
            QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("cursor at %1: %2").arg(step).arg(problem)));
        }
        QTest::keyClicks(grid.Editor(), typed);
    };
    // The race cursor walks to column 41 and "0.5" is typed as R40's count.
    walk(kin, Qt::Key_Right, 41, QStringLiteral("0.5"));
    QCOMPARE(kin.Cell(41, 0), QStringLiteral("0.5"));
    // The open editor must sit exactly over R40's column in the table.
    QCOMPARE(kin.Editor()->mapTo(&window, QPoint()).x(), inherit.viewport()->mapTo(&window, inherit.CellRect(41, 0).topLeft()).x());
    // The ratio cursor walks to row 32, the last line, and gets "100".
    walk(par, Qt::Key_Down, 32, QStringLiteral("100"));
    QCOMPARE(par.Cell(0, 32), QStringLiteral("100"));

    // A click above R40 chooses R40's count.
    const QRect last = kin.CellRect(41, 0);
    // An empty rectangle would mean R40's cell is scrolled out of view and the click below would
    // miss.
    QVERIFY(!last.isEmpty());
    QTest::mouseClick(kin.viewport(), Qt::LeftButton, {}, last.center());
    QCOMPARE(kin.Col(), 41);
}

void TestVelMain::selectionRules_data()
{
    // table is the file content, row the ratio-grid row to select, and allowed whether SetRow must
    // accept it.
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("allowed");
    // Loading leaves a blank in every empty line-name cell: all rows can be chosen.
    QTest::newRow("named line") << kTable << 3 << true;
    QTest::newRow("loaded blank name") << kTable << 20 << true;
    QTest::newRow("fixed row") << kTable << 1 << false;
    // fourItems has a first line of 4 items (",,A,"), an empty second line and one race, so rows 0
    // to 3 exist and row 4 does not.
    const QByteArray fourItems = ",,A,\r\n\r\nR1,,1\r\n";
    // Row 3 comes from the empty fourth item, which still counts as a line.
    QTest::newRow("short first line, empty item") << fourItems << 3 << true;
    QTest::newRow("short first line, no item") << fourItems << 4 << false;
}

// SetRow on the ratio grid and SetCol on the race grid report whether the cursor may go to that
// cell.
void TestVelMain::selectionRules()
{
    QFETCH(QByteArray, table);
    QFETCH(int, row);
    QFETCH(bool, allowed);
    MainWindowFixture fixture(table);
    QCOMPARE(fixture.window.StringGridPar->SetRow(row), allowed);
    // Races: only the named columns, in row 0.
    QVERIFY(fixture.window.StringGridKin->SetCol(2));
    // Column 3 is a named race ("B") only in kTable; fourItems has no race there.
    QCOMPARE(fixture.window.StringGridKin->SetCol(3), table == kTable);
    // Column 1 is the spacer and is never selectable.
    QVERIFY(!fixture.window.StringGridKin->SetCol(1));
}

// Six Return presses, starting from the title, must visit the four number fields, the ratio grid's
// editor and then the table, in that order.
void TestVelMain::enterFollowsTheFocusOrder()
{
    MainWindowFixture fixture;
    TFormVelMain& window = fixture.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.EditTitle->setFocus();
    QList<QWidget*> visited;
    // Each Return is sent to whatever holds the focus at that moment, so the loop follows the
    // chain.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
        visited.append(window.focusWidget());
    }
    // The ratio grid's editor is always shown, so Enter passes the focus on.
    QCOMPARE(visited, (QList<QWidget*>{window.EditP, window.EditA, window.EditG, window.EditBorder,
                                       window.StringGridPar->Editor(), window.StringGridInherit}));
}

// Clicking a table cell must move the ratio cursor to that line while the table's own cursor stays
// at 2,2.
void TestVelMain::tableClickMovesRatioCursor()
{
    MainWindowFixture fixture;
    TFormVelMain& window = fixture.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Column 3, row 3 holds the second race on the first named line.
    ClickCell(*window.StringGridInherit, 3, 3);
    QCOMPARE(window.StringGridInherit->Col(), 2);
    QCOMPARE(window.StringGridInherit->Row(), 2);
    // The ratio grid follows the clicked row, 3.
    QCOMPARE(window.StringGridPar->Row(), 3);
    // Enter in the table never moves on: no table cell can be current.
    window.StringGridInherit->setFocus();
    QTest::keyClick(window.StringGridInherit, Qt::Key_Return);
    QCOMPARE(window.StringGridInherit->Col(), 2);
    QCOMPARE(window.focusWidget(), window.StringGridInherit);
}

// Table cells are pale yellow until the line's ratio is entered, then green for the whole row, and
// yellow again when the entry is blanked.
void TestVelMain::ratioColoursFollowEntries()
{
    MainWindowFixture fixture;
    TFormVelMain& window = fixture.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TStringGrid& table = *window.StringGridInherit;
    // This is an empty cell of the first line before any ratio is entered.
    QCOMPARE(CellColour(table, 2, 2), QColor(255, 255, 176));
    // The corner heading cell is grey.
    QCOMPARE(CellColour(table, 0, 0), QColor(128, 128, 128));
    QLineEdit* editor = window.StringGridPar->Editor();
    QVERIFY(editor);
    // The ratio cursor starts on row 2, so typing goes to the first line.
    QTest::keyClicks(editor, QStringLiteral("50"));
    QCOMPARE(window.StringGridPar->Cell(0, 2), QStringLiteral("50"));
    QCOMPARE(CellColour(table, 2, 2), QColor(39, 239, 60));
    QCOMPARE(CellColour(table, 3, 2), QColor(39, 239, 60)); // "－" cells turn green too
    // Row 3 has no ratio yet, so it stays yellow.
    QCOMPARE(CellColour(table, 2, 3), QColor(255, 255, 176));
    editor->clear();
    // A single space counts as no entry, so the row goes back to yellow.
    QTest::keyClick(editor, Qt::Key_Space);
    QCOMPARE(CellColour(table, 2, 2), QColor(255, 255, 176));
}

// A race count outlines that race's column of the table in red, while the cell fill keeps its
// colour.
void TestVelMain::raceEntriesOutlineColumns()
{
    MainWindowFixture fixture;
    TFormVelMain& window = fixture.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TStringGrid& table = *window.StringGridInherit;
    // The heading of the race grid's column 0 outlines the corner.
    QCOMPARE(CellColour(table, 0, 0, 0, 0), QColor(255, 0, 0));
    QCOMPARE(CellColour(table, 2, 2, 0, 0), QColor(255, 255, 176));
    // The race cursor starts on column 2, and even a count of "0" counts as an entry.
    QTest::keyClicks(window.StringGridKin->Editor(), QStringLiteral("0"));
    const QRect cell = table.CellRect(2, 2);
    const QImage image = GrabGrid(table);
    // Both the top-left and bottom-right pixels of the cell belong to the outline.
    QCOMPARE(image.pixelColor(cell.topLeft()), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(cell.bottomRight()), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(cell.left() + 2, cell.top() + 2), QColor(255, 255, 176));
    // Column 3 has no count, so it is not outlined.
    QCOMPARE(CellColour(table, 3, 2, 0, 0), QColor(255, 255, 176));
}

// Typing past 100 raises exactly one box, and the cell still holds the text as typed.
void TestVelMain::ratioAboveHundred()
{
    MessageRecorder messages;
    MainWindowFixture fixture;
    TFormVelMain& window = fixture.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // "100" is within range and must raise no box.
    QTest::keyClicks(window.StringGridPar->Editor(), QStringLiteral("100"));
    QVERIFY(messages.shown.isEmpty());
    // Appending ".5" gives 100.5, the first value over the limit.
    QTest::keyClick(window.StringGridPar->Editor(), Qt::Key_Period);
    QTest::keyClick(window.StringGridPar->Editor(), Qt::Key_5);
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("比率は 100 以下です.")});
    QCOMPARE(messages.shown[0].caption, QStringLiteral("SABRIMO(QUORVANE簡易版)"));
    // The entry is kept as typed rather than cut back to "100".
    QCOMPARE(window.StringGridPar->Cell(0, 2), QStringLiteral("100.5"));
}

// Scrolling the table drags the ratio grid's top row and the race grid's left column along with
// it.
void TestVelMain::scrollsInStep()
{
    MainWindowFixture fixture;
    TFormVelMain& window = fixture.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.StringGridInherit->SetTopRow(5);
    QCOMPARE(window.StringGridPar->TopRow(), 5);
    window.StringGridInherit->SetLeftCol(4);
    QCOMPARE(window.StringGridKin->LeftCol(), 4);
}

// Calculate must show a graph window with a sum tab plus one tab per race, and write the settings
// only after that window closes.
void TestVelMain::calculationSavesSettings()
{
    MessageRecorder messages;
    MainWindowFixture fixture;
    TFormVelMain& window = fixture.window;
    // Two ratios of 50 add up to the required 100 %, and one count is entered for the first race.
    window.StringGridPar->SetCell(0, 2, QStringLiteral("50"));
    window.StringGridPar->SetCell(0, 3, QStringLiteral("50"));
    window.StringGridKin->SetCell(2, 0, QStringLiteral("1"));
    window.EditTitle->setText(QStringLiteral("試験区1"));
    QStringList tabs;
    bool settingsWrittenWhileOpen = true;
    // Queued before the click, so it runs inside the graph's modal loop, which the click enters
    // and does not leave until the window closes.
    QTimer::singleShot(0, [&] {
        QWidget* graph = QApplication::activeModalWidget();
        QVERIFY(graph);
        auto* tabBar = graph->findChild<QTabBar*>(QStringLiteral("TabControlKeito"));
        QVERIFY(tabBar);
        for (int i = 0; i < tabBar->count(); ++i)
            tabs.append(tabBar->tabText(i));
        // The fixture wrote no settings file, so its existence here would mean a save happened
        // while the graph was open.
        settingsWrittenWhileOpen = QFile::exists(fixture.folder.Path(QStringLiteral("sabrimo.ini")));
        graph->close();
    });
    // Blocks until the timer above closes the graph.
    window.ButtonCalc->click();
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join(u'\n')));
    QCOMPARE(tabs, (QStringList{QStringLiteral("合計"), QStringLiteral("A"), QStringLiteral("B")}));
    QVERIFY(!settingsWrittenWhileOpen);
    const TIniFile settings(fixture.folder.Path(QStringLiteral("sabrimo.ini")));
    // The heading, an empty spacer item and the count "1", padded with empty strings to the grid's
    // 42 columns.
    QStringList kin{QStringLiteral("初期伝染源病斑数(個)"), QString(), QStringLiteral("1")};
    kin.resize(42);
    // The ratio list is padded the same way to the 33 rows.
    QStringList par{QStringLiteral("混植比率(%)"), QString(), QStringLiteral("50"), QStringLiteral("50")};
    par.resize(33);
    QCOMPARE(settings.ReadString(QStringLiteral("SABRIMO"), QStringLiteral("kin"), QString()), Quoted(kin));
    QCOMPARE(settings.ReadString(QStringLiteral("SABRIMO"), QStringLiteral("par"), QString()), Quoted(par));
    QCOMPARE(settings.ReadString(QStringLiteral("SABRIMO"), QStringLiteral("Title"), QString()), QStringLiteral("試験区1"));
}

// Ratios that add up to only 50 % must stop the calculation with a box and leave no settings file
// behind.
void TestVelMain::inputErrorSavesNothing()
{
    MessageRecorder messages;
    MainWindowFixture fixture;
    fixture.window.StringGridPar->SetCell(0, 2, QStringLiteral("50"));
    fixture.window.StringGridKin->SetCell(2, 0, QStringLiteral("1"));
    // The panicle button checks its input the same way the calculate button does.
    fixture.window.ButtonPQuorvaneCalc->click();
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("混植比率が 100% でありません.")});
    QVERIFY(!QFile::exists(fixture.folder.Path(QStringLiteral("sabrimo.ini"))));
}

void TestVelMain::panicleButtonOpensPanicleWindow_data()
{
    // handOverTitle sets the checkbox, and shownTitle is the title the panicle window must show as
    // a result.
    QTest::addColumn<bool>("handOverTitle");
    QTest::addColumn<QString>("shownTitle");
    QTest::newRow("title handed over") << true << QStringLiteral("葉いもちの題");
    QTest::newRow("own stored title") << false << QStringLiteral("穂いもちの題");
}

void TestVelMain::panicleButtonOpensPanicleWindow()
{
    QFETCH(bool, handOverTitle);
    QFETCH(QString, shownTitle);
    MessageRecorder messages;
    // The fixture has already loaded the settings, so the file written below is read only by the
    // panicle window.
    MainWindowFixture fixture;
    // The panicle window's own stored title ("穂いもちの題"), in CP932.
    fixture.folder.Write(QStringLiteral("sabrimo.ini"), "[P-QUORVANE]\r\nTitle=\x95\xe4\x82\xa2\x82\xe0\x82\xbf\x82\xcc\x91\xe8\r\n");
    TFormVelMain& window = fixture.window;
    window.StringGridPar->SetCell(0, 2, QStringLiteral("50"));
    window.StringGridPar->SetCell(0, 3, QStringLiteral("50"));
    window.StringGridKin->SetCell(2, 0, QStringLiteral("1"));
    window.EditTitle->setText(QStringLiteral("葉いもちの題"));
    // Checked, the main window's title is handed over; unchecked, the panicle window keeps the
    // title stored in its own section.
    window.CheckBoxTitle->setChecked(handOverTitle);
    QString seenTitle;
    QString seenFigure;
    bool settingsWrittenWhileOpen = true;
    // Queued before the click, so it runs inside the panicle window's modal loop.
    QTimer::singleShot(0, [&] {
        QWidget* panicle = QApplication::activeModalWidget();
        QVERIFY(panicle);
        QCOMPARE(panicle->objectName(), QStringLiteral("FormDorMain"));
        seenTitle = panicle->findChild<QLineEdit*>(QStringLiteral("EditTitle"))->text();
        // With these ratios and count, the panicle window must show 23.12 in EditZ.
        seenFigure = panicle->findChild<QLineEdit*>(QStringLiteral("EditZ"))->text();
        // The settings file already exists, so the test looks for a kin key in its content rather
        // than at whether the file is there.
        settingsWrittenWhileOpen = fixture.folder.Read(QStringLiteral("sabrimo.ini")).contains("kin=");
        // The window is closed through its exit command, not from its title bar.
        panicle->findChild<QAction*>(QStringLiteral("MenuExit"))->trigger();
    });
    window.ButtonPQuorvaneCalc->click();
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join(u'\n')));
    QCOMPARE(seenTitle, shownTitle);
    QCOMPARE(seenFigure, QStringLiteral("23.12"));
    QVERIFY(!settingsWrittenWhileOpen);
    const TIniFile settings(fixture.folder.Path(QStringLiteral("sabrimo.ini")));
    // After the panicle window closes, the main title is in the main section of the settings file.
    QCOMPARE(settings.ReadString(QStringLiteral("SABRIMO"), QStringLiteral("Title"), QString()), QStringLiteral("葉いもちの題"));
}

void TestVelMain::pdfHelpItems()
{
    // The case is skipped on other systems, because it depends on xdg-mime and xdg-open being
    // found through PATH.
    SABRIMO_LINUX_ONLY_CASE("the desktop is faked through xdg-mime and xdg-open on PATH; Windows opens documents through the shell");
    ProgramFolder folder;
    // Two proper PDFs, a hidden one and a text file; only the first two may become menu items.
    for (const char* name : {"a.pdf", "b.pdf", ".hidden.pdf", "notes.txt"})
        folder.Write(QLatin1String(name), "%PDF");
    // A folder whose name ends in .pdf must not become an item.
    QVERIFY(QDir(folder.Path(QString())).mkdir(QStringLiteral("c.pdf")));
    TFormVelMain window;
    window.LoadSettings();
    const QList<QAction*> items = window.Help1->actions();
    QCOMPARE(items.size(), 4); // about, separator, two documents
    QStringList expected;
    // QDir's default filter leaves out hidden entries, and QDir::Files leaves out the folder. The
    // unsorted listing gives the order the menu items are compared against.
    for (const QString& name : QDir(folder.Path(QString())).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Unsorted))
        expected.append(QFileInfo(name).completeBaseName() + QStringLiteral("(pdf)"));
    QCOMPARE(expected.size(), 2);
    QCOMPARE((QStringList{items[2]->text(), items[3]->text()}), expected);

    MessageRecorder messages;
    // Created after the window loaded, so PATH is faked only while the items are triggered.
    DesktopTools desktop(true, QStringLiteral("viewer.desktop"));
    items[3]->trigger();
    // QTRY_VERIFY polls, so the check still passes when the script writes its file after trigger
    // has returned.
    QTRY_VERIFY(QFileInfo::exists(desktop.Opened()));
    QFile opened(desktop.Opened());
    QVERIFY(opened.open(QIODevice::ReadOnly));
    // The script received the path of the second document, so items map to PdfFileList in order.
    QCOMPARE(QFile::decodeName(opened.readAll()), window.PdfFileList()[1]);
    QVERIFY(QFile::remove(desktop.Opened()));
    // Deleting the first document after the menu was built tests an item whose file is gone.
    QFile::remove(window.PdfFileList()[0]);
    items[2]->trigger(); // gone since the window opened: nothing happens
    // Gives a script that might wrongly run time to write its file before the check below.
    QTest::qWait(200);
    QVERIFY(!QFileInfo::exists(desktop.Opened()));
    // A missing document raises no box either.
    QCOMPARE(messages.Texts(), QStringList{});
}

void TestVelMain::pdfWithoutViewerIsReported_data()
{
    QTest::addColumn<bool>("tools");
    // tools true runs an xdg-mime that names no program; tools false leaves neither tool on PATH.
    QTest::newRow("no program for PDF files") << true;
    QTest::newRow("no desktop tools") << false;
}

void TestVelMain::pdfWithoutViewerIsReported()
{
    // The case is skipped on other systems, for the same reason as pdfHelpItems.
    SABRIMO_LINUX_ONLY_CASE("the desktop is faked through xdg-mime and xdg-open on PATH; Windows opens documents through the shell");
    QFETCH(bool, tools);
    ProgramFolder folder;
    folder.Write(QStringLiteral("使い方.pdf"), "%PDF");
    TFormVelMain window;
    window.LoadSettings();
    MessageRecorder messages;
    DesktopTools desktop(tools, QString());
    // The only document is the last help item.
    window.Help1->actions().constLast()->trigger();
    // The box names the document by its native path.
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("ファイル %1 を開くプログラムが見つかりません.")
                                               .arg(QDir::toNativeSeparators(folder.Path(QStringLiteral("使い方.pdf"))))});
    // xdg-open must not have run.
    QVERIFY(!QFileInfo::exists(desktop.Opened()));
}

// Saving the table in its editor rechecks the ratios: two rows over 100 raise a single box, and
// the table stays loaded.
void TestVelMain::editorSaveRechecksRatios()
{
    MessageRecorder messages;
    MainWindowFixture fixture;
    TFormVelMain& window = fixture.window;
    window.StringGridPar->SetCell(0, 5, QStringLiteral("150"));
    window.StringGridPar->SetCell(0, 7, QStringLiteral("200"));
    // Save the table in the editor as soon as it is up.
    QTimer::singleShot(0, [] {
        QWidget* editor = QApplication::activeModalWidget();
        QVERIFY(editor);
        QCOMPARE(editor->objectName(), QStringLiteral("FormVelInheritUpdate"));
        editor->findChild<QAction*>(QStringLiteral("MenuSave"))->trigger();
    });
    // Opens the table editor modally; the timer above saves from inside it.
    window.MenuSMInheritUpdate->trigger();
    // Rows 5 and 7 are both over 100, yet only one box appears.
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("比率は 100 以下です.")});
    // The table's first race heading is still "A" after the save.
    QCOMPARE(window.StringGridInherit->Cell(0, 2), QStringLiteral("A"));
}

// A byte that is not CP932 in the table file and in a settings value
// stays in its own cell; one box after loading names each file and line.
void TestVelMain::strayBytesAreToldOnce()
{
    // "R1" with 0x81 before 0x7F, which cannot end a character.
    QByteArray table = kTable;
    // The stray bytes go in the third line of the file, the one for the first race.
    table.replace("R1,,1,0", "R\x81\x7f" "1,,1,0");
    // The same stray bytes are in the kin value on the second line of the settings file.
    const QByteArray settings = "[SABRIMO]\r\nkin=k,,\x81\x7f" "5,7\r\n";
    MessageRecorder messages;
    MainWindowFixture fixture(table, settings);
    TFormVelMain& window = fixture.window;

    // The lead byte becomes U+FFFD and the 0x7F byte stays as a character of its own.
    const QString bad = QString(QChar::ReplacementCharacter) + QChar(0x7F);
    QCOMPARE(window.StringGridInherit->Cell(2, 0), QStringLiteral("R") + bad + u'1');
    // Cells outside the damaged one still read normally.
    QCOMPARE(window.StringGridInherit->Cell(2, 2), QStringLiteral("1"));
    QCOMPARE(window.StringGridInherit->Cell(3, 3), QStringLiteral("1"));
    QCOMPARE(window.StringGridKin->Cell(2, 0), bad + u'5');
    // The item after the damaged one in the kin list is unaffected.
    QCOMPARE(window.StringGridKin->Cell(3, 0), QStringLiteral("7"));
    const QString notice = QStringLiteral("ファイル %1 の %2 行目に Shift-JIS (CP932) ではないバイトがあります。");
    // Both files are named in a single box after loading, not one box per file.
    QCOMPARE(messages.shown.size(), 1);
    const QString text = messages.shown.front().text;
    QVERIFY2(text.contains(notice.arg(QDir::toNativeSeparators(fixture.folder.Path(QStringLiteral("Inherit.txt")))).arg(3))
                 && text.contains(notice.arg(QDir::toNativeSeparators(fixture.folder.Path(QStringLiteral("sabrimo.ini")))).arg(2)),
             qPrintable(text));

    // A save keeps every key, the stray byte stored as the geta mark.
    window.EditTitle->setText(QStringLiteral("新しい題"));
    // The save rewrites the whole file from the window's current values.
    window.SaveSettings();
    const TIniFile saved(fixture.folder.Path(QStringLiteral("sabrimo.ini")));
    // Expects 0 from FirstMalformedLine on the saved file.
    QCOMPARE(saved.FirstMalformedLine(), 0);
    QCOMPARE(saved.ReadString(QStringLiteral("SABRIMO"), QStringLiteral("Title"), QString()), QStringLiteral("新しい題"));
    QVERIFY2(saved.ReadString(QStringLiteral("SABRIMO"), QStringLiteral("kin"), QString())
                 .contains(QStringLiteral("〓") + QChar(0x7F) + u'5'),
             "the stray byte was not stored as the geta mark");
}

// A settings file that cannot be read (here a folder in its place) is
// reported; the window opens with its design values, and a calculation's
// save is refused rather than putting a file of defaults in its place.
void TestVelMain::unreadableSettingsGiveDefaults()
{
    MessageRecorder messages;
    ProgramFolder folder;
    folder.Write(QStringLiteral("Inherit.txt"), kTable);
    // A folder takes the place of the settings file, so it cannot be read as a file.
    QVERIFY(QDir().mkdir(folder.Path(QStringLiteral("sabrimo.ini"))));
    TFormVelMain window;
    window.LoadSettings();
    window.show();
    // Exactly one box, and it names the settings path.
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown.front().text.contains(QDir::toNativeSeparators(folder.Path(QStringLiteral("sabrimo.ini")))),
             qPrintable(messages.shown.front().text));
    // EditP keeps its design value of 10, and the table still loads.
    QCOMPARE(window.EditP->text(), QStringLiteral("10"));
    QCOMPARE(window.StringGridInherit->Cell(0, 2), QStringLiteral("A"));

    window.StringGridPar->SetCell(0, 2, QStringLiteral("50"));
    window.StringGridPar->SetCell(0, 3, QStringLiteral("50"));
    window.StringGridKin->SetCell(2, 0, QStringLiteral("1"));
    // Closes the graph window from inside its modal loop.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    window.ButtonCalc->click();
    // The refused save adds the second box.
    QCOMPARE(messages.shown.size(), 2);
    // The folder is still there; no file of defaults replaced it.
    QVERIFY(QFileInfo(folder.Path(QStringLiteral("sabrimo.ini"))).isDir());
}

// The title is kept whole, past the line edit's usual 32,767 characters.
void TestVelMain::longTitleIsSavedWhole()
{
    // Any box, such as one about an unreadable or oversized value, fails the last check.
    MessageRecorder messages;
    MainWindowFixture fixture;
    // 40,000 characters plus a distinct last character, so a title cut anywhere short of its end
    // is caught.
    const QString title = QStringLiteral("区").repeated(40000) + QStringLiteral("終");
    fixture.window.EditTitle->setText(title);
    // Checks the line edit kept all 40,001 characters before anything is saved.
    QCOMPARE(fixture.window.EditTitle->text(), title);
    fixture.window.SaveSettings();
    QCOMPARE(TIniFile(fixture.folder.Path(QStringLiteral("sabrimo.ini"))).ReadString(QStringLiteral("SABRIMO"),
                                                                                     QStringLiteral("Title"), QString()),
             title);
    // A second window loads the settings written above, so the round trip goes through the file.
    TFormVelMain reopened;
    reopened.LoadSettings();
    QCOMPARE(reopened.EditTitle->text(), title);
    QVERIFY(messages.shown.isEmpty());
}

// QTEST_MAIN creates the application object that the widgets need and runs every slot above.
QTEST_MAIN(TestVelMain)
#include "tst_velmain.moc"
