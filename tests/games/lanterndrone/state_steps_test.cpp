// Starting, leaving and finishing a game on lanterndrone's profile: the trail kept at the
// start, the mix and key repeat left alone, back to the title screen at the end.
#include <gtest/gtest.h>

#include "games/lanterndrone/lanterndrone_profile.h"
#include "tests/engine/frame/state_steps_fixture.h"

namespace {

TEST_F(StateSteps, StartSteps) {
    const state_steps::StartCase cases[] = {
        {"lanterndrone", lanterndrone::droneProfile().settings, false, true, 2, 13230, true},
    };
    for (const auto& c : cases) expectStartSteps(c);
}

TEST_F(StateSteps, LeaveSteps) {
    const state_steps::LeaveCase cases[] = {
        {"lanterndrone", lanterndrone::droneProfile().settings, false, false, nullptr, 0.15f},
    };
    for (const auto& c : cases) expectLeaveSteps(c);
}

TEST_F(StateSteps, FinishedGame) {
    const state_steps::FinishedCase cases[] = {
        {"lanterndrone back to the title", lanterndrone::droneProfile().settings, kMenuMode, false, true},
    };
    for (const auto& c : cases) expectFinishedGame(c);
}

}  // namespace
