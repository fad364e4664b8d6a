#include "panicle/AmedasData.h"
#include "platform/Cp932.h"
#include "platform/TextFile.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Ten years of hourly readings, 2000 to 2009 (3653 days, 87,672 lines), in
// the older layout: the heading of names, then "yyyy/mm/dd,h,..." lines
// with hours 1 to 24. Written once, into a folder removed at exit.
const QString& WeatherFile()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("ten-years.csv"));
        QString text = QStringLiteral("年月日,時,降水量(mm),気温(℃),日照時間(時間)\r\n");
        text.reserve(4 * 1024 * 1024);
        for (QDate day(2000, 1, 1); day <= QDate(2009, 12, 31); day = day.addDays(1)) {
            const QString date = day.toString(QStringLiteral("yyyy/MM/dd"));
            for (int hour = 1; hour <= 24; ++hour) {
                const int tenths = 50 + (day.dayOfYear() * 7 + hour * 13) % 250;
                text += QStringLiteral("%1,%2,0.0,%3.%4,0.5\r\n").arg(date).arg(hour).arg(tenths / 10).arg(tenths % 10);
            }
        }
        TextFile::WriteBytesAtomically(file, Cp932::Encode(text, file));
        return file;
    }();
    return path;
}

void ReadFile(benchmark::State& state)
{
    const QString& path = WeatherFile();
    TAmedasData data;
    for (auto _ : state) {
        AmedasReader::ReadFile(path, data);
        benchmark::DoNotOptimize(data.rows.data());
    }
    state.counters["rows"] = static_cast<double>(data.rows.size());
}

void ReadDecodeSplit(benchmark::State& state)
{
    const QString& path = WeatherFile();
    for (auto _ : state) {
        const QStringList lines = TextFile::SplitLines(Cp932::Decode(TextFile::ReadBytes(path)));
        benchmark::DoNotOptimize(lines.constData());
    }
}

}

BENCHMARK(ReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadDecodeSplit)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
