#include "app/BatchCalc.h"

#include "leaf/InheritTable.h"
#include "leaf/LeafSettings.h"
#include "leaf/VelFuncs.h"
#include "panicle/AmedasData.h"
#include "panicle/CoolingDegree.h"
#include "panicle/PanicleBlast.h"
#include "panicle/PanicleSettings.h"
#include "platform/AppPaths.h"
#include "platform/CsvText.h"
#include "platform/DateTimeText.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString kUsage = QStringLiteral(
    "usage: sabrimo-calc leaf|panicle [--ini FILE] [--table FILE] [--generations N] [--equal] [--lowtemp on|off]\n"
    "       sabrimo-calc coefficient --amedas FILE [--ini FILE] [--from YYYY/MM/DD] [--days N] [--factor K]");

const QString kHelp = QStringLiteral(
    "SABRIMO の葉いもち・穂いもち計算を、画面と同じ設定ファイルと系統・レース表から行い、CSV (UTF-8) で標準出力に書きます。\n"
    "低温係数の計算は、アメダスの時別値ファイルから画面と同じ日ごとの一覧と係数を書きます。\n"
    "\n"
    "  leaf                 葉いもち計算。列: record,series,generation,value\n"
    "  panicle              葉いもち計算に続けて穂いもち計算。列: record,step,day,damage_rate\n"
    "  coefficient          低温係数の計算。1 日 1 行 (日付 気温の合計/読み取り数 平均気温.低温積算値)、\n"
    "                       最後の行に係数 c = k × 低温積算値 + 1。\n"
    "  --ini FILE           設定ファイル (既定: プログラムと同じフォルダの sabrimo.ini)。\n"
    "                       [SABRIMO] の P, A, Border, kin, par と [P-QUORVANE] の K, a, b,\n"
    "                       Day_Max, Day_Interval, h, j, m, n を読みます。ない項目は画面の初期値です。\n"
    "                       coefficient では [Params] の 出穂日, 計算開始日, 低温計算期間 を読みます。\n"
    "  --table FILE         系統・レース表 (既定: プログラムと同じフォルダの Inherit.txt)。\n"
    "  --generations N      世代数 (既定: 4)。\n"
    "  --equal              等量混植: 混植比率の合計が 100 でなくても計算します。\n"
    "  --lowtemp on|off     穂いもち計算で出穂後の低温係数 n を使うか (既定: on)。off では n = 1。\n"
    "  --amedas FILE        coefficient で読むアメダス時別値ファイル (Shift-JIS)。必須です。\n"
    "  --from YYYY/MM/DD    計算開始日 (既定: 設定の計算開始日。空欄なら出穂日。出穂日も日付でなければ、\n"
    "                       データの終わりから低温計算期間の日数だけさかのぼった日)。\n"
    "  --days N             低温計算期間、10 から 40 日 (既定: 設定の低温計算期間、なければ 10)。\n"
    "  --factor K           係数 k (既定: 0.01。数値でなければ 0.01)。\n"
    "  --help               この説明を表示します。\n"
    "\n"
    "終了コード: 0 成功、1 計算またはファイルのエラー、2 使い方の誤り。");

enum class Mode { Leaf, Panicle, Coefficient };

struct Options {
    Mode mode = Mode::Leaf;
    QString ini;
    QString table;
    QString generations = QStringLiteral("4");
    bool equal = false;
    bool lowTemperature = true;
    bool explicitIni = false;
    bool explicitTable = false;
    QString amedas;
    std::optional<QString> from;
    std::optional<int> days;
    QString factor = QStringLiteral("0.01");
};

struct UsageError {
    QString message;
};

const QString kParams = QStringLiteral("Params");
// What the date edits of the low-temperature window show when empty.
const QString kBlankDate = QStringLiteral("    /  /  ");
constexpr int kMinDays = 10;
constexpr int kMaxDays = 40;

// The modes an option can be used with; --ini goes with every mode.
QStringList ModesOf(const QString& option)
{
    if (option == QLatin1String("--lowtemp"))
        return {QStringLiteral("panicle")};
    if (option == QLatin1String("--table") || option == QLatin1String("--generations")
        || option == QLatin1String("--equal"))
        return {QStringLiteral("leaf"), QStringLiteral("panicle")};
    return {QStringLiteral("coefficient")};
}

Options ParseArguments(const QStringList& arguments)
{
    Options options;
    options.ini = AppPaths::SettingsFile();
    options.table = AppPaths::InheritFile();
    std::optional<QString> mode;
    QStringList given;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const auto value = [&]() -> QString {
            if (i + 1 >= arguments.size())
                throw UsageError{QStringLiteral("%1 には値が必要です").arg(argument)};
            return arguments[++i];
        };
        if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("--ini"))
            given.append(argument);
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
        } else if (argument == QLatin1String("--amedas")) {
            options.amedas = value();
        } else if (argument == QLatin1String("--from")) {
            options.from = value();
        } else if (argument == QLatin1String("--days")) {
            // The window's period spinner goes from 10 to 40 days.
            const QString days = value();
            const std::int32_t count = ParseWholeNumber(days, 0);
            if (count != ParseWholeNumber(days, 1) || count < kMinDays || count > kMaxDays)
                throw UsageError{
                    QStringLiteral("--days は %1 から %2 までの整数です: %3").arg(kMinDays).arg(kMaxDays).arg(days)};
            options.days = count;
        } else if (argument == QLatin1String("--factor")) {
            options.factor = value();
        } else if (!argument.startsWith(QLatin1Char('-')) && !mode) {
            mode = argument;
        } else {
            throw UsageError{QStringLiteral("不明な引数です: %1").arg(argument)};
        }
    }
    if (mode == QLatin1String("leaf"))
        options.mode = Mode::Leaf;
    else if (mode == QLatin1String("panicle"))
        options.mode = Mode::Panicle;
    else if (mode == QLatin1String("coefficient"))
        options.mode = Mode::Coefficient;
    else
        throw UsageError{QStringLiteral("leaf、panicle か coefficient を指定してください")};
    for (const QString& option : given) {
        const QStringList modes = ModesOf(option);
        if (!modes.contains(*mode))
            throw UsageError{QStringLiteral("%1 は %2 でのみ使えます").arg(option, modes.join(QStringLiteral(" か ")))};
    }
    if (options.mode == Mode::Coefficient && options.amedas.isEmpty())
        throw UsageError{QStringLiteral("coefficient には --amedas FILE が必要です")};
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

int CalculateBlast(const Options& options, QTextStream& out)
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
    if (options.mode == Mode::Leaf) {
        WriteLeaf(list, out);
        return 0;
    }
    PanicleTexts texts = PanicleSettings::ReadTexts(settings);
    texts.lowTemperature = options.lowTemperature;
    CalculatePanicle(list, ConvertPanicleTexts(texts));
    WritePanicle(list, out);
    return 0;
}

// What a date edit of the low-temperature window shows for a stored text:
// a date in its padded form, and the blank edit for a text of blanks and
// slashes only (the settings file keeps no blanks around a value).
QString DateEditText(const QString& stored)
{
    if (const std::optional<double> date = DateTimeText::TryParse(stored))
        return DateTimeText::Format(std::floor(*date)).left(10);
    if (std::all_of(stored.begin(), stored.end(), [](QChar c) { return c == u' ' || c == u'/'; }))
        return kBlankDate;
    return stored;
}

// The low-temperature coefficient from the texts the window shows once the
// settings are loaded and the weather file is read; options given on the
// command line replace them.
int CalculateCoefficient(const Options& options, QTextStream& out)
{
    CheckInputFile(options.ini, options.explicitIni);
    CheckInputFile(options.amedas, true);
    const TIniFile settings(options.ini);
    QString heading = DateEditText(settings.ReadString(kParams, QStringLiteral("出穂日"), kBlankDate));
    QString from = DateEditText(settings.ReadString(kParams, QStringLiteral("計算開始日"), kBlankDate));
    const int days =
        std::clamp(settings.ReadInteger(kParams, QStringLiteral("低温計算期間"), kMinDays), kMinDays, kMaxDays);

    TAmedasData data;
    AmedasReader::ReadFile(options.amedas, data);
    // Without a heading date the window proposes the day that leaves the
    // period's readings before the end of the data.
    if (!DateTimeText::TryParse(heading)) {
        const QString proposed = CoolingDegree::DefaultHeadingDate(data.rows, days);
        if (!proposed.isEmpty())
            heading = DateEditText(proposed);
    }
    if (from == kBlankDate)
        from = heading;

    const TCoolingResult result = CoolingDegree::Calculate(data, options.from.value_or(from),
                                                           options.days.value_or(days), options.factor);
    for (const QString& day : result.days)
        out << day << '\n';
    out << CoolingDegree::CoefficientText(result.coefficient) << '\n';
    return 0;
}

int Calculate(const Options& options, QTextStream& out)
{
    return options.mode == Mode::Coefficient ? CalculateCoefficient(options, out) : CalculateBlast(options, out);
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
