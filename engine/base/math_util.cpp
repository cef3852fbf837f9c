/*
 * Vector and angle helpers on Vec2 and Vec3 in radians, plus an optional square-root lookup table.
 * The angle functions wrap their inputs into [0, 2π] before comparing them. buildSqrtTable fills
 * the table, setSqrtTableEnabled switches it, freeSqrtTable releases it, and fastSqrt reads it
 * only while the atomic flag is set.
 */
#include "engine/base/math_util.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

const Vec3 zAxis{0, 0, 1};

namespace {
// Entry i holds sqrt(i / 100), covering [0, 100) in steps of 0.01.
std::vector<float> sqrtTable;
std::atomic<bool> sqrtTableEnabled{false};
}  // namespace

Vec2 normalize2(Vec2 v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    return {v.x / len, v.y / len};
}

Vec3 normalize3(Vec3 v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Near-zero vectors return zero instead of dividing by a tiny length.
    if (len < 0.0001f) return {0, 0, 0};
    return {v.x / len, v.y / len, v.z / len};
}

Vec3 rotateAboutAxis(Vec3 v, Vec3 axis, float angle) {
    Vec3 k = normalize3(axis);
    float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    // Rodrigues' rotation matrix, right-handed.
    float m00 = t * k.x * k.x + c, m01 = t * k.x * k.y - s * k.z, m02 = t * k.x * k.z + s * k.y;
    float m10 = t * k.x * k.y + s * k.z, m11 = t * k.y * k.y + c, m12 = t * k.y * k.z - s * k.x;
    float m20 = t * k.x * k.z - s * k.y, m21 = t * k.y * k.z + s * k.x, m22 = t * k.z * k.z + c;
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

Vec3 perpendicularXY(Vec3 v) {
    // Near z = 0 this returns the unnormalised (y, -x, 0); otherwise z is solved so the dot
    // product with v is 0, e.g. (1, 0, 1) gives (1, 0, -1) normalised.
    if (std::fabs(v.z) < 0.0001f) return {v.y, -v.x, 0};
    return normalize3({v.x, v.y, -(v.x * v.x + v.y * v.y) / v.z});
}

float angleBetween(Vec3 d) {
    float r = std::acos(dot(normalize3(zAxis), normalize3(d)));
    if (std::isnan(r)) return kPi;
    return r;
}

float angleOf2(Vec2 v) {
    // Near-vertical vectors skip the division; otherwise the result is atan plus π when x >= 0,
    // e.g. (1, 1) gives 5π/4 and (-1, 1) gives -π/4 + 2π = 7π/4.
    if (v.x * v.x < 0.0001f) return v.y > 0 ? 4.712389f : 1.5707964f;
    float a = std::atan(v.y / v.x) + (v.x >= 0 ? kPi : 0.0f);
    if (a < 0) a += kTwoPi;
    return a;
}

namespace {

// Into [0, 2π] by whole turns, one turn at a time as the game code always has: that keeps
// the exact results of angles a few turns out. Beyond kStepwiseTurns the exact remainder
// comes first, so the steps stay few; an infinite or undefined angle has no direction.
constexpr float kStepwiseTurns = 64;

float wrapByTurns(float a) {
    if (!std::isfinite(a)) return std::numeric_limits<float>::quiet_NaN();
    if (std::fabs(a) > kStepwiseTurns * kTwoPi) a = std::fmod(a, kTwoPi);
    while (a < 0) a += kTwoPi;
    while (a > kTwoPi) a -= kTwoPi;
    return a;
}

}  // namespace

float angleDifference(float a, float b) {
    a = wrapByTurns(a);
    b = wrapByTurns(b);
    // The direct gap and the gap across 0 are compared, e.g. a = 0.1, b = 6.2 gives 6.1 against
    // 0.1 + 2π - 6.2 ≈ 0.183, so the result is 0.183.
    if (b < a) {
        float d = b + kTwoPi - a;
        return (a - b < d) ? a - b : d;
    }
    float d = a + kTwoPi - b;
    return (b - a < d) ? b - a : d;
}

void turnTowards(float& angle, float target, float step) {
    // Only one turn is added or removed; a step can leave angle just outside [0, 2π), and the next
    // call wraps it back.
    if (angle < 0) angle += kTwoPi;
    else if (angle >= kTwoPi) angle -= kTwoPi;
    if (target < 0) target += kTwoPi;
    else if (target >= kTwoPi) target -= kTwoPi;
    if (std::fabs(angle - target) < step) {
        angle = target;
        return;
    }
    // Steps the shorter way round, e.g. angle 0.2, target 6.0, step 0.1: 0.2 + (2π - 6.0) ≈ 0.48
    // <= 5.8, so angle goes down to 0.1.
    if (target > angle) {
        if (angle + (kTwoPi - target) <= target - angle) angle -= step;
        else angle += step;
    } else if (target < angle) {
        if (angle - target < (kTwoPi - angle) + target) angle -= step;
        else angle += step;
    }
}

static float wrapOne(float v, float s) {
    if (v < 0) return v + s;
    if (v > s) return v - s;
    return v;
}

Vec2 wrapToField(float x, float y, float width, float height) {
    return {wrapOne(x, width), wrapOne(y, height)};
}

Vec2 lineIntersection(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2) {
    // A vertical segment takes slope 1e10; x and y below solve m1 x + b1 = m2 x + b2, e.g. y = x
    // and y = -x + 2 meet at (1, 1).
    float m1 = (p2.x == p1.x) ? 1e10f : (p2.y - p1.y) / (p2.x - p1.x);
    float m2 = (q2.x == q1.x) ? 1e10f : (q2.y - q1.y) / (q2.x - q1.x);
    float b1 = p1.y - m1 * p1.x;
    float b2 = q1.y - m2 * q1.x;
    float inv = 1.0f / (m2 - m1);
    return {(b1 - b2) * inv, (b1 * m2 - b2 * m1) * inv};
}

void buildSqrtTable() {
    sqrtTable.resize(10000);
    for (int i = 0; i < 10000; ++i) sqrtTable[i] = std::sqrt(static_cast<float>(i / 100.0));
    sqrtTableEnabled = true;
}

void freeSqrtTable() {
    // The flag is cleared first, so later fastSqrt calls use std::sqrt rather than indexing the
    // emptied vector.
    sqrtTableEnabled = false;
    sqrtTable.clear();
    sqrtTable.shrink_to_fit();
}

void setSqrtTableEnabled(bool enabled) { sqrtTableEnabled = enabled && !sqrtTable.empty(); }

float fastSqrt(float x) {
    if (sqrtTableEnabled && x >= 0 && x < 100) {
        // Truncates, e.g. 2.009 reads index 200, which holds sqrt(2.00); other ranges go to
        // std::sqrt.
        int i = static_cast<int>(100 * x);
        if (i > 9999) i = 9999;  // 100 * 99.9999f rounds up to 10000 in float
        return sqrtTable[i];
    }
    return std::sqrt(x);
}
