// ferrite's "press any key" title screen on its profile.
#include <gtest/gtest.h>

#include "games/ferrite/ferrite_profile.h"
#include "tests/engine/gfx/video_profile_fixture.h"

namespace {

// At the size of the program's drawing tests' window.
using FerriteVideoProfileGl = ProgramVideoProfileGl<160, 120>;

// The "press any key" title screen, compared pixel for pixel with its lines laid out by
// hand.
TEST_F(FerriteVideoProfileGl, PressAnyKeyTitleLayout) {
    buildFont();
    for (const EngineProfile& program : {ferriteProfile()}) expectPressAnyKeyTitleLayout(program);
    EXPECT_EQ(ferriteProfile().settings.video.caption, "Hollow Ferrite Vault");
    deleteFont();
}

}  // namespace
