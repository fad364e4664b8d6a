/*
 * GUI tests drive the numeric line edits of the program's two windows with real key clicks, pastes
 * and a drag-and-drop, and check the text each edit ends up holding. Show builds the window for an
 * edit name, waits until it is exposed and focuses the edit; Paste performs one of three paste
 * gestures on it. Each test fills the edit, acts, and compares its text: ordinary editing keys
 * must keep working, an inserted text is taken or refused as a whole, a refused paste leaves no
 * undo step, and text set from code is shown as it stands.
 */
#include "WindowTestSupport.h"
#include "panicle/DorAMeDASGet.h"
#include "panicle/DorMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The panicle window or the AMeDAS window, shown, with the numeric edit of
// the given name.
struct ShownEdit {
    // Owns the window, so the window and the edit inside it go away with the ShownEdit.
    std::unique_ptr<TFormTovBase> window;
    // Null when the window never became exposed or has no edit of that name; every test checks it
    // with QVERIFY before use.
    QLineEdit* edit = nullptr;
};

ShownEdit Show(const QString& name)
{
    ShownEdit shown;
    // EditKeisu lives on the AMeDAS window, which needs Prepare before it is shown; every other
    // name is looked up on the main window.
    if (name == QLatin1String("EditKeisu")) {
        auto amedas = std::make_unique<TFormDorAMeDASGet>();
        amedas->Prepare();
        shown.window = std::move(amedas);
    } else {
        shown.window = std::make_unique<TFormDorMain>();
    }
    shown.window->show();
    // Returning early leaves edit null, which the caller's QVERIFY turns into a failure.
    if (!QTest::qWaitForWindowExposed(shown.window.get()))
        return shown;
    // findChild matches the object name anywhere among the window's descendants.
    shown.edit = shown.window->findChild<QLineEdit*>(name);
    if (shown.edit)
        shown.edit->setFocus();
    return shown;
}

void Key(QLineEdit* edit, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(edit, key, modifiers);
}

// Pastes the clipboard by one of the ways a user has: the keys, or the
// paste item of the edit's own right-click menu.
void Paste(QLineEdit* edit, const QString& way)
{
    if (way == QLatin1String("Ctrl+V")) {
        Key(edit, Qt::Key_V, Qt::ControlModifier);
    } else if (way == QLatin1String("Shift+Insert")) {
        Key(edit, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == QLatin1String("menu")) {
        // A keyboard-reason context menu event at the edit's centre asks for the same menu a
        // right-click would show.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, edit->rect().center(),
                                  edit->mapToGlobal(edit->rect().center()));
        QApplication::sendEvent(edit, &request);
        // The edit's menu is expected to be the active popup right after the event has been
        // handled.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY2(menu, "no right-click menu");
        // The item is known by the shortcut its text shows, in any language.
        const QString pasteKeys =
            u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction* paste = nullptr;
        for (QAction* item : menu->actions()) {
            if (item->text().endsWith(pasteKeys))
                paste = item;
        }
        QVERIFY2(paste, "the menu has no paste item");
        // The paste must be offered by the menu; a disabled item would leave the text untouched
        // and hide what the row is meant to check.
        QVERIFY(paste->isEnabled());
        paste->trigger();
        // Closing the menu keeps it from staying open as the active popup into the next row.
        menu->close();
    } else {
        // An unknown way in a data row fails the test rather than quietly not pasting.
        QFAIL(qPrintable(QStringLiteral("unknown way: ") + way));
    }
}

}

class TestNumericKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editingKeys_data();
    void editingKeys();
    void pasteJudgesTheInsertedText_data();
    void pasteJudgesTheInsertedText();
    void dropIsJudgedAsAPaste_data();
    void dropIsJudgedAsAPaste();
    void refusedPasteKeepsTheUndoHistory();
    void storedTextIsNotJudged();
};

void TestNumericKeys::editingKeys_data()
{
    QTest::addColumn<QString>("edit");
    // Every numeric edit of both windows gets a row; EditKeisu is on the AMeDAS window, the rest
    // on the main one.
    for (const char* name : {"EditK", "Edita", "Editb", "EditMax", "EditInt", "EditEIL", "Edith", "Editj", "Editm",
                             "Editn", "EditKeisu"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Select all, then typing replaces the text; undo brings it back; copy,
// cut and paste move it through the clipboard.
void TestNumericKeys::editingKeys()
{
    QFETCH(QString, edit);
    ProgramFolder folder;
    ShownEdit shown = Show(edit);
    QLineEdit* target = shown.edit;
    QVERIFY(target);
    target->setText(QStringLiteral("50"));
    Key(target, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(target->selectedText(), QStringLiteral("50"));
    // With all selected, the typed digits replace the selection, so "50" becomes "20" and not
    // "5020".
    QTest::keyClicks(target, QStringLiteral("20"));
    QCOMPARE(target->text(), QStringLiteral("20"));
    // One Ctrl+Z must undo the whole typed replacement, back to "50".
    Key(target, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(target->text(), QStringLiteral("50"));

    // Clearing first makes the next comparison prove that the copy filled the clipboard, not a
    // leftover.
    QGuiApplication::clipboard()->clear();
    Key(target, Qt::Key_A, Qt::ControlModifier);
    Key(target, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("50"));
    QCOMPARE(target->text(), QStringLiteral("50"));
    QGuiApplication::clipboard()->clear();
    // The selection from the Ctrl+A above is still in place after the copy, so Ctrl+X removes the
    // whole text.
    Key(target, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(target->text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("50"));
    // The cursor stands in the emptied edit, so two pastes of "50" give "5050".
    Key(target, Qt::Key_V, Qt::ControlModifier);
    Key(target, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(target->text(), QStringLiteral("5050"));
    // Typed letters still stay out.
    QTest::keyClicks(target, QStringLiteral("a-,"));
    QCOMPARE(target->text(), QStringLiteral("5050"));
}

void TestNumericKeys::pasteJudgesTheInsertedText_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("shown");
    // The edit holds "10" with the cursor between the digits.
    for (const char* way : {"Ctrl+V", "Shift+Insert", "menu"}) {
        const QString w = QString::fromLatin1(way);
        // The edit starts as "10" with the cursor at 1, so the clipboard goes in between: "1" +
        // "23" + "0" = "1230". Each row is repeated for all three paste ways.
        QTest::addRow("%s: digits go in at the cursor", way) << "EditMax" << w << "23" << "1230";
        // One refused character refuses everything: "1a2" adds nothing and the text stays "10".
        QTest::addRow("%s: a letter refuses the whole paste", way) << "EditMax" << w << "1a2" << "10";
        QTest::addRow("%s: a minus sign too", way) << "Edita" << w << "-0.5" << "10";
        QTest::addRow("%s: a point into a whole number", way) << "EditMax" << w << "2.5" << "10";
        // Edita takes a decimal point: "1" + "2.5" + "0" = "12.50"; the same paste into EditMax, a
        // whole-number edit, is refused.
        QTest::addRow("%s: a point into a decimal", way) << "Edita" << w << "2.5" << "12.50";
        // "1" + ".0" + "0" = "1.00": the factor edit takes a text that starts with the point.
        QTest::addRow("%s: the factor takes a decimal", way) << "EditKeisu" << w << ".0" << "1.00";
        QTest::addRow("%s: a line break is refused", way) << "EditInt" << w << "5\n" << "10";
    }
}

void TestNumericKeys::pasteJudgesTheInsertedText()
{
    QFETCH(QString, edit);
    QFETCH(QString, way);
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    ProgramFolder folder;
    ShownEdit window = Show(edit);
    QLineEdit* target = window.edit;
    QVERIFY(target);
    target->setText(QStringLiteral("10"));
    // Position 1 is between "1" and "0", the insertion point every row's expected text assumes.
    target->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(clipboard);
    Paste(target, way);
    QCOMPARE(target->text(), shown);
}

void TestNumericKeys::dropIsJudgedAsAPaste_data()
{
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("shown");
    QTest::newRow("digits") << "7" << "107";
    // "7x" holds a letter, so the whole drop is refused and "10" stays.
    QTest::newRow("a letter") << "7x" << "10";
}

void TestNumericKeys::dropIsJudgedAsAPaste()
{
    QFETCH(QString, dropped);
    QFETCH(QString, shown);
    ProgramFolder folder;
    ShownEdit window = Show(QStringLiteral("EditK"));
    QLineEdit* target = window.edit;
    QVERIFY(target);
    target->setText(QStringLiteral("10"));
    QMimeData data;
    data.setText(dropped);
    // A point 4 pixels from the right edge puts the drop after the last digit, so "7" lands at the
    // end: "107".
    const QPoint end(target->width() - 4, target->height() / 2);
    // Enter, move and drop are sent in the order a real drag delivers them, all at the same point
    // over the edit.
    QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(end), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCOMPARE(target->text(), shown);
}

// A refused paste leaves no step behind: undo goes back over what was
// typed before it, and redo forward again.
void TestNumericKeys::refusedPasteKeepsTheUndoHistory()
{
    ProgramFolder folder;
    ShownEdit window = Show(QStringLiteral("Editb"));
    QLineEdit* target = window.edit;
    QVERIFY(target);
    target->clear();
    // Typed into an emptied edit; Home then moves the cursor before "0.9" for the pastes.
    QTest::keyClicks(target, QStringLiteral("0.9"));
    Key(target, Qt::Key_Home);
    // "1e" is refused because of the letter; the text stays "0.9".
    QGuiApplication::clipboard()->setText(QStringLiteral("1e"));
    Paste(target, QStringLiteral("Ctrl+V"));
    QCOMPARE(target->text(), QStringLiteral("0.9"));
    QGuiApplication::clipboard()->setText(QStringLiteral("1"));
    // "1" is accepted at the start: "1" + "0.9" = "10.9".
    Paste(target, QStringLiteral("Ctrl+V"));
    QCOMPARE(target->text(), QStringLiteral("10.9"));
    // The first undo takes back the accepted paste only.
    Key(target, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(target->text(), QStringLiteral("0.9"));
    // The second undo goes straight to before the typing and empties the edit, so the refused "1e"
    // paste left no step of its own in between.
    Key(target, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(target->text(), QString());
    // Redo restores the typing.
    Key(target, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(target->text(), QStringLiteral("0.9"));
    // A paste after the undo is judged as before.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    Paste(target, QStringLiteral("Ctrl+V"));
    QCOMPARE(target->text(), QStringLiteral("0.9"));
}

// A text read from the settings is shown as it stands; typing and pasting
// beside characters the edit would not take still work, and undoing the
// removal of such a character brings it back.
void TestNumericKeys::storedTextIsNotJudged()
{
    ProgramFolder folder;
    ShownEdit window = Show(QStringLiteral("EditK"));
    QLineEdit* target = window.edit;
    QVERIFY(target);
    // setText is not judged, so "7x" is shown although a typed x would be refused.
    target->setText(QStringLiteral("7x"));
    QCOMPARE(target->text(), QStringLiteral("7x"));
    Key(target, Qt::Key_End);
    QTest::keyClicks(target, QStringLiteral("1"));
    QGuiApplication::clipboard()->setText(QStringLiteral("2"));
    Paste(target, QStringLiteral("Ctrl+V"));
    // "1" typed and "2" pasted at the end are judged on their own, not on the x already there:
    // "7x" + "1" + "2".
    QCOMPARE(target->text(), QStringLiteral("7x12"));
    Key(target, Qt::Key_Home);
    Key(target, Qt::Key_Right);
    Key(target, Qt::Key_Right);
    // Home, then two Right moves, leave the cursor after "x", so Backspace removes it: "712".
    Key(target, Qt::Key_Backspace);
    QCOMPARE(target->text(), QStringLiteral("712"));
    // Undo puts the removed x back, although the edit would refuse an x typed or pasted.
    Key(target, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(target->text(), QStringLiteral("7x12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("y"));
    Paste(target, QStringLiteral("Ctrl+V"));
    // "y" is refused as usual and the text stays "7x12".
    QCOMPARE(target->text(), QStringLiteral("7x12"));
}

QTEST_MAIN(TestNumericKeys)
#include "tst_numerickeys.moc"
