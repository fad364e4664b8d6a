#include "scenario/Scenario.h"

#include "leaf/CommaText.h"
#include "leaf/InheritTable.h"
#include "panicle/PanicleSettings.h"
#include "platform/Cp932.h"
#include "platform/DateTimeText.h"
#include "platform/FileName.h"
#include "platform/IniFile.h"
#include "platform/NumberParse.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace Scenario {
namespace {

const QString kTableSection = QStringLiteral("Inherit");
const QString kGenerations = QStringLiteral("G");
const QString kEqualMixture = QStringLiteral("Toryo");
const QString kLowTemperature = QStringLiteral("LowTemp");
const QString kTitleToPanicle = QStringLiteral("TitleToPanicle");
const QString kQuotedTitle = QStringLiteral("QuotedTitle");
const QString kLineCount = QStringLiteral("Lines");

QString Switch(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The heading date as the scenario keeps it: "yyyy/mm/dd", or nothing.
QString HeadingDateText(double date)
{
    return date == 0.0 ? QString() : DateTimeText::Format(std::floor(date));
}

// What an INI reader gives back of a value written as it stands: blanks at
// either end are dropped.
QString AsRead(const QString& value, const QString& what)
{
    const QString probe = QStringLiteral("x");
    return IniText::Value(IniText::WithValue({}, probe, probe, value, what), probe, probe).value_or(QString());
}

// The title of a section kept whole: the quoted copy when the title would
// not read back as it is, inserted after the "Title" entry at `at`.
void AddQuotedTitle(QList<TIniEntry>& entries, qsizetype at, const QString& what)
{
    const TIniEntry& title = entries[at];
    if (AsRead(title.value, what) != title.value)
        entries.insert(at + 1, {title.section, kQuotedTitle, u'"' + title.value + u'"'});
}

// The title of a section as it was written: the quoted copy where it is
// the title read with its blanks, else the title read. A title edited by
// hand since leaves its old quoted copy unused.
QString KeptTitle(const TIniFile& file, const QString& section, const QString& title)
{
    const QString quoted = file.ReadString(section, kQuotedTitle, QString());
    if (quoted.size() < 2 || !quoted.startsWith(u'"') || !quoted.endsWith(u'"'))
        return title;
    const QString whole = quoted.mid(1, quoted.size() - 2);
    return AsRead(whole, file.FileName()) == title ? whole : title;
}

// Grid cells as a scenario keeps them: a blank cell (which the grid shows
// as nothing, whether it came from a file as a blank or was never filled)
// is kept empty, so that a scenario read and written again is the same file.
QStringList KeptCells(const QStringList& cells)
{
    QStringList kept = cells;
    for (QString& cell : kept) {
        if (TInheritTable::IsBlank(cell))
            cell.clear();
    }
    return kept;
}

// The scenario of what a settings file (or a scenario file, which has the
// same sections) holds, over the design values.
TScenario FromSettings(const TIniFile& file)
{
    TScenario scenario;
    scenario.leaf = LeafSettings::Designed();
    LeafSettings::Read(file, scenario.leaf);
    PanicleSettings::Values panicle;
    PanicleSettings::Read(file, panicle);
    scenario.panicle = panicle.params;
    scenario.panicleTitle = panicle.title;
    scenario.panicleThreshold = panicle.threshold;
    scenario.headingDate = panicle.headingDate;
    return scenario;
}

// Whether the CP932 text has a section header of that name, compared as
// the settings file compares them.
bool HasSection(const QByteArray& bytes, const QString& section)
{
    for (const QString& line : TextFile::SplitLines(Cp932::Decode(bytes))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')
            && trimmed.mid(1, trimmed.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList TableLines(const QString& tablePath, TextFile::TSource source)
{
    TInheritTable table;
    if (!table.LoadFile(tablePath, source))
        return {};
    if (table.MalformedLine() != 0)
        throw TextFile::NotCp932(tablePath, table.ReadAsUtf8());
    return table.SaveLines();
}

}

TScenario FromFiles(const QString& settingsPath, const QString& tablePath, const QString& G, bool equalMixture,
                    bool lowTemperature, TextFile::TSource source)
{
    const TIniFile settings(settingsPath, TIniFile::SettingsFile, source);
    if (settings.FirstMalformedLine() != 0)
        throw TextFile::NotCp932(settingsPath, settings.ReadAsUtf8());
    TScenario scenario = FromSettings(settings);
    scenario.panicle.lowTemperature = lowTemperature;
    scenario.G = G;
    scenario.equalMixture = equalMixture;
    scenario.tableLines = TableLines(tablePath, source);
    return scenario;
}

namespace {

// Every entry of the scenario's file, in the order it is written.
QList<TIniEntry> Entries(const TScenario& scenario, const QString& what)
{
    // The main window's keys in the order the window shows them, the
    // generation count after A, the equal-mixture switch after Border and
    // the title-handover switch after the title; the panicle window's
    // after the order of its settings section.
    LeafSettings::Values leaf = scenario.leaf;
    leaf.raceCells = KeptCells(leaf.raceCells);
    leaf.ratioCells = KeptCells(leaf.ratioCells);
    QList<TIniEntry> entries = LeafSettings::Entries(leaf);
    entries.insert(3, {LeafSettings::Section, kGenerations, scenario.G});
    entries.insert(5, {LeafSettings::Section, kEqualMixture, Switch(scenario.equalMixture)});
    entries.insert(1, {LeafSettings::Section, kTitleToPanicle, Switch(scenario.titleToPanicle)});
    AddQuotedTitle(entries, 0, what);
    QList<TIniEntry> panicle = PanicleSettings::ParameterEntries(scenario.panicle);
    panicle.insert(3, PanicleSettings::ThresholdEntry(scenario.panicleThreshold));
    panicle.insert(panicle.size() - 1, PanicleSettings::TitleEntry(scenario.panicleTitle));
    AddQuotedTitle(panicle, panicle.size() - 2, what);
    entries += panicle;
    entries.append({PanicleSettings::Section, kLowTemperature, Switch(scenario.panicle.lowTemperature)});
    entries.append(PanicleSettings::HeadingDateEntry(HeadingDateText(scenario.headingDate)));
    for (qsizetype i = 0; i < scenario.tableLines.size(); ++i)
        entries.append({kTableSection, QString::number(i + 1), scenario.tableLines[i]});
    // Last in the file: a file cut short anywhere has lost it, or holds
    // fewer lines than it counts.
    entries.append({kTableSection, kLineCount, QString::number(scenario.tableLines.size())});
    return entries;
}

// The entries every file this program writes holds (a blank-edged title's
// quoted copy is written only for such a title), and the table lines the
// file's own count asks for, that the file lacks: "[section] key, key" for
// each section, joined by "; ". Empty when nothing is missing.
QString MissingKeys(const QByteArray& bytes)
{
    QList<std::pair<QString, QStringList>> missing;
    const auto add = [&missing](const QString& section, const QString& key) {
        if (missing.isEmpty() || missing.back().first != section)
            missing.append({section, {}});
        missing.back().second.append(key);
    };
    for (const TIniEntry& entry : Entries(TScenario{}, QString())) {
        if (!IniText::Value(bytes, entry.section, entry.key))
            add(entry.section, entry.key);
    }
    if (const std::optional<QString> count = IniText::Value(bytes, kTableSection, kLineCount)) {
        const int lines = std::clamp(ParseWholeNumber(*count, 0), 0, TInheritTable::ColCount);
        for (int line = 1; line <= lines; ++line) {
            if (!IniText::Value(bytes, kTableSection, QString::number(line)))
                add(kTableSection, QString::number(line));
        }
    }
    QStringList groups;
    for (const auto& [section, keys] : missing)
        groups.append(QStringLiteral("[%1] %2").arg(section, keys.join(QStringLiteral(", "))));
    return groups.join(QStringLiteral("; "));
}

}

QByteArray Bytes(const TScenario& scenario, const QString& what)
{
    QByteArray bytes;
    for (const TIniEntry& entry : Entries(scenario, what))
        bytes = IniText::WithValue(bytes, entry.section, entry.key, entry.value, what);
    return bytes;
}

TScenario Read(const QString& path, TextFile::TSource source, QString* missingKeys)
{
    if (FileName::Status(path).kind == FileName::TKind::Missing)
        throw TSabrimoError(QStringLiteral("ファイル %1 がありません").arg(FileName::Shown(path)));
    const TIniFile file(path, File, source);
    const QByteArray& bytes = file.Bytes();
    if (file.FirstMalformedLine() != 0)
        throw TextFile::NotCp932(path, file.ReadAsUtf8());
    // The table is what makes a scenario of the keys: a settings file, which
    // has the other sections, would open with no table at all.
    // A file with the scenario's own keys and no table was cut short.
    if (!HasSection(bytes, kTableSection)) {
        if (IniText::Value(bytes, LeafSettings::Section, kGenerations))
            throw TSabrimoError(QStringLiteral("シナリオのファイル %1 は途中で切れています（系統・レース表 [%2] がありません）")
                                    .arg(QDir::toNativeSeparators(path), kTableSection));
        throw TSabrimoError(
            QStringLiteral("ファイル %1 は SABRIMO のシナリオではありません").arg(QDir::toNativeSeparators(path)));
    }

    if (missingKeys)
        *missingKeys = MissingKeys(bytes);
    TScenario scenario = FromSettings(file);
    scenario.G = file.ReadString(LeafSettings::Section, kGenerations, scenario.G);
    scenario.equalMixture = file.ReadString(LeafSettings::Section, kEqualMixture, Switch(false)) == Switch(true);
    scenario.titleToPanicle = file.ReadString(LeafSettings::Section, kTitleToPanicle, Switch(true)) != Switch(false);
    scenario.leaf.title = KeptTitle(file, LeafSettings::Section, scenario.leaf.title);
    scenario.panicleTitle = KeptTitle(file, PanicleSettings::Section, scenario.panicleTitle);
    scenario.panicle.lowTemperature =
        file.ReadString(PanicleSettings::Section, kLowTemperature, Switch(true)) != Switch(false);
    for (int line = 1; line <= TInheritTable::ColCount; ++line) {
        const std::optional<QString> text = IniText::Value(bytes, kTableSection, QString::number(line));
        if (!text)
            break;
        scenario.tableLines.append(*text);
    }
    return scenario;
}

QString MissingKeysText(const QString& missingKeys)
{
    return QStringLiteral("次の項目がありません: %1").arg(missingKeys);
}

void Write(const QString& path, const TScenario& scenario)
{
    TextFile::WriteBytesAtomically(path, Bytes(scenario, FileName::Shown(path)));
}

void Install(const TScenario& scenario, const QString& settingsPath, const QString& tablePath)
{
    // Only what the files do not give already is written, so that a
    // scenario of the program's own state changes neither file.
    const TScenario current = FromFiles(settingsPath, tablePath, scenario.G, scenario.equalMixture,
                                        scenario.panicle.lowTemperature);
    // Grid cells compare as the grids show them, a blank as nothing.
    const auto shown = [](LeafSettings::Values leaf) {
        leaf.raceCells = KeptCells(LeafSettings::RaceCells(CommaText::Join(leaf.raceCells)));
        leaf.ratioCells = KeptCells(LeafSettings::RatioCells(CommaText::Join(leaf.ratioCells)));
        return LeafSettings::Entries(leaf);
    };
    const auto panicle = [](const TScenario& s) {
        return PanicleSettings::ParameterEntries(s.panicle)
            + QList<TIniEntry>{PanicleSettings::ThresholdEntry(s.panicleThreshold), PanicleSettings::TitleEntry(s.panicleTitle)};
    };
    const QList<TIniEntry> want = shown(scenario.leaf) + panicle(scenario);
    const QList<TIniEntry> have = shown(current.leaf) + panicle(current);
    QList<TIniEntry> entries;
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (want[i].value != have[i].value)
            entries.append(want[i]);
    }
    if (scenario.headingDate != current.headingDate)
        entries.append(PanicleSettings::HeadingDateEntry(DateTimeText::Format(scenario.headingDate)));
    // Every value is checked against CP932 before either file is touched.
    for (const TIniEntry& entry : entries)
        Cp932::Encode(entry.value, QDir::toNativeSeparators(settingsPath));
    for (const QString& line : scenario.tableLines)
        Cp932::Encode(line, QDir::toNativeSeparators(tablePath));

    const bool newTable = scenario.tableLines != current.tableLines;
    const std::optional<QByteArray> oldTable = newTable && FileName::Status(tablePath).kind != FileName::TKind::Missing
        ? std::optional<QByteArray>(TextFile::ReadBytes(tablePath, TInheritTable::File))
        : std::nullopt;
    if (newTable)
        TextFile::WriteCp932Lines(tablePath, scenario.tableLines);
    try {
        if (!entries.isEmpty())
            TIniFile(settingsPath).Write(entries);
    } catch (...) {
        // The table goes back as it was; if even that fails, the first
        // error is the one to tell.
        try {
            if (oldTable)
                TextFile::WriteBytesAtomically(tablePath, *oldTable);
            else if (newTable)
                QFile::remove(tablePath);
        } catch (...) {
        }
        throw;
    }
}

QString DisplayName(const TScenario& scenario, const QString& path)
{
    return TInheritTable::IsBlank(scenario.leaf.title) ? QFileInfo(path).fileName() : scenario.leaf.title;
}

QStringList DistinctNames(const QStringList& names, const QStringList& paths)
{
    QStringList distinct = names;
    const auto rename = [&](const std::function<QString(const QFileInfo&)>& place) {
        QHash<QString, int> uses;
        for (const QString& name : distinct)
            ++uses[name];
        for (qsizetype s = 0; s < distinct.size(); ++s) {
            if (uses.value(distinct[s]) < 2)
                continue;
            const QFileInfo file(paths[s]);
            distinct[s] = names[s] == file.fileName() ? place(file) : QStringLiteral("%1 (%2)").arg(names[s], place(file));
        }
    };
    rename([](const QFileInfo& file) { return file.fileName(); });
    rename([](const QFileInfo& file) { return QDir::toNativeSeparators(file.absoluteFilePath()); });
    return distinct;
}

long double PanicleThreshold(const TScenario& scenario)
{
    return ParseNumber(scenario.panicleThreshold, 0);
}

LeafBlastInputs LeafInputs(const TScenario& scenario)
{
    TInheritTable table;
    table.LoadLines(scenario.tableLines);
    LeafBlastInputs inputs = LeafSettings::Inputs(scenario.leaf, table);
    inputs.G = scenario.G;
    inputs.equalMixture = scenario.equalMixture;
    return inputs;
}

bool Calculate(const TScenario& scenario, bool panicle, TResultList& list, TCalculationProgress* progress)
{
    if (!CalculateLeafBlast(LeafInputs(scenario), list, progress))
        return false;
    RemoveUnnamedRecords(list);
    return !panicle || CalculatePanicle(list, ConvertPanicleTexts(scenario.panicle), progress);
}

}
