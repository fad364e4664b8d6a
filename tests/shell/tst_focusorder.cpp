#include "MessageRecorder.h"
#include "WindowTestSupport.h"
#include "leaf/VelInheritUpdate.h"
#include "leaf/VelMain.h"
#include "panicle/DorAMeDASGet.h"
#include "panicle/DorMain.h"
#include "platform/IniFile.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <memory>

// Every dialog window walked with the keyboard alone: Tab, Shift+Tab and
// Enter from the first control round to it again, with each grid's
// in-place editor standing in for its grid; which controls take input
// through an input method; and the keys the numeric filters must let by.
namespace {

// Two lines and two races, as the table editor writes them.
const QByteArray kTable = QByteArray(",,A,B") + QByteArray(29, ',') + "\r\n" + QByteArray(32, ',') + "\r\n"
    + "R1,,1,0" + QByteArray(29, ',') + "\r\n" + "R2,,0,1" + QByteArray(29, ',') + "\r\n";

// A dialog window of the program in a program folder of its own, shown,
// active and ready for keys. The AMeDAS window has read a weather file and
// remembers a coefficient, so that all of its buttons can take the focus.
struct OpenWindow {
    explicit OpenWindow(const QString& name)
    {
        folder.Write(QStringLiteral("Inherit.txt"), kTable);
        if (name == QLatin1String("FormVelMain")) {
            auto* main = new TFormVelMain;
            main->LoadSettings();
            window.reset(main);
        } else if (name == QLatin1String("FormDorMain")) {
            window = std::make_unique<TFormDorMain>();
        } else if (name == QLatin1String("FormDorAMeDASGet")) {
            const QString weather = QStringLiteral(SABRIMO_FIXTURES "/amedas/morioka-2008-08.csv");
            TIniFile settings(folder.Path(QStringLiteral("sabrimo.ini")));
            settings.Write({{QStringLiteral("Files"), QStringLiteral("AMeDAS"), weather},
                            {QStringLiteral("Params"), QStringLiteral("低温係数"), QStringLiteral("1.07")}});
            auto* amedas = new TFormDorAMeDASGet;
            amedas->Prepare();
            window.reset(amedas);
        } else if (name == QLatin1String("FormVelInheritUpdate")) {
            auto* editor = new TFormVelInheritUpdate;
            editor->LoadTable();
            window.reset(editor);
        }
        if (!window)
            return;
        window->show();
        QApplication::setActiveWindow(window.get());
        ready = QTest::qWaitForWindowActive(window.get());
    }

    QWidget* Control(const QString& name) const { return window->findChild<QWidget*>(name); }

    // The control that has the focus, by name; a grid's editor by its grid's.
    QString Focused() const
    {
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            return QStringLiteral("(none)");
        for (QWidget* parent = focused->parentWidget(); parent; parent = parent->parentWidget()) {
            if (auto* grid = qobject_cast<TStringGrid*>(parent))
                return grid->Editor() == focused ? grid->objectName() : QStringLiteral("(inside %1)").arg(grid->objectName());
        }
        return focused->objectName();
    }

    MessageRecorder messages;
    ProgramFolder folder;
    std::unique_ptr<QWidget> window;
    bool ready = false;
};

// Types as a user does: each key goes to whatever has the focus by then.
void Type(const QString& text)
{
    for (const QChar c : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

// What the platform's input method asks of the control with the focus.
bool TakesInputMethod(QObject* focused)
{
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focused, &query);
    return query.value(Qt::ImEnabled).toBool();
}

QStringList Reversed(QStringList names)
{
    std::reverse(names.begin(), names.end());
    return names;
}

const QStringList kMainOrder{
    QStringLiteral("EditTitle"), QStringLiteral("EditP"), QStringLiteral("EditA"), QStringLiteral("EditG"),
    QStringLiteral("EditBorder"), QStringLiteral("StringGridPar"), QStringLiteral("StringGridInherit"),
    QStringLiteral("ButtonCalc"), QStringLiteral("StringGridKin"), QStringLiteral("CheckBoxToryo"),
    QStringLiteral("ButtonPQuorvaneCalc"), QStringLiteral("CheckBoxTitle"), QStringLiteral("EditTitle")};
const QStringList kPanicleOrder{
    QStringLiteral("EditTitle"), QStringLiteral("ButtonCalc"), QStringLiteral("EditK"), QStringLiteral("Edita"),
    QStringLiteral("Editb"), QStringLiteral("EditMax"), QStringLiteral("EditInt"), QStringLiteral("EditEIL"),
    QStringLiteral("Edith"), QStringLiteral("Editj"), QStringLiteral("Editm"), QStringLiteral("Editn"),
    QStringLiteral("CheckBoxn"), QStringLiteral("EditTitle")};
const QStringList kAmedasOrder{
    QStringLiteral("StringGridAMeDAS"), QStringLiteral("SpeedButtonPrior"), QStringLiteral("SpeedButtonNext"),
    QStringLiteral("ButtonAmeDAS"), QStringLiteral("MaskEditSyussiYMD"), QStringLiteral("MaskEditFromYMD"),
    QStringLiteral("EditNissu"), QStringLiteral("EditKeisu"), QStringLiteral("ButtonCalc"), QStringLiteral("ButtonOk"),
    QStringLiteral("ButtonClose"), QStringLiteral("StringGridAMeDAS")};

}

class TestFocusOrder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keyWalk_data();
    void keyWalk();
    void inputMethod_data();
    void inputMethod();
    void numericFiltersLetWindowKeysBy_data();
    void numericFiltersLetWindowKeysBy();
    void amedasButtonAnswersItsShortcut();
    void enterPressesFlatButtons();
    void tableEditorEnterEndsTheName();
};

void TestFocusOrder::keyWalk_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    // The first entry has the focus before the first key; every further
    // entry is where one more key press leaves it.
    QTest::addColumn<QStringList>("visited");

    QTest::newRow("main window, Tab") << "FormVelMain" << int(Qt::Key_Tab) << kMainOrder;
    QTest::newRow("main window, Shift+Tab") << "FormVelMain" << int(Qt::Key_Backtab) << Reversed(kMainOrder);
    // No cell of the table can become current: Enter stays in it there.
    QTest::newRow("main window, Enter to the table")
        << "FormVelMain" << int(Qt::Key_Return) << (kMainOrder.mid(0, 7) << QStringLiteral("StringGridInherit"));
    // A focused button would be pressed by the next Enter.
    QTest::newRow("main window, Enter from the race grid") << "FormVelMain" << int(Qt::Key_Return) << kMainOrder.mid(8, 3);
    QTest::newRow("panicle window, Tab") << "FormDorMain" << int(Qt::Key_Tab) << kPanicleOrder;
    QTest::newRow("panicle window, Shift+Tab") << "FormDorMain" << int(Qt::Key_Backtab) << Reversed(kPanicleOrder);
    QTest::newRow("panicle window, Enter from the switch")
        << "FormDorMain" << int(Qt::Key_Return)
        << QStringList{QStringLiteral("CheckBoxn"), QStringLiteral("EditTitle"), QStringLiteral("ButtonCalc")};
    // The numeric filter takes Enter: it does nothing in a parameter edit.
    QTest::newRow("panicle window, Enter in a parameter")
        << "FormDorMain" << int(Qt::Key_Return) << QStringList{QStringLiteral("Editm"), QStringLiteral("Editm")};
    QTest::newRow("AMeDAS window, Tab") << "FormDorAMeDASGet" << int(Qt::Key_Tab) << kAmedasOrder;
    QTest::newRow("AMeDAS window, Shift+Tab") << "FormDorAMeDASGet" << int(Qt::Key_Backtab) << Reversed(kAmedasOrder);
    QTest::newRow("AMeDAS window, Enter through the dates") << "FormDorAMeDASGet" << int(Qt::Key_Return) << kAmedasOrder.mid(4, 5);
    QTest::newRow("table editor, Tab") << "FormVelInheritUpdate" << int(Qt::Key_Tab)
                                       << QStringList{QStringLiteral("StringGridInherit"), QStringLiteral("StringGridInherit")};
}

void TestFocusOrder::keyWalk()
{
    QFETCH(QString, window);
    QFETCH(int, key);
    QFETCH(QStringList, visited);
    OpenWindow open(window);
    QVERIFY(open.window);
    QVERIFY(open.ready);
    QWidget* first = open.Control(visited.first());
    QVERIFY(first);
    first->setFocus(Qt::OtherFocusReason);
    QCOMPARE(open.Focused(), visited.first());

    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    QStringList walked{open.Focused()};
    for (int i = 1; i < visited.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        walked.append(open.Focused());
    }
    QCOMPARE(walked, visited);
    // Walking is no input: nothing was calculated, asked or refused.
    QCOMPARE(open.messages.Texts(), QStringList());
    QVERIFY(open.window->isVisible());
}

void TestFocusOrder::inputMethod_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("takesInputMethod");

    QTest::newRow("main window title") << "FormVelMain" << "EditTitle" << true;
    for (const char* edit : {"EditP", "EditA", "EditG", "EditBorder", "StringGridPar", "StringGridKin"})
        QTest::newRow(qPrintable(QStringLiteral("main window %1").arg(QLatin1String(edit)))) << "FormVelMain" << edit << false;
    QTest::newRow("panicle window title") << "FormDorMain" << "EditTitle" << true;
    for (const char* edit : {"EditK", "Edita", "Editb", "EditMax", "EditInt", "EditEIL", "Edith", "Editj", "Editm", "Editn"})
        QTest::newRow(qPrintable(QStringLiteral("panicle window %1").arg(QLatin1String(edit)))) << "FormDorMain" << edit << false;
    for (const char* edit : {"MaskEditSyussiYMD", "MaskEditFromYMD", "EditNissu", "EditKeisu"})
        QTest::newRow(qPrintable(QStringLiteral("AMeDAS window %1").arg(QLatin1String(edit)))) << "FormDorAMeDASGet" << edit << false;
    // Line and race names are Japanese.
    QTest::newRow("table editor names") << "FormVelInheritUpdate" << "StringGridInherit" << true;
}

void TestFocusOrder::inputMethod()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(bool, takesInputMethod);
    OpenWindow open(window);
    QVERIFY(open.ready);
    QWidget* target = open.Control(control);
    QVERIFY(target);
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(open.Focused(), control);
    QCOMPARE(TakesInputMethod(QApplication::focusObject()), takesInputMethod);

    if (auto* panicle = qobject_cast<TFormDorMain*>(open.window.get()); panicle && control == QLatin1String("Editn")) {
        // The low-temperature switch makes the edit read-only and writable
        // again, which a line edit answers by taking input methods again.
        panicle->CheckBoxn->click();
        panicle->CheckBoxn->click();
        panicle->Editn->setFocus(Qt::TabFocusReason);
        QVERIFY(!TakesInputMethod(QApplication::focusObject()));
    }
    if (takesInputMethod)
        return;
    // A composition that arrives anyway leaves the text as it was.
    const QString before = open.Control(control)->property("text").toString();
    QInputMethodEvent composition;
    composition.setCommitString(QStringLiteral("１２"));
    QCoreApplication::sendEvent(QApplication::focusObject(), &composition);
    QCOMPARE(open.Control(control)->property("text").toString(), before);
}

void TestFocusOrder::numericFiltersLetWindowKeysBy_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("next");
    QTest::newRow("panicle window, whole numbers") << "FormDorMain" << "EditK" << "Edita";
    QTest::newRow("panicle window, decimals") << "FormDorMain" << "Editb" << "EditMax";
    QTest::newRow("AMeDAS window, factor") << "FormDorAMeDASGet" << "EditKeisu" << "ButtonCalc";
}

// Tab and Shift+Tab leave a filtered edit, and in the AMeDAS window Esc
// closes through "閉じる", while other characters stay filtered.
void TestFocusOrder::numericFiltersLetWindowKeysBy()
{
    QFETCH(QString, window);
    QFETCH(QString, edit);
    QFETCH(QString, next);
    OpenWindow open(window);
    QVERIFY(open.ready);
    auto* target = qobject_cast<QLineEdit*>(open.Control(edit));
    QVERIFY(target);
    target->setFocus(Qt::OtherFocusReason);
    const QString before = target->text();
    QTest::keyClicks(target, QStringLiteral("x-"));
    QCOMPARE(target->text(), before);

    QTest::keyClick(target, Qt::Key_Tab);
    QCOMPARE(open.Focused(), next);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(open.Focused(), edit);

    auto* dialog = qobject_cast<TFormTovBase*>(open.window.get());
    QTest::keyClick(target, Qt::Key_Escape);
    if (qobject_cast<TFormDorAMeDASGet*>(dialog)) {
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(mrCancel));
    } else {
        // The panicle window has no cancel button: Esc closes nothing.
        QVERIFY(dialog->isVisible());
    }
}

void TestFocusOrder::amedasButtonAnswersItsShortcut()
{
    OpenWindow open(QStringLiteral("FormDorMain"));
    QVERIFY(open.ready);
    auto* panicle = static_cast<TFormDorMain*>(open.window.get());
    QSignalSpy clicked(panicle->SpeedButtonAmeDAS, &QToolButton::clicked);
    // Disconnected from the window, so that the click opens nothing here.
    panicle->SpeedButtonAmeDAS->disconnect(panicle);
    panicle->Editb->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(panicle->Editb, Qt::Key_A, Qt::AltModifier);
    // A shortcut presses the button as a click would look, a moment later.
    QTRY_COMPARE(clicked.count(), 1);
    // With the switch off the button, and so its shortcut, does nothing.
    panicle->CheckBoxn->click();
    QTest::keyClick(panicle->Editb, Qt::Key_A, Qt::AltModifier);
    QTest::qWait(300);
    QCOMPARE(clicked.count(), 1);
}

// 前日 and 翌日 take the focus from the keyboard, so Enter presses them as
// it presses every focused button, and the focus stays on them.
void TestFocusOrder::enterPressesFlatButtons()
{
    OpenWindow open(QStringLiteral("FormDorAMeDASGet"));
    QVERIFY(open.ready);
    auto* amedas = static_cast<TFormDorAMeDASGet*>(open.window.get());
    TStringGrid& table = *amedas->StringGridAMeDAS;
    QCOMPARE(table.TopRow(), 1);
    amedas->SpeedButtonNext->setFocus(Qt::TabFocusReason);
    QTest::keyClick(amedas->SpeedButtonNext, Qt::Key_Return);
    const int nextDay = table.TopRow();
    QVERIFY(nextDay > 1);
    QCOMPARE(open.Focused(), QStringLiteral("SpeedButtonNext"));
    QTest::keyClick(amedas->SpeedButtonNext, Qt::Key_Enter);
    QVERIFY(table.TopRow() > nextDay);
    amedas->SpeedButtonPrior->setFocus(Qt::TabFocusReason);
    QTest::keyClick(amedas->SpeedButtonPrior, Qt::Key_Return);
    QCOMPARE(table.TopRow(), nextDay);
    QCOMPARE(open.Focused(), QStringLiteral("SpeedButtonPrior"));
}

// A name typed in the table editor ends with Enter: the grid takes the
// focus back from its editor, and the next Enter moves to the next cell
// that may be current (race names lie side by side; a line name has none).
void TestFocusOrder::tableEditorEnterEndsTheName()
{
    OpenWindow open(QStringLiteral("FormVelInheritUpdate"));
    QVERIFY(open.ready);
    auto* editor = static_cast<TFormVelInheritUpdate*>(open.window.get());
    TStringGrid& grid = *editor->StringGridInherit;
    grid.setFocus(Qt::OtherFocusReason);
    QVERIFY(grid.SelectCell(4, 0));
    Type(QStringLiteral("R3"));
    QVERIFY(grid.Editor());
    QCOMPARE(QApplication::focusWidget(), grid.Editor());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), &grid);
    QVERIFY(!grid.Editor());
    QCOMPARE(grid.Cell(4, 0), QStringLiteral("R3"));
    QCOMPARE(grid.Col(), 4);

    QTest::keyClick(&grid, Qt::Key_Return);
    QCOMPARE(grid.Col(), 5);
    QCOMPARE(grid.Row(), 0);

    // Tab ends a name the same way, here on a line name.
    QVERIFY(grid.SelectCell(0, 4));
    Type(QStringLiteral("C"));
    QCOMPARE(QApplication::focusWidget(), grid.Editor());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &grid);
    QVERIFY(!grid.Editor());
    QCOMPARE(grid.Cell(0, 4), QStringLiteral("C"));
    QCOMPARE(open.messages.Texts(), QStringList());
}

QTEST_MAIN(TestFocusOrder)
#include "tst_focusorder.moc"
