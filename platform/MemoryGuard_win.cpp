#include "platform/MemoryGuard.h"

#include <windows.h>

#include <algorithm>
#include <limits>

// The least of the physical memory available now and the address space the
// process has left; a job's or the page file's commit limit shows in the
// available page file.
std::uint64_t AvailableMemoryBytes()
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return std::numeric_limits<std::uint64_t>::max();
    return std::min({static_cast<std::uint64_t>(status.ullAvailPhys), static_cast<std::uint64_t>(status.ullAvailVirtual),
                     static_cast<std::uint64_t>(status.ullAvailPageFile)});
}
