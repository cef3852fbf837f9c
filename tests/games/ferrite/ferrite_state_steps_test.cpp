// Starting, leaving and finishing a game on ferrite's profile: the clock runs on, no camera
// copied, back to the menu's mix and to the title screen.
#include <gtest/gtest.h>

#include "games/ferrite/ferrite_profile.h"
#include "tests/engine/frame/state_steps_fixture.h"

namespace {

TEST_F(StateSteps, StartSteps) {
    const state_steps::StartCase cases[] = {
        {"ferrite", ferriteProfile().settings, true, false, 0, 13230, false},
    };
    for (const auto& c : cases) expectStartSteps(c);
}

TEST_F(StateSteps, LeaveSteps) {
    const state_steps::LeaveCase cases[] = {
        {"ferrite", ferriteProfile().settings, false, false, &menuMixPreset, 0.1f},
    };
    for (const auto& c : cases) expectLeaveSteps(c);
}

TEST_F(StateSteps, FinishedGame) {
    const state_steps::FinishedCase cases[] = {
        {"ferrite back to the title", ferriteProfile().settings, kMenuMode, false, false},
    };
    for (const auto& c : cases) expectFinishedGame(c);
}

}  // namespace
