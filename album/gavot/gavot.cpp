#include "album/gavot/gavot.h"

#include <cmath>

#include "album/game_opening.h"
#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

const GavotColour gavotColours[5] = {
    {1.0f, 0.6f, 0.6f}, {1.0f, 0.7f, 0.6f}, {0.4f, 1.0f, 1.0f},
    {0.2f, 0.3f, 0.4f}, {0.7f, 0.4f, 0.4f},
};

const GavotColour& gavotStripeColour(int32_t stripe) {
    return gavotColours[((stripe % 5) + 5) % 5];
}

namespace {

// The bass samples are loaded although nothing here plays them.
const int32_t kSamples[] = {65, 67, 70, 72, 74, 75};
const int32_t kScale[] = {0, 2, 5, 7, 9, 10};
const MixPreset kMix{{0.1f, 0.15f, 0.1f, 0.25f, 0.15f, 0.15f, 0.2f, 0.15f, 0.1f}};

}  // namespace

void GavotSwirl::reset() {
    const uint32_t y = rng() % 60;
    const uint32_t x = rng() % 80;
    centre = {static_cast<float>(x), static_cast<float>(y)};
    life = static_cast<int32_t>(rng() % 800 + 800);
    radius = static_cast<int32_t>(rng() % 50 + 20);
    age = 0;
    direction = (rng() & 1) != 0 ? 1 : -1;
}

Vec2 GavotSwirl::push(Vec2 point) const {
    const Vec2 d{point.x - centre.x, point.y - centre.y};
    const float r = std::sqrt(d.x * d.x + d.y * d.y);
    if (!(r > 0.0001f && r < static_cast<float>(radius))) return {0, 0};
    // Tangential: nothing at the centre, most at a quarter of the radius, nothing at the
    // edge; over the swirl's life it swells and fades with the sine.
    const float reach = 1 - std::cos(kTwoPi * std::sqrt(r) / std::sqrt(static_cast<float>(radius)));
    const float swell = std::sin(kPi * static_cast<float>(age) / static_cast<float>(life));
    const float s = reach * 0.019f * static_cast<float>(direction) * swell;
    const Vec2 u{d.x / r, d.y / r};
    return {u.y * s, -u.x * s};
}

Gavot::Gavot() {
    openGame({"a gavot errand", {0, 0, 0}, {1, 1, 1}, kSamples, {}, {}, kOverlayOff,
              kClearAll, kScale, &kMix},
             true);
    for (int i = 0; i <= kColumns; ++i) {
        for (int j = 0; j <= kRows; ++j) grid[i][j] = {static_cast<float>(i), static_cast<float>(j)};
    }
    for (GavotSwirl& s : swirls) s.reset();
}

void Gavot::twist(const GavotSwirl& swirl) {
    for (int i = 1; i < kColumns; ++i) {
        for (int j = 1; j < kRows; ++j) {
            const Vec2 m = swirl.push(grid[i][j]);
            grid[i][j].x += m.x;
            grid[i][j].y += m.y;
        }
    }
}

// In place: the left and lower neighbours are already smoothed when a point is computed.
void Gavot::smooth() {
    for (int i = 1; i < kColumns; ++i) {
        for (int j = 1; j < kRows; ++j) {
            const Vec2 l = grid[i - 1][j], r = grid[i + 1][j], d = grid[i][j - 1], u = grid[i][j + 1];
            Vec2& p = grid[i][j];
            p.x = 0.88f * p.x + 0.03f * (l.x + r.x + d.x + u.x);
            p.y = 0.88f * p.y + 0.03f * (l.y + r.y + d.y + u.y);
        }
    }
}

void Gavot::update() {
    for (GavotSwirl& s : swirls) {
        s.age += 1;
        // A swirl starts anew elsewhere at age 0, where its sine pushes nothing.
        if (s.age >= s.life) s.reset();
        twist(s);
    }
    smooth();
}
