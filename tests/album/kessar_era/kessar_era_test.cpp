// KessarEra's rules without a window: units, pulses, bursts and traffic on the wrapped
// field, the box counter, the cross-hair, and grabbing and flinging a unit.
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "album/kessar_era/kessar_era.h"
#include "engine/frame/noise_overlay.h"
#include "tests/album/album_fixture.h"
#include "engine/gfx/screen.h"

namespace {

class Kessar : public AlbumTest {
protected:
    std::unique_ptr<KessarEra> game;
    void SetUp() override {
        AlbumTest::SetUp();
        game = std::make_unique<KessarEra>(false);
    }
    void TearDown() override {
        game.reset();
        AlbumTest::TearDown();
    }
    // A field of still units at the given places, in list order.
    void placeUnits(std::vector<std::pair<int32_t, Vec2>> list) {
        game->units.clear();
        game->traffic.clear();
        for (const auto& [kind, at] : list) {
            game->units.emplace_back(kind);
            game->units.back().position = at;
            game->units.back().velocity = {0, 0};
        }
    }
    KessarUnit& unit(int n) { return *std::next(game->units.begin(), n); }
    // Runs the beat whose clock lets crosses send pulses (or not), as the tick runner would.
    void beatAt(uint32_t beatNumber) {
        game->sampleClock = beatNumber * 11025 - 705 + 1;
        game->beat(static_cast<int32_t>(beatNumber));
    }
};

}  // namespace

// A unit's kind by its number, which the code's names stand for.
TEST(KessarKinds, ACrossIsZeroTheBoxOne) {
    EXPECT_EQ(kKessarCross, 0);
    EXPECT_EQ(kKessarBox, 1);
}

TEST_F(Kessar, StartsWithTwoCrossesAndABoxAtWholeNumberPlaces) {
    noiseTilingX = noiseTilingY = 1;
    rng.seed(99);
    KessarEra fresh(false);
    rng.seed(99);
    EXPECT_EQ(noiseTilingX, 10);
    EXPECT_EQ(noiseTilingY, 10);
    ASSERT_EQ(fresh.units.size(), 3u);
    const int32_t kinds[3] = {kKessarCross, kKessarCross, kKessarBox};
    int n = 0;
    for (const KessarUnit& u : fresh.units) {
        // Draws: y, then x, then the heading.
        const float y = static_cast<float>(rng() % 40), x = static_cast<float>(rng() % 60);
        const float h = static_cast<float>(rng() % 360) * kTwoPi / 360;
        EXPECT_EQ(u.kind, kinds[n]);
        EXPECT_EQ(u.position.x, x) << n;
        EXPECT_EQ(u.position.y, y) << n;
        EXPECT_FLOAT_EQ(u.velocity.x, std::cos(h) * 0.04f);
        EXPECT_FLOAT_EQ(u.velocity.y, -std::sin(h) * 0.04f);
        EXPECT_EQ(u.counter, 0);
        EXPECT_FALSE(u.dead);
        ++n;
    }
    EXPECT_EQ(fresh.grabbedUnit, nullptr);
    EXPECT_EQ(fresh.hoveredUnit, nullptr);
}

TEST_F(Kessar, UnitsWrapAroundTheFieldEdges) {
    struct Case { Vec2 at, velocity, expected; } cases[] = {
        {{59.99f, 10}, {0.04f, 0}, {0.03f, 10}},  {{0.01f, 10}, {-0.04f, 0}, {59.97f, 10}},
        {{10, 39.98f}, {0, 0.04f}, {10, 0.02f}},  {{10, 0.02f}, {0, -0.04f}, {10, 39.98f}},
        {{30, 20}, {0.03f, -0.02f}, {30.03f, 19.98f}},
    };
    for (const Case& c : cases) {
        placeUnits({{kKessarBox, c.at}});
        unit(0).velocity = c.velocity;
        game->update();
        EXPECT_NEAR(unit(0).position.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(unit(0).position.y, c.expected.y, 1e-4f);
    }
}

TEST_F(Kessar, OfTwoUnitsThatMeetTheEarlierInTheListBursts) {
    placeUnits({{kKessarCross, {10, 10}}, {kKessarCross, {11, 10}}, {kKessarBox, {50, 30}}});
    beatAt(2);
    EXPECT_TRUE(unit(0).dead);
    EXPECT_FALSE(unit(1).dead);
    ASSERT_EQ(game->bursts.size(), 1u);
    EXPECT_EQ(game->bursts.front().position.x, 10);
    beatAt(3);
    EXPECT_EQ(game->units.size(), 2u);
    EXPECT_EQ(unit(0).position.x, 11);
    EXPECT_EQ(game->bursts.size(), 1u);  // nothing new: the dead one was gone
}

TEST_F(Kessar, CrossesNearTheBoxSendPulsesOnOddBeatsOnly) {
    struct Case { uint32_t beat; float distance; size_t pulses; } cases[] = {
        {1, 10, 1}, {3, 15.9f, 1}, {2, 10, 0}, {1, 16.1f, 0}, {1, 1.9f, 0}, {1, 2.1f, 1},
    };
    for (const Case& c : cases) {
        game->pulses.clear();
        game->bursts.clear();
        placeUnits({{kKessarCross, {20, 20}}, {kKessarCross, {55, 38}},
                    {kKessarBox, {20 + c.distance, 20}}});
        beatAt(c.beat);
        EXPECT_EQ(game->pulses.size(), c.pulses) << "beat " << c.beat << " at " << c.distance;
        for (const KessarPulse& p : game->pulses) {
            EXPECT_EQ(p.target, &unit(2));  // only the box is a target
            EXPECT_EQ(p.position.x, 20);
            EXPECT_GE(p.wobblePhase, 0);
            EXPECT_LT(p.wobblePhase, 16);
        }
    }
}

// A new pulse takes the beat's first two draws: its wobble phase, the draw mod 16, then
// its style, the draw's lowest bit.
TEST_F(Kessar, APulseTakesItsWobblePhaseAndStyleFromTwoDraws) {
    std::set<int32_t> phases;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        game->pulses.clear();
        placeUnits({{kKessarCross, {25, 20}}, {kKessarBox, {30, 20}}});
        rng.seed(seed);
        std::mt19937 expected(seed);
        beatAt(1);
        ASSERT_EQ(game->pulses.size(), 1u);
        const KessarPulse& p = game->pulses.back();
        EXPECT_EQ(p.wobblePhase, static_cast<int32_t>(expected() % 16)) << "seed " << seed;
        EXPECT_EQ(p.style, static_cast<int32_t>(expected() % 2)) << "seed " << seed;
        phases.insert(p.wobblePhase);
    }
    EXPECT_GT(*phases.rbegin(), 7) << "the upper half of the phases comes up";
}

TEST_F(Kessar, PulsesTravelToTheBoxAndCountAtTheNextBeat) {
    placeUnits({{kKessarCross, {10, 20}}, {kKessarBox, {13, 20}}});
    beatAt(1);
    ASSERT_EQ(game->pulses.size(), 1u);
    game->update();
    EXPECT_NEAR(game->pulses.front().position.x, 10.08f, 1e-5f);
    for (int t = 0; t < 40; ++t) game->update();  // 3 units at 0.08 a tick
    EXPECT_TRUE(game->pulses.front().arrived);
    EXPECT_EQ(unit(1).counter, 0);
    beatAt(2);
    EXPECT_TRUE(game->pulses.empty());
    EXPECT_EQ(unit(1).counter, 1);
}

// A pulse closes on its target by 0.08 a tick and has arrived once it is within 0.16,
// where it stops.
TEST_F(Kessar, APulseStepsTowardItsTargetUntilWithinArrivalDistance) {
    struct Case { float distance; bool arrived; float after; } cases[] = {
        {3, false, 2.92f}, {0.2f, false, 0.12f}, {0.17f, false, 0.09f}, {0.15f, true, 0.15f}, {0.05f, true, 0.05f},
    };
    for (const Case& c : cases) {
        placeUnits({{kKessarBox, {20, 20}}});
        game->pulses.clear();
        game->pulses.push_back({{20 - c.distance * 0.6f, 20 - c.distance * 0.8f}, &unit(0), false, 0, 0});
        game->update();
        const KessarPulse& p = game->pulses.front();
        EXPECT_EQ(p.arrived, c.arrived) << c.distance;
        EXPECT_NEAR(std::hypot(20 - p.position.x, 20 - p.position.y), c.after, 1e-4f) << c.distance;
    }
}

TEST_F(Kessar, PulsesStillArriveAfterTheCrossThatSentThemBursts) {
    placeUnits({{kKessarCross, {10, 20}}, {kKessarBox, {20, 20}}});
    beatAt(1);
    ASSERT_EQ(game->pulses.size(), 1u);
    unit(0).position = {19, 20};  // the cross reaches the box
    beatAt(2);
    EXPECT_TRUE(unit(0).dead);
    EXPECT_FALSE(unit(1).dead);
    for (int t = 0; t < 200; ++t) game->update();
    beatAt(3);
    EXPECT_EQ(game->units.size(), 1u);
    EXPECT_EQ(unit(0).kind, kKessarBox);
    EXPECT_EQ(unit(0).counter, 1);
}

TEST_F(Kessar, APulseWhoseTargetIsGoneCountsNothing) {
    placeUnits({{kKessarCross, {10, 20}}, {kKessarCross, {40, 20}}, {kKessarBox, {20, 20}}});
    beatAt(1);
    ASSERT_EQ(game->pulses.size(), 1u);
    unit(2).dead = true;
    beatAt(2);
    EXPECT_EQ(game->units.size(), 2u);
    EXPECT_TRUE(game->pulses.empty());
    for (const KessarUnit& u : game->units) EXPECT_EQ(u.counter, 0);
}

TEST_F(Kessar, TheBoxCounterDropsByAHundredAtItsBeat) {
    struct Case { int32_t before, after; } cases[] = {{99, 99}, {100, 0}, {150, 50}, {0, 0}};
    for (const Case& c : cases) {
        placeUnits({{kKessarBox, {30, 20}}});
        unit(0).counter = c.before;
        beatAt(2);
        EXPECT_EQ(unit(0).counter, c.after) << c.before;
    }
}

TEST_F(Kessar, BurstsLiveSixBeatsAndReshapeEveryEighthTick) {
    placeUnits({{kKessarBox, {30, 20}}});
    game->bursts.emplace_back(Vec2{5, 5});
    const KessarBurst& b = game->bursts.front();
    float radii[9];
    std::copy(b.radii, b.radii + 9, radii);
    for (float r : radii) {
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 0.99f);
    }
    for (uint32_t tick : {4u, 7u, 12u}) {
        game->tickCount = tick;
        game->update();
        EXPECT_TRUE(std::equal(radii, radii + 9, b.radii)) << tick;
    }
    game->tickCount = 8;
    game->update();
    EXPECT_FALSE(std::equal(radii, radii + 9, b.radii));
    for (int beat = 1; beat <= 6; ++beat) {
        beatAt(static_cast<uint32_t>(beat) * 2);
        ASSERT_EQ(game->bursts.size(), 1u);
        EXPECT_EQ(game->bursts.front().age, beat);
        EXPECT_EQ(game->bursts.front().gone, beat == 6);
    }
    beatAt(14);
    EXPECT_TRUE(game->bursts.empty());
}

TEST_F(Kessar, EachBeatAddsATrafficLineThatLeavesAtTheFarSide) {
    placeUnits({{kKessarBox, {30, 20}}});
    std::set<int> speeds;
    for (int beat = 0; beat < 40; ++beat) {
        beatAt(2);
        const KessarTraffic& t = game->traffic.back();
        speeds.insert(static_cast<int>(std::lround(std::fabs(t.speed) / 0.007f)));
        const float far = t.vertical ? 65.0f : 45.0f;
        if (t.speed > 0) {
            EXPECT_EQ(t.position, -5);
        } else {
            EXPECT_EQ(t.position, far);
        }
        const float speed = std::fabs(t.speed) / 0.007f;
        EXPECT_NEAR(speed, std::round(speed), 1e-3f);
        EXPECT_GE(speed, 0.999f);
        EXPECT_LE(speed, 6.001f);
    }
    EXPECT_EQ(speeds, (std::set<int>{1, 2, 3, 4, 5, 6})) << "each of the six speeds comes up";
    EXPECT_EQ(game->traffic.size(), 40u);
    // The slowest line crosses 70 units in 10000 ticks.
    for (int t = 0; t < 10001; ++t) game->update();
    EXPECT_TRUE(game->traffic.empty());
}

// A new traffic line takes five draws in order: vertical when the first is even, the two
// end angles (draw mod 360) x 2 pi / 360, the speed (draw mod 6 + 1) x 0.007, and, when
// the fifth is odd, the far side (65 across for a vertical line, 45 up for a horizontal
// one) moving back; otherwise -5 moving on. A lone box's beat draws nothing else.
TEST_F(Kessar, ATrafficLineTakesFiveDrawsInOrder) {
    std::set<std::pair<bool, bool>> kinds;  // vertical, from the far side
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        placeUnits({{kKessarBox, {30, 20}}});
        rng.seed(seed);
        std::mt19937 expected(seed);
        beatAt(2);
        ASSERT_EQ(game->traffic.size(), 1u);
        const KessarTraffic& t = game->traffic.back();
        const bool vertical = (expected() & 1) == 0;
        const float angleA = static_cast<float>(expected() % 360) * 6.2831855f / 360;
        const float angleB = static_cast<float>(expected() % 360) * 6.2831855f / 360;
        const float speed = static_cast<float>(expected() % 6 + 1) * 0.007f;
        const bool far = (expected() & 1) != 0;
        EXPECT_EQ(t.vertical, vertical) << "seed " << seed;
        EXPECT_FLOAT_EQ(t.angleA, angleA) << "seed " << seed;
        EXPECT_FLOAT_EQ(t.angleB, angleB) << "seed " << seed;
        EXPECT_FLOAT_EQ(t.speed, far ? -speed : speed) << "seed " << seed;
        EXPECT_EQ(t.position, far ? (vertical ? 65.0f : 45.0f) : -5.0f) << "seed " << seed;
        kinds.insert({vertical, far});
    }
    EXPECT_EQ(kinds.size(), 4u) << "both directions from both sides";
}

// The two lines of the cross-hair at a tick t x 0.01: one through (x + 2 sin, 0) and
// (x - 2 sin, 40), one through (0, y + 2 cos) and (60, y - 2 cos).
// A traffic line is gone, and deleted in the same tick, once it is past 5 units beyond the
// field on either side: 65 across for a vertical line, 45 up for a horizontal one.
TEST_F(Kessar, TrafficLeavesFiveUnitsBeyondTheField) {
    struct Case { bool vertical; float position, speed; bool gone; } cases[] = {
        {true, 64.995f, 0.007f, true},   {true, 64.99f, 0.005f, false},  {false, 44.995f, 0.007f, true},
        {false, 44.99f, 0.005f, false},  {false, -4.995f, -0.007f, true}, {true, -4.99f, -0.005f, false},
        {true, 50, 0.007f, false},
    };
    for (const Case& c : cases) {
        placeUnits({{kKessarBox, {30, 20}}});
        game->traffic.push_back({c.position, c.speed, c.vertical, false, 0, 0});
        game->update();
        EXPECT_EQ(game->traffic.empty(), c.gone) << (c.vertical ? "vertical " : "horizontal ") << c.position;
    }
}

TEST_F(Kessar, CrossHairIsWhereItsTwoTiltedLinesMeet) {
    struct Case { uint32_t tick; Vec2 cursor, expected; } cases[] = {
        {0, {5, 2}, {5, 4 - 4 * 5 / 60.0f}},
        {157, {5, 2}, {6.8f, 2}},
        {314, {5, 2}, {5, 4 * 5 / 60.0f}},
        {157, {50, 30}, {49, 30}},
    };
    for (const Case& c : cases) {
        const Vec2 got = KessarEra::crossHairAt(c.cursor, c.tick);
        EXPECT_NEAR(got.x, c.expected.x, 0.01f) << c.tick;
        EXPECT_NEAR(got.y, c.expected.y, 0.01f) << c.tick;
    }
}

TEST_F(Kessar, CrossHairWobblesAboutTheCursorWithAPeriodOf628Ticks) {
    // At the middle of the field both lines turn about the cursor itself.
    for (uint32_t tick : {0u, 100u, 157u, 400u}) {
        const Vec2 c = KessarEra::crossHairAt({30, 20}, tick);
        EXPECT_NEAR(c.x, 30, 1e-3f) << tick;
        EXPECT_NEAR(c.y, 20, 1e-3f) << tick;
    }
    // Away from it the cross-hair swings by up to 2 units and comes back after 2 pi / 0.01.
    const Vec2 cursor{5, 2};
    float widest = 0;
    for (uint32_t tick = 0; tick < 628; tick += 4) {
        const Vec2 c = KessarEra::crossHairAt(cursor, tick);
        const Vec2 later = KessarEra::crossHairAt(cursor, tick + 628);
        EXPECT_NEAR(c.x, later.x, 0.02f) << tick;
        EXPECT_NEAR(c.y, later.y, 0.02f) << tick;
        widest = std::max(widest, std::hypot(c.x - cursor.x, c.y - cursor.y));
    }
    EXPECT_GT(widest, 1.5f);
    EXPECT_LT(widest, 2.6f);
}

TEST_F(Kessar, MouseMapsThePointerOntoTheField) {
    setScreenSize(1280, 720);
    game->mouseMove(640, 180, 3, 4);
    EXPECT_FLOAT_EQ(game->cursor.x, 30);
    EXPECT_FLOAT_EQ(game->cursor.y, 10);
}

TEST_F(Kessar, TheNearestUnitWithinTwoOfTheCrossHairIsHovered) {
    // Left and right of the middle of the field, where the cross-hair is the cursor.
    struct Case { float left, right; int hovered; } cases[] = {
        {0, 3, 0}, {1.4f, 1.6f, 0}, {1.6f, 1.4f, 1}, {2.1f, 2.5f, -1}, {3, 1.9f, 1},
        {1.5f, 1.5f, 0},  // a tie: the first in the list
    };
    for (const Case& c : cases) {
        placeUnits({{kKessarCross, {30 - c.left, 20}}, {kKessarBox, {30 + c.right, 20}}});
        unit(0).dead = true;  // dead units still in the list take part
        game->cursor = {30, 20};
        game->update();
        KessarUnit* expected = c.hovered < 0 ? nullptr : &unit(c.hovered);
        EXPECT_EQ(game->hoveredUnit, expected) << c.left << " " << c.right;
    }
}

TEST_F(Kessar, AGrabbedUnitStopsAndIsFlungTowardTheCrossHairAtTheSameSpeed) {
    struct Case { Vec2 crossHair, velocity; } cases[] = {
        {{33, 24}, {0.024f, 0.032f}},
        {{25, 20}, {-0.04f, 0}},
        {{30, 20}, {0, 0}},  // right on the unit: no direction, it stays where it was dropped
        {{30, 20.000001f}, {0, 0.04f}},
    };
    for (const Case& c : cases) {
        placeUnits({{kKessarCross, {30, 20}}});
        unit(0).velocity = {0.04f, 0};
        game->cursor = {30, 20};
        game->update();
        ASSERT_EQ(game->hoveredUnit, &unit(0));
        game->mouseDown(0, 0, 1);
        EXPECT_EQ(game->grabbedUnit, &unit(0));
        game->update();
        EXPECT_FLOAT_EQ(unit(0).position.x, 30.04f);  // held still after the press
        unit(0).position = {30, 20};
        game->crossHair = c.crossHair;
        game->mouseUp(0, 0, 1);
        EXPECT_EQ(game->grabbedUnit, nullptr);
        EXPECT_NEAR(unit(0).velocity.x, c.velocity.x, 1e-6f) << c.crossHair.x << "," << c.crossHair.y;
        EXPECT_NEAR(unit(0).velocity.y, c.velocity.y, 1e-6f) << c.crossHair.x << "," << c.crossHair.y;
    }
}

TEST_F(Kessar, APressWithNothingUnderTheCrossHairGrabsNothing) {
    placeUnits({{kKessarCross, {10, 10}}});
    unit(0).velocity = {0.04f, 0};
    game->cursor = {30, 20};
    game->update();
    game->mouseDown(0, 0, 3);
    EXPECT_EQ(game->grabbedUnit, nullptr);
    game->mouseUp(0, 0, 3);
    EXPECT_FLOAT_EQ(unit(0).velocity.x, 0.04f);
    EXPECT_FLOAT_EQ(unit(0).velocity.y, 0);
}

TEST_F(Kessar, AUnitThatDiesLetsGoOfTheGrabAndTheHoverOnlyIfItWasThatUnit) {
    struct Case { int grabbed, dies; bool grabKept; } cases[] = {{0, 0, false}, {1, 0, true}};
    for (const Case& c : cases) {
        placeUnits({{kKessarCross, {5, 5}}, {kKessarBox, {40, 30}}});
        game->grabbedUnit = &unit(c.grabbed);
        game->hoveredUnit = &unit(c.dies);
        unit(c.dies).dead = true;
        KessarUnit* grabbed = game->grabbedUnit;
        beatAt(2);
        ASSERT_EQ(game->units.size(), 1u);
        EXPECT_EQ(game->hoveredUnit, nullptr);
        EXPECT_EQ(game->grabbedUnit, c.grabKept ? grabbed : nullptr);
        game->crossHair = {20, 20};
        game->mouseUp(0, 0, 1);  // whatever the grab was, the release touches no freed unit
        EXPECT_EQ(game->grabbedUnit, nullptr);
    }
}
