/*
 * Tests the panicle form TFormDorMain through its widgets. Each test makes a fresh ProgramFolder,
 * writes a sabrimo.ini into it when needed, then opens the window and checks what it shows,
 * filters, focuses, calculates and saves. Modal windows opened by a click are driven by a
 * QTimer::singleShot(0) queued before that click, because the click only returns once the modal
 * loop ends. MessageRecorder captures the message boxes the window would show, so tests can
 * compare their texts.
 */
#include "ExtendedCompare.h"
#include "MessageRecorder.h"
#include "WindowTestSupport.h"
#include "leaf/LeafBlast.h"
#include "panicle/DorMain.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/SabrimoError.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The leaf-blast worked example: two lines at 50, one race at 1.
TResultList WorkedExample()
{
    TResultList list;
    list.push_back(std::make_unique<TBlastCount>(QStringLiteral("合計"), 4, 68.65625L));
    list.push_back(std::make_unique<TBlastCount>(QStringLiteral("系統1"), 4, 68.65625L));
    list.push_back(std::make_unique<TBlastCount>(QStringLiteral("系統2"), 4, 68.65625L));
    const long double lesions[] = {0.5L, 3.25L, 21.125L, 137.3125L};
    // Only the first two entries get these lesion values; the third, "系統2", keeps what TBlastCount
    // starts with.
    for (int j = 0; j < 4; ++j) {
        list[0]->SetLesions(j, lesions[j]);
        list[1]->SetLesions(j, lesions[j]);
    }
    return list;
}

void WriteSettings(const ProgramFolder& folder, const QString& text)
{
    // The settings text is encoded to CP932 before writing, because the window reads sabrimo.ini
    // as CP932 and reports bytes outside it.
    folder.Write(QStringLiteral("sabrimo.ini"), Cp932::Encode(text, QString()));
}

}

class TestDorMain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithDesignTexts();
    void readsStoredParameters();
    void showsTheLesionFigure();
    void keyFilters_data();
    void keyFilters();
    void enterInNumericEditStays();
    void lowTemperatureSwitch();
    void calculationStoresThreeSettings();
    void amedasHandBack_data();
    void amedasHandBack();
    void strayByteAndLongTitle();
    void unreadableSettingsGiveDesignTexts();
};

// No sabrimo.ini is written here, so every field must show its design default and the heading date
// is 0.
void TestDorMain::opensWithDesignTexts()
{
    ProgramFolder folder;
    TFormDorMain window;
    QCOMPARE(window.windowTitle(), QStringLiteral("SABRIMO(穂いもち簡易計算)"));
    QCOMPARE(window.ClientArea()->size(), QSize(374, 476));
    QCOMPARE(window.EditK->text(), QStringLiteral("70"));
    QCOMPARE(window.Edita->text(), QStringLiteral("0.00002"));
    QCOMPARE(window.EditEIL->text(), QStringLiteral("69.43"));
    QCOMPARE(window.Editn->text(), QStringLiteral("1"));
    QVERIFY(window.CheckBoxn->isChecked());
    QVERIFY(window.EditZ->isReadOnly());
    QCOMPARE(window.HeadingDate(), 0.0);
}

void TestDorMain::readsStoredParameters()
{
    ProgramFolder folder;
    // SyuseiDate 2008/08/05 must come back as 39665, the same day count in which 0 is saved as
    // 1899/12/30 further down.
    WriteSettings(folder, QStringLiteral("[P-QUORVANE]\r\nK=50\r\na=0.0001\r\nTitle=保存した題\r\nSyuseiDate=2008/08/05\r\n"));
    TFormDorMain window;
    QCOMPARE(window.EditK->text(), QStringLiteral("50"));
    QCOMPARE(window.Edita->text(), QStringLiteral("0.0001"));
    QCOMPARE(window.EditTitle->text(), QStringLiteral("保存した題"));
    QCOMPARE(window.HeadingDate(), 39665.0);
    // SetTitle replaces the title loaded from the file, not only an empty one.
    window.SetTitle(QStringLiteral("葉いもちの題"));
    QCOMPARE(window.EditTitle->text(), QStringLiteral("葉いもちの題"));
}

void TestDorMain::showsTheLesionFigure()
{
    ProgramFolder folder;
    TResultList list = WorkedExample();
    TFormDorMain window;
    window.Prepare(&list);
    // The lesion figure comes from the list passed to Prepare, without pressing Calculate.
    QCOMPARE(window.EditZ->text(), QStringLiteral("23.12"));
}

void TestDorMain::keyFilters_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The typed text and the shown text differ only by the keys the edit drops, so "7.5" in EditK
    // leaves "75".
    QTest::newRow("whole numbers refuse the point") << "EditK" << "7.5" << "75";
    QTest::newRow("decimals take the point") << "Edita" << "0.5" << "0.5";
    QTest::newRow("no minus, no comma") << "Edith" << "-0,5" << "05";
    QTest::newRow("a second point is not refused") << "Editb" << "1.2.3" << "1.2.3";
    QTest::newRow("the title takes anything") << "EditTitle" << "a-b,c" << "a-b,c";
}

void TestDorMain::keyFilters()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    ProgramFolder folder;
    TFormDorMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* target = window.findChild<QLineEdit*>(edit);
    QVERIFY(target);
    // The edit is cleared and focused first so its design text does not mix with the typed keys.
    target->clear();
    target->setFocus();
    QTest::keyClicks(target, typed);
    QCOMPARE(target->text(), shown);
}

void TestDorMain::enterInNumericEditStays()
{
    ProgramFolder folder;
    TFormDorMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Editb->setFocus();
    // Return in a numeric edit must keep focus there, while Return in the title moves it on to the
    // Calculate button.
    QTest::keyClick(window.Editb, Qt::Key_Return);
    QCOMPARE(window.focusWidget(), window.Editb);
    window.EditTitle->setFocus();
    QTest::keyClick(window.EditTitle, Qt::Key_Return);
    QCOMPARE(window.focusWidget(), window.ButtonCalc);
}

void TestDorMain::lowTemperatureSwitch()
{
    ProgramFolder folder;
    TFormDorMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Editn->setText(QStringLiteral("1.07"));
    // CheckBoxn starts checked, so this click unchecks it: n is forced to 1 even though the edit
    // says 1.07, the edit turns read-only and yellow, and AMeDAS is disabled.
    window.CheckBoxn->click();
    QVERIFY(!window.SpeedButtonAmeDAS->isEnabled());
    QVERIFY(window.Editn->isReadOnly());
    QCOMPARE(window.Editn->palette().color(QPalette::Base), QColor(255, 255, 0));
    COMPARE_EXTENDED(ConvertPanicleTexts(window.Texts()).n, 1.0L);
    // Checking it again must bring back the 1.07 typed earlier, so the forced 1 never overwrote
    // the edit text.
    window.CheckBoxn->click();
    QVERIFY(window.SpeedButtonAmeDAS->isEnabled());
    QVERIFY(!window.Editn->isReadOnly());
    COMPARE_EXTENDED(ConvertPanicleTexts(window.Texts()).n, 1.07L);
}

void TestDorMain::calculationStoresThreeSettings()
{
    ProgramFolder folder;
    // Only K is in the file beforehand, so after the calculations the test can tell which keys the
    // window wrote itself.
    WriteSettings(folder, QStringLiteral("[P-QUORVANE]\r\nK=50\r\n"));
    MessageRecorder messages;
    TResultList list = WorkedExample();
    TFormDorMain window;
    window.Prepare(&list);
    window.EditTitle->setText(QStringLiteral("試験区1"));
    window.EditInt->setText(QStringLiteral("25"));
    QStringList tabs;
    QString caption;
    // The graph window is modal: look at its tabs, then close it.
    auto closeGraph = [&] {
        QTimer::singleShot(0, &window, [&] {
            QWidget* graph = QApplication::activeModalWidget();
            QVERIFY(graph);
            caption = graph->windowTitle();
            auto* bar = graph->findChild<QTabBar*>(QStringLiteral("TabControlKeito"));
            QVERIFY(bar);
            tabs.clear();
            for (int i = 0; i < bar->count(); ++i)
                tabs << bar->tabText(i);
            graph->close();
        });
    };
    closeGraph();
    window.ButtonCalc->click();
    // Any message shown during calculation fails the test and prints the recorded texts.
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join(u'\n')));
    QCOMPARE(caption, QStringLiteral("SABRIMO(穂いもち簡易計算) 計算結果グラフ"));
    QCOMPARE(tabs, (QStringList{QStringLiteral("合計"), QStringLiteral("系統1"), QStringLiteral("系統2")}));
    // With an interval of 25 the total has 3 days; with 10 the last line has 6, so the interval
    // reaches the results.
    QCOMPARE(list[0]->DayCount(), 3);
    window.EditInt->setText(QStringLiteral("10"));
    tabs.clear();
    closeGraph();
    window.ButtonCalc->click();
    // The second run must still show one tab per entry in the list.
    QCOMPARE(tabs.size(), 3);
    QCOMPARE(list[2]->DayCount(), 6);
    const TIniFile settings(folder.Path(QStringLiteral("sabrimo.ini")));
    const QString section = QStringLiteral("P-QUORVANE");
    QCOMPARE(settings.ReadString(section, QStringLiteral("Title"), QString()), QStringLiteral("試験区1"));
    QCOMPARE(settings.ReadString(section, QStringLiteral("n"), QString()), QStringLiteral("1"));
    // The heading date was never set, so 0 is stored and reads back as 1899/12/30.
    QCOMPARE(settings.ReadString(section, QStringLiteral("SyuseiDate"), QString()), QStringLiteral("1899/12/30"));
    QCOMPARE(settings.ReadString(section, QStringLiteral("K"), QString()), QStringLiteral("50"));
    // The interval is used but not stored: the key is missing and the default "none" comes back.
    QCOMPARE(settings.ReadString(section, QStringLiteral("Day_Interval"), QStringLiteral("none")), QStringLiteral("none"));
}

void TestDorMain::amedasHandBack_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<double>("taken");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("a heading date") << QStringLiteral("2008/08/05") << 39665.0 << QStringList{};
    // Left empty: no heading date, the one the window had is removed.
    QTest::newRow("no heading date") << QString() << 0.0 << QStringList{};
    // Not a date: the coefficient has arrived, the heading date stays as it was.
    QTest::newRow("half a heading date") << QStringLiteral("2008/08/") << 39661.0
                                         << QStringList{QStringLiteral("'2008/08/  ' は日付ではありません.")};
}

void TestDorMain::amedasHandBack()
{
    QFETCH(QString, heading);
    QFETCH(double, taken);
    QFETCH(QStringList, messages);
    ProgramFolder folder;
    // Twenty-four hourly rows at 18.5 for 2008/08/05 give the AMeDAS window one day of station
    // data.
    QString data = QStringLiteral("47401,年月日,時,降水量,気温,日照時間\r\n");
    for (int hour = 1; hour <= 24; ++hour)
        data += QStringLiteral("47401,2008/08/05,%1,0.0,18.5,0.0\r\n").arg(hour);
    folder.Write(QStringLiteral("data.csv"), Cp932::Encode(data, QString()));
    // [Files] points AMeDAS at data.csv, and [Params] holds the heading date of each row and the
    // coefficient 1.07.
    WriteSettings(folder, QStringLiteral("[P-QUORVANE]\r\nSyuseiDate=2008/08/01\r\n"
                                         "[Files]\r\nAMeDAS=%1\r\n[Params]\r\n出穂日=%2\r\n低温係数=1.07\r\n")
                              .arg(folder.Path(QStringLiteral("data.csv")), heading));
    MessageRecorder shown;
    TFormDorMain window;
    window.show();
    // No context object is given, so this runs once on the next event loop turn, inside the AMeDAS
    // modal loop, and presses its OK button.
    QTimer::singleShot(0, [] {
        QWidget* amedas = QApplication::activeModalWidget();
        QVERIFY(amedas);
        auto* take = amedas->findChild<QPushButton*>(QStringLiteral("ButtonOk"));
        QVERIFY(take && take->isEnabled());
        take->click();
    });
    window.SpeedButtonAmeDAS->click();
    QCOMPARE(shown.Texts(), messages);
    // The coefficient 1.07 comes back in every row, even when the heading date is refused.
    QCOMPARE(window.Editn->text(), QStringLiteral("1.07"));
    // For the half date, 39661 is the 2008/08/01 already stored in [P-QUORVANE], which is four
    // days before 39665.
    QCOMPARE(window.HeadingDate(), taken);
}

// A byte that is not CP932 in a value is shown as U+FFFD in that value and
// named with its line in one box; a title past 32,767 characters is kept.
void TestDorMain::strayByteAndLongTitle()
{
    ProgramFolder folder;
    // Bytes are written raw here, not through WriteSettings, so 0x81 followed by 0x7F reaches the
    // reader as they are.
    folder.Write(QStringLiteral("sabrimo.ini"), "[P-QUORVANE]\r\nK=50\r\nTitle=a\x81\x7f" "b\r\n");
    MessageRecorder messages;
    TResultList list = WorkedExample();
    TFormDorMain window;
    // 0x81 becomes U+FFFD and 0x7F stays as its own character, so only the stray byte is replaced.
    QCOMPARE(window.EditTitle->text(), QStringLiteral("a") + QChar::ReplacementCharacter + QChar(0x7F) + u'b');
    QCOMPARE(window.EditK->text(), QStringLiteral("50"));
    QCOMPARE(messages.Texts(),
             QStringList{QStringLiteral("ファイル %1 の 3 行目に Shift-JIS (CP932) ではないバイトがあります。"
                                            "その文字は「%2」と表示し、保存するときは「〓」にします。")
                             .arg(QDir::toNativeSeparators(folder.Path(QStringLiteral("sabrimo.ini"))))
                             .arg(QChar(QChar::ReplacementCharacter))});

    // 33000 characters is longer than 32,767, so the round trip checks that saving does not cut
    // it.
    const QString title = QStringLiteral("題").repeated(33000);
    window.EditTitle->setText(title);
    window.SaveSettings();
    QCOMPARE(TIniFile(folder.Path(QStringLiteral("sabrimo.ini"))).ReadString(QStringLiteral("P-QUORVANE"),
                                                                           QStringLiteral("Title"), QString()),
             title);
}

// A settings file that cannot be read is reported; the window opens with
// its design texts, and its save leaves the file as it is.
void TestDorMain::unreadableSettingsGiveDesignTexts()
{
    ProgramFolder folder;
    // A directory named sabrimo.ini makes the settings path exist but unreadable as a file.
    QVERIFY(QDir().mkdir(folder.Path(QStringLiteral("sabrimo.ini"))));
    MessageRecorder messages;
    TFormDorMain window;
    // Exactly one message, naming the file path, must be shown while the window opens.
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown.front().text.contains(QDir::toNativeSeparators(folder.Path(QStringLiteral("sabrimo.ini")))),
             qPrintable(messages.shown.front().text));
    QCOMPARE(window.EditK->text(), QStringLiteral("70"));
    QCOMPARE(window.Editn->text(), QStringLiteral("1"));
    // Saving must raise TSabrimoError, and the directory must still be there afterwards.
    QVERIFY_THROWS_EXCEPTION(TSabrimoError, window.SaveSettings());
    QVERIFY(QFileInfo(folder.Path(QStringLiteral("sabrimo.ini"))).isDir());
}

// QTEST_MAIN builds the application object that the widget tests need and runs every private slot
// in turn.
QTEST_MAIN(TestDorMain)
#include "tst_dormain.moc"
