// The arena, the player's walking and the clock: the height map and its cells, keys and
// headings, walls that stop and let the player slide, boxes that push, the knock-back, the
// clock's end with a hit's faster clock, the phases and the light and colour filter.
#include <cmath>

#include "tests/games/scorchpile/scorchpile_fixture.h"

using namespace scorchpile;

TEST(ScorchpileArena, HeightMapBorderIsSolidAndCellsFollowTheirBlock) {
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(blockHeight(0, i), 1);
        EXPECT_EQ(blockHeight(23, i), 1);
        EXPECT_EQ(blockHeight(i, 0), 1);
        EXPECT_EQ(blockHeight(i, 23), 1);
    }
    struct Case {
        int bx, by, height;
    } cases[] = {{1, 3, 5}, {7, 4, 4}, {12, 12, 0}, {12, 16, 3}, {22, 3, 2}, {-1, 5, 1}, {24, 5, 1}};
    for (const Case& c : cases) EXPECT_EQ(blockHeight(c.bx, c.by), c.height) << c.bx << "," << c.by;
    // Block (12, 16) covers cells 48..51 by 64..67.
    EXPECT_FALSE(cellFree(48, 64));
    EXPECT_FALSE(cellFree(51, 67));
    EXPECT_TRUE(cellFree(51, 68));
    EXPECT_FALSE(cellFree(-1, 50));
    EXPECT_FALSE(cellFree(50, 96));
}

TEST(ScorchpileArena, WorldPointsMapToBlocksAndCellsInsideTheMap) {
    struct Case {
        float v;
        int block, cell;
    } cases[] = {{0, 12, 48}, {-48, 0, 0}, {47.9f, 23, 95}, {-0.5f, 11, 47},
                 {3.99f, 12, 51}, {-60, -1, 0}, {200, -1, 95}, {NAN, -1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(blockOf(c.v), c.block) << c.v;
        EXPECT_EQ(cellOf(c.v), c.cell) << c.v;
    }
    EXPECT_FLOAT_EQ(cellCentre(48), 0.5f);
    EXPECT_FLOAT_EQ(cellCentre(0), -47.5f);
}

TEST(ScorchpileArena, BlocksStopTheStepInsideTheOldBlock) {
    struct Case {
        const char* what;
        Vec2 from, aimed, expected;
    } cases[] = {
        {"open floor", {1, 1}, {1.5f, 1.5f}, {1.5f, 1.5f}},
        {"free block across y", {1, 3.95f}, {1, 4.05f}, {1, 4.05f}},
        // Block (12, 16) starts at y 16: walking up into it stops 0.02 in front.
        {"face ahead in +y", {1, 15.95f}, {1, 16.03f}, {1, 15.98f}},
        // Block (10, 6) starts at x -8 beside free (9, 6), and ends at x -4 beside free
        // (11, 6).
        {"face ahead in +x", {-8.05f, -22}, {-7.95f, -22}, {-8.02f, -22}},
        {"face ahead in -x", {-3.95f, -22}, {-4.05f, -22}, {-3.98f, -22}},
        // Sliding along the face: the blocked y stops, x keeps going.
        {"slide along a wall", {1, 15.95f}, {1.1f, 16.03f}, {1.1f, 15.98f}},
    };
    for (const Case& c : cases) {
        const Vec2 p = clampToBlocks(c.from, c.aimed);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.what;
    }
}

TEST(ScorchpileArena, DiagonalStepsIntoCornersFollowTheSideBlocks) {
    // Around block (10, 6), height 1: (9, 6) free, (10, 5) free, (9, 5) free.
    ASSERT_TRUE(blockSolid(10, 6));
    ASSERT_FALSE(blockSolid(9, 6));
    ASSERT_FALSE(blockSolid(10, 5));
    ASSERT_FALSE(blockSolid(9, 5));
    // Block (9, 5) spans x -12..-8 and y -28..-24; aiming into (10, 6) over its corner.
    const Vec2 outside = clampToBlocks({-8.05f, -24.05f}, {-7.95f, -23.95f});
    EXPECT_NEAR(outside.x, -8.02f, 1e-5f);
    EXPECT_NEAR(outside.y, -24.02f, 1e-5f);

    // Block (10, 7) solid with (9, 7) free and (10, 6) solid: along the wall of (10, 6)
    // and (10, 7) only x stops.
    ASSERT_TRUE(blockSolid(10, 7));
    ASSERT_FALSE(blockSolid(9, 7));
    const Vec2 wall = clampToBlocks({-8.05f, -24.05f + 4}, {-7.95f, -23.95f + 4});
    EXPECT_NEAR(wall.x, -8.02f, 1e-5f);
    EXPECT_NEAR(wall.y, -19.95f, 1e-5f);

    // Inside corner: from free block (7, 9) toward solid (8, 10) between solid (7, 10)
    // and (8, 9).
    ASSERT_TRUE(blockSolid(7, 10) && blockSolid(8, 9) && blockSolid(8, 10) && !blockSolid(7, 9));
    const Vec2 inside = clampToBlocks({-16.05f, -8.05f}, {-15.95f, -7.95f});
    EXPECT_NEAR(inside.x, -16.02f, 1e-5f);
    EXPECT_NEAR(inside.y, -8.02f, 1e-5f);
}

TEST_F(ScorchpileTest, GameStartsAtTheCentreWithFiveRedAndTwoBlueBoxes) {
    Scorchpile& g = newGame();
    EXPECT_EQ(g.boxes.size(), 7u);
    EXPECT_EQ(g.redCount, 5);
    EXPECT_EQ(g.blueCount, 2);
    int red = 0;
    for (auto& box : g.boxes) red += box->red;
    EXPECT_EQ(red, 5);
    EXPECT_EQ(g.boxes.front()->red, true);
    EXPECT_EQ(g.boxes.back()->red, false);
    EXPECT_FLOAT_EQ(g.camera.position.z, 1);
    EXPECT_FLOAT_EQ(g.camera.direction.y, 1);
    EXPECT_FLOAT_EQ(g.camera.up.z, 1);
    EXPECT_FALSE(TCOD_map_is_walkable(g.sightMap, 48, 48));  // the player's cell
    EXPECT_TRUE(TCOD_map_is_walkable(g.sightMap, 50, 48));
}

TEST_F(ScorchpileTest, HeldKeysMoveThePlayerAlongItsHeading) {
    struct Case {
        std::vector<int32_t> keys;
        float heading, dx, dy;
    } cases[] = {
        {{kKeyUp}, 0, 0, 0.08f},
        {{kKeyDown}, 0, 0, -0.07f},
        {{kKeyUp, kKeyDown}, 0, 0, 0.01f},
        {{kKeyRight}, 0, 0.08f, 0},
        {{kKeyLeft}, 0, -0.08f, 0},
        {{'w', 'd'}, 0, 0.08f, 0.08f},
        {{'a', 's'}, 0, -0.08f, -0.07f},
        {{kKeyUp, kKeyUp}, 0, 0, 0.08f},  // a key is held once
        {{kKeyUp}, kPi / 2, 0.08f, 0},
        {{kKeyRight}, kPi / 2, 0, -0.08f},
        {{'x', 'q', 32}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Scorchpile& g = newGame(true);
        placePlayer(0, 0, c.heading);
        for (int32_t key : c.keys) g.keyDown(key, key);
        g.update();
        EXPECT_NEAR(g.camera.position.x, c.dx, 1e-5f) << c.keys.size() << " keys at " << c.heading;
        EXPECT_NEAR(g.camera.position.y, c.dy, 1e-5f) << c.keys.size() << " keys at " << c.heading;
        EXPECT_FLOAT_EQ(g.camera.position.z, 1);
        EXPECT_NEAR(g.camera.direction.x, std::sin(c.heading), 1e-6f);
        EXPECT_NEAR(g.camera.direction.y, std::cos(c.heading), 1e-6f);
    }
}

TEST_F(ScorchpileTest, KeyReleasesAndTheMouseSteer) {
    Scorchpile& g = newGame(true);
    g.keyDown('w', 'w');
    g.keyDown(kKeyLeft, 0);
    g.keyUp(kKeyUp, 0);  // the arrow releases what "w" pressed
    EXPECT_EQ(g.heldKeys, (std::list<int32_t>{kKeyLeft}));
    g.keyUp('a', 'a');
    EXPECT_TRUE(g.heldKeys.empty());
    g.mouseMove(10, 10, 100, 30);
    EXPECT_FLOAT_EQ(g.heading, 0.5f);
    g.update();
    EXPECT_FLOAT_EQ(g.camera.direction.z, 0);  // the view never tilts
}

TEST_F(ScorchpileTest, ThePlayerTakesItsCellInTheSightMap) {
    Scorchpile& g = newGame(true);
    placePlayer(0.95f, 0.5f);
    g.keyDown(kKeyRight, 0);
    g.update();
    EXPECT_TRUE(TCOD_map_is_walkable(g.sightMap, 48, 48));
    EXPECT_FALSE(TCOD_map_is_walkable(g.sightMap, 49, 48));
}

TEST_F(ScorchpileTest, KnockBackAddsToStepsAndDecays) {
    Scorchpile& g = newGame(true);
    placePlayer(0.5f, 0.5f);
    g.knockBack = {0.3f, 0};
    const float expected[] = {0.8f, 1.07f, 1.313f};
    for (float x : expected) {
        g.update();
        EXPECT_NEAR(g.camera.position.x, x, 1e-5f);
    }
}

TEST_F(ScorchpileTest, BoxesPushThePlayerOutThroughTheNearestFace) {
    Scorchpile& g = newGame(true);
    addBox(true, 0.5f, 1.5f);
    struct Case {
        Vec2 from, aimed, expected;
    } cases[] = {
        {{0.5f, 1.0f}, {0.5f, 1.2f}, {0.5f, 1.125f}},    // from below: the -y face
        {{0.5f, 2.0f}, {0.5f, 1.8f}, {0.5f, 1.875f}},    // from above: the +y face
        {{0.0f, 1.5f}, {0.2f, 1.5f}, {0.125f, 1.5f}},    // from -x
        {{1.0f, 1.6f}, {0.8f, 1.6f}, {0.875f, 1.6f}},    // from +x
        {{0.5f, 1.5f}, {0.5f, 1.5f}, {0.5f, 1.125f}},    // all four tie: -y wins
        {{0.5f, 0.9f}, {0.5f, 1.1f}, {0.5f, 1.1f}},      // outside the square: no push
        {{0.5f, 1.0f}, {0.875f, 1.125f}, {0.875f, 1.125f}},  // the corner is inside: edges count
    };
    for (const Case& c : cases) {
        const Vec2 p = pushOutOfBoxes(g, c.from, c.aimed);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.from.x << "," << c.from.y;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.from.x << "," << c.from.y;
    }
}

TEST_F(ScorchpileTest, ClockEndsOnTheTickThatReachesOrPassesTheEnd) {
    struct Case {
        const char* what;
        uint32_t startTick;
        int32_t hurt, ticks;
        uint32_t endTick;
        bool finished;
    } cases[] = {
        {"calm tick", 0, 0, 1, 1, false},
        {"hit at 1000 runs to 1300", 1000, 30, 30, 1300, false},
        {"reaches the end", 11999, 0, 1, 12000, true},
        {"a hit jumps past the end", 11995, 5, 1, 12005, true},
        {"a hit lands on the end", 11990, 30, 1, 12000, true},
        {"one short", 11998, 0, 1, 11999, false},
    };
    for (const Case& c : cases) {
        Scorchpile& g = newGame(true);
        g.tickCount = c.startTick;
        g.hurtTimer = c.hurt;
        g.collectTimer = 7;
        for (int i = 0; i < c.ticks; ++i) g.update();
        EXPECT_EQ(g.tickCount, c.endTick) << c.what;
        EXPECT_EQ(g.finished, c.finished) << c.what;
        if (c.finished) {
            EXPECT_EQ(g.hurtTimer, 0) << c.what;
            EXPECT_EQ(g.collectTimer, 0) << c.what;
        }
    }
}

TEST_F(ScorchpileTest, ABeatFallsEvery14700SamplesAndBringsTheBoxesThePhaseWants) {
    Scorchpile& g = newGame(true);
    for (int i = 0; i < 20; ++i) g.update();
    EXPECT_TRUE(g.boxes.empty());
    g.update();  // 21 x 705 crosses 14700
    EXPECT_EQ(g.sampleClock, 21u * 705);
    EXPECT_EQ(g.redCount, 5);
    EXPECT_EQ(g.blueCount, 2);
}

TEST_F(ScorchpileTest, PhaseTargetsByTickWithTheLastRowHeld) {
    struct Case {
        uint32_t tick;
        int32_t red, blue;
    } cases[] = {{0, 5, 2},      {1199, 5, 2},   {1200, 6, 5},  {3600, 3, 4},
                 {10799, 8, 9},  {10800, 10, 10}, {11999, 10, 10}, {12000, 0, 0},
                 {12009, 0, 0},  {13200, 0, 0},   {4000000000u, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(phaseTarget(c.tick).red, c.red) << c.tick;
        EXPECT_EQ(phaseTarget(c.tick).blue, c.blue) << c.tick;
    }
}

TEST_F(ScorchpileTest, TheFirstBeatOfPhaseOneAddsOneRedAndThreeBlue) {
    Scorchpile& g = newGame();
    g.tickCount = 1200;
    g.beat(0);
    EXPECT_EQ(g.redCount, 6);
    EXPECT_EQ(g.blueCount, 5);
    EXPECT_EQ(g.boxes.size(), 11u);
    // In order: the red one first, then the blue ones, after the seven of the start.
    auto it = std::next(g.boxes.begin(), 7);
    EXPECT_TRUE((*it)->red);
    EXPECT_FALSE((*std::next(it))->red);
}

TEST(ScorchpileLight, WallsDimTowardTheEnd) {
    const Colour start = wallLight(0);
    EXPECT_NEAR(start.r, 0.5f + 0.5f * std::cos(3 * kPi * 0.08f), 1e-5f);
    EXPECT_NEAR(start.g, 0.7f, 1e-5f);
    EXPECT_NEAR(start.b, std::sin(kPi * 0.25f), 1e-5f);
    EXPECT_FLOAT_EQ(start.a, 1);
    // At 9600 the light is down to a tenth; at the end it is out.
    const float t = 9600;
    EXPECT_NEAR(wallLight(9600).g, 0.1f * 0.7f * std::cos(0.6f * kPi * t / 12000), 1e-5f);
    EXPECT_NEAR(wallLight(8400).b, 0.55f * std::sin(kPi * (0.75f * 8400 / 8000 + 0.25f)), 1e-5f);
    const Colour end = wallLight(12000);
    EXPECT_NEAR(end.r, 0, 1e-6f);
    EXPECT_NEAR(end.g, 0, 1e-6f);
    EXPECT_NEAR(end.b, 0, 1e-6f);
}

TEST(ScorchpileLight, EachChannelFollowsTheClockAtFullLightAndWhileItFades) {
    // Full light until 7200, down to a tenth at 9600, out at 12000; the channels turn with
    // the clock at their own rates.
    struct Case {
        uint32_t t;
        double brightness;
    } cases[] = {{0, 1},       {2000, 1},    {4100, 1},   {6000, 1},  {7000, 1},    {7199, 1},
                 {7200, 1},    {7800, 0.775}, {8400, 0.55}, {9000, 0.325}, {9600, 0.1}, {10800, 0.05},
                 {12000, 0}};
    const double pi = 3.14159265358979323846;
    for (const Case& c : cases) {
        const double t = c.t, f = c.brightness;
        const Colour got = wallLight(c.t);
        EXPECT_NEAR(got.r, f * (0.5 + 0.5 * std::cos(3 * pi * (0.82 * t / 8000 + 0.08))), 1e-4) << "tick " << c.t;
        EXPECT_NEAR(got.g, f * 0.7 * std::cos(0.6 * pi * t / 12000), 1e-4) << "tick " << c.t;
        EXPECT_NEAR(got.b, f * std::sin(pi * (0.75 * t / 8000 + 0.25)), 1e-4) << "tick " << c.t;
        EXPECT_FLOAT_EQ(got.a, 1) << "tick " << c.t;
    }
}

TEST(ScorchpileLight, HitsInvertAndCollectsTintEveryColour) {
    struct Case {
        int32_t hurt, collect;
        Colour expected;
    } cases[] = {
        {0, 0, {0.2f, 0.5f, 1, 0.4f}},
        {15, 0, {0.8f, 0.5f, 0, 0.4f}},               // fully inverted
        {30, 0, {0.2f, 0.5f, 1, 0.4f}},               // the hit's first tick: not yet
        {5, 0, {0.4f, 0.5f, 2.0f / 3, 0.4f}},         // a third of the way
        {25, 0, {0.4f, 0.5f, 2.0f / 3, 0.4f}},        // and back
        // A tick either side of the full inversion: 14 / 15 of the way.
        {14, 0, {0.2f + 0.6f * 14 / 15, 0.5f, 1.0f / 15, 0.4f}},
        {16, 0, {0.2f + 0.6f * 14 / 15, 0.5f, 1.0f / 15, 0.4f}},
        {15, 30, {0.8f, 0.5f, 0, 0.4f}},              // a hit wins over a collect
        {0, 30, {0.5f, 0.6f, 1.1f, 0.4f}},
        {0, 15, {0.35f, 0.55f, 1.05f, 0.4f}},
    };
    for (const Case& c : cases) {
        const Colour out = filterColour(c.hurt, c.collect, {0.2f, 0.5f, 1, 0.4f});
        EXPECT_NEAR(out.r, c.expected.r, 1e-5f) << c.hurt << "/" << c.collect;
        EXPECT_NEAR(out.g, c.expected.g, 1e-5f) << c.hurt << "/" << c.collect;
        EXPECT_NEAR(out.b, c.expected.b, 1e-5f) << c.hurt << "/" << c.collect;
        EXPECT_FLOAT_EQ(out.a, c.expected.a);
    }
}
