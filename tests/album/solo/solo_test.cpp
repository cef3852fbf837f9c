// The single-game builds' loop rules: which title-screen input starts the game, Escape and
// the game's ending back to the title screen, the fixed launch index, the samples loaded
// at start-up and game constructors without the loading card.
#include <GL/glew.h>

#include <vector>

#include "album/drift_loom/drift_loom.h"
#include "album/solo/solo_builds.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixer_local.h"
#include "engine/audio/samples.h"
#include "engine/frame/main_loop.h"
#include "engine/platform/keys.h"
#include "tests/album/album_gl_fixture.h"
#include "engine/frame/frame_state.h"

namespace {

// A left-button press at (100, 100), used to show a click does not start the game.
InputEvent click() {
    InputEvent e;
    e.type = InputType::MouseButtonDown;
    e.button = 1;
    e.x = 100;
    e.y = 100;
    return e;
}

class Solo : public AlbumTest, public ::testing::WithParamInterface<const SoloBuild*> {
protected:
    void SetUp() override {
        AlbumTest::SetUp();
        installProfile(soloProfile(build()));
        // Exiting throws instead of ending the process, so an exit call shows up as a failure
        // inside the test.
        frameHooks.exitProgram = [](int status) { throw ExitCalled(status); };
        playThrough = stateSettings.onFinished == OnFinished::PlayThrough;
        // The menu selection starts at the build's launch index; each test checks it is still
        // there afterwards.
        menuSelection = build().launchIndex;
    }
    void TearDown() override {
        // A game still running when the test ends is left before returning to the title screen.
        if (appMode == 1 && currentState) leaveState();
        setAppMode(0);
        AlbumTest::TearDown();
    }
    static const SoloBuild& build() { return *GetParam(); }
    static bool isDriftLoom() { return GetParam() == &driftLoomBuild; }
    // The album menu's entry of the build's game, fixed for the whole run: driftloom's is
    // 5, vantryboiler's 0.
    static int32_t launchIndex() { return isDriftLoom() ? 5 : 0; }
    // Whether the running state is the build's own game.
    static bool ownGameRuns() {
        if (appMode != 1 || !currentState) return false;
        if (isDriftLoom()) return dynamic_cast<DriftLoom*>(currentState) != nullptr;
        return dynamic_cast<VantryBoiler*>(currentState) != nullptr;
    }
};

}  // namespace

TEST_P(Solo, AnyKeyButEscapeAndPrintScreenStartsTheGameAndAClickDoesNot) {
    struct Case { const char* what; InputEvent event; bool starts, quits; } cases[] = {
        {"shift", keyDown(kKeyLeftShift, 0), true, false},
        {"a", keyDown('a', 'a'), true, false},
        {"up", keyDown(kKeyUp, 0), true, false},
        {"down", keyDown(kKeyDown, 0), true, false},
        {"return", keyDown(kKeyReturn, 13), true, false},
        {"click", click(), false, false},
        {"print screen", keyDown(kKeyPrint, 0), false, false},
        {"escape", keyDown(kKeyEscape, 27), false, true},
    };
    // Each case starts from the title screen: the quit flag is lowered and a started game is left
    // again.
    for (const Case& c : cases) {
        quitRequested = false;
        // Every event here is reported as handled, even the ones that neither start nor quit.
        EXPECT_TRUE(dispatchEvent(c.event)) << c.what;
        EXPECT_EQ(ownGameRuns(), c.starts) << c.what;
        EXPECT_EQ(quitRequested, c.quits) << c.what;
        EXPECT_EQ(menuSelection, launchIndex()) << c.what;
        if (appMode == 1) {
            leaveState();
            setAppMode(0);
        }
    }
}

TEST_P(Solo, EscapeInTheGameReturnsToTheTitleScreenAndAKeyStartsAFreshGame) {
    dispatchEvent(keyDown(kKeySpace, ' '));
    ASSERT_TRUE(ownGameRuns());
    // A tick count the fresh game must not inherit, proving the next key builds a new state.
    currentState->tickCount = 1234;
    EXPECT_TRUE(dispatchEvent(keyDown(kKeyEscape, 27)));
    EXPECT_EQ(appMode, 0);
    EXPECT_EQ(currentState, nullptr);
    EXPECT_FALSE(quitRequested);
    EXPECT_EQ(menuSelection, launchIndex());
    dispatchEvent(keyDown('x', 'x'));
    ASSERT_TRUE(ownGameRuns());
    EXPECT_EQ(currentState->tickCount, 0u);
}

TEST_P(Solo, AFinishedGameReturnsToTheTitleScreenWithoutPlayThrough) {
    dispatchEvent(keyDown(kKeyLeftShift, 0));
    ASSERT_TRUE(ownGameRuns());
    currentState->finished = true;
    // One tick is enough for a finished game to hand back to the title screen.
    runTicks(1);
    EXPECT_EQ(appMode, 0);
    EXPECT_EQ(currentState, nullptr);
    EXPECT_EQ(menuSelection, launchIndex());
}

TEST_P(Solo, StartUpFixesTheLaunchIndexAndLoadsVantryBoilersSamples) {
    resetAudioState();
    // A different selection, so the test shows start-up overwrites it.
    menuSelection = 3;
    soloStartUp(build());
    EXPECT_EQ(menuSelection, launchIndex());
    // VantryBoiler's samples: 23 to 46 and the bass notes 65, 68, 70, 73 and 75.
    std::vector<int32_t> wanted;
    // Ids 23 to 46 inclusive are 24 samples, which with the five bass notes makes 29 to check.
    for (int32_t id = 23; id <= 46; ++id) wanted.push_back(id);
    for (int32_t id : {65, 68, 70, 73, 75}) wanted.push_back(id);
    for (int32_t id : wanted) {
        ASSERT_NE(bankSample(id), nullptr);
        EXPECT_GT(bankSample(id)->frames, 0u) << sampleName(id);
    }
    // The audio state is restored and stopped so later tests do not inherit a running mixer.
    audio_internal::prepareAudioState();
    audio_internal::setRunning(false);
}

TEST_P(Solo, OnlyTheBuildsOwnGameIsBuilt) {
    // The range runs past both ends of the album's indexes; only the build's own index may yield a
    // game.
    for (int index = -1; index <= 10; ++index) {
        GameState* game = frameHooks.createGame(index);
        EXPECT_EQ(game != nullptr, index == launchIndex()) << index;
        delete game;
    }
}

TEST_P(Solo, TheGameIsBuiltWithoutTheLoadingCard) {
    if (!startAlbumGl()) GTEST_SKIP() << "no GL window: " << platformError();
    // The screen is filled red and the clear colour set to black, so anything drawn or cleared
    // while the game is built would replace the red at the probed pixel.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    GameState* game = frameHooks.createGame(build().launchIndex);
    const auto p = pixelAt(320, 256);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    delete game;
    stopAlbumGl();
}

INSTANTIATE_TEST_SUITE_P(Builds, Solo, ::testing::Values(&driftLoomBuild, &vantryBoilerBuild),
                         [](const auto& info) {
                             // The test names use each build's short name rather than a parameter
                             // number.
                             return std::string(info.param == &driftLoomBuild ? "driftloom" : "vantryboiler");
                         });
