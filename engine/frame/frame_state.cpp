#include "engine/frame/frame_state.h"

#include "engine/base/profile.h"

std::atomic<int32_t> menuSelection{0};
std::atomic<int32_t> gamePhase{0};

GameState* currentState = nullptr;
bool playThrough = true;
bool quitRequested = false;
bool focusLost = false;
uint32_t frameTime = 0, previousFrameTime = 0;
float mouseX = 0, mouseY = 0;
int32_t bestScore = 0;

void resetFrameState() {
    menuSelection = 0;
    gamePhase = 0;
    currentState = nullptr;
    playThrough = profile.settings.states.onFinished == OnFinished::PlayThrough;
    quitRequested = false;
    focusLost = false;
    frameTime = previousFrameTime = 0;
    mouseX = mouseY = 0;
    bestScore = 0;
}
