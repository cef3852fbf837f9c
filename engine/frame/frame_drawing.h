// Drawing that follows the running state: the glitch jitter, whose slow sine runs on the
// state's ticks; and the reset of every piece of drawing state, the overlay's with them.
#pragma once
#include <cstdint>

extern int32_t jitterCounter;
// A small random offset, usually 0: about one call in ten gives a value in [-1, 1]
// scaled by how far a slow sine of the tick count rises above 0.95. The ticks are the
// running state's, or the profile's jitterTicks hook's.
float glitchJitter();
// Jitter counter, billboard, noise overlay and screenshot numbering back to their
// start values (tests).
void resetDrawingState();
