// Drawing that follows the running state: the glitch jitter at the running state's ticks;
// and the reset of every piece of drawing state, the overlay's with them.
#pragma once
#include <cstdint>

#include "engine/gfx/glitch_jitter.h"  // jitterCounter, glitchJitterAt

// glitchJitterAt the running state's ticks, or the profile's jitterTicks hook's.
float glitchJitter();
// Jitter counter, billboard, noise overlay and screenshot numbering back to their
// start values (tests).
void resetDrawingState();
