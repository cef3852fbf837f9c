// Starting and leaving a game on the album's profile: what startGame and leaveState do in
// the latest engine state.
#include <gtest/gtest.h>

#include "album/album_settings.h"
#include "tests/engine/frame/state_steps_fixture.h"

namespace {

TEST_F(StateSteps, StartSteps) {
    const state_steps::StartCase cases[] = {
        {"album", albumSettings(), true, true, 2, 11025, true},
    };
    for (const auto& c : cases) expectStartSteps(c);
}

TEST_F(StateSteps, LeaveSteps) {
    const state_steps::LeaveCase cases[] = {
        {"album", albumSettings(), true, true, &menuMixPreset, 0.15f},
    };
    for (const auto& c : cases) expectLeaveSteps(c);
}

}  // namespace
