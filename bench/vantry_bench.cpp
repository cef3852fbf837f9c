// VantryBoiler per frame: the tick rules alone (headless), and update + draw at the
// desktop size (run under Xvfb 1280x720 for the software-GL figure). Read the _median rows.
#include <benchmark/benchmark.h>

#include <memory>

#include "album/vantry_boiler/vantry_boiler.h"
#include "bench/album_bench.h"
#include "engine/core/rng.h"

namespace {

// A game in its busiest stage (a runner every 4 beats), the pointer sweeping the strips.
std::unique_ptr<VantryBoiler> busyGame() {
    auto game = std::make_unique<VantryBoiler>(false);
    vantryStage = 8;
    game->sampleClock = 8 * 64 * 11025;
    return game;
}

// A tick with the pointer sweeping the strips.
void tick(VantryBoiler& game, uint32_t& sweep) {
    sweep += 7;
    benchTick(game, static_cast<float>(sweep % 1280) * screenWidth / 1280,
              static_cast<float>(sweep * 3 % 1024) * screenHeight / 1024, 1, 1);
}

void BM_VantryTickRules(benchmark::State& state) {
    soundPort = silentSoundPort();
    rng.seed(7);
    auto game = busyGame();
    uint32_t sweep = 0;
    for (auto _ : state) {
        tick(*game, sweep);
        if (game->finished) game = busyGame();
        benchmark::DoNotOptimize(game->bands[0]);
    }
    state.counters["runners"] = static_cast<double>(game->runners.size());
    game.reset();
    soundPort = engineSoundPort();
}
BENCHMARK(BM_VantryTickRules)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_VantryFrame(benchmark::State& state) {
    if (!openBenchVideo()) {
        state.SkipWithError(kNoDisplay);
        return;
    }
    soundPort = silentSoundPort();
    rng.seed(7);
    auto game = busyGame();
    currentState = game.get();
    appMode = 1;
    uint32_t sweep = 0;
    for (auto _ : state) {
        tick(*game, sweep);
        if (game->finished) {
            game = busyGame();
            currentState = game.get();
        }
        drawFrame();
    }
    state.counters["width"] = screenWidth;
    state.counters["height"] = screenHeight;
    currentState = nullptr;
    appMode = 0;
    game.reset();
    soundPort = engineSoundPort();
}
BENCHMARK(BM_VantryFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
