// Gavot's cloth without a window: the swirls' draws, their tangential push, the fixed
// border, in-place smoothing and the stripe colours.
#include <cmath>
#include <memory>
#include <random>

#include "album/gavot/gavot.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixer_local.h"
#include "engine/audio/scales.h"
#include "engine/frame/noise_overlay.h"
#include "tests/album/album_fixture.h"
#include "engine/gfx/screen.h"

namespace {

class GavotRules : public AlbumTest {
protected:
    void SetUp() override {
        AlbumTest::SetUp();
        game = std::make_unique<Gavot>();
    }
    void TearDown() override {
        game.reset();
        AlbumTest::TearDown();
    }
    // A swirl that reaches nowhere.
    static GavotSwirl still() {
        GavotSwirl s;
        s.radius = 0;
        s.life = 1000;
        s.age = 1;
        return s;
    }
    static GavotSwirl swirl(float x, float y, int32_t radius, int32_t age, int32_t direction) {
        GavotSwirl s;
        s.centre = {x, y};
        s.radius = radius;
        s.life = 1000;
        s.age = age;
        s.direction = direction;
        return s;
    }
    static float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

    std::unique_ptr<Gavot> game;
};

}  // namespace

TEST_F(GavotRules, StartsOnAFlatClothWithItsSettings) {
    for (int i = 0; i <= 80; ++i) {
        for (int j = 0; j <= 60; ++j) {
            ASSERT_EQ(game->grid[i][j].x, i);
            ASSERT_EQ(game->grid[i][j].y, j);
        }
    }
    EXPECT_EQ(overlayMode, 3);
    EXPECT_EQ(clearMode, 0);
    EXPECT_EQ(currentScale, (std::vector<int32_t>{0, 2, 5, 7, 9, 10}));
    ASSERT_NE(mixTarget, nullptr);
    EXPECT_FLOAT_EQ(mixTarget->level[3], 0.25f);
}

TEST_F(GavotRules, ResetTakesFiveDrawsInOrder) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 expected(seed);
        rng.seed(seed);
        GavotSwirl s;
        s.age = 77;
        s.reset();
        const uint32_t y = expected() % 60, x = expected() % 80;
        EXPECT_EQ(s.centre.y, y);
        EXPECT_EQ(s.centre.x, x);
        EXPECT_EQ(s.life, static_cast<int32_t>(expected() % 800 + 800));
        EXPECT_EQ(s.radius, static_cast<int32_t>(expected() % 50 + 20));
        EXPECT_EQ(s.direction, (expected() & 1) != 0 ? 1 : -1);
        EXPECT_EQ(s.age, 0);
    }
}

// The cloth starts with five swirls, placed one after another from the seed, and the
// constructor draws nothing else.
TEST_F(GavotRules, TheClothStartsWithFiveSwirlsFromTheSeed) {
    for (uint32_t seed : {7u, 8u, 9u}) {
        rng.seed(seed);
        Gavot fresh;
        std::mt19937 expected(seed);
        for (int k = 0; k < 5; ++k) {
            const GavotSwirl& s = fresh.swirls[k];
            const uint32_t y = expected() % 60, x = expected() % 80;
            EXPECT_EQ(s.centre.y, y) << seed << ": swirl " << k;
            EXPECT_EQ(s.centre.x, x) << seed << ": swirl " << k;
            EXPECT_EQ(s.life, static_cast<int32_t>(expected() % 800 + 800)) << seed << ": swirl " << k;
            EXPECT_EQ(s.radius, static_cast<int32_t>(expected() % 50 + 20)) << seed << ": swirl " << k;
            EXPECT_EQ(s.direction, (expected() & 1) != 0 ? 1 : -1) << seed << ": swirl " << k;
        }
        EXPECT_EQ(rng(), expected()) << seed << ": five swirls take 25 draws";
    }
}

TEST_F(GavotRules, PushIsATwistThatVanishesAtCentreEdgeAndAgeZero) {
    struct Case {
        const char* what;
        GavotSwirl s;
        Vec2 point;
        bool moves;
    } cases[] = {
        {"at the centre", swirl(40, 30, 40, 500, 1), {40, 30}, false},
        {"just off the centre", swirl(40, 30, 40, 500, 1), {40.00005f, 30}, false},
        {"a tenth of a unit off the centre", swirl(40, 30, 40, 500, 1), {40.1f, 30}, true},
        {"a quarter of the radius out", swirl(40, 30, 40, 500, 1), {50, 30}, true},
        {"at the edge of the reach", swirl(40, 30, 40, 500, 1), {80, 30}, false},
        {"beyond it", swirl(40, 30, 40, 500, 1), {40, 75}, false},
        {"at age 0", swirl(40, 30, 40, 0, 1), {50, 30}, false},
    };
    for (const Case& c : cases) {
        const Vec2 m = c.s.push(c.point);
        EXPECT_EQ(length(m) > 1e-6f, c.moves) << c.what;
        // Tangential: at right angles to the line from the centre.
        const float along = m.x * (c.point.x - 40) + m.y * (c.point.y - 30);
        EXPECT_NEAR(along, 0, 1e-6f) << c.what;
    }
    // Largest at a quarter of the radius; the direction turns the sense.
    const Vec2 quarter = swirl(40, 30, 64, 500, 1).push({56, 30});
    EXPECT_NEAR(quarter.y, -0.038f, 1e-5f);  // (1 - cos pi) x 0.019 x sin(pi / 2)
    EXPECT_GT(length(quarter), length(swirl(40, 30, 64, 500, 1).push({50, 30})));
    EXPECT_GT(length(quarter), length(swirl(40, 30, 64, 500, 1).push({62, 30})));
    EXPECT_NEAR(swirl(40, 30, 64, 500, -1).push({56, 30}).y, 0.038f, 1e-5f);
}

// A swirl whose reach covers the whole cloth moves every inner point, columns 1 to 79 and
// rows 1 to 59, those next to the border too, by its tangential push: (u.y, -u.x) x
// (1 - cos(2 pi sqrt(r) / sqrt(radius))) x 0.019 x direction x sin(pi age / life).
TEST_F(GavotRules, ATwistReachesEveryInnerPoint) {
    const GavotSwirl s = swirl(40.5f, 30.5f, 100, 250, -1);  // life 1000: a quarter through
    game->twist(s);
    for (int i = 0; i <= 80; ++i) {
        for (int j = 0; j <= 60; ++j) {
            const Vec2 p = game->grid[i][j];
            if (i == 0 || i == 80 || j == 0 || j == 60) {
                ASSERT_EQ(p.x, i) << i << ", " << j;
                ASSERT_EQ(p.y, j) << i << ", " << j;
                continue;
            }
            const double dx = i - 40.5, dy = j - 30.5, r = std::sqrt(dx * dx + dy * dy);
            const double push = (1 - std::cos(2 * M_PI * std::sqrt(r) / 10)) * 0.019 * -1 * std::sin(M_PI / 4);
            ASSERT_NEAR(p.x - i, dy / r * push, 3e-5) << i << ", " << j;
            ASSERT_NEAR(p.y - j, -dx / r * push, 3e-5) << i << ", " << j;
        }
    }
}

TEST_F(GavotRules, TheBorderNeverMoves) {
    rng.seed(99);
    for (GavotSwirl& s : game->swirls) {
        s.reset();
        s.age = s.life / 2;
    }
    game->swirls[0].centre = {1, 1};  // a swirl right at a corner
    game->swirls[0].radius = 69;
    for (int tick = 0; tick < 300; ++tick) game->update();
    float inner = 0;
    for (int i = 0; i <= 80; ++i) {
        for (int j = 0; j <= 60; ++j) {
            const Vec2 p = game->grid[i][j];
            if (i == 0 || i == 80 || j == 0 || j == 60) {
                ASSERT_EQ(p.x, i) << i << ", " << j;
                ASSERT_EQ(p.y, j) << i << ", " << j;
            } else {
                inner = std::max(inner, std::fabs(p.x - i) + std::fabs(p.y - j));
            }
        }
    }
    EXPECT_GT(inner, 0.1f);  // while the cloth inside has twisted
}

TEST_F(GavotRules, SmoothingLeavesAnUndisturbedClothWhereItIs) {
    for (GavotSwirl& s : game->swirls) s = still();
    for (int tick = 0; tick < 50; ++tick) game->update();
    // The weights sum to one, but only to float precision.
    for (int i = 0; i <= 80; ++i) {
        for (int j = 0; j <= 60; ++j) {
            ASSERT_NEAR(game->grid[i][j].x, i, 1e-3f);
            ASSERT_NEAR(game->grid[i][j].y, j, 1e-3f);
        }
    }
}

TEST_F(GavotRules, SmoothingWorksInPlace) {
    game->grid[40][30].x += 1;
    game->smooth();
    // Its left and lower neighbours, already smoothed, carry 0.03 of the bump back.
    EXPECT_NEAR(game->grid[40][30].x - 40, 0.88f + 2 * 0.03f * 0.03f, 1e-4f);
    // The point above reads its lower neighbour already smoothed: 0.03 x 0.88, not 0.03.
    EXPECT_NEAR(game->grid[40][31].x - 40, 0.03f * 0.88f, 2e-4f);
    // The point below was done before the bump was smoothed.
    EXPECT_NEAR(game->grid[40][29].x - 40, 0.03f, 2e-4f);
}

TEST_F(GavotRules, ASwirlPushesNothingOnTheTickItIsReset) {
    for (GavotSwirl& s : game->swirls) s = still();
    Gavot reference;
    for (GavotSwirl& s : reference.swirls) s = still();

    rng.seed(8);
    game->swirls[2] = swirl(40, 30, 60, 999, 1);  // life 1000: reset on the next tick
    game->update();
    EXPECT_EQ(game->swirls[2].age, 0);
    reference.update();
    for (int i = 0; i <= 80; ++i) {
        for (int j = 0; j <= 60; ++j) {
            ASSERT_NEAR(game->grid[i][j].x, reference.grid[i][j].x, 1e-6f);
            ASSERT_NEAR(game->grid[i][j].y, reference.grid[i][j].y, 1e-6f);
        }
    }
}

TEST_F(GavotRules, StripesFiveApartShareTheirColour) {
    struct Case { int stripe; GavotColour colour; } cases[] = {
        {0, {1.0f, 0.6f, 0.6f}},  {5, {1.0f, 0.6f, 0.6f}}, {1, {1.0f, 0.7f, 0.6f}},
        {2, {0.4f, 1.0f, 1.0f}},  {77, {0.4f, 1.0f, 1.0f}}, {3, {0.2f, 0.3f, 0.4f}},
        {79, {0.7f, 0.4f, 0.4f}},
    };
    for (const Case& c : cases) {
        const GavotColour& got = gavotStripeColour(c.stripe);
        EXPECT_EQ(got.r, c.colour.r) << c.stripe;
        EXPECT_EQ(got.g, c.colour.g) << c.stripe;
        EXPECT_EQ(got.b, c.colour.b) << c.stripe;
    }
}

TEST_F(GavotRules, ClicksAndKeysChangeNothing) {
    for (GavotSwirl& s : game->swirls) s = still();
    game->keyDown('a', 'a');
    game->mouseDown(100, 100, 1);
    game->mouseUp(100, 100, 1);
    game->mouseMove(300, 200, 40, -10);
    EXPECT_FALSE(game->escape());
    EXPECT_EQ(game->grid[40][30].x, 40);
    EXPECT_EQ(game->swirls[0].age, 1);
}
