// Wall-clock time for the frame loop. Main thread. The engine's loop uses it, and so does
// a program that runs its own (skerry, vexillon), through engine/frame/main_loop.h.
#pragma once
#include <cstdint>

// Milliseconds since the platform was opened; runMainLoop reads it once per frame.
uint32_t ticksMs();
// runMainLoop, at the end of each frame: gives the processor back for ms milliseconds.
void sleepMs(uint32_t ms);
