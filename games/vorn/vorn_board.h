// The 10 x 10 colour board: cells, the colour odds of each level, the fall of cells into
// gaps and the two ways a click empties slots. Slot index = column + row x 10, row 0 at
// the bottom. Every slot holds a cell between game steps; a removal refills what it
// empties before it returns.
#pragma once
#include <array>
#include <cstdint>
#include <set>

constexpr int32_t kVornColumns = 10, kVornRows = 10;
constexpr int32_t kVornColourCount = 5;  // 0 blue, 1 red, 2 green, 3 yellow, 4 magenta
constexpr int32_t kVornOddsLevels = 12;

// Percent chance of each colour for a new cell, by level; each row sums to 100.
extern const int32_t VORN_COLOUR_ODDS[kVornOddsLevels][kVornColourCount];

struct VornCell {
    VornCell() = default;
    // A cell coloured by the odds of the level: one draw from rng. Levels past the table
    // (the game reaches 12) take its last row.
    explicit VornCell(int32_t level);
    // One tick: 0.2 rows nearer the slot, never below it.
    void fall();

    int32_t colour = 0;
    float fallOffset = 0;  // rows above its slot the cell is still drawn
};

using VornBoard = std::array<VornCell, kVornColumns * kVornRows>;

inline int32_t vornSlot(int32_t column, int32_t row) { return column + row * kVornColumns; }

// The colour a draw r (0..99) gives at a level.
int32_t vornColourFor(uint32_t r, int32_t level);

// A new board: every slot a level-0 cell at rest, bottom row first.
void fillBoard(VornBoard& cells);

// The click area, columns c0..c1-1 by rows r0..r1-1, all on the board.
struct VornArea {
    int32_t c0, c1, r0, r1;
    bool hasColumn(int32_t c) const { return c >= c0 && c < c1; }
    bool hasRow(int32_t r) const { return r >= r0 && r < r1; }
};

// Empties the area: in each of its columns the cells above drop by its height and new
// cells of the level enter at the top, that height above their slots.
void removeArea(VornBoard& cells, const VornArea& area, int32_t level);
// Empties the collected rows in the columns outside the area (the area took its own part
// of them): the cells above drop past them and as many new cells enter at the top.
void removeRows(VornBoard& cells, const std::set<int32_t>& rows, const VornArea& area,
                int32_t level);
