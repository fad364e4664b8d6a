#include "app/BatchCalc.h"

#include "leaf/InheritTable.h"
#include "leaf/LeafSettings.h"
#include "leaf/VelFuncs.h"
#include "panicle/PanicleBlast.h"
#include "panicle/PanicleSettings.h"
#include "platform/AppPaths.h"
#include "platform/CsvText.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

const QString kUsage = QStringLiteral(
    "usage: sabrimo-calc leaf|panicle [--ini FILE] [--table FILE] [--generations N] [--equal] [--lowtemp on|off]");

const QString kHelp = QStringLiteral(
    "SABRIMO の葉いもち・穂いもち計算を、画面と同じ設定ファイルと系統・レース表から行い、CSV (UTF-8) で標準出力に書きます。\n"
    "\n"
    "  leaf                 葉いもち計算。列: record,series,generation,value\n"
    "  panicle              葉いもち計算に続けて穂いもち計算。列: record,step,day,damage_rate\n"
    "  --ini FILE           設定ファイル (既定: プログラムと同じフォルダの sabrimo.ini)。\n"
    "                       [SABRIMO] の P, A, Border, kin, par と [P-QUORVANE] の K, a, b,\n"
    "                       Day_Max, Day_Interval, h, j, m, n を読みます。ない項目は画面の初期値です。\n"
    "  --table FILE         系統・レース表 (既定: プログラムと同じフォルダの Inherit.txt)。\n"
    "  --generations N      世代数 (既定: 4)。\n"
    "  --equal              等量混植: 混植比率の合計が 100 でなくても計算します。\n"
    "  --lowtemp on|off     穂いもち計算で出穂後の低温係数 n を使うか (既定: on)。off では n = 1。\n"
    "  --help               この説明を表示します。\n"
    "\n"
    "終了コード: 0 成功、1 計算またはファイルのエラー、2 使い方の誤り。");

struct Options {
    bool panicle = false;
    QString ini;
    QString table;
    QString generations = QStringLiteral("4");
    bool equal = false;
    bool lowTemperature = true;
    bool explicitIni = false;
    bool explicitTable = false;
};

struct UsageError {
    QString message;
};

Options ParseArguments(const QStringList& arguments)
{
    Options options;
    options.ini = AppPaths::SettingsFile();
    options.table = AppPaths::InheritFile();
    std::optional<QString> mode;
    bool lowTemperatureGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const auto value = [&]() -> QString {
            if (i + 1 >= arguments.size())
                throw UsageError{QStringLiteral("%1 には値が必要です").arg(argument)};
            return arguments[++i];
        };
        if (argument == QLatin1String("--ini")) {
            options.ini = value();
            options.explicitIni = true;
        } else if (argument == QLatin1String("--table")) {
            options.table = value();
            options.explicitTable = true;
        } else if (argument == QLatin1String("--generations")) {
            options.generations = value();
            // The same reading as the window's edit, but a text that is not
            // a whole number is a mistake on the command line.
            if (ParseWholeNumber(options.generations, 0) != ParseWholeNumber(options.generations, 1))
                throw UsageError{QStringLiteral("--generations は整数です: %1").arg(options.generations)};
        } else if (argument == QLatin1String("--equal")) {
            options.equal = true;
        } else if (argument == QLatin1String("--lowtemp")) {
            const QString state = value();
            if (state != QLatin1String("on") && state != QLatin1String("off"))
                throw UsageError{QStringLiteral("--lowtemp は on か off です: %1").arg(state)};
            options.lowTemperature = state == QLatin1String("on");
            lowTemperatureGiven = true;
        } else if (!argument.startsWith(QLatin1Char('-')) && !mode) {
            mode = argument;
        } else {
            throw UsageError{QStringLiteral("不明な引数です: %1").arg(argument)};
        }
    }
    if (!mode || (*mode != QLatin1String("leaf") && *mode != QLatin1String("panicle")))
        throw UsageError{QStringLiteral("leaf か panicle を指定してください")};
    options.panicle = *mode == QLatin1String("panicle");
    if (lowTemperatureGiven && !options.panicle)
        throw UsageError{QStringLiteral("--lowtemp は panicle でのみ使えます")};
    return options;
}

// The windows treat a missing file as empty; a file named on the command
// line must exist. A file that exists must be readable CP932 text.
void CheckInputFile(const QString& path, bool named)
{
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.exists()) {
        if (named)
            throw TSabrimoError(QStringLiteral("ファイル %1 がありません").arg(shown));
        return;
    }
    if (info.isDir())
        throw TSabrimoError(QStringLiteral("%1 はファイルではなくフォルダです").arg(shown));
    if (TextFile::ReadCp932Lines(path).malformed)
        throw TSabrimoError(QStringLiteral("ファイル %1 は Shift-JIS (CP932) のテキストではありません").arg(shown));
}

void WriteLeaf(const TResultList& list, QTextStream& out)
{
    out << "record,series,generation,value\n";
    for (const auto& record : list) {
        const QString name = CsvText::Field(record->Name);
        for (std::int32_t j = 0; j < record->GenerationCount; ++j)
            out << name << ",Lesions," << j << ',' << NumberText::FullPrecision(record->GetLesions(j)) << '\n';
        for (std::int32_t j = 0; j < record->GenerationCount; ++j)
            out << name << ",LesionsNoResistance," << j << ','
                << NumberText::FullPrecision(record->GetLesionsNoResistance(j)) << '\n';
    }
}

void WritePanicle(const TResultList& list, QTextStream& out)
{
    out << "record,step,day,damage_rate\n";
    for (const auto& record : list) {
        const QString name = CsvText::Field(record->Name);
        for (std::int32_t t = 0; t < record->DayCount(); ++t)
            out << name << ',' << t << ',' << static_cast<qint64>(t) * record->DayInterval() << ','
                << NumberText::FullPrecision(record->GetDamageRate(t)) << '\n';
    }
}

int Calculate(const Options& options, QTextStream& out)
{
    CheckInputFile(options.ini, options.explicitIni);
    CheckInputFile(options.table, options.explicitTable);
    const TIniFile settings(options.ini);
    TInheritTable table;
    table.LoadFile(options.table);

    LeafBlastInputs inputs = LeafSettings::ReadInputs(settings, table);
    inputs.G = options.generations;
    inputs.equalMixture = options.equal;

    TResultList list;
    CalculateLeafBlast(inputs, list);
    RemoveUnnamedRecords(list);
    if (!options.panicle) {
        WriteLeaf(list, out);
        return 0;
    }
    PanicleTexts texts = PanicleSettings::ReadTexts(settings);
    texts.lowTemperature = options.lowTemperature;
    CalculatePanicle(list, ConvertPanicleTexts(texts));
    WritePanicle(list, out);
    return 0;
}

}

int RunBatch(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.contains(QLatin1String("--help"))) {
        out << kUsage << "\n\n" << kHelp << '\n';
        return 0;
    }
    Options options;
    try {
        options = ParseArguments(arguments);
    } catch (const UsageError& error) {
        err << "sabrimo-calc: " << error.message << '\n' << kUsage << '\n';
        return 2;
    }
    // Nothing is written until the whole calculation has succeeded, so a
    // failed run never leaves half a table on standard output.
    QString csv;
    QTextStream buffer(&csv);
    try {
        Calculate(options, buffer);
    } catch (const TSabrimoError& error) {
        err << "sabrimo-calc: " << error.BoxText() << '\n';
        return 1;
    }
    buffer.flush();
    out << csv;
    return 0;
}
