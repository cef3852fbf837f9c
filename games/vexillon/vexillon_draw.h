// vexillon's picture: additive wireframe lines over the darkened previous frame. The
// floor grid, the word being typed, the blocks and their links, the sparks and the
// monsters, seen from the orbiting camera. Main thread, with a GL context.
#pragma once
#include <cstdint>

#include "engine/base/vec.h"

namespace vexillon {

struct VexillonWord;
struct VexillonMonster;
struct VexillonSpark;

// v without its part along axis (not normalised); v itself for a zero axis, which has no
// direction to take away.
Vec3 rejectFromAxis(Vec3 v, Vec3 axis);
// The rotation whose local z runs along forward and local x along up's part across it.
// Column-major, for glMultMatrixf.
void orientationMatrix(Vec3 forward, Vec3 up, float out[16]);
void applyOrientation(Vec3 forward, Vec3 up);

struct Rgba {
    float r, g, b, a;
};
// A block's colour in a phase: corpus lines blue, typed words orange, brighter near the
// focus height (d away from it) and fading out from 25 to 50 units.
Rgba blockColour(int32_t phase, bool corpus, float distanceFromFocus, float height);

// Starts a frame: darkens the last picture by 15 % (nothing in the ending, where the
// frames pile up), then leaves blending additive.
void clearFrame();
// The perspective of the camera globals: 90 degrees, z up.
void applyCamera();
// Text in the 79-glyph font, always centred on the current origin.
void drawText(const char* text, float scale, float lineWidth);

void drawTypingGame();
// A block's text; its links are drawn with all the others by drawLinks.
void drawWord(const VexillonWord& block);
// Every link between blocks, each once, as lines.
void drawLinks();
// Every spark: a faint square about its place, square to its direction, as large as it
// has life left.
void drawSparks();
void drawMonster(const VexillonMonster& monster);

}  // namespace vexillon
