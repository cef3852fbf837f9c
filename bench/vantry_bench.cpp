// VantryBoiler per frame: the tick rules alone (headless), and update + draw at the
// desktop size (run under Xvfb 1280x720 for the software-GL figure) against the bare frame
// (floor_ms, ratio). Read the _median rows.
#include <benchmark/benchmark.h>

#include <memory>

#include "album/vantry_boiler/vantry_boiler.h"
#include "bench/album_bench.h"
#include "engine/gfx/screen.h"

namespace {

// A game in its busiest stage (a runner every 4 beats), the pointer sweeping the strips.
std::unique_ptr<VantryBoiler> busyGame() {
    auto game = std::make_unique<VantryBoiler>(false);
    vantryStage = 8;
    game->sampleClock = 8 * 64 * 11025;
    return game;
}

// One 16 ms tick as the engine runs it, with a mouse move first.
void tick(VantryBoiler& game, uint32_t& sweep) {
    sweep += 7;
    game.mouseMove(static_cast<float>(sweep % 1280) * screenWidth / 1280,
                   static_cast<float>(sweep * 3 % 1024) * screenHeight / 1024, 1, 1);
    runTick(game);
}

void BM_VantryTickRules(benchmark::State& state) {
    startAlbumBench(state, false);
    auto game = busyGame();
    uint32_t sweep = 0;
    for (auto _ : state) {
        tick(*game, sweep);
        if (game->finished) game = busyGame();
        benchmark::DoNotOptimize(game->bands[0]);
    }
    state.counters["runners"] = static_cast<double>(game->runners.size());
    game.reset();
    endAlbumBench();
}
BENCHMARK(BM_VantryTickRules)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_VantryFrame(benchmark::State& state) {
    if (!startAlbumBench(state, true)) return;
    auto game = busyGame();
    currentState = game.get();
    setAppMode(kStateMode);
    uint32_t sweep = 0;
    timeAgainstFloor(state, [&] {
        tick(*game, sweep);
        if (game->finished) {
            game = busyGame();
            currentState = game.get();
        }
        drawFrame();
    });
    game.reset();
    endAlbumBench();
}
BENCHMARK(BM_VantryFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
