/*
 * Runs a game's ticks and switches between the menu and a running GameState. runTicks advances
 * currentState; once it is finished it calls leaveState, which records the best score and deletes
 * the state, then returns to the menu or starts the next entry through startGame. startGame builds
 * the game through the createGame hook and makes it current. sharedCamera, currentState and
 * menuSelection are written under AudioLock because the audio thread reads them.
 */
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
        // A beat fires when this tick's 705 samples cross a multiple of L. With L 11025 and a
        // clock of 10500, 10500/11025 is 0 and 11205/11025 is 1, so beat(1) runs before update.
        if (clock / L != (clock + 705) / L) s->beat(static_cast<int32_t>((clock + 705) / L));
        s->tickCount += 1;
        s->sampleClock = clock + 705;
        s->update();
    }
    {
        AudioLock lock;
        sharedCamera = s->camera;
    }
    // Play-through wraps to the menu after the last entry, stops at the menu on an entry hasGame
    // rejects, and otherwise starts the next entry's game.
    if (!s->finished) return;
    leaveState();
    if (!playThrough) {
        appMode = kMenuMode;
        return;
    }
    int32_t next = menuSelection + 1;
    if (next == profile.settings.menuEntryCount) {
        AudioLock lock;
        menuSelection = 0;
        appMode = kMenuMode;
    } else if (profile.hooks.hasGame && !profile.hooks.hasGame(next)) {
        AudioLock lock;
        menuSelection = next;
        appMode = kMenuMode;
    } else {
        {
            AudioLock lock;
            menuSelection = next;
        }
        startGame();
    }
}

void leaveState() {
    clearBuffers();
    setCursorVisible(true);
    enableKeyRepeat();
    AudioLock lock;
    // The best score is read before the state is deleted.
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
    // A null game ends the program with status 2; the return covers an exitProgram hook that comes
    // back, as a test's does.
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

