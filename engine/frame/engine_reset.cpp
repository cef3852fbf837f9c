/*
 * Puts the frame's, the screen's and the beat length's state back to their start values in one
 * call.
 */
#include "engine/frame/engine_reset.h"

#include "engine/audio/mixer.h"
#include "engine/frame/frame_state.h"
#include "engine/gfx/screen.h"

void resetEngineState() {
    resetFrameState();
    resetScreenState();
    resetBeatLength();
}
