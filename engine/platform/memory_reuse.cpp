#include "engine/platform/memory_reuse.h"

#include <malloc.h>

namespace {
// Beyond any heap these programs grow: freed memory is never handed back while they run.
constexpr int kTrimThreshold = 1 << 30;
// Each growth of the heap asks for this much more than it needs, so a frame whose
// allocations climb a little higher than the last does not grow it again.
constexpr int kTopPad = 16 << 20;
}  // namespace

void keepFreedMemory() {
    // Software GL allocates a large block for every draw call and frees it when the call
    // is done. By default the C library gives freed memory at the top of the heap back to
    // the system at once, so the next draw grows the heap again and the kernel faults the
    // block in page by page: about a hundred heap growths a frame in the busiest games,
    // and most of the main thread's time. Kept, the memory is simply reused; what stays
    // resident is the program's own peak, which it reaches anyway.
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    mallopt(M_TOP_PAD, kTopPad);
}
