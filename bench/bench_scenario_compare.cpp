#include "bench/FullTable.h"
#include "platform/AppPaths.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "scenario/Scenario.h"
#include "scenario/VelCompare.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include "OffscreenMain.h"

#include <benchmark/benchmark.h>

namespace {

// Sees every event of the program and waits until both paint areas of a
// comparison window have been painted once. When the event loop is back
// from the second paint it takes the time and closes the window.
class ComparePaintWatch : public QObject {
public:
    ComparePaintWatch() { qApp->installEventFilter(this); }
    ~ComparePaintWatch() override { qApp->removeEventFilter(this); }

    void Start()
    {
        m_leafPainted = m_paniclePainted = m_done = false;
        m_seconds = 0;
        m_timer.start();
    }
    bool Done() const { return m_done; }
    double Seconds() const { return m_seconds; }
    int Series() const { return m_series; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_done)
            return false;
        auto* window = qobject_cast<TFormVelCompare*>(watched->parent() ? watched->parent()->parent() : nullptr);
        if (!window)
            return false;
        m_leafPainted = m_leafPainted || watched == window->PaintBoxLeaf;
        m_paniclePainted = m_paniclePainted || watched == window->PaintBoxPanicle;
        if (!m_leafPainted || !m_paniclePainted)
            return false;
        m_done = true;
        m_series = static_cast<int>(window->LeafComparison().Series.size());
        QTimer::singleShot(0, window, [this, window] {
            m_seconds = m_timer.nsecsElapsed() * 1e-9;
            window->close();
        });
        return false;
    }

private:
    QElapsedTimer m_timer;
    bool m_leafPainted = false;
    bool m_paniclePainted = false;
    bool m_done = false;
    double m_seconds = 0;
    int m_series = 0;
};

// `count` scenarios of the full table (31 lines, 40 races), each of its
// own title and initial-infection figure P, as files in `folder`.
QStringList WriteScenarios(const QString& folder, int count)
{
    FullTable::Write(folder);
    const QDir dir(folder);
    TScenario scenario = Scenario::FromFiles(dir.filePath(QStringLiteral("sabrimo.ini")),
                                             dir.filePath(QStringLiteral("Inherit.txt")), LeafBlastInputs{}.G, false, true);
    QStringList paths;
    for (int i = 1; i <= count; ++i) {
        scenario.leaf.title = QStringLiteral("全表 %1").arg(i);
        // P takes the values 6 to 15 in turn.
        scenario.leaf.P = QString::number(6 + (i - 1) % 10);
        paths.append(dir.filePath(QStringLiteral("scenario%1.sabrimo").arg(i)));
        Scenario::Write(paths.last(), scenario);
    }
    return paths;
}

// From the menu's "シナリオを比較..." with the file dialog answered to the
// comparison window with both graphs painted, for `count` scenarios. The
// first, cold run (fonts and glyphs not yet cached) is reported apart.
void CompareFullScenarios(benchmark::State& state, int count)
{
    QTemporaryDir folder;
    const QStringList paths = WriteScenarios(folder.path(), count);
    // The menu remembers the scenarios' folder in the settings of the
    // program folder: this one's, not the build's.
    AppPaths::SetProgramFolder(folder.path());
    QStringList errors;
    const MessageBoxes::Handler previousBoxes = MessageBoxes::SetHandler([&](const MessageBoxes::Request& request) {
        errors.append(request.text);
        return MessageBoxes::Answer::Ok;
    });
    const FileDialogs::OpenManyHandler previousDialog =
        FileDialogs::SetOpenManyHandler([&paths](const FileDialogs::OpenManyRequest&) { return paths; });

    ComparePaintWatch watch;
    const auto compare = [&] {
        watch.Start();
        AskAndCompareScenarios(nullptr);
        if (!watch.Done() || !errors.isEmpty()) {
            const QString why = errors.isEmpty() ? QStringLiteral("no comparison painted") : errors.join(u'\n');
            state.SkipWithError(qPrintable(why));
            return false;
        }
        return true;
    };
    if (compare()) {
        state.counters["first_run_ms"] = watch.Seconds() * 1e3;
        for (auto _ : state) {
            if (!compare())
                break;
            state.SetIterationTime(watch.Seconds());
        }
        state.counters["scenarios"] = watch.Series();
    }
    FileDialogs::SetOpenManyHandler(previousDialog);
    MessageBoxes::SetHandler(previousBoxes);
    AppPaths::SetProgramFolder(QString());
}

void TenFullScenarios(benchmark::State& state)
{
    CompareFullScenarios(state, 10);
}

void ManyFullScenarios(benchmark::State& state)
{
    CompareFullScenarios(state, static_cast<int>(state.range(0)));
}

}

BENCHMARK(TenFullScenarios)->Name("MenuToComparison/TenFullTables")->UseManualTime()->Unit(benchmark::kMillisecond);
// How the comparison grows with the number of scenarios; scripts/bench.sh
// runs each count in a process of its own for its peak memory.
BENCHMARK(ManyFullScenarios)
    ->Name("MenuToComparison/FullTables")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
