/*
 * Backs AudioLock with one shared recursive mutex, a release hook and per-thread hold counts.
 */
#include "engine/base/audio_lock.h"

std::recursive_mutex& audioMutex() {
    static std::recursive_mutex m;
    return m;
}

void (*audioLockReleasing)() = nullptr;

int& audioLockDepth() {
    // Each thread gets its own counter, so it counts only that thread's holds.
    thread_local int depth = 0;
    return depth;
}
