/*
 * Creates and steps the background digits, taking all randomness from rng(). Each digit makes
 * exactly five draws in a fixed order: size seed, digit, y, x, timer. The random coordinates make
 * their draw even on a screen of no size, so the count never changes.
 */
#include "games/ferrite/backdrop.h"

#include "engine/frame/frame_state.h"
#include "engine/gfx/screen.h"
#include <cstddef>

#include "engine/base/rng.h"

namespace {

// rng() modulo the screen size in whole pixels; 0 on a screen of no size.
float randomCoordinate(float extent) {
    // Drawn before the size check, so a zero-sized screen still consumes one draw.
    const uint32_t draw = rng();
    // Fractions are cut: extent 799.7 gives 799, so the coordinate is 0 to 798.
    const uint32_t whole = extent >= 1 ? static_cast<uint32_t>(extent) : 0;
    return whole == 0 ? 0.0f : static_cast<float>(draw % whole);
}

void wrap(float& v, float extent) {
    // A digit leaving past a 10-pixel margin reappears at the far margin.
    if (v < -10) v = extent + 10;
    else if (v > extent + 10) v = -10;
}

}  // namespace

std::vector<BackgroundDigit> makeBackgroundDigits(int32_t count) {
    std::vector<BackgroundDigit> digits;
    // A zero or negative count reserves nothing and returns an empty list.
    digits.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (int32_t i = 0; i < count; ++i) {
        BackgroundDigit d;
        const uint32_t s = rng() % 1000;
        d.digit = static_cast<int32_t>(rng() % 10);
        d.y = randomCoordinate(screenHeight);
        d.x = randomCoordinate(screenWidth);
        d.timer = static_cast<int32_t>(rng() % kDigitTimerTicks);
        // s is 0 to 999, so size runs from 25 to 74.95.
        d.size = static_cast<float>(s) * 0.05f + 25;
        digits.push_back(d);
    }
    return digits;
}

void stepBackgroundDigits(std::vector<BackgroundDigit>& digits, Vec2 drift) {
    for (BackgroundDigit& d : digits) {
        // Bigger digits move faster: drift -0.1 at size 50 moves -0.05 pixels per tick.
        d.x += drift.x * d.size * 0.01f;
        d.y += drift.y * d.size * 0.01f;
        wrap(d.x, screenWidth);
        wrap(d.y, screenHeight);
        // Timers start spread over 0 to 199, so the digits do not all change on one tick.
        if (++d.timer >= kDigitTimerTicks) {
            d.timer = 0;
            if (rng() % 2 == 0) d.digit = (d.digit + 1) % 10;
        }
    }
}
