// TolvaneGlyph: a slow walk over a hilly triangle mesh, steered by the mouse. Two
// thousand dark strokes lie on the mesh's edges and swing every 8 beats; the walker
// cannot cross them. Reaching the marker that hangs over the field starts the drum and
// the rising pulses. The game never ends.
#pragma once
#include <cstdint>
#include <list>
#include <vector>

#include "engine/frame/frame.h"

class TolvaneGlyph;

// Lattice points run 0..kTolvaneSide - 1 each way; cells one fewer.
constexpr int kTolvaneSide = 50;
constexpr int kTolvaneCells = kTolvaneSide - 1;
constexpr int kTolvaneStrokeCount = 2000;
constexpr int kTolvaneStarCount = 1000;

// World position of lattice point (i, j): a sheared triangular lattice of cell size 3.
Vec3 tolvanePoint(const float (&heights)[kTolvaneSide][kTolvaneSide], int i, int j);

struct TolvaneStroke {
    float segment[6] = {};   // x1, y1, z1, x2, y2, z2
    int32_t ends[4] = {};    // i1, j1 (end A), i2, j2 (end B)
    int32_t previousEnds[4] = {};
    int32_t blend = 0;       // 100 right after a swing, counting down to 0

    // Recomputes the segment from the ends, easing from the previous ends while blend runs.
    void updateSegment(const TolvaneGlyph& game);
    // Swings one end about the other to a neighbouring lattice point: one of twelve moves,
    // drawn at random.
    void step();
    // Move r % 12: 0 to 6 put end A beside end B, 7 to 11 end B beside end A; a move off
    // the lattice leaves the ends as they are.
    void swing(uint32_t r);
};

struct TolvaneStar {
    TolvaneStar();
    void fall();
    float x, y;   // pixels, origin bottom left
    float depth;  // 0 to 40; deeper stars are smaller and slower
};

class TolvaneGlyph : public GameState {
public:
    // The album shows a loading card while the game is built; the single-game build not.
    explicit TolvaneGlyph(bool titleCard);
    ~TolvaneGlyph() override;
    void update() override;
    void beat(int32_t beatIndex) override;
    void draw() override;
    void mouseMove(float x, float y, float dx, float dy) override;

    // Height of the field under a world point, from the triangle of the lattice under it.
    float groundHeight(float x, float y) const;
    // Keeps the walker out of the half-unit band around a stroke.
    void pushOutOf(const TolvaneStroke& stroke);

    float heights[kTolvaneSide][kTolvaneSide];
    float yaw = 0, pitch = 0;
    std::vector<TolvaneStroke> strokes;
    std::vector<TolvaneStar> stars;
    Vec3 marker;
    std::list<float> pulses;  // age of each pulse

private:
    void buildHeights();
    void buildStrokes();
    void drawStars() const;
    void drawMarker() const;
    void drawStrokes() const;
    void drawTerrain() const;
};
