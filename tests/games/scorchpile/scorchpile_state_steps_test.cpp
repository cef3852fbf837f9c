// Starting, leaving and finishing a game on scorchpile's profile, and the game-over screen
// it keeps the finished game under.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/scorchpile/scorchpile_profile.h"
#include "games/scorchpile/scorchpile_sound.h"
#include "tests/engine/frame/state_steps_fixture.h"

namespace {

TEST_F(StateSteps, StartSteps) {
    const state_steps::StartCase cases[] = {
        {"scorchpile", scorchpile::scorchpileProfile().settings, true, true, 0, 13230, true},
    };
    for (const auto& c : cases) expectStartSteps(c);
}

TEST_F(StateSteps, LeaveSteps) {
    const state_steps::LeaveCase cases[] = {
        {"scorchpile", scorchpile::scorchpileProfile().settings, false, false, &scorchpile::scorchpileMixPreset, 0.1f},
    };
    for (const auto& c : cases) expectLeaveSteps(c);
}

TEST_F(StateSteps, FinishedGame) {
    const state_steps::FinishedCase cases[] = {
        {"scorchpile game over", scorchpile::scorchpileProfile().settings, 2, true, true},
    };
    for (const auto& c : cases) expectFinishedGame(c);
}

// Any appMode but the game is a screen: keys to the menu-key hook, Escape to the screen's
// Escape hook or else quit, drawing to the menu-draw hook, which may draw the finished
// game beneath; no input reaches the game kept under it.
TEST_F(StateSteps, GameOverScreenRoutesItsInput) {
    use(scorchpile::scorchpileProfile().settings);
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
    dispatchEvent(state_steps::keyDown('a'));
    EXPECT_EQ(appMode, kMenuMode);
    dispatchEvent(state_steps::keyDown('z'));
    ASSERT_EQ(appMode, kStateMode);
    dispatchEvent(state_steps::keyDown('q'));
    EXPECT_EQ(log.keys, 1);
    running().score = 9;
    running().finished = true;
    runTicks(0);
    ASSERT_EQ(appMode, 2);

    dispatchEvent(state_steps::keyDown('x'));
    InputEvent click;
    click.type = InputType::MouseButtonDown;
    dispatchEvent(click);
    drawFrame();
    EXPECT_EQ(log.keys, 1);  // nothing reached the game
    EXPECT_EQ(log.draws, 1);  // drawn beneath the screen by its hook
    EXPECT_FALSE(quitRequested);

    bool escaped = false;
    frameHooks.screenEscape = [&] { escaped = true; };
    dispatchEvent(state_steps::keyDown(kKeyEscape));
    EXPECT_TRUE(escaped);
    EXPECT_FALSE(quitRequested);
    frameHooks.screenEscape = nullptr;
    dispatchEvent(state_steps::keyDown(kKeyEscape));
    EXPECT_TRUE(quitRequested);  // the default: Escape on a screen quits

    dispatchEvent(state_steps::keyDown('z'));
    EXPECT_EQ(appMode, kMenuMode);
    EXPECT_EQ(currentState, nullptr);
    EXPECT_EQ(bestScore, 9);
    EXPECT_EQ(events, (std::vector<std::string>{"key 0 97", "key 0 122", "key 2 120", "screen 2", "key 2 122"}));
}

}  // namespace
