// What a program holds before its first frame, where nothing but the program's start has
// set it: the first Print Screen of every run writes screen0.png again, and the best score
// a game-over screen shows starts from nothing. The other tests of this binary put these
// values back through the reset functions, which would hide a wrong start value; so each
// check runs in a process of its own, started afresh as a program is.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/frame/frame_state.h"
#include "engine/gfx/screenshot.h"

namespace {

TEST(StartValues, AFreshProcessNumbersScreenshotsAndBestScoresFromZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // re-run from main: a fresh start
    EXPECT_EXIT(
        {
            std::fprintf(stderr, "next screenshot %d, best score %d\n", screenshotCounter, bestScore);
            std::fflush(stderr);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "next screenshot 0, best score 0\n");
}

}  // namespace
