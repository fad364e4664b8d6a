#include "XSession.h"

#include "graphs/LeafGraph.h"
#include "graphs/PanicleGraph.h"
#include "leaf/InheritTable.h"
#include "leaf/LeafBlast.h"
#include "leaf/LeafSettings.h"
#include "leaf/VelFuncs.h"
#include "panicle/AmedasReader.h"
#include "panicle/CoolingDegree.h"
#include "panicle/PanicleBlast.h"
#include "platform/DateTimeText.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

// The program as it is shipped, in a folder of its own with the worked
// example beside it, on a private X server: one user's walk through every
// window of a calculation, checked on the screen and in the settings file.
// With SABRIMO_SCREENSHOTS naming a folder, the calculation walk also
// leaves there the pictures of every window the README shows
// (scripts/screenshots.sh).
namespace {

const QString kStartCaption = QStringLiteral("SABRIMO (ver.%1)").arg(QStringLiteral(SABRIMO_VERSION));
const QString kMainCaption = QStringLiteral("SABRIMO(葉いもち簡易計算)");
const QString kLeafGraphCaption = QStringLiteral("SABRIMO(葉いもち簡易計算) 計算結果グラフ");
const QString kPanicleCaption = QStringLiteral("SABRIMO(穂いもち簡易計算)");
const QString kPanicleGraphCaption = QStringLiteral("SABRIMO(穂いもち簡易計算) 計算結果グラフ");
const QString kAmedasCaption = QStringLiteral("AMeDASデータの取り込みと低温係数");
const QString kEditorCaption = QStringLiteral("同質遺伝子系統といもち病菌レースの設定");
// Message boxes carry the application's title.
const QString kMessageBoxCaption = QStringLiteral("SABRIMO(QUORVANE簡易版)");

// What the walk types over the worked example (two lines at 50 %, one
// race at 1).
const QString kTitle = QStringLiteral("e2e walk 70:30");
const QString kRatio1 = QStringLiteral("70");
const QString kRatio2 = QStringLiteral("30");
const QString kRaceCount = QStringLiteral("0.6");

// Client sizes of the windows with a menu bar; the bar is what the window
// has above them.
constexpr int kMainClientHeight = 380;
constexpr int kPanicleClientHeight = 476;
constexpr int kEditorClientHeight = 390;
// The graph windows: title panel (23) and tab strip (20) above the paint
// boxes; the panicle window splits its width 475 | 3 | rest.
constexpr int kGraphTop = 23 + 20;
constexpr int kEasyWidth = 475;
constexpr int kSplitterHandle = 3;
// The AMeDAS window's bottom panel keeps its least height, 180.
constexpr int kAmedasPanelHeight = 180;

// Colours as 0xRRGGBB, the way the pixels are compared.
constexpr QRgb kRed = 0xff0000;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kGridGrey = 0x808080;

QRgb Colour(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffff; }

QPoint Centre(const QRect& control) { return control.center(); }

// The threshold and data line of one graph of a screenshot against the
// geometry the program computes for it; an empty text when they agree.
// The threshold row must be red from end to end but where a grid column,
// the data line or a label crosses it, and the rows next to it not red at
// all; the data line must pass through its points and the middle of every
// segment.
QString CheckGraph(const QImage& shot, const QPoint& origin, const TGraphGeometry& g)
{
    const auto at = [&](int x, int y) { return Colour(shot, origin.x() + x, origin.y() + y); };
    const auto hex = [](QRgb c) { return QStringLiteral("#%1").arg(c & 0xffffff, 6, 16, QLatin1Char('0')); };
    if (!g.HasThreshold)
        return QStringLiteral("the geometry has no threshold");
    const int row = g.Threshold.y1();
    int red = 0;
    for (int x = g.Threshold.x1(); x <= g.Threshold.x2(); ++x) {
        const QRgb c = at(x, row);
        const bool gridColumn = std::find(g.GridColumns.begin(), g.GridColumns.end(), x) != g.GridColumns.end();
        if (c == kRed)
            ++red;
        else if (c != kBlack && !(gridColumn && c == kGridGrey))
            return QStringLiteral("threshold row %1 is %2 at x %3").arg(row).arg(hex(c)).arg(x);
        for (const int beside : {row - 1, row + 1}) {
            if (x > g.Threshold.x1() && x < g.Threshold.x2() && at(x, beside) == kRed)
                return QStringLiteral("red at (%1, %2) beside the threshold row %3").arg(x).arg(beside).arg(row);
        }
    }
    if (red < (g.Threshold.x2() - g.Threshold.x1() + 1) / 2)
        return QStringLiteral("threshold row %1 red at only %2 pixels").arg(row).arg(red);

    const auto blackNear = [&](QPointF p) {
        const QPoint q = p.toPoint();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (at(q.x() + dx, q.y() + dy) == kBlack)
                    return true;
            }
        }
        return false;
    };
    if (g.DataLine.size() < 2)
        return QStringLiteral("the geometry has no data line");
    for (std::size_t i = 0; i < g.DataLine.size(); ++i) {
        const QPointF p = g.DataLine[i];
        if (!blackNear(p))
            return QStringLiteral("data line misses its point (%1, %2)").arg(p.x()).arg(p.y());
        if (i + 1 < g.DataLine.size()) {
            const QPointF q = g.DataLine[i + 1];
            for (const double t : {0.25, 0.5, 0.75}) {
                const QPointF m = p + t * (q - p);
                if (!blackNear(m))
                    return QStringLiteral("data line misses (%1, %2) between its points").arg(m.x()).arg(m.y());
            }
        }
    }
    return {};
}

const TGraphTextMetrics kAnyMetrics{[](const QString& text) { return 6 * static_cast<int>(text.size()); }, 12};

}

class TestEndToEndWalk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void calculationWalk();
    void keyboardWalk();
    void scenarioWalk();

private:
    bool PrepareProgramFolder();
    // Stops the walk as soon as an error box shows or the program ends.
    QString Trouble();
    QString SaveShot(const TXWindow& window, const QString& name);
    // The README's picture `name` of the window, when SABRIMO_SCREENSHOTS
    // names a folder for them; false, with m_failure, when it cannot be saved.
    bool Picture(const TXWindow& window, const QString& name);
    // Screenshots of the window until `check` finds nothing wrong with one
    // (a window may still be painting when it first shows) or 10 s passed;
    // the last problem, with the saved picture, when none passed.
    QString PollShot(const TXWindow& window, const QString& name, const std::function<QString(const QImage&)>& check);
    // Opens the window's File menu, which drops below its menu bar.
    bool OpenFileMenu(const TXWindow& window, int clientHeight);
    // Closes a window through its File menu's last item, 終了(&X).
    bool ExitByMenu(const TXWindow& window, int clientHeight);
    bool CloseByEscape(const TXWindow& window);
    void ComputeExpectations();
    void StartProgram();
    // The panicle graph window's two graphs against what the program must
    // draw for the walk's inputs with the threshold `eil`.
    QString CheckPanicleGraph(const QImage& shot, long double eil);
    // What the walk left in the settings file, read as the program reads it (CP932).
    void CheckStoredSettings();
    // The start button is the window's only control: Enter presses it, and
    // the main window opens.
    bool StartByKeyboard(TXWindow& main);
    // Chooses the File menu's item `downs` places from its top with the
    // keyboard, then answers the file dialog `caption` with `names`.
    bool FileMenuDialog(const TXWindow& main, int downs, const QString& caption, const QString& names);
    // Ends the program through the keyboard: F9 closes the window in front.
    bool ExitByF9(const TXWindow& window);

    std::unique_ptr<QTemporaryDir> m_folder;
    TXSession m_x;
    QProcess m_program;
    QString m_failure;

    // What the program must show and store, computed here from the same inputs.
    TResultList m_list;
    QString m_headingDate;
    long double m_coefficient = 0;
};

void TestEndToEndWalk::initTestCase()
{
    const QStringList missing = TXSession::MissingTools();
    if (!missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("needs %1 (Debian packages xvfb, xdotool, imagemagick; scripts/test.sh "
                                        "installs them)")
                             .arg(missing.join(QStringLiteral(", ")))));
    QVERIFY2(m_x.Start(), qPrintable(m_x.Error()));
    m_x.Watch = [this] { return Trouble(); };
}

// Each walk starts from the example files in a folder of its own, so that
// nothing an earlier walk stored can pass for what this one typed.
void TestEndToEndWalk::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(PrepareProgramFolder());
    m_list.clear();
    ComputeExpectations();
}

void TestEndToEndWalk::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished(5000);
    }
}

void TestEndToEndWalk::StartProgram()
{
    m_program.setProcessEnvironment(m_x.Environment());
    m_program.setWorkingDirectory(m_folder->path());
    m_program.start(QDir(m_folder->path()).filePath(QStringLiteral("sabrimo")), {});
    QVERIFY2(m_program.waitForStarted(10000), qPrintable(m_program.errorString()));
}

bool TestEndToEndWalk::PrepareProgramFolder()
{
    // The program keeps its files beside its executable: a copy of it in
    // the temporary folder works on the files there.
    const QDir folder(m_folder->path());
    const QString program = folder.filePath(QStringLiteral("sabrimo"));
    if (!QFile::copy(QStringLiteral(SABRIMO_PROGRAM), program)
        || !QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner | QFile::ReadOwner))
        return false;
    for (const QString& name : {QStringLiteral("sabrimo.ini"), QStringLiteral("Inherit.txt")}) {
        if (!QFile::copy(QDir(QStringLiteral(SABRIMO_EXAMPLES)).filePath(name), folder.filePath(name)))
            return false;
        QFile::setPermissions(folder.filePath(name), QFile::ReadOwner | QFile::WriteOwner);
    }
    // The AMeDAS window opens with the weather file it remembers.
    const QString weather = folder.filePath(QStringLiteral("morioka-2008-08.csv"));
    if (!QFile::copy(QStringLiteral(SABRIMO_FIXTURES "/amedas/morioka-2008-08.csv"), weather))
        return false;
    TIniFile(folder.filePath(QStringLiteral("sabrimo.ini"))).WriteString(QStringLiteral("Files"), QStringLiteral("AMeDAS"), weather);
    return true;
}

void TestEndToEndWalk::ComputeExpectations()
{
    const QDir folder(m_folder->path());
    TInheritTable table;
    QVERIFY(table.LoadFile(folder.filePath(QStringLiteral("Inherit.txt"))));
    LeafBlastInputs inputs = LeafSettings::ReadInputs(TIniFile(folder.filePath(QStringLiteral("sabrimo.ini"))), table);
    inputs.ratios[2] = kRatio1;
    inputs.ratios[3] = kRatio2;
    inputs.raceCounts[2] = kRaceCount;
    CalculateLeafBlast(inputs, m_list);
    RemoveUnnamedRecords(m_list);
    QVERIFY(!m_list.empty());

    // The AMeDAS window, given no dates, takes the heading date from the
    // end of the file and counts the cooling degrees for 10 days from it.
    TAmedasData weather;
    AmedasReader::ReadFile(folder.filePath(QStringLiteral("morioka-2008-08.csv")), weather);
    m_headingDate = CoolingDegree::DefaultHeadingDate(weather.rows, 10);
    QVERIFY(!m_headingDate.isEmpty());
    m_coefficient = CoolingDegree::Calculate(weather.rows, m_headingDate, 10, QStringLiteral("0.01")).coefficient;
    QVERIFY(m_coefficient > 1);
}

QString TestEndToEndWalk::Trouble()
{
    if (m_program.state() == QProcess::NotRunning)
        return QStringLiteral("the program ended (status %1): %2")
            .arg(m_program.exitCode())
            .arg(QString::fromLocal8Bit(m_program.readAllStandardError()));
    const QStringList boxes = m_x.Windows(kMessageBoxCaption);
    if (!boxes.isEmpty())
        return QStringLiteral("a message box is shown, see %1").arg(SaveShot({boxes.first(), {}}, QStringLiteral("message")));
    return {};
}

QString TestEndToEndWalk::SaveShot(const TXWindow& window, const QString& name)
{
    // Kept in the test's working folder for whoever reads the failure.
    const QString path = QDir::current().filePath(QStringLiteral("e2e-%1.png").arg(name));
    m_x.Shot(window).save(path);
    return path;
}

QString TestEndToEndWalk::PollShot(const TXWindow& window, const QString& name,
                                   const std::function<QString(const QImage&)>& check)
{
    if (!m_x.MovePointerAway())
        return m_x.Error();
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const QImage shot = m_x.Shot(window);
        const QString problem = shot.isNull() ? m_x.Error() : check(shot);
        if (problem.isEmpty())
            return {};
        if (timer.elapsed() > 10000)
            return problem + QStringLiteral(", see ") + SaveShot(window, name);
        QTest::qWait(200);
    }
}

bool TestEndToEndWalk::Picture(const TXWindow& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("SABRIMO_SCREENSHOTS");
    if (folder.isEmpty())
        return true;
    if (!m_x.MovePointerAway()) {
        m_failure = m_x.Error();
        return false;
    }
    // The window's first paint, or the one after the last click.
    QTest::qWait(300);
    const QString path = QDir(folder).filePath(name);
    const QImage shot = m_x.Shot(window);
    if (shot.isNull() || !QDir().mkpath(folder) || !shot.save(path)) {
        m_failure = shot.isNull() ? m_x.Error() : QStringLiteral("cannot save ") + path;
        return false;
    }
    return true;
}

bool TestEndToEndWalk::OpenFileMenu(const TXWindow& window, int clientHeight)
{
    const QStringList before = m_x.ClassWindows(QStringLiteral("sabrimo"));
    const int menuBar = window.geometry.height() - clientHeight;
    if (!m_x.Click(window, {24, menuBar / 2})) {
        m_failure = m_x.Error();
        return false;
    }
    // The File menu drops below the bar; its exit item answers to X.
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        bool open = false;
        for (const QString& id : m_x.ClassWindows(QStringLiteral("sabrimo"))) {
            QRect geometry;
            if (!before.contains(id) && m_x.Geometry(id, geometry)
                && geometry.top() == window.geometry.top() + menuBar)
                open = true;
        }
        if (open)
            break;
        if (timer.elapsed() > 10000) {
            m_failure = QStringLiteral("the File menu of %1 did not open").arg(window.id);
            return false;
        }
        QTest::qWait(100);
    }
    return true;
}

bool TestEndToEndWalk::ExitByMenu(const TXWindow& window, int clientHeight)
{
    if (!OpenFileMenu(window, clientHeight))
        return false;
    if (!m_x.Key(QStringLiteral("x")) || !m_x.WaitUntilGone(window)) {
        m_failure = m_x.Error();
        return false;
    }
    return true;
}

bool TestEndToEndWalk::CloseByEscape(const TXWindow& window)
{
    if (m_x.Focus(window) && m_x.Key(QStringLiteral("Escape")) && m_x.WaitUntilGone(window))
        return true;
    m_failure = m_x.Error();
    return false;
}

// QVERIFY2 for a call on the X session.
#define X_DO(call) QVERIFY2(m_x.call, qPrintable(m_x.Error()))

QString TestEndToEndWalk::CheckPanicleGraph(const QImage& shot, long double eil)
{
    TResultList list;
    for (const auto& record : m_list)
        list.push_back(std::make_unique<TBlastCount>(*record));
    PanicleTexts texts;
    texts.n = CoolingDegree::CoefficientText(m_coefficient);
    CalculatePanicle(list, ConvertPanicleTexts(texts));
    const TBlastCount& total = *list.front();
    const int panicleLeft = kEasyWidth + kSplitterHandle;
    const int height = shot.height() - kGraphTop;
    const QString leafPane = CheckGraph(shot, {0, kGraphTop}, LeafGraphGeometry(total, kEasyWidth, height, kAnyMetrics));
    if (!leafPane.isEmpty())
        return QStringLiteral("leaf pane: ") + leafPane;
    const QString paniclePane = CheckGraph(shot, {panicleLeft, kGraphTop},
                                           PanicleGraphGeometry(total, eil, DateTimeText::ParseDate(m_headingDate),
                                                                shot.width() - panicleLeft, height, kAnyMetrics));
    return paniclePane.isEmpty() ? QString() : QStringLiteral("panicle pane: ") + paniclePane;
}

void TestEndToEndWalk::CheckStoredSettings()
{
    const TIniFile settings(QDir(m_folder->path()).filePath(QStringLiteral("sabrimo.ini")));
    const QString leaf = LeafSettings::Section;
    const QStringList races = LeafSettings::RaceCells(settings.ReadString(leaf, QStringLiteral("kin"), QString()));
    QCOMPARE(races.value(0), LeafSettings::RaceHeading);
    QCOMPARE(races.value(2), kRaceCount);
    const QStringList ratioCells = LeafSettings::RatioCells(settings.ReadString(leaf, QStringLiteral("par"), QString()));
    QCOMPARE(ratioCells.value(0), LeafSettings::RatioHeading);
    QCOMPARE(ratioCells.value(2), kRatio1);
    QCOMPARE(ratioCells.value(3), kRatio2);
    QCOMPARE(settings.ReadString(leaf, QStringLiteral("Title"), QString()), kTitle);
    const QString panicleSection = QStringLiteral("P-QUORVANE");
    QCOMPARE(settings.ReadString(panicleSection, QStringLiteral("n"), QString()), CoolingDegree::CoefficientText(m_coefficient));
    QCOMPARE(settings.ReadString(panicleSection, QStringLiteral("SyuseiDate"), QString()),
             DateTimeText::Format(DateTimeText::ParseDate(m_headingDate)));
    // The title went on to the panicle window with the check box left on.
    QCOMPARE(settings.ReadString(panicleSection, QStringLiteral("Title"), QString()), kTitle);
}

bool TestEndToEndWalk::ExitByF9(const TXWindow& window)
{
    if (m_x.Focus(window) && m_x.Key(QStringLiteral("F9")) && m_x.WaitUntilGone(window))
        return true;
    m_failure = m_x.Error();
    return false;
}

void TestEndToEndWalk::calculationWalk()
{
    QElapsedTimer walk;
    walk.start();
    StartProgram();
    if (QTest::currentTestFailed())
        return;

    // Start window: 開始 at (40, 60, 75, 25).
    TXWindow start;
    X_DO(WaitForWindow(kStartCaption, start));
    QVERIFY2(Picture(start, QStringLiteral("start.png")), qPrintable(m_failure));
    X_DO(Click(start, Centre({40, 60, 75, 25})));

    // Main window: the title, both ratios and the race's lesions typed over
    // the example, each field clicked and its text selected first.
    TXWindow main;
    X_DO(WaitForWindow(kMainCaption, main));
    QCOMPARE(main.geometry.width(), 763);
    QVERIFY2(Picture(main, QStringLiteral("main.png")), qPrintable(m_failure));
    const QPoint client(0, main.geometry.height() - kMainClientHeight);

    // The table editor, the File menu's first item, opens on the example's
    // table and leaves through its own File menu.
    QVERIFY2(OpenFileMenu(main, kMainClientHeight), qPrintable(m_failure));
    X_DO(Key(QStringLiteral("Down")));
    X_DO(Key(QStringLiteral("Return")));
    TXWindow editor;
    X_DO(WaitForWindow(kEditorCaption, editor));
    QVERIFY2(Picture(editor, QStringLiteral("table-editor.png")), qPrintable(m_failure));
    QVERIFY2(ExitByMenu(editor, kEditorClientHeight), qPrintable(m_failure));

    X_DO(Focus(main));
    X_DO(Click(main, client + Centre({102, 5, 245, 20})));
    X_DO(Key(QStringLiteral("ctrl+a")));
    X_DO(Type(kTitle));
    // The ratio grid at (257, 69): rows of 20 pixels under the heading and
    // a 2-pixel separator row, one line between rows; the lines start at row 2.
    // The second line first: the grid's tooltip opens below the pointer,
    // never over the line above.
    const QPoint ratios = client + QPoint(257, 69);
    for (const auto& [row, ratio] : {std::pair{1, kRatio2}, std::pair{0, kRatio1}}) {
        X_DO(Click(main, ratios + QPoint(38, 2 + 24 + 21 * row + 10)));
        X_DO(Key(QStringLiteral("ctrl+a")));
        X_DO(Type(ratio));
    }
    // The race grid at (336, 40, 416, 24): its first race column follows
    // the grey 2-pixel separator column, whose place depends on the heading's
    // width in the font; it is found on the screen.
    {
        const QPoint races = client + QPoint(336, 40);
        const int y = races.y() + 12;
        int runEnd = -1;
        const QString problem = PollShot(main, QStringLiteral("main"), [&](const QImage& shot) {
            for (int x = races.x() + 4, run = 0; x < races.x() + 416; ++x) {
                run = Colour(shot, x, y) == kGridGrey ? run + 1 : 0;
                if (run >= 3 && Colour(shot, x + 1, y) != kGridGrey) {
                    runEnd = x;
                    return QString();
                }
            }
            return QStringLiteral("no separator column in the race grid");
        });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        X_DO(Click(main, {runEnd + 1 + 27, y}));
        X_DO(Key(QStringLiteral("ctrl+a")));
        X_DO(Type(kRaceCount));
    }
    const QString trouble = Trouble();
    QVERIFY2(trouble.isEmpty(), qPrintable(trouble));

    // 葉いもち計算 at (30, 294, 200, 30): the leaf graph of the field total.
    X_DO(Click(main, client + Centre({30, 294, 200, 30})));
    TXWindow leafGraph;
    X_DO(WaitForWindow(kLeafGraphCaption, leafGraph));
    {
        const QString problem = PollShot(leafGraph, QStringLiteral("leaf-graph"), [&](const QImage& shot) {
            return CheckGraph(shot, {0, kGraphTop},
                              LeafGraphGeometry(*m_list.front(), shot.width(), shot.height() - kGraphTop, kAnyMetrics));
        });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    QVERIFY2(Picture(leafGraph, QStringLiteral("leaf-graph.png")), qPrintable(m_failure));
    QVERIFY2(CloseByEscape(leafGraph), qPrintable(m_failure));

    // 穂いもち計算 at (30, 334, 200, 30) opens the panicle window; its
    // "AMeDAS連動" button (150, 287, 88, 20 in the panel at (10, 40)) the
    // AMeDAS window with the remembered file read.
    X_DO(Click(main, client + Centre({30, 334, 200, 30})));
    TXWindow panicle;
    X_DO(WaitForWindow(kPanicleCaption, panicle));
    QVERIFY2(Picture(panicle, QStringLiteral("panicle.png")), qPrintable(m_failure));
    const QPoint panicleClient(0, panicle.geometry.height() - kPanicleClientHeight);
    X_DO(Click(panicle, panicleClient + QPoint(10, 40) + Centre({150, 287, 88, 20})));
    TXWindow amedas;
    X_DO(WaitForWindow(kAmedasCaption, amedas));
    // 計算 and 係数を取りこむ at (8, 140, 96, 28) and (110, 140, 128, 28) of the bottom panel.
    const QPoint panel(0, amedas.geometry.height() - kAmedasPanelHeight);
    X_DO(Click(amedas, panel + Centre({8, 140, 96, 28})));
    QVERIFY2(Picture(amedas, QStringLiteral("amedas.png")), qPrintable(m_failure));
    X_DO(Click(amedas, panel + Centre({110, 140, 128, 28})));
    X_DO(WaitUntilGone(amedas));

    // 計算 at (100, 366, 174, 34): the leaf graph again beside the
    // damaged-grain rates from the heading date on.
    X_DO(Click(panicle, panicleClient + Centre({100, 366, 174, 34})));
    TXWindow panicleGraph;
    X_DO(WaitForWindow(kPanicleGraphCaption, panicleGraph));
    {
        // The example stores no threshold "EIL": the window's edit keeps its 69.43.
        const QString problem = PollShot(panicleGraph, QStringLiteral("panicle-graph"), [&](const QImage& shot) {
            return CheckPanicleGraph(shot, ParseNumber(QStringLiteral("69.43"), 0));
        });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    QVERIFY2(Picture(panicleGraph, QStringLiteral("panicle-graph.png")), qPrintable(m_failure));
    QVERIFY2(CloseByEscape(panicleGraph), qPrintable(m_failure));

    // The panicle window and then the main window leave through their File menus.
    QVERIFY2(ExitByMenu(panicle, kPanicleClientHeight), qPrintable(m_failure));
    QVERIFY2(ExitByMenu(main, kMainClientHeight), qPrintable(m_failure));
    QVERIFY2(m_program.waitForFinished(20000), "the program did not end after its main window closed");
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
    qInfo("walk took %.1f s", walk.elapsed() / 1000.0);

    CheckStoredSettings();
}


// The same calculation with the keyboard alone: no click from the start
// window to the end. Each new window is given the keyboard focus, as a
// window manager would; inside it only Tab, Shift+Tab, Enter, the arrows,
// Esc, Alt+A and F9 move on.
void TestEndToEndWalk::keyboardWalk()
{
    StartProgram();
    if (QTest::currentTestFailed())
        return;
    // The main window opens on the title.
    TXWindow main;
    QVERIFY2(StartByKeyboard(main), qPrintable(m_failure));
    X_DO(Focus(main));
    X_DO(Key(QStringLiteral("ctrl+a")));
    X_DO(Type(kTitle));
    // P, A, G and the threshold, then the ratio of the first line; Down
    // goes to the second line.
    X_DO(Key(QStringLiteral("Tab"), 5));
    X_DO(Type(kRatio1));
    X_DO(Key(QStringLiteral("Down")));
    X_DO(Type(kRatio2));
    // The table, 葉いもち計算, then the race grid on its first race.
    X_DO(Key(QStringLiteral("Tab"), 3));
    X_DO(Type(kRaceCount));
    const QString typed = Trouble();
    QVERIFY2(typed.isEmpty(), qPrintable(typed));

    // Back to 葉いもち計算, which Enter presses.
    X_DO(Key(QStringLiteral("shift+Tab")));
    X_DO(Key(QStringLiteral("Return")));
    TXWindow leafGraph;
    X_DO(WaitForWindow(kLeafGraphCaption, leafGraph));
    {
        const QString problem = PollShot(leafGraph, QStringLiteral("keyboard-leaf-graph"), [&](const QImage& shot) {
            return CheckGraph(shot, {0, kGraphTop},
                              LeafGraphGeometry(*m_list.front(), shot.width(), shot.height() - kGraphTop, kAnyMetrics));
        });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    QVERIFY2(CloseByEscape(leafGraph), qPrintable(m_failure));

    // From 葉いもち計算 on: the race grid, the equal-mixture box, 穂いもち計算.
    X_DO(Focus(main));
    X_DO(Key(QStringLiteral("Tab"), 3));
    X_DO(Key(QStringLiteral("Return")));

    // The panicle window opens on its title: 計算, K, a, b, 最大日数,
    // 日付間隔, then the threshold, which the walk sets to 55 (off the grid
    // lines, which are drawn over the threshold line).
    TXWindow panicle;
    X_DO(WaitForWindow(kPanicleCaption, panicle));
    X_DO(Focus(panicle));
    X_DO(Key(QStringLiteral("Tab"), 7));
    // Tab selects the edit's text, so typing replaces it.
    X_DO(Type(QStringLiteral("55")));
    // AMeDAS連動 answers Alt+A; the AMeDAS window opens on its weather table
    // with the remembered file read: eight Tabs to 計算, one more to 係数を取りこむ.
    X_DO(Key(QStringLiteral("alt+a")));
    TXWindow amedas;
    X_DO(WaitForWindow(kAmedasCaption, amedas));
    X_DO(Focus(amedas));
    X_DO(Key(QStringLiteral("Tab"), 8));
    X_DO(Key(QStringLiteral("Return")));
    X_DO(Key(QStringLiteral("Tab")));
    X_DO(Key(QStringLiteral("Return")));
    X_DO(WaitUntilGone(amedas));

    // Back on the threshold: six Shift+Tabs to 計算.
    X_DO(Focus(panicle));
    X_DO(Key(QStringLiteral("shift+Tab"), 6));
    X_DO(Key(QStringLiteral("Return")));
    TXWindow panicleGraph;
    X_DO(WaitForWindow(kPanicleGraphCaption, panicleGraph));
    {
        const QString problem = PollShot(panicleGraph, QStringLiteral("keyboard-panicle-graph"),
                                         [&](const QImage& shot) { return CheckPanicleGraph(shot, 55); });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    QVERIFY2(CloseByEscape(panicleGraph), qPrintable(m_failure));

    QVERIFY2(ExitByF9(panicle), qPrintable(m_failure));
    QVERIFY2(ExitByF9(main), qPrintable(m_failure));
    QVERIFY2(m_program.waitForFinished(20000), "the program did not end after its main window closed");
    QCOMPARE(m_program.exitCode(), 0);
    CheckStoredSettings();
}

QTEST_GUILESS_MAIN(TestEndToEndWalk)
#include "tst_e2e_walk.moc"

bool TestEndToEndWalk::StartByKeyboard(TXWindow& main)
{
    TXWindow start;
    if (!m_x.WaitForWindow(kStartCaption, start) || !m_x.Focus(start) || !m_x.Key(QStringLiteral("Return"))
        || !m_x.WaitForWindow(kMainCaption, main)) {
        m_failure = m_x.Error();
        return false;
    }
    return true;
}

bool TestEndToEndWalk::FileMenuDialog(const TXWindow& main, int downs, const QString& caption, const QString& names)
{
    // A pointer already over the menu bar would not move to it again.
    if (!m_x.MovePointerAway()) {
        m_failure = m_x.Error();
        return false;
    }
    if (!OpenFileMenu(main, kMainClientHeight))
        return false;
    TXWindow dialog;
    if (!m_x.Key(QStringLiteral("Down"), downs) || !m_x.Key(QStringLiteral("Return"))
        || !m_x.WaitForWindow(caption, dialog) || !m_x.Focus(dialog) || !m_x.Key(QStringLiteral("ctrl+a"))
        || !m_x.Type(names) || !m_x.Key(QStringLiteral("Return")) || !m_x.WaitUntilGone(dialog)) {
        m_failure = m_x.Error();
        return false;
    }
    return true;
}

// A scenario kept, the mixture changed and kept too, both compared, and the
// first opened again: the window's ratios are the kept ones, as the next
// save of the settings shows.
void TestEndToEndWalk::scenarioWalk()
{
    StartProgram();
    if (QTest::currentTestFailed())
        return;
    TXWindow main;
    QVERIFY2(StartByKeyboard(main), qPrintable(m_failure));

    // The File menu: 同質遺伝子系統…, シナリオを開く..., シナリオとして保存..., シナリオを比較...
    const QString kept = QDir(m_folder->path()).filePath(QStringLiteral("kept.sabrimo"));
    QVERIFY2(FileMenuDialog(main, 3, QStringLiteral("シナリオとして保存"), kept), qPrintable(m_failure));
    QTRY_VERIFY(QFileInfo::exists(kept));

    // P, A, G and the threshold, then the two ratios.
    X_DO(Focus(main));
    X_DO(Key(QStringLiteral("Tab"), 5));
    X_DO(Type(kRatio1));
    X_DO(Key(QStringLiteral("Down")));
    X_DO(Type(kRatio2));
    // Back over the threshold, G, A and P to the title, which names the change.
    X_DO(Key(QStringLiteral("shift+Tab"), 5));
    X_DO(Key(QStringLiteral("ctrl+a")));
    X_DO(Type(kTitle));
    const QString changed = QDir(m_folder->path()).filePath(QStringLiteral("changed.sabrimo"));
    QVERIFY2(FileMenuDialog(main, 3, QStringLiteral("シナリオとして保存"), changed), qPrintable(m_failure));
    QTRY_VERIFY(QFileInfo::exists(changed));

    // Both compared in one window, chosen in one dialog.
    QVERIFY2(FileMenuDialog(main, 4, QStringLiteral("シナリオを比較"),
                            QStringLiteral("\"%1\" \"%2\"").arg(kept, changed)),
             qPrintable(m_failure));
    TXWindow comparison;
    X_DO(WaitForWindow(QStringLiteral("SABRIMO シナリオの比較"), comparison));
    QVERIFY2(Picture(comparison, QStringLiteral("scenario-comparison.png")), qPrintable(m_failure));
    QVERIFY2(CloseByEscape(comparison), qPrintable(m_failure));

    QVERIFY2(FileMenuDialog(main, 2, QStringLiteral("シナリオを開く"), kept), qPrintable(m_failure));
    TXWindow question;
    X_DO(WaitForWindow(QStringLiteral("確認"), question));
    X_DO(Focus(question));
    X_DO(Key(QStringLiteral("alt+y")));
    X_DO(WaitUntilGone(question));

    // 葉いもち計算 at (30, 294, 200, 30) saves the ratios the window holds.
    const QPoint client(0, main.geometry.height() - kMainClientHeight);
    X_DO(Click(main, client + Centre({30, 294, 200, 30})));
    TXWindow leafGraph;
    X_DO(WaitForWindow(kLeafGraphCaption, leafGraph));
    QVERIFY2(CloseByEscape(leafGraph), qPrintable(m_failure));
    const TIniFile settings(QDir(m_folder->path()).filePath(QStringLiteral("sabrimo.ini")));
    const QStringList ratios =
        LeafSettings::RatioCells(settings.ReadString(LeafSettings::Section, QStringLiteral("par"), QString()));
    QCOMPARE(ratios.value(2), QStringLiteral("50"));
    QCOMPARE(ratios.value(3), QStringLiteral("50"));
    QVERIFY2(ExitByMenu(main, kMainClientHeight), qPrintable(m_failure));
    QVERIFY2(m_program.waitForFinished(20000), "the program did not end after its main window closed");
}
