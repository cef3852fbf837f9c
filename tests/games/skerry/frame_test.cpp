// skerry's frame without a window: what each input event does to the program and its game.
#include "games/skerry/skerry_frame.h"

#include "engine/platform/keys.h"
#include "tests/games/skerry/skerry_fixture.h"
#include "engine/gfx/screen.h"
#include "engine/frame/frame_state.h"

namespace {

class Frame : public SkerryTest {
protected:
    void SetUp() override {
        SkerryTest::SetUp();
        // The screen size goes in before the game is created, and the mouse test below reads
        // kHeight back when it checks the flipped y.
        setScreenSize(kWidth, kHeight);
        skerry::replaceGame();
    }
    // Teardown runs in the reverse order of SetUp: the game ends before the base fixture's own
    // teardown.
    void TearDown() override {
        skerry::endGame();
        SkerryTest::TearDown();
    }
    // Only the type and key are set; every other field keeps InputEvent's defaults.
    static InputEvent key(int32_t k) {
        InputEvent e;
        e.type = InputType::KeyDown;
        e.key = k;
        return e;
    }
    static InputEvent button(uint8_t b, bool down) {
        InputEvent e;
        e.type = down ? InputType::MouseButtonDown : InputType::MouseButtonUp;
        e.button = b;
        return e;
    }
    // Dereferences currentGame() on each call, so after an Escape restart it reaches the new game
    // and not a stale reference.
    static skerry::Game& current() { return *skerry::currentGame(); }
};

TEST_F(Frame, EscapeQuitsInTheTitleAndStartsOverElsewhere) {
    // handleEvent returns true while the loop should go on; button 1 in the title moves the game
    // to kOpen.
    EXPECT_TRUE(skerry::handleEvent(button(1, true)));
    EXPECT_EQ(current().scene(), skerry::kOpen);
    // Twenty ticks make tickCount nonzero so the restart's reset to 0 shows; the global score of 3
    // must reach the new game's world.
    for (int i = 0; i < 20; ++i) current().step(pointer);
    skerry::score = 3;

    // Outside the title, Escape starts a new game in the title instead of quitting.
    EXPECT_TRUE(skerry::handleEvent(key(kKeyEscape)));
    EXPECT_FALSE(quitRequested);
    // A new game (the allocator may give it the old one's address).
    EXPECT_EQ(current().tickCount, 0u);
    EXPECT_EQ(current().scene(), skerry::kTitle);
    EXPECT_EQ(gamePhase.load(), skerry::kTitle);
    EXPECT_EQ(current().world->score, 3);

    // In that new game's title, a second Escape requests the quit.
    EXPECT_TRUE(skerry::handleEvent(key(kKeyEscape)));
    EXPECT_TRUE(quitRequested);
}

TEST_F(Frame, AKeyAfterTheFocusWasLostOnlyBringsItBack) {
    InputEvent lost;
    lost.type = InputType::Focus;
    lost.gained = false;
    skerry::handleEvent(lost);
    EXPECT_TRUE(focusLost);
    // After focus is lost, the first key only clears focusLost: Escape does not quit, and a letter
    // neither quits nor leaves the title.
    skerry::handleEvent(key(kKeyEscape));
    EXPECT_FALSE(focusLost);
    EXPECT_FALSE(quitRequested);
    skerry::handleEvent(key('a'));  // other keys do nothing at all
    EXPECT_FALSE(quitRequested);
    EXPECT_EQ(current().scene(), skerry::kTitle);
}

TEST_F(Frame, TheMouseReachesTheGameWithYFromTheBottom) {
    InputEvent move;
    move.type = InputType::MouseMotion;
    move.x = 100;
    move.y = 700;
    move.dx = 5;
    move.dy = -2;
    // x passes through unchanged, while y is flipped: 700 from the top becomes kHeight - 700 from
    // the bottom.
    skerry::handleEvent(move);
    EXPECT_EQ(mouseX, 100);
    EXPECT_EQ(mouseY, kHeight - 700);
    EXPECT_EQ(current().world->cursorParticles.size(), 1u);
    skerry::handleEvent(move);  // one particle a tick
    EXPECT_EQ(current().world->cursorParticles.size(), 1u);

    // Any button, pressed or released, resets idleBeats to 0; button 3 pressed in the title also
    // opens the game, and button 1 sets and clears buttonHeld.
    current().idleBeats = 9;
    skerry::handleEvent(button(3, true));
    EXPECT_EQ(current().scene(), skerry::kOpen);
    EXPECT_EQ(current().idleBeats, 0);
    skerry::handleEvent(button(1, true));
    EXPECT_TRUE(current().world->buttonHeld);
    current().idleBeats = 9;
    skerry::handleEvent(button(1, false));
    EXPECT_FALSE(current().world->buttonHeld);
    EXPECT_EQ(current().idleBeats, 0);
}

TEST_F(Frame, ClosingTheWindowEndsTheLoop) {
    InputEvent quit;
    quit.type = InputType::Quit;
    // A Quit event makes handleEvent return false, which ends the loop.
    EXPECT_FALSE(skerry::handleEvent(quit));
}

}  // namespace
