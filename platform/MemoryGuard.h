#pragma once

#include <cstdint>

// The bytes this process may still take: the least of the memory the
// system has available (MemAvailable), the room left under the process's
// address-space limit (RLIMIT_AS less what is mapped now), and physical
// memory where neither can be read.
std::uint64_t AvailableMemoryBytes();

// Refuses, with "メモリが足りません", an allocation of `count` items of
// `itemSize` bytes that the process could not get, before anything is
// allocated; a huge generation count then ends a calculation with a message
// instead of the process being killed. Small requests are not looked up:
// what fails among them is std::bad_alloc, caught at the edge. This is one
// allocation on its own: a run that holds several at once asks
// TMemoryBudget (platform/MemoryBudget.h) for all of them together.
void RequireMemory(std::uint64_t count, std::uint64_t itemSize);
