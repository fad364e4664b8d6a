#include "panicle/AmedasData.h"
#include "platform/Cp932.h"
#include "platform/TextFile.h"

#include <QDate>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <benchmark/benchmark.h>

namespace {

const QDate kFirstDay(2000, 1, 1);
const QDate kTenYears(2009, 12, 31);

// Whole days of hourly readings from 2000/01/01: to `lastDay`, and on
// until the text holds at least `minimumSize` characters. Ten years, 2000
// to 2009, are 3653 days, 87,672 lines.
bool MoreDays(const QDate& day, const QDate& lastDay, qsizetype minimumSize, const QString& text)
{
    return day <= lastDay || text.size() < minimumSize;
}

// The older layout: the heading of names, then "47401,yyyy/mm/dd,h,..."
// lines with hours 1 to 24, each led by the station number.
QString OlderLayout(const QDate& lastDay = kTenYears, qsizetype minimumSize = 0)
{
    QString text = QStringLiteral("47401,年月日,時,降水量(mm),気温(℃),日照時間(時間)\r\n");
    text.reserve(std::max<qsizetype>(4 * 1024 * 1024, minimumSize + 1024));
    for (QDate day = kFirstDay; MoreDays(day, lastDay, minimumSize, text); day = day.addDays(1)) {
        const QString date = day.toString(QStringLiteral("yyyy/MM/dd"));
        for (int hour = 1; hour <= 24; ++hour) {
            const int tenths = 50 + (day.dayOfYear() * 7 + hour * 13) % 250;
            text += QStringLiteral("47401,%1,%2,0.0,%3.%4,0.5\r\n").arg(date).arg(hour).arg(tenths / 10).arg(tenths % 10);
        }
    }
    return text;
}

// The same ten years as the weather agency's download page writes them:
// header lines, one date-and-hour column with midnight as 0:00 of the next
// day, and quality and homogeneity items after each value.
QString DownloadLayout(const QDate& lastDay = kTenYears, qsizetype minimumSize = 0)
{
    QString text = QStringLiteral(
        "ダウンロードした時刻：2010/01/01 00:00:00\r\n\r\n"
        ",盛岡,盛岡,盛岡,盛岡,盛岡,盛岡,盛岡,盛岡,盛岡\r\n"
        "年月日時,気温(℃),気温(℃),気温(℃),降水量(mm),降水量(mm),降水量(mm),日照時間(時間),日照時間(時間),日照時間(時間)\r\n"
        ",,品質情報,均質番号,,品質情報,均質番号,,品質情報,均質番号\r\n");
    text.reserve(std::max<qsizetype>(8 * 1024 * 1024, minimumSize + 1024));
    for (QDate day = kFirstDay; MoreDays(day, lastDay, minimumSize, text); day = day.addDays(1)) {
        for (int hour = 1; hour <= 24; ++hour) {
            const QDate shown = hour == 24 ? day.addDays(1) : day;
            const int tenths = 50 + (day.dayOfYear() * 7 + hour * 13) % 250;
            text += QStringLiteral("%1/%2/%3 %4:00:00,%5.%6,8,1,0.0,8,1,0.5,8,1\r\n")
                        .arg(shown.year())
                        .arg(shown.month())
                        .arg(shown.day())
                        .arg(hour % 24)
                        .arg(tenths / 10)
                        .arg(tenths % 10);
        }
    }
    return text;
}

// Each layout written once, into a folder removed at exit.
const QString& WeatherFile(bool download)
{
    static QTemporaryDir folder;
    static const std::array<QString, 2> paths = [] {
        std::array<QString, 2> written;
        for (const bool layout : {false, true}) {
            const QString file = folder.filePath(layout ? QStringLiteral("download.csv") : QStringLiteral("older.csv"));
            TextFile::WriteBytesAtomically(file, Cp932::Encode(layout ? DownloadLayout() : OlderLayout(), file));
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
    const QString text = download ? DownloadLayout(kFirstDay, size) : OlderLayout(kFirstDay, size);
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
