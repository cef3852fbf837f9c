/*
 * Steers a craft with horizontal mouse motion; each tick pushes it against its heading, damps its
 * velocity and wraps it into the field. During the first kDropTicks ticks it drops a marker every
 * kDropEvery ticks holding its position and heading; after that each tick marks as hit every
 * marker the craft passes within 6 units of while heading along the marker's line, either way,
 * within 0.6 radians.
 */
#include "album/yarrow/yarrow.h"

#include <cmath>

#include "album/game_opening.h"
#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

namespace {

const int32_t kSamples[] = {14, 15};
const int32_t kScale[] = {2, 4, 7, 9, 11};
const MixPreset kMix{{0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f}};

// Velocity settles where (v + T) * 0.95 = v, that is 19 * 0.018 = 0.342 units per tick.
constexpr float kThrust = 0.018f, kDamping = 0.95f;
// 36 is a distance of 6 squared.
constexpr float kHitDistanceSquared = 36, kHitAngle = 0.6f;

// One correction per tick is enough: the craft moves far less than a field per tick.
float wrapOnce(float v, float size) {
    if (v < 0) return v + size;
    if (v >= size) return v - size;
    return v;
}

}  // namespace

Yarrow::Yarrow(bool titleCard) {
    openGame({"crooked in the yarrow", {0, 0, 0}, {1, 0.3f, 0.5f}, kSamples, {}, {},
              kOverlayOff, kClearAll, kScale, &kMix},
             titleCard);
    position = {75, 50};
    heading = 0;
    velocity = {0, 0};
}

// 100 units of rightward motion turn the heading by -0.5 radians.
void Yarrow::mouseMove(float, float, float dx, float) { heading -= dx * 0.005f; }

void Yarrow::update() {
    // Pushes against the heading: heading 0 drives the craft toward negative x.
    velocity.x += -kThrust * std::cos(heading);
    velocity.y += -kThrust * std::sin(heading);
    position.x += velocity.x;
    position.y += velocity.y;
    velocity.x *= kDamping;
    velocity.y *= kDamping;
    position.x = wrapOnce(position.x, kFieldWidth);
    position.y = wrapOnce(position.y, kFieldHeight);

    // No marker is checked while markers are still being dropped.
    if (tickCount < kDropTicks) {
        if (tickCount % kDropEvery == 0) markers.push_back({position.x, position.y, heading});
        return;
    }
    for (YarrowMarker& m : markers) {
        // Hits are only ever set, never cleared.
        if (checkMarker(m)) m.hit = true;
    }
}

// Measured straight across the field, without wrapping; either heading along the
// marker's line counts.
bool Yarrow::checkMarker(const YarrowMarker& m) const {
    const float dx = m.x - position.x, dy = m.y - position.y;
    if (dx * dx + dy * dy >= kHitDistanceSquared) return false;
    return angleDifference(m.heading, heading) < kHitAngle ||
           angleDifference(m.heading + kPi, heading) < kHitAngle;
}
