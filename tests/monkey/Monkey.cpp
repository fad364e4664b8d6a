/*
 * Runs random user input against the program's windows and keeps a crash log of it. MonkeyLog
 * holds fixed buffers and atomics so that a signal handler, std::terminate and a watchdog thread
 * can print the scenario header and the last 40 actions without allocating. Begin arms the log and
 * installs a Qt message handler that counts warnings and collects serious ones for the test to
 * take afterwards. TMonkey drives itself from zero-delay timers: each Tick queues the next, picks
 * the window that takes input, and either acts on it or, once its action budget is spent, closes
 * windows one step at a time. Message boxes, save dialogs and print dialogs are answered through
 * handlers that the constructor installs and the destructor restores.
 */
#include "Monkey.h"

#include "graphs/GraphWindow.h"
#include "shell/TovBase.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace MonkeyLog {
namespace {

// Fixed buffers, so that a signal handler and the watchdog thread can print
// them without allocating.
constexpr int kRingSize = 40;
// One entry holds a line of up to 239 bytes plus its terminating NUL; Action keeps 20 of them for
// the "  #n " prefix and the newline.
constexpr int kEntrySize = 240;
// Ring of the last kRingSize action lines; a slot whose first byte is NUL is unused.
char g_ring[kRingSize][kEntrySize];
// Counts writes, never wraps back to zero; the slot written is g_next % kRingSize.
std::atomic<unsigned> g_next{0};
// Filled by Begin and printed at the top of every failure report.
char g_header[512];
// Set by Begin and cleared by End; warnings are counted and the watchdog acts only while it is
// true.
std::atomic<bool> g_active{false};
// The first Report sets it and later calls print nothing, until Begin or Escaped clears it again.
std::atomic<bool> g_reported{false};
// Steady-clock milliseconds of the last progress; the watchdog measures a hang from here.
std::atomic<std::int64_t> g_progress{0};
// Running action number, so entries stay numbered in order even after the ring wraps.
std::atomic<unsigned> g_count{0};

std::mutex g_mutex; // guards the lists below
// Texts of exceptions that reached Qt, handed out once by TakeEscaped.
QStringList g_escaped;
// Warnings judged serious, handed out once by TakeSeriousWarnings.
QStringList g_serious;
// Each warning, cut to its first 200 characters, with the number of times it appeared.
QMap<QString, int> g_warnings;
// The handler that was in place before the first Begin; every message is passed on to it.
QtMessageHandler g_previousMessageHandler = nullptr;

// Uses the steady clock, so changes to the wall clock cannot set off the watchdog. The anonymous
// namespace below has its own NowMs on the wall clock, and the two readings must not be mixed.
std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Writes with the raw write call and without allocating, so it can be used from the signal handler
// and the watchdog; a short or failed write is ignored.
void Write(const char* text)
{
    const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

// Messages of Qt that only appear when the program does something wrong.
bool IsSerious(const QString& message)
{
    // Plain substring matches: any message containing one of these counts, so "QObject::" catches
    // every QObject warning.
    static const char* const patterns[] = {
        "Recursive repaint", "QPainter::begin", "QPainter::end", "endPaint", "ASSERT", "different thread",
        "QWidget::setFocus", "deleteLater", "QObject::", "QLayout", "QWidget::repaint", "exception",
    };
    for (const char* pattern : patterns) {
        if (message.contains(QLatin1String(pattern)))
            return true;
    }
    return false;
}

// Filters, counts and passes on each Qt message while a scenario runs.
void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The offscreen platform says so for every window raised or sized.
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    // Debug and info messages are never counted, and nothing is counted between End and the next
    // Begin.
    if (g_active.load() && type != QtDebugMsg && type != QtInfoMsg) {
        std::lock_guard lock(g_mutex);
        // Messages that share their first 200 characters share one counter.
        ++g_warnings[message.left(200)];
        if (type == QtCriticalMsg || type == QtFatalMsg || IsSerious(message))
            g_serious.append(message);
    }
    // A fatal message is reported whether or not a scenario is active.
    if (type == QtFatalMsg)
        Report("Qt fatal message");
    // Passing the message on keeps the usual output on stderr.
    if (g_previousMessageHandler)
        g_previousMessageHandler(type, context, message);
}

// Indexed by signal number; InstallCrashReport saves the previous action of each handled signal
// here.
struct sigaction g_previousActions[32];

// Prints the report, puts the previous action back and raises the signal again, so the process
// still ends the way that action decides.
void OnSignal(int signal)
{
    char text[64];
    std::snprintf(text, sizeof text, "fatal signal %d", signal);
    Report(text);
    sigaction(signal, &g_previousActions[signal], nullptr);
    std::raise(signal);
}

std::terminate_handler g_previousTerminate = nullptr;

// Prints the report, then gives the previous terminate handler its turn; abort follows if that
// handler returns.
void OnTerminate()
{
    Report("std::terminate (an exception crossed Qt or a destructor)");
    if (g_previousTerminate)
        g_previousTerminate();
    std::abort();
}

}

// Clears the ring and counters for a new scenario. The message handler is installed only on the
// first Begin; later Begins keep it.
void Begin(const QString& scenario, std::uint64_t seed)
{
    // The seed appears twice so the header tells how to rerun exactly this scenario with the seed
    // variable it names.
    std::snprintf(g_header, sizeof g_header,
                  "monkey scenario '%s', seed %llu: repeat with SABRIMO_MONKEY_SEED=%llu and the test function %s\n",
                  scenario.toUtf8().constData(), static_cast<unsigned long long>(seed),
                  static_cast<unsigned long long>(seed), scenario.toUtf8().constData());
    g_next = 0;
    g_count = 0;
    for (auto& entry : g_ring)
        entry[0] = '\0';
    // Starting the progress clock here keeps the watchdog from measuring against the previous
    // scenario's last action.
    g_progress = NowMs();
    g_reported = false;
    if (!g_previousMessageHandler)
        g_previousMessageHandler = qInstallMessageHandler(MessageHandler);
    // Armed last, once the buffers are reset, so the watchdog never sees stale progress.
    g_active = true;
}

// The message handler stays installed and only stops counting.
void End()
{
    g_active = false;
}

// Numbers the action, writes it into the next ring slot and counts it as progress.
void Action(const QString& text)
{
    const unsigned number = g_count++;
    char* entry = g_ring[g_next++ % kRingSize];
    // The UTF-8 text is cut to kEntrySize minus 20 bytes (220), leaving room for the prefix and
    // the newline.
    std::snprintf(entry, kEntrySize, "  #%u %s\n", number, text.toUtf8().left(kEntrySize - 20).constData());
    Progress();
}

void Progress()
{
    g_progress = NowMs();
}

// Prints the reason, the header and the ring to stderr, once per arming.
void Report(const char* reason)
{
    if (g_reported.exchange(true))
        return;
    Write("\n*** MONKEY FAILURE: ");
    Write(reason);
    Write("\n");
    Write(g_header);
    Write("last actions, oldest first:\n");
    // g_next is the slot written next, so it holds the oldest entry. After 45 actions it is 45,
    // and printing starts at slot 5 (#5) and ends at slot 4 (#44).
    const unsigned next = g_next.load();
    for (unsigned i = 0; i < kRingSize; ++i) {
        const char* entry = g_ring[(next + i) % kRingSize];
        // Slots never written before the ring fills are skipped.
        if (entry[0])
            Write(entry);
    }
}

// Records the exception for the test and prints the report at once.
void Escaped(const QString& what)
{
    {
        std::lock_guard lock(g_mutex);
        g_escaped.append(what);
    }
    Report(("exception reached Qt: " + what.toUtf8()).constData());
    // Clearing the flag lets a later failure, or the report the test prints at its end, be printed
    // too.
    g_reported = false; // the test goes on and reports again at its end
}

// Swaps the list for an empty one under the lock, so each entry is handed out once; the same holds
// for the two Take functions below.
QStringList TakeEscaped()
{
    std::lock_guard lock(g_mutex);
    return std::exchange(g_escaped, {});
}

QStringList TakeSeriousWarnings()
{
    std::lock_guard lock(g_mutex);
    return std::exchange(g_serious, {});
}

QMap<QString, int> TakeWarnings()
{
    std::lock_guard lock(g_mutex);
    return std::exchange(g_warnings, {});
}

// Sets OnSignal on five crash signals, with an empty mask, keeping each previous action for
// OnSignal to restore.
void InstallCrashReport()
{
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        sigaction(signal, &action, &g_previousActions[signal]);
    // The previous terminate handler is kept for OnTerminate to chain to.
    g_previousTerminate = std::set_terminate(OnTerminate);
}

// Starts one detached thread per process; the seconds given by later calls are ignored. Every 200
// ms it checks whether an armed scenario has gone more than seconds × 1000 ms without progress (60
// s gives 60,000 ms), and if so it reports and aborts.
void StartWatchdog(int seconds)
{
    static std::once_flag started;
    std::call_once(started, [seconds] {
        std::thread([seconds] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                if (g_active.load() && NowMs() - g_progress.load() > seconds * 1000LL) {
                    char reason[128];
                    std::snprintf(reason, sizeof reason, "no action finished for %d s (a hang)", seconds);
                    Report(reason);
                    std::abort();
                }
            }
        }).detach();
    });
}

}

namespace {

// Wall-clock milliseconds for TMonkey's own timing, which compares only readings of this function.
std::int64_t NowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Single keys, picked with equal chance, that move, edit, confirm, cancel or open menus and help.
const Qt::Key kKeys[] = {
    Qt::Key_Return, Qt::Key_Enter,    Qt::Key_Tab,      Qt::Key_Backtab, Qt::Key_Escape, Qt::Key_Delete,
    Qt::Key_Backspace, Qt::Key_Left,  Qt::Key_Right,    Qt::Key_Up,      Qt::Key_Down,   Qt::Key_Home,
    Qt::Key_End,    Qt::Key_PageUp,   Qt::Key_PageDown, Qt::Key_Insert,  Qt::Key_Space,  Qt::Key_Menu,
    Qt::Key_F1,     Qt::Key_F2,       Qt::Key_F3,       Qt::Key_F4,      Qt::Key_F5,     Qt::Key_F6,
    Qt::Key_F7,     Qt::Key_F8,       Qt::Key_F9,       Qt::Key_F10,     Qt::Key_F11,    Qt::Key_F12,
};

// A key with the modifiers held while it is pressed.
struct Chord {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
// Clipboard and undo shortcuts, selection keys and Alt letters that open menus or answer boxes.
const Chord kChords[] = {
    {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier},    {Qt::Key_V, Qt::ControlModifier},
    {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier},    {Qt::Key_Y, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},                  {Qt::Key_Home, Qt::ControlModifier},
    {Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier},
    {Qt::Key_Home, Qt::ShiftModifier}, {Qt::Key_End, Qt::ShiftModifier},   {Qt::Key_Tab, Qt::ShiftModifier},
    {Qt::Key_F, Qt::AltModifier},     {Qt::Key_H, Qt::AltModifier},        {Qt::Key_X, Qt::AltModifier},
    {Qt::Key_S, Qt::AltModifier},     {Qt::Key_Y, Qt::AltModifier},        {Qt::Key_N, Qt::AltModifier},
    {Qt::Key_Insert, Qt::ShiftModifier}, {Qt::Key_Delete, Qt::ShiftModifier}, {Qt::Key_Insert, Qt::ControlModifier},
};

// Texts a user types into number, date and name fields: numbers beyond
// every range, signs, separators, fractions, dates that do not exist,
// full-width and half-width Japanese, characters CP932 cannot store.
const char16_t* const kTexts[] = {
    u"1e4000", u"-0", u"999999999", u",", u"/", u"1/3", u"0/0", u"1/0", u"-1", u"0", u"1", u"100", u"100.0001",
    u"50", u"49.999", u"1e-4000", u"NaN", u"inf", u"-inf", u"0x1F", u"1,5", u"１２ａ", u"いもち", u"　", u" ",
    u"2008/08/05", u"9999/99/99", u"0000/00/00", u"2008/02/30", u"1899/12/30", u"1/1/1", u"24:00",
    u"1.7976931348623157e308", u"4.9e-324", u"18446744073709551616", u"-2147483648", u"2147483648", u".", u"..",
    u"e", u"+", u"1e", u"1e+", u"１／３", u"ｲﾓﾁ", u"系統Ａ", u"レース", u"\"", u"\"\"", u"a,b", u"'", u";",
    u"[SABRIMO]", u"=", u"한", u"😀", u"é", u"\u3000１", u"-", u"--1", u"1-", u"0.65", u"68.65625", u"40", u"41",
    u"10", u"99", u"0.00002", u"12", u"5",
};

// Texts pasted from the clipboard: line breaks and section headers that
// must not reach the files as lines of their own, and very long texts.
QString PasteText(std::mt19937_64& random)
{
    // Ten equal cases: 0 to 6 give fixed texts and 7 to 9 a text from kTexts, so 3 pastes in 10
    // come from that list. It draws from the same engine as Uniform, so the seed fixes these
    // choices too.
    switch (random() % 10) {
    case 0:
        // Line breaks and a section header inside a title.
        return QStringLiteral("題\r\n[P-QUORVANE]\r\nK=-1");
    case 1:
        return QStringLiteral("A\nB");
    case 2:
        // 300 and 5000 digits test long numbers.
        return QString(300, u'9');
    case 3:
        return QString(5000, u'1');
    case 4:
        return QStringLiteral("1\t2\t3");
    case 5:
        return QString(1000, u'あ');
    case 6:
        return QStringLiteral("\"x,\"\"y\",z");
    default:
        return QString::fromUtf16(kTexts[random() % std::size(kTexts)]);
    }
}

// Buttons, line edits, spin boxes, tab bars, menu bars, scroll areas and the direct children of
// scroll areas, such as a viewport.
bool IsInteresting(QWidget* widget)
{
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget)
        || qobject_cast<QAbstractScrollArea*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)
        || qobject_cast<QTabBar*>(widget) || qobject_cast<QMenuBar*>(widget)
        || qobject_cast<QAbstractScrollArea*>(widget ? widget->parentWidget() : nullptr);
}

// Any other top-level window counts as unexpected in Act and CloseStep.
bool IsKnownWindow(QWidget* window)
{
    return qobject_cast<TFormTovBase*>(window) || qobject_cast<TGraphWindow*>(window)
        || qobject_cast<QMenu*>(window) || qobject_cast<QFileDialog*>(window);
}

}

// m_random is seeded from seed, so the random choices repeat for a given seed. Begin arms the log
// before any handler can note an action.
TMonkey::TMonkey(const QString& scenario, std::uint64_t seed, int actions)
    : m_scenario(scenario), m_random(seed), m_budget(actions)
{
    MonkeyLog::Begin(scenario, seed);
    // Each answer lambda captures this, so the destructor must restore the previous handlers
    // before the object goes away.
    m_previousHandler = MessageBoxes::SetHandler([this](const MessageBoxes::Request& request) {
        return AnswerBox(request);
    });
    m_previousSaveHandler = FileDialogs::SetSaveHandler([this](const FileDialogs::SaveRequest& request) {
        return AnswerSave(request);
    });
    // The print handler ignores the parent widget and answers from the printer alone.
    m_previousPrintHandler = PrintDialog::SetHandler([this](QPrinter& printer, QWidget*) { return AnswerPrint(printer); });
}

// Stops the tick chain, puts back the three previous handlers and disarms the log.
TMonkey::~TMonkey()
{
    Stop();
    MessageBoxes::SetHandler(m_previousHandler);
    FileDialogs::SetSaveHandler(m_previousSaveHandler);
    PrintDialog::SetHandler(m_previousPrintHandler);
    MonkeyLog::End();
}

// Both bounds are inclusive: Uniform(0, 3) gives one of four values.
int TMonkey::Uniform(int lowest, int highest)
{
    return std::uniform_int_distribution<int>(lowest, highest)(m_random);
}

// The guard keeps a second Start from beginning a second chain of ticks.
void TMonkey::Start()
{
    if (m_running)
        return;
    m_running = true;
    // The first tick runs from the event loop, not from inside Start.
    QTimer::singleShot(0, this, [this] { Tick(); });
}

// The pending tick sees the flag and ends the chain without queueing another.
void TMonkey::Stop()
{
    m_running = false;
}

// QPointer entries turn null if a window is deleted while the action runs, so IsNew never compares
// against a dangling pointer.
QList<QPointer<QWidget>> TMonkey::ShownWindows() const
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            windows.append(widget);
    }
    return windows;
}

// A popup or modal window takes input first. Otherwise one visible top-level window or dialog with
// a native handle is picked at random, and null is returned when there is none.
QWidget* TMonkey::InputWindow()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    QList<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget->isVisible() && (type == Qt::Window || type == Qt::Dialog) && widget->windowHandle())
            shown.append(widget);
    }
    if (shown.isEmpty())
        return nullptr;
    return shown[Uniform(0, static_cast<int>(shown.size()) - 1)];
}

// True only for a non-null window that was not among those shown when the pending action began.
bool TMonkey::IsNew(const Pending& pending, QWidget* window) const
{
    if (!window)
        return false;
    for (const QPointer<QWidget>& shown : pending.windows) {
        if (shown == window)
            return false;
    }
    return true;
}

// Runs one step: acts on, or closes, the window that takes input. While an earlier action is still
// inside a nested event loop, only a window that appeared since that action began gets a nested
// action.
void TMonkey::Tick()
{
    // After Stop no further tick is queued.
    if (!m_running)
        return;
    // Exactly one tick is always pending: this one hands on to the next
    // before it acts, so the next fires inside any loop the action opens.
    QTimer::singleShot(0, this, [this] { Tick(); });

    QWidget* window = InputWindow();
    // The innermost pending action is still running and no new window took over, so nothing new is
    // started.
    if (!m_inProgress.empty() && !IsNew(m_inProgress.back(), window)) {
        // The running action is inside a Qt call that processes events (a
        // test click does), not inside a window it opened.
        Unstick(m_inProgress.back());
        return;
    }
    // No window takes input; the already queued tick tries again.
    if (!window)
        return;
    // Once the budget is spent, closing mode stays on for the rest of the run.
    if (m_done >= m_budget)
        m_closing = true;

    // Records the windows shown now, the start time, no unstick yet and an empty action text.
    m_inProgress.push_back({ShownWindows(), NowMs(), 0, {}});
    m_lastActivity = NowMs();
    // Pops the record however Tick is left, and counts the return as activity and progress.
    struct PopOnExit {
        TMonkey& monkey;
        ~PopOnExit()
        {
            monkey.m_inProgress.pop_back();
            monkey.m_lastActivity = NowMs();
            MonkeyLog::Progress();
        }
    } pop{*this};
    // Counted per class for Summary.
    ++m_windowsSeen[QString::fromLatin1(window->metaObject()->className())];
    if (m_closing)
        CloseStep(window);
    else
        Act(window);
}

// An action that waits in a loop of Qt's own without a window (a drag
// waits for the button to come up) is given a button release and Esc.
// The watchdog still ends the run when that does not help.
void TMonkey::Unstick(Pending& pending)
{
    // Steps in only after a second without activity and at most once a second per pending action.
    const std::int64_t now = NowMs();
    if (now - m_lastActivity < 1000 || now - pending.lastUnstick < 1000)
        return;
    pending.lastUnstick = now;
    // Counted under the pending action's text, so Summary names the action that needed help.
    ++m_unsticks[pending.action];
    Note(QStringLiteral("unstick: button release and Esc"));
    // The release and Esc go to the window that holds the focus, which may not be the window the
    // action started in.
    if (QWindow* focus = QGuiApplication::focusWindow()) {
        QTest::mouseRelease(focus, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::keyClick(focus, Qt::Key_Escape);
    }
}

// Each key of a long text counts as progress: the watchdog and the unstick
// look at single events, not at the whole text.
void TMonkey::KeyDone()
{
    m_lastActivity = NowMs();
    MonkeyLog::Progress();
}

// Stores the text on the innermost pending action, for Unstick and Summary, and logs it to the
// ring.
void TMonkey::Note(const QString& action)
{
    if (!m_inProgress.empty())
        m_inProgress.back().action = action;
    MonkeyLog::Action(action);
}

// The object name, or the class name when it is empty, prefixed by its window's name for a child:
// "FormVelMain/EditP".
QString TMonkey::Describe(QWidget* widget) const
{
    if (!widget)
        return QStringLiteral("(none)");
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->isWindow())
        name = (widget->window()->objectName().isEmpty() ? QString::fromLatin1(widget->window()->metaObject()->className())
                                                          : widget->window()->objectName())
            + u'/' + name;
    return name;
}

// Menus and file dialogs get their own handling, and an unknown window is closed by force and
// recorded as a failure.
void TMonkey::Act(QWidget* window)
{
    if (auto* menu = qobject_cast<QMenu*>(window)) {
        ActOnMenu(menu);
    } else if (auto* dialog = qobject_cast<QFileDialog*>(window)) {
        AnswerFileDialog(dialog);
    } else if (!IsKnownWindow(window)) {
        m_failures.append(QStringLiteral("an unexpected window appeared: %1 \"%2\"")
                              .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle()));
        Note(QStringLiteral("closing unexpected %1").arg(Describe(window)));
        ForceClose(window);
        return;
    } else {
        ActOnWindow(window);
    }
    // m_done counts only actions on expected windows; forced closes of unexpected windows are not
    // counted against the budget.
    ++m_done;
}

// The window itself is one candidate, each visible non-empty child in the same window is one, and
// interesting children are added three times. A window with one label and one line edit gives
// [window, label, edit, edit, edit], so the edit is picked 3 times in 5.
QWidget* TMonkey::PickWidget(QWidget* window)
{
    QList<QWidget*> candidates{window};
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // Children of another top-level window, such as an embedded dialog, are left out.
        if (!child->isVisible() || child->window() != window || child->rect().isEmpty())
            continue;
        candidates.append(child);
        // Controls a user aims at are picked more often than frames and labels.
        if (IsInteresting(child)) {
            candidates.append(child);
            candidates.append(child);
        }
    }
    return candidates[Uniform(0, static_cast<int>(candidates.size()) - 1)];
}

// A point in widget, given in window coordinates and clamped to the window: the centre 1 time in
// 4, otherwise any pixel of the widget.
QPoint TMonkey::PointIn(QWidget* window, QWidget* widget)
{
    const QRect area = widget->rect();
    QPoint local = Uniform(0, 3) == 0 ? area.center()
                                      : QPoint(Uniform(area.left(), area.right()), Uniform(area.top(), area.bottom()));
    QPoint pos = widget == window ? local : widget->mapTo(window, local);
    const QRect bounds = window->rect();
    // std::max keeps the upper bound at least 0, so an empty window clamps to 0 instead of passing
    // clamp a reversed range.
    pos.setX(std::clamp(pos.x(), 0, std::max(0, bounds.width() - 1)));
    pos.setY(std::clamp(pos.y(), 0, std::max(0, bounds.height() - 1)));
    return pos;
}

// Splits 0 to 99 into bands: 0-7 a button, 8-27 a left click, 28-32 a double click, 33-36 a right
// click, 37-39 a click anywhere, 40-63 keys, 64-77 typing, 78-82 paste, 83-87 input method, 88-91
// wheel, 92-94 drag, 95-96 close and 97-99 resize.
void TMonkey::ActOnWindow(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    if (!handle)
        return;
    QWidget* widget = PickWidget(window);
    const QString where = Describe(widget);
    const int choice = Uniform(0, 99);
    if (choice < 8) {
        // Buttons are the way on to the next window: a user presses them
        // more often than anything else.
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && button->isEnabled() && button->window() == window)
                buttons.append(button);
        }
        // Without an enabled visible button the choice falls through to the left-click band, since
        // it is also below 28.
        if (!buttons.isEmpty()) {
            QAbstractButton* button = buttons[Uniform(0, static_cast<int>(buttons.size()) - 1)];
            const QPoint pos = button->mapTo(window, button->rect().center());
            Note(QStringLiteral("press %1 \"%2\"").arg(Describe(button), button->text()));
            Click(window, pos, Qt::LeftButton, {}, false);
            return;
        }
    }
    if (choice < 28) {
        const QPoint pos = PointIn(window, widget);
        // Shift is held on 1 left click in 10.
        const Qt::KeyboardModifiers modifiers = Uniform(0, 9) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
        Note(QStringLiteral("left click %1 at %2,%3").arg(where).arg(pos.x()).arg(pos.y()));
        Click(window, pos, Qt::LeftButton, modifiers, false);
    } else if (choice < 33) {
        const QPoint pos = PointIn(window, widget);
        Note(QStringLiteral("double click %1 at %2,%3").arg(where).arg(pos.x()).arg(pos.y()));
        Click(window, pos, Qt::LeftButton, {}, true);
    } else if (choice < 37) {
        const QPoint pos = PointIn(window, widget);
        Note(QStringLiteral("right click %1 at %2,%3").arg(where).arg(pos.x()).arg(pos.y()));
        Click(window, pos, Qt::RightButton, {}, false);
    } else if (choice < 40) {
        const QPoint pos(Uniform(0, std::max(0, window->width() - 1)), Uniform(0, std::max(0, window->height() - 1)));
        Note(QStringLiteral("left click %1 at %2,%3").arg(Describe(window)).arg(pos.x()).arg(pos.y()));
        Click(window, pos, Qt::LeftButton, {}, false);
    } else if (choice < 64) {
        PressKey(window);
    } else if (choice < 78) {
        const QString text = RandomText(false);
        Note(QStringLiteral("type \"%1\" into %2").arg(text, Describe(QApplication::focusWidget())));
        Type(window, text);
    } else if (choice < 83) {
        Paste(window);
    } else if (choice < 88) {
        InputMethodText();
    } else if (choice < 92) {
        const QPoint pos = PointIn(window, widget);
        Wheel(window, pos);
    } else if (choice < 95) {
        Drag(window);
    } else if (choice < 97) {
        Note(QStringLiteral("close %1 from its title bar").arg(Describe(window)));
        // close() sends the close event, as a title-bar close does.
        window->close();
    } else if (window->minimumSize() != window->maximumSize()) {
        // The size can be 0x0; the window's own minimum and maximum limit what it actually gets.
        const QSize size(Uniform(0, 1200), Uniform(0, 900));
        Note(QStringLiteral("resize %1 to %2x%3").arg(Describe(window)).arg(size.width()).arg(size.height()));
        window->resize(size);
    } else {
        PressKey(window);
    }
}

// Sends a single or double click to the native window, not to the widget.
void TMonkey::Click(QWidget* window, const QPoint& pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                    bool twice)
{
    QPointer<QWindow> handle = window->windowHandle();
    if (!handle)
        return;
    // The window system's size of the window, which can lag behind the widget's.
    const QPoint inside(std::clamp(pos.x(), 0, std::max(0, handle->width() - 1)),
                        std::clamp(pos.y(), 0, std::max(0, handle->height() - 1)));
    if (twice)
        QTest::mouseDClick(handle, button, modifiers, inside);
    else
        QTest::mouseClick(handle, button, modifiers, inside);
}

// Presses at a point of a random widget, moves in three equal steps and releases at a random
// point. From 0,0 to 90,30 the moves are 30,10, then 60,20, then 90,30.
void TMonkey::Drag(QWidget* window)
{
    QPointer<QWindow> handle = window->windowHandle();
    QWidget* widget = PickWidget(window);
    const QPoint from = PointIn(window, widget);
    const QPoint to(Uniform(0, std::max(0, window->width() - 1)), Uniform(0, std::max(0, window->height() - 1)));
    Note(QStringLiteral("drag in %1 from %2,%3 to %4,%5")
                          .arg(Describe(widget))
                          .arg(from.x())
                          .arg(from.y())
                          .arg(to.x())
                          .arg(to.y()));
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    // The press may resize the window (a splitter, a size grip): each point
    // is kept inside the window as it is then.
    const auto inside = [&handle](const QPoint& pos) {
        return QPoint(std::clamp(pos.x(), 0, std::max(0, handle->width() - 1)),
                      std::clamp(pos.y(), 0, std::max(0, handle->height() - 1)));
    };
    // The window can close during a move; the QPointer then turns null and the loop stops.
    for (int step = 1; step <= 3 && handle; ++step)
        QTest::mouseMove(handle, inside(from + (to - from) * step / 3));
    if (handle)
        QTest::mouseRelease(handle, Qt::LeftButton, {}, inside(to));
}

// The delta is a multiple of 120 from -720 to 720, zero included, and the event goes straight to
// the child under the point.
void TMonkey::Wheel(QWidget* window, const QPoint& pos)
{
    QWidget* target = window->childAt(pos);
    if (!target)
        target = window;
    const int delta = 120 * Uniform(-6, 6);
    Note(QStringLiteral("wheel %1 on %2").arg(delta).arg(Describe(target)));
    QWheelEvent event(QPointF(target->mapFrom(window, pos)), QPointF(window->mapToGlobal(pos)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Does nothing when the window has no native handle.
void TMonkey::Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QPointer<QWindow> handle = window->windowHandle();
    if (handle)
        QTest::keyClick(handle, key, modifiers);
}

// One time in 4 a chord; otherwise a single key, pressed 2 to 12 times on 1 choice in 5.
void TMonkey::PressKey(QWidget* window)
{
    const QString focus = Describe(QApplication::focusWidget());
    if (Uniform(0, 3) == 0) {
        const Chord& chord = kChords[Uniform(0, static_cast<int>(std::size(kChords)) - 1)];
        Note(QStringLiteral("key %1 in %2")
                              .arg(QKeySequence(chord.modifiers | chord.key).toString(), focus));
        Key(window, chord.key, chord.modifiers);
        return;
    }
    const Qt::Key key = kKeys[Uniform(0, static_cast<int>(std::size(kKeys)) - 1)];
    const int repeat = Uniform(0, 4) == 0 ? Uniform(2, 12) : 1;
    Note(QStringLiteral("key %1 x%2 in %3").arg(QKeySequence(key).toString()).arg(repeat).arg(focus));
    QPointer<QWidget> guard(window);
    // Repeating stops once the window is hidden or deleted.
    for (int i = 0; i < repeat && guard && guard->isVisible(); ++i) {
        Key(window, key);
        KeyDone();
    }
}

// With longOnes true, or 5 times in 6 otherwise, a text from kTexts; else 1 to 12 characters from
// the pool.
QString TMonkey::RandomText(bool longOnes)
{
    if (longOnes || Uniform(0, 5) > 0)
        return QString::fromUtf16(kTexts[Uniform(0, static_cast<int>(std::size(kTexts)) - 1)]);
    // A few random characters from digits, signs, Latin and Japanese.
    static const QString pool = QStringLiteral("0123456789.-+e/,  abzAZ１２．あ漢ｱ\"'=[]");
    QString text;
    const int length = Uniform(1, 12);
    for (int i = 0; i < length; ++i)
        text += pool[Uniform(0, static_cast<int>(pool.size()) - 1)];
    return text;
}

// Sends one key event per character, keeping surrogate pairs such as an emoji together. ASCII
// letters and digits carry their uppercase key code and space carries Key_Space; every other
// character is sent as Key_unknown with its text. "a" is sent as Key_A with the text "a".
void TMonkey::Type(QWidget* window, const QString& text)
{
    QPointer<QWindow> handle = window->windowHandle();
    QPointer<QWidget> guard(window);
    // Typing stops once the window's handle or widget is gone or hidden.
    for (int i = 0; i < text.size() && handle && guard && guard->isVisible(); ++i) {
        QString unit(text[i]);
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            unit += text[++i];
        const QChar c = unit[0];
        const Qt::Key key = c.unicode() < 128 && c.isLetterOrNumber() ? Qt::Key(c.toUpper().unicode())
                            : c == u' '                                ? Qt::Key_Space
                                                                       : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, handle, key, unit, Qt::NoModifier);
        KeyDone();
    }
}

// Puts the text on the clipboard and sends Ctrl+V to the window, so the widget with the focus
// pastes it.
void TMonkey::Paste(QWidget* window)
{
    const QString text = PasteText(m_random);
    Note(QStringLiteral("paste \"%1\" (%2 characters) into %3")
                          .arg(text.left(40))
                          .arg(text.size())
                          .arg(Describe(QApplication::focusWidget())));
    QGuiApplication::clipboard()->setText(text);
    Key(window, Qt::Key_V, Qt::ControlModifier);
}

// Acts only when the focus object reports that it accepts input-method text; otherwise nothing is
// noted.
void TMonkey::InputMethodText()
{
    QPointer<QObject> focus = QGuiApplication::focusObject();
    if (!focus)
        return;
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    if (!query.value(Qt::ImEnabled).toBool())
        return;
    const QString text = RandomText(false);
    const bool preedit = Uniform(0, 1) == 0;
    Note(QStringLiteral("input method %1\"%2\" into %3")
                          .arg(preedit ? QStringLiteral("preedit then ") : QString(), text,
                               Describe(qobject_cast<QWidget*>(focus.data()))));
    // Half the time a preedit of fixed text comes before the commit; the focus object can be
    // deleted by it, so it is checked again.
    if (preedit) {
        QInputMethodEvent composing(QStringLiteral("いも"), {});
        QCoreApplication::sendEvent(focus, &composing);
        if (!focus)
            return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(focus, &commit);
}

// 55 in 100 click a visible non-separator item, 30 in 100 press a navigation or letter key and the
// rest press Esc. With no items the click band falls through to a key.
void TMonkey::ActOnMenu(QMenu* menu)
{
    QList<QAction*> items;
    for (QAction* action : menu->actions()) {
        if (action->isVisible() && !action->isSeparator())
            items.append(action);
    }
    const int choice = Uniform(0, 99);
    if (choice < 55 && !items.isEmpty()) {
        QAction* item = items[Uniform(0, static_cast<int>(items.size()) - 1)];
        const QRect rect = menu->actionGeometry(item);
        Note(QStringLiteral("menu item \"%1\"").arg(item->text()));
        // An item without geometry is noted but not clicked.
        if (!rect.isEmpty())
            Click(menu, rect.center(), Qt::LeftButton, {}, false);
    } else if (choice < 85) {
        static const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_Left, Qt::Key_Right,
                                       Qt::Key_Space, Qt::Key_X, Qt::Key_S};
        const Qt::Key key = keys[Uniform(0, static_cast<int>(std::size(keys)) - 1)];
        Note(QStringLiteral("menu key %1").arg(QKeySequence(key).toString()));
        Key(menu, key);
    } else {
        Note(QStringLiteral("menu Esc"));
        Key(menu, Qt::Key_Escape);
    }
}

// Cancels one time in 4, and always when there are no file choices. Otherwise it selects a file,
// accepts, and records a failure if the dialog picked another file or stays open.
void TMonkey::AnswerFileDialog(QFileDialog* dialog)
{
    ++m_fileDialogs;
    if (m_fileChoices.isEmpty() || Uniform(0, 3) == 0) {
        Note(QStringLiteral("file dialog: cancel"));
        dialog->reject();
        return;
    }
    const QString file = m_fileChoices[Uniform(0, static_cast<int>(m_fileChoices.size()) - 1)];
    Note(QStringLiteral("file dialog: choose %1").arg(file));
    dialog->selectFile(file);
    if (dialog->selectedFiles().value(0) != file)
        m_failures.append(QStringLiteral("the file dialog selects %1 instead of %2")
                              .arg(dialog->selectedFiles().value(0), file));
    static_cast<QDialog*>(dialog)->accept();
    if (dialog->isVisible()) {
        m_failures.append(QStringLiteral("the file dialog refused %1").arg(file));
        dialog->reject();
    }
}

// Closing, innermost window first: a menu by Esc, a file dialog by Cancel,
// a graph by Esc, a window with an exit command by it (F9) and every other
// window from its title bar. Save questions are answered Yes or No now.
void TMonkey::CloseStep(QWidget* window)
{
    // Keyed by the window's pointer, so attempts add up across ticks for the same window.
    const int attempt = ++m_closeAttempts[window];
    const QString name = Describe(window);
    if (attempt > 25) {
        m_failures.append(QStringLiteral("%1 did not close after %2 attempts").arg(name).arg(attempt - 1));
        Note(QStringLiteral("force close %1").arg(name));
        ForceClose(window);
        return;
    }
    if (qobject_cast<QMenu*>(window)) {
        Note(QStringLiteral("closing: menu Esc"));
        Key(window, Qt::Key_Escape);
    } else if (auto* dialog = qobject_cast<QFileDialog*>(window)) {
        Note(QStringLiteral("closing: file dialog cancel"));
        dialog->reject();
    } else if (qobject_cast<TGraphWindow*>(window)) {
        Note(QStringLiteral("closing: Esc in %1").arg(name));
        Key(window, Qt::Key_Escape);
    } else if (attempt % 2 == 1 && window->findChild<QMenuBar*>()) {
        Note(QStringLiteral("closing: F9 in %1").arg(name));
        Key(window, Qt::Key_F9);
    } else if (IsKnownWindow(window)) {
        Note(QStringLiteral("closing: title bar of %1").arg(name));
        window->close();
    } else {
        m_failures.append(QStringLiteral("an unexpected window appeared: %1 \"%2\"")
                              .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle()));
        ForceClose(window);
    }
}

// The qualified call runs QDialog's own done() rather than a subclass override; a window that is
// not a dialog is only hidden, so it gets no close event.
void TMonkey::ForceClose(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->QDialog::done(QDialog::Rejected);
    else
        window->hide();
}

// Error boxes are always answered OK. Questions get Yes, No or Cancel at random, but only Yes or
// No while closing, so a save question cannot keep a window open.
MessageBoxes::Answer TMonkey::AnswerBox(const MessageBoxes::Request& request)
{
    // Counted by the first 60 characters of the text, for Summary.
    ++m_boxes[request.text.left(60)];
    if (request.kind == MessageBoxes::Kind::Error) {
        Note(QStringLiteral("error box \"%1\": OK").arg(request.text.left(80)));
        return MessageBoxes::Answer::Ok;
    }
    static const MessageBoxes::Answer answers[] = {MessageBoxes::Answer::Yes, MessageBoxes::Answer::No,
                                                   MessageBoxes::Answer::Cancel};
    const MessageBoxes::Answer answer = answers[Uniform(0, m_closing ? 1 : 2)];
    // Indexed by the answer's numeric value for the log line.
    static const char* const names[] = {"OK", "Yes", "No", "Cancel"};
    Note(QStringLiteral("question \"%1\": %2")
                          .arg(request.text.left(80), QLatin1String(names[static_cast<int>(answer)])));
    return answer;
}

// choice is 0 to 5: 0-1 cancel (also whenever there is no save folder), 2 gives a path under a
// file so the save must fail, and 3-5 give a new name in the save folder.
QString TMonkey::AnswerSave(const FileDialogs::SaveRequest& request)
{
    ++m_fileDialogs;
    const int choice = Uniform(0, 5);
    if (m_saveFolder.isEmpty() || choice < 2) {
        Note(QStringLiteral("save dialog \"%1\": cancel").arg(request.caption));
        return QString();
    }
    if (choice == 2) {
        // Below a file: the save fails and says so.
        const QString blocked = m_saveFolder + QStringLiteral("/Inherit.txt/saved.out");
        Note(QStringLiteral("save dialog \"%1\": %2").arg(request.caption, blocked));
        return blocked;
    }
    // The suffix is read from the first "*." in the filter: "(*.csv)" gives ".csv", and the third
    // saved file becomes "saved-2.csv".
    const qsizetype star = request.filter.indexOf(QLatin1String("*."));
    QString suffix;
    if (star >= 0) {
        for (qsizetype i = star + 1; i < request.filter.size() && (request.filter[i] == u'.' || request.filter[i].isLetterOrNumber()); ++i)
            suffix += request.filter[i];
    }
    // Numbered by the count of names handed out so far, shared with the print answers, so no two
    // answers give the same name.
    const QString name = QStringLiteral("saved-%1%2").arg(m_savedNames.size()).arg(suffix);
    m_savedNames.append(name);
    Note(QStringLiteral("save dialog \"%1\": %2").arg(request.caption, name));
    return m_saveFolder + u'/' + name;
}

// The print dialog: cancelled, or a PDF file in the save folder as the
// dialog offers it where there is no printer.
bool TMonkey::AnswerPrint(QPrinter& printer)
{
    ++m_fileDialogs;
    if (m_saveFolder.isEmpty() || Uniform(0, 2) == 0) {
        Note(QStringLiteral("print dialog: cancel"));
        return false;
    }
    const QString name = QStringLiteral("saved-%1.pdf").arg(m_savedNames.size());
    m_savedNames.append(name);
    Note(QStringLiteral("print dialog: %1").arg(name));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_saveFolder + u'/' + name);
    return true;
}

// Scenario name, action and dialog counts, then the windows acted on, each unstuck action and each
// message box text with its count; line breaks in keys are turned into spaces.
QString TMonkey::Summary() const
{
    QString text = QStringLiteral("%1: %2 actions, %3 file dialogs\n  windows acted on:")
                       .arg(m_scenario)
                       .arg(m_done)
                       .arg(m_fileDialogs);
    for (auto it = m_windowsSeen.begin(); it != m_windowsSeen.end(); ++it)
        text += QStringLiteral(" %1=%2").arg(it.key()).arg(it.value());
    for (auto it = m_unsticks.begin(); it != m_unsticks.end(); ++it)
        text += QStringLiteral("\n  unstuck %1x after: %2").arg(it.value()).arg(QString(it.key()).replace(u'\n', u' '));
    text += QStringLiteral("\n  message boxes:");
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it)
        text += QStringLiteral("\n    %1x %2").arg(it.value()).arg(QString(it.key()).replace(u'\n', u' '));
    return text;
}
