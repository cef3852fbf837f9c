#include <GL/glew.h>

#include "engine/frame/frame.h"
#include "games/lanterndrone/wobble.h"

namespace lanterndrone {

namespace {
float wobbleStep = 0.007f;
}

float wobbleStepFor(int32_t level) { return 0.007f + 0.0005f * static_cast<float>(level); }

void setWobbleStep(float step) { wobbleStep = step; }

Wobble wobbleFrom(uint32_t first, uint32_t second, float step) {
    const int32_t d1 = static_cast<int32_t>(first % 21) - 10;
    const int32_t d2 = static_cast<int32_t>(second % 21) - 10;
    return {static_cast<float>(d2) * step, static_cast<float>(d1) * step};
}

Wobble drawWobble() {
    // Both draws under one hold of the generator's lock: tens of thousands of vertices a
    // frame come through here.
    uint32_t draws[2];
    rng.fill(draws, 2);
    return wobbleFrom(draws[0], draws[1], wobbleStep);
}

void wobblyVertex(float x, float y) {
    const Wobble w = drawWobble();
    glVertex2f(x + w.dx, y + w.dy);
}

}  // namespace lanterndrone
