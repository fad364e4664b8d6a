#include "bench/TenYearWeather.h"
#include "panicle/AmedasReader.h"
#include "platform/Cp932.h"
#include "platform/TextFile.h"

#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
        benchmark::DoNotOptimize(data.rows.size());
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

// For the peak memory of a read, measured from outside the process
// (/usr/bin/time -v, heaptrack), without the benchmarks' own files:
//   bench_amedas --write PATH MEGABYTES older|download
//   bench_amedas --read PATH
int WriteLargeFile(const char* path, const char* megabytes, const char* layout)
{
    const qsizetype size = static_cast<qsizetype>(std::atoll(megabytes)) * 1000 * 1000;
    const bool download = std::strcmp(layout, "download") == 0;
    const QString text = download ? TenYearWeather::DownloadLayout(size) : TenYearWeather::OlderLayout(size);
    const QString file = QString::fromLocal8Bit(path);
    TextFile::WriteBytesAtomically(file, Cp932::Encode(text, file));
    return 0;
}

int ReadOnce(const char* path)
{
    TAmedasData data;
    AmedasReader::ReadFile(QString::fromLocal8Bit(path), data);
    std::printf("%lld rows, %lld memo lines\n", static_cast<long long>(data.rows.size()),
                static_cast<long long>(data.memo.size()));
    return 0;
}

}

// Argument 0: the older layout; 1: the download page's layout.
BENCHMARK(ReadFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadDecodeSplit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--write") == 0)
        return WriteLargeFile(argv[2], argv[3], argv[4]);
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0)
        return ReadOnce(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
