// DriftLoom's drawing: the class's draw methods are in drift_loom_draw.cpp with these, the
// picture's rules that need no GL: the backdrop's grey level (0 black, 1 white) and a
// star's fill and wireframe colours, by phase, idle count and game clock.
#pragma once
#include <cstdint>

float driftBackdropLevel(int32_t phase, int32_t idle, uint32_t clock);
struct DriftStarColours {
    float fill[4];
    float wire[4];
};
DriftStarColours driftStarColours(int32_t phase, int32_t idle, uint32_t clock, int star);
