/*
 * Returns a random offset that is mostly zero, with bursts when a sine of the tick count plus a
 * shared call counter rises above 0.95.
 */
#include "engine/gfx/glitch_jitter.h"

#include <cmath>

#include "engine/base/rng.h"

int32_t jitterCounter = 0;

float glitchJitterAt(uint32_t ticks) {
    // Wraps instead of overflowing after two billion calls.
    jitterCounter = static_cast<int32_t>(static_cast<uint32_t>(jitterCounter) + 1u);
    const float s = std::sin(static_cast<float>(ticks) * 0.0001f + static_cast<float>(jitterCounter));
    if (!(s > 0.95f)) return 0;
    const int32_t r = static_cast<int32_t>(rng() % 2001) - 1000;
    // (s - 0.95) * 20 runs from 0 to 1, so s = 0.99 scales the random value in [-1, 1] by 0.8.
    return static_cast<float>(r) * 0.001f * ((s - 0.95f) * 20);
}
