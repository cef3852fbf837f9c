// The glitch jitter drawing shakes its vertices by: mostly nothing, now and then a small
// offset, in bursts that follow a slow sine of the running game's ticks.
#pragma once
#include <cstdint>

extern int32_t jitterCounter;
// A small random offset, usually 0: about one call in ten gives a value in [-1, 1]
// scaled by how far a slow sine of the tick count rises above 0.95.
float glitchJitterAt(uint32_t ticks);
