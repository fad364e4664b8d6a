#include "platform/MemoryGuard.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr std::uint64_t kUnknown = std::numeric_limits<std::uint64_t>::max();

std::uint64_t PhysicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return kUnknown;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

// MemAvailable counts the page cache the kernel can give back, which free
// memory alone does not.
std::uint64_t SystemAvailableBytes()
{
    std::FILE* const file = std::fopen("/proc/meminfo", "re");
    if (!file)
        return PhysicalMemoryBytes();
    std::uint64_t available = kUnknown;
    char line[256];
    unsigned long long kib = 0;
    while (std::fgets(line, sizeof line, file)) {
        if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1) {
            available = static_cast<std::uint64_t>(kib) * 1024;
            break;
        }
    }
    std::fclose(file);
    return available == kUnknown ? PhysicalMemoryBytes() : available;
}

// The address space left under `ulimit -v`: the limit less the size of
// every mapping the process holds now (the first figure of statm, in pages).
std::uint64_t AddressSpaceRoom()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kUnknown;
    std::FILE* const file = std::fopen("/proc/self/statm", "re");
    if (!file)
        return limit.rlim_cur;
    unsigned long long pages = 0;
    const bool read = std::fscanf(file, "%llu", &pages) == 1;
    std::fclose(file);
    const std::uint64_t mapped = read ? static_cast<std::uint64_t>(pages) * sysconf(_SC_PAGE_SIZE) : 0;
    return mapped >= limit.rlim_cur ? 0 : limit.rlim_cur - mapped;
}

}

std::uint64_t AvailableMemoryBytes()
{
    return std::min(SystemAvailableBytes(), AddressSpaceRoom());
}
