// Start-up, the fixed-tick frame loop and shutdown.
#pragma once
#include <cstdint>

struct InputEvent;

// Tick accounting of the frame loop: 16 ms ticks with the remainder carried, and the
// pacing sleeps that keep the loop from spinning.
struct FrameClock {
    uint32_t carriedMs = 0;
    bool paced = false;
    int32_t n = 0;

    // Ticks owed for a frame of `elapsed` ms; when ticks do not run the time is dropped.
    int32_t advance(uint32_t elapsed, bool ticksRun);
    // Milliseconds to sleep at the end of the frame.
    uint32_t pacingDelay();
};

int programMain();
void initEngine();
void initVideo();
void runMainLoop();
void drawFrame();
void shutdownEngine();

// Handles one input event; returns false for a quit event, which ends the loop at once.
bool dispatchEvent(const InputEvent& event);
