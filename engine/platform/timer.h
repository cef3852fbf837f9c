// Local to the engine; games use engine/platform/keys.h and window.h.
// Wall-clock time for the frame loop. Main thread.
#pragma once
#include <cstdint>

// Milliseconds since the platform was opened; runMainLoop reads it once per frame.
uint32_t ticksMs();
// runMainLoop, at the end of each frame: gives the processor back for ms milliseconds.
void sleepMs(uint32_t ms);
