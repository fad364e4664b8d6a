#include "graphs/ResultTable.h"

#include "graphs/LeafGraph.h"
#include "leaf/InheritTable.h"
#include "platform/CsvText.h"
#include "platform/DateTimeText.h"
#include "platform/MemoryBudget.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <functional>

namespace {

// What a row of the table takes at most: the list and its block (a heap
// block's header and the allocator's own word), and per cell its string
// and block with the longest value text (General18: 18 digits, sign,
// point and a four-digit exponent) two bytes a character; in the copied
// or saved text each cell takes that many characters again with its
// separator, and the UTF-8 bytes of a saved file one a character.
constexpr std::uint64_t kBlockBytes = 32;
constexpr std::uint64_t kValueChars = 25;
constexpr std::uint64_t kRowBytes = sizeof(QStringList) + kBlockBytes;
constexpr std::uint64_t kCellBytes = sizeof(QString) + kBlockBytes + 2 * kValueChars;
constexpr std::uint64_t kCellTextBytes = (2 + 1) * (kValueChars + 1);

// One column per record, each record holding `length(record)` values.
TResultTable Columns(const TResultList& list, const QString& firstHeading,
                     const std::function<std::int64_t(const TBlastCount&)>& length,
                     const std::function<QString(std::int64_t)>& rowLabel,
                     const std::function<long double(const TBlastCount&, std::int64_t)>& value)
{
    QStringList headings;
    std::int64_t rows = 0;
    for (const auto& record : list) {
        headings.append(record->Name);
        rows = std::max(rows, length(*record));
    }
    return ValueColumns(firstHeading, headings, rows, rowLabel,
                        [&list, &length, &value](qsizetype column, std::int64_t k) -> std::optional<long double> {
                            const TBlastCount& record = *list[static_cast<std::size_t>(column)];
                            if (k >= length(record))
                                return std::nullopt;
                            return value(record, k);
                        });
}

// Blanks and control characters (code 0-32, as a blank title counts them)
// are dropped at both ends, where a file name would hide them; the rest
// that cannot stand in a name become "_".
QString SafeFileNamePart(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    QString safe = text.mid(first, last - first);
    for (QChar& c : safe) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    return safe;
}

}

TResultTable ValueColumns(const QString& firstHeading, const QStringList& headings, std::int64_t rows,
                          const std::function<QString(std::int64_t)>& rowLabel,
                          const std::function<std::optional<long double>(qsizetype, std::int64_t)>& value)
{
    TResultTable table;
    table.Headings.append(firstHeading);
    table.Headings.append(headings);
    // The table is made to be copied or saved: its rows and their text
    // beside them are asked for before the first row is made.
    TMemoryBudget budget;
    budget.Add(static_cast<std::uint64_t>(std::max<std::int64_t>(rows, 0)),
               kRowBytes + static_cast<std::uint64_t>(table.Headings.size()) * (kCellBytes + kCellTextBytes));
    budget.Require();
    table.Rows.reserve(static_cast<std::size_t>(std::max<std::int64_t>(rows, 0)));
    for (std::int64_t k = 0; k < rows; ++k) {
        QStringList row;
        row.reserve(table.Headings.size());
        row.append(rowLabel(k));
        for (qsizetype column = 0; column < headings.size(); ++column) {
            const std::optional<long double> v = value(column, k);
            row.append(v ? NumberText::General18(*v) : QString());
        }
        table.Rows.push_back(std::move(row));
    }
    return table;
}

TResultTable LeafResultTable(const TResultList& list)
{
    TResultTable table = Columns(
        list, QStringLiteral("世代"), [](const TBlastCount& record) { return std::int64_t{record.GenerationCount}; },
        [](std::int64_t k) { return QString::number(k + 1); },
        [](const TBlastCount& record, std::int64_t k) {
            return record.GetLesionsNoResistance(static_cast<std::int32_t>(k));
        });
    // Each column says which of the two counts the graph drew.
    for (qsizetype column = 1; column < table.Headings.size(); ++column)
        table.Headings[column] = LesionColumn(table.Headings[column], LesionsNoResistanceCaption);
    return table;
}

TResultTable PanicleResultTable(const TResultList& list, double startDate)
{
    int interval = 0;
    std::int32_t longest = 0;
    for (const auto& record : list) {
        if (record->DayCount() > longest) {
            longest = record->DayCount();
            interval = record->DayInterval();
        }
    }
    const QDate start = startDate == 0 ? QDate() : DateTimeText::ToDate(startDate);
    const auto rowLabel = [interval, startDate, start](std::int64_t k) {
        const std::int64_t day = k * interval;
        if (startDate == 0)
            return QString::number(day);
        return start.addDays(day).toString(QStringLiteral("yyyy/MM/dd"));
    };
    return Columns(
        list, startDate == 0 ? QStringLiteral("日") : QStringLiteral("年月日"),
        [](const TBlastCount& record) { return std::int64_t{record.DayCount()}; }, rowLabel,
        [](const TBlastCount& record, std::int64_t k) { return record.GetDamageRate(static_cast<std::int32_t>(k)); });
}

QString TabSeparatedText(const TResultTable& table)
{
    QString text = CsvText::TabTextRecord(table.Headings) + QLatin1String("\r\n");
    for (const QStringList& row : table.Rows)
        text += CsvText::TabRecord(row) + QLatin1String("\r\n");
    return text;
}

QByteArray CsvBytes(const TResultTable& table)
{
    const CsvText::Form& form = CsvText::SpreadsheetForm;
    QString text = CsvText::TextRecord(table.Headings) + form.lineEnd;
    for (const QStringList& row : table.Rows)
        text += CsvText::Record(row) + form.lineEnd;
    return form.byteOrderMark + text.toUtf8();
}

QString ExportFileName(const QStringList& parts, const QString& extension)
{
    QStringList kept;
    for (const QString& part : parts) {
        if (!TInheritTable::IsBlank(part))
            kept.append(SafeFileNamePart(part));
    }
    // Only without anything to name: the program's name rather than a bare extension.
    if (kept.isEmpty())
        kept.append(QStringLiteral("SABRIMO"));
    QString name = kept.join(QLatin1Char('_'));
    for (qsizetype at = 0; at < name.size() && name[at] == u'.'; ++at)
        name[at] = u'_';
    return name + QLatin1Char('.') + extension;
}
