/*
 * Widget tests for TFormVelInheritUpdate, an editor for a grid stored in Inherit.txt. In the grid,
 * names sit in column 0 from row 2 down, race names sit in row 0 from column 2 across, and the
 * body cells hold "1" or "0". Each test sets up a temporary program folder through ProgramFolder
 * and catches message boxes with MessageRecorder, feeding them canned answers. Most tests call
 * LoadTable, show the window and wait for it to be exposed before clicking cells or typing. They
 * then check the grid cells, the dialog result, the recorded message texts and the bytes written
 * to Inherit.txt. The file stores one grid column per CRLF-terminated line, with the cells
 * separated by commas.
 */
#include "MessageRecorder.h"
#include "WindowTestSupport.h"
#include "leaf/VelInheritUpdate.h"
#include "platform/ui/StringGrid.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

QByteArray Commas(int count)
{
    // Builds the runs of empty comma-separated cells that fill the rest of each saved line.
    return QByteArray(count, ',');
}

// Types a name into a name cell as a user would: select it, then type.
void TypeName(TStringGrid& grid, int col, int row, const QString& name)
{
    // Clicking first makes the cell current, so the first key reaches the intended cell.
    ClickCell(grid, col, row);
    QCOMPARE(grid.Col(), col);
    QCOMPARE(grid.Row(), row);
    for (const QChar c : name) {
        // The first key reaches the grid and opens its editor; from then on the grid routes keys
        // to that editor. The key code is a placeholder, and the character travels in the event
        // text.
        QWidget* target = grid.Editor() ? static_cast<QWidget*>(grid.Editor()) : &grid;
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_A, QString(c), Qt::NoModifier);
    }
    // Escape ends the typing and keeps the text, which returns focus to the grid;
    // escapeInATypedNameEndsTheTyping checks this.
    if (QLineEdit* editor = grid.Editor())
        QTest::keyClick(editor, Qt::Key_Escape);
}

}

class TestVelInheritUpdate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensBlankAndSavesTwoLines();
    void buildsTheTableByTypingAndClicking();
    void japaneseNameThroughInputMethod();
    void loadsAndShows();
    void drawsCellClasses();
    void closeQuestionSaves();
    void exitDiscards();
    void escapeClosesLikeTheCloseBox_data();
    void escapeClosesLikeTheCloseBox();
    void escapeInATypedNameEndsTheTyping();
    void failedSaveKeepsWindowOpen();
    void pastedLineBreakIsNotSaved_data();
    void pastedLineBreakIsNotSaved();
    void copyToGrid();
    void strayByteIsTold();
};

void TestVelInheritUpdate::opensBlankAndSavesTwoLines()
{
    ProgramFolder folder;
    TFormVelInheritUpdate editor;
    editor.LoadTable();
    editor.show();
    // A fresh table puts the cursor on the first name cell (column 0, row 2) and gives column 1
    // and row 1 a width and height of 2.
    QCOMPARE(editor.StringGridInherit->Col(), 0);
    QCOMPARE(editor.StringGridInherit->Row(), 2);
    QCOMPARE(editor.StringGridInherit->ColWidth(1), 2);
    QCOMPARE(editor.StringGridInherit->RowHeight(1), 2);
    editor.MenuSave->trigger();
    QCOMPARE(editor.result(), int(mrOk));
    // A blank table saves as two lines of 32 commas, so each saved column has 33 cells.
    QCOMPARE(folder.Read(QStringLiteral("Inherit.txt")), Commas(32) + "\r\n" + Commas(32) + "\r\n");
}

void TestVelInheritUpdate::buildsTheTableByTypingAndClicking()
{
    ProgramFolder folder;
    TFormVelInheritUpdate editor;
    editor.LoadTable();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    TStringGrid& grid = *editor.StringGridInherit;
    TypeName(grid, 0, 2, QStringLiteral("A"));
    QVERIFY(editor.Modified()); // a new name is a change, even with no race to fill
    TypeName(grid, 0, 3, QStringLiteral("B"));
    TypeName(grid, 2, 0, QStringLiteral("R1"));
    // Typing a race name fills "0" into that column for every row that has a name (rows 2 and 3)
    // and leaves the unnamed row 4 empty.
    QCOMPARE(grid.Cell(2, 2), QStringLiteral("0"));
    QCOMPARE(grid.Cell(2, 3), QStringLiteral("0"));
    QCOMPARE(grid.Cell(2, 4), QString());
    QVERIFY(editor.Modified());
    TypeName(grid, 3, 0, QStringLiteral("R2"));
    // A click on a body cell toggles it and leaves the cursor on the name.
    ClickCell(grid, 2, 2);
    ClickCell(grid, 3, 2);
    ClickCell(grid, 3, 3);
    QCOMPARE(grid.Col(), 3);
    QCOMPARE(grid.Row(), 0);
    // Starting from 0, cell (2,2) became 1 after one click, which shows that a click toggles the
    // value.
    QCOMPARE(grid.Cell(2, 2), QStringLiteral("1"));
    // Outside the named lines and races a click empties the cell.
    ClickCell(grid, 5, 5);
    QCOMPARE(grid.Cell(5, 5), QString());
    editor.MenuSave->trigger();
    QCOMPARE(editor.result(), int(mrOk));
    // Column 0 becomes ",,A,B" plus 29 commas, which is 32 commas like the blank line. Column 1
    // stays blank, and each race column starts with its name, then the empty row 1, then its body
    // values.
    const QByteArray expected = Commas(2) + "A," + "B" + Commas(29) + "\r\n" + Commas(32) + "\r\n" + "R1" + Commas(2)
        + "1,0" + Commas(29) + "\r\n" + "R2" + Commas(2) + "1,1" + Commas(29) + "\r\n";
    QCOMPARE(folder.Read(QStringLiteral("Inherit.txt")), expected);
}

void TestVelInheritUpdate::japaneseNameThroughInputMethod()
{
    ProgramFolder folder;
    TFormVelInheritUpdate editor;
    editor.LoadTable();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    TStringGrid& grid = *editor.StringGridInherit;
    grid.setFocus();
    // The grid must accept input-method text, or the commit event below would be ignored.
    QVERIFY(static_cast<QWidget&>(grid).inputMethodQuery(Qt::ImEnabled).toBool());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("系統Ａ"));
    // A committed string sent to the grid with no editor open lands in the current cell and opens
    // the editor.
    QCoreApplication::sendEvent(&grid, &commit);
    QCOMPARE(grid.Cell(0, 2), QStringLiteral("系統Ａ"));
    QVERIFY(grid.Editor());
}

void TestVelInheritUpdate::loadsAndShows()
{
    ProgramFolder folder;
    // The first line fills column 0 from row 2, the empty second line leaves column 1 blank, and
    // the third line fills column 2.
    folder.Write(QStringLiteral("Inherit.txt"), ",,\x8c\x6e\x93\x9d\x82\x60\r\n\r\nR1,,1\r\n");
    TFormVelInheritUpdate editor;
    editor.LoadTable();
    QCOMPARE(editor.StringGridInherit->Cell(0, 2), QStringLiteral("系統Ａ"));
    // The top-left corner shows a single space even though the file leaves it empty.
    QCOMPARE(editor.StringGridInherit->Cell(0, 0), QStringLiteral(" "));
    QCOMPARE(editor.StringGridInherit->Cell(2, 0), QStringLiteral("R1"));
    QCOMPARE(editor.StringGridInherit->Cell(2, 2), QStringLiteral("1"));
    // Loading a file does not count as a change.
    QVERIFY(!editor.Modified());
}

void TestVelInheritUpdate::drawsCellClasses()
{
    ProgramFolder folder;
    folder.Write(QStringLiteral("Inherit.txt"), ",,A,B\r\n\r\nR1,,1,0,x\r\n");
    TFormVelInheritUpdate editor;
    editor.LoadTable();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    TStringGrid& grid = *editor.StringGridInherit;
    const QImage image = GrabGrid(grid);
    const auto colourAt = [&](int col, int row) {
        const QRect rect = grid.CellRect(col, row);
        // The pixel is taken one step inside the cell's top-left corner so that the grid lines are
        // not sampled.
        return image.pixelColor(rect.left() + 1, rect.top() + 1);
    };
    QCOMPARE(colourAt(0, 0), QColor(128, 128, 128));
    // "1" at (2,2) and "0" at (2,3) each get their own fill, while row 5, past the file's cells,
    // stays white.
    QCOMPARE(colourAt(2, 2), QColor(255, 255, 176));
    QCOMPARE(colourAt(2, 3), QColor(176, 176, 176));
    QCOMPARE(colourAt(2, 5), QColor(Qt::white));
    QCOMPARE(colourAt(2, 4), QColor(Qt::white)); // any other text keeps the ordinary look
}

void TestVelInheritUpdate::closeQuestionSaves()
{
    ProgramFolder folder;
    MessageRecorder messages;
    // The Yes answer is consumed by the save-and-close question that the close raises.
    messages.answers = {MessageBoxes::Answer::Yes};
    TFormVelInheritUpdate editor;
    editor.LoadTable();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    TypeName(*editor.StringGridInherit, 2, 0, QStringLiteral("R1"));
    ClickCell(*editor.StringGridInherit, 2, 5); // below the last line: emptied, but a change
    QVERIFY(editor.Modified());
    editor.close();
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("データを保存して終了しますか？")});
    // Yes both writes the file and ends the dialog with mrOk.
    QCOMPARE(editor.result(), int(mrOk));
    QVERIFY(folder.Read(QStringLiteral("Inherit.txt")).contains("R1"));
}

void TestVelInheritUpdate::exitDiscards()
{
    ProgramFolder folder;
    MessageRecorder messages;
    TFormVelInheritUpdate editor;
    editor.LoadTable();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    TypeName(*editor.StringGridInherit, 2, 0, QStringLiteral("R1"));
    ClickCell(*editor.StringGridInherit, 3, 3);
    // The Exit menu closes with mrCancel and neither asks anything nor writes, even with unsaved
    // changes.
    editor.MenuExit->trigger();
    QVERIFY(!editor.isVisible());
    QCOMPARE(editor.result(), int(mrCancel));
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(!QFile::exists(folder.Path(QStringLiteral("Inherit.txt"))));
}

void TestVelInheritUpdate::escapeClosesLikeTheCloseBox_data()
{
    using A = MessageBoxes::Answer;
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<A>>("answers");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("saved");
    for (const char* way : {"Esc", "close box"}) {
        const QString w = QString::fromLatin1(way);
        // Each closing way runs four cases. An unchanged table closes at once with mrCancel. Yes
        // saves with mrOk, No discards with mrCancel, and Cancel keeps the window open with the
        // result still mrNone.
        QTest::addRow("%s, unchanged: no question", way) << w << false << QList<A>{} << true << int(mrCancel) << false;
        QTest::addRow("%s, yes saves", way) << w << true << QList{A::Yes} << true << int(mrOk) << true;
        QTest::addRow("%s, no discards", way) << w << true << QList{A::No} << true << int(mrCancel) << false;
        QTest::addRow("%s, cancel stays", way) << w << true << QList{A::Cancel} << false << int(mrNone) << false;
    }
}

void TestVelInheritUpdate::escapeClosesLikeTheCloseBox()
{
    QFETCH(QString, way);
    QFETCH(bool, changed);
    QFETCH(QList<MessageBoxes::Answer>, answers);
    QFETCH(bool, closed);
    QFETCH(int, result);
    QFETCH(bool, saved);
    ProgramFolder folder;
    MessageRecorder messages;
    messages.answers = answers;
    TFormVelInheritUpdate editor;
    editor.LoadTable();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    if (changed)
        TypeName(*editor.StringGridInherit, 2, 0, QStringLiteral("R1"));
    QCOMPARE(editor.Modified(), changed);
    // The focus check makes sure the Esc key below reaches the grid and not a leftover cell
    // editor.
    QCOMPARE(editor.focusWidget(), editor.StringGridInherit);
    if (way == QLatin1String("Esc"))
        QTest::keyClick(editor.StringGridInherit, Qt::Key_Escape);
    else
        editor.close();
    const QStringList question{QStringLiteral("データを保存して終了しますか？")};
    QCOMPARE(messages.Texts(), changed ? question : QStringList());
    QCOMPARE(!editor.isVisible(), closed);
    QCOMPARE(editor.result(), result);
    QCOMPARE(QFile::exists(folder.Path(QStringLiteral("Inherit.txt"))), saved);
}

// The first Esc ends the typing of a name and keeps it; only the next one
// closes the window.
void TestVelInheritUpdate::escapeInATypedNameEndsTheTyping()
{
    ProgramFolder folder;
    MessageRecorder messages;
    messages.answers = {MessageBoxes::Answer::No};
    TFormVelInheritUpdate editor;
    editor.LoadTable();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    TStringGrid& grid = *editor.StringGridInherit;
    ClickCell(grid, 0, 2);
    QTest::sendKeyEvent(QTest::Click, &grid, Qt::Key_A, QStringLiteral("A"), Qt::NoModifier);
    // One key on the grid opens a visible editor holding "A"; the Escape sent next goes to that
    // editor, not to the grid.
    QVERIFY(grid.Editor() && grid.Editor()->isVisible());
    QTest::keyClick(grid.Editor(), Qt::Key_Escape);
    QVERIFY(editor.isVisible());
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(grid.Cell(0, 2), QStringLiteral("A"));
    QCOMPARE(editor.focusWidget(), &grid);
    QTest::keyClick(&grid, Qt::Key_Escape);
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("データを保存して終了しますか？")});
    QVERIFY(!editor.isVisible());
    // The second Escape raises the question, and the answer No closes with mrCancel.
    QCOMPARE(editor.result(), int(mrCancel));
}

void TestVelInheritUpdate::failedSaveKeepsWindowOpen()
{
    ProgramFolder folder;
    // The existing content lets the test prove that the failed saves leave the file untouched.
    folder.Write(QStringLiteral("Inherit.txt"), "old\r\n");
    MessageRecorder messages;
    TFormVelInheritUpdate editor;
    editor.LoadTable();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // A name the file's code page cannot hold stops the save before anything is written.
    TypeName(*editor.StringGridInherit, 0, 2, QStringLiteral("€"));
    editor.MenuSave->trigger();
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.StringGridInherit->Cell(0, 2), QStringLiteral("€"));
    QCOMPARE(messages.shown.size(), 1);
    // The message quotes the character that could not be stored, which lets the user find the
    // offending name.
    QVERIFY2(messages.shown[0].text.contains(QStringLiteral("'€'")), qPrintable(messages.shown[0].text));
    QCOMPARE(folder.Read(QStringLiteral("Inherit.txt")), QByteArray("old\r\n"));

    // A folder that cannot be written: the file's folder is a plain file.
    AppPaths::SetProgramFolder(folder.Path(QStringLiteral("Inherit.txt")));
    TFormVelInheritUpdate blocked;
    blocked.show();
    blocked.MenuSave->trigger();
    QVERIFY(blocked.isVisible());
    QCOMPARE(messages.shown.size(), 2);
    QVERIFY2(messages.shown[1].text.startsWith(QStringLiteral("ファイル ")), qPrintable(messages.shown[1].text));
    QVERIFY(messages.shown[1].text.endsWith(u'.'));
}

void TestVelInheritUpdate::pastedLineBreakIsNotSaved_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("pasted");
    QTest::newRow("line name, LF") << 0 << 3 << QStringLiteral("B\nC");
    // The cases cover a name cell with LF and a race cell with CR LF; both contain '\n', which the
    // check after pasting relies on.
    QTest::newRow("race name, CR LF") << 3 << 0 << QStringLiteral("R\r\n2");
}

// The single-line editor takes a pasted line break as it is; written out,
// the name would split its column's line in two and move every column after
// it. The save is refused and the file stays as it was.
void TestVelInheritUpdate::pastedLineBreakIsNotSaved()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, pasted);
    const QByteArray table = ",,A\r\n\r\nR1,,1\r\n";
    ProgramFolder folder;
    folder.Write(QStringLiteral("Inherit.txt"), table);
    MessageRecorder messages;
    TFormVelInheritUpdate editor;
    editor.LoadTable();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    TStringGrid& grid = *editor.StringGridInherit;
    ClickCell(grid, col, row);
    // The X key opens the editor with "x" so the paste has an editor to land in.
    QTest::sendKeyEvent(QTest::Click, &grid, Qt::Key_X, QStringLiteral("x"), Qt::NoModifier);
    QVERIFY(grid.Editor());
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(grid.Editor(), Qt::Key_V, Qt::ControlModifier);
    // Checks that the line break really reached the cell, so the refusal below comes from the save
    // check and not from the editor dropping it.
    QVERIFY(grid.Cell(col, row).contains(u'\n'));
    editor.MenuSave->trigger();
    QVERIFY(editor.isVisible());
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown[0].text.contains(QStringLiteral("改行")), qPrintable(messages.shown[0].text));
    QCOMPARE(folder.Read(QStringLiteral("Inherit.txt")), table);
}

void TestVelInheritUpdate::copyToGrid()
{
    ProgramFolder folder;
    folder.Write(QStringLiteral("Inherit.txt"), ",,A\r\n\r\nR1,,1\r\n");
    TStringGrid target;
    target.SetFixedCols(2);
    target.SetFixedRows(2);
    {
        // The editor lives only in this block, so the checks below show that the target keeps the
        // copied data after the editor is destroyed. CopyToGrid is called without LoadTable, yet
        // the file's cells arrive.
        TFormVelInheritUpdate editor;
        editor.CopyToGrid(target);
    }
    QCOMPARE(target.ColCount(), 42);
    QCOMPARE(target.RowCount(), 33);
    // The target's two fixed columns survive the copy, while its size and the column and row sizes
    // come from the editor.
    QCOMPARE(target.FixedCols(), 2);
    QCOMPARE(target.ColWidth(1), 2);
    QCOMPARE(target.ColWidth(2), 55);
    QCOMPARE(target.RowHeight(1), 2);
    QCOMPARE(target.RowHeight(2), 20);
    QCOMPARE(target.Cell(0, 2), QStringLiteral("A"));
    QCOMPARE(target.Cell(2, 2), QStringLiteral("1"));
}

// The editor opens on a table with a byte that is not CP932, names the
// file and line once, and shows the byte as U+FFFD in its own cell.
void TestVelInheritUpdate::strayByteIsTold()
{
    ProgramFolder folder;
    folder.Write(QStringLiteral("Inherit.txt"), ",,A\x81\x7f,B\r\n,\r\nR1,,1,0\r\n");
    MessageRecorder messages;
    TFormVelInheritUpdate editor;
    // The zero timer fires once Execute's event loop is running, so the dialog is rejected right
    // after it opens and Execute returns false.
    QTimer::singleShot(0, &editor, [&] { editor.reject(); });
    QVERIFY(!editor.Execute());
    // The byte that is not valid shows as U+FFFD, and the byte after it stays as its own character
    // 0x7F in the same cell.
    QCOMPARE(editor.StringGridInherit->Cell(0, 2), QStringLiteral("A") + QChar::ReplacementCharacter + QChar(0x7F));
    QCOMPARE(editor.StringGridInherit->Cell(0, 3), QStringLiteral("B"));
    // The message names the file with native separators and the line number, and it appears only
    // once.
    QCOMPARE(messages.Texts(),
             QStringList{QStringLiteral("ファイル %1 の 1 行目に Shift-JIS (CP932) ではないバイトがあります。"
                                            "その文字は「%2」と表示し、保存するときは「〓」にします。")
                             .arg(QDir::toNativeSeparators(folder.Path(QStringLiteral("Inherit.txt"))))
                             .arg(QChar(QChar::ReplacementCharacter))});
}

// QTEST_MAIN is used here, not the GUI-less variant, because these tests create widgets and use
// the clipboard.
QTEST_MAIN(TestVelInheritUpdate)
#include "tst_velinheritupdate.moc"
