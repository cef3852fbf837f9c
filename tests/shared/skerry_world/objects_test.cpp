// The per-tick life of the simple object kinds: food, wanderers, grid cubes, spheres,
// waves and texts.
#include <random>

#include "tests/shared/skerry_world/world_fixture.h"

namespace {

using Objects = SkerryWorldTest;

TEST_F(Objects, FoodWrapsAcrossTheArenaEdgesAsAJump) {
    struct Case {
        float x, y, wrappedX, wrappedY;
    } cases[] = {
        {29.5f, 0, 29.5f, 0}, {30.5f, 0, -30, 0}, {-30.5f, 0, 30, 0},
        {0, 19.5f, 0, 19.5f}, {0, 20.5f, 0, -20}, {0, -20.5f, 0, 20},
    };
    placeCursor(0, 0);
    for (const Case& c : cases) {
        SkerryFood f(c.x, c.y);
        world->updateFood(f);
        // The drift of one tick is a few thousandths at most.
        EXPECT_NEAR(f.x, c.wrappedX, 0.01f) << c.x << "," << c.y;
        EXPECT_NEAR(f.y, c.wrappedY, 0.01f) << c.x << "," << c.y;
    }
}

TEST_F(Objects, OneFoodInSixtyFourIsSpecial) {
    const int kFood = 64000;
    int special = 0;
    for (int i = 0; i < kFood; ++i) special += SkerryFood(0, 0).special;
    EXPECT_NEAR(special, kFood / 64, 150);  // about five standard deviations
}

// A wanderer starts at a whole-unit point on one side of the 60 x 40 arena (left x -30,
// bottom y -20, right x 30, top y 20) and heads for a point on another side.
TEST_F(Objects, WanderersCrossTheArenaFromOneSideToAnother) {
    // The sides a point lies on (two at a corner), as bits 1 << side.
    auto sides = [](float x, float y) {
        EXPECT_EQ(x, std::round(x));
        EXPECT_EQ(y, std::round(y));
        unsigned on = 0;
        if (x == -30 && y >= -20 && y <= 20) on |= 1;
        if (y == -20 && x >= -30 && x <= 30) on |= 2;
        if (x == 30 && y >= -20 && y <= 20) on |= 4;
        if (y == 20 && x >= -30 && x <= 30) on |= 8;
        return on;
    };
    int starts[4] = {};
    float low[4] = {99, 99, 99, 99}, high[4] = {-99, -99, -99, -99};
    for (int i = 0; i < 4000; ++i) {
        SkerryWanderer w;
        const unsigned from = sides(w.x, w.y), to = sides(w.targetX, w.targetY);
        ASSERT_NE(from, 0u) << "starts at " << w.x << "," << w.y;
        ASSERT_NE(to, 0u) << "heads for " << w.targetX << "," << w.targetY;
        // Away from the corners each point has one side, and the two differ.
        if ((from & (from - 1)) == 0 && (to & (to - 1)) == 0) {
            ASSERT_NE(from, to);
        }
        for (int s = 0; s < 4; ++s) {
            if ((from & (1u << s)) == 0) continue;
            starts[s] += from == (1u << s);
            const float along = s % 2 == 0 ? w.y : w.x;
            low[s] = std::min(low[s], along);
            high[s] = std::max(high[s], along);
        }
    }
    const float reach[4] = {20, 30, 20, 30};
    for (int s = 0; s < 4; ++s) {
        EXPECT_NEAR(starts[s], 1000, 150) << "side " << s;
        EXPECT_EQ(low[s], -reach[s]) << "side " << s;
        EXPECT_EQ(high[s], reach[s]) << "side " << s;
    }
}

TEST_F(Objects, FoodOnTheCursorAndAWandererAtItsTargetStayFinite) {
    parkDarts();
    placeCursor(4, 4);
    SkerryFood& f = addFood(4, 4);
    addWanderer(5, 5, 5, 5);
    world->updateFood(f);
    EXPECT_TRUE(std::isfinite(f.vx) && std::isfinite(f.vy));
    tick();
    EXPECT_EQ(world->cursorParticles.size(), 12u);
    for (const SkerryCursorParticle& p : world->cursorParticles) {
        EXPECT_TRUE(finite({p.vx, p.vy, p.vz}));
    }
}

TEST_F(Objects, AWandererThatArrivesBurstsIntoTwelveParticlesAndTwelveFood) {
    parkDarts();
    SkerryWanderer& w = addWanderer(0, 0, 5, 0);
    tick(42);
    EXPECT_FALSE(w.dead);
    tick();  // 0.7 short of its target: d2 0.49, within 0.5
    EXPECT_TRUE(w.dead);
    ASSERT_EQ(world->cursorParticles.size(), 12u);
    EXPECT_EQ(world->food.size(), 12u);
    for (const SkerryCursorParticle& p : world->cursorParticles) {
        EXPECT_NEAR(p.vx, -0.25f, 1e-6f);  // back along its way
        EXPECT_NEAR(p.z, 3, 0.5f);
    }
    for (const SkerryFood& f : world->food) EXPECT_NEAR(f.x, 4.3f, 0.01f);
    tick();
    EXPECT_TRUE(world->wanderers.empty());
    tick(50);
    EXPECT_TRUE(world->cursorParticles.empty());  // fifty ticks of life
}

TEST_F(Objects, ASpecialFoodWithMoreThan512CloseNeighboursBecomesARing) {
    for (int neighbours : {512, 513}) {
        make();
        parkDarts();
        SkerryFood& special = addFood(0, 0, 0, true);
        for (int i = 0; i < neighbours; ++i) addFood(1, 0).special = false;
        SkerryFood& far = addFood(10, 0);
        far.special = false;
        world->updateFood(special);
        const bool ring = neighbours > 512;
        EXPECT_EQ(special.dead, ring);
        EXPECT_EQ(world->rings.size(), ring ? 1u : 0u);
        int dead = 0;
        for (const SkerryFood& f : world->food) dead += f.dead ? 1 : 0;
        EXPECT_EQ(dead, ring ? neighbours + 1 : 0);
        EXPECT_FALSE(far.dead);
        EXPECT_LT(far.vx, 0);  // pulled toward the special food
        EXPECT_EQ(cues.count(SkerrySound::FoodRingMade), ring ? 1 : 0);
        if (ring) {
            const SkerryRing& r = world->rings.front();
            EXPECT_FALSE(r.persistent);
            EXPECT_EQ(r.charge, 30);
        }
    }
}

TEST_F(Objects, GridCubesTakeTheirOwnCellsUpToTheCapAndGlideThere) {
    parkDarts();
    const int cap = 600;  // the grid cubes one game may ever make
    for (int i = 0; i < cap; ++i) world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(world->objectCount, cap);
    EXPECT_EQ(world->occupiedCells, cap);
    bool seen[kSkerryGridI][kSkerryGridJ][kSkerryGridLayers] = {};
    for (const SkerryGridCube& c : world->gridCubes) {
        EXPECT_FALSE(seen[c.cellI][c.cellJ][c.layer]);
        seen[c.cellI][c.cellJ][c.layer] = true;
    }
    world->gridCubes.emplace_back(*world, 5.0f, 5.0f, 5.0f);
    const SkerryGridCube late = world->gridCubes.back();
    EXPECT_TRUE(late.dead);
    EXPECT_EQ(late.cellI, -1);

    SkerryGridCube& first = world->gridCubes.front();
    const Vec3 centre{(first.cellI - 7.5f) * 4, (first.cellJ - 5.0f) * 4, first.layer * 4.0f};
    tick();
    EXPECT_EQ(world->gridCubes.size(), static_cast<size_t>(cap));  // the late one went
    for (int i = 0; i < 400 && first.wait == 0; ++i) tick();
    EXPECT_EQ(first.wait, 1000);
    EXPECT_EQ(first.x, centre.x);
    EXPECT_EQ(first.z, centre.z);

    world->gridCubes.front().dead = true;
    tick();
    EXPECT_EQ(world->occupiedCells, cap - 1);
}

TEST_F(Objects, SpheresPulseFasterInTheRingAndLastScenes) {
    struct Case {
        int32_t scene;
        float grow, shrink;
    } cases[] = {
        {kSkerryOpen, 0.001f, 0.001f},    {kSkerryCut, 0.001f, 0.001f},
        {kSkerryCatch, 0.005f, 0.0025f},  {kSkerryRingScene, 0.02f, 0.02f},
        {kSkerryFinale, 0.02f, 0.02f},
    };
    for (const Case& c : cases) {
        world->scene = c.scene;
        SkerrySphere s(0, 0, 0);
        s.size = 0.5f;
        world->updateSphere(s);
        EXPECT_NEAR(s.size, 0.5f + c.grow, 1e-6f) << c.scene;
        s.growing = false;
        world->updateSphere(s);
        EXPECT_NEAR(s.size, 0.5f + c.grow - c.shrink, 1e-6f) << c.scene;
        s.size = 0.999f;
        s.growing = true;
        world->updateSphere(s);
        EXPECT_FALSE(s.growing);
        s.size = 0.0001f;
        world->updateSphere(s);
        EXPECT_TRUE(s.growing);
    }
}

// A sphere turns only where its size reaches 0 or 1: read one step either side of each
// turn at the open scene's 0.001 a tick, and well inside the range.
TEST_F(Objects, SpheresTurnOnlyAtZeroAndOne) {
    struct Case {
        float size;
        bool growing;
        bool growingAfter;
    } cases[] = {
        {0.0015f, false, false}, {0.0005f, false, true}, {0.4f, false, false}, {0.6f, false, false},
        {0.9985f, true, true},   {0.9995f, true, false}, {0.6f, true, true},   {0.4f, true, true},
    };
    world->scene = kSkerryOpen;
    for (const Case& c : cases) {
        SkerrySphere s(0, 0, 0);
        s.size = c.size;
        s.growing = c.growing;
        world->updateSphere(s);
        EXPECT_EQ(s.growing, c.growingAfter) << c.size << (c.growing ? " growing" : " shrinking");
        EXPECT_NEAR(s.size, c.size + (c.growing ? 0.001f : -0.001f), 1e-6f) << c.size;
    }
}

// A dart's heading, place and size and a creature part's direction come from their own
// draws in order, replayed here from the generator's seed: the dart's heading (rng % 360)
// / 6.2831855, r1 and r2, x = r2 % 31 - 15, y = r1 % 31 - 15, size rng % 200 x 0.01 + 1.5;
// the part's angles a, b (and a third) of rng % 360 degrees, pointing (sin a, sin b cos a,
// cos b cos a).
TEST_F(Objects, DartsAndCreaturePartsTakeTheirDrawsInOrder) {
    for (uint32_t seed : {1u, 7u, 99u, 2024u, 31337u, 4000000000u}) {
        std::mt19937 replay(seed);
        const double heading = (replay() % 360) / 6.2831855;
        const uint32_t r1 = replay(), r2 = replay();
        const double size = (replay() % 200) * 0.01 + 1.5;
        rng.seed(seed);
        const SkerryDart d;
        EXPECT_NEAR(d.heading, heading, 1e-5) << seed;
        EXPECT_EQ(d.x, static_cast<int>(r2 % 31) - 15) << seed;
        EXPECT_EQ(d.y, static_cast<int>(r1 % 31) - 15) << seed;
        EXPECT_NEAR(d.size, size, 1e-5) << seed;

        std::mt19937 angles(seed);
        const double a = (angles() % 360) * M_PI / 180, b = (angles() % 360) * M_PI / 180;
        rng.seed(seed);
        const SkerryCreaturePart part(0, 0, 0, 0, 1);
        EXPECT_NEAR(part.direction.x, std::sin(a), 1e-5) << seed;
        EXPECT_NEAR(part.direction.y, std::sin(b) * std::cos(a), 1e-5) << seed;
        EXPECT_NEAR(part.direction.z, std::cos(b) * std::cos(a), 1e-5) << seed;
    }
}

// A graph node's orbit period is rng % 50 + 50 and a wanderer is special when the low five
// bits of its first draw are 0, replayed over many seeds.
TEST_F(Objects, NodePeriodsAndSpecialWanderersComeFromTheirDraws) {
    int special = 0;
    for (uint32_t seed = 0; seed < 3000; ++seed) {
        std::mt19937 replay(seed);
        const double period = replay() % 50 + 50;
        rng.seed(seed);
        const SkerryGraphNode n(3, 4, 1, false, 1);
        ASSERT_EQ(n.period, period) << seed;
        std::mt19937 again(seed);
        const bool expected = (again() & 31) == 0;
        rng.seed(seed);
        const SkerryWanderer w;
        ASSERT_EQ(w.special, expected) << seed;
        special += expected ? 1 : 0;
    }
    EXPECT_GT(special, 0);
}

TEST_F(Objects, SpecialSpheresInTheCatchSceneDrawWanderersInAndScoreOncePerWanderer) {
    parkDarts();
    world->scene = kSkerryCatch;
    SkerrySphere a(0, 0, 0), b(0.5f, 0, 1);
    a.special = b.special = true;
    SkerryWanderer& near = addWanderer(1, 0, 30, 0);
    SkerryWanderer& far = addWanderer(10, 10, 30, 0);
    world->updateSphere(a);
    world->updateSphere(b);
    EXPECT_TRUE(near.dead);
    EXPECT_TRUE(a.dead);
    EXPECT_FALSE(b.dead);  // the wanderer it would have caught was already caught
    EXPECT_EQ(world->score, 1);
    EXPECT_TRUE(far.attracted);
    EXPECT_EQ(far.targetX, 0);  // bound for the first sphere that saw it

    SkerrySphere plain(10, 10, 2);
    world->scene = kSkerryOpen;
    world->updateSphere(plain);
    EXPECT_FALSE(plain.dead);
}

TEST_F(Objects, AWaveRipensFoodOnItsFrontThenFadesAway) {
    parkDarts();
    placeCursor(25, 15);
    SkerryFood& inside = addFood(std::sqrt(9.5f), 0);  // d2 9.5: reached at counter 5
    SkerryFood& outside = addFood(0, 10.9f);  // d2 about 119: beyond the last front
    inside.special = outside.special = false;
    world->waves.push_back({0, 0, 0, 20, 0, kTwoPi});
    tick(5);
    EXPECT_FALSE(inside.growing);
    tick();
    EXPECT_TRUE(inside.growing);
    tick(103);
    EXPECT_EQ(world->waves.front().life, 19);
    EXPECT_FALSE(outside.growing);
    tick(19);
    ASSERT_EQ(world->waves.size(), 1u);
    EXPECT_EQ(world->waves.front().life, 0);
    tick();
    EXPECT_TRUE(world->waves.empty());
    EXPECT_NEAR(inside.size, 1, 0.03f);  // grown to full size meanwhile
}

TEST_F(Objects, TextsLastFortyTicks) {
    world->texts.push_back({0, 0, "x", 0, false});
    tick(40);
    EXPECT_EQ(world->texts.size(), 1u);
    tick();
    EXPECT_TRUE(world->texts.empty());
}

}  // namespace
