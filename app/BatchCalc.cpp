#include "app/BatchCalc.h"

#include "app/InputFile.h"

#include "leaf/InheritTable.h"
#include "leaf/LeafSettings.h"
#include "leaf/VelFuncs.h"
#include "panicle/AmedasReader.h"
#include "panicle/AmedasSettings.h"
#include "panicle/CoolingDegree.h"
#include "panicle/PanicleBlast.h"
#include "panicle/PanicleSettings.h"
#include "platform/AppPaths.h"
#include "platform/Cp932.h"
#include "platform/CsvText.h"
#include "platform/IniFile.h"
#include "platform/MemoryGuard.h"
#include "platform/NumberText.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"
#include "scenario/Scenario.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QStringEncoder>

#include <optional>

namespace {

const QString kUsage = QStringLiteral(
    "usage: sabrimo-calc leaf|panicle [--ini FILE] [--table FILE] [--generations N] [--equal] [--lowtemp on|off]\n"
    "       sabrimo-calc leaf|panicle --scenario FILE [--scenario FILE ...]\n"
    "       sabrimo-calc save-scenario [--ini FILE] [--table FILE] [--generations N] [--equal] [--lowtemp on|off]"
    " --out FILE\n"
    "       sabrimo-calc coefficient --amedas FILE [--ini FILE] [--from YYYY/MM/DD] [--days N] [--factor K]");

const QString kHelp = QStringLiteral(
    "SABRIMO の葉いもち・穂いもち計算を、画面と同じ設定ファイルと系統・レース表から行い、CSV (UTF-8) で標準出力に書きます。\n"
    "低温係数の計算は、アメダスの時別値ファイルから画面と同じ日ごとの一覧と係数を書きます。\n"
    "\n"
    "  leaf                 葉いもち計算。列: record,series,generation,value\n"
    "  panicle              葉いもち計算に続けて穂いもち計算。列: record,step,day,damage_rate\n"
    "  save-scenario        設定ファイルと系統・レース表を、世代数・等量混植・低温係数の使用とともに\n"
    "                       シナリオファイル (--out) に書きます。\n"
    "  coefficient          低温係数の計算。1 日 1 行 (日付 気温の合計/読み取り数 平均気温.低温積算値)、\n"
    "                       最後の行に係数 c = k × 低温積算値 + 1。\n"
    "  --ini FILE           設定ファイル、Shift-JIS (CP932) (既定: プログラムのフォルダの sabrimo.ini。\n"
    "                       そのフォルダに書き込めないときは $XDG_DATA_HOME/sabrimo、既定 ~/.local/share/sabrimo)。\n"
    "                       [SABRIMO] の P, A, Border, kin, par と [P-QUORVANE] の K, a, b,\n"
    "                       Day_Max, Day_Interval, h, j, m, n を読みます。ない項目は画面の初期値です。\n"
    "                       coefficient では [Params] の 出穂日, 計算開始日, 低温計算期間 を読みます。\n"
    "  --table FILE         系統・レース表、Shift-JIS (CP932) (既定: 設定ファイルと同じフォルダの Inherit.txt)。\n"
    "  --scenario FILE      シナリオファイル (*.sabrimo) から計算します。何度でも指定でき、各シナリオを\n"
    "                       それ自身の世代数・等量混植・低温係数の使用で計算して、先頭に列 scenario\n"
    "                       (タイトル、空欄ならファイル名) を加えた 1 つの CSV にします。--ini, --table,\n"
    "                       --generations, --equal, --lowtemp とは一緒に使えません。\n"
    "  --out FILE           save-scenario で書くシナリオファイル。必須です。\n"
    "  --generations N      世代数 (既定: 4)。\n"
    "  --equal              等量混植: 混植比率の合計が 100 でなくても計算します。\n"
    "  --lowtemp on|off     穂いもち計算で出穂後の低温係数 n を使うか (既定: on)。off では n = 1。\n"
    "  --amedas FILE        coefficient で読むアメダス時別値ファイル。必須です。画面と同じく、UTF-8\n"
    "                       (BOM の有無を問わず) または Shift-JIS (CP932) として読みます。\n"
    "  --from YYYY/MM/DD    計算開始日 (既定: 設定の計算開始日。空欄なら出穂日。出穂日も日付でなければ、\n"
    "                       データの終わりから低温計算期間の日数だけさかのぼった日)。\n"
    "  --days N             低温計算期間、10 から 40 日 (既定: 設定の低温計算期間、なければ 10)。\n"
    "  --factor K           係数 k (既定: 0.01。数値でなければ 0.01)。\n"
    "  --help               この説明を表示します。\n"
    "\n"
    "終了コード: 0 成功、1 計算またはファイルのエラー、2 使い方の誤り。");

enum class Mode { Leaf, Panicle, Coefficient, SaveScenario };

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
    QStringList scenarios;
    QString out;
};

struct UsageError {
    QString message;
};

const QString kOutputLost = QStringLiteral("標準出力に書き込めません");

// The modes an option can be used with; --ini goes with every mode.
QStringList ModesOf(const QString& option)
{
    if (option == QLatin1String("--lowtemp"))
        return {QStringLiteral("panicle"), QStringLiteral("save-scenario")};
    if (option == QLatin1String("--table") || option == QLatin1String("--generations")
        || option == QLatin1String("--equal"))
        return {QStringLiteral("leaf"), QStringLiteral("panicle"), QStringLiteral("save-scenario")};
    if (option == QLatin1String("--scenario"))
        return {QStringLiteral("leaf"), QStringLiteral("panicle")};
    if (option == QLatin1String("--out"))
        return {QStringLiteral("save-scenario")};
    return {QStringLiteral("coefficient")};
}

// A scenario brings its own files and switches: the options that give
// them otherwise cannot go with it.
const QStringList kScenarioExcludes{QStringLiteral("--ini"), QStringLiteral("--table"), QStringLiteral("--generations"),
                                    QStringLiteral("--equal"), QStringLiteral("--lowtemp")};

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
        if (argument.startsWith(QLatin1Char('-')))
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
            if (count != ParseWholeNumber(days, 1) || count < AmedasSettings::MinDays || count > AmedasSettings::MaxDays)
                throw UsageError{QStringLiteral("--days は %1 から %2 までの整数です: %3")
                                     .arg(AmedasSettings::MinDays)
                                     .arg(AmedasSettings::MaxDays)
                                     .arg(days)};
            options.days = count;
        } else if (argument == QLatin1String("--factor")) {
            options.factor = value();
        } else if (argument == QLatin1String("--scenario")) {
            options.scenarios.append(value());
        } else if (argument == QLatin1String("--out")) {
            options.out = value();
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
    else if (mode == QLatin1String("save-scenario"))
        options.mode = Mode::SaveScenario;
    else
        throw UsageError{QStringLiteral("leaf、panicle、coefficient か save-scenario を指定してください")};
    for (const QString& option : given) {
        if (option == QLatin1String("--ini"))
            continue;
        const QStringList modes = ModesOf(option);
        if (!modes.contains(*mode))
            throw UsageError{QStringLiteral("%1 は %2 でのみ使えます").arg(option, modes.join(QStringLiteral(" か ")))};
    }
    if (options.mode == Mode::Coefficient && options.amedas.isEmpty())
        throw UsageError{QStringLiteral("coefficient には --amedas FILE が必要です")};
    if (options.mode == Mode::SaveScenario && options.out.isEmpty())
        throw UsageError{QStringLiteral("save-scenario には --out FILE が必要です")};
    if (!options.scenarios.isEmpty()) {
        for (const QString& option : kScenarioExcludes) {
            if (given.contains(option))
                throw UsageError{QStringLiteral("--scenario は %1 と一緒には使えません").arg(option)};
        }
    }
    return options;
}

// What reading a file takes in memory for each of its bytes: the bytes,
// their decoding (two bytes a character) and what is made of it. The
// weather file's line views and rows add less than the decoded text: a
// 66 MB file of hourly lines peaks at about 210 MB.
constexpr std::uint64_t kSettingsBytesPerByte = 4;
constexpr std::uint64_t kTableBytesPerByte = 8;
constexpr std::uint64_t kWeatherBytesPerByte = 4;

// The settings and the table are the program's own files, always CP932.
QString DecodeCp932(const QByteArray& bytes, const QString& path)
{
    bool malformed = false;
    QString text = Cp932::Decode(bytes, &malformed);
    if (malformed)
        throw TextFile::NotCp932(path);
    return text;
}

// The settings file, read once: every key comes from this one object. A
// stream given as the settings is read whole by TIniFile itself.
TIniFile ReadSettings(const QString& path, bool named)
{
    TIniFile settings(path);
    if (InputFile::Exists(path, named)) {
        RequireMemory(static_cast<std::uint64_t>(QFileInfo(path).size()), kSettingsBytesPerByte);
        // A byte-order mark before the first section is no part of the text,
        // as the windows read it.
        if (settings.FirstMalformedLine() > 0)
            throw TextFile::NotCp932(path);
    }
    return settings;
}

void ReadTable(const QString& path, bool named, TInheritTable& table)
{
    if (!InputFile::Exists(path, named))
        return;
    const QByteArray bytes = InputFile::Read(path, kTableBytesPerByte);
    table.LoadLines(TextFile::SplitLines(DecodeCp932(bytes, path)));
}

// The weather file as the AMeDAS window reads it (UTF-8 with or without a
// byte-order mark, or CP932), read once, bounded by the memory it may take;
// a stream ends at its first NUL character, as the text of a file does.
void ReadWeather(const QString& path, TAmedasData& data)
{
    InputFile::Exists(path, true);
    AmedasReader::ReadBytes(InputFile::Read(path, kWeatherBytesPerByte, InputFile::TTextEnd::FirstNul), data);
}

// The longest texts a line's items can have: a value to 21 digits with
// sign, point and a four-digit exponent; a 32-bit and a 64-bit count.
constexpr qint64 kValueChars = 29;
constexpr qint64 kInt32Chars = 11;
constexpr qint64 kInt64Chars = 20;

// The CSV is held whole until the calculation has succeeded. The room for
// it, at the most characters its lines can take, is taken before the first
// line is made, so that output too large for memory is refused with a
// message rather than found by an allocation that fails half-way.
void ReserveOutput(QString& csv, qint64 chars)
{
    RequireMemory(static_cast<std::uint64_t>(chars), sizeof(QChar));
    csv.reserve(csv.size() + static_cast<qsizetype>(chars));
}

const QString kLeafHeader = QStringLiteral("record,series,generation,value\n");
const QString kPanicleHeader = QStringLiteral("record,step,day,damage_rate\n");

// The rows of one calculation; `lead` (a scenario's field and comma, or
// nothing) goes before each.
void WriteLeaf(const TResultList& list, const QString& lead, QString& csv)
{
    const qint64 fixedChars =
        lead.size() + QStringLiteral(",LesionsNoResistance,").size() + kInt32Chars + 1 + kValueChars + 1;
    qint64 chars = 0;
    for (const auto& record : list)
        chars += 2 * qint64{record->GenerationCount} * (CsvText::Field(record->Name).size() + fixedChars);
    ReserveOutput(csv, chars);

    QTextStream out(&csv);
    for (const auto& record : list) {
        const QString name = lead + CsvText::Field(record->Name);
        for (std::int32_t j = 0; j < record->GenerationCount; ++j)
            out << name << ",Lesions," << j << ',' << NumberText::FullPrecision(record->GetLesions(j)) << '\n';
        for (std::int32_t j = 0; j < record->GenerationCount; ++j)
            out << name << ",LesionsNoResistance," << j << ','
                << NumberText::FullPrecision(record->GetLesionsNoResistance(j)) << '\n';
    }
}

void WritePanicle(const TResultList& list, const QString& lead, QString& csv)
{
    const qint64 fixedChars = lead.size() + 3 + kInt32Chars + kInt64Chars + kValueChars + 1;
    qint64 chars = 0;
    for (const auto& record : list)
        chars += qint64{record->DayCount()} * (CsvText::Field(record->Name).size() + fixedChars);
    ReserveOutput(csv, chars);

    QTextStream out(&csv);
    for (const auto& record : list) {
        const QString name = lead + CsvText::Field(record->Name);
        for (std::int32_t t = 0; t < record->DayCount(); ++t)
            out << name << ',' << t << ',' << static_cast<qint64>(t) * record->DayInterval() << ','
                << NumberText::FullPrecision(record->GetDamageRate(t)) << '\n';
    }
}

void CalculateBlast(const Options& options, QString& csv)
{
    const TIniFile settings = ReadSettings(options.ini, options.explicitIni);
    TInheritTable table;
    ReadTable(options.table, options.explicitTable, table);

    LeafBlastInputs inputs = LeafSettings::ReadInputs(settings, table);
    inputs.G = options.generations;
    inputs.equalMixture = options.equal;

    TResultList list;
    CalculateLeafBlast(inputs, list);
    RemoveUnnamedRecords(list);
    if (options.mode == Mode::Leaf) {
        csv += kLeafHeader;
        WriteLeaf(list, QString(), csv);
        return;
    }
    PanicleSettings::Values stored;
    PanicleSettings::Read(settings, stored);
    stored.params.lowTemperature = options.lowTemperature;
    CalculatePanicle(list, ConvertPanicleTexts(stored.params));
    csv += kPanicleHeader;
    WritePanicle(list, QString(), csv);
}

// Each scenario with its own switches, into one table led by its name.
void CalculateScenarios(const Options& options, QString& csv)
{
    const bool panicle = options.mode == Mode::Panicle;
    csv += QStringLiteral("scenario,") + (panicle ? kPanicleHeader : kLeafHeader);
    for (const QString& path : options.scenarios) {
        InputFile::Exists(path, true);
        const TScenario scenario = Scenario::Read(path);
        TResultList list;
        try {
            Scenario::Calculate(scenario, panicle, list);
        } catch (const TSabrimoError& error) {
            // Which of the scenarios failed.
            throw TSabrimoError(QDir::toNativeSeparators(path) + QStringLiteral(": ") + error.Message());
        }
        const QString lead = CsvText::Field(Scenario::DisplayName(scenario, path)) + u',';
        if (panicle)
            WritePanicle(list, lead, csv);
        else
            WriteLeaf(list, lead, csv);
    }
}

void SaveScenario(const Options& options)
{
    InputFile::Exists(options.ini, options.explicitIni);
    InputFile::Exists(options.table, options.explicitTable);
    Scenario::Write(options.out, Scenario::FromFiles(options.ini, options.table, options.generations, options.equal,
                                                     options.lowTemperature));
}

// The low-temperature coefficient from the texts the window shows once the
// settings are loaded and the weather file is read; options given on the
// command line replace them.
void CalculateCoefficient(const Options& options, QString& csv)
{
    AmedasSettings::Values values = AmedasSettings::Read(ReadSettings(options.ini, options.explicitIni));
    TAmedasData data;
    ReadWeather(options.amedas, data);
    AmedasSettings::CompleteDates(values, data.rows);

    const TCoolingResult result = CoolingDegree::Calculate(data, options.from.value_or(values.fromDate),
                                                           options.days.value_or(values.days), options.factor);
    for (const QString& day : result.days)
        csv += day + u'\n';
    csv += CoolingDegree::CoefficientText(result.coefficient) + u'\n';
}

void Calculate(const Options& options, QString& csv)
{
    if (options.mode == Mode::Coefficient)
        CalculateCoefficient(options, csv);
    else if (options.mode == Mode::SaveScenario)
        SaveScenario(options);
    else if (!options.scenarios.isEmpty())
        CalculateScenarios(options, csv);
    else
        CalculateBlast(options, csv);
}

// Writes the text as UTF-8 a piece at a time, so that the encoded copy is
// never larger than one piece. Every byte must reach the output: a full
// disk, a closed output or a file-size limit is an error, not a success.
void WriteOut(QIODevice& out, const QString& text)
{
    constexpr qsizetype kPiece = 1 << 16;
    QStringEncoder encoder(QStringConverter::Utf8);
    for (qsizetype at = 0; at < text.size(); at += kPiece) {
        const QByteArray bytes = encoder.encode(QStringView(text).mid(at, kPiece));
        if (out.write(bytes) != bytes.size())
            throw TSabrimoError(kOutputLost);
    }
}

int Run(const QStringList& arguments, QIODevice& out, QTextStream& err)
{
    if (arguments.contains(QLatin1String("--help"))) {
        WriteOut(out, kUsage + QLatin1String("\n\n") + kHelp + u'\n');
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
    Calculate(options, csv);
    WriteOut(out, csv);
    return 0;
}

}

int RunBatch(const QStringList& arguments, QIODevice& out, QTextStream& err)
{
    // The guard is outside every buffer of the run, so that these are freed
    // before the message is written.
    try {
        return Run(arguments, out, err);
    } catch (...) {
        err << "sabrimo-calc: " << CurrentErrorText() << '\n';
    }
    return 1;
}
