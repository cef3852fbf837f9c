// What the album's frame benchmarks share: a sound port that plays nothing, the album's
// generated assets, one tick as the tick runner does it, the program's window opened once
// per process (bench/frame_floor.h times the frames).
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "album/launcher.h"
#include "album/sound_port.h"
#include "bench/frame_floor.h"
#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/frame/main_loop.h"
#include "engine/base/paths.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"

inline void silentNote(const Note&) {}
inline void silentSfx(int32_t, int32_t, float, float, float, bool) {}
inline SoundPort silentSoundPort() { return {silentSfx}; }

// The benchmarks run from build/bench/; the models, textures and samples the games load
// are in the album's dat/ (ALBUM_DIR, set by bench/CMakeLists.txt).
inline void useAlbumAssets() { setAssetRoot(ALBUM_DIR); }

// One 16 ms tick: the beat when the game clock crosses one, then the update.
inline void runTick(GameState& game) {
    const uint32_t s = game.sampleClock;
    if (s / 11025 != (s + 705) / 11025) game.beat(static_cast<int32_t>((s + 705) / 11025));
    game.tickCount += 1;
    game.sampleClock = s + 705;
    game.update();
}

// The album's window (its profile's caption and visual); false without a display.
inline bool openBenchVideo() {
    static const bool open = [] {
        installProfile(albumProfile());
        return openProgramWindow();
    }();
    return open;
}

// Before a benchmark of album games: the silent port, the album's assets, rng seeded with
// 7 and, for a frame benchmark, the window. Without a display a frame benchmark is skipped
// (false).
inline bool startAlbumBench(benchmark::State& state, bool frames) {
    if (frames && skipWithoutWindow(state, openBenchVideo())) return false;
    noteSink = silentNote;
    soundPort = silentSoundPort();
    useAlbumAssets();
    rng.seed(7);
    return true;
}

// After it: no state runs, the menu shows, the engine's own sound port.
inline void endAlbumBench() {
    currentState = nullptr;
    setAppMode(kMenuMode);
    noteSink = playNote;
    soundPort = engineSoundPort();
}
