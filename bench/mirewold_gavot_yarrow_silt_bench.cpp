// Mirewold, Gavot, Yarrow and SiltKeeper per frame: the tick rules alone (headless), and
// update + draw at the desktop size (run under Xvfb 1280x720 for the software-GL figure)
// against the bare floor of clear + swap on the same visual (floor_ms, ratio).
// Mirewold's forest is fully grown (all 70 trees) before timing starts. Read the _median
// rows.
#include <benchmark/benchmark.h>

#include "album/launcher.h"
#include "bench/album_bench.h"
#include "engine/gfx/screen.h"
#include "engine/frame/frame_state.h"

namespace {

// The game of the benchmark's launch index (3 Mirewold, 4 Gavot, 7 Yarrow, 9 SiltKeeper),
// started as the menu starts it; null when the benchmark is skipped.
GameState* startAt(benchmark::State& state, bool frames) {
    if (!startAlbumBench(state, frames)) return nullptr;
    installProfile(albumProfile());
    const auto index = static_cast<int32_t>(state.range(0));
    {
        AudioLock lock;
        menuSelection = index;
    }
    startGame();
    return currentState;
}

void stop() {
    if (currentState) leaveState();
    endAlbumBench();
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
    GameState* game = startAt(state, false);
    uint32_t sweep = 0;
    for (auto _ : state) {
        tick(*game, sweep);
        benchmark::ClobberMemory();
    }
    stop();
}
BENCHMARK(BM_TickRules)->ArgName("launch")->Arg(3)->Arg(4)->Arg(7)->Arg(9)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Frame(benchmark::State& state) {
    GameState* game = startAt(state, true);
    if (!game) return;
    uint32_t sweep = 0;
    timeAgainstFloor(state, [&] {
        tick(*game, sweep);
        drawFrame();
    });
    stop();
}
BENCHMARK(BM_Frame)->ArgName("launch")->Arg(3)->Arg(4)->Arg(7)->Arg(9)
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
