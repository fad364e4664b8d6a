#include "graphs/GraphPainter.h"
#include "platform/DateTimeText.h"
#include "platform/ui/Fonts.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "OffscreenMain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

template <typename Paint>
void PaintInto(benchmark::State& state, const QSize& size, Paint paint)
{
    QImage image(size, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setFont(Fonts::PGothic(12));
        paint(painter);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void PaintInto(benchmark::State& state, const TBlastCount& record, const QSize& size)
{
    PaintInto(state, size, [&](QPainter& painter) { PaintLeafGraph(record, painter, size); });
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

// The damaged-grain rates of the worked example's total (Z = 23.12, N = 24,
// every 10 days to day 50) with dates, on the panicle window's right-hand
// paint area as it opens.
void PanicleWorkedExample(benchmark::State& state)
{
    TBlastCount record(QStringLiteral("合計"), 4, 68.65625L);
    record.SetMaxDays(50);
    record.SetDayInterval(10);
    const long double rates[] = {0, 1.55L, 18.10L, 42.63L, 57.47L, 63.78L};
    for (int i = 0; i < 6; ++i)
        record.SetDamageRate(i, rates[i]);
    const double start = DateTimeText::FromDate(QDate(2008, 8, 5));
    const QSize size(1004 - 475 - 3, 480 - 23 - 20);
    PaintInto(state, size, [&](QPainter& painter) { PaintPanicleGraph(record, 69.43L, start, painter, size); });
}

// The most day steps a record can hold (every day to day 65535), dated,
// with rates rising to 1e4000, on a full-HD area.
void PanicleHugeRecord(benchmark::State& state)
{
    TBlastCount record(QStringLiteral("合計"), 0, 0);
    record.SetMaxDays(65535);
    record.SetDayInterval(1);
    for (int k = 0; k < record.DayCount(); ++k)
        record.SetDamageRate(k, std::pow(10.0L, k * 4000.0L / 65535));
    const double start = DateTimeText::FromDate(QDate(2008, 8, 5));
    const QSize size(1920, 1080);
    PaintInto(state, size, [&](QPainter& painter) { PaintPanicleGraph(record, 69.43L, start, painter, size); });
}

}

BENCHMARK(WorkedExample)->Unit(benchmark::kMicrosecond);
BENCHMARK(HugeRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(PanicleWorkedExample)->Unit(benchmark::kMicrosecond);
BENCHMARK(PanicleHugeRecord)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
