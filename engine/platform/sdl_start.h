// Local to the engine; games use engine/platform/window.h.
// Starting SDL, and saying plainly why a program cannot run when there is no display.
#pragma once
#include <cstdint>
#include <string>

// Starts the SDL subsystems of flags (SDL_INIT_*), video among them, the way every
// program does: only X11 unless the user names a driver. Empty when they started;
// otherwise the cause in one line, and nothing is left started.
std::string startSdlVideo(uint32_t flags);
// Starts SDL's timer and video, and its audio where there is a sound device (without one
// the program runs on in silence). When video cannot start, prints one line naming the
// cause, prefixed with program, and ends the program with status 1.
void startSdlOrExit(const std::string& program);
