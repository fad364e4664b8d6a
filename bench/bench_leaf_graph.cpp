#include "bench/FullTable.h"
#include "graphs/VelGraph.h"
#include "leaf/VelMain.h"
#include "platform/AppPaths.h"
#include "platform/ui/MessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "OffscreenMain.h"

#include <benchmark/benchmark.h>

namespace {

// Sees every event of the program and waits for the first paint of a
// leaf-blast graph window's paint area. When the event loop is back from
// that paint (the frame has then been put out as well) it takes the time
// and closes the window, as the user would.
class GraphPaintWatch : public QObject {
public:
    GraphPaintWatch() { qApp->installEventFilter(this); }
    ~GraphPaintWatch() override { qApp->removeEventFilter(this); }

    void Start()
    {
        m_painted = false;
        m_seconds = 0;
        m_timer.start();
    }
    bool Painted() const { return m_painted; }
    double Seconds() const { return m_seconds; }
    int Tabs() const { return m_tabs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_painted)
            return false;
        auto* graph = qobject_cast<TFormVelGraph*>(watched->parent());
        if (!graph || watched != graph->PaintBox1)
            return false;
        m_painted = true;
        m_tabs = graph->TabControlKeito->currentIndex() == 0 ? graph->TabControlKeito->count() : -1;
        QTimer::singleShot(0, graph, [this, graph] {
            m_seconds = m_timer.nsecsElapsed() * 1e-9;
            graph->close();
        });
        return false;
    }

private:
    QElapsedTimer m_timer;
    bool m_painted = false;
    double m_seconds = 0;
    int m_tabs = 0;
};

// The main window as the start window opens it, on the files in `folder`,
// clicked on "葉いもち計算" until the graph window shows its first graph.
// The first, cold click (fonts and glyphs not yet cached) is reported apart.
void ClickToGraph(benchmark::State& state, const QString& folder)
{
    QStringList errors;
    const MessageBoxes::Handler previous = MessageBoxes::SetHandler([&](const MessageBoxes::Request& request) {
        errors.append(request.text);
        return MessageBoxes::Answer::Ok;
    });
    AppPaths::SetProgramFolder(folder);
    {
        TFormVelMain window;
        window.LoadSettings();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            state.SkipWithError("the main window was not shown");
        GraphPaintWatch watch;
        const auto click = [&] {
            watch.Start();
            QTest::mouseClick(window.ButtonCalc, Qt::LeftButton);
            if (!watch.Painted() || !errors.isEmpty()) {
                const QString why = errors.isEmpty() ? QStringLiteral("no graph painted") : errors.join(u'\n');
                state.SkipWithError(qPrintable(why));
                return false;
            }
            return true;
        };
        if (click()) {
            state.counters["first_click_ms"] = watch.Seconds() * 1e3;
            for (auto _ : state) {
                if (!click())
                    break;
                state.SetIterationTime(watch.Seconds());
            }
            state.counters["records"] = watch.Tabs();
        }
    }
    AppPaths::SetProgramFolder(QString());
    MessageBoxes::SetHandler(previous);
}

// The worked example: two lines, one race (three tabs).
void WorkedExample(benchmark::State& state)
{
    QTemporaryDir folder;
    for (const char* name : {"Inherit.txt", "sabrimo.ini"}) {
        const QString file = QString::fromLatin1(name);
        QFile::copy(QDir(QStringLiteral(SABRIMO_EXAMPLES_DIR)).filePath(file), folder.filePath(file));
    }
    ClickToGraph(state, folder.path());
}

// All 31 lines and 40 races (32 tabs).
void FullTableClick(benchmark::State& state)
{
    QTemporaryDir folder;
    FullTable::Write(folder.path());
    ClickToGraph(state, folder.path());
}

}

BENCHMARK(WorkedExample)->Name("ClickToGraph/WorkedExample")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FullTableClick)->Name("ClickToGraph/FullTable")->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
