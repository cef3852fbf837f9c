/*
 * Holds the frame's shared globals and resets them. appMode changes go through setAppMode, so the
 * audio thread sees the mode and stateMusicRuns change together under one hold of the audio lock.
 */
#include "engine/frame/frame_state.h"

#include "engine/audio/mixer.h"
#include "engine/base/audio_lock.h"
#include "engine/frame/engine_profile.h"

std::atomic<int32_t> appMode{kMenuMode};

void setAppMode(int32_t mode) {
    AudioLock lock;
    appMode = mode;
    stateMusicRuns = mode == kStateMode;
}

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
    setAppMode(kMenuMode);
    menuSelection = 0;
    gamePhase = 0;
    currentState = nullptr;
    // playThrough starts from the profile's onFinished setting, as initEngine sets it, not from a
    // fixed value.
    playThrough = stateSettings.onFinished == OnFinished::PlayThrough;
    quitRequested = false;
    focusLost = false;
    frameTime = previousFrameTime = 0;
    mouseX = mouseY = 0;
    bestScore = 0;
}
