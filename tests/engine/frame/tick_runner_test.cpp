#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/platform/audio_device.h"
#include "tests/engine/engine_fixture.h"
#include "engine/frame/frame_state.h"
#include "engine/audio/shared_camera.h"

namespace {

// A state that records what the engine asks of it.
struct TickLog {
    std::vector<int> beats;
    std::vector<int> beatAfterUpdates;  // updates done when each beat fired
    int updates = 0;
    int deleted = 0;
};

class FakeState : public GameState {
public:
    explicit FakeState(TickLog& log, int finishAfterUpdates = -1)
        : log(log), finishAfter(finishAfterUpdates) {}
    ~FakeState() override { log.deleted += 1; }
    void beat(int32_t b) override {
        log.beats.push_back(b);
        log.beatAfterUpdates.push_back(log.updates);
    }
    void update() override {
        log.updates += 1;
        camera.position.x = static_cast<float>(log.updates);
        if (log.updates == finishAfter) finished = true;
    }
    void draw() override {}
    TickLog& log;
    int finishAfter;
};

class TickRunner : public EngineTest {
protected:
    TickLog log;
    std::vector<int> launched;
    void SetUp() override {
        EngineTest::SetUp();
        frameHooks.createGame = [this](int index) -> GameState* {
            launched.push_back(index);
            return new FakeState(log);
        };
    }
    void run(FakeState* s) {
        currentState = s;
        setAppMode(1);
        runTicks(0);
    }
};

}  // namespace

TEST_F(TickRunner, BeatFiresBeforeUpdateWhenTheClockCrossesABoundary) {
    auto* s = new FakeState(log);
    currentState = s;
    setAppMode(1);
    s->sampleClock = 10500;
    runTicks(1);
    EXPECT_EQ(log.beats, std::vector<int>{1});
    EXPECT_EQ(s->sampleClock, 11205u);
    runTicks(1);
    EXPECT_EQ(log.beats.size(), 1u);
    EXPECT_EQ(s->tickCount, 2u);
}

TEST_F(TickRunner, BeatsFallEveryFifteenOrSixteenTicks) {
    auto* s = new FakeState(log);
    currentState = s;
    setAppMode(1);
    runTicks(160);
    ASSERT_EQ(log.beats.size(), 10u);
    for (size_t i = 0; i < log.beats.size(); ++i) EXPECT_EQ(log.beats[i], static_cast<int>(i + 1));
    EXPECT_EQ(sharedCamera.position.x, 160);  // camera copied after the ticks
}

// Each tick moves the clock 705 samples and a beat falls every 11025: beat k fires on the
// first tick whose 705 samples reach k x 11025, that is tick ceil(k x 11025 / 705), and
// beat 47 is the first that lands exactly on a tick's end.
TEST_F(TickRunner, EachBeatFiresOnTheTickThatReachesIt) {
    auto* s = new FakeState(log);
    currentState = s;
    setAppMode(1);
    runTicks(800);
    EXPECT_EQ(s->sampleClock, 800u * 705);
    ASSERT_EQ(log.beats.size(), 51u);  // 800 x 705 / 11025 = 51.2
    for (int k = 1; k <= 51; ++k) {
        const int tick = (k * 11025 + 704) / 705;
        EXPECT_EQ(log.beats[k - 1], k);
        EXPECT_EQ(log.beatAfterUpdates[k - 1], tick - 1) << "beat " << k;
    }
}

TEST_F(TickRunner, BeatLengthComesFromTheProfile) {
    audioSettings.tickBeatLength = 2646000 / 180;
    auto* s = new FakeState(log);
    currentState = s;
    setAppMode(1);
    beatLength = audioSettings.tickBeatLength;
    runTicks(21);  // 21 × 705 = 14805 crosses 14700 once
    EXPECT_EQ(log.beats, std::vector<int>{1});
}

TEST_F(TickRunner, FinishedStateGetsNoMoreTicksAndIsLeftInTheSameCall) {
    menuSelection = 5;
    auto* s = new FakeState(log, 1);
    currentState = s;
    setAppMode(1);
    runTicks(5);
    EXPECT_EQ(log.updates, 1);
    EXPECT_EQ(log.deleted, 1);
    EXPECT_EQ(currentState, nullptr);
    // Entry 6 was the last: back to the menu with entry 1 selected.
    EXPECT_EQ(appMode, 0);
    EXPECT_EQ(menuSelection, 0);
    EXPECT_TRUE(launched.empty());
}

TEST_F(TickRunner, PlayThroughStartsTheNextEntryAtOnce) {
    menuSelection = 0;
    auto* s = new FakeState(log);
    s->finished = true;  // set by an input handler: left even by a frame with no tick
    run(s);
    EXPECT_EQ(launched, std::vector<int>{1});
    EXPECT_EQ(menuSelection, 1);
    EXPECT_EQ(appMode, 1);
    ASSERT_NE(currentState, nullptr);
    EXPECT_EQ(currentState->sampleClock, 0u);
}

TEST_F(TickRunner, WithoutPlayThroughAFinishedStateReturnsToTheMenu) {
    playThrough = false;
    menuSelection = 0;
    auto* s = new FakeState(log);
    s->finished = true;
    run(s);
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(appMode, 0);
    EXPECT_EQ(menuSelection, 0);
}

TEST_F(TickRunner, BestScoreKeepsTheHighestNonNegativeScore) {
    struct Case { int score; int bestAfter; } cases[] = {{-5, 0}, {7, 7}, {3, 7}, {9, 9}};
    playThrough = false;
    for (auto& c : cases) {
        auto* s = new FakeState(log);
        s->score = c.score;
        s->finished = true;
        run(s);
        EXPECT_EQ(bestScore, c.bestAfter) << c.score;
    }
}

TEST_F(TickRunner, StartGameWithoutAGameEndsWithStatusTwo) {
    frameHooks.createGame = [](int) -> GameState* { return nullptr; };
    menuSelection = 6;
    try {
        startGame();
        FAIL() << "no exit";
    } catch (const ExitCalled& e) {
        EXPECT_EQ(e.status, 2);
    }
    EXPECT_EQ(appMode, 0);
}

// exit frees the mixer's buffers; a device thread still mixing into them crashed the
// program instead of ending it with its status.
TEST_F(TickRunner, EndingTheProgramFromAFrameClosesTheSoundDeviceFirst) {
    struct Case {
        const char* what;
        void (*act)();
        int status;
    } cases[] = {
        {"a start without a game", [] { startGame(); }, 2},
        {"a state that draws nothing of its own", [] { GameState plain; plain.draw(); }, 1},
    };
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frameHooks.createGame = [](int) -> GameState* { return nullptr; };
        ASSERT_TRUE(openAudioDevice([](void*, uint8_t* stream, int bytes) { std::fill(stream, stream + bytes, 0); }))
            << "SDL_AUDIODRIVER=dummy gives a device without a sound card";
        resumeAudioDevice();
        bool openAtExit = true;
        int status = -1;
        frameHooks.exitProgram = [&](int s) {
            openAtExit = audioDeviceOpen();
            status = s;
            throw ExitCalled(s);
        };
        EXPECT_THROW(c.act(), ExitCalled);
        EXPECT_EQ(status, c.status);
        EXPECT_FALSE(openAtExit);
        closeAudioDevice();
    }
}

TEST_F(TickRunner, StartGameEntersStateModeWithPhaseZeroAndTheGamesCamera) {
    gamePhase = 4;
    menuSelection = 3;
    startGame();
    EXPECT_EQ(launched, std::vector<int>{3});
    EXPECT_EQ(appMode, 1);
    EXPECT_EQ(gamePhase, 0);
    EXPECT_EQ(sharedCamera.direction.x, 1);
}

// What a game starts from before its constructor changes anything: the camera at the
// origin looking along +x with +y up, no score, no held keys, the clocks at 0, not finished.
TEST_F(TickRunner, ANewStateStartsFromItsConstructorValues) {
    const GameState s;
    const struct {
        const char* field;
        double value, expected;
    } fields[] = {
        {"camera.position.x", s.camera.position.x, 0},   {"camera.position.y", s.camera.position.y, 0},
        {"camera.position.z", s.camera.position.z, 0},   {"camera.direction.x", s.camera.direction.x, 1},
        {"camera.direction.y", s.camera.direction.y, 0}, {"camera.direction.z", s.camera.direction.z, 0},
        {"camera.up.x", s.camera.up.x, 0},               {"camera.up.y", s.camera.up.y, 1},
        {"camera.up.z", s.camera.up.z, 0},               {"score", static_cast<double>(s.score), 0},
        {"heldKeys", static_cast<double>(s.heldKeys.size()), 0},
        {"tickCount", static_cast<double>(s.tickCount), 0},
        {"sampleClock", static_cast<double>(s.sampleClock), 0},
        {"finished", s.finished ? 1.0 : 0.0, 0},
    };
    for (const auto& f : fields) EXPECT_EQ(f.value, f.expected) << f.field;
}

TEST_F(TickRunner, BaseDrawEndsTheProgramWithStatusOne) {
    GameState plain;
    try {
        plain.draw();
        FAIL() << "no exit";
    } catch (const ExitCalled& e) {
        EXPECT_EQ(e.status, 1);
    }
}
