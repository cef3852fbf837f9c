// The arena's ground: a 24 x 24 grid of blocks of 4 x 4 world units, each a height (0 the
// free floor), and the 96 x 96 grid of one-unit cells that sight and walking use. World x
// and y run from -48 to 48; a block covers 4 x 4 cells.
#pragma once
#include <cstdint>

#include "engine/base/vec.h"

namespace scorchpile {

constexpr int kBlocks = 24;
constexpr int kCells = 96;
constexpr float kArenaHalf = 48;

// Entry [bx * 24 + by]: the block's height in units of 4 world units; the border is all 1.
extern const uint8_t ARENA_HEIGHT_MAP[kBlocks * kBlocks];

// The block of a world coordinate, (int)(v / 4 + 12): truncation toward zero, as the
// collision rules expect.
int blockOf(float v);
// Height of a block; anything outside the map counts as a wall of height 1, so a lookup
// never leaves the table.
int blockHeight(int bx, int by);
inline bool blockSolid(int bx, int by) { return blockHeight(bx, by) != 0; }

// The cell of a world coordinate, (int)(v + 48), held inside 0..95: the sight map has no
// cells outside it.
int cellOf(float v);
inline float cellCentre(int c) { return static_cast<float>(c) + 0.5f - kArenaHalf; }
// A cell is free when its block has height 0; cells outside the map are not.
bool cellFree(int cx, int cy);

struct Cell {
    int x, y;
};
inline Cell cellAt(Vec2 p) { return {cellOf(p.x), cellOf(p.y)}; }
inline Vec2 centreOf(Cell c) { return {cellCentre(c.x), cellCentre(c.y)}; }
inline bool operator==(Cell a, Cell b) { return a.x == b.x && a.y == b.y; }

// Small Vec2 helpers the rules use.
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline float dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float length2(Vec2 v);

}  // namespace scorchpile
