// The lock the audio callback holds while it mixes. The main thread holds it around every
// change to data the callback reads; code running inside the callback (music hooks) is
// already under it, and the lock is recursive so shared helpers may take it again.
#pragma once
#include <mutex>

std::recursive_mutex& audioMutex();

class AudioLock {
public:
    AudioLock() { audioMutex().lock(); }
    ~AudioLock() { audioMutex().unlock(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};
