// skerry, the standalone program, per frame: one tick of its game (the title's fade, the
// beat, the world), its noise pattern, its frame start and whole picture, beside the bare
// floor of the same window (clear + swap) timed in the same iterations; the ratio counter
// is frame / floor. The window is the program's: the desktop's size, or with
// SKERRY_WINDOWED=1 its window (at most 1024 x 768), both with the 4-sample visual unless
// SKERRY_MULTISAMPLE=0. Run under Xvfb: "-screen 0 1280x720x24" for the full screen,
// "-screen 0 1280x1024x24" with SKERRY_WINDOWED=1 for 1024 x 768. Argument 0 is the title
// scene of a fresh game, argument 1 the first scene after a click with the pointer moving.
// Read the _median rows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/album_bench.h"
#include "engine/base/paths.h"
#include "engine/frame/noise_overlay.h"
#include "games/skerry/skerry_draw.h"
#include "games/skerry/skerry_frame.h"
#include "games/skerry/skerry_profile.h"
#include "games/skerry/skerry_sound.h"
#include "engine/gfx/screen.h"
#include "engine/frame/frame_state.h"

namespace {

bool flag(const char* name, bool fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strcmp(v, "0") != 0 : fallback;
}

// skerry's window and GL state, once per process; false without a display.
bool openSkerryVideo() {
    static const bool open = [] {
        EngineProfile p = skerry::skerryProfile();
        skerry::Options o;
        o.sound = false;
        o.windowed = flag("SKERRY_WINDOWED", false);
        o.multisample = flag("SKERRY_MULTISAMPLE", true);
        skerry::applyOptions(p, o);
        installProfile(p);
        setAssetRoot(SKERRY_DIR);
        if (!openProgramWindow()) return false;
        createNoiseTexture();
        return true;
    }();
    return open;
}

void BM_SkerryProgramFrame(benchmark::State& state) {
    if (skipWithoutWindow(state, openSkerryVideo())) return;
    noteSink = [](const Note&) {};
    rng.seed(7);
    std::srand(7);
    skerry::replaceGame();
    skerry::Game& game = *skerry::currentGame();
    if (state.range(0) != 0) game.mouseDown(1);
    uint32_t sweep = 0;
    timeAgainstFloor(state, [&] {
        sweep += 7;
        mouseX = static_cast<float>(sweep % 1000 + 12) * screenWidth / 1024;
        mouseY = static_cast<float>(sweep * 3 % 700 + 12) * screenHeight / 724;
        game.mouseMove(7, -3);
        game.step({mouseX, mouseY, screenWidth, screenHeight});
        skerry::fillNoise(skerry::noiseTexels(), game.tickCount, game.scene(), glitchJitter);
        skerry::startFrame(game.scene());
        skerry::drawGame(game);
        swapBuffers();
    });
    state.counters["wanderers"] = static_cast<double>(game.world->wanderers.size());
    skerry::endGame();
    noteSink = playNote;
}
BENCHMARK(BM_SkerryProgramFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The game's tick alone, headless: the title's fade, the beat and the world's rules.
void BM_SkerryProgramTick(benchmark::State& state) {
    installProfile(skerry::skerryProfile());
    audioSettings.enabled = false;
    noteSink = [](const Note&) {};
    rng.seed(7);
    skerry::Game game;
    if (state.range(0) != 0) game.mouseDown(1);
    uint32_t sweep = 0;
    for (auto _ : state) {
        sweep += 7;
        game.mouseMove(7, -3);
        game.step({static_cast<float>(sweep % 1000 + 12), static_cast<float>(sweep * 3 % 700 + 12), 1024, 768});
        benchmark::DoNotOptimize(game.world->cursorX);
    }
    noteSink = playNote;
}
BENCHMARK(BM_SkerryProgramTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
