// lanterndrone's start-up on its profile: the cursor hidden from the start and the key
// repeat turned off.
#include <gtest/gtest.h>

#include "games/lanterndrone/lanterndrone_profile.h"
#include "tests/engine/gfx/video_profile_fixture.h"

namespace {

// At the size of the program's drawing tests' window.
using DroneVideoProfileGl = ProgramVideoProfileGl<240, 160>;

// Start-up's cursor and key repeat, as the profile has them (lanterndrone hides the
// cursor from the start; its key repeat is off, given here as a value the test can see).
TEST_F(DroneVideoProfileGl, CursorAndKeyRepeatAtStart) {
    const CursorCase cases[] = {
        {"lanterndrone", lanterndrone::droneProfile().settings, false, 0, 0},
    };
    for (const auto& c : cases) expectCursorAndKeyRepeat(c);
    afterStartUp();
}

}  // namespace
