// Scorchpile per tick and per frame with the most boxes a phase allows (ten red and ten
// blue, the last phase): the field of view alone and with every box's path to a new
// goal, the tick
// rules alone (headless), and update + draw at the desktop size beside the bare floor of
// the same window, a clear and a swap (run under Xvfb 1280x720 for the software-GL
// figure). Read the _median rows; the frame rows carry the floor measured in the same run
// and their ratio to it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/frame_floor.h"
#include "engine/frame/game_state.h"
#include "engine/frame/frame_state.h"
#include "engine/frame/main_loop.h"
#include "engine/base/rng.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"
#include "games/scorchpile/scorchpile.h"
#include "games/scorchpile/scorchpile_box.h"
#include "games/scorchpile/scorchpile_profile.h"
#include "games/scorchpile/scorchpile_sound.h"

namespace {

using scorchpile::Scorchpile;

void silentNote(const Note&) {}

// A game in its last phase, with its twenty boxes born.
std::unique_ptr<Scorchpile> crowdedGame() {
    auto game = std::make_unique<Scorchpile>();
    game->tickCount = 10800;
    game->beat(0);
    return game;
}

// One 16 ms tick of play: walking ahead with a slow turn, the clock held in the last phase.
void play(Scorchpile& game, uint32_t& step) {
    ++step;
    if (step == 1) game.keyDown(kKeyUp, 0);
    game.mouseMove(0, 0, 3, 0);
    game.update();
    if (game.tickCount > 11900) game.tickCount = 10800;
}

void setUp() {
    installProfile(scorchpile::scorchpileProfile());
    noteSink = silentNote;
    setTempo(180);
    rng.seed(7);
}

// libtcod's own computation from the player's cell (the game computes it again only
// when that cell changes).
void fieldOfView(Scorchpile& game) {
    const scorchpile::Cell p = game.playerCell();
    TCOD_map_compute_fov(game.sightMap, p.x, p.y, scorchpile::kCells, true, FOV_PERMISSIVE_8);
}

void BM_ScorchpileFieldOfView(benchmark::State& state) {
    setUp();
    auto game = crowdedGame();
    for (auto _ : state) fieldOfView(*game);
}
BENCHMARK(BM_ScorchpileFieldOfView)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The worst tick: every box needs a new path at once, across the arena.
void BM_ScorchpileSightAndPaths(benchmark::State& state) {
    setUp();
    auto game = crowdedGame();
    for (auto _ : state) {
        fieldOfView(*game);
        for (auto& box : game->boxes) {
            box->goal = scorchpile::randomFreeCell();
            box->computePath(*game);
        }
    }
    state.counters["boxes"] = static_cast<double>(game->boxes.size());
}
BENCHMARK(BM_ScorchpileSightAndPaths)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ScorchpileTickRules(benchmark::State& state) {
    setUp();
    auto game = crowdedGame();
    uint32_t step = 0;
    for (auto _ : state) {
        play(*game, step);
        benchmark::DoNotOptimize(game->score);
    }
    state.counters["boxes"] = static_cast<double>(game->boxes.size());
}
BENCHMARK(BM_ScorchpileTickRules)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

bool openVideo() {
    static const bool open = [] {
        setUp();
        return openProgramWindow();
    }();
    return open;
}

void BM_ScorchpileFrame(benchmark::State& state) {
    if (skipWithoutWindow(state, openVideo())) return;
    setUp();
    auto game = crowdedGame();
    currentState = game.get();
    setAppMode(kStateMode);
    uint32_t step = 0;
    timeAgainstFloor(state, [&] {
        play(*game, step);
        drawFrame();
    });
    state.counters["boxes"] = static_cast<double>(game->boxes.size());
    currentState = nullptr;
    setAppMode(kMenuMode);
}
BENCHMARK(BM_ScorchpileFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
