// What the program is showing: the frame sets it and the audio thread reads it to choose
// the music step, so it lives below both. The frame's own running state is in
// engine/frame/frame_state.h, the screen in engine/gfx/screen.h, the tick runner's beat in
// engine/audio/mixer.h and the camera the listener follows in engine/audio/shared_camera.h.
#pragma once
#include <atomic>
#include <cstdint>

// What the frame shows and where input goes.
enum AppMode : int32_t {
    kMenuMode = 0,   // the menu or title screen; no state runs
    kStateMode = 1,  // currentState runs
};

// Read by the audio callback to choose the music step, so a single word and atomic; the
// main thread changes it under the audio lock.
extern std::atomic<int32_t> appMode;  // an AppMode

// Puts appMode back to its start value; resetEngineState (engine/frame) calls it
// together with each layer's own reset.
void resetGlobals();
