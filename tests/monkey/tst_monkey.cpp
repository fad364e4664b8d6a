// Random keys and clicks on every window, offscreen. Each test function is
// one scenario: a window (or the start window, through which a user reaches
// every other) opened again and again until the monkey has spent its
// actions, then closed. A scenario fails when an exception reaches Qt, an
// unexpected window appears, a window does not close, Qt reports a misuse,
// a file of the program is left broken or a stray file appears; a crash
// fails the process and a hang is ended by the watchdog. Each run prints
// its seed:
//
//   SABRIMO_MONKEY_SEED=<seed> tst_monkey [scenario]   repeats a run
//   SABRIMO_MONKEY_ACTIONS=<n>                         actions per scenario
//   SABRIMO_MONKEY_HANG_SECONDS=<s>                    watchdog limit (5)
//
// Without a seed each run takes a new one.

#include "Monkey.h"
#include "WindowTestSupport.h"

#include "graphs/DorGraph.h"
#include "graphs/VelGraph.h"
#include "leaf/CommaText.h"
#include "leaf/InheritTable.h"
#include "leaf/LeafSettings.h"
#include "leaf/VelInheritUpdate.h"
#include "leaf/VelFuncs.h"
#include "leaf/VelMain.h"
#include "panicle/DorAMeDASGet.h"
#include "panicle/DorMain.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"
#include "shell/VelAbout.h"
#include "shell/VelStart.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QUrl>

#include <exception>
#include <functional>
#include <random>

namespace {

std::uint64_t g_seed = 0;
int g_actions = 2500;

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback)
{
    bool ok = false;
    const std::uint64_t value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray RandomBytes(std::mt19937_64& random, int size)
{
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    // Line breaks and commas now and then, so that the readers see lines.
    for (int i = 0; i < size / 16; ++i)
        bytes[static_cast<int>(random() % size)] = "\r\n,\""[random() % 4];
    return bytes;
}

// An hourly weather file in the older layout, `days` days from `first`.
QByteArray HourlyFile(const QDate& first, int days, std::mt19937_64& random)
{
    QString text = QStringLiteral("テスト\r\n47401,年月日,時,降水量(mm),気温(℃),日照時間(時間)\r\n");
    for (int day = 0; day < days; ++day) {
        const QString date = first.addDays(day).toString(QStringLiteral("yyyy/MM/dd"));
        for (int hour = 1; hour <= 24; ++hour) {
            const double temperature = 10.0 + static_cast<double>(random() % 200) / 10.0;
            text += QStringLiteral("47401,%1,%2,0.0,%3,0.0\r\n").arg(date).arg(hour).arg(temperature, 0, 'f', 1);
        }
    }
    return Cp932::Encode(text, QString());
}

// Receives every document and mail request instead of the desktop, so
// that nothing outside the test is started.
class UrlTrap : public QObject {
    Q_OBJECT

public:
    UrlTrap()
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
    ~UrlTrap() override
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;

public Q_SLOTS:
    void Open(const QUrl& url) { opened.append(url); }

private:
    static constexpr const char* kSchemes[] = {"file", "mailto", "http", "https"};
};

// One scenario: the monkey, the program's folder with its files and the
// checks after every window and at the end.
class MonkeyRun {
public:
    explicit MonkeyRun(const char* name)
        : monkey(QString::fromLatin1(name), g_seed, g_actions)
    {
        std::printf("monkey: scenario %s, seed %llu, %d actions\n", name, static_cast<unsigned long long>(g_seed),
                    g_actions);
        std::fflush(stdout);
        QGuiApplication::clipboard()->clear();
        WriteFiles();
        monkey.SetFileChoices(m_choices);
        monkey.SetSaveFolder(folder.Path(QString()));
    }

    TMonkey monkey;
    ProgramFolder folder;
    UrlTrap urls;
    QString weatherFile;

    // The files as a user may have them: mostly the worked example, now and
    // then a full table, none, or bytes that are no table or settings at all.
    void WriteFiles()
    {
        std::mt19937_64& random = monkey.Random();
        const QString examples = QStringLiteral(SABRIMO_EXAMPLES);
        const QString amedas = QStringLiteral(SABRIMO_FIXTURES "/amedas");
        for (const QString& name : QDir(amedas).entryList({QStringLiteral("*.csv")}, QDir::Files))
            Copy(amedas + u'/' + name, name);
        Add(QStringLiteral("season.csv"), HourlyFile(QDate(2008, 7, 20), 60, random));
        Add(QStringLiteral("noise.csv"), RandomBytes(random, 3000));
        Add(QStringLiteral("empty.csv"), QByteArray());
        Add(QStringLiteral("manual.pdf"), QByteArrayLiteral("%PDF-1.4\n"));
        weatherFile = folder.Path(monkey.Uniform(0, 1) ? QStringLiteral("season.csv") : QStringLiteral("morioka-2008-08.csv"));

        switch (monkey.Uniform(0, 9)) {
        case 0:
            break;
        case 1:
            Add(QStringLiteral("Inherit.txt"), RandomBytes(random, 2000));
            break;
        case 2:
        case 3: {
            TInheritTable table;
            for (int row = 2; row < TInheritTable::RowCount; ++row)
                table.SetCell(0, row, QStringLiteral("系統%1").arg(row - 1));
            for (int col = 2; col < TInheritTable::ColCount; ++col) {
                table.SetCell(col, 0, QStringLiteral("R%1").arg(col - 1));
                for (int row = 2; row < TInheritTable::RowCount; ++row)
                    table.SetCell(col, row, random() % 2 ? QStringLiteral("1") : QStringLiteral("0"));
            }
            table.SaveFile(folder.Path(QStringLiteral("Inherit.txt")));
            break;
        }
        default:
            Copy(examples + QStringLiteral("/Inherit.txt"), QStringLiteral("Inherit.txt"));
        }
        m_known.insert(QStringLiteral("Inherit.txt"));

        QString settings;
        switch (monkey.Uniform(0, 9)) {
        case 0:
            break;
        case 1:
            Add(QStringLiteral("sabrimo.ini"), RandomBytes(random, 800));
            break;
        case 2:
            settings = QStringLiteral(
                "[SABRIMO]\r\nP=1e4000\r\nA=-0\r\nBorder=999999999\r\nkin=,,\"1/0\",2\r\npar=x,,100,-0\r\nTitle=\r\n"
                "[P-QUORVANE]\r\nK=1e4000\r\na=-1\r\nb=0/0\r\nDay_Max=65535\r\nDay_Interval=0\r\nEIL=-1\r\n"
                "n=abc\r\nSyuseiDate=9999/99/99\r\n[Params]\r\n出穂日=2008/02/30\r\n計算開始日=abc\r\n"
                "低温計算期間=-5\r\n低温係数=1e4000\r\n");
            break;
        default:
            settings = Cp932::Decode(ReadWhole(examples + QStringLiteral("/sabrimo.ini")));
        }
        if (!settings.isEmpty()) {
            settings += QStringLiteral("\r\n[Files]\r\nAMeDAS=%1\r\n").arg(weatherFile);
            Add(QStringLiteral("sabrimo.ini"), Cp932::Encode(settings, QString()));
        }
        m_known.insert(QStringLiteral("sabrimo.ini"));
        for (const QString& name : QDir(folder.Path(QString())).entryList(QDir::Files))
            m_choices.append(folder.Path(name));
    }

    void BeginWindow()
    {
        m_tableBefore = ReadWhole(folder.Path(QStringLiteral("Inherit.txt")));
        m_tableExisted = QFileInfo::exists(folder.Path(QStringLiteral("Inherit.txt")));
        m_settingsBefore = ReadWhole(folder.Path(QStringLiteral("sabrimo.ini")));
        m_doneBefore = monkey.Done();
    }

    // After a window closed: the program's files are whole and nothing else
    // appeared in the folder.
    void EndWindow()
    {
        ++windows;
        const QString tablePath = folder.Path(QStringLiteral("Inherit.txt"));
        const QByteArray table = ReadWhole(tablePath);
        if (m_tableExisted && !QFileInfo::exists(tablePath))
            Fail(QStringLiteral("Inherit.txt was lost"));
        if (table != m_tableBefore && QFileInfo::exists(tablePath))
            CheckTable(tablePath);
        const QByteArray settings = ReadWhole(folder.Path(QStringLiteral("sabrimo.ini")));
        if (settings != m_settingsBefore)
            CheckSettings(settings);
        for (const QString& name : QDir(folder.Path(QString())).entryList(QDir::Files | QDir::Hidden)) {
            if (!m_known.contains(name) && !monkey.SavedNames().contains(name))
                Fail(QStringLiteral("a stray file appeared in the program's folder: %1").arg(name));
        }
        // A window that opens and closes without a single action would
        // keep the scenario from ending.
        idleWindows = monkey.Done() == m_doneBefore ? idleWindows + 1 : 0;
        if (idleWindows > 20)
            Fail(QStringLiteral("the window closes again before any action"));
    }

    // Runs one opening of a window; an error its opening throws is what the
    // user would see in the error box of the window that opened it.
    void Open(const std::function<void()>& open)
    {
        BeginWindow();
        try {
            open();
        } catch (const TSabrimoError& error) {
            ++openingErrors[error.Message()];
        }
        EndWindow();
    }

    void Finish()
    {
        monkey.Stop();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowType() != Qt::ToolTip)
                Fail(QStringLiteral("still shown at the end: %1 \"%2\"")
                         .arg(QString::fromLatin1(widget->metaObject()->className()), widget->windowTitle()));
        }
        for (const QUrl& url : urls.opened) {
            const bool inFolder = url.isLocalFile() && url.toLocalFile().startsWith(folder.Path(QString()));
            if (!inFolder && url.scheme() != QLatin1String("mailto"))
                Fail(QStringLiteral("asked the desktop to open %1").arg(url.toString()));
        }
        for (const QString& failure : monkey.Failures())
            Fail(failure);
        for (const QString& escaped : MonkeyLog::TakeEscaped())
            Fail(QStringLiteral("an exception reached Qt: %1").arg(escaped));
        for (const QString& warning : MonkeyLog::TakeSeriousWarnings())
            Fail(QStringLiteral("Qt reported: %1").arg(warning));

        QString summary = monkey.Summary();
        summary += QStringLiteral("\n  windows opened: %1, desktop requests: %2").arg(windows).arg(urls.opened.size());
        for (auto it = openingErrors.begin(); it != openingErrors.end(); ++it)
            summary += QStringLiteral("\n  opening failed %1x: %2").arg(it.value()).arg(it.key());
        const QMap<QString, int> warnings = MonkeyLog::TakeWarnings();
        for (auto it = warnings.begin(); it != warnings.end(); ++it)
            summary += QStringLiteral("\n  Qt message %1x: %2").arg(it.value()).arg(it.key());
        std::printf("%s\n", summary.toUtf8().constData());
        std::fflush(stdout);

        if (!m_failures.isEmpty()) {
            MonkeyLog::Report(m_failures.first().toUtf8().constData());
            QFAIL(qPrintable(QStringLiteral("seed %1: %2").arg(g_seed).arg(m_failures.join(QStringLiteral("; ")))));
        }
    }

    int windows = 0;
    int idleWindows = 0;
    QMap<QString, int> openingErrors;

private:
    void Copy(const QString& from, const QString& name) { Add(name, ReadWhole(from)); }

    void Add(const QString& name, const QByteArray& bytes)
    {
        folder.Write(name, bytes);
        m_known.insert(name);
    }

    void Fail(const QString& text)
    {
        if (!m_failures.contains(text))
            m_failures.append(text);
    }

    // A table the program wrote holds one line of 33 items per column and
    // reads back as the same table (an empty item loads as a blank, which
    // counts as the same): no name broke a line or moved the cells after it.
    void CheckTable(const QString& path)
    {
        const auto items = [](const QString& line) {
            QStringList cells = CommaText::Split(line);
            for (QString& cell : cells) {
                if (cell.isEmpty())
                    cell = QStringLiteral(" ");
            }
            return cells;
        };
        try {
            const QStringList lines = TextFile::SplitLines(Cp932::Decode(TextFile::ReadBytes(path)));
            if (lines.size() > TInheritTable::ColCount)
                Fail(QStringLiteral("Inherit.txt holds %1 lines for %2 columns").arg(lines.size()).arg(TInheritTable::ColCount));
            TInheritTable table;
            table.LoadFile(path);
            const QStringList again = table.SaveLines();
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const qsizetype count = CommaText::Split(lines[i]).size();
                if (count != TInheritTable::RowCount || items(lines[i]) != items(again.value(i))) {
                    Fail(QStringLiteral("Inherit.txt does not read back as written: line %1 (%2 items) is\n  %3\n"
                                        "read back as\n  %4")
                             .arg(i + 1)
                             .arg(count)
                             .arg(lines[i].left(200), again.value(i).left(200)));
                    break;
                }
            }
        } catch (const TSabrimoError& error) {
            Fail(QStringLiteral("Inherit.txt cannot be read after a save: %1").arg(error.Message()));
        }
    }

    // Settings the program wrote have each section and key once, and every
    // line is a section, a key or a comment: no typed value became a line
    // of its own. What was wrong with the file before is not counted again.
    static QStringList SettingsFaults(const QByteArray& bytes)
    {
        QStringList faults;
        QSet<QString> sections;
        QSet<QString> keys;
        QString section;
        for (const QString& line : TextFile::SplitLines(Cp932::Decode(bytes))) {
            const QString trimmed = line.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(u';'))
                continue;
            if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
                section = trimmed.toUpper();
                if (sections.contains(section))
                    faults.append(QStringLiteral("sabrimo.ini holds section %1 twice").arg(trimmed));
                sections.insert(section);
                continue;
            }
            const qsizetype equals = trimmed.indexOf(u'=');
            if (equals <= 0) {
                faults.append(QStringLiteral("sabrimo.ini holds a line that is no key: \"%1\"").arg(line.left(80)));
                continue;
            }
            const QString key = section + u'/' + trimmed.left(equals).trimmed().toUpper();
            if (keys.contains(key))
                faults.append(QStringLiteral("sabrimo.ini holds key %1 twice").arg(key));
            keys.insert(key);
        }
        return faults;
    }

    void CheckSettings(const QByteArray& bytes)
    {
        const QStringList before = SettingsFaults(m_settingsBefore);
        for (const QString& fault : SettingsFaults(bytes)) {
            if (!before.contains(fault))
                Fail(fault);
        }
    }

    QSet<QString> m_known;
    QStringList m_choices;
    QStringList m_failures;
    QByteArray m_tableBefore;
    QByteArray m_settingsBefore;
    bool m_tableExisted = false;
    int m_doneBefore = 0;
};

// A leaf-blast result from the folder's settings and table, with random
// model parameters; the worked example when those cannot be calculated.
TResultList LeafResult(MonkeyRun& scenario)
{
    static const char16_t* const P[] = {u"10", u"1", u"0", u"999999999", u"1e4000", u"-3"};
    static const char16_t* const A[] = {u"0.65", u"1", u"0", u"-0", u"1e300", u"1/3"};
    static const char16_t* const G[] = {u"4", u"1", u"0", u"12", u"40", u"-1"};
    static const char16_t* const Border[] = {u"68.65625", u"0", u"-1", u"1e4000", u"1e-300"};
    const auto pick = [&scenario](const auto& texts) {
        return QString::fromUtf16(texts[scenario.monkey.Uniform(0, static_cast<int>(std::size(texts)) - 1)]);
    };
    TResultList list;
    try {
        TInheritTable table;
        table.LoadFile(scenario.folder.Path(QStringLiteral("Inherit.txt")));
        LeafBlastInputs inputs = LeafSettings::ReadInputs(TIniFile(scenario.folder.Path(QStringLiteral("sabrimo.ini"))), table);
        inputs.P = pick(P);
        inputs.A = pick(A);
        inputs.G = pick(G);
        inputs.Border = pick(Border);
        inputs.equalMixture = scenario.monkey.Uniform(0, 3) == 0;
        CalculateLeafBlast(inputs, list);
        RemoveUnnamedRecords(list);
        return list;
    } catch (const TSabrimoError&) {
        list.clear();
    }
    TInheritTable table;
    table.LoadFile(QStringLiteral(SABRIMO_EXAMPLES "/Inherit.txt"));
    LeafBlastInputs inputs = LeafSettings::ReadInputs(TIniFile(QStringLiteral(SABRIMO_EXAMPLES "/sabrimo.ini")), table);
    CalculateLeafBlast(inputs, list);
    RemoveUnnamedRecords(list);
    return list;
}

QString RandomTitle(TMonkey& monkey)
{
    static const char16_t* const titles[] = {u"", u" ", u"例題 (2 系統 50:50)", u"\t", u"題\r\n二行目"};
    const int choice = monkey.Uniform(0, static_cast<int>(std::size(titles)));
    return choice < static_cast<int>(std::size(titles)) ? QString::fromUtf16(titles[choice]) : QString(400, u'題');
}

}

// Every exception that reaches Qt's event delivery is caught here and
// fails the scenario (in the program it would end the process).
class MonkeyApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const TSabrimoError& error) {
            MonkeyLog::Escaped(error.Message());
        } catch (const std::exception& error) {
            MonkeyLog::Escaped(QString::fromLocal8Bit(error.what()));
        } catch (...) {
            MonkeyLog::Escaped(QStringLiteral("an exception of unknown type"));
        }
        return false;
    }
};

class TestMonkey : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startWindow();
    void aboutWindow();
    void leafMainWindow();
    void tableEditor();
    void leafGraph();
    void panicleGraph();
    void panicleWindow();
    void amedasWindow();
};

void TestMonkey::initTestCase()
{
    g_seed = EnvironmentNumber("SABRIMO_MONKEY_SEED", std::random_device{}() ^ (std::uint64_t{std::random_device{}()} << 32));
    g_actions = static_cast<int>(EnvironmentNumber("SABRIMO_MONKEY_ACTIONS", 2500));
    std::printf("monkey: seed %llu (repeat with SABRIMO_MONKEY_SEED=%llu), %d actions per scenario\n",
                static_cast<unsigned long long>(g_seed), static_cast<unsigned long long>(g_seed), g_actions);
    std::fflush(stdout);
    MonkeyLog::InstallCrashReport();
    MonkeyLog::StartWatchdog(static_cast<int>(EnvironmentNumber("SABRIMO_MONKEY_HANG_SECONDS", 5)));
    QApplication::setQuitOnLastWindowClosed(false);
}

// The way a user goes: the start window, 開始, the main window and from it
// every other window; the program ends when the main window closes.
void TestMonkey::startWindow()
{
    MonkeyRun scenario("startWindow");
    scenario.monkey.Start();
    QMap<int, int> endings;
    QApplication::setQuitOnLastWindowClosed(true);
    while (!scenario.monkey.Spent()) {
        scenario.Open([&] {
            TFormVelStart start;
            start.show();
            ++endings[QApplication::exec()];
        });
        QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    for (auto it = endings.begin(); it != endings.end(); ++it)
        std::printf("  program ended with status %d: %dx\n", it.key(), it.value());
    scenario.Finish();
}

void TestMonkey::aboutWindow()
{
    MonkeyRun scenario("aboutWindow");
    scenario.monkey.Start();
    while (!scenario.monkey.Spent())
        scenario.Open([] {
            TFormVelAbout about;
            about.Execute();
        });
    scenario.Finish();
}

void TestMonkey::leafMainWindow()
{
    MonkeyRun scenario("leafMainWindow");
    scenario.monkey.Start();
    while (!scenario.monkey.Spent())
        scenario.Open([] {
            TFormVelMain main;
            main.Execute();
        });
    scenario.Finish();
}

void TestMonkey::tableEditor()
{
    MonkeyRun scenario("tableEditor");
    scenario.monkey.Start();
    while (!scenario.monkey.Spent())
        scenario.Open([] {
            TFormVelInheritUpdate editor;
            editor.Execute();
        });
    scenario.Finish();
}

void TestMonkey::leafGraph()
{
    MonkeyRun scenario("leafGraph");
    scenario.monkey.Start();
    while (!scenario.monkey.Spent())
        scenario.Open([&] {
            TResultList list = LeafResult(scenario);
            TFormVelGraph graph;
            graph.SetTitle(RandomTitle(scenario.monkey));
            graph.SetResultList(&list);
            graph.ShowGraph();
        });
    scenario.Finish();
}

void TestMonkey::panicleGraph()
{
    MonkeyRun scenario("panicleGraph");
    scenario.monkey.Start();
    while (!scenario.monkey.Spent())
        scenario.Open([&] {
            TResultList list = LeafResult(scenario);
            TFormDorMain parameters;
            parameters.Prepare(&list);
            CalculatePanicle(list, ConvertPanicleTexts(parameters.Texts()));
            TFormDorGraph graph;
            static const double dates[] = {0.0, 39665.0, -1.0, 2958465.0};
            graph.SetThreshold(ParseNumber(parameters.EditEIL->text(), 0));
            graph.SetTitle(RandomTitle(scenario.monkey));
            graph.SetResultList(&list);
            graph.SetStartDate(dates[scenario.monkey.Uniform(0, 3)]);
            graph.ShowGraph();
        });
    scenario.Finish();
}

void TestMonkey::panicleWindow()
{
    MonkeyRun scenario("panicleWindow");
    scenario.monkey.Start();
    while (!scenario.monkey.Spent())
        scenario.Open([&] {
            TResultList list = LeafResult(scenario);
            TFormDorMain panicle;
            panicle.SetTitle(RandomTitle(scenario.monkey));
            panicle.Execute(&list);
        });
    scenario.Finish();
}

void TestMonkey::amedasWindow()
{
    MonkeyRun scenario("amedasWindow");
    scenario.monkey.Start();
    while (!scenario.monkey.Spent())
        scenario.Open([] {
            TFormDorAMeDASGet amedas;
            amedas.Execute();
        });
    scenario.Finish();
}

int main(int argc, char* argv[])
{
    // The file dialog keeps its last folder in the user's configuration:
    // here that goes to a folder of the test's own.
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Qt Test's own limit (5 minutes) would end a long run by hand; hangs
    // are the watchdog's, which names the seed and the actions.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");
    MonkeyApplication app(argc, argv);
    TestMonkey test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_monkey.moc"
