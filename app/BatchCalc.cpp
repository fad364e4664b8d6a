#include "app/BatchCalc.h"

#include "app/CalcOptions.h"
#include "app/CommandHelp.h"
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
#include "platform/DateTimeText.h"
#include "platform/FileName.h"
#include "platform/CsvText.h"
#include "platform/IniFile.h"
#include "platform/MemoryBudget.h"
#include "platform/MemoryGuard.h"
#include "platform/NumberText.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"
#include "scenario/Scenario.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QIODevice>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

const QString kOutputLost = QStringLiteral("標準出力に書き込めません");

// What reading a file takes in memory for each of its bytes: the bytes,
// their decoding (two bytes a character) and what is made of it. The
// weather file's line views and rows add less than the decoded text: a
// 66 MB file of hourly lines peaks at about 210 MB.
constexpr std::uint64_t kSettingsBytesPerByte = 4;
constexpr std::uint64_t kTableBytesPerByte = 8;
constexpr std::uint64_t kWeatherBytesPerByte = 4;

// The settings file, read once: every key comes from this one object. A
// stream given as the settings is read whole by TIniFile itself. The
// settings and the table are the program's own files, CP932, read as the
// windows read them (UTF-8 where another program saved them so, which is
// said on `err`); bytes that are not CP932 are refused.
TIniFile ReadSettings(const QString& path, bool named, QTextStream& err)
{
    TIniFile settings(path, TIniFile::SettingsFile, InputFile::SourceOf(named));
    if (InputFile::Exists(path, named)) {
        RequireMemory(static_cast<std::uint64_t>(FileName::Status(path).size), kSettingsBytesPerByte);
        // A byte-order mark before the first section is no part of the text,
        // as the windows read it.
        if (settings.FirstMalformedLine() > 0)
            throw TextFile::NotCp932(path, settings.ReadAsUtf8());
        if (settings.ReadAsUtf8())
            err << "sabrimo-calc: " << TextFile::Utf8Notice(path) << Qt::endl;
    }
    return settings;
}

void ReadTable(const QString& path, bool named, TInheritTable& table, QTextStream& err)
{
    if (!InputFile::Exists(path, named))
        return;
    table.LoadBytes(InputFile::Read(path, TInheritTable::File, named, kTableBytesPerByte));
    if (table.MalformedLine() > 0)
        throw TextFile::NotCp932(path, table.ReadAsUtf8());
    if (table.ReadAsUtf8())
        err << "sabrimo-calc: " << TextFile::Utf8Notice(path) << Qt::endl;
}

// The weather file as the AMeDAS window reads it (UTF-8 with or without a
// byte-order mark, or CP932), read once, bounded by the memory it may take;
// a stream ends at its first NUL character, as the text of a file does.
void ReadWeather(const QString& path, TAmedasData& data)
{
    InputFile::Exists(path, true);
    AmedasReader::ReadBytes(InputFile::Read(path, AmedasReader::File, true, kWeatherBytesPerByte), data);
}

// The longest texts a line's items can have: a value to 21 digits with
// sign, point and a four-digit exponent; a 32-bit and a 64-bit count.
constexpr qint64 kValueChars = 29;
constexpr qint64 kInt32Chars = 11;
constexpr qint64 kInt64Chars = 20;

// The CSV is held whole until the calculation has succeeded. Its room, at
// the most characters its lines can take, is part of the run's budget
// (BudgetRows), asked for before the calculation starts, so that output too
// large for memory is refused with a message rather than found by an
// allocation that fails half-way; it is taken before the first line is made.
void ReserveOutput(QString& csv, qint64 chars)
{
    csv.reserve(csv.size() + static_cast<qsizetype>(chars));
}

const QString kLeafHeader = QStringLiteral("record,series,generation,value");
const QString kPanicleHeader = QStringLiteral("record,step,day,damage_rate");

// The field and comma that lead each row of a scenario's calculation.
QString ScenarioLead(const QString& name)
{
    return CsvText::TextField(name) + u',';
}

// The most characters the rows of one record can take: two a generation
// (leaf blast), one a day step (panicle blast).
qint64 LeafChars(const QString& name, std::int64_t generations, const QString& lead, const QString& lineEnd)
{
    const qint64 fixedChars = lead.size() + QStringLiteral(",LesionsNoResistance,").size() + kInt32Chars + 1
        + kValueChars + lineEnd.size();
    return 2 * generations * (CsvText::TextField(name).size() + fixedChars);
}

qint64 PanicleChars(const QString& name, std::int64_t days, const QString& lead, const QString& lineEnd)
{
    const qint64 fixedChars = lead.size() + 3 + kInt32Chars + kInt64Chars + kValueChars + lineEnd.size();
    return days * (CsvText::TextField(name).size() + fixedChars);
}

// The rows of one calculation, each ended by `lineEnd`; `lead` (a
// scenario's field and comma, or nothing) goes before each.
// The text of each value written, by the value's bits (so that -0 and 0
// keep their own): the counts of lines that resist the same races recur
// from record to record, and the 21 digits of a value are the costly part
// of its line. Only the first values are kept, so that a long run's
// output is all the memory it takes.
class TValueTexts {
public:
    QString Text(long double value)
    {
        std::array<char, 10> bits{};
        std::memcpy(bits.data(), &value, bits.size());
        const QByteArray key(bits.data(), qsizetype(bits.size()));
        if (const auto it = m_texts.constFind(key); it != m_texts.cend())
            return *it;
        QString text = NumberText::FullPrecision(value);
        if (m_texts.size() < kKept)
            m_texts.insert(key, text);
        return text;
    }

private:
    static constexpr qsizetype kKept = 4096;
    QHash<QByteArray, QString> m_texts;
};

void WriteLeaf(const TResultList& list, const QString& lead, const QString& lineEnd, QString& csv)
{
    qint64 chars = 0;
    for (const auto& record : list)
        chars += LeafChars(record->Name, record->GenerationCount, lead, lineEnd);
    ReserveOutput(csv, chars);

    // Appended piece by piece into the room reserved: a text stream would
    // format each count through its locale.
    TValueTexts texts;
    for (const auto& record : list) {
        const QString name = lead + CsvText::TextField(record->Name);
        const auto write = [&](QLatin1StringView series, std::int32_t j, long double value) {
            csv += name;
            csv += series;
            csv += QString::number(j);
            csv += u',';
            csv += texts.Text(value);
            csv += lineEnd;
        };
        for (std::int32_t j = 0; j < record->GenerationCount; ++j)
            write(QLatin1StringView(",Lesions,"), j, record->GetLesions(j));
        for (std::int32_t j = 0; j < record->GenerationCount; ++j)
            write(QLatin1StringView(",LesionsNoResistance,"), j, record->GetLesionsNoResistance(j));
    }
}

void WritePanicle(const TResultList& list, const QString& lead, const QString& lineEnd, QString& csv)
{
    qint64 chars = 0;
    for (const auto& record : list)
        chars += PanicleChars(record->Name, record->DayCount(), lead, lineEnd);
    ReserveOutput(csv, chars);

    for (const auto& record : list) {
        const QString name = lead + CsvText::TextField(record->Name);
        for (std::int32_t t = 0; t < record->DayCount(); ++t) {
            csv += name;
            csv += u',';
            csv += QString::number(t);
            csv += u',';
            csv += QString::number(static_cast<qint64>(t) * record->DayInterval());
            csv += u',';
            csv += NumberText::FullPrecision(record->GetDamageRate(t));
            csv += lineEnd;
        }
    }
}

const CsvText::Form& FormOf(const TCalcOptions& options)
{
    return options.spreadsheet ? CsvText::SpreadsheetForm : CsvText::PlainForm;
}

// The day steps a panicle calculation gives every record; none without one.
std::int32_t DaysOf(const std::optional<PanicleParams>& panicle)
{
    return panicle ? TBlastCount::DayCountOf(panicle->dayMax, panicle->dayInterval) : 0;
}

// Adds to `budget` the CSV rows of the named records of a calculation of
// these inputs, each led by `lead`.
void BudgetRows(TMemoryBudget& budget, const LeafBlastInputs& inputs, const std::optional<PanicleParams>& panicle,
                const QString& lead, const QString& lineEnd)
{
    const std::int64_t generations = std::max(LeafGenerationCount(inputs), 0);
    qint64 chars = 0;
    for (const QString& name : LeafRecordNames(inputs)) {
        if (!name.isEmpty())
            chars += panicle ? PanicleChars(name, DaysOf(panicle), lead, lineEnd)
                             : LeafChars(name, generations, lead, lineEnd);
    }
    budget.Add(static_cast<std::uint64_t>(chars), sizeof(QChar));
}

void CalculateBlast(const TCalcOptions& options, QString& csv, QTextStream& err)
{
    const TIniFile settings = ReadSettings(options.ini, options.explicitIni, err);
    TInheritTable table;
    ReadTable(options.table, options.explicitTable, table, err);

    LeafBlastInputs inputs = LeafSettings::ReadInputs(settings, table);
    inputs.G = options.generations;
    inputs.equalMixture = options.equal;
    std::optional<PanicleParams> panicle;
    if (options.mode == TCalcMode::Panicle) {
        PanicleSettings::Values stored;
        PanicleSettings::Read(settings, stored);
        stored.params.lowTemperature = options.lowTemperature;
        panicle = ConvertPanicleTexts(stored.params);
    }
    // The files read are held already: the memory available now is what
    // is left beside them.
    const QString& lineEnd = FormOf(options).lineEnd;
    TMemoryBudget besides;
    BudgetRows(besides, inputs, panicle, QString(), lineEnd);
    if (panicle)
        BudgetPanicle(besides, NamedRecordCount(inputs), *panicle);

    TResultList list;
    CalculateLeafBlast(inputs, list, nullptr, besides);
    RemoveUnnamedRecords(list);
    if (!panicle) {
        csv += kLeafHeader + lineEnd;
        WriteLeaf(list, QString(), lineEnd, csv);
        return;
    }
    CalculatePanicle(list, *panicle);
    csv += kPanicleHeader + lineEnd;
    WritePanicle(list, QString(), lineEnd, csv);
}

// Each scenario with its own switches, into one table led by its name.
void CalculateScenarios(const TCalcOptions& options, QString& csv, QTextStream& err)
{
    const bool panicle = options.mode == TCalcMode::Panicle;
    const QString& lineEnd = FormOf(options).lineEnd;
    csv += QStringLiteral("scenario,") + (panicle ? kPanicleHeader : kLeafHeader) + lineEnd;
    // All are read first: scenarios of the same title are told apart by
    // their files, as in the comparison window.
    std::vector<TScenario> scenarios;
    QStringList names;
    for (const QString& path : options.scenarios) {
        InputFile::Exists(path, true);
        QString missingKeys;
        scenarios.push_back(Scenario::Read(path, TextFile::TSource::RegularFile, &missingKeys));
        // A file cut short still runs, with the design values, but not unsaid.
        if (!missingKeys.isEmpty())
            err << "sabrimo-calc: " << QDir::toNativeSeparators(path) << ": " << Scenario::MissingKeysText(missingKeys)
                << Qt::endl;
        names.append(Scenario::DisplayName(scenarios.back(), path));
    }
    names = Scenario::DistinctNames(names, options.scenarios);
    // The rows of every scenario stay until the end; the calculations come
    // one at a time. Memory is at its most during one of them (its records
    // beside the rows before), or once its unnamed records are dropped
    // (the named ones and the panicle days beside its rows and those
    // before). Tallies: only their sums are used.
    TMemoryBudget rowsSoFar(0);
    std::uint64_t most = 0;
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
        const LeafBlastInputs inputs = Scenario::LeafInputs(scenarios[s]);
        const std::optional<PanicleParams> params =
            panicle ? std::optional(ConvertPanicleTexts(scenarios[s].panicle)) : std::nullopt;
        TMemoryBudget during = rowsSoFar;
        BudgetLeafBlast(inputs, during);
        BudgetRows(rowsSoFar, inputs, params, ScenarioLead(names[qsizetype(s)]), lineEnd);
        TMemoryBudget after = rowsSoFar;
        BudgetKeptRecords(inputs, after);
        if (params)
            BudgetPanicle(after, NamedRecordCount(inputs), *params);
        most = std::max({most, during.Bytes(), after.Bytes()});
    }
    TMemoryBudget budget;
    budget.AddBytes(most);
    budget.Require();
    for (qsizetype s = 0; s < options.scenarios.size(); ++s) {
        const QString& path = options.scenarios[s];
        TResultList list;
        try {
            Scenario::Calculate(scenarios[std::size_t(s)], panicle, list);
        } catch (const TSabrimoError& error) {
            // Which of the scenarios failed.
            throw TSabrimoError(QDir::toNativeSeparators(path) + QStringLiteral(": ") + error.Message());
        }
        const QString lead = ScenarioLead(names[s]);
        if (panicle)
            WritePanicle(list, lead, lineEnd, csv);
        else
            WriteLeaf(list, lead, lineEnd, csv);
    }
}

void SaveScenario(const TCalcOptions& options)
{
    InputFile::Exists(options.ini, options.explicitIni);
    InputFile::Exists(options.table, options.explicitTable);
    // Either file may be a stream only where it was named.
    const bool streams = options.explicitIni && options.explicitTable;
    Scenario::Write(options.out, Scenario::FromFiles(options.ini, options.table, options.generations, options.equal,
                                                     options.lowTemperature, InputFile::SourceOf(streams)));
}

// The low-temperature coefficient from the texts the window shows once the
// settings are loaded and the weather file is read; options given on the
// command line replace them.
void CalculateCoefficient(const TCalcOptions& options, QString& csv, QTextStream& err)
{
    AmedasSettings::Values values = AmedasSettings::Read(ReadSettings(options.ini, options.explicitIni, err));
    TAmedasData data;
    ReadWeather(options.amedas, data);
    const bool fromStored = !AmedasSettings::IsBlankDate(values.fromDate);
    AmedasSettings::CompleteDates(values, data.rows);
    // The first day from the settings or the data: the command-line user
    // never saw the window's date edit, so its blank mask is not quoted.
    if (!options.from && !DateTimeText::TryParse(values.fromDate)) {
        const QString settings = QDir::toNativeSeparators(options.ini);
        if (AmedasSettings::IsBlankDate(values.fromDate))
            throw TSabrimoError(QStringLiteral("計算開始日がありません。--from がなく、設定ファイル %1 に計算開始日も出穂日もなく、"
                                               "気象データも低温計算期間に足りないため決められません。--from YYYY/MM/DD で"
                                               "指定してください")
                                    .arg(settings));
        throw TSabrimoError(QStringLiteral("設定ファイル %1 の%2 '%3' は日付ではありません。--from YYYY/MM/DD で指定してください")
                                .arg(settings, fromStored ? QStringLiteral("計算開始日") : QStringLiteral("出穂日"),
                                     values.fromDate));
    }

    const TCoolingResult result = CoolingDegree::Calculate(data, options.from.value_or(values.fromDate),
                                                           options.days.value_or(values.days), options.factor);
    for (const QString& day : result.days)
        csv += day + u'\n';
    csv += CoolingDegree::CoefficientText(result.coefficient) + u'\n';
}

void Calculate(const TCalcOptions& options, QString& csv, QTextStream& err)
{
    if (options.mode == TCalcMode::Coefficient)
        CalculateCoefficient(options, csv, err);
    else if (options.mode == TCalcMode::SaveScenario)
        SaveScenario(options);
    else if (!options.scenarios.isEmpty())
        CalculateScenarios(options, csv, err);
    else
        CalculateBlast(options, csv, err);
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

// Whether the run reads a file of the programs' folder: the settings and,
// but for the coefficient, the table, unless named; a scenario brings both.
bool ReadsFileFolder(const TCalcOptions& options)
{
    if (!options.scenarios.isEmpty())
        return false;
    const bool readsTable = options.mode != TCalcMode::Coefficient;
    return !options.explicitIni || (readsTable && !options.explicitTable);
}

int Run(const QStringList& arguments, QIODevice& out, QTextStream& err)
{
    TCalcOptions options;
    try {
        options = CalcOptions::Parse(arguments);
    } catch (const TSabrimoError& error) {
        err << "sabrimo-calc: " << error.Message() << '\n' << CommandTable::UsageText(CalcOptions::Command()) << '\n';
        return 2;
    }
    if (options.answer == QLatin1String("help")) {
        WriteOut(out, CommandTable::HelpText(CalcOptions::Command()));
        return 0;
    }
    if (options.answer == QLatin1String("version")) {
        WriteOut(out, CommandTable::VersionText(CalcOptions::Command()) + u'\n');
        return 0;
    }
    // The first run that reads the files makes the user's data folder, as
    // the windows do (an answer or a mistake on the command line copies
    // nothing). A folder that cannot be made or is not the user's alone ends
    // the run: its files would be another user's, or the defaults would be
    // taken for the user's settings. Examples that could not be copied on a
    // first start leave the run without the files it was to read (the
    // windows go on, their fields to be filled in): it ends with the copy's
    // reason, not with what the design values make of an empty table. A run
    // given every file it reads leaves the folder alone.
    if (ReadsFileFolder(options)) {
        if (const QString notCopied = AppPaths::PrepareFileFolder(); !notCopied.isEmpty())
            throw TSabrimoError(notCopied);
    }
    // Nothing is written until the whole calculation has succeeded, so a
    // failed run never leaves half a table on standard output.
    QString csv;
    Calculate(options, csv, err);
    const QByteArray& mark = FormOf(options).byteOrderMark;
    if (out.write(mark) != mark.size())
        throw TSabrimoError(kOutputLost);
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
