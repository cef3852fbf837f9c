// The engine's globals: the screen, what the program is showing, the loop's clock and the
// few values games set. Main thread unless a line says otherwise. Games read the screen
// values and write only through the setters below (and gamePhase).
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

// How clearFrame starts a frame.
enum ClearMode : int32_t {
    kClearAll = 0,    // colour and depth
    kClearTrail = 1,  // a black quad of trailAlpha over the last frame, then additive blending
    kClearDepth = 2,  // depth only: the game paints every pixel itself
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
extern float screenWidth, screenHeight, aspectRatio, lineScale, widthScale;
extern bool windowed, multisampleEnabled;
// The pointer, y from the bottom, as of the last motion event.
extern float mouseX, mouseY;
extern int32_t clearMode;  // a ClearMode; set with setClearMode
extern float trailAlpha;
extern int32_t bestScore;
// Samples per beat of the running state (the profile's, or from its tempo).
extern uint32_t beatLength;

// A game's constructor chooses how its frames start; startGame and initVideo set
// kClearAll, and a game that changed it sets it back in its destructor. Takes the audio
// lock, as every change a game makes to engine state does.
void setClearMode(ClearMode mode);

// Sets the screen size and the values derived from it.
void setScreenSize(float width, float height);
// Puts every engine global back to its start value (tests, and before start-up).
void resetEngineState();
