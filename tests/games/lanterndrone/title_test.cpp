// The title screen's dated credit, its figure's skewed draw and the wobble of every vertex.
#include <cmath>

#include "games/lanterndrone/wobble.h"
#include "games/lanterndrone/title_screen.h"
#include "tests/games/lanterndrone/drone_fixture.h"

using namespace lanterndrone;

namespace drone_test {
namespace {

TEST(TitleCredit, ByDate) {
    struct DateCase {
        int year, month, day;
        const char* credit;
    };
    const DateCase cases[] = {
        {2010, 12, 15, "?????"},     {2010, 12, 16, "tam orrel"}, {2010, 11, 30, "?????"},
        {2010, 1, 1, "?????"},       {2011, 1, 1, "tam orrel"},   {2011, 6, 15, "tam orrel"},
        {2005, 12, 20, "tam orrel"}, {2005, 12, 15, "?????"},     {2025, 3, 1, "tam orrel"},
    };
    for (const DateCase& c : cases) EXPECT_EQ(creditText(c.year, c.month, c.day), c.credit) << c.year << "-" << c.month << "-" << c.day;
}

std::time_t clockValue = 0;

TEST(TitleCredit, FromTheClockInUtc) {
    const WallClock saved = titleClock;
    titleClock = [] { return clockValue; };
    struct ClockCase {
        std::time_t seconds;
        const char* credit;
    };
    const ClockCase cases[] = {
        {1292457599, "?????"},      // 2010-12-15 23:59:59 UTC
        {1292457600, "tam orrel"},  // 2010-12-16 00:00:00 UTC
        {1293840000, "tam orrel"},  // 2011-01-01
        {0, "?????"},               // 1970-01-01
    };
    for (const ClockCase& c : cases) {
        clockValue = c.seconds;
        EXPECT_EQ(creditNow(), c.credit) << c.seconds;
    }
    titleClock = saved;
}

TEST_F(DroneTest, LowSkewedDraw) {
    int counts[20] = {};
    for (int i = 0; i < 20000; ++i) {
        const int32_t u = lowSkewedDraw();
        ASSERT_GE(u, 0);
        ASSERT_LT(u, 20);
        counts[u] += 1;
    }
    EXPECT_GT(counts[0], counts[10]);
    EXPECT_GT(counts[1] + counts[2], counts[17] + counts[18]);
}

// The draw replayed from seeds: u = rng() mod 20, then four times v = rng() mod 20 and,
// when u is not below v, u = a fresh rng() mod 20; nothing more is drawn.
TEST_F(DroneTest, LowSkewedDrawReplaysFromTheSeed) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        rng.seed(seed);
        uint32_t u = rng() % 20;
        for (int i = 0; i < 4; ++i) {
            const uint32_t v = rng() % 20;
            if (u >= v) u = rng() % 20;
        }
        const uint32_t next = rng();
        rng.seed(seed);
        EXPECT_EQ(lowSkewedDraw(), static_cast<int32_t>(u)) << "seed " << seed;
        EXPECT_EQ(rng(), next) << "seed " << seed;
    }
}

TEST(Wobble, SignedOffsetsInSteps) {
    struct WobbleCase {
        uint32_t first, second;
        float dx, dy;
    };
    // d1 = first % 21 - 10 shifts y, d2 = second % 21 - 10 shifts x, both signed.
    const WobbleCase cases[] = {
        {0, 0, -10, -10}, {20, 20, 10, 10}, {10, 21, -10, 0}, {4294967295u, 5, -5, -7},
    };
    for (const WobbleCase& c : cases) {
        const Wobble w = wobbleFrom(c.first, c.second, 0.5f);
        EXPECT_FLOAT_EQ(w.dx, c.dx * 0.5f) << c.first << " " << c.second;
        EXPECT_FLOAT_EQ(w.dy, c.dy * 0.5f) << c.first << " " << c.second;
    }
    EXPECT_FLOAT_EQ(wobbleStepFor(0), 0.007f);
    EXPECT_FLOAT_EQ(wobbleStepFor(9), 0.0115f);
}

}  // namespace
}  // namespace drone_test
