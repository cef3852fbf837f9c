// Running a game under the two tick runners, on test profiles. Each program's start,
// leave and finished-game steps are tested on its own profile beside its own tests
// (tests/games/<program>/, tests/album/), on the fixture of state_steps_fixture.h.
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/frame/state_steps_fixture.h"

namespace {

using state_steps::CountingGame;
using state_steps::Game;

// The runner that leaves the clock to update: the base update runs it, beat and all; an
// update of a game's own that does not run it moves no clock.
TEST_F(StateSteps, UpdateRunsTheClockUnderTheRunnerThatLeavesItToUpdate) {
    EngineSettings updateRunsClock = engine_test_profile::settings();
    updateRunsClock.states.tickRunner = TickRunnerMode::UpdateRunsClock;
    updateRunsClock.audio.tempo = 180;
    use(updateRunsClock);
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

    // The engine's own runner: the runner runs the clock, and the base update nothing more.
    use(engine_test_profile::settings());
    auto* byRunner = new Game(log, 180);
    currentState = byRunner;
    runTicks(16);
    EXPECT_EQ(byRunner->tickCount, 16u);
    EXPECT_EQ(byRunner->sampleClock, 16u * 705);
    EXPECT_EQ(log.beats, std::vector<int>{1});
}

// Starting and leaving a game with the engine's own steps, which a program keeps unless it
// sets its own: the clock restarted through preset 0 (two draws), the camera copied; on
// leaving, key repeat after 500 ms every 30 ms, the menu's scale and mix, a trail of 0.15.
TEST_F(StateSteps, StartAndLeaveStepsOfTheEnginesOwnValues) {
    expectStartSteps({"engine", engine_test_profile::settings(), true, true, 2, 11025, true});
    expectLeaveSteps({"engine", engine_test_profile::settings(), true, true, &menuMixPreset, 0.15f});
}

}  // namespace
