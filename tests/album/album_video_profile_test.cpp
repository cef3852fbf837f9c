// The album's window size and start-up on its profile: the desktop's size, or 640 x 480
// when windowed; the cursor shown and the key repeat left as the system has it.
#include <gtest/gtest.h>

#include "album/album_settings.h"
#include "tests/engine/gfx/video_profile_fixture.h"

namespace {

TEST_F(VideoProfile, WindowSizeIsTheDesktopsOrCappedWhenWindowed) {
    const WindowSizeCase cases[] = {
        {"album full screen", albumSettings(), 1920, 1080, false, 1920, 1080, 1080 / 1024.0f, 1.5f},
        {"album windowed", albumSettings(), 1920, 1080, true, 640, 480, 480 / 1024.0f, 0.5f},
        {"unknown desktop", albumSettings(), 0, 0, false, 1280, 1024, 1, 1},
    };
    for (const auto& c : cases) expectWindowSize(c);
}

// Start-up's cursor and key repeat, as the profile has them.
TEST_F(VideoProfileGl, CursorAndKeyRepeatAtStart) {
    const CursorCase cases[] = {
        {"album", albumSettings(), true, -1, -1},
    };
    for (const auto& c : cases) expectCursorAndKeyRepeat(c);
    afterStartUp();
}

}  // namespace
