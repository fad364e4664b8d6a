#pragma once

#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PrintDialog.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <random>
#include <vector>

class QFileDialog;
class QMenu;
class QPrinter;
class QWindow;

// What a failing run needs to be repeated and understood: the scenario,
// its seed and the last actions, printed when an exception reaches Qt, on a
// fatal signal, on std::terminate and when the watchdog sees no action
// finish for too long.
namespace MonkeyLog {

void Begin(const QString& scenario, std::uint64_t seed);
void End();
// Remembered for the report; each one counts as progress for the watchdog.
void Action(const QString& text);
void Progress();
void Report(const char* reason);
// Exceptions caught by the application's notify (they must never get there).
void Escaped(const QString& what);
QStringList TakeEscaped();
// Warnings that mean a fault of the program (recursive repaints, painters
// on busy devices and the like); every other message is passed on.
QStringList TakeSeriousWarnings();
QMap<QString, int> TakeWarnings();

// Fatal signals and std::terminate print the report first.
void InstallCrashReport();
// A thread that ends the process with the report when no action started or
// finished for `seconds`.
void StartWatchdog(int seconds);

}

// A random user for the windows. From a timer it takes the window that gets
// the input now (a popup menu, else the modal window, else a shown window),
// then one of its controls or a point of it, and gives it a random click,
// double or right click, key, typed, pasted or input-method text, wheel
// turn, drag, close or resize, the way the window system would deliver it.
// Every action runs from a fresh single-shot timer, so actions go on inside
// the nested event loop of a window that an action opened. Message boxes
// get random answers and file dialogs a random file of a given list, or
// Cancel. Once the budget is spent the monkey closes the windows, innermost
// first, through their own close paths.
class TMonkey : public QObject {
public:
    TMonkey(const QString& scenario, std::uint64_t seed, int actions);
    ~TMonkey() override;
    TMonkey(const TMonkey&) = delete;
    TMonkey& operator=(const TMonkey&) = delete;

    // Files the file dialogs are answered with (absolute paths).
    void SetFileChoices(const QStringList& files) { m_fileChoices = files; }
    // Save dialogs are answered with new files in `folder` (or Cancel, or a
    // place that cannot be written); SavedNames lists the names handed out.
    void SetSaveFolder(const QString& folder) { m_saveFolder = folder; }
    const QStringList& SavedNames() const { return m_savedNames; }
    void Start();
    void Stop();

    bool Spent() const { return m_done >= m_budget; }
    int Done() const { return m_done; }
    std::mt19937_64& Random() { return m_random; }
    int Uniform(int lowest, int highest);

    // Faults seen by the monkey itself: an unexpected window, a window that
    // would not close.
    const QStringList& Failures() const { return m_failures; }
    QString Summary() const;

private:
    struct Pending {
        QList<QPointer<QWidget>> windows; // shown when the action started
        qint64 started = 0;
        qint64 lastUnstick = 0;
        QString action; // as logged
    };

    void Tick();
    QWidget* InputWindow();
    QList<QPointer<QWidget>> ShownWindows() const;
    bool IsNew(const Pending& pending, QWidget* window) const;
    void Unstick(Pending& pending);

    void Act(QWidget* window);
    void ActOnWindow(QWidget* window);
    void ActOnMenu(QMenu* menu);
    void AnswerFileDialog(QFileDialog* dialog);
    void CloseStep(QWidget* window);
    void ForceClose(QWidget* window);

    QWidget* PickWidget(QWidget* window);
    QPoint PointIn(QWidget* window, QWidget* widget);
    void Click(QWidget* window, const QPoint& pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
               bool twice);
    void Drag(QWidget* window);
    void Wheel(QWidget* window, const QPoint& pos);
    void PressKey(QWidget* window);
    void Type(QWidget* window, const QString& text);
    void Paste(QWidget* window);
    void InputMethodText();
    void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QString RandomText(bool longOnes);
    QString Describe(QWidget* widget) const;
    // Logs the action and remembers it as the running one's.
    void Note(const QString& action);
    void KeyDone();

    MessageBoxes::Answer AnswerBox(const MessageBoxes::Request& request);

    QString m_scenario;
    std::mt19937_64 m_random;
    int m_budget;
    int m_done = 0;
    bool m_running = false;
    bool m_closing = false;
    std::vector<Pending> m_inProgress;
    qint64 m_lastActivity = 0; // when an action last started or ended
    QStringList m_fileChoices;
    QStringList m_failures;
    QHash<QWidget*, int> m_closeAttempts;
    MessageBoxes::Handler m_previousHandler;
    FileDialogs::SaveHandler m_previousSaveHandler;
    PrintDialog::Handler m_previousPrintHandler;
    QString m_saveFolder;
    QStringList m_savedNames;
    QString AnswerSave(const FileDialogs::SaveRequest& request);
    bool AnswerPrint(QPrinter& printer);

    // For the summary.
    QMap<QString, int> m_windowsSeen;
    QMap<QString, int> m_boxes;
    int m_fileDialogs = 0;
    QMap<QString, int> m_unsticks; // by the action that waited
};
