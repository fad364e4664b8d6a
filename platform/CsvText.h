#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Comma-separated values as RFC 4180 writes them.
namespace CsvText {

// How a CSV file's text becomes bytes: UTF-8, led by `byteOrderMark`,
// each record ended by `lineEnd`.
struct Form {
    QByteArray byteOrderMark;
    QString lineEnd;
};

// For scripts and R: no mark, LF.
inline const Form PlainForm{QByteArray(), QStringLiteral("\n")};
// For spreadsheets: Excel reads a CSV file as UTF-8 only after a
// byte-order mark (without one, in the system's code page, which garbles
// every Japanese name), and ends records with CR LF.
inline const Form SpreadsheetForm{QByteArrayLiteral("\xEF\xBB\xBF"), QStringLiteral("\r\n")};

// A field is enclosed in double quotes, inner quotes doubled, when it holds
// a comma, a double quote, a line break, or a leading or trailing blank
// that a reader would otherwise trim.
QString Field(const QString& text);

// `text` in double quotes, inner quotes doubled: how RFC 4180, and
// spreadsheets pasting tab-separated text, enclose a field.
QString Quoted(const QString& text);

// Whether a spreadsheet would take a text cell for a formula ("=", "+",
// "-", "@") or drop its first character (a tab, a CR): a name from a shared
// scenario such as "=HYPERLINK(...)" must not run when the file is opened.
bool LooksLikeFormula(const QString& text);

// A text cell (a name, a title, a heading; never a number, which a reader
// must get back as a number): one that looks like a formula is led by a
// single quote and enclosed in double quotes, so that a spreadsheet shows
// it as the text it is ("'=1+1" shows =1+1); any other is Field(text).
QString TextField(const QString& text);

// The fields of one record joined with commas, without a line end: values
// as they stand (Field), or text cells (TextField).
QString Record(const QStringList& fields);
QString TextRecord(const QStringList& fields);

// Tab-separated text as spreadsheets paste it: a field is quoted only when
// it holds a tab, a line break or a double quote; a text cell that looks
// like a formula is led by a single quote and quoted, as in TextField.
QString TabField(const QString& text);
QString TabTextField(const QString& text);
QString TabRecord(const QStringList& fields);
QString TabTextRecord(const QStringList& fields);

}
