// The backdrop of faint digits that drift slowly left across the screen behind the level,
// now and then counting on by one.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/vec.h"

constexpr int32_t kBackgroundDigitCount = 1000;
constexpr int32_t kDigitTimerTicks = 200;

struct BackgroundDigit {
    float x, y;  // screen pixels, y from the bottom
    int32_t digit;  // 0..9
    int32_t timer;  // ticks, 0..199
    float size;     // text scale, 25 to 74.95
};

// count digits scattered over the current screen, five rng draws each.
std::vector<BackgroundDigit> makeBackgroundDigits(int32_t count);
// One tick: each digit moves by drift x size x 0.01 and wraps 10 pixels beyond the screen's
// edges; every 200 ticks it counts on by one on an even rng draw.
void stepBackgroundDigits(std::vector<BackgroundDigit>& digits, Vec2 drift);
