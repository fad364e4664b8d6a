#pragma once

#include <cstddef>

// Makes the pages of a large buffer that is about to be written whole
// present in one call, instead of one page fault for each page as it is
// first written: on a virtual machine a page fault costs more than writing
// the page. Small buffers, and kernels without the call, are left to fault
// as usual; nothing is changed but the timing.
void PrefaultForWriting(void* data, std::size_t size);
