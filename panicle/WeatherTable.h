#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>

// One hourly reading as the weather table shows it: the texts of the date,
// hour, precipitation, temperature and sunshine items, unconverted.
using TWeatherRow = std::array<QString, 5>;

enum TWeatherColumn { wcDate = 0, wcHour = 1, wcPrecipitation = 2, wcTemperature = 3, wcSunshine = 4 };

// The rows of the weather table. A file of many years holds millions of
// hourly rows but few distinct texts: a date repeats for 24 rows, hours,
// temperatures and sunshine recur all through. Each text is kept once and
// a row is the five numbers of its texts, 20 bytes where five strings take
// 120 and a heap block each.
class TWeatherTable {
public:
    TWeatherTable() = default;
    // Plain rows read as a table (rows written by hand, in tests and tools).
    TWeatherTable(const QVector<TWeatherRow>& rows);

    qsizetype size() const { return static_cast<qsizetype>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }

    // The text in `column` of row `row` (from 0).
    const QString& Text(qsizetype row, int column) const
    {
        return m_texts[m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]];
    }
    TWeatherRow operator[](qsizetype row) const;
    TWeatherRow first() const { return (*this)[0]; }
    TWeatherRow last() const { return (*this)[size() - 1]; }

    void append(const TWeatherRow& row);
    // The same for items that are views of the text being read: a string
    // is made only for a text not seen before.
    void append(const std::array<QStringView, 5>& items);
    void reserve(qsizetype rows) { m_rows.reserve(static_cast<std::size_t>(rows)); }
    // Rows added hold empty texts.
    void resize(qsizetype rows);
    void clear();

    friend bool operator==(const TWeatherTable& a, const TWeatherTable& b);

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = TWeatherRow;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TWeatherRow;

        const_iterator(const TWeatherTable* table, qsizetype row) : m_table(table), m_row(row) {}
        TWeatherRow operator*() const { return (*m_table)[m_row]; }
        const_iterator& operator++()
        {
            ++m_row;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_row == other.m_row; }

    private:
        const TWeatherTable* m_table;
        qsizetype m_row;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    std::uint32_t TextNumber(QStringView text);

    // The texts are a few characters long (an hour, a reading, a date):
    // hashing and comparing them in line costs less than the call into Qt's
    // general string functions, which is most of a row's time otherwise.
    static bool Same(QStringView a, QStringView b)
    {
        if (a.size() != b.size())
            return false;
        // A loop, not std::equal, which becomes a call of memcmp.
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }
    struct THash {
        using is_transparent = void;
        std::size_t operator()(QStringView text) const
        {
            // FNV-1a over the UTF-16 units.
            std::uint64_t hash = 14695981039346656037ULL;
            for (const QChar c : text)
                hash = (hash ^ c.unicode()) * 1099511628211ULL;
            return static_cast<std::size_t>(hash);
        }
    };
    struct TEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return Same(a, b); }
    };

    // Most texts are a few ASCII characters (an hour, a reading): such a
    // text, packed into one number, finds its text number in a table of
    // its own (open addressing, at most half full) without hashing its
    // characters; the map answers for the rest.
    struct TShort {
        std::uint64_t key = 0; // 0: an empty slot
        std::uint32_t number = 0;
    };
    static std::uint64_t ShortKey(QStringView text);
    std::size_t ShortSlot(std::uint64_t key) const;
    void GrowShort();
    std::uint32_t ShortOrLongTextNumber(QStringView text);

    std::vector<std::array<std::uint32_t, 5>> m_rows;
    std::vector<TShort> m_short; // a power of two in size, or empty
    int m_shortBits = 0;
    std::size_t m_shortCount = 0;
    QStringList m_texts{QString()}; // number 0 is the empty text
    // The keys share their characters with m_texts.
    std::unordered_map<QString, std::uint32_t, THash, TEqual> m_numbers{{QString(), 0}};
};
