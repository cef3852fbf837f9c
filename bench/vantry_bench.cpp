// VantryBoiler per frame: the tick rules alone (headless), and update + draw at the
// desktop size (run under Xvfb 1280x720 for the software-GL figure). Read the _median rows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "album/sound_port.h"
#include "album/vantry_boiler/vantry_boiler.h"
#include "engine/core/game_state.h"
#include "engine/core/globals.h"
#include "engine/core/main_loop.h"
#include "engine/core/rng.h"
#include "engine/gfx/font.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"

namespace {

void silentNote(const Note&) {}
void silentSfx(int32_t, int32_t, float, float, float, bool) {}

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
    const uint32_t s = game.sampleClock;
    if (s / 11025 != (s + 705) / 11025) game.beat(static_cast<int32_t>((s + 705) / 11025));
    game.tickCount += 1;
    game.sampleClock = s + 705;
    game.update();
}

void BM_VantryTickRules(benchmark::State& state) {
    soundPort = {silentNote, silentSfx};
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

void BM_VantryFrame(benchmark::State& state) {
    if (!openVideo()) {
        state.SkipWithError("no DISPLAY: run under xvfb-run -s \"-screen 0 1280x720x24\"");
        return;
    }
    soundPort = {silentNote, silentSfx};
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
