// DriftLoom per frame: the tick rules alone (headless), and update + draw at the desktop
// size (run under Xvfb 1280x720 for the software-GL figure) while the largest creature
// narrates and glows face by face, against the bare frame (floor_ms, ratio). Read the
// _median rows.
#include <benchmark/benchmark.h>

#include <memory>

#include "album/drift_loom/drift_loom.h"
#include "bench/album_bench.h"
#include "engine/frame/frame_state.h"

namespace {


constexpr int kFlower = 4;  // the creature with the most vertices to glow

// A game whose flower creature has just begun its passage.
std::unique_ptr<DriftLoom> narratingGame() {
    gamePhase = kDriftDrifting;
    auto game = std::make_unique<DriftLoom>(false);
    for (auto& c : game->creatures) {
        if (c->index != kFlower) continue;
        game->camera.position = c->position + Vec3{0.1f, 0, 0};
    }
    game->update();
    game->beat(2);
    game->sampleClock = 2 * 11025 + 1;
    return game;
}

// One 16 ms tick as the engine runs it, with a mouse move first.
void tick(DriftLoom& game) {
    game.mouseMove(0, 0, 3, -2);
    runTick(game);
}

// Keeps the flower narrating: a new game when its passage is over.
void keepNarrating(std::unique_ptr<DriftLoom>& game) {
    if (gamePhase == kDriftNarration) return;
    game = narratingGame();
    currentState = game.get();
}

void BM_DriftLoomTickRules(benchmark::State& state) {
    startAlbumBench(state, false);
    auto game = narratingGame();
    for (auto _ : state) {
        tick(*game);
        keepNarrating(game);
        benchmark::DoNotOptimize(game->camera.position);
    }
    game.reset();
    endAlbumBench();
}
BENCHMARK(BM_DriftLoomTickRules)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DriftLoomFrame(benchmark::State& state) {
    if (!startAlbumBench(state, true)) return;
    auto game = narratingGame();
    currentState = game.get();
    setAppMode(kStateMode);
    timeAgainstFloor(state, [&game] {
        tick(*game);
        drawFrame();
        keepNarrating(game);
    });
    game.reset();
    endAlbumBench();
}
BENCHMARK(BM_DriftLoomFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
