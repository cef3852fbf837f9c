// The frame's running state: the state that runs, its phase, the menu's choice, the loop's
// clock, the pointer and the best score. Main thread unless a line says otherwise.
#pragma once
#include <atomic>
#include <cstdint>

class GameState;

// What the frame shows and where input goes.
enum AppMode : int32_t {
    kMenuMode = 0,   // the menu or title screen; no state runs
    kStateMode = 1,  // currentState runs
};

// An AppMode. Games' music steps may read it on the audio thread, so a single word and
// atomic; change it only through setAppMode, which also tells audio whether a game's
// music runs.
extern std::atomic<int32_t> appMode;
// appMode = mode, and audio's stateMusicRuns with it, under the audio lock. Main thread.
void setAppMode(int32_t mode);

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

// Puts the frame's state back to its start values (appMode the menu's); resetEngineState calls it.
void resetFrameState();
