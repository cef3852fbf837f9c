// Skerry per frame: the tick rules alone (headless), and update + draw at the desktop size
// (run under Xvfb 1280x720 for the software-GL figure) beside the bare floor of the same
// window (clear + swap), timed in the same iterations; the ratio counter is frame / floor.
// Argument 0 is a fresh game in its open scene; argument 1 a late, crowded ring scene:
// hundreds of grid cubes, ripe food, grown creatures, a linked graph, spheres, slabs,
// waves and shots (the cubes, large and blended, cost the most). Read the _median rows.
#include <benchmark/benchmark.h>

#include <memory>

#include "album/skerry/skerry.h"
#include "bench/album_bench.h"
#include "engine/frame/noise_overlay.h"
#include "engine/gfx/screen.h"

namespace {

float spread(int i, int n, float half) { return (static_cast<float>(i % n) / static_cast<float>(n) - 0.5f) * 2 * half; }

std::unique_ptr<Skerry> makeGame(bool crowded) {
    auto game = std::make_unique<Skerry>();
    if (!crowded) return game;
    SkerryWorld& w = *game->world;
    w.enterScene(kSkerryRingScene);
    for (int i = 0; i < 450; ++i) w.gridCubes.emplace_back(w, spread(i, 30, 28), spread(i * 7, 20, 18), 0.0f);
    for (int i = 0; i < 400; ++i) {
        w.food.emplace_back(spread(i, 40, 29), spread(i * 3, 25, 19));
        w.food.back().growing = true;
        w.food.back().special = false;
    }
    for (int i = 0; i < 40; ++i) {
        w.creatures.emplace_back(spread(i, 8, 25), spread(i, 5, 15), static_cast<uint8_t>(i & 1));
        for (int g = 0; g < 40; ++g) w.creatures.back().grow();
    }
    int32_t previous = 0;
    for (int i = 0; i < 24; ++i) {
        const int32_t id = w.addGraphNode(0.8f, false, spread(i, 6, 24), spread(i, 4, 14));
        if (previous != 0) w.graphNodes.at(previous).links.push_back(id);
        previous = id;
    }
    for (int i = 0; i < 14; ++i) {
        w.spheres.push_back(w.makeSphere(spread(i, 7, 20), spread(i, 2, 10)));
        w.spheres.back().special = i % 3 == 0;
    }
    for (int i = 0; i < 6; ++i) w.slabs.push_back({spread(i, 6, 20), -12, i % 2 == 0, false, 0});
    for (int i = 0; i < 12; ++i) w.waves.push_back({spread(i, 12, 25), 5, 20 + i * 7, 20, 0, kTwoPi});
    for (int i = 0; i < 12; ++i) w.wanderers.emplace_back();
    for (int i = 0; i < 80; ++i) w.cubeMarks.push_back({spread(i, 20, 28), spread(i, 9, 18), 4});
    w.buttonHeld = true;  // a shot every beat
    return game;
}

// One 16 ms tick as the engine runs it, with a mouse move first.
void tick(Skerry& game, uint32_t& sweep) {
    sweep += 7;
    const float x = static_cast<float>(sweep % 1200 + 40) * screenWidth / 1280;
    const float y = static_cast<float>(sweep * 3 % 640 + 40) * screenHeight / 720;
    game.mouseMove(x, y, 7, -3);
    mouseX = x, mouseY = y;
    runTick(game);
}

void BM_SkerryTickRules(benchmark::State& state) {
    startAlbumBench(state, false);
    auto game = makeGame(state.range(0) != 0);
    uint32_t sweep = 0;
    for (auto _ : state) {
        tick(*game, sweep);
        benchmark::DoNotOptimize(game->world->cursorX);
    }
    state.counters["cubes"] = static_cast<double>(game->world->gridCubes.size());
    state.counters["food"] = static_cast<double>(game->world->food.size());
    game.reset();
    endAlbumBench();
}
BENCHMARK(BM_SkerryTickRules)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SkerryFrame(benchmark::State& state) {
    if (!startAlbumBench(state, true)) return;
    if (noiseTexture == 0) createNoiseTexture();
    auto game = makeGame(state.range(0) != 0);
    currentState = game.get();
    setAppMode(kStateMode);
    uint32_t sweep = 0;
    timeAgainstFloor(state, [&] {
        tick(*game, sweep);
        updateNoiseTexture();
        drawFrame();
    });
    game.reset();
    endAlbumBench();
}
BENCHMARK(BM_SkerryFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
