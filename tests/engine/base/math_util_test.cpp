#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/math_util.h"
#include "engine/base/rng.h"

TEST(Angles, AngleOf2PointsAwayFromTheVector) {
    struct Case { Vec2 v; float expected; } cases[] = {
        {{1, 0}, kPi}, {{-1, 0}, 0}, {{0, 1}, 4.712389f}, {{0, -1}, 1.5707964f},
        {{0.005f, -2}, 1.5707964f},  // x² below 0.0001 counts as vertical
        // Just outside it the arctangent applies: one to three degrees off vertical.
        {{0.02f, 1}, std::atan(50.0f) + kPi}, {{-0.02f, -1}, std::atan(50.0f)},
        {{0.05f, -1}, std::atan(-20.0f) + kPi},
        {{1, 1}, kPi + kPi / 4}, {{-1, 1}, 2 * kPi - kPi / 4}, {{-1, -1}, kPi / 4},
    };
    for (auto& c : cases) EXPECT_NEAR(angleOf2(c.v), c.expected, 1e-5) << c.v.x << "," << c.v.y;
}

TEST(Angles, AngleDifferenceIsTheShortArc) {
    struct Case { float a, b, expected; } cases[] = {
        {0.1f, 6.2f, 0.18318f}, {6.2f, 0.1f, 0.18318f}, {1, 2, 1}, {-0.5f, 0.5f, 1},
        {0, kPi, kPi}, {7, 1, 0.28319f},
    };
    for (auto& c : cases) EXPECT_NEAR(angleDifference(c.a, c.b), c.expected, 1e-4) << c.a << " " << c.b;
}

// Angles that are not finite, or far out, end the call at once (they used to loop forever,
// or ten million times at 1e8) with no direction, or a short arc.
TEST(Angles, AngleDifferenceOfUnboundedAnglesEnds) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    struct Case { float a, b; bool defined; } cases[] = {
        {inf, 0, false}, {0, -inf, false}, {nan, 1, false}, {1, nan, false},
        {1e8f, 0, true}, {-1e30f, 2, true}, {3e38f, -3e38f, true},
    };
    for (auto& c : cases) {
        const float d = angleDifference(c.a, c.b);
        if (!c.defined) {
            EXPECT_TRUE(std::isnan(d)) << c.a << " " << c.b;
        } else {
            EXPECT_GE(d, 0) << c.a << " " << c.b;
            EXPECT_LE(d, kPi) << c.a << " " << c.b;
        }
    }
}

// Within a few dozen turns the angles are brought round one turn at a time, as always, so
// the rounding of every step and the result keep their bits.
TEST(Angles, AngleDifferenceKeepsItsBitsForOrdinaryAngles) {
    auto stepwise = [](float a, float b) {
        while (a < 0) a += kTwoPi;
        while (a > kTwoPi) a -= kTwoPi;
        while (b < 0) b += kTwoPi;
        while (b > kTwoPi) b -= kTwoPi;
        if (b < a) {
            float d = b + kTwoPi - a;
            return (a - b < d) ? a - b : d;
        }
        float d = a + kTwoPi - b;
        return (b - a < d) ? b - a : d;
    };
    for (float a = -400; a <= 400; a += 3.7f) {
        for (float b = -20; b <= 20; b += 0.31f) EXPECT_EQ(angleDifference(a, b), stepwise(a, b)) << a << " " << b;
    }
}

TEST(Angles, TurnTowardsTakesTheShortWayAndWrapsFirst) {
    float a = 0.1f;
    turnTowards(a, 6.2f, 0.05f);
    EXPECT_NEAR(a, 0.05f, 1e-6);
    a = 6.25f;  // left unwrapped by an earlier call
    turnTowards(a, 0.1f, 0.05f);
    EXPECT_NEAR(a, 6.25f + 0.05f, 1e-5);
    a = -0.02f;  // wraps to just below 2π before turning
    turnTowards(a, 6.2f, 0.05f);
    EXPECT_NEAR(a, kTwoPi - 0.02f - 0.05f, 1e-5);
    a = 1.0f;  // within one step: snaps onto the target
    turnTowards(a, 1.03f, 0.05f);
    EXPECT_FLOAT_EQ(a, 1.03f);
    a = 1.0f;  // a zero step changes nothing
    turnTowards(a, 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(a, 1.0f);
}

TEST(Fields, WrapToFieldWrapsOneStepOnly) {
    struct Case { float x, y, ex, ey; } cases[] = {
        {-1, 41, 59, 1}, {60, 40, 60, 40}, {0, 0, 0, 0}, {-70, 90, -10, 50},
    };
    for (auto& c : cases) {
        Vec2 r = wrapToField(c.x, c.y, 60, 40);
        EXPECT_FLOAT_EQ(r.x, c.ex);
        EXPECT_FLOAT_EQ(r.y, c.ey);
    }
}

TEST(Fields, LineIntersection) {
    Vec2 r = lineIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0});
    EXPECT_NEAR(r.x, 1, 1e-5);
    EXPECT_NEAR(r.y, 1, 1e-5);
    // A vertical line takes the slope 1e10: the crossing is found near x = 3.
    r = lineIntersection({3, -5}, {3, 5}, {0, 1}, {10, 1});
    EXPECT_NEAR(r.x, 3, 1e-3);
    EXPECT_NEAR(r.y, 1, 1e-3);
    // With the segment far from the crossing the slope shows: x = 3 - (500000 - 1) / 1e10.
    r = lineIntersection({3, 5e5f}, {3, 6e5f}, {0, 1}, {10, 1});
    EXPECT_NEAR(r.x, 3 - (5e5 - 1) / 1e10, 1e-5);
    EXPECT_NEAR(r.y, 1, 1e-3);
}

TEST(Vectors, Normalize3CutsTinyVectorsToZero) {
    Vec3 z = normalize3({0.00005f, 0, 0});
    EXPECT_EQ(z.x, 0);
    // Just above the cut of 0.0001 a vector keeps its direction.
    Vec3 small = normalize3({0.0002f, 0, 0});
    EXPECT_FLOAT_EQ(small.x, 1);
    Vec3 n = normalize3({3, 0, 4});
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);
}

TEST(Vectors, AngleBetweenZAxis) {
    EXPECT_NEAR(angleBetween({0, 0, 0}), kPi / 2, 1e-6);  // acos(0)
    EXPECT_NEAR(angleBetween({0, 0, 5}), 0, 1e-3);
    EXPECT_NEAR(angleBetween({0, 0, -1}), kPi, 1e-3);
    EXPECT_NEAR(angleBetween({1, 0, 0}), kPi / 2, 1e-6);
    // A direction with no value (a division by zero upstream) reads as facing away.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(angleBetween({nan, 0, 1}), kPi);
}

TEST(Vectors, RotateAboutAxisIsRightHanded) {
    Vec3 r = rotateAboutAxis({1, 0, 0}, {0, 0, 2}, kPi / 2);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
    r = rotateAboutAxis({0, 1, 0}, {1, 0, 0}, kPi / 2);
    EXPECT_NEAR(r.z, 1, 1e-6);
}

TEST(Vectors, PerpendicularXY) {
    Vec3 p = perpendicularXY({2, 3, 0});
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, -2);
    Vec3 v{1, 2, 3};
    Vec3 q = perpendicularXY(v);
    EXPECT_NEAR(dot(q, v), 0, 1e-5);
    EXPECT_NEAR(dot(q, q), 1, 1e-5);
    // Only a z below 0.0001 counts as level; a small tilt already takes the unit vector.
    for (float z : {0.001f, -0.005f, 0.05f}) {
        const Vec3 tilted{3, 4, z};
        const Vec3 t = perpendicularXY(tilted);
        EXPECT_NEAR(dot(t, tilted), 0, 1e-4) << z;
        EXPECT_NEAR(dot(t, t), 1, 1e-5) << z;
    }
    const Vec3 level = perpendicularXY({3, 4, 0.00005f});
    EXPECT_FLOAT_EQ(level.x, 4);
    EXPECT_FLOAT_EQ(level.y, -3);
    EXPECT_FLOAT_EQ(level.z, 0);
}

TEST(SqrtTable, TableOnlyInsideItsRange) {
    buildSqrtTable();
    EXPECT_FLOAT_EQ(fastSqrt(0.2999f), std::sqrt(0.29f));
    EXPECT_FLOAT_EQ(fastSqrt(99.999f), std::sqrt(static_cast<float>(9999 / 100.0)));
    EXPECT_FLOAT_EQ(fastSqrt(100), 10);
    EXPECT_TRUE(std::isnan(fastSqrt(-0.5f)));  // not read from the table
    setSqrtTableEnabled(false);
    EXPECT_FLOAT_EQ(fastSqrt(0.2999f), std::sqrt(0.2999f));
    freeSqrtTable();
    EXPECT_FLOAT_EQ(fastSqrt(0.2999f), std::sqrt(0.2999f));
}

TEST(Random, IsTheStandardMersenneTwister) {
    rng.seed(5489);
    for (int i = 0; i < 9999; ++i) rng();
    EXPECT_EQ(rng(), 4123659995u);  // the 10000th output of the default seed
    rng.seed(1);
    uint32_t before = rng();
    rng.seed(1);
    EXPECT_EQ(randomInt(0), 0u);  // draws nothing
    EXPECT_EQ(rng(), before);
}

TEST(Random, FillGivesTheValuesOfSingleDraws) {
    rng.seed(77);
    uint32_t single[5];
    for (uint32_t& v : single) v = rng();
    const uint32_t after = rng();
    rng.seed(77);
    uint32_t batch[5] = {};
    rng.fill(batch, 5);
    EXPECT_TRUE(std::equal(std::begin(single), std::end(single), std::begin(batch)));
    EXPECT_EQ(rng(), after);
    rng.fill(batch, 0);  // draws nothing
}
