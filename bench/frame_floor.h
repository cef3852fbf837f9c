// What every frame benchmark shares: the program's window, opened once per process the
// way the engine opens it, and a frame timed against the bare floor of that window, after
// a warm-up, with the floor of the other visual beside it.
#pragma once
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/other_visual_floor.h"
#include "engine/frame/frame_state.h"
#include "engine/gfx/screen.h"
#include "engine/frame/main_loop.h"
#include "engine/base/math_util.h"
#include "engine/gfx/font.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"

// Why the window could not open, for the benchmarks that need it; empty while it is open.
inline std::string& windowProblem() {
    static std::string problem;
    return problem;
}

// Opens the window of the profile in force as the programs open it (the X11 driver unless
// SDL_VIDEODRIVER names another; the desktop's size; the profile's visual, or none when
// there is no 4-sample one), sets up the engine's GL state and font. False, with the cause
// in windowProblem, when there is no display. A video mode that cannot be set at all ends
// the process with the engine's own message, as it ends a program.
inline bool openProgramWindow() {
    buildSqrtTable();  // initPlatform's, which the window's set-up enables
    if (!openPlatformVideo()) {
        windowProblem() = platformError();
        return false;
    }
    initVideo();
    buildFont();
    return true;
}

// A frame benchmark without a window is skipped, saying why and how to run it.
inline bool skipWithoutWindow(benchmark::State& state, bool windowOpen) {
    if (!windowOpen) {
        const std::string why = "cannot open the window (" +
                                (windowProblem().empty() ? std::string("no display") : windowProblem()) +
                                "): run under xvfb-run -a -s \"-screen 0 1280x720x24 -noreset\"";
        state.SkipWithError(why.c_str());
    }
    return !windowOpen;
}

// Frames drawn before timing starts: the GL driver compiles its code for each new state on
// first use, and the first frames of a scene are several times its usual cost.
constexpr int kWarmUpFrames = 10;

// Times frame() per iteration (register with UseManualTime) after kWarmUpFrames untimed
// ones, and after each the bare floor: a clear of colour and depth and a swap at the same
// size and visual, apart; then the same floor in a window on the other visual (with 4
// samples when the program's has none, without when it has). Interleaved, the machine's
// load hits all three alike. Reports the floor's time (floor_ms), the ratio of frame to
// floor (ratio), and the floor without and with multisampling (floor_1x_ms, floor_4x_ms:
// one of them is floor_ms), so what the 4-sample visual costs shows beside the frame.
template <typename Frame>
void timeAgainstFloor(benchmark::State& state, Frame frame) {
    using Clock = std::chrono::steady_clock;
    // One for the process, kept for its life: its GL context goes only with the process.
    static OtherVisualFloor* const other =
        new OtherVisualFloor(static_cast<int>(screenWidth), static_cast<int>(screenHeight), !multisampleEnabled);
    auto floor = [] {
        const auto t0 = Clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        swapBuffers();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        frame();
        floor();
        if (other->ready()) other->time();
    }
    double frameSeconds = 0, floorSeconds = 0, otherSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        frame();
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        frameSeconds += seconds;
        floorSeconds += floor();
        if (other->ready()) otherSeconds += other->time();
    }
    const double n = static_cast<double>(state.iterations());
    const double floorMs = n > 0 ? floorSeconds * 1000 / n : 0;
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = floorSeconds > 0 ? frameSeconds / floorSeconds : 0;
    state.counters[multisampleEnabled ? "floor_4x_ms" : "floor_1x_ms"] = floorMs;
    if (other->ready()) state.counters[multisampleEnabled ? "floor_1x_ms" : "floor_4x_ms"] = n > 0 ? otherSeconds * 1000 / n : 0;
    state.counters["width"] = screenWidth;
    state.counters["height"] = screenHeight;
}
