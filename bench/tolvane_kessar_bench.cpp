// TolvaneGlyph and KessarEra per frame: the tick rules alone (headless), and update + draw
// at the desktop size (run under Xvfb 1280x720 for the software-GL figure) beside the bare
// floor of the same window, a clear and a swap. Read the _median rows; the frame rows
// carry the floor they were measured against and their ratio to it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "album/kessar_era/kessar_era.h"
#include "album/sound_port.h"
#include "album/tolvane_glyph/tolvane_glyph.h"
#include "engine/core/game_state.h"
#include "engine/core/globals.h"
#include "engine/core/main_loop.h"
#include "engine/core/rng.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"

namespace {

void silentNote(const Note&) {}
void silentSfx(int32_t, int32_t, float, float, float, bool) {}

// One 16 ms tick as the engine runs it, with a mouse move first.
void tick(GameState& game, uint32_t& sweep) {
    sweep += 7;
    game.mouseMove(static_cast<float>(sweep % 1280) * screenWidth / 1280,
                   static_cast<float>(sweep * 3 % 720) * screenHeight / 720, 1, 0);
    const uint32_t s = game.sampleClock;
    if (s / 11025 != (s + 705) / 11025) game.beat(static_cast<int32_t>((s + 705) / 11025));
    game.tickCount += 1;
    game.sampleClock = s + 705;
    game.update();
}

// TolvaneGlyph after the marker: strokes swinging, pulses rising.
std::unique_ptr<GameState> busyTolvane() {
    auto game = std::make_unique<TolvaneGlyph>(false);
    gamePhase = 8;
    uint32_t sweep = 0;
    for (int t = 0; t < 600; ++t) tick(*game, sweep);
    return game;
}

// KessarEra with its traffic grown to the steady number of lines, a unit grabbed.
std::unique_ptr<GameState> busyKessar() {
    auto game = std::make_unique<KessarEra>(false);
    uint32_t sweep = 0;
    for (int t = 0; t < 4000; ++t) tick(*game, sweep);
    game->hoveredUnit = &game->units.front();
    game->mouseDown(0, 0, 1);
    return game;
}

using Factory = std::unique_ptr<GameState> (*)();

void tickRules(benchmark::State& state, Factory make) {
    soundPort = {silentNote, silentSfx};
    rng.seed(7);
    auto game = make();
    uint32_t sweep = 0;
    for (auto _ : state) {
        tick(*game, sweep);
        benchmark::DoNotOptimize(game->camera.position);
    }
    game.reset();
    soundPort = engineSoundPort();
}

bool videoOpened = false;

bool openVideo() {
    if (videoOpened) return true;
    if (!std::getenv("DISPLAY")) return false;
    if (!openPlatformVideo()) return false;
    initVideo();
    buildFont();
    videoOpened = true;
    return true;
}

// Milliseconds of one bare frame: the clear the games use and a swap.
double floorMs(int frames) {
    setClearMode(kClearAll);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        clearFrame();
        swapBuffers();
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

void frames(benchmark::State& state, Factory make) {
    if (!openVideo()) {
        state.SkipWithError("no DISPLAY: run under xvfb-run -s \"-screen 0 1280x720x24\"");
        return;
    }
    soundPort = {silentNote, silentSfx};
    rng.seed(7);
    auto game = make();
    currentState = game.get();
    appMode = 1;
    uint32_t sweep = 0;
    const double floor = floorMs(30);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        tick(*game, sweep);
        drawFrame();
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    const double frame = spent.count() / static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floor;
    state.counters["ratio"] = frame / floor;
    state.counters["width"] = screenWidth;
    state.counters["height"] = screenHeight;
    currentState = nullptr;
    appMode = 0;
    game.reset();
    soundPort = engineSoundPort();
}

void BM_Floor(benchmark::State& state) {
    if (!openVideo()) {
        state.SkipWithError("no DISPLAY: run under xvfb-run -s \"-screen 0 1280x720x24\"");
        return;
    }
    setClearMode(kClearAll);
    for (auto _ : state) {
        clearFrame();
        swapBuffers();
    }
}

}  // namespace

BENCHMARK_CAPTURE(tickRules, TolvaneGlyph, busyTolvane)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(tickRules, KessarEra, busyKessar)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(frames, TolvaneGlyph, busyTolvane)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(frames, KessarEra, busyKessar)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
