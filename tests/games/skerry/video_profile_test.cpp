// skerry's window on its profile: the desktop's size capped at 1024 x 768 when windowed.
#include <gtest/gtest.h>

#include "games/skerry/skerry_profile.h"
#include "tests/engine/gfx/video_profile_fixture.h"

namespace {

TEST_F(VideoProfile, WindowSizeIsTheDesktopsOrCappedWhenWindowed) {
    const WindowSizeCase cases[] = {
        {"skerry windowed", skerry::skerryProfile().settings, 1920, 1080, true, 1024, 768, 1, 0},
        {"skerry on a small desktop", skerry::skerryProfile().settings, 800, 600, true, 800, 600, 1, 0},
    };
    for (const auto& c : cases) expectWindowSize(c);
}

}  // namespace
