#include "engine/core/game_state.h"

#include "engine/audio/audio_lock.h"
#include "engine/audio/mixer.h"
#include "engine/audio/scales.h"
#include "engine/audio/sfx.h"
#include "engine/core/globals.h"
#include "engine/core/profile.h"
#include "engine/gfx/draw.h"
#include "engine/platform/window.h"

Camera sharedCamera;

GameState::GameState() = default;

GameState::~GameState() { heldKeys.clear(); }

void GameState::draw() { profile.hooks.exitProgram(1); }

void runTicks(int32_t n) {
    GameState* s = currentState;
    const uint32_t L = beatLength;
    for (int32_t i = 0; i < n && !s->finished; ++i) {
        uint32_t clock = s->sampleClock;
        if (clock / L != (clock + 705) / L) s->beat(static_cast<int32_t>((clock + 705) / L));
        s->tickCount += 1;
        s->sampleClock = clock + 705;
        s->update();
    }
    {
        AudioLock lock;
        sharedCamera = s->camera;
    }
    if (!s->finished) return;
    if (!playThrough) {
        leaveState();
        return;
    }
    const int32_t next = menuSelection + 1;
    if (next == profile.settings.menuEntryCount) {
        leaveStateFor(kMenuMode, 0);
    } else if (profile.hooks.hasGame && !profile.hooks.hasGame(next)) {
        leaveStateFor(kMenuMode, next);
    } else {
        leaveStateFor(kStateMode, next);
        startGame();
    }
}

void leaveState() { leaveStateFor(kMenuMode, menuSelection); }

void leaveStateFor(int32_t nextMode, int32_t nextSelection) {
    clearBuffers();
    setCursorVisible(true);
    enableKeyRepeat();
    // One hold of the lock for the state's end and what follows it: a music beat in
    // between would run the hook of a game that is gone.
    AudioLock lock;
    appMode = nextMode;
    menuSelection = nextSelection;
    if (currentState->score > bestScore) bestScore = currentState->score;
    delete currentState;
    currentState = nullptr;
    setMixTarget(&menuMixPreset);
    setScale(menuScale);
    disableFog();
    trailAlpha = 0.15f;
}

void startGame() {
    clearMode = kClearAll;
    clearFrame();
    swapBuffers();
    clearFrame();
    setCursorVisible(false);
    {
        AudioLock lock;
        gamePhase = 0;
    }
    GameState* game = profile.hooks.createGame ? profile.hooks.createGame(menuSelection) : nullptr;
    if (!game) {
        profile.hooks.exitProgram(2);
        return;
    }
    AudioLock lock;
    currentState = game;
    beatLength = profile.settings.beatLength;
    playSfx(kSfxRestartMusic, 0, 0, 0, 0, true);
    appMode = kStateMode;
    sharedCamera = currentState->camera;
}

