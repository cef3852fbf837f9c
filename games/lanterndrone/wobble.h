// The tremble of every vertex lanterndrone draws: each is shaken by a fresh random
// offset on every frame, more at higher levels, and text shimmers the same way.
#pragma once
#include <cstdint>

namespace lanterndrone {

// Steps of the wobble: 0.007 units on the title screen, 0.007 + 0.0005 x level in the game.
float wobbleStepFor(int32_t level);
// The step the next vertices get; the game's draw and the title screen set it.
void setWobbleStep(float step);

// Emits a vertex shaken by up to ten steps in x and y: two draws, d1 and then d2, each
// rng() % 21 - 10 (signed); the vertex is (x + d2 x step, y + d1 x step). Also the
// engine's glyph vertex hook, so all text shimmers.
void wobblyVertex(float x, float y);
// The offsets of one wobble: how two draws become the shift (tests).
struct Wobble {
    float dx, dy;
};
Wobble wobbleFrom(uint32_t first, uint32_t second, float step);
// One wobble at the current step, its two draws taken in order.
Wobble drawWobble();

}  // namespace lanterndrone
