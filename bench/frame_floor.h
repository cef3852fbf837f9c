// What every frame benchmark shares: the program's window opened once per process the way
// the engine opens it, and a frame timed against the bare floor of that window.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "engine/core/globals.h"
#include "engine/core/main_loop.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"

// The window of the profile set before the first call (its caption and visual), opened
// once per process; false without a display, and the benchmark is skipped.
inline bool openFrameBenchWindow(benchmark::State& state) {
    static const bool open = [] {
        if (!std::getenv("DISPLAY") || !openPlatformVideo()) return false;
        initVideo();
        buildFont();
        return true;
    }();
    if (!open) state.SkipWithError("no DISPLAY: run under xvfb-run -s \"-screen 0 1280x720x24\"");
    return open;
}

// Times frame() per iteration (register with UseManualTime) and, after each, a bare frame
// at the same size and visual (clear + swap), apart: the machine's load hits both alike.
// Reports the floor's time (floor_ms) and the ratio of the two.
template <typename Frame>
void timeAgainstFloor(benchmark::State& state, Frame frame) {
    using Clock = std::chrono::steady_clock;
    double frameSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        frame();
        const auto t1 = Clock::now();
        clearFrame();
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
