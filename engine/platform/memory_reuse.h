// Local to the engine; the platform's start-up (video_mode.cpp) calls it.
// How the program's heap treats the memory it frees.
#pragma once

// Freed memory stays with the program for its next allocations instead of going back to
// the system. Once, before SDL and the GL driver start; there is no undoing it.
void keepFreedMemory();
