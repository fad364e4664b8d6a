#include "MessageRecorder.h"
#include "WindowTestSupport.h"
#include "leaf/VelMain.h"
#include "panicle/DorMain.h"
#include "platform/ui/CalculationProgress.h"
#include "scenario/CompareFixture.h"
#include "scenario/VelCompare.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

// Two lines and two races, as the table editor writes them.
const QByteArray kTable = QByteArray(",,A,B") + QByteArray(29, ',') + "\r\n" + QByteArray(32, ',') + "\r\n"
    + "R1,,1,0" + QByteArray(29, ',') + "\r\n" + "R2,,0,1" + QByteArray(29, ',') + "\r\n";

// Lesions that neither grow nor shrink (P 1, A 1): any generation count
// stays finite, and 200,000 of them take seconds.
constexpr const char* kLongG = "200000";
// Steps enough to report progress more than once (every 16,384), yet over
// in milliseconds, under AddressSanitizer on a busy machine too.
constexpr const char* kShortG = "200";

enum class CancelBy { Mouse, Escape, Space };

// What a progress dialog showed as it appeared.
struct ShownProgress {
    QString label;
    QString cancelText;
    int value = 0;
    int maximum = 0;
    bool applicationModal = false;
};

// Watches the windows that appear while it lives: each progress dialog,
// cancelled at once as the user would (or left to run), and every other
// window, which it closes so that a test that fails cannot hang.
class ShownWindows : public QObject {
public:
    explicit ShownWindows(std::optional<CancelBy> cancel) : m_cancel(cancel) { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }

    QList<ShownProgress> progress;
    QStringList others;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !object->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(object);
        if (!widget->isWindow() || widget->inherits("QMenu"))
            return false;
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget)) {
            auto* button = dialog->findChild<QPushButton*>();
            progress.append({dialog->labelText(), button ? button->text() : QString(), dialog->value(), dialog->maximum(),
                             dialog->windowModality() == Qt::ApplicationModal});
            if (m_cancel)
                QTimer::singleShot(0, dialog, [dialog, button, how = *m_cancel] { Cancel(dialog, button, how); });
        } else if (!others.contains(widget->objectName())) {
            others.append(widget->objectName());
            QTimer::singleShot(0, widget, [widget] {
                if (auto* dialog = qobject_cast<QDialog*>(widget))
                    dialog->done(QDialog::Rejected);
                else
                    widget->close();
            });
        }
        return false;
    }

private:
    static void Cancel(QProgressDialog* dialog, QPushButton* button, CancelBy how)
    {
        switch (how) {
        case CancelBy::Mouse:
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        case CancelBy::Escape:
            QTest::keyClick(dialog, Qt::Key_Escape);
            break;
        case CancelBy::Space:
            QTest::keyClick(button, Qt::Key_Space);
            break;
        }
    }

    std::optional<CancelBy> m_cancel;
};

struct MainWindowFixture {
    explicit MainWindowFixture(const char* G)
    {
        folder.Write(QStringLiteral("Inherit.txt"), kTable);
        window.LoadSettings();
        window.StringGridPar->SetCell(0, 2, QStringLiteral("50"));
        window.StringGridPar->SetCell(0, 3, QStringLiteral("50"));
        window.StringGridKin->SetCell(2, 0, QStringLiteral("1"));
        window.EditP->setText(QStringLiteral("1"));
        window.EditA->setText(QStringLiteral("1"));
        window.EditG->setText(QLatin1String(G));
        window.show();
    }
    ProgramFolder folder;
    TFormVelMain window;
};

// The inputs the window would calculate, as one comparable list of texts.
QStringList Snapshot(const TFormVelMain& window)
{
    const LeafBlastInputs inputs = window.Inputs();
    return QStringList{inputs.P, inputs.A, inputs.G, inputs.Border, window.EditTitle->text()} + inputs.ratios
        + inputs.raceCounts + inputs.table.SaveLines();
}

// Thirty-two records of the worked example's total: the panicle days of
// all of them, 65,536 each at the widest setting, take over a second.
// Records enough that 65,535 daily steps of each take well over half a
// second on a fast machine (the window's list is the calculation's, so it
// may hold more than the table's lines).
constexpr int kManyRecords = 160;

TResultList ManyRecords()
{
    TResultList list;
    for (int i = 0; i < kManyRecords; ++i) {
        list.push_back(std::make_unique<TBlastCount>(i == 0 ? QStringLiteral("合計") : QStringLiteral("系統%1").arg(i), 4,
                                                     68.65625L));
        const long double lesions[] = {0.5L, 3.25L, 21.125L, 137.3125L};
        for (int j = 0; j < 4; ++j)
            list.back()->SetLesions(j, lesions[j]);
    }
    return list;
}

}

Q_DECLARE_METATYPE(CancelBy)

class TestCalculationProgress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cancelLeavesMainWindow_data();
    void cancelLeavesMainWindow();
    void quickCalculationShowsNoDialog();
    void cancelLeavesPanicleWindow();
    void cancelEndsComparison();
};

void TestCalculationProgress::cancelLeavesMainWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<CancelBy>("cancelBy");
    QTest::newRow("leaf graph, cancel clicked") << QStringLiteral("ButtonCalc") << CancelBy::Mouse;
    QTest::newRow("leaf graph, Esc") << QStringLiteral("ButtonCalc") << CancelBy::Escape;
    QTest::newRow("panicle window, Space on the button") << QStringLiteral("ButtonPQuorvaneCalc") << CancelBy::Space;
}

void TestCalculationProgress::cancelLeavesMainWindow()
{
    QFETCH(QString, button);
    QFETCH(CancelBy, cancelBy);
    MessageRecorder messages;
    MainWindowFixture fixture(kLongG);
    TFormVelMain& window = fixture.window;
    auto* start = window.findChild<QPushButton*>(button);
    QVERIFY(start);
    const QStringList before = Snapshot(window);
    {
        ShownWindows shown(cancelBy);
        start->click();
        QVERIFY2(shown.others.isEmpty(), qPrintable(shown.others.join(u'\n')));
        QCOMPARE(shown.progress.size(), 1);
        const ShownProgress& seen = shown.progress.front();
        QCOMPARE(seen.label, CalculationProgressTexts::Leaf);
        QCOMPARE(seen.cancelText, QStringLiteral("キャンセル"));
        QVERIFY(seen.applicationModal);
        // Shown with the progress made so far, not before it started.
        QVERIFY2(seen.value > 0 && seen.value < seen.maximum, qPrintable(QString::number(seen.value)));
    }
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join(u'\n')));
    QCOMPARE(Snapshot(window), before);
    // The settings are written after a finished calculation only.
    QVERIFY(!QFile::exists(fixture.folder.Path(QStringLiteral("sabrimo.ini"))));
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QProgressDialog*>(top) || !top->isVisible(), "the progress dialog stayed");

    // The button is usable again, and a short calculation shows its window.
    window.EditG->setText(QLatin1String(kShortG));
    ShownWindows again(std::nullopt);
    start->click();
    QCOMPARE(again.progress.size(), 0);
    QCOMPARE(again.others, QStringList{button == QLatin1String("ButtonCalc") ? QStringLiteral("FormVelGraph")
                                                                             : QStringLiteral("FormDorMain")});
}

void TestCalculationProgress::quickCalculationShowsNoDialog()
{
    // A few hundredths of a second, which reports progress all the same:
    // the dialog stays hidden, the graph opens and the settings are kept.
    MessageRecorder messages;
    MainWindowFixture fixture(kShortG);
    ShownWindows shown(std::nullopt);
    fixture.window.ButtonCalc->click();
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join(u'\n')));
    QCOMPARE(shown.progress.size(), 0);
    QCOMPARE(shown.others, QStringList{QStringLiteral("FormVelGraph")});
    QVERIFY(QFile::exists(fixture.folder.Path(QStringLiteral("sabrimo.ini"))));
}

void TestCalculationProgress::cancelLeavesPanicleWindow()
{
    MessageRecorder messages;
    ProgramFolder folder;
    TResultList list = ManyRecords();
    TFormDorMain window;
    window.LoadSettings();
    window.Prepare(&list);
    window.EditMax->setText(QStringLiteral("65535"));
    window.EditInt->setText(QStringLiteral("1"));
    const QString figure = window.EditZ->text();
    window.show();
    {
        ShownWindows shown(CancelBy::Mouse);
        window.ButtonCalc->click();
        QVERIFY2(shown.others.isEmpty(), qPrintable(shown.others.join(u'\n')));
        QCOMPARE(shown.progress.size(), 1);
        QCOMPARE(shown.progress.front().label, CalculationProgressTexts::Panicle);
        QVERIFY(shown.progress.front().value > 0);
    }
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join(u'\n')));
    QCOMPARE(window.EditZ->text(), figure);
    QCOMPARE(window.EditMax->text(), QStringLiteral("65535"));
    QVERIFY(!QFile::exists(folder.Path(QStringLiteral("sabrimo.ini"))));

    // Calculated again in full, the graph opens over every day.
    window.EditMax->setText(QStringLiteral("50"));
    ShownWindows again(std::nullopt);
    window.ButtonCalc->click();
    QCOMPARE(again.others, QStringList{QStringLiteral("FormDorGraph")});
    QCOMPARE(list[kManyRecords - 1]->DayCount(), 51);
}

void TestCalculationProgress::cancelEndsComparison()
{
    MessageRecorder messages;
    ProgramFolder folder;
    CompareFixture files;
    TScenario longer = CompareFixture::A();
    longer.leaf.P = QStringLiteral("1");
    longer.leaf.A = QStringLiteral("1");
    longer.G = QLatin1String(kLongG);
    // The file that cannot be calculated would be told after the others;
    // a cancel tells nothing.
    const QStringList paths{files.Write(QStringLiteral("a.sabrimo"), longer),
                            files.Write(QStringLiteral("broken.sabrimo"), CompareFixture::Broken()),
                            files.Write(QStringLiteral("b.sabrimo"), longer)};
    QWidget parent;
    parent.show();
    ShownWindows shown(CancelBy::Mouse);
    CompareScenarios(&parent, paths);
    QVERIFY2(shown.others.isEmpty(), qPrintable(shown.others.join(u'\n')));
    QCOMPARE(shown.progress.size(), 1);
    QCOMPARE(shown.progress.front().label, CalculationProgressTexts::Scenarios);
    QVERIFY(shown.progress.front().value > 0);
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join(u'\n')));
}

QTEST_MAIN(TestCalculationProgress)
#include "tst_calculationprogress.moc"
