#include "panicle/WeatherTable.h"

TWeatherTable::TWeatherTable(const QVector<TWeatherRow>& rows)
{
    reserve(rows.size());
    for (const TWeatherRow& row : rows)
        append(row);
}

TWeatherRow TWeatherTable::operator[](qsizetype row) const
{
    TWeatherRow texts;
    for (int column = 0; column < 5; ++column)
        texts[static_cast<std::size_t>(column)] = Text(row, column);
    return texts;
}

void TWeatherTable::append(const TWeatherRow& row)
{
    append(std::array<QStringView, 5>{row[0], row[1], row[2], row[3], row[4]});
}

void TWeatherTable::append(const std::array<QStringView, 5>& items)
{
    std::array<std::uint32_t, 5> numbers;
    for (std::size_t column = 0; column < 5; ++column) {
        // A date holds for 24 rows, and rain and sunshine often stay the
        // same: a text as in the row before needs no lookup.
        if (!m_rows.empty() && Same(m_texts.at(m_rows.back()[column]), items[column]))
            numbers[column] = m_rows.back()[column];
        else
            numbers[column] = ShortOrLongTextNumber(items[column]);
    }
    m_rows.push_back(numbers);
}

void TWeatherTable::resize(qsizetype rows)
{
    m_rows.resize(static_cast<std::size_t>(rows), std::array<std::uint32_t, 5>{});
}

void TWeatherTable::clear()
{
    // The memory of the rows goes with them: a long file read before a
    // short one keeps nothing of its size.
    std::vector<std::array<std::uint32_t, 5>>().swap(m_rows);
    m_texts = QStringList{QString()};
    m_numbers = {{QString(), 0}};
    std::vector<TShort>().swap(m_short);
    m_shortBits = 0;
    m_shortCount = 0;
}

// One to seven ASCII characters (none of them NUL) and their count, each
// in a byte of its own; 0 for any other text.
std::uint64_t TWeatherTable::ShortKey(QStringView text)
{
    const qsizetype size = text.size();
    if (size == 0 || size > 7)
        return 0;
    std::uint64_t key = static_cast<std::uint64_t>(size) << 56;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0 || c > 0x7F)
            return 0;
        key |= static_cast<std::uint64_t>(c) << (8 * i);
    }
    return key;
}

// The slot where the search for `key` starts: Fibonacci hashing, whose
// top bits mix every byte of the key.
std::size_t TWeatherTable::ShortSlot(std::uint64_t key) const
{
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64 - m_shortBits));
}

void TWeatherTable::GrowShort()
{
    std::vector<TShort> old;
    old.swap(m_short);
    m_shortBits = m_shortBits == 0 ? 10 : m_shortBits + 1;
    m_short.resize(std::size_t{1} << m_shortBits);
    const std::size_t mask = m_short.size() - 1;
    for (const TShort& entry : old) {
        if (entry.key == 0)
            continue;
        std::size_t slot = ShortSlot(entry.key);
        while (m_short[slot].key != 0)
            slot = (slot + 1) & mask;
        m_short[slot] = entry;
    }
}

std::uint32_t TWeatherTable::ShortOrLongTextNumber(QStringView text)
{
    const std::uint64_t key = ShortKey(text);
    if (key == 0)
        return TextNumber(text);
    if (m_short.empty())
        GrowShort();
    const std::size_t mask = m_short.size() - 1;
    std::size_t slot = ShortSlot(key);
    for (; m_short[slot].key != 0; slot = (slot + 1) & mask) {
        if (m_short[slot].key == key)
            return m_short[slot].number;
    }
    const std::uint32_t number = TextNumber(text);
    m_short[slot] = {key, number};
    if (++m_shortCount * 2 > m_short.size())
        GrowShort();
    return number;
}

std::uint32_t TWeatherTable::TextNumber(QStringView text)
{
    if (const auto found = m_numbers.find(text); found != m_numbers.end())
        return found->second;
    const auto number = static_cast<std::uint32_t>(m_texts.size());
    m_texts.append(text.toString());
    m_numbers.emplace(m_texts.last(), number);
    return number;
}

bool operator==(const TWeatherTable& a, const TWeatherTable& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype row = 0; row < a.size(); ++row) {
        for (int column = 0; column < 5; ++column) {
            if (a.Text(row, column) != b.Text(row, column))
                return false;
        }
    }
    return true;
}
