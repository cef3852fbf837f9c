// What the album's benchmarks share: a silent sound port, one tick as the engine runs it,
// the video opened once per process, and the bare floor of a frame at the same size and
// visual, which frame figures are read against.
#pragma once
#include <chrono>
#include <cstdlib>

#include "album/sound_port.h"
#include "engine/core/game_state.h"
#include "engine/core/globals.h"
#include "engine/core/main_loop.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"

inline void silentNote(const Note&) {}
inline void silentSfx(int32_t, int32_t, float, float, float, bool) {}
inline SoundPort silentSoundPort() { return {silentNote, silentSfx}; }

// One 16 ms tick as the engine runs it: the mouse event first, then the beat when the
// clock crosses one, then update.
inline void benchTick(GameState& game, float x, float y, float dx, float dy) {
    game.mouseMove(x, y, dx, dy);
    const uint32_t s = game.sampleClock;
    if (s / 11025 != (s + 705) / 11025) game.beat(static_cast<int32_t>((s + 705) / 11025));
    game.tickCount += 1;
    game.sampleClock = s + 705;
    game.update();
}

// The program's window at the desktop size, once; false without a display.
inline bool openBenchVideo() {
    static bool opened = false;
    if (opened) return true;
    if (!std::getenv("DISPLAY") || !openPlatformVideo()) return false;
    initVideo();
    buildFont();
    opened = true;
    return true;
}

inline constexpr const char* kNoDisplay = "no DISPLAY: run under xvfb-run -s \"-screen 0 1280x720x24\"";

// Milliseconds of one bare frame: a full clear and a swap.
inline double floorFrameMs(int frames) {
    setClearMode(kClearAll);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        clearFrame();
        swapBuffers();
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}
