#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class TMemoryBudget;

// The results of one line of the mixture, or of the whole field ("合計"):
// two lesion series over the infection generations and the damaged-grain
// rates over the days after heading. Reads outside a series give 0 and
// writes outside it are ignored, so the graphs and the panicle model can
// walk any range without checks of their own.
class TBlastCount {
public:
    // A negative generation count cannot size the series and fails with a
    // range error; a count too large for memory with "メモリが足りません".
    TBlastCount(QString name, std::int32_t generationCount, long double border);

    // Adds to `budget` what one record of `generationCount` generations
    // and `dayCount` day steps holds: its three series and itself (its
    // name aside, which is short or counted by the caller).
    static void Budget(TMemoryBudget& budget, std::int64_t generationCount, std::int64_t dayCount);
    // The most day steps a record can have: MaxDays 65535 at a DayInterval of 1.
    static constexpr std::int32_t MostDays = 65536;
    // The day steps of MaxDays `maxDays` at DayInterval `dayInterval`.
    static std::int32_t DayCountOf(std::uint16_t maxDays, std::uint16_t dayInterval);

    const QString Name;
    const std::int32_t GenerationCount;
    const long double Border;

    std::uint16_t MaxDays() const { return m_maxDays; }
    std::uint16_t DayInterval() const { return m_dayInterval; }

    long double GetLesions(std::int32_t i) const { return Read(m_lesions, i); }
    void SetLesions(std::int32_t i, long double v) { Write(m_lesions, i, v); }
    long double GetLesionsNoResistance(std::int32_t i) const { return Read(m_lesionsNoResistance, i); }
    void SetLesionsNoResistance(std::int32_t i, long double v) { Write(m_lesionsNoResistance, i, v); }
    long double GetDamageRate(std::int32_t i) const { return Read(m_damageRates, i); }
    void SetDamageRate(std::int32_t i, long double v) { Write(m_damageRates, i, v); }

    // The last generation's count; 0 for a record without generations.
    long double LastLesions() const;
    // The lesion figure of the panicle model: 5.0029 ln v - 1.5007 above a
    // last count v of 2, v itself up to 2 (the curve drops there).
    long double TransformedLesions() const;

    // MaxDays div DayInterval + 1 day steps, none while DayInterval is 0.
    std::int32_t DayCount() const;
    // Both resize the daily series to the new DayCount, keeping the values
    // of the entries that remain.
    void SetMaxDays(std::uint16_t maxDays);
    void SetDayInterval(std::uint16_t dayInterval);

private:
    // Inline: the models read and write every generation through these.
    static long double Read(const std::vector<long double>& series, std::int32_t i)
    {
        return i >= 0 && static_cast<std::size_t>(i) < series.size() ? series[static_cast<std::size_t>(i)] : 0.0L;
    }
    static void Write(std::vector<long double>& series, std::int32_t i, long double v)
    {
        if (i >= 0 && static_cast<std::size_t>(i) < series.size())
            series[static_cast<std::size_t>(i)] = v;
    }

    void ResizeDamageRates();

    std::vector<long double> m_lesions;
    std::vector<long double> m_lesionsNoResistance;
    std::vector<long double> m_damageRates;
    std::uint16_t m_maxDays = 0;
    std::uint16_t m_dayInterval = 0;
};
