// The one random generator of engine and games. Both the main thread and the audio
// thread draw from it, so every draw is serialised.
#pragma once
#include <cstdint>

struct Rng {
    uint32_t operator()();
    void seed(uint32_t s);
};

extern Rng rng;

uint32_t randomInt(uint32_t n);
