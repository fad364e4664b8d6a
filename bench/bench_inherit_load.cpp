#include "leaf/InheritTable.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype kFileSize = 100 * 1024 * 1024;

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A table text of 100 MB of commas: one line, or lines of 33 items each, far
// more than the table's 42 columns and 33 rows. Only those are kept, so the
// load costs one pass over the text, not a list of millions of empty items.
// A file that large is refused by the table's cap before it is read: the
// text is given to the parser directly.
void LoadHugeTable(benchmark::State& state)
{
    const bool oneLine = state.range(0) == 0;
    QByteArray bytes;
    if (oneLine) {
        bytes = QByteArray(kFileSize, ',');
    } else {
        const QByteArray line = QByteArray(32, ',') + "\r\n";
        bytes = line.repeated(kFileSize / line.size());
    }
    for (auto _ : state) {
        TInheritTable table;
        table.LoadBytes(bytes);
        benchmark::DoNotOptimize(table.Cell(TInheritTable::ColCount - 1, TInheritTable::RowCount - 1));
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

// A window's load of its settings section when the file holds a value as
// large as the settings' cap admits before the keys: one read of the file,
// and only the value asked for is decoded.
void LoadSettingsWithHugeValue(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sabrimo.ini"));
    const QByteArray text = "[SABRIMO]\r\nTitle=\r\nP=10\r\nA=0.65\r\n";
    const QByteArray bytes = QByteArray(text).insert(text.indexOf("\r\nP="),
                                                     QByteArray(TIniFile::SettingsFile.maxBytes - text.size(), 'x'));
    if (!WriteFile(path, bytes)) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    const char* const keys[] = {"P", "A", "Border", "kin", "par", "Title"};
    for (auto _ : state) {
        const TIniFile settings(path);
        for (const char* key : keys)
            benchmark::DoNotOptimize(settings.ReadString(QStringLiteral("SABRIMO"), QLatin1String(key), QString()));
    }
}

}

BENCHMARK(LoadHugeTable)->Arg(0)->Arg(1)->ArgName("manyLines")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LoadSettingsWithHugeValue)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
