// The records' own constructors and per-tick steps. Every draw is taken into a named local
// first, so the order of draws is the order written here.
#include <cmath>

#include "shared/skerry_world/skerry_world.h"
#include "engine/frame/frame.h"

namespace {

// A point on arena side 0 (left), 1 (bottom), 2 (right) or 3 (top).
Vec2 pointOnSide(uint32_t side) {
    // Each side takes exactly one draw. Sides 0 and 2 fix x at -30 or 30 and draw y in -20..20,
    // since skerryDraw(41) yields 0..40. Sides 1 and 3 fix y at -20 or 20 and draw x in -30..30.
    switch (side) {
        case 0: return {-30, static_cast<float>(skerryDraw(41) - 20)};
        case 1: return {static_cast<float>(skerryDraw(61) - 30), -20};
        case 2: return {30, static_cast<float>(skerryDraw(41) - 20)};
        default: return {static_cast<float>(skerryDraw(61) - 30), 20};
    }
}

// Whole degrees 0..359 are turned into radians, so a draw of 90 gives kPi/2.
float angleDraw() { return static_cast<float>(skerryDraw(360)) * kPi / 180; }

}  // namespace

Vec3 unitOrZero(Vec3 v) { return normalize3(v); }

// Yields 0..n-1 from one rng() call, so n must be nonzero.
int32_t skerryDraw(uint32_t n) { return static_cast<int32_t>(rng() % n); }

Vec2 randomArenaPoint() {
    // r1 is drawn first but feeds y, while r2 feeds x. x lands in -30..30 and y in -20..20.
    const uint32_t r1 = rng();
    const uint32_t r2 = rng();
    return {static_cast<float>(static_cast<int32_t>(r2 % 61) - 30),
            static_cast<float>(static_cast<int32_t>(r1 % 41) - 20)};
}

SkerryDart::SkerryDart() {
    heading = static_cast<float>(skerryDraw(360)) / 6.2831855f;
    // As in randomArenaPoint, the first draw goes to y; both coordinates land in -15..15.
    const uint32_t r1 = rng();
    const uint32_t r2 = rng();
    x = static_cast<float>(static_cast<int32_t>(r2 % 31) - 15);
    y = static_cast<float>(static_cast<int32_t>(r1 % 31) - 15);
    size = static_cast<float>(skerryDraw(200)) * 0.01f + 1.5f;
}

void SkerryDart::update() {
    turnTowards(heading, angleOf2({targetX - x, targetY - y}), 0.09f);
    driftX *= 0.98f;
    driftY *= 0.98f;
    // An idle dart coasts on half its velocity plus drift, and the velocity loses 20% each tick,
    // so it comes to rest within a few ticks.
    if (!seeking) {
        x += driftX + 0.5f * vx;
        y += driftY + 0.5f * vy;
        vx *= 0.8f;
        vy *= 0.8f;
        return;
    }
    const float dx = targetX - x, dy = targetY - y;
    // Within one unit (squared distance below 1) the dart snaps onto its target and stops seeking.
    if (dx * dx + dy * dy < 1) {
        x = targetX;
        y = targetY;
        seeking = false;
        return;
    }
    // Steering aims at the target offset minus the current velocity, so the dart corrects its
    // overshoot instead of pointing straight at the target.
    const Vec3 pull = unitOrZero(dx - vx, dy - vy);
    vx += 0.01f * pull.x;
    vy += 0.01f * pull.y;
    const float speed2 = vx * vx + vy * vy;
    // Speed is capped at sqrt(0.5). For example, vx 1 and vy 0 give k of about 0.707, so vx
    // becomes 0.707.
    if (speed2 > 0.5f) {
        const float k = std::sqrt(0.5f / speed2);
        vx *= k;
        vy *= k;
    }
    x += vx + driftX;
    y += vy + driftY;
    vx *= 0.95f;
    vy *= 0.95f;
    turnTowards(heading, angleOf2({vx + driftX, vy + driftY}), 0.3f);
}

void SkerryDart::moveToSpiralSlot(float centreX, float centreY, int32_t slot) {
    // Seeking is set before the done check, so a done dart starts seeking again toward its old
    // target.
    seeking = true;
    if (done) return;
    static const int kDx[4] = {-1, 0, 1, 0}, kDy[4] = {0, -1, 0, 1};
    float px = centreX, py = centreY;
    int32_t left = slot;
    // Slot 3 from centre (0,0) goes one step left to (-4,0), then one step down to (-4,-4). The
    // next run of two to the right stops after one step, at (0,-4). Slot 0 stays on the centre.
    for (int run = 1, dir = 0; left > 0; ++dir) {
        const int32_t length = run;
        for (int32_t k = 0; k < length && left > 0; ++k, --left) {
            px += 4.0f * static_cast<float>(kDx[dir & 3]);
            py += 4.0f * static_cast<float>(kDy[dir & 3]);
        }
        // Run lengths 1, 1, 2, 2, 3, 3, ...
        if (dir & 1) ++run;
    }
    targetX = px;
    targetY = py;
}

SkerryGraphNode::SkerryGraphNode(float x, float y, float size, bool pending, int32_t id)
    : x(x), y(y), size(size), id(id), pending(pending) {
    period = static_cast<float>(skerryDraw(50) + 50);
    orbitRadius = std::sqrt(x * x + y * y);
}

SkerryFood::SkerryFood(float x, float y) : x(x), y(y) {
    // A food is special one time in 64, when the low six bits of the draw are zero; its value runs
    // 0..4.95.
    special = (rng() & 63) == 0;
    value = static_cast<float>(skerryDraw(100)) * 0.05f;
}

SkerryWanderer::SkerryWanderer() {
    special = (rng() & 31) == 0;
    const uint32_t side = rng() & 3;
    const Vec2 start = pointOnSide(side);
    x = start.x;
    y = start.y;
    uint32_t other = rng() & 3;
    while (other == side) other = rng() & 3;
    const Vec2 target = pointOnSide(other);
    targetX = target.x;
    targetY = target.y;
}

SkerryGridCube::SkerryGridCube(SkerryWorld& world, float x, float y, float z) : x(x), y(y), z(z) {
    // The colour draws come before the cap check, so a cube born dead still takes three draws.
    // Each channel lands in 0.2..1.0.
    const int32_t dr = skerryDraw(9);
    const int32_t dg = skerryDraw(9);
    const int32_t db = skerryDraw(9);
    r = static_cast<float>(dr) / 10 + 0.2f;
    g = static_cast<float>(dg) / 10 + 0.2f;
    b = static_cast<float>(db) / 10 + 0.2f;
    if (world.objectCount >= kSkerryCubeCap) {
        dead = true;
        return;
    }
    world.objectCount += 1;
    world.pickFreeCell(*this);
}

SkerrySphere::SkerrySphere(float x, float y, int32_t colour) : x(x), y(y), colour(colour) {}

SkerryCursorParticle::SkerryCursorParticle(Vec3 p, Vec3 v)
    : x(p.x), y(p.y), z(p.z), vx(v.x), vy(v.y), vz(v.z) {
    colour = skerryDraw(7);
}

SkerryRing::SkerryRing() = default;

SkerryRing::SkerryRing(float x, float y) : x(x), y(y), charge(30), persistent(false) {}

SkerryCreaturePart::SkerryCreaturePart(int32_t colour, float x, float y, float z, uint8_t kind)
    : colour(colour), x(x), y(y), z(z), kind(kind) {
    // direction is always a unit vector, since sin²a + cos²a·(sin²b + cos²b) = 1.
    const float a = angleDraw();
    const float b = angleDraw();
    const float e = angleDraw();
    direction = {std::sin(a), std::sin(b) * std::cos(a), std::cos(b) * std::cos(a)};
    spinAxis = rotateAboutAxis(perpendicularXY(direction), direction, e);
}

SkerryCreature::SkerryCreature(float x, float y, uint8_t kind) : x(x), y(y), kind(kind) {
    parts.reserve(7);
    // Each part's colour draw is followed by its three angle draws, so the draws run colour, a, b,
    // e for each part in turn.
    for (int i = 0; i < 7; ++i) {
        const int32_t colour = skerryDraw(7);
        parts.emplace_back(colour, x, y, 0.0f, kind);
    }
}

void SkerryCreature::grow() {
    for (SkerryCreaturePart& p : parts) {
        // Starting from 0.025, length needs 20 ticks to pass 5. Only then does width grow, by 0.2
        // a tick until it reaches 50.
        if (p.length <= 5) p.length += 0.25f;
        else if (p.width < 50) p.width += 0.2f;
        p.direction = rotateAboutAxis(p.direction, p.spinAxis, 0.05f);
    }
}
