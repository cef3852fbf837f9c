#include "engine/base/globals.h"

#include "engine/base/audio_lock.h"
#include "engine/base/profile.h"

std::atomic<int32_t> appMode{0};
std::atomic<int32_t> menuSelection{0};
std::atomic<int32_t> gamePhase{0};

GameState* currentState = nullptr;
Camera sharedCamera;
bool playThrough = true;
bool quitRequested = false;
bool focusLost = false;
uint32_t frameTime = 0, previousFrameTime = 0;
float screenWidth = 1280, screenHeight = 1024, aspectRatio = 1.25f, lineScale = 1, widthScale = 1;
bool windowed = false, multisampleEnabled = true;
float mouseX = 0, mouseY = 0;
int32_t clearMode = 0;
float trailAlpha = 0.15f;
int32_t bestScore = 0;
uint32_t beatLength = 11025;

void setClearMode(ClearMode mode) {
    AudioLock lock;
    clearMode = mode;
}

void setScreenSize(float width, float height) {
    screenWidth = width;
    screenHeight = height;
    aspectRatio = width / height;
    switch (profile.settings.video.lineScaleFrom) {
        case LineScaleFrom::Height: lineScale = height * 0.0009765625f; break;
        case LineScaleFrom::Width: lineScale = width * 0.0009765625f; break;
        case LineScaleFrom::One: lineScale = 1; break;
    }
    widthScale = width / 1280;
}

void resetEngineState() {
    appMode = kMenuMode;
    menuSelection = 0;
    gamePhase = 0;
    currentState = nullptr;
    playThrough = profile.settings.states.onFinished == OnFinished::PlayThrough;
    quitRequested = false;
    focusLost = false;
    frameTime = previousFrameTime = 0;
    windowed = profile.settings.video.windowed;
    multisampleEnabled = profile.settings.video.multisample;
    setScreenSize(1280, 1024);
    mouseX = mouseY = 0;
    clearMode = profile.settings.video.startClearMode;
    trailAlpha = profile.settings.video.startTrailAlpha;
    bestScore = 0;
    beatLength = profile.settings.states.beatLength;
}
