/*
 * Holds one record's two lesion series, which the constructor sizes once by generation count, and
 * its daily damage series, which is resized whenever MaxDays or DayInterval changes. Every size is
 * checked against memory before it is allocated, and an allocation failure is turned into the
 * program's out-of-memory error. Budget adds up the same sizes so that callers can test a plan
 * before making any records.
 */
#include "leaf/VelBlastCount.h"

#include "platform/ExtendedMath.h"
#include "platform/MemoryBudget.h"
#include "platform/SabrimoError.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

std::int32_t CheckedGenerationCount(std::int32_t count)
{
    if (count < 0)
        throw TSabrimoError(PlatformMessages::RangeCheck);
    // Both lesion series are tested together before either is allocated.
    RequireMemory(2 * static_cast<std::uint64_t>(count), sizeof(long double));
    return count;
}

}

TBlastCount::TBlastCount(QString name, std::int32_t generationCount, long double border)
    : Name(std::move(name)), GenerationCount(CheckedGenerationCount(generationCount)), Border(border)
{
    try {
        m_lesions.assign(static_cast<std::size_t>(GenerationCount), 0.0L);
        m_lesionsNoResistance.assign(static_cast<std::size_t>(GenerationCount), 0.0L);
    } catch (const std::bad_alloc&) {
        throw TSabrimoError(PlatformMessages::OutOfMemory);
    }
}

void TBlastCount::Budget(TMemoryBudget& budget, std::int64_t generationCount, std::int64_t dayCount)
{
    budget.Add(1, sizeof(TBlastCount));
    // Negative counts are clamped to 0, so a bad count adds only the record itself.
    budget.Add(2 * static_cast<std::uint64_t>(std::max<std::int64_t>(generationCount, 0)), sizeof(long double));
    budget.Add(static_cast<std::uint64_t>(std::max<std::int64_t>(dayCount, 0)), sizeof(long double));
}

std::int32_t TBlastCount::DayCountOf(std::uint16_t maxDays, std::uint16_t dayInterval)
{
    // Example: 30 days at an interval of 5 gives 30 / 5 + 1 = 7 steps, covering days 0, 5, …, 30.
    return dayInterval == 0 ? 0 : maxDays / dayInterval + 1;
}

long double TBlastCount::LastLesions() const
{
    return m_lesions.empty() ? 0.0L : m_lesions.back();
}

long double TBlastCount::TransformedLesions() const
{
    const long double v = LastLesions();
    // Example: for v = e² the log is 2, so the result is 2 × 5.0029 − 1.5007 = 8.5051.
    if (v > 2.0L)
        return ExtendedMath::Sub(ExtendedMath::Mul(ExtendedMath::Ln(v), 5.0029L), 1.5007L);
    return v;
}

std::int32_t TBlastCount::DayCount() const
{
    return DayCountOf(m_maxDays, m_dayInterval);
}

void TBlastCount::SetMaxDays(std::uint16_t maxDays)
{
    m_maxDays = maxDays;
    ResizeDamageRates();
}

void TBlastCount::SetDayInterval(std::uint16_t dayInterval)
{
    m_dayInterval = dayInterval;
    ResizeDamageRates();
}

void TBlastCount::ResizeDamageRates()
{
    const auto count = static_cast<std::size_t>(DayCount());
    RequireMemory(count, sizeof(long double));
    try {
        // resize keeps the existing leading entries and fills any new ones with 0.
        m_damageRates.resize(count, 0.0L);
    } catch (const std::bad_alloc&) {
        throw TSabrimoError(PlatformMessages::OutOfMemory);
    }
}
