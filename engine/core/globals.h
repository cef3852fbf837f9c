// Engine globals that describe the screen, the application mode and the loop.
#pragma once
#include <atomic>
#include <cstdint>

class GameState;

// Read by the audio callback to choose the music step, so single words and atomic.
extern std::atomic<int32_t> appMode;
extern std::atomic<int32_t> menuSelection;
extern std::atomic<int32_t> gamePhase;

extern GameState* currentState;
extern bool playThrough;
extern bool quitRequested;
extern bool focusLost;
extern uint32_t frameTime, previousFrameTime;
extern float screenWidth, screenHeight, aspectRatio, lineScale, widthScale;
extern bool windowed, multisampleEnabled;
extern float mouseX, mouseY;
extern int32_t clearMode;
extern float trailAlpha;
extern int32_t bestScore;
// Samples per beat of the running state (the profile's, or from its tempo).
extern uint32_t beatLength;

// Sets the screen size and the values derived from it.
void setScreenSize(float width, float height);
// Puts every engine global back to its start value (tests, and before start-up).
void resetEngineState();
