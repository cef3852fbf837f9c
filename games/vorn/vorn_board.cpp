/*
 * Holds the board's cell logic: a new cell takes its colour from the level's odds, each tick a
 * cell's fall offset shrinks toward its slot, and the two removals shift surviving cells down and
 * refill the top with offsets so cells are drawn falling into place.
 */
#include "games/vorn/vorn_board.h"

#include <algorithm>

#include "engine/frame/frame.h"

const int32_t VORN_COLOUR_ODDS[kVornOddsLevels][kVornColourCount] = {
    {40, 30, 25, 5, 0},  {40, 35, 20, 5, 0},  {40, 35, 20, 5, 0},  {39, 30, 20, 10, 1},
    {38, 29, 20, 10, 3}, {37, 28, 20, 11, 4}, {35, 25, 20, 15, 5}, {37, 27, 20, 11, 5},
    {36, 27, 20, 12, 5}, {35, 27, 20, 13, 5}, {34, 27, 20, 14, 5}, {30, 25, 25, 15, 5},
};

// Walks the cumulative odds: at level 0 a draw of 72 passes 40 and 70 and stops under 95, giving
// green (2); a draw of 100 or more falls through to the last colour.
int32_t vornColourFor(uint32_t r, int32_t level) {
    const int32_t row = std::clamp(level, 0, kVornOddsLevels - 1);
    int32_t below = 0;
    for (int32_t k = 0; k < kVornColourCount; ++k) {
        below += VORN_COLOUR_ODDS[row][k];
        if (static_cast<int32_t>(r) - below < 0) return k;
    }
    return kVornColourCount - 1;
}

VornCell::VornCell(int32_t level) : colour(vornColourFor(rng() % 100, level)) {}

void VornCell::fall() {
    if (fallOffset > 0) {
        fallOffset -= 0.2f;
        if (fallOffset < 0) fallOffset = 0;
    }
}

void fillBoard(VornBoard& cells) {
    for (VornCell& cell : cells) cell = VornCell(0);
}

namespace {

// Moves the cell of slot `from` to slot `to`, `drop` rows lower.
void dropCell(VornBoard& cells, int32_t from, int32_t to, int32_t drop) {
    // The copied cell keeps its remaining offset and adds the drop, so a cell still falling goes
    // on falling from where it is drawn.
    cells[to] = cells[from];
    cells[to].fallOffset += static_cast<float>(drop);
}

// New cells in the top `count` slots of a column, entering `count` rows above them.
void refillTop(VornBoard& cells, int32_t column, int32_t fromRow, int32_t count, int32_t level) {
    for (int32_t row = fromRow; row < kVornRows; ++row) {
        VornCell cell(level);
        cell.fallOffset = static_cast<float>(count);
        cells[vornSlot(column, row)] = cell;
    }
}

}  // namespace

// For rows 2..4 (h 3), rows 2..6 take the cells of rows 5..9, then rows 7..9 are refilled 3 above
// their slots; with r1 at most 10, r0 is at most 10 - h, so refilling starts at 10 - h.
void removeArea(VornBoard& cells, const VornArea& area, int32_t level) {
    const int32_t h = area.r1 - area.r0;
    for (int32_t c = area.c0; c < area.c1; ++c) {
        for (int32_t j = area.r0; j < kVornRows - h; ++j) {
            dropCell(cells, vornSlot(c, j + h), vornSlot(c, j), h);
        }
        refillTop(cells, c, std::max(area.r0, kVornRows - h), h, level);
    }
}

void removeRows(VornBoard& cells, const std::set<int32_t>& rows, const VornArea& area,
                int32_t level) {
    if (rows.empty()) return;
    const int32_t count = static_cast<int32_t>(rows.size());
    // For rows {3, 6}, rows 4 and 5 drop 1 to rows 3 and 4, rows 7 to 9 drop 2 to rows 5..7, and
    // rows 8 and 9 are refilled 2 above their slots; rows under the lowest collected row are not
    // touched.
    for (int32_t c = 0; c < kVornColumns; ++c) {
        if (area.hasColumn(c)) continue;
        int32_t below = 0;  // collected rows under the one scanned
        for (int32_t row = *rows.begin(); row < kVornRows; ++row) {
            if (rows.count(row)) {
                ++below;
            } else {
                dropCell(cells, vornSlot(c, row), vornSlot(c, row - below), below);
            }
        }
        refillTop(cells, c, kVornRows - count, count, level);
    }
}
