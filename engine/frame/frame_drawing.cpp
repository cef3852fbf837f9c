/*
 * Chooses the tick count that the glitch jitter is computed at. Also returns the drawing state to
 * its start values: the jitter counter, the billboard matrix, the noise overlay and the screenshot
 * numbering.
 */
#include "engine/frame/frame_drawing.h"

#include <cstring>

#include "engine/frame/frame_state.h"
#include "engine/frame/engine_profile.h"
#include "engine/frame/game_state.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/noise_overlay.h"
#include "engine/gfx/screenshot.h"

float glitchJitter() {
    // The profile's jitterTicks hook takes priority over the running state's tickCount. With
    // neither, for example in the menu after leaveState has cleared currentState, the jitter is
    // taken at tick 0.
    const uint32_t ticks = videoHooks.jitterTicks ? videoHooks.jitterTicks()
                           : currentState             ? currentState->tickCount
                                                      : 0;
    return glitchJitterAt(ticks);
}

void resetDrawingState() {
    jitterCounter = 0;
    // The 4x4 identity, so the billboard starts with no rotation.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(billboardMatrix, identity, sizeof identity);
    resetNoiseOverlay();
    resetScreenshots();
}
