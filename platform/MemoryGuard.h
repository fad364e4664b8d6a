#pragma once

#include <cstdint>

// Refuses, with "メモリが足りません", an allocation of `count` items of
// `itemSize` bytes that this machine's memory could not hold, before
// anything is allocated; a huge generation count then ends a calculation
// with a message instead of the process being killed.
void RequireMemory(std::uint64_t count, std::uint64_t itemSize);
