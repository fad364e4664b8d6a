#include "platform/MemoryGuard.h"

#include "platform/MemoryBudget.h"

namespace {

// Below this a request is not worth asking the system for: a table of a
// few generations asks for many such blocks.
constexpr std::uint64_t kLookUpFrom = 1024 * 1024;

}

void RequireMemory(std::uint64_t count, std::uint64_t itemSize)
{
    if (itemSize == 0 || count <= kLookUpFrom / itemSize)
        return;
    TMemoryBudget budget;
    budget.Add(count, itemSize);
    budget.Require();
}
