// The drawing's sums without a window: block colours and the orientation of text and
// monsters.
#include <cmath>

#include "games/vexillon/vexillon_draw.h"
#include "tests/games/vexillon/vexillon_fixture.h"

using namespace vexillon;

namespace {

// Typed corpus blocks fade in green and blue from the near colour at d 25 to the far one at d 50,
// with t = (d - 25) / 25; at 37.5, t = 0.5 and green goes 0.5 to 0.45. In the monster phase, typed
// blocks fade in red instead, and corpus blocks keep one colour at any distance.
TEST(VexillonColours, BlocksByPhaseAndDistanceFromTheFocus) {
    // One call's inputs and the colour expected back.
    struct Case {
        int32_t phase;
        bool corpus;
        float d, height;
        Rgba colour;
    } cases[] = {
        {kTyping, true, 10, 5, {0.2f, 0.5f, 0.85f, 0.25f}},
        {kTyping, true, 25, 5, {0.2f, 0.5f, 0.85f, 0.25f}},  // t = 0 equals the near colour
        {kTyping, true, 37.5f, 5, {0.2f, 0.45f, 0.725f, 0.19f}},
        {kTyping, true, 20, 5, {0.2f, 0.5f, 0.85f, 0.25f}},
        {kTyping, true, 45, 5, {0.2f, 0.42f, 0.65f, 0.154f}},  // t = 0.8, still fading
        {kTyping, true, 50, 5, {0.2f, 0.4f, 0.6f, 0.1f}},
        {kTyping, false, 80, 5, {0.8f, 0.5f, 0.2f, 0.25f}},
        {kTyping, false, 80, 0, {0.8f, 0.5f, 0.2f, 0.1f}},  // resting on the ground
        {kSinking, true, 0, 5, {0.2f, 0.4f, 0.6f, 0.25f}},
        {kSinking, false, 90, 0, {0.8f, 0.5f, 0.2f, 0.25f}},
        {kEnding, true, 90, 5, {0.2f, 0.4f, 0.6f, 0.25f}},
        {kMonsters, true, 90, 5, {0.2f, 0.5f, 0.85f, 0.2f}},
        {kMonsters, false, 10, 5, {0.8f, 0.5f, 0.2f, 0.25f}},
        {kMonsters, false, 37.5f, 5, {0.7f, 0.45f, 0.2f, 0.19f}},
        {kMonsters, false, 20, 5, {0.8f, 0.5f, 0.2f, 0.25f}},
        {kMonsters, false, 45, 5, {0.64f, 0.42f, 0.2f, 0.154f}},
        {kMonsters, false, 60, 5, {0.6f, 0.4f, 0.2f, 0.1f}},
    };
    // Every channel is checked apart, tagged with phase, corpus and d so a failing row can be
    // found.
    for (const Case& c : cases) {
        const Rgba got = blockColour(c.phase, c.corpus, c.d, c.height);
        EXPECT_NEAR(got.r, c.colour.r, 1e-6) << c.phase << " " << c.corpus << " " << c.d;
        EXPECT_NEAR(got.g, c.colour.g, 1e-6) << c.phase << " " << c.corpus << " " << c.d;
        EXPECT_NEAR(got.b, c.colour.b, 1e-6) << c.phase << " " << c.corpus << " " << c.d;
        EXPECT_NEAR(got.a, c.colour.a, 1e-6) << c.phase << " " << c.corpus << " " << c.d;
    }
}

// Column c of a column-major 4x4 matrix, first three rows only.
Vec3 column(const float m[16], int c) { return {m[4 * c], m[4 * c + 1], m[4 * c + 2]}; }

TEST(VexillonOrientation, TextRunsAlongRightWithItsGlyphsUpright) {
    float m[16];
    // The second argument becomes column 0, forward x column 0 becomes column 1, and forward
    // itself becomes column 2.
    orientationMatrix({1, 0, 0}, {0, 1, 0}, m);  // a block facing +x, running along +y
    const Vec3 x = column(m, 0), y = column(m, 1), z = column(m, 2);
    EXPECT_FLOAT_EQ(x.y, 1) << "the text runs along right";
    EXPECT_FLOAT_EQ(y.z, 1) << "glyphs stand upright";
    EXPECT_FLOAT_EQ(z.x, 1) << "and read from the normal's side";
    EXPECT_FLOAT_EQ(m[15], 1);
    // Translation and bottom row are zero, so the matrix only turns.
    EXPECT_FLOAT_EQ(m[12] + m[13] + m[14] + m[3] + m[7] + m[11], 0);
}

TEST(VexillonOrientation, UpIsMadeSquareToForward) {
    float m[16];
    // Up (3,0,4) loses its part along (0,0,2), leaving (3,0,0), normalised to (1,0,0); (0,0,2) x
    // (1,0,0) = (0,2,0).
    orientationMatrix({0, 0, 2}, {3, 0, 4}, m);  // forward not normalised, up slanted
    const Vec3 x = column(m, 0), y = column(m, 1), z = column(m, 2);
    EXPECT_NEAR(x.x, 1, 1e-6);
    EXPECT_NEAR(x.z, 0, 1e-6);
    EXPECT_NEAR(y.y, 2, 1e-6) << "forward x X keeps forward's length";
    EXPECT_FLOAT_EQ(z.z, 2);
}

TEST(VexillonOrientation, DegenerateAxesGiveNumbersNotNaN) {
    // A zero axis leaves the vector unchanged.
    const Vec3 r = rejectFromAxis({1, 2, 3}, {0, 0, 0});
    EXPECT_FLOAT_EQ(r.x, 1);
    EXPECT_FLOAT_EQ(r.z, 3);
    // Only the z part lies along (0,0,5), so (1,2,3) becomes (1,2,0).
    const Vec3 across = rejectFromAxis({1, 2, 3}, {0, 0, 5});
    EXPECT_FLOAT_EQ(across.z, 0);
    EXPECT_FLOAT_EQ(across.y, 2);
    struct Case {
        Vec3 forward, up;
    } cases[] = {{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 3}}, {{0, 0, 0}, {1, 0, 0}}};
    for (const Case& c : cases) {
        float m[16];
        orientationMatrix(c.forward, c.up, m);
        for (float v : m) EXPECT_TRUE(std::isfinite(v));
    }
}

}  // namespace
