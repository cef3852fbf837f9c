// Starting, running and leaving a game in the older engine states, switched by profile:
// the start and leave steps, the two tick runners, what a finished game does, and the
// screens beyond the menu (scorchpile's game over).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/mixer_local.h"
#include "engine/audio/scales.h"
#include "engine/frame/main_loop.h"
#include "engine/base/rng.h"
#include "engine/platform/keys.h"
#include "engine/platform/window.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/engine/program_profiles.h"
#include "engine/gfx/screen.h"
#include "engine/frame/engine_reset.h"
#include "engine/frame/frame_state.h"
#include "engine/audio/mixer.h"
#include "engine/audio/shared_camera.h"

namespace {

struct Log {
    std::vector<int> beats;
    int updates = 0, draws = 0, keys = 0;
};

class Game : public GameState {
public:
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
    bool runsClock = true;
    int finishAfter = -1;
    void update() override {
        log.updates += 1;
        if (runsClock) runClock();
        if (log.updates == finishAfter) finished = true;
    }
};

class StateSteps : public AudioFixture {
protected:
    Log log;
    int32_t gameBpm = 200;
    void use(const EngineSettings& settings) {
        installSettings(settings);
        frameHooks.exitProgram = [](int status) { throw ExitCalled(status); };
        frameHooks.createGame = [this](int) -> GameState* { return new CountingGame(log, gameBpm); };
        resetEngineState();
        resetAudioState();
        resetWindowRequests();
    }
    CountingGame& running() { return *static_cast<CountingGame*>(currentState); }
};

TEST_F(StateSteps, StartStepsOfEachProgram) {
    struct Case {
        const char* program;
        EngineSettings settings;
        bool clearModeZero;
        bool clockReset;
        int draws;  // rng draws of the start
        uint32_t beatLength;
        bool cameraCopied;
    } cases[] = {
        {"album", albumSettings(), true, true, 2, 11025, true},
        {"lanterndrone", test_profiles::lanterndrone(), false, true, 2, 13230, true},
        {"ferrite", test_profiles::ferrite(), true, false, 0, 13230, false},
        {"vorn", test_profiles::vorn(), true, false, 0, 13230, false},
        {"scorchpile", test_profiles::scorchpile(), true, true, 0, 13230, true},
    };
    for (const Case& c : cases) {
        use(c.settings);
        clearMode = kClearDepth;
        gamePhase = 5;
        musicClock = 5000;
        sharedCamera = Camera{};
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
}

TEST_F(StateSteps, LeaveStepsOfEachProgram) {
    const std::vector<int32_t> gameScale{1, 3, 6};
    struct Case {
        const char* program;
        EngineSettings settings;
        bool keyRepeat;
        bool menuScale;
        const MixPreset* mix;
        float trailAlpha;
    } cases[] = {
        {"album", albumSettings(), true, true, &menuMixPreset, 0.15f},
        {"lanterndrone", test_profiles::lanterndrone(), false, false, nullptr, 0.15f},
        {"ferrite", test_profiles::ferrite(), false, false, &menuMixPreset, 0.1f},
        {"vorn", test_profiles::vorn(), false, false, nullptr, 0.1f},
        {"scorchpile", test_profiles::scorchpile(), false, false, &test_profiles::kScorchpileMix, 0.1f},
    };
    for (const Case& c : cases) {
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
        EXPECT_EQ(currentScale == std::vector<int32_t>(menuScale, menuScale + 5), c.menuScale) << c.program;
        EXPECT_EQ(mixTarget, c.mix) << c.program;
        EXPECT_FLOAT_EQ(trailAlpha, c.trailAlpha) << c.program;
    }
}

// The runner that leaves the clock to update: the base update runs it, beat and all; an
// update of a game's own that does not run it moves no clock.
TEST_F(StateSteps, UpdateRunsTheClockUnderScorchpilesRunner) {
    use(test_profiles::scorchpile());
    setTempo(180);
    auto* plain = new Game(log, 180);
    currentState = plain;
    setAppMode(kStateMode);
    runTicks(21);  // 21 x 705 = 14805 crosses 14700 once
    EXPECT_EQ(log.beats, std::vector<int>{1});
    EXPECT_EQ(plain->tickCount, 21u);
    EXPECT_EQ(plain->sampleClock, 14805u);
    delete currentState;

    log = {};
    auto* own = new CountingGame(log, 180);
    own->runsClock = false;
    currentState = own;
    runTicks(30);
    EXPECT_EQ(log.updates, 30);
    EXPECT_TRUE(log.beats.empty());
    EXPECT_EQ(own->sampleClock, 0u);
    delete currentState;
    currentState = nullptr;

    // The album's runner: the runner runs the clock, and the base update nothing more.
    use(albumSettings());
    auto* album = new Game(log, 180);
    currentState = album;
    runTicks(16);
    EXPECT_EQ(album->tickCount, 16u);
    EXPECT_EQ(album->sampleClock, 16u * 705);
    EXPECT_EQ(log.beats, std::vector<int>{1});
}

TEST_F(StateSteps, FinishedGameByProgram) {
    struct Case {
        const char* program;
        EngineSettings settings;
        int32_t modeAfter;
        bool stateAlive;
        bool cameraCopied;
    } cases[] = {
        {"lanterndrone back to the title", test_profiles::lanterndrone(), kMenuMode, false, true},
        {"ferrite back to the title", test_profiles::ferrite(), kMenuMode, false, false},
        {"scorchpile game over", test_profiles::scorchpile(), 2, true, true},
    };
    for (const Case& c : cases) {
        use(c.settings);
        int finishedScore = -1;
        frameHooks.stateFinished = [&](GameState& s) {
            finishedScore = s.score;
            EXPECT_EQ(currentState, &s);
        };
        startGame();
        sharedCamera = Camera{};
        running().score = 40;
        running().finishAfter = 3;
        running().camera.position.x = 3;
        runTicks(10);
        EXPECT_EQ(log.updates, 3) << c.program;
        EXPECT_EQ(finishedScore, 40) << c.program;
        EXPECT_EQ(appMode, c.modeAfter) << c.program;
        EXPECT_EQ(currentState != nullptr, c.stateAlive) << c.program;
        EXPECT_EQ(sharedCamera.position.x, c.cameraCopied ? 3.0f : 0.0f) << c.program;
        EXPECT_EQ(bestScore, c.stateAlive ? 0 : 40) << c.program;
        delete currentState;
        currentState = nullptr;
        log = {};
    }
}

InputEvent keyDown(int32_t key) {
    InputEvent e;
    e.type = InputType::KeyDown;
    e.key = key;
    e.unicode = key < 256 ? key : 0;
    return e;
}

// Any appMode but the game is a screen: keys to the menu-key hook, Escape to the screen's
// Escape hook or else quit, drawing to the menu-draw hook, which may draw the finished
// game beneath; no input reaches the game kept under it.
TEST_F(StateSteps, GameOverScreenRoutesItsInput) {
    use(test_profiles::scorchpile());
    std::vector<std::string> events;
    frameHooks.menuKey = [&](int key, int) {
        events.push_back("key " + std::to_string(appMode.load()) + " " + std::to_string(key));
        if (appMode == 0 && (key == 'z' || key == kKeyReturn)) startGame();
        else if (appMode == 2 && key == 'z') leaveState();
    };
    frameHooks.drawMenu = [&] {
        events.push_back("screen " + std::to_string(appMode.load()));
        if (appMode == 2) currentState->draw();
    };
    dispatchEvent(keyDown('a'));
    EXPECT_EQ(appMode, kMenuMode);
    dispatchEvent(keyDown('z'));
    ASSERT_EQ(appMode, kStateMode);
    dispatchEvent(keyDown('q'));
    EXPECT_EQ(log.keys, 1);
    running().score = 9;
    running().finished = true;
    runTicks(0);
    ASSERT_EQ(appMode, 2);

    dispatchEvent(keyDown('x'));
    InputEvent click;
    click.type = InputType::MouseButtonDown;
    dispatchEvent(click);
    drawFrame();
    EXPECT_EQ(log.keys, 1);  // nothing reached the game
    EXPECT_EQ(log.draws, 1);  // drawn beneath the screen by its hook
    EXPECT_FALSE(quitRequested);

    bool escaped = false;
    frameHooks.screenEscape = [&] { escaped = true; };
    dispatchEvent(keyDown(kKeyEscape));
    EXPECT_TRUE(escaped);
    EXPECT_FALSE(quitRequested);
    frameHooks.screenEscape = nullptr;
    dispatchEvent(keyDown(kKeyEscape));
    EXPECT_TRUE(quitRequested);  // the default: Escape on a screen quits

    dispatchEvent(keyDown('z'));
    EXPECT_EQ(appMode, kMenuMode);
    EXPECT_EQ(currentState, nullptr);
    EXPECT_EQ(bestScore, 9);
    EXPECT_EQ(events, (std::vector<std::string>{"key 0 97", "key 0 122", "key 2 120", "screen 2", "key 2 122"}));
}

}  // namespace
