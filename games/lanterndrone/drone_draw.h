// What the board's and the title's drawing share: the wobble every vertex gets and the
// shimmering text.
#pragma once
#include <cstdint>

namespace lanterndrone {

// Steps of the wobble: 0.007 units on the title screen, 0.007 + 0.0005 x level in the game.
float wobbleStepFor(int32_t level);
// The step the next vertices get; the game's draw and the title screen set it.
void setWobbleStep(float step);

// Emits a vertex shaken by up to ten steps in x and y: two draws, d1 and then d2, each
// rng() % 21 - 10 (signed); the vertex is (x + d2 x step, y + d1 x step).
void wobblyVertex(float x, float y);
// The offsets of one wobble: how two draws become the shift (tests).
struct Wobble {
    float dx, dy;
};
Wobble wobbleFrom(uint32_t first, uint32_t second, float step);
// One wobble at the current step, its two draws taken in order.
Wobble drawWobble();

// Text as the engine's drawText draws it, but every glyph end point through wobblyVertex.
struct DroneParticle;
struct DroneStar;
void drawDroneParticle(const DroneParticle& p);
void drawDroneStar(const DroneStar& star);

void drawDroneText(const char* text, float scale, float lineWidth, bool centred);

}  // namespace lanterndrone
