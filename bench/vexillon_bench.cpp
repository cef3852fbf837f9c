// vexillon per frame with a tall tower: the tick rules alone (headless), and a frame as the
// program makes it (ticks, clear, drawing, swap) at the desktop size, beside the bare floor
// of the same window (clear + swap) timed in the same iterations; the ratio counter is
// frame / floor. Run under Xvfb 1280x720 for the software-GL figure: xvfb-run -s
// "-screen 0 1280x720x24" build/bench/vexillon_bench. Argument: typed words on top of the
// 166 lines of the first tower. Read the _median rows.
#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <cstdlib>
#include <string>

#include "bench/frame_floor.h"
#include "bench/vexillon_scene.h"
#include "engine/frame/frame.h"
#include "engine/frame/main_loop.h"
#include "engine/gfx/gfx.h"
#include "engine/platform/video_mode.h"
#include "games/vexillon/vexillon_camera.h"
#include "games/vexillon/vexillon_draw.h"
#include "games/vexillon/vexillon_profile.h"
#include "games/vexillon/vexillon_sound.h"
#include "games/vexillon/vexillon_tower.h"

using namespace vexillon_scene;

namespace {

bool openVideo() {
    static const bool open = openVexillonWindow();
    return open;
}

void BM_VexillonTickRules(benchmark::State& state) {
    installProfile(vexillonProfile());
    rng.seed(7);
    buildTallTower(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        vexillon::typingGameTick();
        keepSparks();
        benchmark::DoNotOptimize(vexillon::cameraEye);
    }
    int blocks = 0;
    for (auto& b : vexillon::wordBlocks) blocks += b != nullptr;
    state.counters["blocks"] = blocks;
    vexillon::resetTower();
}
BENCHMARK(BM_VexillonTickRules)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_VexillonFrame(benchmark::State& state) {
    if (skipWithoutWindow(state, openVideo())) return;
    rng.seed(7);
    buildTallTower(static_cast<int>(state.range(0)));
    timeAgainstFloor(state, [] {
        vexillon::typingGameTick();
        keepSparks();
        vexillon::clearFrame();
        vexillon::drawTypingGame();
        swapBuffers();
    });
    int blocks = 0;
    for (auto& b : vexillon::wordBlocks) blocks += b != nullptr;
    state.counters["blocks"] = blocks;
    vexillon::resetTower();
}
// The same frames in every repetition: the tower is built afresh from the same seed and
// runs as many ticks each time.
BENCHMARK(BM_VexillonFrame)->Arg(100)->Arg(400)->Iterations(60)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
