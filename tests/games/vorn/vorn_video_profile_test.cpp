// vorn's "press any key" title screen on its profile.
#include <gtest/gtest.h>

#include "games/vorn/vorn_profile.h"
#include "tests/engine/gfx/video_profile_fixture.h"

namespace {

// At the size of the program's drawing tests' window.
using VornVideoProfileGl = ProgramVideoProfileGl<440, 280>;

// The "press any key" title screen, compared pixel for pixel with its lines laid out by
// hand.
TEST_F(VornVideoProfileGl, PressAnyKeyTitleLayout) {
    buildFont();
    for (const EngineProfile& program : {vornProfile()}) expectPressAnyKeyTitleLayout(program);
    EXPECT_EQ(vornProfile().settings.video.caption, "The Crooked Lamp of Vorn");
    deleteFont();
}

}  // namespace
