#include "engine/frame/game_state.h"

#include <GL/glew.h>

#include <algorithm>

#include "engine/base/audio_lock.h"
#include "engine/audio/mixer.h"
#include "engine/audio/scales.h"
#include "engine/audio/sfx.h"
#include "engine/frame/frame_state.h"
#include "engine/gfx/screen.h"
#include "engine/frame/engine_profile.h"
#include "engine/gfx/draw.h"
#include "engine/platform/audio_device.h"
#include "engine/platform/window.h"

namespace {

// Ends the program from inside a frame. The device's thread would otherwise go on mixing
// while exit frees the mixer's buffers under it (seen as a crash instead of the status).
void exitFromFrame(int status) {
    closeAudioDevice();
    frameHooks.exitProgram(status);
}

}  // namespace

GameState::GameState() = default;

void GameState::setColour(float r, float g, float b, float a) { glColor4f(r, g, b, a); }

GameState::~GameState() { heldKeys.clear(); }

void GameState::draw() { exitFromFrame(1); }

void GameState::update() {
    if (stateSettings.tickRunner == TickRunnerMode::UpdateRunsClock) runClock();
}

void GameState::runClock() {
    const uint32_t L = std::max<uint32_t>(1, beatLength);
    const uint32_t clock = sampleClock;
    if (clock / L != (clock + 705) / L) beat(static_cast<int32_t>((clock + 705) / L));
    tickCount += 1;
    sampleClock = clock + 705;
}

void runTicks(int32_t n) {
    GameState* s = currentState;
    const StateSettings& states = stateSettings;
    for (int32_t i = 0; i < n && !s->finished; ++i) {
        if (states.tickRunner == TickRunnerMode::BeatThenUpdate) s->runClock();
        s->update();
    }
    if (states.copyCamera) {
        AudioLock lock;
        sharedCamera = s->camera;
    }
    if (!s->finished) return;
    if (frameHooks.stateFinished) frameHooks.stateFinished(*s);
    switch (states.onFinished) {
        case OnFinished::Screen: {
            AudioLock lock;
            setAppMode(states.finishedScreen);
            return;
        }
        case OnFinished::BackToTitle:
            leaveState();
            return;
        case OnFinished::PlayThrough:
            break;
    }
    if (!playThrough) {
        leaveState();
        return;
    }
    const int32_t next = menuSelection + 1;
    if (next == states.menuEntryCount) {
        leaveStateFor(kMenuMode, 0);
    } else {
        // The mode stays on the game while the next one is built: its music step is the
        // next game's from here on.
        leaveStateFor(kStateMode, next);
        startGame();
    }
}

void leaveState() { leaveStateFor(kMenuMode, menuSelection); }

void leaveStateFor(int32_t nextMode, int32_t nextSelection) {
    const LeaveSteps& leave = stateSettings.leave;
    if (leave.clear) clearBuffers();
    setCursorVisible(true);
    if (leave.keyRepeat) setKeyRepeat(leave.keyRepeat->delayMs, leave.keyRepeat->intervalMs);
    // One hold for all of it: the callback picks its music step by appMode and reads the
    // game through currentState, so it must never see the one changed without the other,
    // nor the old game's mix target or scale with the menu's mode.
    AudioLock lock;
    setAppMode(nextMode);
    menuSelection = nextSelection;
    if (currentState->score > bestScore) bestScore = currentState->score;
    delete currentState;
    currentState = nullptr;
    if (leave.mix == LeaveMix::Menu) setMixTarget(&menuMixPreset);
    else if (leave.mix == LeaveMix::Own && leave.ownMix) setMixTarget(leave.ownMix);
    if (leave.menuScale) setScale(menuScale);
    if (leave.fogOff) disableFog();
    if (leave.trailAlpha) trailAlpha = *leave.trailAlpha;
}

void startGame() {
    const StartSteps& start = stateSettings.start;
    if (start.clearModeZero) clearMode = kClearAll;
    clearFrame();
    swapBuffers();
    clearFrame();
    setCursorVisible(false);
    {
        AudioLock lock;
        gamePhase = 0;
    }
    GameState* game = frameHooks.createGame ? frameHooks.createGame(menuSelection) : nullptr;
    if (!game) {
        exitFromFrame(2);
        return;
    }
    AudioLock lock;
    currentState = game;
    if (start.tempoFromGame) setTempo(game->beatsPerMinute());
    else resetBeatLength();  // the fixed tick beat
    switch (start.musicRestart) {
        case MusicRestart::Preset0: playSfx(kSfxRestartMusic, 0, 0, 0, 0, true); break;
        case MusicRestart::ClockOnly: musicClock = 0; break;
        case MusicRestart::None: break;
    }
    setAppMode(kStateMode);
    if (start.copyCamera) sharedCamera = currentState->camera;
}
