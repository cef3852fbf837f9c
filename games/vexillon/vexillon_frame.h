// vexillon's program frame: no GameState, one typing game from start-up to exit, its own
// loop of events, ticks and frames composed from the engine's pieces. Main thread.
#pragma once
#include <cstdint>

struct InputEvent;

namespace vexillon {

// A key press while the game has the focus: Return and Space finish the word in phases 0
// and 2, Escape goes to the game in every phase, Print Screen takes a picture, and any
// other key types the low byte of its character in phases 0 and 2.
void handleKey(int32_t key, int32_t unicode);
// One input event; false for the window's close, which ends the loop at once. A key
// pressed while the focus was just lost only gives the focus back.
bool handleEvent(const InputEvent& event);

// Once the window is open: the frame's own GL state over the engine's (no culling, no
// depth test, additive blending by default) and the one model, "monster", from the asset
// root. Needs a GL context.
void prepareVideo();

// The program: start-up, the loop, shutdown; the exit status (1 without a corpus).
int programMain();

}  // namespace vexillon
