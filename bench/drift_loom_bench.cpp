// DriftLoom per frame: the tick rules alone (headless), and update + draw at the desktop
// size (run under Xvfb 1280x720 for the software-GL figure) while the largest creature
// narrates and glows face by face. Each frame is followed by a bare frame (clear + swap,
// same size and visual), timed apart: the floor_ms and ratio counters compare the two
// under the same load. Read the _median rows.
#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "album/drift_loom/drift_loom.h"
#include "album/sound_port.h"
#include "draw.h"
#include "engine.h"
#include "font.h"
#include "game_state.h"
#include "main_loop.h"
#include "paths.h"
#include "rng.h"

namespace {

void silentNote(int32_t, bool, float, float, float, bool, float, float, float, uint32_t, uint32_t,
                uint32_t, uint32_t, int8_t, int8_t) {}
void silentSfx(int32_t, int32_t, float, float, float, bool) {}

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
    const uint32_t s = game.sampleClock;
    if (s / 11025 != (s + 705) / 11025) game.beat(static_cast<int32_t>((s + 705) / 11025));
    game.tickCount += 1;
    game.sampleClock = s + 705;
    game.update();
}

// Keeps the flower narrating: a new game when its passage is over.
void keepNarrating(std::unique_ptr<DriftLoom>& game) {
    if (gamePhase == kDriftNarration) return;
    game = narratingGame();
    currentState = game.get();
}

void BM_DriftLoomTickRules(benchmark::State& state) {
    soundPort = {silentNote, silentSfx};
    setAssetRoot(ALBUM_DIR);
    rng.seed(7);
    auto game = narratingGame();
    for (auto _ : state) {
        tick(*game);
        keepNarrating(game);
        benchmark::DoNotOptimize(game->camera.position);
    }
    game.reset();
    currentState = nullptr;
    soundPort = engineSoundPort();
}
BENCHMARK(BM_DriftLoomTickRules)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

bool videoOpened = false;

bool openVideo() {
    if (videoOpened) return true;
    if (!std::getenv("DISPLAY")) return false;
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER);
    initVideo();
    buildFont();
    videoOpened = true;
    return true;
}

void BM_DriftLoomFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    if (!openVideo()) {
        state.SkipWithError("no DISPLAY: run under xvfb-run -s \"-screen 0 1280x720x24\"");
        return;
    }
    soundPort = {silentNote, silentSfx};
    setAssetRoot(ALBUM_DIR);
    rng.seed(7);
    auto game = narratingGame();
    currentState = game.get();
    appMode = 1;
    double frameSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        tick(*game);
        drawFrame();
        const auto t1 = Clock::now();
        clearFrame();
        SDL_GL_SwapBuffers();
        const auto t2 = Clock::now();
        const double frame = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(frame);
        frameSeconds += frame;
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        keepNarrating(game);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = n > 0 ? floorSeconds * 1000 / n : 0;
    state.counters["ratio"] = floorSeconds > 0 ? frameSeconds / floorSeconds : 0;
    state.counters["width"] = screenWidth;
    state.counters["height"] = screenHeight;
    currentState = nullptr;
    appMode = 0;
    game.reset();
    soundPort = engineSoundPort();
}
BENCHMARK(BM_DriftLoomFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
