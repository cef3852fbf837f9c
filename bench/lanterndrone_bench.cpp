// lanterndrone per frame: the tick rules alone (headless); update + draw of a busy board
// with its wobbly text at the desktop's size, timed against the bare floor (clear and swap
// at the same size and visual) in the same run (run under Xvfb 1280x720 for the
// software-GL figures); the mixer with the game's music and its chain of mono clips on
// the real decoded bank; the bank decoded by one thread and across the cores; the decoded
// sample bank's size and the process's peak memory after decoding it. Read the _median
// rows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/frame_floor.h"
#include "bench/lanterndrone_scene.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixer_local.h"
#include "engine/audio/samples.h"
#include "engine/frame/game_state.h"
#include "engine/frame/frame_state.h"
#include "engine/frame/main_loop.h"
#include "engine/base/paths.h"
#include "engine/frame/engine_profile.h"
#include "engine/base/rng.h"
#include "engine/gfx/font.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"
#include "games/lanterndrone/drone_sound.h"
#include "games/lanterndrone/lantern_drone.h"
#include "games/lanterndrone/lanterndrone_profile.h"

using namespace lanterndrone;
using lanterndrone_scene::busyBoard;
using lanterndrone_scene::tick;

namespace {

void silentNote(const Note&) {}

void BM_DroneTickRules(benchmark::State& state) {
    noteSink = silentNote;
    rng.seed(7);
    auto game = busyBoard();
    for (auto _ : state) {
        tick(*game);
        benchmark::DoNotOptimize(game->signals.size());
    }
    state.counters["signals"] = static_cast<double>(game->signals.size());
    state.counters["particles"] = static_cast<double>(game->particles.size());
    noteSink = ::playNote;
}
BENCHMARK(BM_DroneTickRules)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

bool openVideo() {
    static const bool open = [] {
        installProfile(droneProfile());
        return openProgramWindow();
    }();
    return open;
}

void BM_DroneFrame(benchmark::State& state) {
    if (skipWithoutWindow(state, openVideo())) return;
    noteSink = silentNote;
    rng.seed(7);
    auto game = busyBoard();
    currentState = game.get();
    setAppMode(kStateMode);
    timeAgainstFloor(state, [&game] {
        tick(*game);
        drawFrame();
    });
    currentState = nullptr;
    setAppMode(kMenuMode);
    game.reset();
    noteSink = ::playNote;
}
BENCHMARK(BM_DroneFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DroneTitle(benchmark::State& state) {
    if (skipWithoutWindow(state, openVideo())) return;
    currentState = nullptr;
    setAppMode(kMenuMode);
    timeAgainstFloor(state, drawFrame);
}
BENCHMARK(BM_DroneTitle)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(3)->ReportAggregatesOnly(true);

// The directory whose dat/ the samples come from: the built program's, or
// LANTERNDRONE_DAT_ROOT.
std::string datRoot() {
    const char* root = std::getenv("LANTERNDRONE_DAT_ROOT");
    return root ? root : LANTERNDRONE_BUILD_DIR;
}

// The audio callback's work while a game runs: its music at a level (every layer from
// level 8 on), the endless chain of mono clips through the voice-end hook, the delay
// line, on the real decoded bank, in the device's 2048-frame buffers. The realtime counter
// is seconds of sound per second of one core.
void BM_DroneMixer(benchmark::State& state) {
    constexpr int kBuffer = 2048;
    installProfile(droneProfile());
    resetAudioState();
    resetSampleBank(static_cast<int32_t>(audioSettings.sampleNames.size()));
    const std::string dir = datRoot();
    bool any = false;
    for (size_t i = 0; i < sampleBank.size(); ++i) {
        sampleBank[i] = decodeSampleFile(dir + "/dat/samples/" + audioSettings.sampleNames[i] + ".ogg");
        any = any || sampleBank[i].frames > 0;
    }
    if (!any) {
        state.SkipWithError("no samples decoded: build the lanterndrone assets first");
        return;
    }
    noteSink = ::playNote;
    rng.seed(7);
    auto game = std::make_unique<LanternDrone>();  // starts the chain
    game->setLevel(static_cast<int32_t>(state.range(0)));
    game->life = 150;  // the warning tone sounds too
    currentState = game.get();
    setAppMode(kStateMode);
    interludeActive = 0;
    std::vector<StereoFrame> out(kBuffer);
    for (int i = 0; i < 100; ++i) renderAudio(out.data(), kBuffer);  // the music under way
    for (auto _ : state) {
        renderAudio(out.data(), kBuffer);
        benchmark::DoNotOptimize(out.data());
    }
    int playing = static_cast<int>(overflowVoices.size());
    for (const Voice& v : voices) playing += v.active;
    state.counters["voices"] = playing;
    state.counters["realtime"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kBuffer / 44100.0, benchmark::Counter::kIsRate);
    currentState = nullptr;
    setAppMode(kMenuMode);
    game.reset();
    resetAudioState();
    resetSampleBank(0);
}
BENCHMARK(BM_DroneMixer)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The table decoded as start-up decodes it, before the device opens: by one thread, and by
// as many as the machine has cores (the program's way). Wall-clock time.
void BM_DroneBankDecode(benchmark::State& state) {
    installProfile(droneProfile());
    setAssetRoot(datRoot());
    const unsigned workers = state.range(0) == 0 ? std::thread::hardware_concurrency() : static_cast<unsigned>(state.range(0));
    double bytes = 0;
    for (auto _ : state) {
        resetSampleBank(static_cast<int32_t>(audioSettings.sampleNames.size()));
        preloadSampleTable(workers);
        bytes = 0;
        for (const Sample& s : sampleBank) bytes += s.frames * sizeof(StereoFrame);
    }
    if (bytes == 0) state.SkipWithError("no samples decoded: build the lanterndrone assets first");
    state.counters["threads"] = workers;
    state.counters["bank_MB"] = bytes / (1 << 20);
    resetSampleBank(0);
}
BENCHMARK(BM_DroneBankDecode)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Repetitions(3)->ReportAggregatesOnly(true);

// Resident memory now, in bytes.
double residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Decodes the whole table as the program does at start-up (dat/ of the built program, or
// LANTERNDRONE_DAT_ROOT) and reports the bank's bytes and the peak memory it took.
void BM_DroneBankMemory(benchmark::State& state) {
    const std::string dir = datRoot();
    double bytes = 0, growth = 0;
    for (auto _ : state) {
        const double before = residentBytes();
        std::vector<Sample> bank;
        bytes = 0;
        for (const std::string& name : sampleNames()) {
            bank.push_back(decodeSampleFile(dir + "/dat/samples/" + name + ".ogg"));
            bytes += bank.back().frames * sizeof(StereoFrame);
        }
        growth = residentBytes() - before;
        for (Sample& s : bank) freeSample(s);
    }
    if (bytes == 0) state.SkipWithError("no samples decoded: build the lanterndrone assets first");
    state.counters["bank_MB"] = bytes / (1 << 20);
    state.counters["resident_growth_MB"] = growth / (1 << 20);
}
BENCHMARK(BM_DroneBankMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
