#include "graphs/LeafGraphPainter.h"
#include "platform/ui/Fonts.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

void PaintInto(benchmark::State& state, const TBlastCount& record, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setFont(Fonts::PGothic(12));
        PaintLeafGraph(record, painter, size);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The total of the two-line example (50/50, one race at 1, four
// generations) at the graph window's paint size when it opens with a title.
void WorkedExample(benchmark::State& state)
{
    TBlastCount record(QStringLiteral("合計"), 4, 68.65625L);
    const long double values[] = {0.5L, 3.25L, 21.125L, 137.3125L};
    for (int i = 0; i < 4; ++i)
        record.SetLesionsNoResistance(i, values[i]);
    PaintInto(state, record, QSize(696, 480 - 23 - 20));
}

// 10,000 generations rising to 1e4000 on a full-HD area: more grid lines
// and generations than pixels, and point values thousands of digits long.
void HugeRecord(benchmark::State& state)
{
    TBlastCount record(QStringLiteral("合計"), 10000, 68.65625L);
    for (int k = 0; k < 10000; ++k)
        record.SetLesionsNoResistance(k, std::pow(10.0L, k * 4000.0L / 9999));
    PaintInto(state, record, QSize(1920, 1080));
}

}

BENCHMARK(WorkedExample)->Unit(benchmark::kMicrosecond);
BENCHMARK(HugeRecord)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
