// Vorn per frame: the rules alone (a pointer sweep, a tick and now and then a click,
// headless), and update + draw at the desktop size beside the bare floor of the same
// window, a clear and a swap (run under Xvfb 1280x720 for the software-GL figure). Read
// the _median rows; the frame rows carry the floor measured in the same run and their
// ratio to it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/frame_floor.h"
#include "engine/frame/game_state.h"
#include "engine/frame/frame_state.h"
#include "engine/gfx/screen.h"
#include "engine/frame/main_loop.h"
#include "engine/base/rng.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"
#include "games/vorn/vorn.h"
#include "games/vorn/vorn_profile.h"

namespace {

// One 16 ms tick of play: the pointer moves over the board every tick and clicks every
// 20th, so cells are always falling and the preview and the area keep changing.
void play(Vorn& game, uint32_t& step) {
    ++step;
    const float x = static_cast<float>(400 + step * 37 % 480) * screenWidth / 1280;
    const float y = static_cast<float>(200 + step * 53 % 400) * screenHeight / 720;
    game.mouseMove(x, y, 1, 1);
    if (step % 20 == 0) {
        game.clicksLeft = 10;
        game.mouseDown(x, y, 1);
    }
    game.tickCount += 1;
    game.sampleClock += 705;
    game.update();
}

void BM_VornTickRules(benchmark::State& state) {
    installProfile(vornProfile());
    rng.seed(7);
    auto game = std::make_unique<Vorn>();
    uint32_t step = 0;
    for (auto _ : state) {
        play(*game, step);
        benchmark::DoNotOptimize(game->previewScore);
    }
    state.counters["level"] = game->level;
}
BENCHMARK(BM_VornTickRules)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

bool openVideo() {
    static const bool open = [] {
        installProfile(vornProfile());
        return openProgramWindow();
    }();
    return open;
}

void BM_VornFrame(benchmark::State& state) {
    if (skipWithoutWindow(state, openVideo())) return;
    rng.seed(7);
    auto game = std::make_unique<Vorn>();
    currentState = game.get();
    setAppMode(kStateMode);
    uint32_t step = 0;
    timeAgainstFloor(state, [&] {
        play(*game, step);
        drawFrame();
    });
    currentState = nullptr;
    setAppMode(kMenuMode);
}
BENCHMARK(BM_VornFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
