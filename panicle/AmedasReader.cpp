#include "panicle/AmedasReader.h"

#include "panicle/AmedasDownload.h"

#include "leaf/CommaText.h"
#include "leaf/VelFuncs.h"
#include "platform/Cp932.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <QVarLengthArray>

#include <algorithm>
#include <vector>

namespace AmedasReader {
namespace {

// A ten-year hourly file has close to 90,000 lines: the reader works on
// views of the decoded text, and the table keeps a string only for a text
// it has not seen before.
using TItems = QVarLengthArray<QStringView, 16>;

// A line of the table has a comma and begins with a number: the year of a
// date, or the station number a heading line may begin with. Titles,
// station lines and notes are memo lines.
bool IsTableLine(QStringView line)
{
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // Every line of the table starts with one or two digits, the first not
    // 0: a whole number that is not 0, known without parsing it.
    const bool plainNumber = !line.isEmpty() && line[0] >= u'1' && line[0] <= u'9'
                             && (line.size() == 1 || isDigit(line[1]));
    if (!line.contains(u','))
        return false;
    if (plainNumber)
        return true;
    const QString start = QString::fromRawData(line.data(), std::min<qsizetype>(line.size(), 2));
    return ParseWholeNumber(start, 0) != 0;
}

// The items as CommaText::Split gives them, in one pass over the line:
// the text ends at a NUL character; blanks and control characters around
// items are skipped, an item stops at a comma, blank or control character,
// and a comma that is the text's last character encloses an empty item.
// Returns false, leaving `items` incomplete, when an item begins with a
// double quote: quoted items need their quotes undone.
bool SplitUnquoted(QStringView line, TItems& items)
{
    const QChar* const text = line.data();
    const qsizetype size = line.size();
    const auto atEnd = [&](qsizetype at) { return at >= size || text[at].unicode() == 0; };
    const auto isSpace = [&](qsizetype at) { return text[at].unicode() <= 32; };
    qsizetype pos = 0;
    const auto skipSpaces = [&] {
        while (!atEnd(pos) && isSpace(pos))
            ++pos;
    };
    skipSpaces();
    while (!atEnd(pos)) {
        if (text[pos] == u'"')
            return false;
        const qsizetype start = pos;
        while (pos < size && !isSpace(pos) && text[pos] != u',')
            ++pos;
        items.append(QStringView(text + start, pos - start));
        skipSpaces();
        if (!atEnd(pos) && text[pos] == u',') {
            if (atEnd(pos + 1))
                items.append(QStringView());
            ++pos;
            skipSpaces();
        }
    }
    return true;
}

// Where the five readings stand in a data line, as the heading line names
// them; a column the heading does not name keeps its usual place.
struct TColumns {
    std::array<qsizetype, 5> position{0, 1, 2, 3, 4};
    qsizetype last = 4;
};

TColumns ReadHeading(const TItems& items)
{
    static const std::array<QString, 5> names{QStringLiteral("年月日"), QStringLiteral("時"),
                                              QStringLiteral("降水量"), QStringLiteral("気温"),
                                              QStringLiteral("日照時間")};
    TColumns columns;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Names are matched at the start only, so units may follow ("気温(℃)").
        for (std::size_t column = 0; column < names.size(); ++column) {
            if (items[i].startsWith(names[column]))
                columns.position[column] = i;
        }
    }
    columns.last = *std::max_element(columns.position.begin(), columns.position.end());
    return columns;
}

class TReader {
public:
    TReader(TAmedasData& data, qsizetype lineCount) : m_data(data)
    {
        m_data.memo.clear();
        m_data.rows.clear();
        m_data.missingTemperaturesEmpty = false;
        m_data.rows.reserve(lineCount);
    }

    void Read(QStringView line)
    {
        if (!IsTableLine(line)) {
            m_data.memo.append(line.toString());
            return;
        }
        Split(line);
        if (!m_headingRead) {
            if (m_items.size() < 5)
                throw TSabrimoError(TooFewItems);
            m_columns = ReadHeading(m_items);
            m_headingRead = true;
            return;
        }
        if (m_items.size() <= m_columns.last)
            throw TSabrimoError(TooFewItems);
        std::array<QStringView, 5> row;
        for (std::size_t column = 0; column < row.size(); ++column)
            row[column] = m_items[m_columns.position[column]];
        m_data.rows.append(row);
    }

private:
    void Split(QStringView line)
    {
        m_items.clear();
        if (SplitUnquoted(line, m_items))
            return;
        // The rare line with quoted items goes through the general reading;
        // the items are kept until the next line.
        m_items.clear();
        m_quoted = CommaText::Split(line.toString());
        for (const QString& item : std::as_const(m_quoted))
            m_items.append(item);
    }

    TAmedasData& m_data;
    bool m_headingRead = false;
    TColumns m_columns;
    TItems m_items;
    QStringList m_quoted;
};

// The lines as TextFile::SplitLines gives them, as views of the text; the
// text ends at its first NUL character, found in the same pass.
std::vector<QStringView> LineViews(const QString& text)
{
    std::vector<QStringView> lines;
    const QChar* const begin = text.constData();
    qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = begin[i];
        if (c.unicode() > u'\r' || (c != u'\r' && c != u'\n' && c.unicode() != 0))
            continue;
        if (c.unicode() == 0) {
            size = i;
            break;
        }
        lines.emplace_back(begin + start, i - start);
        if (c == u'\r' && i + 1 < size && begin[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.emplace_back(begin + start, size - start);
    return lines;
}

// A download of the weather agency's page has its heading row before
// anything that the older layout takes for a table line.
void ReadLineViews(const std::vector<QStringView>& lines, TAmedasData& data)
{
    for (std::size_t i = 0; i < lines.size() && !IsTableLine(lines[i]); ++i) {
        if (AmedasDownload::IsHeadingRow(lines[i])) {
            AmedasDownload::Read(lines, static_cast<qsizetype>(i), data);
            return;
        }
    }
    TReader reader(data, static_cast<qsizetype>(lines.size()));
    for (const QStringView line : lines)
        reader.Read(line);
}

}

void ReadLines(const QStringList& lines, TAmedasData& data)
{
    ReadLineViews(std::vector<QStringView>(lines.cbegin(), lines.cend()), data);
}

void ReadFile(const QString& path, TAmedasData& data)
{
    ReadBytes(TextFile::ReadBytes(path, File), data);
}

void ReadBytes(QByteArray bytes, TAmedasData& data)
{
    const QString text = Cp932::DecodeUtf8OrCp932(bytes);
    // The bytes go before the rows are made: a large file's peak is then
    // its text, line views and rows, not its bytes as well.
    bytes = QByteArray();
    // Text after a NUL character is not part of the file's contents: the
    // line views end there.
    ReadLineViews(LineViews(text), data);
}

}
