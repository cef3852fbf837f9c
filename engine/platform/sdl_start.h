// Local to the engine; games use engine/platform/window.h.
// Starting SDL, and saying plainly why a program cannot run when there is no display.
#pragma once
#include <string>

// Starts SDL's timer and video, and its audio where there is a sound device (without one
// the program runs on in silence). When video cannot start, prints one line naming the
// cause, prefixed with program, and ends the program with status 1.
void startSdlOrExit(const std::string& program);
