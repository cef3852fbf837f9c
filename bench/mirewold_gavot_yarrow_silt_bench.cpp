// Mirewold, Gavot, Yarrow and SiltKeeper per frame: the tick rules alone (headless), and
// update + draw at the desktop size (run under Xvfb 1280x720 for the software-GL figure)
// beside the bare floor of clear + swap on the same visual, with each frame's ratio to it.
// Mirewold's forest is fully grown (all 70 trees) before timing starts. Read the _median
// rows.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "album/launcher.h"
#include "album/sound_port.h"
#include "engine/audio/audio_lock.h"
#include "engine/core/game_state.h"
#include "engine/core/globals.h"
#include "engine/core/main_loop.h"
#include "engine/core/profile.h"
#include "engine/core/rng.h"
#include "engine/gfx/font.h"
#include "engine/platform/window.h"

namespace {

void silentNote(int32_t, bool, float, float, float, bool, float, float, float, uint32_t, uint32_t,
                uint32_t, uint32_t, int8_t, int8_t) {}
void silentSfx(int32_t, int32_t, float, float, float, bool) {}

// Launch indices: 3 Mirewold, 4 Gavot, 7 Yarrow, 9 SiltKeeper.
GameState* startAt(int index) {
    profile = albumProfile();
    soundPort = {silentNote, silentSfx};
    rng.seed(7);
    {
        AudioLock lock;
        menuSelection = index;
    }
    startGame();
    return currentState;
}

void stop() {
    if (currentState) leaveState();
    appMode = 0;
    soundPort = engineSoundPort();
}

// One tick as the engine runs it, after a mouse move that sweeps to and fro.
void tick(GameState& game, uint32_t& sweep) {
    sweep += 1;
    const float dx = (sweep / 60) % 2 == 0 ? 4.0f : -4.0f;
    const float x = static_cast<float>(sweep % 1000) * screenWidth / 1000;
    game.mouseMove(x, static_cast<float>(sweep * 3 % 700) * screenHeight / 720, dx, 0);
    runTicks(1);
}

void BM_TickRules(benchmark::State& state) {
    GameState* game = startAt(static_cast<int>(state.range(0)));
    uint32_t sweep = 0;
    for (auto _ : state) {
        tick(*game, sweep);
        benchmark::ClobberMemory();
    }
    stop();
}
BENCHMARK(BM_TickRules)->ArgName("launch")->Arg(3)->Arg(4)->Arg(7)->Arg(9)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

bool openVideo() {
    static bool opened = false;
    if (opened) return true;
    if (!std::getenv("DISPLAY")) return false;
    profile = albumProfile();
    if (!openPlatformVideo()) return false;
    initVideo();
    buildFont();
    opened = true;
    return true;
}

using Clock = std::chrono::steady_clock;

// Seconds per bare frame: clear and swap, nothing drawn.
double floorFrame(int frames) {
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        swapBuffers();
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / frames;
}

void BM_Floor(benchmark::State& state) {
    if (!openVideo()) {
        state.SkipWithError("no DISPLAY: run under xvfb-run -s \"-screen 0 1280x720x24\"");
        return;
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        swapBuffers();
    }
    state.counters["width"] = screenWidth;
    state.counters["height"] = screenHeight;
    state.counters["multisample"] = multisampleEnabled ? 1 : 0;
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Frame(benchmark::State& state) {
    if (!openVideo()) {
        state.SkipWithError("no DISPLAY: run under xvfb-run -s \"-screen 0 1280x720x24\"");
        return;
    }
    GameState* game = startAt(static_cast<int>(state.range(0)));
    uint32_t sweep = 0;
    // The GL driver compiles its code for new state on first use: not part of a frame.
    for (int i = 0; i < 10; ++i) {
        tick(*game, sweep);
        drawFrame();
    }
    // The floor is timed beside each run, so a busy machine weighs on both alike.
    double floor = floorFrame(20);
    const auto start = Clock::now();
    for (auto _ : state) {
        tick(*game, sweep);
        drawFrame();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count() /
                           static_cast<double>(state.iterations());
    floor = (floor + floorFrame(20)) / 2;
    state.counters["floor_ms"] = floor * 1000;
    state.counters["floor_ratio"] = seconds / floor;
    stop();
}
BENCHMARK(BM_Frame)->ArgName("launch")->Arg(3)->Arg(4)->Arg(7)->Arg(9)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
