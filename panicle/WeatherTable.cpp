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
        if (!m_rows.empty() && m_texts.at(m_rows.back()[column]) == items[column])
            numbers[column] = m_rows.back()[column];
        else
            numbers[column] = TextNumber(items[column]);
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
