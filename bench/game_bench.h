// What the album games' frame benchmarks share: a sound port that plays nothing, one tick
// as the tick runner does it, the window opened once, and the bare floor of a frame.
#pragma once
#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "album/sound_port.h"
#include "engine/core/game_state.h"
#include "engine/core/main_loop.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/platform/window.h"

namespace bench {

inline void silentNote(int32_t, bool, float, float, float, bool, float, float, float, uint32_t,
                       uint32_t, uint32_t, uint32_t, int8_t, int8_t) {}
inline void silentSfx(int32_t, int32_t, float, float, float, bool) {}
inline SoundPort silentSoundPort() { return {silentNote, silentSfx}; }

// One 16 ms tick: the beat when the game clock crosses one, then the update.
inline void runTick(GameState& game) {
    const uint32_t s = game.sampleClock;
    if (s / 11025 != (s + 705) / 11025) game.beat(static_cast<int32_t>((s + 705) / 11025));
    game.tickCount += 1;
    game.sampleClock = s + 705;
    game.update();
}

// The engine's window at the display's size, opened on the first call; false without a
// display.
inline bool openVideo() {
    static bool opened = false;
    if (opened) return true;
    if (!std::getenv("DISPLAY") || !openPlatformVideo()) return false;
    initVideo();
    buildFont();
    opened = true;
    return true;
}

// What any frame costs in this window: clear and swap, in milliseconds.
inline double floorFrameMs() {
    const auto t0 = std::chrono::steady_clock::now();
    clearFrame();
    swapBuffers();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace bench
