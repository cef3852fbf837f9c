// TolvaneGlyph and KessarEra per frame: the tick rules alone (headless), and update + draw
// at the desktop size (run under Xvfb 1280x720 for the software-GL figure) beside the bare
// floor of the same window, a clear and a swap. Read the _median rows; the frame rows
// carry the floor measured just before them and their ratio to it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "album/kessar_era/kessar_era.h"
#include "album/tolvane_glyph/tolvane_glyph.h"
#include "bench/album_bench.h"
#include "engine/core/rng.h"

namespace {

// A tick with the pointer sweeping the screen.
void tick(GameState& game, uint32_t& sweep) {
    sweep += 7;
    benchTick(game, static_cast<float>(sweep % 1280) * screenWidth / 1280,
              static_cast<float>(sweep * 3 % 720) * screenHeight / 720, 1, 0);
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
    soundPort = silentSoundPort();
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

void frames(benchmark::State& state, Factory make) {
    if (!openBenchVideo()) {
        state.SkipWithError(kNoDisplay);
        return;
    }
    soundPort = silentSoundPort();
    rng.seed(7);
    auto game = make();
    const double floor = floorFrameMs(30);
    currentState = game.get();
    appMode = kStateMode;
    uint32_t sweep = 0;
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
    appMode = kMenuMode;
    game.reset();
    soundPort = engineSoundPort();
}

void BM_Floor(benchmark::State& state) {
    if (!openBenchVideo()) {
        state.SkipWithError(kNoDisplay);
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
