/*
 * Tests the TFormTovBase window base through SampleWindow, a subclass with an edit, a grid, a
 * check box and two buttons. The tests cover which buttons are enabled, how Enter moves the focus
 * between controls and grid cells, the save question asked when the window closes, a save that
 * fails, the exit path, and how errors thrown in bound handlers are shown. MessageRecorder
 * supplies answers to the question boxes and records every box shown. The save path is observed
 * through the saves counter and the failSave switch.
 */
#include "MessageRecorder.h"
#include "platform/SabrimoError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include "shell/TovBase.h"

#include <QAction>
#include <QCheckBox>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// A dialog window with an edit, a grid with one fixed column and row, a
// check box and two buttons, one of which does nothing.
class SampleWindow : public TFormTovBase {
public:
    // Controls are created in the tab order edit, grid, check, idle, ok, and only ok gets a modal
    // result. The grid is 3 by 3 with column 0 and row 0 fixed, so its scrollable cells are
    // columns 1 and 2 of rows 1 and 2. FormCreate is called last, once every control exists.
    SampleWindow()
    {
        SetClientSize(400, 300);
        edit = Controls::Edit(ClientArea(), QStringLiteral("edit"), QString(), {10, 10, 100, 20});
        grid = new TStringGrid(ClientArea());
        grid->setGeometry(10, 40, 300, 150);
        grid->SetColCount(3);
        grid->SetRowCount(3);
        grid->SetFixedCols(1);
        grid->SetFixedRows(1);
        check = Controls::CheckBox(ClientArea(), QStringLiteral("check"), QStringLiteral("box"), {10, 200, 100, 20});
        idle = Controls::Button(ClientArea(), QStringLiteral("idle"), QStringLiteral("idle"), {10, 230, 75, 25});
        ok = Controls::Button(ClientArea(), QStringLiteral("ok"), QStringLiteral("OK"), {100, 230, 75, 25});
        SetButtonModalResult(ok, mrOk);
        Controls::SetTabOrder({edit, grid, check, idle, ok});
        FormCreate();
    }

    // Exposes the protected MenuExitClick so that exitAsksNothing can call it.
    void Exit() { MenuExitClick(); }

    QLineEdit* edit;
    TStringGrid* grid;
    QCheckBox* check;
    QPushButton* idle;
    QPushButton* ok;
    // Counts the calls to SaveData that returned normally.
    int saves = 0;
    // When set, SaveData throws a TSabrimoError instead of counting, which exercises the close
    // path with a failed save.
    bool failSave = false;

protected:
    void SaveData() override
    {
        if (failSave)
            throw TSabrimoError(QStringLiteral("ファイル x に書き込めません。"));
        ++saves;
    }
};

void PressEnter(QWidget* target)
{
    QTest::keyClick(target, Qt::Key_Return);
}

}

class TestTovBase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buttonRule();
    void enterInEditMovesOn();
    void enterWalksGridCells();
    void enterRespectsRefusedMoves();
    void closeQuestion_data();
    void closeQuestion();
    void failedSaveKeepsWindowOpen();
    void exitAsksNothing();
    void boundHandlersShowTheirErrors_data();
    void boundHandlersShowTheirErrors();
};

void TestTovBase::buttonRule()
{
    SampleWindow window;
    // After construction, the button with neither a modal result nor a handler is disabled, while
    // ok, which has mrOk, stays enabled.
    QVERIFY(!window.idle->isEnabled());
    QVERIFY(window.ok->isEnabled());
}

void TestTovBase::enterInEditMovesOn()
{
    SampleWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.edit->setFocus();
    // The spy shows whether the edit handled Enter itself.
    QSignalSpy edited(window.edit, &QLineEdit::returnPressed);
    // Enter moves the focus to the next control in tab order, which is the grid.
    PressEnter(window.edit);
    QCOMPARE(edited.count(), 0); // the edit never sees Enter
    QCOMPARE(window.focusWidget(), window.grid);
    window.check->setFocus();
    PressEnter(window.check);
    // Enter from the check box skips the disabled idle button and lands on ok.
    QCOMPARE(window.focusWidget(), window.ok); // the disabled button is skipped
}

void TestTovBase::enterWalksGridCells()
{
    SampleWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.grid->setFocus();
    // The cursor starts on the first scrollable cell, (1, 1), because column 0 and row 0 are
    // fixed.
    QCOMPARE(window.grid->Col(), 1);
    QCOMPARE(window.grid->Row(), 1);
    // Enter walks the cells (1,1) to (2,1) to (1,2) to (2,2). A fourth press, from the last cell,
    // leaves the grid for the check box, the next control in tab order.
    PressEnter(window.grid);
    QCOMPARE(window.grid->Col(), 2);
    // From the last column to the first scrollable column of the next row.
    PressEnter(window.grid);
    QCOMPARE(window.grid->Col(), 1);
    QCOMPARE(window.grid->Row(), 2);
    PressEnter(window.grid);
    PressEnter(window.grid);
    QCOMPARE(window.focusWidget(), window.check); // out of the last cell
}

void TestTovBase::enterRespectsRefusedMoves()
{
    SampleWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The callback refuses any move into column 2, so the first Enter from (1, 1) is refused.
    window.grid->SetOnSelectCell([](int col, int) { return col != 2; });
    window.grid->setFocus();
    PressEnter(window.grid);
    // A refused move leaves the cursor where it was and keeps the focus in the grid; neither
    // another cell nor another control is tried.
    QCOMPARE(window.grid->Col(), 1);
    QCOMPARE(window.grid->Row(), 1);
    QCOMPARE(window.focusWidget(), window.grid);
}

void TestTovBase::closeQuestion_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QList<MessageBoxes::Answer>>("answers");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("saves");
    // Only a modified window asks the question. Yes saves once and closes with mrOk, No closes
    // with mrCancel without saving, and Cancel keeps the window open with mrNone.
    QTest::newRow("unchanged") << false << QList<MessageBoxes::Answer>{} << true << int(mrCancel) << 0;
    QTest::newRow("yes saves") << true << QList{MessageBoxes::Answer::Yes} << true << int(mrOk) << 1;
    QTest::newRow("no discards") << true << QList{MessageBoxes::Answer::No} << true << int(mrCancel) << 0;
    QTest::newRow("cancel stays") << true << QList{MessageBoxes::Answer::Cancel} << false << int(mrNone) << 0;
}

void TestTovBase::closeQuestion()
{
    QFETCH(bool, modified);
    QFETCH(QList<MessageBoxes::Answer>, answers);
    QFETCH(bool, closed);
    QFETCH(int, result);
    QFETCH(int, saves);
    MessageRecorder messages;
    messages.answers = answers;
    SampleWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.SetModified(modified);
    window.close(); // the close box
    QCOMPARE(window.isVisible(), !closed);
    QCOMPARE(window.result(), result);
    QCOMPARE(window.saves, saves);
    // A modified window shows exactly one confirmation box; an unchanged one shows none.
    QCOMPARE(messages.shown.size(), modified ? 1 : 0);
    if (modified) {
        QCOMPARE(messages.shown[0].kind, MessageBoxes::Kind::Confirm);
        QCOMPARE(messages.shown[0].caption, QStringLiteral("確認"));
        QCOMPARE(messages.shown[0].text, QStringLiteral("データを保存して終了しますか？"));
    }
    QCOMPARE(window.Modified(), modified); // only the window itself clears it
}

void TestTovBase::failedSaveKeepsWindowOpen()
{
    MessageRecorder messages;
    messages.answers = {MessageBoxes::Answer::Yes};
    SampleWindow window;
    // The answer will be Yes but SaveData throws, so closing must fail.
    window.failSave = true;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.SetModified(true);
    window.close();
    // After the failed save the window stays open, its result is mrNone and it is still modified.
    QVERIFY(window.isVisible());
    QCOMPARE(window.result(), int(mrNone));
    QVERIFY(window.Modified());
    // The error box follows the question and shows the exception's text with a period added.
    QCOMPARE(messages.Texts(), (QStringList{QStringLiteral("データを保存して終了しますか？"),
                                            QStringLiteral("ファイル x に書き込めません。.")}));
    QCOMPARE(messages.shown[1].caption, QStringLiteral("SABRIMO(QUORVANE簡易版)"));
}

void TestTovBase::exitAsksNothing()
{
    MessageRecorder messages;
    SampleWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.SetModified(true);
    // Exiting through the menu closes the window with mrNo at once, with no question asked, even
    // though the window is modified.
    window.Exit();
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(mrNo));
    QVERIFY(messages.shown.isEmpty());
}


void TestTovBase::boundHandlersShowTheirErrors_data()
{
    QTest::addColumn<QString>("binding");
    // One row for each kind of binding: a push button, a tool button, a check box, an action, and
    // a grid callback wrapped by Guarded.
    for (const char* binding : {"push button", "flat button", "check box", "action", "grid callback"})
        QTest::newRow(binding) << QString::fromLatin1(binding);
}

void TestTovBase::boundHandlersShowTheirErrors()
{
    QFETCH(QString, binding);
    MessageRecorder boxes;
    SampleWindow window;
    // Every handler throws. The test passes only if the error is shown as a message box and does
    // not escape the slot.
    const auto fail = [] { throw TSabrimoError(QStringLiteral("ファイル x を読み込めません")); };
    if (binding == QLatin1String("push button")) {
        window.BindButton(window.idle, fail);
        // The button rule disabled idle, so it is enabled by hand before the click.
        window.idle->setEnabled(true);
        window.idle->click();
    } else if (binding == QLatin1String("flat button")) {
        auto* flat = new QToolButton(window.ClientArea());
        window.BindButton(flat, fail);
        flat->click();
    } else if (binding == QLatin1String("check box")) {
        window.BindButton(window.check, fail);
        window.check->click();
    } else if (binding == QLatin1String("action")) {
        auto* action = new QAction(&window);
        window.BindAction(action, fail);
        action->trigger();
    } else {
        // A refused or failed selection keeps the cursor where it is.
        window.grid->SetOnSelectCell(window.Guarded([](int, int) -> bool {
            throw TSabrimoError(QStringLiteral("ファイル x を読み込めません"));
        }));
        // Selecting (1, 2) runs the guarded callback, which throws. The throw counts as a refusal,
        // so the row stays what it was.
        const int row = window.grid->Row();
        window.grid->SelectCell(1, 2);
        QCOMPARE(window.grid->Row(), row);
    }
    // Every binding shows the same single box, with the error text and a period added.
    QCOMPARE(boxes.Texts(), QStringList{QStringLiteral("ファイル x を読み込めません.")});
}

QTEST_MAIN(TestTovBase)
#include "tst_tovbase.moc"
