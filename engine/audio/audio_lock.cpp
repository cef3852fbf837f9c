/*
 * One function-local recursive mutex, created on first use and shared by every AudioLock.
 */
#include "engine/audio/audio_lock.h"

std::recursive_mutex& audioMutex() {
    static std::recursive_mutex m;
    return m;
}
