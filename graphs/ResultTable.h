#pragma once

#include "leaf/LeafBlast.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The values behind a result graph as a table for a spreadsheet: a first
// column that counts the rows, then one column per record of the list (the
// field total first), headed by the record's name. A record with fewer
// values than the longest one leaves the rest of its column empty.
struct TResultTable {
    QStringList Headings;
    std::vector<QStringList> Rows; // each as long as Headings
};

// `rows` rows, each starting with rowLabel(k) under `firstHeading`, beside
// one column per heading: value(column, k) written as the records' values
// are, or left empty where it gives none.
TResultTable ValueColumns(const QString& firstHeading, const QStringList& headings, std::int64_t rows,
                          const std::function<QString(std::int64_t)>& rowLabel,
                          const std::function<std::optional<long double>(qsizetype, std::int64_t)>& value);

// One row per infection generation, "世代" 1..G, with the lesion counts
// the leaf-blast graph draws (LesionsNoResistance), each column headed by
// the record's name and LesionsNoResistanceCaption.
TResultTable LeafResultTable(const TResultList& list);

// One row per day step with the damaged-grain rates: "日" with the day
// number k × the day interval, or "年月日" with the date yyyy/mm/dd counted
// from startDate (a date serial) when it is not 0. The day interval is the
// one of the record with the most day steps.
TResultTable PanicleResultTable(const TResultList& list, double startDate);

// Tab-separated, as spreadsheets copy and paste: every line ends with
// CR LF; a field holding a tab, a line break or a double quote is enclosed
// in double quotes with its inner quotes doubled. The headings are text
// cells: one that a spreadsheet would take for a formula is kept as text
// (CsvText::TabTextField); the values are written as they stand.
QString TabSeparatedText(const TResultTable& table);

// RFC 4180 comma-separated in the spreadsheet form (CsvText::SpreadsheetForm:
// UTF-8 with a byte-order mark, which lets a spreadsheet read the Japanese
// names, and CR LF after every record), as sabrimo-calc --excel writes it;
// the headings as text cells (CsvText::TextField).
QByteArray CsvBytes(const TResultTable& table);

// The suggested name of an exported file: its non-blank parts (the
// calculation title, what the file holds, the record's name) joined by "_"
// ("SABRIMO" when every part is blank), then "." and the extension. Blanks
// and control characters at either end of a part are dropped; characters
// that cannot stand in a file name (/ \ : * ? " < > | and control
// characters) become "_", so no part can lead the file into another
// folder; dots at the start become "_", so the file is never hidden.
QString ExportFileName(const QStringList& parts, const QString& extension);
