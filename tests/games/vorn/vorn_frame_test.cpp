// vorn's frame on its engine profile, headless: the title screen's keys, starting a game
// at its tempo, Escape back to the title and out, and what the older, silent engine state
// leaves alone when a game ends.
#include <algorithm>
#include <vector>

#include "engine/frame/game_state.h"
#include "engine/frame/main_loop.h"
#include "engine/gfx/screenshot.h"
#include "engine/platform/keys.h"
#include "engine/platform/window.h"
#include "games/vorn/vorn_profile.h"
#include "tests/games/vorn/vorn_fixture.h"
#include "engine/audio/mixer.h"

namespace {

InputEvent keyDown(int32_t key, int32_t unicode = 0) {
    InputEvent e;
    e.type = InputType::KeyDown;
    e.key = key;
    e.unicode = unicode;
    return e;
}

InputEvent click(int32_t x, int32_t y, uint8_t button) {
    InputEvent e;
    e.type = InputType::MouseButtonDown;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

class VornFrame : public VornTest {
protected:
    void SetUp() override {
        VornTest::SetUp();
        installProfile(vornProfile());
        frameHooks.exitProgram = [](int status) { throw VornExit(status); };
        resetWindowRequests();
        resetScreenshots();
    }
    void TearDown() override {
        if (currentState) leaveState();
        VornTest::TearDown();
    }
    Vorn* game() { return dynamic_cast<Vorn*>(currentState); }
    static std::vector<int32_t> colours(const Vorn& g) {
        std::vector<int32_t> out;
        for (const VornCell& cell : g.cells) out.push_back(cell.colour);
        for (const VornCard& card : g.hand) out.push_back(100 + card.kind);
        return out;
    }
};

}  // namespace

TEST_F(VornFrame, TheTitleStartsTheGameOnlyOnAKey) {
    // Neither a click nor Print Screen (which takes a picture) starts the game.
    dispatchEvent(click(640, 360, 1));
    dispatchEvent(keyDown(kKeyPrint));
    EXPECT_EQ(appMode, 0);
    EXPECT_EQ(currentState, nullptr);
    takePendingScreenshot();
    EXPECT_EQ(screenshotCounter, 1);

    dispatchEvent(keyDown('x', 'x'));
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(appMode, 1);
    EXPECT_EQ(beatLength, 2646000u / 180);
    // The game shows the pointer again after the start hid it.
    EXPECT_TRUE(windowRequests().cursorVisible);
    EXPECT_EQ(game()->clicksLeft, 10);
}

TEST_F(VornFrame, EscapeLeavesForTheTitleKeepingTheBestScoreAndQuitsFromThere) {
    dispatchEvent(keyDown(kKeySpace, ' '));
    ASSERT_NE(game(), nullptr);
    const std::vector<int32_t> first = colours(*game());
    game()->score = 420;
    setKeyRepeat(250, 40);

    dispatchEvent(keyDown(kKeyEscape, 27));
    EXPECT_EQ(appMode, 0);
    EXPECT_EQ(currentState, nullptr);
    EXPECT_EQ(bestScore, 420);
    EXPECT_FALSE(quitRequested);
    // The shorter leave: key repeat as the game left it, the cursor shown.
    EXPECT_EQ(windowRequests().repeatDelayMs, 250);
    EXPECT_TRUE(windowRequests().cursorVisible);

    // A new start deals a new board and hand; a lower score keeps the best.
    dispatchEvent(keyDown('a', 'a'));
    ASSERT_NE(game(), nullptr);
    EXPECT_NE(colours(*game()), first);
    EXPECT_EQ(game()->score, 0);
    dispatchEvent(keyDown(kKeyEscape, 27));
    EXPECT_EQ(bestScore, 420);

    dispatchEvent(keyDown(kKeyEscape, 27));
    EXPECT_TRUE(quitRequested);
}

TEST_F(VornFrame, MouseInputReachesTheGameWithYFromTheBottom) {
    dispatchEvent(keyDown('a', 'a'));
    ASSERT_NE(game(), nullptr);
    InputEvent move;
    move.type = InputType::MouseMotion;
    // Cell (2, 7) of the board: layout (8.5, 11.5); window rows count from the top.
    move.x = static_cast<int32_t>(8.5f * 1280 / 22);
    move.y = 720 - static_cast<int32_t>(11.5f * 720 / 14);
    dispatchEvent(move);
    EXPECT_EQ(game()->cursorCol, 2);
    EXPECT_EQ(game()->cursorRow, 7);
    // A right click plays nothing; a left click plays one.
    dispatchEvent(click(move.x, move.y, 3));
    EXPECT_EQ(game()->clicksMade, 0);
    dispatchEvent(click(move.x, move.y, 1));
    EXPECT_EQ(game()->clicksMade, 1);
}
