// Starting, running and leaving a game on a profile's state steps: a game that logs what
// the engine asks of it, and the checks of one program's start, leave and finish, which
// each program's tests run on their own profile's rows.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/mixer_local.h"
#include "engine/audio/scales.h"
#include "engine/audio/shared_camera.h"
#include "engine/base/rng.h"
#include "engine/frame/engine_reset.h"
#include "engine/frame/frame_state.h"
#include "engine/frame/main_loop.h"
#include "engine/gfx/screen.h"
#include "engine/platform/keys.h"
#include "engine/platform/window.h"
#include "tests/engine/audio/audio_fixture.h"

namespace state_steps {

// Shared by reference with every game built from it, so a test can still read the counts after the
// game itself has been deleted.
struct Log {
    std::vector<int> beats;
    int updates = 0, draws = 0, keys = 0;
};

class Game : public GameState {
public:
    // Camera x starts at 7 so the checks can tell whether a start copied this game's camera into
    // sharedCamera (7) or left it at Camera{} (0).
    Game(Log& log, int32_t bpm) : log(log), bpm(bpm) { camera.position = {7, 8, 9}; }
    void beat(int32_t b) override { log.beats.push_back(b); }
    void draw() override { log.draws += 1; }
    void keyDown(int32_t, int32_t) override { log.keys += 1; }
    int32_t beatsPerMinute() override { return bpm; }
    Log& log;
    int32_t bpm;
};

// A game whose update is its own, as under the runner that leaves the clock to update.
class CountingGame : public Game {
public:
    using Game::Game;
    // When false, update only counts, so no beat arrives and the sample clock stays at 0.
    bool runsClock = true;
    // -1 never matches because the count is at least 1 after the first update; with 3, the third
    // update marks the game finished.
    int finishAfter = -1;
    void update() override {
        log.updates += 1;
        if (runsClock) runClock();
        if (log.updates == finishAfter) finished = true;
    }
};

inline InputEvent keyDown(int32_t key) {
    InputEvent e;
    e.type = InputType::KeyDown;
    e.key = key;
    // Only keys below 256 carry a character; special keys get unicode 0.
    e.unicode = key < 256 ? key : 0;
    return e;
}

// What startGame leaves behind in one program.
struct StartCase {
    const char* program;
    EngineSettings settings;
    bool clearModeZero;
    bool clockReset;
    // Index into the three draws recorded after seeding: with 2, the start used two draws, so the
    // next rng() must equal the third draw.
    int draws;  // rng draws of the start
    uint32_t beatLength;
    bool cameraCopied;
};

// What leaveState leaves behind in one program.
struct LeaveCase {
    const char* program;
    EngineSettings settings;
    bool keyRepeat;
    bool menuScale;
    // Expected mixTarget after leaving; the check starts from nullptr, so nullptr here means
    // leaving set no mix.
    const MixPreset* mix;
    float trailAlpha;
};

// What the tick runner does with a game that finishes in one program.
struct FinishedCase {
    const char* program;
    EngineSettings settings;
    int32_t modeAfter;
    bool stateAlive;
    bool cameraCopied;
};

}  // namespace state_steps

class StateSteps : public AudioFixture {
protected:
    state_steps::Log log;
    int32_t gameBpm = 200;
    // The hooks are set after installSettings and before the resets. An exit then surfaces as
    // ExitCalled, and each new game is a CountingGame writing into this fixture's log at gameBpm.
    void use(const EngineSettings& settings) {
        installSettings(settings);
        frameHooks.exitProgram = [](int status) { throw ExitCalled(status); };
        frameHooks.createGame = [this](int) -> GameState* { return new state_steps::CountingGame(log, gameBpm); };
        resetEngineState();
        resetAudioState();
        resetWindowRequests();
    }
    // The cast holds only while currentState came from the createGame hook set in use.
    state_steps::CountingGame& running() { return *static_cast<state_steps::CountingGame*>(currentState); }

    void expectStartSteps(const state_steps::StartCase& c) {
        use(c.settings);
        // Values that startGame is expected to overwrite, so each reset it performs shows up as a
        // change.
        clearMode = kClearDepth;
        gamePhase = 5;
        musicClock = 5000;
        sharedCamera = Camera{};
        // Records the first three draws after seed 1, then reseeds, so the start's draws can be
        // matched by position.
        rng.seed(1);
        std::vector<uint32_t> fresh;
        for (int i = 0; i < 3; ++i) fresh.push_back(rng());
        rng.seed(1);
        startGame();
        ASSERT_NE(currentState, nullptr) << c.program;
        EXPECT_EQ(appMode, kStateMode) << c.program;
        EXPECT_EQ(gamePhase, 0) << c.program;
        EXPECT_FALSE(windowRequests().cursorVisible) << c.program;
        EXPECT_EQ(clearMode, c.clearModeZero ? kClearAll : kClearDepth) << c.program;
        EXPECT_EQ(musicClock.load(), c.clockReset ? 0u : 5000u) << c.program;
        EXPECT_EQ(rng(), fresh[c.draws]) << c.program;
        EXPECT_EQ(beatLength, c.beatLength) << c.program;
        EXPECT_EQ(sharedCamera.position.x, c.cameraCopied ? 7.0f : 0.0f) << c.program;
        delete currentState;
        currentState = nullptr;
    }

    void expectLeaveSteps(const state_steps::LeaveCase& c) {
        // Scale, mix and trail are set to game-side values before leaving, so the checks see which
        // of them leaveState restores.
        const std::vector<int32_t> gameScale{1, 3, 6};
        use(c.settings);
        startGame();
        running().score = 12;
        setScale(gameScale);
        setMixTarget(nullptr);
        trailAlpha = 0.1f;
        leaveState();
        EXPECT_EQ(currentState, nullptr) << c.program;
        EXPECT_EQ(appMode, kMenuMode) << c.program;
        EXPECT_EQ(bestScore, 12) << c.program;
        EXPECT_TRUE(windowRequests().cursorVisible) << c.program;
        EXPECT_EQ(windowRequests().repeatDelayMs, c.keyRepeat ? 500 : 0) << c.program;
        EXPECT_EQ(windowRequests().repeatIntervalMs, c.keyRepeat ? 30 : 0) << c.program;
        EXPECT_EQ(currentScale == (std::vector<int32_t>{0, 2, 4, 7, 9}), c.menuScale) << c.program;  // the major pentatonic
        EXPECT_EQ(mixTarget, c.mix) << c.program;
        EXPECT_FLOAT_EQ(trailAlpha, c.trailAlpha) << c.program;
    }

    void expectFinishedGame(const state_steps::FinishedCase& c) {
        use(c.settings);
        int finishedScore = -1;
        // Records the score and checks the hook runs while the finished game is still the current
        // state.
        frameHooks.stateFinished = [&](GameState& s) {
            finishedScore = s.score;
            EXPECT_EQ(currentState, &s);
        };
        startGame();
        // Cleared after the start's own copy, so only a copy made at the finish gives x 3.
        sharedCamera = Camera{};
        running().score = 40;
        running().finishAfter = 3;
        running().camera.position.x = 3;
        // Ten ticks are allowed, but updates must stop at the third, when the game finishes.
        runTicks(10);
        EXPECT_EQ(log.updates, 3) << c.program;
        EXPECT_EQ(finishedScore, 40) << c.program;
        EXPECT_EQ(appMode, c.modeAfter) << c.program;
        EXPECT_EQ(currentState != nullptr, c.stateAlive) << c.program;
        EXPECT_EQ(sharedCamera.position.x, c.cameraCopied ? 3.0f : 0.0f) << c.program;
        // The best score becomes 40 only if the finished game was left; one kept alive leaves it
        // at 0.
        EXPECT_EQ(bestScore, c.stateAlive ? 0 : 40) << c.program;
        delete currentState;
        currentState = nullptr;
        // Cleared so the next case's counts start from zero.
        log = {};
    }
};
