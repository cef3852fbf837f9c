// Starting and leaving a game on vorn's profile: no music clock restart, no camera copied,
// the mix left alone.
#include <gtest/gtest.h>

#include "games/vorn/vorn_profile.h"
#include "tests/engine/frame/state_steps_fixture.h"

namespace {

TEST_F(StateSteps, StartSteps) {
    const state_steps::StartCase cases[] = {
        {"vorn", vornProfile().settings, true, false, 0, 13230, false},
    };
    for (const auto& c : cases) expectStartSteps(c);
}

TEST_F(StateSteps, LeaveSteps) {
    const state_steps::LeaveCase cases[] = {
        {"vorn", vornProfile().settings, false, false, nullptr, 0.1f},
    };
    for (const auto& c : cases) expectLeaveSteps(c);
}

}  // namespace
