// The lock the audio callback holds while it mixes. The main thread holds it around every
// change to data the callback reads; code running inside the callback (music hooks) is
// already under it, and the lock is recursive so shared helpers may take it again.
#pragma once
#include <mutex>

std::recursive_mutex& audioMutex();

// Called, when set, each time a thread is about to let go of its outermost hold: what the
// callback may see next. Tests check there that every change made under the lock is whole.
extern void (*audioLockReleasing)();
// How many holds the calling thread has.
int& audioLockDepth();

class AudioLock {
public:
    AudioLock() {
        audioMutex().lock();
        ++audioLockDepth();
    }
    ~AudioLock() {
        if (--audioLockDepth() == 0 && audioLockReleasing) audioLockReleasing();
        audioMutex().unlock();
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};
