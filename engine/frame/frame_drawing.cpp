#include "engine/frame/frame_drawing.h"

#include <cmath>
#include <cstring>

#include "engine/base/globals.h"
#include "engine/base/profile.h"
#include "engine/base/rng.h"
#include "engine/frame/game_state.h"
#include "engine/frame/noise_overlay.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/screenshot.h"

int32_t jitterCounter = 0;

float glitchJitter() {
    // Wraps instead of overflowing after two billion calls.
    jitterCounter = static_cast<int32_t>(static_cast<uint32_t>(jitterCounter) + 1u);
    const uint32_t ticks = profile.hooks.jitterTicks ? profile.hooks.jitterTicks()
                           : currentState             ? currentState->tickCount
                                                      : 0;
    const float s = std::sin(static_cast<float>(ticks) * 0.0001f + static_cast<float>(jitterCounter));
    if (!(s > 0.95f)) return 0;
    const int32_t r = static_cast<int32_t>(rng() % 2001) - 1000;
    return static_cast<float>(r) * 0.001f * ((s - 0.95f) * 20);
}

void resetDrawingState() {
    jitterCounter = 0;
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(billboardMatrix, identity, sizeof identity);
    resetNoiseOverlay();
    resetScreenshots();
}
