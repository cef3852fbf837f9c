#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/audio_lock.h"
#include "engine/frame/main_loop.h"
#include "engine/gfx/screenshot.h"
#include "engine/platform/events.h"
#include "engine/platform/keys.h"
#include "tests/engine/engine_fixture.h"
#include "engine/gfx/screen.h"
#include "engine/frame/frame_state.h"
#include "engine/gfx/noise_overlay.h"
#include "engine/gfx/video_profile.h"

TEST(FrameClock, TicksRunAndRemainderCarried) {
    struct Case { uint32_t carried, elapsed; int ticks; uint32_t carriedAfter; } cases[] = {
        {10, 40, 3, 2}, {0, 15, 0, 15}, {0, 1000, 62, 8}, {15, 1, 1, 0},
    };
    for (auto& c : cases) {
        FrameClock clock;
        clock.carriedMs = c.carried;
        EXPECT_EQ(clock.advance(c.elapsed, true), c.ticks);
        EXPECT_EQ(clock.carriedMs, c.carriedAfter);
    }
}

TEST(FrameClock, LimitedFrameDropsTheTimeBeyondItsTicks) {
    struct Case { int32_t limit; uint32_t elapsed; int ticks; uint32_t carriedAfter; } cases[] = {
        {1, 500, 1, 0}, {2, 40, 2, 8}, {2, 50, 2, 0}, {1, 15, 0, 15}, {0, 500, 31, 4},
    };
    for (auto& c : cases) {
        FrameClock clock;
        clock.maxTicks = c.limit;
        EXPECT_EQ(clock.advance(c.elapsed, true), c.ticks) << c.limit << " " << c.elapsed;
        EXPECT_EQ(clock.carriedMs, c.carriedAfter) << c.limit << " " << c.elapsed;
    }
}

TEST(FrameClock, TimeIsDroppedWhileNoTickRuns) {
    FrameClock clock;
    clock.carriedMs = 10;
    EXPECT_EQ(clock.advance(40, false), 0);
    EXPECT_EQ(clock.carriedMs, 10u);
    EXPECT_EQ(clock.n, 2);  // max(1, 40 / 16) for pacing only
    clock.advance(3, false);
    EXPECT_EQ(clock.n, 1);
}

TEST(FrameClock, PacingSleepsLongOnceThenShort) {
    FrameClock clock;
    std::vector<uint32_t> sleeps;
    for (uint32_t elapsed : {0u, 0u, 16u, 16u, 40u, 0u}) {
        clock.advance(elapsed, true);
        sleeps.push_back(clock.pacingDelay());
    }
    // no tick: 8; next frame 1 (still paced, n 0 does not re-arm); one tick re-arms and
    // sleeps 1; then a one-tick frame sleeps 5; two ticks sleep 1 and re-arm; no tick: 8.
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{8, 1, 1, 5, 1, 8}));

    // Only a frame of one tick or none earns the long sleep: frames of two and three ticks
    // after a re-arm sleep 1 each, and the next one-tick frame sleeps 5 again.
    FrameClock busy;
    sleeps.clear();
    for (uint32_t elapsed : {16u, 16u, 32u, 48u, 16u}) {
        busy.advance(elapsed, true);
        sleeps.push_back(busy.pacingDelay());
    }
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{5, 1, 1, 1, 5}));
}

namespace {

struct Recorder : GameState {
    std::vector<std::string>& log;
    bool claimEscape = false;
    explicit Recorder(std::vector<std::string>& l) : log(l) {}
    void draw() override {}
    void keyDown(int32_t k, int32_t u) override { log.push_back("down " + std::to_string(k) + " " + std::to_string(u)); }
    void keyUp(int32_t k, int32_t) override { log.push_back("up " + std::to_string(k)); }
    void mouseDown(float x, float y, uint8_t b) override {
        log.push_back("press " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " " + std::to_string(b));
    }
    void mouseMove(float x, float y, float dx, float dy) override {
        log.push_back("move " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " " +
                      std::to_string(int(dx)) + " " + std::to_string(int(dy)));
    }
    bool escape() override {
        log.push_back("escape");
        return claimEscape;
    }
};

InputEvent key(InputType type, int32_t sym, int32_t unicode = 0) {
    InputEvent e;
    e.type = type;
    e.key = sym;
    e.unicode = unicode;
    return e;
}

InputEvent focus(bool gained) {
    InputEvent e;
    e.type = InputType::Focus;
    e.gained = gained;
    return e;
}

class Dispatch : public EngineTest {
protected:
    std::vector<std::string> log;
    std::vector<int> menuKeys;
    Recorder* state = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        setScreenSize(800, 600);
        frameHooks.menuKey = [this](int k, int) { menuKeys.push_back(k); };
    }
    void enterState() {
        state = new Recorder(log);
        currentState = state;
        setAppMode(1);
    }
};

}  // namespace

TEST_F(Dispatch, EscapeInTheMenuQuitsAfterTheFrame) {
    EXPECT_TRUE(dispatchEvent(key(InputType::KeyDown, kKeyEscape, 27)));
    EXPECT_TRUE(quitRequested);
    EXPECT_TRUE(menuKeys.empty());
}

TEST_F(Dispatch, EscapeInAStateLeavesUnlessClaimed) {
    enterState();
    state->claimEscape = true;
    dispatchEvent(key(InputType::KeyDown, kKeyEscape, 27));
    EXPECT_EQ(appMode, 1);
    state->claimEscape = false;
    dispatchEvent(key(InputType::KeyDown, kKeyEscape, 27));
    EXPECT_EQ(appMode, 0);
    EXPECT_EQ(currentState, nullptr);
    EXPECT_FALSE(quitRequested);
    EXPECT_EQ(log, (std::vector<std::string>{"escape", "escape"}));  // never keyDown
}

// Leaving a state and what comes after it (the menu, or the next game's index) are one
// step under the audio lock: whenever the lock is let go, the music hook the callback
// would run next belongs to a game that is still there (or to the one about to start).
TEST_F(Dispatch, LeavingAStateIsOneStepForTheAudioCallback) {
    static int32_t leftIndex;
    static int releases, gone;
    releases = gone = 0;
    leftIndex = -1;
    audioLockReleasing = [] {
        ++releases;
        if (appMode == kStateMode && currentState == nullptr && menuSelection == leftIndex) ++gone;
    };
    frameHooks.createGame = [this](int) -> GameState* { return new Recorder(log); };
    auto enter = [&](bool finished) {
        currentState = new Recorder(log);
        currentState->finished = finished;
        setAppMode(kStateMode);
        leftIndex = menuSelection;
    };
    for (int entry = 0; entry < 7; ++entry) {
        enter(false);
        dispatchEvent(key(InputType::KeyDown, kKeyEscape, 27));  // back to the menu
        EXPECT_EQ(appMode, 0);
        enter(true);
        runTicks(0);  // on to the next game, or to the menu after the last
        if (appMode == kStateMode) dispatchEvent(key(InputType::KeyDown, kKeyEscape, 27));
    }
    audioLockReleasing = nullptr;
    EXPECT_GT(releases, 0);
    EXPECT_EQ(gone, 0);
}

TEST_F(Dispatch, PrintScreenNeverReachesTheState) {
    enterState();
    int before = screenshotCounter;
    dispatchEvent(key(InputType::KeyDown, kKeyPrint));
    takePendingScreenshot();
    EXPECT_EQ(screenshotCounter, before + 1);
    dispatchEvent(key(InputType::KeyDown, 'a', 'a'));
    dispatchEvent(key(InputType::KeyUp, 'a'));
    EXPECT_EQ(log, (std::vector<std::string>{"down 97 97", "up 97"}));
}

TEST_F(Dispatch, MenuKeysGoToTheMenuAndMouseOnlyMovesThePointer) {
    dispatchEvent(key(InputType::KeyDown, kKeyDown));
    dispatchEvent(key(InputType::KeyUp, kKeyDown));
    InputEvent m;
    m.type = InputType::MouseMotion;
    m.x = 100;
    m.y = 50;
    dispatchEvent(m);
    EXPECT_EQ(menuKeys, std::vector<int>{kKeyDown});
    EXPECT_EQ(mouseX, 100);
    EXPECT_EQ(mouseY, 550);
}

TEST_F(Dispatch, MouseReachesTheStateWithYFromTheBottom) {
    enterState();
    InputEvent m;
    m.type = InputType::MouseMotion;
    m.x = 10;
    m.y = 100;
    m.dx = 3;
    m.dy = -4;
    dispatchEvent(m);
    InputEvent b;
    b.type = InputType::MouseButtonDown;
    b.x = 20;
    b.y = 590;
    b.button = 3;
    dispatchEvent(b);
    EXPECT_EQ(log, (std::vector<std::string>{"move 10 500 3 -4", "press 20 10 3"}));
}

TEST_F(Dispatch, FocusLossSwallowsTheNextKeyPress) {
    enterState();
    dispatchEvent(focus(0));
    EXPECT_TRUE(focusLost);
    dispatchEvent(key(InputType::KeyDown, 'b', 'b'));
    dispatchEvent(key(InputType::KeyDown, 'c', 'c'));
    EXPECT_EQ(log, std::vector<std::string>{"down 99 99"});
}

TEST_F(Dispatch, QuitEventEndsTheLoopAtOnce) {
    InputEvent q;
    q.type = InputType::Quit;
    EXPECT_FALSE(dispatchEvent(q));
}

// The loop gives the overlay fresh grain only in a game (appMode 1) that has the focus,
// with the overlay not frozen (mode 2), and only when the program has a noise texture.
// Off (mode 3) still asks: the texture itself then keeps still.
TEST_F(EngineTest, FreshGrainOnlyInAFocusedGameWithTheOverlayNotFrozen) {
    struct Case {
        int32_t appMode;
        bool focusLost;
        int32_t overlay;
        bool texture;
        bool due;
    } cases[] = {
        {1, false, 0, true, true},  {1, false, 1, true, true},   {1, false, 2, true, false},
        {1, false, 3, true, true},  {0, false, 1, true, false},  {2, false, 1, true, false},
        {1, true, 1, true, false},  {1, false, 1, false, false},
    };
    for (const Case& c : cases) {
        appMode = c.appMode;
        focusLost = c.focusLost;
        overlayMode = c.overlay;
        videoSettings.noiseTexture = c.texture;
        EXPECT_EQ(noiseRefreshDue(), c.due) << c.appMode << " " << c.focusLost << " " << c.overlay << " " << c.texture;
    }
}
