#include "bench/TenYearWeather.h"
#include "panicle/AmedasData.h"
#include "platform/Cp932.h"
#include "platform/TextFile.h"

#include <QTemporaryDir>

#include <array>

#include <benchmark/benchmark.h>

namespace {

// Each layout written once, into a folder removed at exit.
const QString& WeatherFile(bool download)
{
    static QTemporaryDir folder;
    static const std::array<QString, 2> paths = [] {
        std::array<QString, 2> written;
        for (const bool layout : {false, true}) {
            const QString file = folder.filePath(layout ? QStringLiteral("download.csv") : QStringLiteral("older.csv"));
            TextFile::WriteBytesAtomically(file, Cp932::Encode(layout ? TenYearWeather::DownloadLayout() : TenYearWeather::OlderLayout(), file));
            written[layout] = file;
        }
        return written;
    }();
    return paths[download];
}

void ReadFile(benchmark::State& state)
{
    const QString& path = WeatherFile(state.range(0) != 0);
    TAmedasData data;
    for (auto _ : state) {
        AmedasReader::ReadFile(path, data);
        benchmark::DoNotOptimize(data.rows.data());
    }
    state.counters["rows"] = static_cast<double>(data.rows.size());
}

// The bare pass: read, decode as the reader does, and split into lines.
void ReadDecodeSplit(benchmark::State& state)
{
    const QString& path = WeatherFile(state.range(0) != 0);
    for (auto _ : state) {
        const QStringList lines = TextFile::SplitLines(Cp932::DecodeUtf8OrCp932(TextFile::ReadBytes(path)));
        benchmark::DoNotOptimize(lines.constData());
    }
}

}

// Argument 0: the older layout; 1: the download page's layout.
BENCHMARK(ReadFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadDecodeSplit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
