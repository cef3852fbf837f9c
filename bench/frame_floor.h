// What every frame benchmark shares: the program's window, opened once per process the
// way the engine opens it, and a frame timed against the bare floor of that window.
#pragma once
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "engine/core/globals.h"
#include "engine/core/main_loop.h"
#include "engine/gfx/font.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"

// Opens the window of the profile in force, sets up the engine's GL state and font; false
// without a display.
inline bool openProgramWindow() {
    if (!std::getenv("DISPLAY") || !openPlatformVideo()) return false;
    initVideo();
    buildFont();
    return true;
}

// A frame benchmark without a window is skipped, saying how to run it.
inline bool skipWithoutWindow(benchmark::State& state, bool windowOpen) {
    if (!windowOpen) state.SkipWithError("no DISPLAY: run under xvfb-run -s \"-screen 0 1280x720x24\"");
    return !windowOpen;
}

// Times frame() per iteration (register with UseManualTime) and, after each, the bare floor:
// a clear of colour and depth and a swap at the same size and visual, apart. Interleaved,
// the machine's load hits both alike. Reports the floor's time (floor_ms) and the ratio of
// the two (ratio).
template <typename Frame>
void timeAgainstFloor(benchmark::State& state, Frame frame) {
    using Clock = std::chrono::steady_clock;
    double frameSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        frame();
        const auto t1 = Clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        swapBuffers();
        const auto t2 = Clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        frameSeconds += seconds;
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = n > 0 ? floorSeconds * 1000 / n : 0;
    state.counters["ratio"] = floorSeconds > 0 ? frameSeconds / floorSeconds : 0;
    state.counters["width"] = screenWidth;
    state.counters["height"] = screenHeight;
}
