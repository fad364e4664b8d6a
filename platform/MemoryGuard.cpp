#include "platform/MemoryGuard.h"

#include "platform/SabrimoError.h"

#include <unistd.h>

#include <limits>

namespace {

std::uint64_t PhysicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}

void RequireMemory(std::uint64_t count, std::uint64_t itemSize)
{
    if (itemSize != 0 && count > PhysicalMemoryBytes() / itemSize)
        throw TSabrimoError(PlatformMessages::OutOfMemory);
}
