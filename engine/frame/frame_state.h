// The frame's running state: the state that runs, its phase, the menu's choice, the loop's
// clock, the pointer and the best score. Main thread unless a line says otherwise.
#pragma once
#include <atomic>
#include <cstdint>

class GameState;

// Read by the launcher's music step on the audio thread, so single words and atomic; the
// main thread changes menuSelection under the audio lock.
extern std::atomic<int32_t> menuSelection;
// The running game's scene or phase: startGame sets 0, the game changes it, the launcher's
// music step reads it on the audio thread.
extern std::atomic<int32_t> gamePhase;

extern GameState* currentState;
extern bool playThrough;
extern bool quitRequested;
extern bool focusLost;
extern uint32_t frameTime, previousFrameTime;
// The pointer, y from the bottom, as of the last motion event the loop handled.
extern float mouseX, mouseY;
extern int32_t bestScore;

// Puts the frame's state back to its start values; resetEngineState calls it.
void resetFrameState();
