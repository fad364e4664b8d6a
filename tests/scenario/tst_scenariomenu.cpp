// The main window's scenario items: saving the window's state, opening a
// scenario after the question, and what a refused or failed open leaves.

#include "MessageRecorder.h"
#include "WindowTestSupport.h"
#include "leaf/VelMain.h"
#include "panicle/PanicleSettings.h"
#include "platform/IniFile.h"
#include "platform/ui/FileDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

// Gives an empty array when the example cannot be opened, so the window then starts from empty
// files.
QByteArray Example(const char* name)
{
    QFile file(QStringLiteral(SABRIMO_EXAMPLES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the save and open dialogs with a path while it lives.
class DialogAnswers {
public:
    // Replaces the save and open dialogs with handlers that record each request's filter and
    // answer with the current save or open text; the handlers in force before are kept to be put
    // back later.
    DialogAnswers()
    {
        m_save = FileDialogs::SetSaveHandler([this](const FileDialogs::SaveRequest& request) {
            filters.append(request.filter);
            return save;
        });
        m_open = FileDialogs::SetOpenHandler([this](const FileDialogs::OpenRequest& request) {
            filters.append(request.filter);
            return open;
        });
    }
    // Puts back the earlier handlers so the answers do not reach the next test.
    ~DialogAnswers()
    {
        FileDialogs::SetSaveHandler(m_save);
        FileDialogs::SetOpenHandler(m_open);
    }
    // Copying is deleted because the handlers capture this; a copy would restore the handlers a
    // second time while they still point at the original.
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    QString save;
    QString open;
    // Every filter the window asked with, checked against Scenario::Filter at the end of
    // saveChangeAndOpenAgain.
    QStringList filters;

private:
    FileDialogs::SaveHandler m_save;
    FileDialogs::OpenHandler m_open;
};

// Puts both example files into a fresh folder and only then lets the window load its settings from
// them.
struct ExampleWindow {
    ExampleWindow()
    {
        folder.Write(QStringLiteral("Inherit.txt"), Example("Inherit.txt"));
        folder.Write(QStringLiteral("sabrimo.ini"), Example("sabrimo.ini"));
        window.LoadSettings();
    }

    ProgramFolder folder;
    TFormVelMain window;
};

}

class TestScenarioMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveChangeAndOpenAgain();
    void answeringNoChangesNothing();
    void failedOpenChangesNothing();
    void switchPanicleTitleAndThresholdComeBack();
    void cutScenarioIsSaidBeforeItReplaces_data();
    void cutScenarioIsSaidBeforeItReplaces();
};

void TestScenarioMenu::saveChangeAndOpenAgain()
{
    MessageRecorder messages;
    DialogAnswers dialogs;
    ExampleWindow example;
    TFormVelMain& window = example.window;
    // G and the equal-mixture box are set before saving, so the open can be seen to bring them
    // back.
    window.EditG->setText(QStringLiteral("6"));
    window.CheckBoxToryo->setChecked(true);
    dialogs.save = example.folder.Path(QStringLiteral("first.sabrimo"));
    window.MenuScenarioSave->trigger();
    QVERIFY(QFile::exists(dialogs.save));
    // The save remembers its folder in the settings file, and nothing else.
    const QByteArray settings = example.folder.Read(QStringLiteral("sabrimo.ini"));
    // Only the length of the original file is compared, since the saved folder is appended after
    // it.
    QCOMPARE(settings.left(Example("sabrimo.ini").size()), Example("sabrimo.ini"));
    const QByteArray table = example.folder.Read(QStringLiteral("Inherit.txt"));

    // Another mixture in the window, then the first one back.
    window.StringGridPar->SetCell(0, 2, QStringLiteral("70"));
    window.StringGridPar->SetCell(0, 3, QStringLiteral("30"));
    window.EditG->setText(QStringLiteral("4"));
    window.CheckBoxToryo->setChecked(false);
    // Queues a Yes for the question the open asks before replacing anything.
    messages.answers << MessageBoxes::Answer::Yes;
    dialogs.open = dialogs.save;
    window.MenuScenarioOpen->trigger();
    // Exactly one message is shown, and it is that question.
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].kind, MessageBoxes::Kind::Question);
    // 50 and 50 are the example's mixture, which the scenario was saved with.
    QCOMPARE(window.StringGridPar->Cell(0, 2), QStringLiteral("50"));
    QCOMPARE(window.StringGridPar->Cell(0, 3), QStringLiteral("50"));
    QCOMPARE(window.EditG->text(), QStringLiteral("6"));
    QVERIFY(window.CheckBoxToryo->isChecked());
    // The program's files give the scenario they were saved from.
    QCOMPARE(example.folder.Read(QStringLiteral("sabrimo.ini")), settings);
    QCOMPARE(example.folder.Read(QStringLiteral("Inherit.txt")), table);

    dialogs.save = example.folder.Path(QStringLiteral("second.sabrimo"));
    window.MenuScenarioSave->trigger();
    // Saving again after the open gives the same file byte for byte.
    QCOMPARE(example.folder.Read(QStringLiteral("second.sabrimo")), example.folder.Read(QStringLiteral("first.sabrimo")));
    for (const QString& filter : dialogs.filters)
        QCOMPARE(filter, Scenario::Filter);
}

// What the user set for the panicle side, and a title with blanks, come
// back when the scenario is opened over other settings.
void TestScenarioMenu::switchPanicleTitleAndThresholdComeBack()
{
    MessageRecorder messages;
    DialogAnswers dialogs;
    ExampleWindow example;
    TFormVelMain& window = example.window;
    const QString settings = example.folder.Path(QStringLiteral("sabrimo.ini"));
    // Writes the panicle title and threshold straight into the settings file, where the panicle
    // window keeps them.
    const auto setPanicle = [&settings](const QString& title, const QString& threshold) {
        TIniFile(settings).Write({PanicleSettings::TitleEntry(title), PanicleSettings::ThresholdEntry(threshold)});
    };
    setPanicle(QStringLiteral("穂の題"), QStringLiteral("55"));
    window.EditTitle->setText(QStringLiteral("  T;x=1  "));
    // CheckBoxTitle is the switch that comes out as titleToPanicle in the saved file.
    window.CheckBoxTitle->setChecked(false);
    dialogs.save = example.folder.Path(QStringLiteral("first.sabrimo"));
    window.MenuScenarioSave->trigger();
    const TScenario saved = Scenario::Read(dialogs.save);
    QVERIFY(!saved.titleToPanicle);
    QCOMPARE(saved.leaf.title, QStringLiteral("  T;x=1  "));
    QCOMPARE(saved.panicleTitle, QStringLiteral("穂の題"));
    QCOMPARE(saved.panicleThreshold, QStringLiteral("55"));

    // Settings and window are changed again so the open must bring back each saved value.
    setPanicle(QStringLiteral("別の題"), QStringLiteral("80"));
    window.EditTitle->setText(QStringLiteral("別"));
    window.CheckBoxTitle->setChecked(true);
    messages.answers << MessageBoxes::Answer::Yes;
    dialogs.open = dialogs.save;
    window.MenuScenarioOpen->trigger();
    QCOMPARE(messages.shown.size(), 1);
    // The open puts back both the unchecked switch and the title with its outer blanks.
    QVERIFY(!window.CheckBoxTitle->isChecked());
    QCOMPARE(window.EditTitle->text(), QStringLiteral("  T;x=1  "));
    PanicleSettings::Values stored;
    PanicleSettings::Read(TIniFile(settings), stored);
    QCOMPARE(stored.title, QStringLiteral("穂の題"));
    QCOMPARE(stored.threshold, QStringLiteral("55"));

    dialogs.save = example.folder.Path(QStringLiteral("second.sabrimo"));
    window.MenuScenarioSave->trigger();
    QCOMPARE(example.folder.Read(QStringLiteral("second.sabrimo")), example.folder.Read(QStringLiteral("first.sabrimo")));
}

void TestScenarioMenu::answeringNoChangesNothing()
{
    MessageRecorder messages;
    DialogAnswers dialogs;
    ExampleWindow example;
    TFormVelMain& window = example.window;
    dialogs.save = example.folder.Path(QStringLiteral("saved.sabrimo"));
    window.MenuScenarioSave->trigger();

    // Changed after the save so that a replacement, had it happened, would show.
    window.StringGridPar->SetCell(0, 2, QStringLiteral("70"));
    window.StringGridPar->SetCell(0, 3, QStringLiteral("30"));
    // The other scenario differs in title and table, and the question names it by that title.
    TScenario other = Scenario::Read(dialogs.save);
    other.leaf.title = QStringLiteral("別の混植");
    other.tableLines[0] = QStringLiteral(",,系統A,系統B");
    dialogs.open = example.folder.Path(QStringLiteral("other.sabrimo"));
    Scenario::Write(dialogs.open, other);
    const QByteArray settings = example.folder.Read(QStringLiteral("sabrimo.ini"));
    const QByteArray table = example.folder.Read(QStringLiteral("Inherit.txt"));
    messages.answers << MessageBoxes::Answer::No;
    window.MenuScenarioOpen->trigger();
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("今の入力と系統・レース表を、シナリオ「別の混植」の内容に置き換えますか？")});
    QCOMPARE(window.StringGridPar->Cell(0, 2), QStringLiteral("70"));
    // The window keeps the example's title, since nothing was replaced.
    QCOMPARE(window.EditTitle->text(), QStringLiteral("例題 (2 系統 50:50)"));
    QCOMPARE(example.folder.Read(QStringLiteral("sabrimo.ini")), settings);
    QCOMPARE(example.folder.Read(QStringLiteral("Inherit.txt")), table);
}

void TestScenarioMenu::failedOpenChangesNothing()
{
    MessageRecorder messages;
    DialogAnswers dialogs;
    ExampleWindow example;
    TFormVelMain& window = example.window;
    // The table file is offered as a scenario; its message is the reader's error text with a full
    // stop added, and no question follows.
    dialogs.open = example.folder.Path(QStringLiteral("Inherit.txt"));
    const QByteArray settings = example.folder.Read(QStringLiteral("sabrimo.ini"));
    window.MenuScenarioOpen->trigger();
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("ファイル %1 は SABRIMO のシナリオではありません.")
                                               .arg(QDir::toNativeSeparators(dialogs.open))});
    QCOMPARE(example.folder.Read(QStringLiteral("sabrimo.ini")), settings);
    // The grid keeps the example's value after the refused open.
    QCOMPARE(window.StringGridPar->Cell(0, 2), QStringLiteral("50"));
}

void TestScenarioMenu::cutScenarioIsSaidBeforeItReplaces_data()
{
    QTest::addColumn<QByteArray>("cutAfter");
    QTest::addColumn<QString>("missing");
    QTest::newRow("cut in the table") << QByteArray("\r\n2=") << QStringLiteral("[Inherit] Lines");
    // The cut keeps "b=" with an empty value, so b counts as present; the keys after it and the
    // table's count are listed, and [SABRIMO] lacks nothing.
    QTest::newRow("cut after the leaf keys") << QByteArray("\r\nb=")
                                             << QStringLiteral("[P-QUORVANE] EIL, Day_Max, Day_Interval, h, j, m, Title, n, "
                                                               "LowTemp, SyuseiDate; [Inherit] Lines");
}

// The question before a cut scenario replaces anything names the keys it
// lacks; answered yes, what it holds is opened, the rest at the design values.
void TestScenarioMenu::cutScenarioIsSaidBeforeItReplaces()
{
    QFETCH(QByteArray, cutAfter);
    QFETCH(QString, missing);
    MessageRecorder messages;
    DialogAnswers dialogs;
    ExampleWindow example;
    TFormVelMain& window = example.window;
    window.EditG->setText(QStringLiteral("6"));
    dialogs.save = example.folder.Path(QStringLiteral("cut.sabrimo"));
    window.MenuScenarioSave->trigger();
    QByteArray bytes = example.folder.Read(QStringLiteral("cut.sabrimo"));
    // The cut point must lie inside the file, not at its very start.
    QVERIFY(bytes.indexOf(cutAfter) > 0);
    bytes.truncate(bytes.indexOf(cutAfter) + cutAfter.size());
    // The table header must stand, or the file is no scenario at all.
    if (!bytes.contains("[Inherit]"))
        bytes += "\r\n[Inherit]\r\n";
    example.folder.Write(QStringLiteral("cut.sabrimo"), bytes);
    // G is changed to 4, so the check after the open shows the cut file's 6 was still taken.
    window.EditG->setText(QStringLiteral("4"));

    messages.answers << MessageBoxes::Answer::Yes;
    dialogs.open = dialogs.save;
    window.MenuScenarioOpen->trigger();
    // The notice of the missing keys and the usual question come as one question box, separated by
    // a blank line.
    QCOMPARE(messages.Texts(),
             QStringList{QStringLiteral("シナリオ「例題 (2 系統 50:50)」のファイル %1 には次の項目がありません: %2。"
                                        "ない項目は初期値になります。\n\n"
                                        "今の入力と系統・レース表を、シナリオ「例題 (2 系統 50:50)」の内容に置き換えますか？")
                             .arg(QDir::toNativeSeparators(dialogs.open), missing)});
    QCOMPARE(messages.shown[0].kind, MessageBoxes::Kind::Question);
    QCOMPARE(window.EditG->text(), QStringLiteral("6"));
}

// QTEST_MAIN creates a QApplication, which the window's widgets need.
QTEST_MAIN(TestScenarioMenu)
#include "tst_scenariomenu.moc"
