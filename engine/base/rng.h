// The one random generator of engine and games. Both the main thread and the audio
// thread draw from it, so every draw is serialised.
#pragma once
#include <cstddef>
#include <cstdint>

struct Rng {
    uint32_t operator()();
    // The next count values, as count calls would give them, under one hold of the lock:
    // for code that draws thousands of values a frame.
    void fill(uint32_t* out, size_t count);
    void seed(uint32_t s);
};

extern Rng rng;

uint32_t randomInt(uint32_t n);
