// sabrimo-calc's command line and the files it names. The input is the
// arguments, each ended by a NUL byte, up to an empty one (two NULs in a
// row); the rest is the files "f0", "f1", ... in the run's folder, each
// ended by two NULs. An argument naming a file elsewhere (with a folder) or
// a stream ("-") is left out, and so is a calculation larger than a fuzz
// run should take. Every run ends with status 0, 1 or 2: 2 exactly when the
// command line is refused, nothing written to the output unless it is 0,
// and a scenario saved lacks none of its keys.
#include "fuzz/FuzzSupport.h"

#include "app/BatchCalc.h"
#include "app/CalcOptions.h"
#include "leaf/VelBlastCount.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/NumberParse.h"
#include "platform/SabrimoError.h"
#include "panicle/PanicleSettings.h"
#include "scenario/Scenario.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <optional>

namespace {

// A few generations and day steps keep each run within milliseconds; the
// program's own bounds are the other tests' concern.
constexpr std::int32_t kMostGenerations = 64;
constexpr std::int32_t kMostDays = 400;

// The run's folder is the current one and holds the user's data folder, so
// that files named without a folder, the default settings and the first
// start's copies all stay in it.
const QDir& RunFolder()
{
    static const QDir folder = [] {
        const QString place = QFileInfo(FuzzSupport::TempPath(QStringLiteral("run"))).absolutePath();
        qputenv("HOME", QFile::encodeName(place));
        qputenv("XDG_DATA_HOME", QFile::encodeName(place + QStringLiteral("/data")));
        AppPaths::SetProgramFolder(place + QStringLiteral("/program"));
        QDir().mkpath(place + QStringLiteral("/program"));
        QDir::setCurrent(place);
        return QDir(place);
    }();
    return folder;
}

bool Bounded(const QString& generations)
{
    const std::int32_t G = ParseWholeNumber(generations, 0);
    return G <= kMostGenerations;
}

bool BoundedDays(const PanicleTexts& texts)
{
    const PanicleParams params = ConvertPanicleTexts(texts);
    return TBlastCount::DayCountOf(params.dayMax, params.dayInterval) <= kMostDays;
}

// Whether the run stays small: its generation counts and, for the panicle
// blast, its day steps, read as the run will read them (a file that cannot
// be read fails the run early, which is small).
bool Small(const TCalcOptions& options)
{
    if (!Bounded(options.generations))
        return false;
    const bool panicle = options.mode == TCalcMode::Panicle;
    for (const QString& path : options.scenarios) {
        try {
            const TScenario scenario = Scenario::Read(path);
            if (!Bounded(scenario.G) || (panicle && !BoundedDays(scenario.panicle)))
                return false;
        } catch (const TSabrimoError&) {
        }
    }
    if (panicle && options.scenarios.isEmpty() && QFileInfo(options.ini).isFile()) {
        PanicleSettings::Values values;
        try {
            PanicleSettings::Read(TIniFile(options.ini), values);
        } catch (const TSabrimoError&) {
            return true;
        }
        return BoundedDays(values.params);
    }
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QDir& folder = RunFolder();
    const QByteArray bytes = FuzzSupport::Bytes(data, size);
    const qsizetype end = bytes.indexOf(QByteArrayView("\0\0", 2));
    QStringList arguments;
    for (const QByteArray& word : bytes.left(end < 0 ? bytes.size() : end).split('\0')) {
        const QString argument = QString::fromUtf8(word);
        if (argument.contains(u'/') || argument.contains(u'\\') || argument == QLatin1String("-")
            || argument.endsWith(QLatin1String("=-")))
            return 0;
        arguments.append(argument);
    }
    for (const QString& name : folder.entryList({QStringLiteral("f*")}, QDir::Files))
        QFile::remove(folder.filePath(name));
    const QByteArrayView fileEnd("\0\0", 2);
    for (qsizetype at = end < 0 ? bytes.size() : end + 2, count = 0; at < bytes.size() && count < 4; ++count) {
        const qsizetype next = bytes.indexOf(fileEnd, at);
        const qsizetype stop = next < 0 ? bytes.size() : next;
        FuzzSupport::WriteInput(QStringLiteral("f%1").arg(count), bytes.mid(at, stop - at));
        at = stop + fileEnd.size();
    }

    std::optional<TCalcOptions> options;
    try {
        options = CalcOptions::Parse(arguments);
    } catch (const TSabrimoError&) {
    }
    if (options && !Small(*options))
        return 0;

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString errors;
    QTextStream err(&errors);
    const int status = RunBatch(arguments, out, err);
    err.flush();
    FUZZ_CHECK(status == 0 || status == 1 || status == 2);
    FUZZ_CHECK((status == 2) == !options);
    if (status != 0)
        FUZZ_CHECK(out.data().isEmpty());
    FUZZ_CHECK(status == 0 || !errors.isEmpty());
    if (status == 0 && options && options->answer.isEmpty() && options->mode == TCalcMode::SaveScenario) {
        QString missing;
        Scenario::Read(options->out, TextFile::TSource::RegularFile, &missing);
        FUZZ_CHECK(missing.isEmpty());
    }
    if (status == 0 && options && options->answer.isEmpty()
        && (options->mode == TCalcMode::Leaf || options->mode == TCalcMode::Panicle))
        FUZZ_CHECK(out.data().startsWith(QByteArray(options->spreadsheet ? "\xEF\xBB\xBF" : "")
                                         + (options->scenarios.isEmpty() ? "record," : "scenario,record,")));
    return 0;
}
