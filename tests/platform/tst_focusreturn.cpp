/*
 * Checks that keyboard focus comes back to the right window and control after a modal message box
 * is answered, and after a window with unsaved changes is closed through its save question.
 * AnswerNextBox arms a polling timer before the blocking call, so the real box is answered from
 * inside its own event loop by click, access letter, Enter, Esc or its close box. Ask turns each
 * box kind into its answer for comparison with the row. Beneath stands for the window underneath;
 * Editor is marked modified so that closing it asks whether to save.
 */
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/TovBase.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A window with two edits, the second of which has the focus.
class Beneath : public TFormTovBase {
public:
    // Both edits are built in the client area before FormCreate, the same order Editor keeps.
    Beneath()
    {
        SetClientSize(300, 100);
        first = Controls::Edit(ClientArea(), QStringLiteral("first"), QString(), {10, 10, 100, 20});
        second = Controls::Edit(ClientArea(), QStringLiteral("second"), QString(), {10, 40, 100, 20});
        FormCreate();
    }
    // Public so the tests can set and check focus on them directly.
    QLineEdit* first;
    QLineEdit* second;
};

// A window with unsaved changes over the window beneath, as the table
// editor is over the main window.
class Editor : public TFormTovBase {
public:
    explicit Editor(QWidget* parent) : TFormTovBase(parent)
    {
        SetClientSize(200, 80);
        edit = Controls::Edit(ClientArea(), QStringLiteral("edit"), QString(), {10, 10, 100, 20});
        FormCreate();
        // Marked modified after FormCreate, so closing asks whether to save;
        // closedWindowGivesFocusBack depends on that question.
        SetModified(true);
    }
    QLineEdit* edit;
};

// Closes the real message box that opens next, as a user would, once it
// is the active window.
void AnswerNextBox(const QString& way, const QString& button)
{
    // No parent: the timer deletes itself through deleteLater once it has found a box.
    auto* poll = new QTimer;
    // The box opens inside a blocking call, so the timer must already be running and polls every
    // 10 ms from the box's event loop.
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, way, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Waits until the box is both the modal widget and the active window, so clicks and keys
        // reach it; earlier ticks just return.
        if (!box || QApplication::activeWindow() != box)
            return;
        poll->deleteLater();
        // Stopped at once, so a later tick cannot answer a second box.
        poll->stop();
        if (way == QLatin1String("click")) {
            for (QAbstractButton* candidate : box->buttons()) {
                if (candidate->text() == button) {
                    QTest::mouseClick(candidate, Qt::LeftButton);
                    return;
                }
            }
            // No button has that text: the box is ended so the blocking call returns instead of
            // hanging, and then the test is failed.
            box->done(0);
            QFAIL(qPrintable(QStringLiteral("no button ") + button));
        } else if (way == QLatin1String("letter")) {
            // The letter after the ampersand is typed, 'N' for the row "いいえ(&N)".
            QTest::keyClick(box, button.at(button.indexOf(u'&') + 1).toLatin1());
        } else if (way == QLatin1String("Enter")) {
            // Enter and Esc go to whatever holds the focus inside the box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (way == QLatin1String("Esc")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            box->close(); // the close box
        }
    });
    poll->start();
}

// Runs a box of `kind` on `window` and answers it.
MessageBoxes::Answer Ask(MessageBoxes::Kind kind, QWidget* parent)
{
    // An error box has only OK, so Ok is returned whatever the way; any kind not named here,
    // Confirm in the rows, asks the save question.
    switch (kind) {
    case MessageBoxes::Kind::Error:
        MessageBoxes::ShowError(parent, QStringLiteral("エラー"));
        return MessageBoxes::Answer::Ok;
    case MessageBoxes::Kind::Question:
        return MessageBoxes::AskYesNo(parent, QStringLiteral("質問")) ? MessageBoxes::Answer::Yes
                                                                      : MessageBoxes::Answer::No;
    default:
        return MessageBoxes::ConfirmSave(parent);
    }
}

}

// Lets the two enums serve as QTest columns.
Q_DECLARE_METATYPE(MessageBoxes::Kind)
Q_DECLARE_METATYPE(MessageBoxes::Answer)

class TestFocusReturn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void boxGivesFocusBack_data();
    void boxGivesFocusBack();
    void closedWindowGivesFocusBack_data();
    void closedWindowGivesFocusBack();
};

void TestFocusReturn::boxGivesFocusBack_data()
{
    using K = MessageBoxes::Kind;
    using A = MessageBoxes::Answer;
    QTest::addColumn<K>("kind");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("button");
    QTest::addColumn<A>("answer");
    QTest::newRow("error, OK clicked") << K::Error << "click" << "OK" << A::Ok;
    QTest::newRow("error, Enter") << K::Error << "Enter" << "" << A::Ok;
    QTest::newRow("error, Esc") << K::Error << "Esc" << "" << A::Ok;
    QTest::newRow("error, close box") << K::Error << "close" << "" << A::Ok;
    QTest::newRow("question, yes clicked") << K::Question << "click" << "はい(&Y)" << A::Yes;
    QTest::newRow("question, N") << K::Question << "letter" << "いいえ(&N)" << A::No;
    // Esc and the close box answer no to a question, but cancel to the save question.
    QTest::newRow("question, Esc") << K::Question << "Esc" << "" << A::No;
    QTest::newRow("question, close box") << K::Question << "close" << "" << A::No;
    QTest::newRow("save, yes clicked") << K::Confirm << "click" << "はい(&Y)" << A::Yes;
    QTest::newRow("save, Y") << K::Confirm << "letter" << "はい(&Y)" << A::Yes;
    QTest::newRow("save, no clicked") << K::Confirm << "click" << "いいえ(&N)" << A::No;
    QTest::newRow("save, cancel clicked") << K::Confirm << "click" << "キャンセル" << A::Cancel;
    QTest::newRow("save, Esc") << K::Confirm << "Esc" << "" << A::Cancel;
    QTest::newRow("save, close box") << K::Confirm << "close" << "" << A::Cancel;
}

// The window that asked stays: it is active again, with the focus on the
// control that had it.
void TestFocusReturn::boxGivesFocusBack()
{
    QFETCH(MessageBoxes::Kind, kind);
    QFETCH(QString, way);
    QFETCH(QString, button);
    QFETCH(MessageBoxes::Answer, answer);
    Beneath window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.second->setFocus();
    // Armed before Ask, which blocks until the box is answered.
    AnswerNextBox(way, button);
    QCOMPARE(Ask(kind, &window), answer);
    // QTRY because activation comes back asynchronously from the window system.
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QCOMPARE(QApplication::focusWidget(), window.second);
    // Typing a digit proves keys really reach the edit, not only that it is the focus widget.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    QCOMPARE(window.second->text(), QStringLiteral("7"));
}

void TestFocusReturn::closedWindowGivesFocusBack_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("closes");
    QTest::newRow("yes") << "click" << "はい(&Y)" << true;
    QTest::newRow("no") << "click" << "いいえ(&N)" << true;
    QTest::newRow("N") << "letter" << "いいえ(&N)" << true;
    QTest::newRow("cancel") << "click" << "キャンセル" << false;
    QTest::newRow("Esc") << "Esc" << "" << false;
    QTest::newRow("close box") << "close" << "" << false;
}

// The save question of a window over another: when the answer closes the
// window, the window beneath takes the keyboard back with the control it
// had; when it keeps the window open, that window keeps it.
void TestFocusReturn::closedWindowGivesFocusBack()
{
    QFETCH(QString, way);
    QFETCH(QString, button);
    QFETCH(bool, closes);
    Beneath window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.second->setFocus();
    // Opened while the window beneath has its focus on second, so that is the focus that must come
    // back.
    Editor editor(&window);
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    editor.edit->setFocus();
    AnswerNextBox(way, button);
    // close raises the save question; yes and no let the window close, while cancel, Esc and the
    // close box keep it open.
    editor.close();
    QCOMPARE(editor.isVisible(), !closes);
    // The cast gives both arms of the conditional one type.
    QWidget* expected = closes ? static_cast<QWidget*>(&window) : &editor;
    QTRY_COMPARE(QApplication::activeWindow(), expected);
    QCOMPARE(QApplication::focusWidget(), closes ? window.second : editor.edit);
}

QTEST_MAIN(TestFocusReturn)
#include "tst_focusreturn.moc"
