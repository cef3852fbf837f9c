#include "games/scorchpile/arena.h"

#include <cmath>

namespace scorchpile {

// Rows by bx, columns by.
const uint8_t ARENA_HEIGHT_MAP[kBlocks * kBlocks] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // bx 0
    1, 3, 1, 5, 5, 5, 2, 2, 2, 1, 1, 3, 5, 5, 5, 4, 3, 3, 2, 2, 3, 3, 4, 1,  // bx 1
    1, 3, 1, 5, 5, 5, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 2, 1, 1, 1, 1, 4, 1,  // bx 2
    1, 3, 1, 3, 3, 3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 0, 0, 0, 1, 4, 1,  // bx 3
    1, 3, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4, 1,  // bx 4
    1, 3, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 4, 1,  // bx 5
    1, 3, 0, 1, 1, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4, 1,  // bx 6
    1, 3, 0, 1, 4, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 1,  // bx 7
    1, 3, 0, 1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 1,  // bx 8
    1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 3, 0, 0, 0, 0, 0, 4, 1,  // bx 9
    1, 3, 2, 2, 2, 0, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 3, 0, 0, 2, 2, 2, 4, 1,  // bx 10
    1, 3, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 2, 2, 3, 3, 1,  // bx 11
    1, 3, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 2, 3, 3, 3, 1,  // bx 12
    1, 3, 0, 0, 1, 0, 2, 2, 2, 2, 0, 0, 3, 3, 3, 3, 3, 0, 0, 2, 3, 3, 3, 1,  // bx 13
    1, 3, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 2, 2, 5, 5, 1,  // bx 14
    1, 1, 0, 0, 0, 0, 1, 1, 1, 2, 0, 0, 0, 1, 1, 1, 2, 0, 0, 2, 2, 5, 5, 1,  // bx 15
    1, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 5, 5, 1,  // bx 16
    1, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 1, 1, 1, 0, 0, 2, 2, 2, 2, 1,  // bx 17
    1, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 1, 0, 0, 0, 0, 2, 2, 2, 2, 1,  // bx 18
    1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 1,  // bx 19
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 1,  // bx 20
    1, 1, 1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 1,  // bx 21
    1, 1, 1, 2, 2, 1, 1, 1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 1,  // bx 22
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // bx 23
};

int blockOf(float v) {
    const float b = v * 0.25f + 12;
    // A coordinate far outside (or NaN) counts as outside the map, which is solid.
    if (!(b > -2 && b < kBlocks + 2)) return -1;
    return static_cast<int>(b);
}

int blockHeight(int bx, int by) {
    if (bx < 0 || by < 0 || bx >= kBlocks || by >= kBlocks) return 1;
    return ARENA_HEIGHT_MAP[bx * kBlocks + by];
}

int cellOf(float v) {
    // NaN and far-off values land on the border cells rather than outside the map.
    const float c = v + kArenaHalf;
    if (!(c >= 0)) return 0;
    if (c >= kCells) return kCells - 1;
    return static_cast<int>(c);
}

bool cellFree(int cx, int cy) {
    if (cx < 0 || cy < 0 || cx >= kCells || cy >= kCells) return false;
    return blockHeight(cx / 4, cy / 4) == 0;
}

float length2(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace scorchpile
