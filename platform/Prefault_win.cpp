#include "platform/Prefault.h"

// Windows has no call that makes a range of committed pages present ahead
// of the writes; the pages fault in as they are first written.
void PrefaultForWriting(void*, std::size_t) {}
