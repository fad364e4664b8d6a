/*
 * Keeps a saturating byte sum and compares it with the memory measured when the budget is made;
 * Require throws once the sum no longer fits.
 */
#include "platform/MemoryBudget.h"

#include "platform/SabrimoError.h"

#include <limits>

namespace {

constexpr std::uint64_t kBeyondAnyMemory = std::numeric_limits<std::uint64_t>::max();

}

TMemoryBudget::TMemoryBudget() : TMemoryBudget(AvailableMemoryBytes()) {}

TMemoryBudget::TMemoryBudget(std::uint64_t availableBytes) : m_available(availableBytes) {}

void TMemoryBudget::Add(std::uint64_t count, std::uint64_t itemSize)
{
    // Checked by division before multiplying: when count times itemSize would pass the room left
    // below the ceiling, the sum saturates instead of wrapping round. An itemSize of 0 adds
    // nothing.
    if (itemSize != 0 && count > (kBeyondAnyMemory - m_bytes) / itemSize)
        m_bytes = kBeyondAnyMemory;
    else
        m_bytes += count * itemSize;
}

bool TMemoryBudget::Fits() const
{
    return m_bytes != kBeyondAnyMemory && m_bytes <= m_available;
}

void TMemoryBudget::Require() const
{
    if (!Fits())
        throw TSabrimoError(PlatformMessages::OutOfMemory);
}
