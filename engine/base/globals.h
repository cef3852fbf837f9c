// What the program is showing and the camera the audio listener follows: the state the
// audio thread reads beside the frame, so it lives below both. The frame's own running
// state is in engine/frame/frame_state.h, the screen in engine/gfx/screen.h and the tick
// runner's beat in engine/audio/mixer.h. Main thread unless a line says otherwise.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/base/camera.h"

// What the frame shows and where input goes.
enum AppMode : int32_t {
    kMenuMode = 0,   // the menu or title screen; no state runs
    kStateMode = 1,  // currentState runs
};

// Read by the audio callback to choose the music step, so a single word and atomic; the
// main thread changes it under the audio lock.
extern std::atomic<int32_t> appMode;  // an AppMode

// The running game's camera as the audio listener follows it; written under the audio
// lock, read by the audio thread.
extern Camera sharedCamera;

// Puts these back to their start values; resetEngineState (engine/frame) calls it
// together with each layer's own reset.
void resetGlobals();
