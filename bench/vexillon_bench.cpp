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
#include "engine/frame/frame.h"
#include "engine/frame/main_loop.h"
#include "engine/gfx/gfx.h"
#include "engine/platform/video_mode.h"
#include "games/vexillon/vexillon_camera.h"
#include "games/vexillon/vexillon_draw.h"
#include "games/vexillon/vexillon_profile.h"
#include "games/vexillon/vexillon_sound.h"
#include "games/vexillon/vexillon_tower.h"

namespace {

void silentNote(const Note&) {}

// An endless corpus: every beat of phase 0 drops a line.
int corpusCount = 0;
bool endlessCorpus(std::string& line) {
    static const char* const lines[] = {"tower", "stone upon stone", "flag", "raise the flag", "gull", "keep"};
    line = lines[corpusCount++ % 6];
    return true;
}
void noWord(const std::string&) {}

constexpr size_t kSparks = 400;
void noDivider() {}

// The first tower, then `words` typed words stacked and linked by the typing rules, a few
// of them equal to corpus lines; sparks in the air.
void buildTallTower(int words) {
    using namespace vexillon;
    resetTower();
    resetCamera();
    towerIo = {endlessCorpus, noWord, noDivider};
    notePort = silentNote;
    buildFirstTower();
    static const char* const typed[] = {"flag", "tower", "stone", "wind", "gull", "rope", "keep", "bell"};
    for (int i = 0; i < words; ++i) {
        dropPoint = {static_cast<float>(i % 7) - 3, static_cast<float>(i % 5) - 2, 2 + 0.4f * i};
        currentWord = typed[i % 8];
        finishWord();
    }
    for (size_t i = 0; i < kSparks; ++i) {
        sparks.push_back(makeSpark({0, 0, 10}, {0, 0, 1}));
        sparks.back().life = static_cast<float>(i + 1) / kSparks;  // of every age, so they die one by one
    }
}

// The sparks that died this tick born again: the scene stays as busy, frame after frame.
void keepSparks() {
    while (vexillon::sparks.size() < kSparks) vexillon::sparks.push_back(vexillon::makeSpark({0, 0, 10}, {0, 0, 1}));
}

bool openVideo() {
    static const bool open = [] {
        profile = vexillonProfile();
        if (!openProgramWindow()) return false;
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        vexillon::monsterModel = loadAc3dModel("monster");
        return true;
    }();
    return open;
}

void BM_VexillonTickRules(benchmark::State& state) {
    profile = vexillonProfile();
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
