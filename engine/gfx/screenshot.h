// The engine's loop, and a program that runs its own (skerry, vexillon, through
// engine/frame/main_loop.h), use it. Print Screen: the picture is taken from the back buffer at the end of the frame's
// drawing, because software GL reads the front buffer back as black after a swap.
#pragma once
#include <cstdint>
#include <string>

// The number of the next screenshot file; 0 at every start, so files are overwritten.
extern int32_t screenshotCounter;

// Print Screen was pressed; the picture is taken at the end of this frame's drawing.
void requestScreenshot();
// Called by the frame just before the swap; saves one file per pending request.
void takePendingScreenshot();
// Saves the back buffer now as "screen<n>.png" (".tga" in the programs that use it) in
// the working directory. The counter advances even when the file cannot be written; then
// one line on stderr says why, and no file of that name is cut or left half written.
void saveScreenshot();
std::string screenshotFileName(int32_t number);
// Forgets pending requests and restarts the numbering (tests).
void resetScreenshots();
