#include "leaf/CommaText.h"

#include "platform/Cp932.h"

#include <algorithm>
#include <limits>

namespace CommaText {
namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kComma = u',';

// Blanks and control characters; code 0 never reaches the scanner because
// it ends the text.
bool IsSpace(QChar c)
{
    return c.unicode() <= 32;
}

bool NeedsQuotes(const QString& item)
{
    for (const QChar c : item) {
        if (c.unicode() <= 32 || c == kQuote || c == kComma)
            return true;
    }
    return false;
}

QString Quoted(const QString& item)
{
    QString text = item;
    text.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + text + kQuote;
}

// Reads a quoted item starting at the opening quote at `pos`; leaves `pos`
// just after the closing quote, or at the end when the quote is never closed.
QString ReadQuoted(const QString& text, qsizetype& pos)
{
    QString item;
    ++pos;
    while (pos < text.size()) {
        const QChar c = text[pos++];
        if (c != kQuote) {
            item += c;
            continue;
        }
        if (pos < text.size() && text[pos] == kQuote) {
            item += kQuote;
            ++pos;
            continue;
        }
        break;
    }
    return item;
}

QString ReadUnquoted(const QString& text, qsizetype& pos)
{
    const qsizetype start = pos;
    while (pos < text.size() && !IsSpace(text[pos]) && text[pos] != kComma)
        ++pos;
    return text.mid(start, pos - start);
}

void SkipSpaces(const QString& text, qsizetype& pos)
{
    while (pos < text.size() && IsSpace(text[pos]))
        ++pos;
}

}

QString Join(const QStringList& items)
{
    if (items.size() == 1 && items.front().isEmpty())
        return QStringLiteral("\"\"");
    QStringList written;
    written.reserve(items.size());
    for (const QString& item : items)
        written.append(NeedsQuotes(item) ? Quoted(item) : item);
    return written.join(kComma);
}

QStringList Split(const QString& source)
{
    return Split(source, std::numeric_limits<qsizetype>::max());
}

QStringList Split(const QString& source, qsizetype maxItems)
{
    const qsizetype terminator = source.indexOf(QChar(0));
    const QString text = terminator < 0 ? source : source.left(terminator);

    QStringList items;
    qsizetype pos = 0;
    SkipSpaces(text, pos);
    while (pos < text.size() && items.size() < maxItems) {
        items.append(text[pos] == kQuote ? ReadQuoted(text, pos) : ReadUnquoted(text, pos));
        SkipSpaces(text, pos);
        if (pos < text.size() && text[pos] == kComma) {
            // Only a comma that is the text's very last character is followed
            // by an item of its own; otherwise the loop reads what comes next.
            if (pos + 1 == text.size() && items.size() < maxItems)
                items.append(QString());
            ++pos;
            SkipSpaces(text, pos);
        }
    }
    return items;
}

QStringList SplitCp932(const QByteArray& line, qsizetype maxItems)
{
    Cp932::TLineDecoder decoder;
    if (maxItems >= line.size())
        return Split(decoder.Decode(line), maxItems);
    // The first maxItems items are settled once one more item has begun, so
    // a long line is decoded a piece at a time until that happens. A piece
    // may end inside a character; that U+FFFD falls in an item not kept.
    for (qsizetype length = 4096; length < line.size(); length *= 4) {
        QStringList items = Split(decoder.Decode(line.left(length)), maxItems + 1);
        if (items.size() > maxItems) {
            items.removeLast();
            return items;
        }
    }
    return Split(decoder.Decode(line), maxItems);
}

void LoadInto(QStringList& cells, const QStringList& items)
{
    const qsizetype count = std::min(cells.size(), items.size());
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i >= count)
            cells[i].clear();
        else
            cells[i] = items[i].isEmpty() ? QStringLiteral(" ") : items[i];
    }
}

}
