// ferrite: a tick of the rules alone (headless), update + draw per frame at the desktop
// size in play and in the editor, timed against the bare floor (clear and swap at the same
// size and visual) in the same run (run under Xvfb 1280x720 for the software-GL figures),
// and loading and saving the level file for the shipped level and for 10,000 records.
// Read the _median rows and the ratio counters.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/frame_floor.h"
#include "engine/frame/game_state.h"
#include "engine/frame/frame_state.h"
#include "engine/frame/main_loop.h"
#include "engine/base/paths.h"
#include "engine/frame/engine_profile.h"
#include "engine/base/rng.h"
#include "engine/gfx/font.h"
#include "engine/gfx/gfx.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"
#include "games/ferrite/ferrite.h"
#include "games/ferrite/ferrite_assets.h"
#include "games/ferrite/ferrite_music.h"
#include "games/ferrite/ferrite_profile.h"
#include "games/ferrite/level_file.h"

namespace fs = std::filesystem;

namespace {

void silentNote(const Note&) {}

// A copy of the built dat/ in a directory of its own: every game rewrites its level file.
const std::string& benchRoot() {
    static const std::string root = [] {
        char pattern[] = "/tmp/ferrite_benchXXXXXX";
        const std::string dir = mkdtemp(pattern) ? pattern : "/tmp";
        const char* from = std::getenv("FERRITE_BUILD_DIR");
        fs::copy(std::string(from ? from : FERRITE_BUILD_DIR) + "/dat", dir + "/dat", fs::copy_options::recursive);
        return dir;
    }();
    return root;
}

void useFerrite() {
    installProfile(ferriteProfile());
    setAssetRoot(benchRoot());
}

// The game on the shipped level, the Transportation Module owned, the eye turning slowly.
std::unique_ptr<Ferrite> playingGame(bool editor) {
    auto game = std::make_unique<Ferrite>();
    game->owned[kOwnedModule] = true;
    game->editMode = editor;
    return game;
}

void tick(Ferrite& game) {
    game.camera.direction = rotateAboutAxis(game.camera.direction, game.camera.up, 0.01f);
    const uint32_t s = game.sampleClock;
    if (s / 13230 != (s + 705) / 13230) game.beat(static_cast<int32_t>((s + 705) / 13230));
    game.tickCount += 1;
    game.sampleClock = s + 705;
    game.update();
}

void BM_FerriteTickRules(benchmark::State& state) {
    useFerrite();
    noteSink = silentNote;
    rng.seed(7);
    auto game = playingGame(state.range(0) != 0);
    for (auto _ : state) {
        tick(*game);
        benchmark::DoNotOptimize(game->targetNode);
    }
    state.SetLabel(state.range(0) ? "editor" : "play");
    noteSink = playNote;
}
BENCHMARK(BM_FerriteTickRules)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

bool openVideo() {
    static const bool open = [] {
        useFerrite();
        if (!openProgramWindow()) return false;
        useModels({kSphereModel});
        useTextures({kMathTexture});
        return true;
    }();
    return open;
}

void BM_FerriteFrame(benchmark::State& state) {
    if (skipWithoutWindow(state, openVideo())) return;
    noteSink = silentNote;
    rng.seed(7);
    auto game = playingGame(state.range(0) != 0);
    currentState = game.get();
    setAppMode(kStateMode);
    timeAgainstFloor(state, [&game] {
        tick(*game);
        drawFrame();
    });
    state.SetLabel(state.range(0) ? "editor" : "play");
    currentState = nullptr;
    setAppMode(kMenuMode);
    game.reset();
    noteSink = playNote;
}
BENCHMARK(BM_FerriteFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The shipped level (0), or 10,000 records spread over the four sections.
Level benchLevel(int64_t records) {
    if (records == 0) return loadLevelFile(benchRoot() + "/" + kLevelFile, kMathFrameCount).level;
    Level level;
    for (int32_t i = 0; i < records / 4; ++i) {
        const Vec3 p{static_cast<float>(i % 100) * 1.5f, static_cast<float>(i / 100) * -2.25f, 0.125f * i};
        level.cubes.emplace_back(i, i % 3, p, 1.5f, kMathFrameCount);
        level.nodes.emplace_back(i, i, p, "n" + std::to_string(i));
        level.items.emplace_back(i, i % 5, p);
        level.gates.emplace_back(i, i % 4, p, Vec3{0.5f, 1, -2});
    }
    return level;
}

void BM_FerriteLevelLoad(benchmark::State& state) {
    const std::string path = benchRoot() + "/load_bench.txt";
    saveLevelFile(path, benchLevel(state.range(0)));
    size_t records = 0;
    for (auto _ : state) {
        LevelRead read = loadLevelFile(path, kMathFrameCount);
        records = read.level.recordCount();
        benchmark::DoNotOptimize(read.complete);
    }
    state.counters["records"] = static_cast<double>(records);
    fs::remove(path);
}
BENCHMARK(BM_FerriteLevelLoad)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Every save is flushed to the disk before it replaces the old file: the fsync is most of it.
void BM_FerriteLevelSave(benchmark::State& state) {
    const std::string path = benchRoot() + "/save_bench.txt";
    const Level level = benchLevel(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(saveLevelFile(path, level).written);
    state.counters["records"] = static_cast<double>(level.recordCount());
    state.counters["bytes"] = static_cast<double>(fs::file_size(path));
    fs::remove(path);
}
BENCHMARK(BM_FerriteLevelSave)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
