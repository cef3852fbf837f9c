// Start-up, the fixed-tick frame loop and shutdown, all on the main thread. A program's
// main fills the profile and calls programMain, or the three steps it runs.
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

// initEngine, runMainLoop, shutdownEngine; returns the program's exit status.
int programMain();
// Seeds rng, opens the platform, the window (initVideo), the font, the audio device, the
// menu's scale and the noise texture, and shows the menu.
void initEngine();
// The video mode (the desktop's size, or 640 x 480 windowed) and the GL state.
void initVideo();
// Frames until Escape in the menu or a quit event: events, ticks, drawing, pacing.
void runMainLoop();
// One frame: clear, the menu or the game, a pending screenshot, swap.
void drawFrame();
// Closes the audio, leaves a running game and frees what start-up made.
void shutdownEngine();

// Handles one input event; returns false for a quit event, which ends the loop at once.
bool dispatchEvent(const InputEvent& event);
