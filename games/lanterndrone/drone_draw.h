// The board's drawing pieces: the sparks and the stars of the last interlude. The board
// itself is LanternDrone::draw.
#pragma once

#include <cstdint>
#include <vector>

namespace lanterndrone {

struct DroneParticle;
struct DroneStar;
void drawDroneParticle(const DroneParticle& p);
void drawDroneStar(const DroneStar& star);

// One line of a glyph, its ends about the cell's centre.
struct GlyphLine {
    float x1, y1, x2, y2;
};
// The lines of the glyph a neuron of this kind shows with this bit, in drawing order; none
// for a blank cell.
std::vector<GlyphLine> neuronGlyph(int32_t kind, bool on);
// The player's figure: a line strip about the player's position, before its 0.75 scale.
extern const float kPlayerFigure[7][2];

// Where a neuron's glyph lands on the board: turned by degrees (counter-clockwise) about
// the cell's centre, then moved there and on by the libido's jitter. What the GL matrix of
// a translation, a translation and a rotation would make of it (to the last bit or so),
// worked out here so that a frame's glyphs go to the driver in a few batches instead of a
// draw each.
class BoardPlacement {
public:
    BoardPlacement(float x, float y, float jitterX, float jitterY, float degrees);
    void place(float gx, float gy, float& bx, float& by) const {
        bx = x_ + (cosine_ * gx - sine_ * gy);
        by = y_ + (sine_ * gx + cosine_ * gy);
    }

private:
    float x_, y_, cosine_, sine_;
};

// The GL state every frame of the program starts from: additive blending, no depth, flat
// line art. The afterVideo hook.
void prepareDroneGlState();

}  // namespace lanterndrone
