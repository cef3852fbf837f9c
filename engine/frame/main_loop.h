// Start-up, the fixed-tick frame loop and shutdown, all on the main thread. A program's
// main fills the profile and calls programMain, or the three steps it runs (ferrite loads
// its assets between initEngine and runMainLoop).
//
// A program without GameState (skerry, vexillon) composes its own programMain from the
// pieces instead: initPlatform, initVideo, buildFont (gfx.h), initAudio, the frame loop
// (runLoop) with its own steps, requestScreenshot and takePendingScreenshot before
// swapBuffers in them, then shutdownAudio, deleteFont and shutdownPlatform.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/audio/audio_output.h"  // initAudio, shutdownAudio
#include "engine/gfx/screenshot.h"      // requestScreenshot, takePendingScreenshot
#include "engine/platform/events.h"     // pollEvent, InputEvent
#include "engine/platform/timer.h"      // ticksMs, sleepMs

// Tick accounting of the frame loop: 16 ms ticks with the remainder carried, and the
// pacing sleeps that keep the loop from spinning.
struct FrameClock {
    uint32_t carriedMs = 0;
    bool paced = false;
    // Ticks of the frame; a frame without ticks holds max(1, elapsed / 16) for pacing,
    // which skerry and vexillon also use to tell whether to draw.
    int32_t n = 0;
    // The most ticks one frame may run (0: no limit); the time beyond it is dropped, so the
    // game runs slower than the clock rather than skipping pictures.
    int32_t maxTicks = 0;

    // Ticks owed for a frame of `elapsed` ms; when ticks do not run the time is dropped.
    int32_t advance(uint32_t elapsed, bool ticksRun);
    // Milliseconds to sleep at the end of the frame.
    uint32_t pacingDelay();
};

// initEngine, runMainLoop, shutdownEngine; returns the program's exit status.
int programMain();
// initPlatform, the window (initVideo), the font, the audio (initAudio, which also sets
// the start scale), the noise texture unless the profile has none, and the menu or title
// screen.
void initEngine();
// Seeds rng with the time, builds the square-root table, opens the platform with the
// profile's caption and cursor, and sets the start's key repeat if the profile has one.
void initPlatform();
// The video mode (the desktop's size, or capped by the profile's window size), the GL
// state, clear mode and trail alpha as the profile starts them, then the afterVideo hook.
void initVideo();
// What one frame of the loop does beside the clock and the pacing, in this order: the
// events, whether ticks run, the ticks, then the rest of the frame (drawing and whatever
// follows the ticks).
struct LoopSteps {
    // One input event; false ends the loop at once (the window's close).
    std::function<bool(const InputEvent& event)> event;
    // Whether the frame's ticks run; when they do not, their time is dropped.
    std::function<bool()> ticksRun;
    // The n ticks the clock owes; called only when ticksRun said so.
    std::function<void(int32_t n)> ticks;
    // After the ticks: the frame's drawing and what else follows them; the clock tells
    // how many ticks ran (or, without ticks, the frame's length in ticks).
    std::function<void(const FrameClock& clock)> frame;
};
// Frames until a step ends the loop or quitRequested: events, ticks, the rest of the
// frame, pacing. frameTime and previousFrameTime follow the frames.
void runLoop(const LoopSteps& steps);
// The engine's loop (runLoop with the engine's steps) until Escape in the menu or a quit
// event: events, ticks, drawing, pacing.
void runMainLoop();
// Whether a frame of the engine's loop gives the overlay fresh grain: only while a game
// runs with the focus, the overlay is not frozen and the profile has a noise texture.
bool noiseRefreshDue();
// One frame: clear, the screen of appMode (the drawMenu hook) or the game, a pending
// screenshot, swap.
void drawFrame();
// Closes the audio, leaves a running game and frees what start-up made.
void shutdownEngine();
// Closes the platform and frees the square-root table: the last of shutdown.
void shutdownPlatform();

// The window initVideo asks for on a desktop of the given size (zeros when unknown: 1280
// x 1024): the desktop's, or capped at the profile's windowed size.
struct WindowSize {
    int width, height;
};
WindowSize windowSizeFor(int desktopWidth, int desktopHeight, bool windowed);

// Handles one input event; returns false for a quit event, which ends the loop at once.
bool dispatchEvent(const InputEvent& event);
// The window's focus, as every event loop keeps it: a focus event sets focusLost, and the
// first key pressed while it is set only clears it (the click or key that brought the
// window back is not a move). True when the event is used up so.
bool takeFocusEvent(const InputEvent& event);
