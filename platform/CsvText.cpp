/*
 * Writes CSV and tab-separated fields and records as text. Field and TabField decide whether a
 * value needs quotes, and Quoted encloses it with inner quotes doubled. The Text variants first
 * check LooksLikeFormula and send such a cell through Inert. Joined runs the chosen field writer
 * over each value and joins the results with the separator, adding no line end.
 */
#include "platform/CsvText.h"

namespace CsvText {

QString Field(const QString& text)
{
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    // Only an edge blank forces quotes, so " a" becomes "\" a\"" while "a b" stays as it is; empty
    // text stays empty and unquoted.
    const bool quote = text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r')
        || (!text.isEmpty() && (isBlank(text.front()) || isBlank(text.back())));
    return quote ? Quoted(text) : text;
}

QString Quoted(const QString& text)
{
    QString quoted = text;
    // Each quote is doubled before enclosing, so a"b becomes "a""b".
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool LooksLikeFormula(const QString& text)
{
    // Only the first character decides, so "-5" also counts; numbers therefore go through Field,
    // never TextField.
    return !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front());
}

namespace {

// The quote is inside the field's double quotes: a reader that parses the
// file keeps it, and a spreadsheet takes it as the mark of a text cell.
QString Inert(const QString& text)
{
    return Quoted(QLatin1Char('\'') + text);
}

// `field` picks the writer for each value. An empty list and a list holding one empty field both
// give an empty string.
QString Joined(const QStringList& fields, QString (*field)(const QString&), QChar separator)
{
    QStringList written;
    written.reserve(fields.size());
    for (const QString& text : fields)
        written.append(field(text));
    return written.join(separator);
}

}

QString TextField(const QString& text)
{
    return LooksLikeFormula(text) ? Inert(text) : Field(text);
}

QString Record(const QStringList& fields)
{
    return Joined(fields, Field, u',');
}

QString TextRecord(const QStringList& fields)
{
    return Joined(fields, TextField, u',');
}

QString TabField(const QString& text)
{
    // Unlike Field, a comma or an edge blank does not force quotes here.
    const bool quote = text.contains(u'\t') || text.contains(u'\n') || text.contains(u'\r') || text.contains(u'"');
    return quote ? Quoted(text) : text;
}

QString TabTextField(const QString& text)
{
    return LooksLikeFormula(text) ? Inert(text) : TabField(text);
}

QString TabRecord(const QStringList& fields)
{
    return Joined(fields, TabField, u'\t');
}

QString TabTextRecord(const QStringList& fields)
{
    return Joined(fields, TabTextField, u'\t');
}

}
