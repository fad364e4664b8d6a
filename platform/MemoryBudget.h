#pragma once

#include "platform/MemoryGuard.h"

#include <cstdint>

// What one run (a calculation with what it writes or shows) will hold at
// once, asked for in one place before its first large allocation. Each
// part adds what it takes, as a count of items times the size of one (a
// fact kept next to the code that allocates them); Require refuses the
// whole with "メモリが足りません" when it is more than the memory there is,
// so that a run too large for the machine ends at once instead of growing
// until the system's out-of-memory killer picks a process, perhaps another.
// Sums saturate: a count beyond any memory is refused, never wrapped round.
class TMemoryBudget {
public:
    // The memory the process may still take now (AvailableMemoryBytes).
    TMemoryBudget();
    explicit TMemoryBudget(std::uint64_t availableBytes);

    void Add(std::uint64_t count, std::uint64_t itemSize);
    void AddBytes(std::uint64_t bytes) { Add(bytes, 1); }

    std::uint64_t Bytes() const { return m_bytes; }
    std::uint64_t AvailableBytes() const { return m_available; }
    bool Fits() const;
    // Throws TSabrimoError(PlatformMessages::OutOfMemory) unless it fits.
    void Require() const;

private:
    std::uint64_t m_available;
    std::uint64_t m_bytes = 0;
};
