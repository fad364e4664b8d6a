/*
 * Populates, through madvise, the whole pages inside a buffer of 1 MiB or more. The result of
 * madvise is ignored.
 */
#include "platform/Prefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14
#endif

void PrefaultForWriting(void* data, std::size_t size)
{
    constexpr std::size_t kSmallest = 1024 * 1024;
    if (size < kSmallest)
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // Rounds the start up and the end down to page boundaries, so that only pages wholly inside
    // the buffer are touched.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}
