// The engine's running globals: what the program is showing, the loop's clock and the
// few values games set. Main thread unless a line says otherwise. The screen and how a
// frame starts are drawing's, in engine/gfx/screen.h.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/base/camera.h"

class GameState;

// What the frame shows and where input goes.
enum AppMode : int32_t {
    kMenuMode = 0,   // the menu or title screen; no state runs
    kStateMode = 1,  // currentState runs
};

// Read by the audio callback to choose the music step, so single words and atomic; the
// main thread changes appMode and menuSelection under the audio lock.
extern std::atomic<int32_t> appMode;  // an AppMode
extern std::atomic<int32_t> menuSelection;
// The running game's scene or phase: startGame sets 0, the game changes it, the launcher's
// music step reads it on the audio thread.
extern std::atomic<int32_t> gamePhase;

extern GameState* currentState;
// The running game's camera as the audio listener follows it; written under the audio
// lock, read by the audio thread.
extern Camera sharedCamera;
extern bool playThrough;
extern bool quitRequested;
extern bool focusLost;
extern uint32_t frameTime, previousFrameTime;
// The pointer, y from the bottom, as of the last motion event.
extern float mouseX, mouseY;
extern int32_t bestScore;
// Samples per beat of the running state (the profile's, or from its tempo).
extern uint32_t beatLength;

// Puts these globals back to their start values; resetEngineState (engine/frame) calls
// it together with each layer's own reset.
void resetGlobals();
