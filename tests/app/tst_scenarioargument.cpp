// sabrimo FILE.sabrimo: the main window at once, without the start window,
// and over it the scenario's question as "シナリオを開く..." asks it; and the
// program's command line answered without any display.

#include "LinuxOnlyCase.h"
#include "WindowTestSupport.h"
#include "leaf/VelMain.h"
#include "platform/ui/MessageBoxes.h"
#include "scenario/Scenario.h"
#include "shell/VelStart.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace {

QByteArray Example(const char* name)
{
    QFile file(QStringLiteral(SABRIMO_EXAMPLES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the program showed while it ran for a scenario file.
struct Seen {
    int status = -1;
    QStringList texts;          // of every message box, in turn
    bool askedOverWindow = false; // the boxes' parent was the shown main window
    bool mainWindow = false;    // a main window was open once they were answered
    bool startWindow = false;   // a start window was shown meanwhile
    QString title;
    QString ratios;             // of the two lines, "50:50"
    QString generations;
    bool equalMixture = false;
};

// Runs what the program runs for a scenario file, giving `answer` to its
// question; once the boxes are answered (or after five seconds) reads the
// main window and closes it with its 終了 item.
Seen RunProgram(const QString& path, MessageBoxes::Answer answer)
{
    Seen seen;
    const MessageBoxes::Handler previous = MessageBoxes::SetHandler([&seen, answer](const MessageBoxes::Request& request) {
        seen.texts.append(request.text);
        seen.askedOverWindow = qobject_cast<TFormVelMain*>(request.parent) && request.parent->isVisible();
        return request.kind == MessageBoxes::Kind::Error ? MessageBoxes::Answer::Ok : answer;
    });
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* window = qobject_cast<TFormVelMain*>(QApplication::activeModalWidget());
        if (seen.texts.isEmpty() && clock.elapsed() < 5000)
            return;
        poll.stop();
        for (QWidget* widget : QApplication::topLevelWidgets())
            seen.startWindow = seen.startWindow || (qobject_cast<TFormVelStart*>(widget) && widget->isVisible());
        if (!window)
            return;
        seen.mainWindow = true;
        seen.title = window->EditTitle->text();
        seen.ratios = window->StringGridPar->Cell(0, 2) + u':' + window->StringGridPar->Cell(0, 3);
        seen.generations = window->EditG->text();
        seen.equalMixture = window->CheckBoxToryo->isChecked();
        window->MenuExit->trigger();
    });
    poll.start(5);
    seen.status = RunWithScenario(path);
    MessageBoxes::SetHandler(previous);
    return seen;
}

struct Program {
    int status = -1;
    QString out;
    QString err;
};

// The real program, on a machine with no display at all: had it made its
// application object, it would end without a word of its own.
Program RunWithoutDisplay(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SABRIMO_PROGRAM), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}

class TestScenarioArgument : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensScenarioInMainWindow_data();
    void opensScenarioInMainWindow();
    void commandLineWithoutDisplay_data();
    void commandLineWithoutDisplay();
};

void TestScenarioArgument::opensScenarioInMainWindow_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("replaced");
    const QString question = QStringLiteral("今の入力と系統・レース表を、シナリオ「別の混植」の内容に置き換えますか？");
    QTest::newRow("yes fills the scenario's values") << "other.sabrimo" << true << question << true;
    QTest::newRow("no leaves the window as it is") << "other.sabrimo" << false << question << false;
    // The error boxes of the menu item.
    QTest::newRow("a file that is no scenario") << "Inherit.txt" << true
                                                << QStringLiteral("ファイル %1 は SABRIMO のシナリオではありません.") << false;
    QTest::newRow("a missing file") << "missing.sabrimo" << true << QStringLiteral("ファイル %1 がありません.") << false;
}

void TestScenarioArgument::opensScenarioInMainWindow()
{
    QFETCH(QString, file);
    QFETCH(bool, yes);
    QFETCH(QString, message);
    QFETCH(bool, replaced);
    ProgramFolder folder;
    folder.Write(QStringLiteral("Inherit.txt"), Example("Inherit.txt"));
    folder.Write(QStringLiteral("sabrimo.ini"), Example("sabrimo.ini"));
    // The example with another title, mixture, generation count and switch.
    TScenario other = Scenario::FromFiles(folder.Path(QStringLiteral("sabrimo.ini")),
                                          folder.Path(QStringLiteral("Inherit.txt")), QStringLiteral("6"), true, false);
    other.leaf.title = QStringLiteral("別の混植");
    other.leaf.ratioCells[2] = QStringLiteral("70");
    other.leaf.ratioCells[3] = QStringLiteral("30");
    Scenario::Write(folder.Path(QStringLiteral("other.sabrimo")), other);
    const QByteArray settings = folder.Read(QStringLiteral("sabrimo.ini"));

    const QString path = folder.Path(file);
    const Seen seen = RunProgram(path, yes ? MessageBoxes::Answer::Yes : MessageBoxes::Answer::No);
    QCOMPARE(seen.texts, QStringList{message.contains(u'%') ? message.arg(QDir::toNativeSeparators(path)) : message});
    QVERIFY(seen.askedOverWindow);
    QVERIFY(seen.mainWindow);
    QVERIFY(!seen.startWindow);
    QCOMPARE(seen.status, 0);
    QCOMPARE(seen.title, replaced ? QStringLiteral("別の混植") : QStringLiteral("例題 (2 系統 50:50)"));
    QCOMPARE(seen.ratios, replaced ? QStringLiteral("70:30") : QStringLiteral("50:50"));
    QCOMPARE(seen.generations, replaced ? QStringLiteral("6") : QStringLiteral("4"));
    QCOMPARE(seen.equalMixture, replaced);
    // The settings take the scenario on Yes only, as after the menu item.
    QCOMPARE(folder.Read(QStringLiteral("sabrimo.ini")) == settings, !replaced);
}

void TestScenarioArgument::commandLineWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString usage = QStringLiteral("\n使い方: sabrimo [FILE]\n");
    QTest::newRow("version") << QStringList{"--version"} << 0
                             << QStringLiteral("sabrimo (SABRIMO) " SABRIMO_PROJECT_VERSION "\n") << QString();
    QTest::newRow("help") << QStringList{"--help"} << 0 << QStringLiteral("使い方: sabrimo [FILE]\n") << QString();
    QTest::newRow("short help") << QStringList{"-h"} << 0 << QStringLiteral("使い方: sabrimo [FILE]\n") << QString();
    QTest::newRow("unknown option") << QStringList{"--fast"} << 2 << QString()
                                    << QStringLiteral("sabrimo: 不明な引数です: --fast") + usage;
    QTest::newRow("an option of Qt's") << QStringList{"-platform", "offscreen"} << 2 << QString()
                                       << QStringLiteral("sabrimo: 不明な引数です: -platform") + usage;
    QTest::newRow("two files") << QStringList{"a.sabrimo", "b.sabrimo"} << 2 << QString()
                               << QStringLiteral("sabrimo: FILE は 1 つだけ指定できます: b.sabrimo") + usage;
    QTest::newRow("value after a switch") << QStringList{"--version=2"} << 2 << QString()
                                          << QStringLiteral("sabrimo: --version は値をとりません: --version=2") + usage;
    // The windows themselves need a display: said in Japanese, with no abort.
    const QString noDisplay = QStringLiteral("sabrimo: 画面に接続できません。");
    QTest::newRow("the windows") << QStringList{} << 1 << QString() << noDisplay;
    QTest::newRow("a scenario") << QStringList{"a.sabrimo"} << 1 << QString() << noDisplay;
}

// --help and --version print and end, mistakes are named with the usage
// and status 2, and neither needs a display or opens a window.
void TestScenarioArgument::commandLineWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    if (QTest::currentDataTag() == QLatin1String("the windows") || QTest::currentDataTag() == QLatin1String("a scenario"))
        SABRIMO_LINUX_ONLY_CASE("a Windows program always starts on a desktop");
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Program program = RunWithoutDisplay(arguments);
    QCOMPARE(program.status, status);
    QVERIFY2(program.out.startsWith(out) && (out.isEmpty() == program.out.isEmpty()), qPrintable(program.out));
    QVERIFY2(program.err.startsWith(err) && (err.isEmpty() == program.err.isEmpty()), qPrintable(program.err));
}

QTEST_MAIN(TestScenarioArgument)
#include "tst_scenarioargument.moc"
