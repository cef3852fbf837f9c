// TolvaneGlyph and KessarEra per frame: the tick rules alone (headless), and update + draw
// at the desktop size (run under Xvfb 1280x720 for the software-GL figure) against the
// bare frame (floor_ms, ratio). Read the _median rows.
#include <benchmark/benchmark.h>

#include <memory>

#include "album/kessar_era/kessar_era.h"
#include "album/tolvane_glyph/tolvane_glyph.h"
#include "bench/album_bench.h"
#include "engine/gfx/screen.h"

namespace {

// A tick with the pointer sweeping the screen.
void tick(GameState& game, uint32_t& sweep) {
    sweep += 7;
    game.mouseMove(static_cast<float>(sweep % 1280) * screenWidth / 1280,
                   static_cast<float>(sweep * 3 % 720) * screenHeight / 720, 1, 0);
    runTick(game);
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
    startAlbumBench(state, false);
    auto game = make();
    uint32_t sweep = 0;
    for (auto _ : state) {
        tick(*game, sweep);
        benchmark::DoNotOptimize(game->camera.position);
    }
    game.reset();
    endAlbumBench();
}

void frames(benchmark::State& state, Factory make) {
    if (!startAlbumBench(state, true)) return;
    auto game = make();
    currentState = game.get();
    setAppMode(kStateMode);
    uint32_t sweep = 0;
    timeAgainstFloor(state, [&] {
        tick(*game, sweep);
        drawFrame();
    });
    game.reset();
    endAlbumBench();
}

}  // namespace

BENCHMARK_CAPTURE(tickRules, TolvaneGlyph, busyTolvane)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(tickRules, KessarEra, busyKessar)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(frames, TolvaneGlyph, busyTolvane)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(frames, KessarEra, busyKessar)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);
