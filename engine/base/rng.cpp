/*
 * Keeps one file-scope std::mt19937 behind one mutex; operator(), fill and seed each take that
 * lock before touching the generator, so the main and audio threads never draw at once, and
 * randomInt maps one draw into 0..n-1.
 */
#include "engine/base/rng.h"

#include <mutex>
#include <random>

namespace {
std::mt19937 generator;
std::mutex generatorMutex;
}  // namespace

Rng rng;

uint32_t Rng::operator()() {
    std::lock_guard<std::mutex> hold(generatorMutex);
    return static_cast<uint32_t>(generator());
}

void Rng::fill(uint32_t* out, size_t count) {
    std::lock_guard<std::mutex> hold(generatorMutex);
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint32_t>(generator());
}

void Rng::seed(uint32_t s) {
    std::lock_guard<std::mutex> hold(generatorMutex);
    generator.seed(s);
}

// An n of 0 gives 0 instead of dividing by zero; otherwise the remainder of a draw, e.g. a draw of
// 10 with n 3 gives 1.
uint32_t randomInt(uint32_t n) { return n == 0 ? 0 : rng() % n; }
