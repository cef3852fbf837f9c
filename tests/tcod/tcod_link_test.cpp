// scorchpile's libraries side by side in one process: libtcod's map, field of view and
// path finding next to the engine's SDL 1.2 window, events and audio device. libtcod
// brings SDL 2 along; only its C map, FOV and path functions are used and SDL 2 is never
// linked directly, so every SDL call must still reach SDL 1.2.
#include <gtest/gtest.h>

#include <libtcod/fov.h>
#include <libtcod/path.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"
#include "engine/platform/events.h"
#include "engine/platform/timer.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"

namespace {

// An arena of 12 x 8 cells with a wall across x = 5 from y = 0 to 6, open at y = 7.
struct Arena {
    std::unique_ptr<TCOD_Map, void (*)(TCOD_Map*)> map{TCOD_map_new(12, 8), TCOD_map_delete};
    Arena() {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool wall = x == 5 && y < 7;
                TCOD_map_set_properties(map.get(), x, y, !wall, !wall);
            }
        }
    }
};

TEST(TcodLink, FieldOfViewStopsAtTheWall) {
    Arena arena;
    ASSERT_EQ(TCOD_map_compute_fov(arena.map.get(), 2, 3, 0, true, FOV_SHADOW), TCOD_E_OK);
    EXPECT_TRUE(TCOD_map_is_in_fov(arena.map.get(), 4, 3));
    EXPECT_TRUE(TCOD_map_is_in_fov(arena.map.get(), 5, 3));   // the wall itself, lit
    EXPECT_FALSE(TCOD_map_is_in_fov(arena.map.get(), 8, 3));  // behind it
    ASSERT_EQ(TCOD_map_compute_fov(arena.map.get(), 2, 3, 2, true, FOV_BASIC), TCOD_E_OK);
    EXPECT_FALSE(TCOD_map_is_in_fov(arena.map.get(), 2, 6));  // beyond the radius
}

TEST(TcodLink, FourConnectedPathGoesRoundTheWall) {
    Arena arena;
    TCOD_path_t path = TCOD_path_new_using_map(arena.map.get(), 0.0f);
    ASSERT_TRUE(TCOD_path_compute(path, 2, 3, 8, 3));
    int x = -1, y = -1;
    TCOD_path_get(path, 0, &x, &y);  // the first step after the origin
    EXPECT_EQ(std::abs(x - 2) + std::abs(y - 3), 1);
    bool throughGap = false;
    for (int i = 0; i < TCOD_path_size(path); ++i) {
        TCOD_path_get(path, i, &x, &y);
        EXPECT_FALSE(x == 5 && y < 7) << "through the wall at " << x << "," << y;
        throughGap |= x == 5 && y == 7;
    }
    EXPECT_TRUE(throughGap);
    EXPECT_EQ(TCOD_path_size(path), 6 + 4 + 4);  // down 4, across 6, up 4
    // A goal inside the wall: no path.
    EXPECT_FALSE(TCOD_path_compute(path, 2, 3, 5, 2));
    EXPECT_EQ(TCOD_path_size(path), 0);
    TCOD_path_delete(path);
}

// The engine's SDL 1.2 runs with libtcod loaded: a window, its events, the timer and the
// audio device, then the map again.
TEST(TcodLink, EngineWindowAndAudioRunBesideIt) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    openPlatform("tcod link", true);
    ASSERT_TRUE(setVideoMode(64, 48, false, false)) << platformError();
    setVideoReady(true);
    const uint32_t start = ticksMs();
    InputEvent event;
    while (pollEvent(event)) {
    }
    swapBuffers();
    sleepMs(20);
    EXPECT_GE(ticksMs() - start, 20u);
    resetAudioState();
    initAudio();
    EXPECT_TRUE(audioRunning());
    for (int i = 0; i < 100 && musicClock.load() == 0; ++i) sleepMs(10);
    EXPECT_GT(musicClock.load(), 0u);
    shutdownAudio();
    Arena arena;
    EXPECT_EQ(TCOD_map_compute_fov(arena.map.get(), 0, 0, 0, true, FOV_SYMMETRIC_SHADOWCAST), TCOD_E_OK);
    setVideoReady(false);
    closePlatform();
}

}  // namespace
