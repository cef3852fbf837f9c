// The boxes against the fixed arena: what the player sees through libtcod's field of
// view, the 4-connected paths of wandering, chasing and fleeing boxes, what touching a box
// does to the score, and how boxes are born, calm down, die and leave.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "tests/games/scorchpile/scorchpile_fixture.h"

using namespace scorchpile;

namespace {

// The path's cells from the box's cell on, each checked as one 4-connected step.
std::vector<Cell> pathCells(const ScorchpileBox& box) {
    std::vector<Cell> cells{box.cell()};
    for (int i = 0; i < TCOD_path_size(box.path); ++i) {
        Cell c{};
        TCOD_path_get(box.path, i, &c.x, &c.y);
        cells.push_back(c);
    }
    return cells;
}

void expectFourConnected(const std::vector<Cell>& cells) {
    for (size_t i = 1; i < cells.size(); ++i) {
        const int step = std::abs(cells[i].x - cells[i - 1].x) + std::abs(cells[i].y - cells[i - 1].y);
        EXPECT_EQ(step, 1) << "step " << i;
        EXPECT_TRUE(cellFree(cells[i].x, cells[i].y)) << "step " << i;
    }
}

}  // namespace

TEST_F(ScorchpileTest, FieldOfViewFollowsTheBlocks) {
    newGame(true);
    placePlayer(0.5f, 0.5f);  // cell (48, 48)
    struct Case {
        const char* what;
        Cell cell;
        bool seen;
    } cases[] = {
        {"the player's own cell", {48, 48}, true},
        {"open floor ahead", {48, 56}, true},
        {"the face of the wall ahead", {49, 64}, true},  // walls are lit
        {"behind the wall ahead", {49, 70}, false},
        {"the face of the block beside", {52, 49}, true},
        {"behind the block beside", {58, 49}, false},
        {"inside the block beside", {54, 49}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(game->inFov(c.cell), c.seen) << c.what;
}

TEST_F(ScorchpileTest, TheViewStaysTheBlocksViewWhileBoxesAndThePlayerMove) {
    // However often the rules ask for the view, and whatever cells the walkers take, what
    // the player sees is what a fresh map of the blocks alone shows from the player's cell.
    TCOD_Map* blocks = TCOD_map_new(96, 96);
    for (int cx = 0; cx < 96; ++cx) {
        for (int cy = 0; cy < 96; ++cy) {
            TCOD_map_set_properties(blocks, cx, cy, cellFree(cx, cy), cellFree(cx, cy));
        }
    }
    Scorchpile& g = newGame();
    g.tickCount = 2400;  // a crowded phase
    g.beat(0);
    g.keyDown(kKeyUp, 0);
    for (int tick = 1; tick <= 600; ++tick) {
        if (tick % 50 == 0) g.mouseMove(0, 0, 150, 0);
        g.update();
        if (tick % 25 != 0) continue;
        g.computeFov();
        const Cell p = g.playerCell();
        TCOD_map_compute_fov(blocks, p.x, p.y, 96, true, FOV_PERMISSIVE_8);
        int differ = 0;
        for (int cx = 0; cx < 96; ++cx) {
            for (int cy = 0; cy < 96; ++cy) {
                differ += g.inFov({cx, cy}) != TCOD_map_is_in_fov(blocks, cx, cy);
            }
        }
        EXPECT_EQ(differ, 0) << "tick " << tick << " at cell " << p.x << ", " << p.y;
    }
    TCOD_map_delete(blocks);
}

TEST_F(ScorchpileTest, WanderingPathsTakeFourConnectedStepsOverFreeCells) {
    newGame(true);
    placePlayer(0.5f, 0.5f);
    ScorchpileBox& box = addBox(true, -20.5f, -10.5f);
    const Vec2 goals[] = {{20.5f, 20.5f}, {-30.5f, 30.5f}, {10.5f, -34.5f}};
    for (Vec2 goal : goals) {
        box.goal = goal;
        box.computePath(*game);
        const std::vector<Cell> cells = pathCells(box);
        ASSERT_GT(cells.size(), 10u);
        expectFourConnected(cells);
        EXPECT_EQ(cells.back(), cellAt(goal));
    }
}

TEST_F(ScorchpileTest, PathsGoAroundThePlayerAndOtherBoxes) {
    newGame(true);
    placePlayer(0.5f, 4.5f);  // cell (48, 52)
    ScorchpileBox& blocker = addBox(true, 0.5f, 6.5f);
    ScorchpileBox& walker = addBox(true, 0.5f, 0.5f);
    game->giveBackCell(walker.cell());  // as walking does before a path
    walker.goal = {0.5f, 10.5f};
    walker.computePath(*game);
    const std::vector<Cell> cells = pathCells(walker);
    expectFourConnected(cells);
    EXPECT_EQ(cells.back(), cellAt(walker.goal));
    for (const Cell& c : cells) {
        EXPECT_FALSE(c == game->playerCell());
        EXPECT_FALSE(c == blocker.cell());
    }
    // A goal on a taken cell has no path.
    walker.goal = blocker.position;
    walker.computePath(*game);
    EXPECT_TRUE(TCOD_path_is_empty(walker.path));
}

TEST_F(ScorchpileTest, AnAlertedBlueBoxInSightChasesToThePlayersCell) {
    newGame(true);
    placePlayer(0.5f, 0.5f);
    ScorchpileBox& box = addBox(false, 0.5f, 8.5f);
    box.alert = 1;
    ASSERT_TRUE(box.seen(*game));
    box.retarget(*game);
    EXPECT_FLOAT_EQ(box.goal.x, 0.5f);
    EXPECT_FLOAT_EQ(box.goal.y, 0.5f);
    std::vector<Cell> cells = pathCells(box);
    cells.insert(cells.begin() + 1, cellAt(box.stepTarget));  // the step already walked
    expectFourConnected(cells);
    EXPECT_EQ(cells.back(), game->playerCell());
    EXPECT_EQ(cellAt(box.stepTarget), (Cell{48, 55}));
    // The player's cell is taken again after the chase's path is made.
    EXPECT_FALSE(TCOD_map_is_walkable(game->sightMap, 48, 48));
    // The chase announces itself: the nearer, the higher and louder.
    ASSERT_FALSE(recordedNotes.empty());
    EXPECT_EQ(recordedNotes[0].instrument, 9);
    EXPECT_NEAR(recordedNotes[0].volume, 0.025f + 0.0025f * 10, 1e-6f);  // 8 units: n = 10
    EXPECT_EQ(recordedNotes[0].attack, 500u);
    EXPECT_EQ(recordedNotes[0].hold, 500u);
    EXPECT_EQ(recordedNotes[0].release, 500u);
    EXPECT_FLOAT_EQ(recordedNotes[0].echoSend, 1.0f);
}

TEST_F(ScorchpileTest, AnUnseenOrCalmBoxWanders) {
    newGame(true);
    placePlayer(0.5f, 0.5f);
    ScorchpileBox& hidden = addBox(false, 1.5f, 30.5f);  // behind the wall at y 16
    hidden.alert = 2;
    ASSERT_FALSE(hidden.seen(*game));
    game->lastFleeGoal = {-20.5f, -20.5f};
    int toFleeGoal = 0;
    for (int i = 0; i < 64; ++i) {
        hidden.retarget(*game);
        EXPECT_TRUE(cellFree(cellAt(hidden.goal).x, cellAt(hidden.goal).y));
        EXPECT_FALSE(hidden.goal.x == 0.5f && hidden.goal.y == 0.5f);
        toFleeGoal += hidden.goal.x == -20.5f && hidden.goal.y == -20.5f;
    }
    // One time in eight it heads where a red box last fled.
    EXPECT_GT(toFleeGoal, 1);
    EXPECT_LT(toFleeGoal, 20);
    // Over many goals the share comes close to one in eight.
    toFleeGoal = 0;
    for (int i = 0; i < 800; ++i) {
        hidden.retarget(*game);
        toFleeGoal += hidden.goal.x == -20.5f && hidden.goal.y == -20.5f;
    }
    EXPECT_NEAR(toFleeGoal, 800 / 8, 800 / 8 / 5);
}

TEST_F(ScorchpileTest, FleeCellsLieNearTheBoxOnItsSideOfThePlayer) {
    // Within range and on the box's side while the draws last (300 and 150 of them), so
    // nearly always with a wide range, and any free cell once they run out.
    const Vec2 player{0.5f, 0.5f};
    struct Case {
        int32_t range;
        Vec2 box;
        int minimumNear;  // of 50 seeds
    } cases[] = {{13, {0.5f, 8.5f}, 45}, {15, {-10.5f, 0.5f}, 45}, {-5, {0.5f, 8.5f}, 0}};
    for (const Case& c : cases) {
        int near = 0;
        for (uint32_t seed = 1; seed <= 50; ++seed) {
            rng.seed(seed);
            const Vec2 goal = pickFleeCell(c.range, c.box, player);
            const Cell g = cellAt(goal), b = cellAt(c.box);
            EXPECT_TRUE(cellFree(g.x, g.y));
            near += std::abs(g.x - b.x) + std::abs(g.y - b.y) <= c.range &&
                    dot2(goal - player, c.box - player) > 1;
        }
        EXPECT_GE(near, c.minimumNear) << c.range;
    }
}

// The flee chooser replayed from the seed: a free cell drawn within range (for 300 draws)
// and, for 150 draws, with (cell - player) . (box - player) above 1. A box a quarter or a
// half unit from the player makes that product small, so a cell a few rows away tells the
// bound of 1 from a larger one.
TEST_F(ScorchpileTest, FleeCellsReplayTheirDrawsFromTheSeed) {
    const Vec2 player{0.5f, 0.5f};
    struct Case {
        int32_t range;
        Vec2 box;
    } const cases[] = {{200, {0.5f, 0.75f}}, {30, {0.5f, 1.0f}}, {40, {0, 0.5f}}};
    for (const Case& c : cases) {
        const Cell from = cellAt(c.box);
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            std::mt19937 draws(seed);
            Cell want{};
            for (int n = 1;; ++n) {
                want.x = static_cast<int>(draws() % 96);
                want.y = static_cast<int>(draws() % 96);
                if (!cellFree(want.x, want.y)) continue;
                if (n < 300 && std::abs(want.x - from.x) + std::abs(want.y - from.y) > c.range) continue;
                const Vec2 centre{want.x + 0.5f - 48, want.y + 0.5f - 48};
                if (n < 150 && dot2(centre - player, c.box - player) <= 1) continue;
                break;
            }
            rng.seed(seed);
            EXPECT_EQ(cellAt(pickFleeCell(c.range, c.box, player)), want) << "range " << c.range << ", seed " << seed;
        }
    }
}

TEST_F(ScorchpileTest, ATouchedRedBoxFleesWithinSixteenLessItsAlert) {
    newGame(true);
    placePlayer(0.5f, 0.5f);
    ScorchpileBox& box = addBox(true, 0.5f, 2.0f);
    box.alert = 2;
    box.value = 4;
    box.touchPlayer(*game);
    EXPECT_EQ(box.alert, 4);  // + 1, and + 1 more while below the value
    const Cell g = cellAt(box.goal), b = cellAt(box.position);
    EXPECT_LE(std::abs(g.x - b.x) + std::abs(g.y - b.y), 12);
    EXPECT_FLOAT_EQ(game->lastFleeGoal.x, box.goal.x);
    EXPECT_FLOAT_EQ(game->lastFleeGoal.y, box.goal.y);
    EXPECT_EQ(box.boostTimer, 25);
}

TEST_F(ScorchpileTest, AFleeingRedBoxPicksItsCellWithinSixteenLessItsAlert) {
    // Fleeing starts with the choice of the cell: from the same draws, retargeting picks
    // what the flee chooser picks with a range of 16 less the alert.
    for (const int32_t alert : {2, 6}) {
        newGame(true);
        placePlayer(0.5f, 0.5f);
        ScorchpileBox& box = addBox(true, 0.5f, 8.5f);
        ASSERT_TRUE(box.seen(*game));
        box.alert = alert;
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            rng.seed(seed);
            const Vec2 want = pickFleeCell(16 - alert, box.position, game->playerPosition());
            rng.seed(seed);
            box.retarget(*game);
            EXPECT_EQ(cellAt(box.goal), cellAt(want)) << "alert " << alert << ", seed " << seed;
        }
    }
}

// The choosers draw cells (two draws of the generator each) until one fits; past a number
// of draws a condition no longer counts. With a condition no cell can meet, the cell chosen
// is the first free one drawn at or after that number.
TEST_F(ScorchpileTest, CellChoosersDropTheirConditionsAfterTheirDraws) {
    struct Case {
        const char* what;
        int kind;  // 0 out of view with every cell in view, 1 flee on the player, 2 flee with no range
        int lastDraw;
    } cases[] = {
        {"out of view", 0, 200},
        {"flee to the box's side", 1, 150},
        {"flee within range", 2, 300},
    };
    const Vec2 player{0.5f, 0.5f};
    for (const Case& c : cases) {
        newGame(true);
        placePlayer(player.x, player.y);
        if (c.kind == 0) {
            // Sight passes everywhere: every free cell is in view.
            for (int cx = 0; cx < kCells; ++cx)
                for (int cy = 0; cy < kCells; ++cy)
                    TCOD_map_set_properties(game->sightMap, cx, cy, true,
                                            TCOD_map_is_walkable(game->sightMap, cx, cy));
            TCOD_map_compute_fov(game->sightMap, 48, 48, kCells, true, FOV_PERMISSIVE_8);
            for (int cx = 0; cx < kCells; ++cx)
                for (int cy = 0; cy < kCells; ++cy)
                    ASSERT_TRUE(!cellFree(cx, cy) || game->inFov({cx, cy})) << cx << "," << cy;
        }
        const uint32_t seed = 77;
        rng.seed(seed);
        Vec2 got{};
        if (c.kind == 0) got = randomFreeCellOutOfView(*game, player);
        if (c.kind == 1) got = pickFleeCell(200, player, player);  // no cell lies beyond the box
        if (c.kind == 2) got = pickFleeCell(-1, {0.5f, 8.5f}, player);
        std::mt19937 draws(seed);
        Cell want{};
        for (int n = 1;; ++n) {
            want.x = static_cast<int>(draws() % 96);
            want.y = static_cast<int>(draws() % 96);
            if (n >= c.lastDraw && cellFree(want.x, want.y)) break;
        }
        EXPECT_EQ(cellAt(got), want) << c.what;
    }
}

TEST_F(ScorchpileTest, TouchingBoxesScores) {
    struct Case {
        const char* what;
        bool red;
        int32_t value, score, hurt;
        int32_t scoreAfter, valueAfter, hurtAfter, collectAfter;
        bool dying;
    } cases[] = {
        {"red at 1", true, 1, 0, 0, 10, 2, 0, 30, false},
        {"red at 9", true, 9, 50, 0, 140, 10, 0, 30, false},
        {"red at 10 dies", true, 10, 0, 0, 100, 10, 0, 0, true},
        {"red while hurt", true, 3, 40, 12, 40, 3, 12, 0, false},
        {"blue at 3", false, 3, 40, 0, 37, 4, 30, 0, false},
        {"blue never below 0", false, 3, 1, 0, 0, 4, 30, 0, false},
        {"blue while hurt", false, 3, 40, 12, 40, 3, 12, 0, false},
    };
    for (const Case& c : cases) {
        newGame(true);
        placePlayer(0.5f, 0.5f);
        ScorchpileBox& box = addBox(c.red, 0.5f, 1.5f);
        box.value = c.value;
        box.alert = 2;
        game->score = c.score;
        game->hurtTimer = c.hurt;
        const int32_t reds = game->redCount;
        box.touchPlayer(*game);
        EXPECT_EQ(game->score, c.scoreAfter) << c.what;
        EXPECT_EQ(box.value, c.valueAfter) << c.what;
        EXPECT_EQ(game->hurtTimer, c.hurtAfter) << c.what;
        EXPECT_EQ(game->collectTimer, c.collectAfter) << c.what;
        EXPECT_EQ(box.dying, c.dying) << c.what;
        EXPECT_EQ(game->redCount, reds - (c.dying ? 1 : 0)) << c.what;
        if (!c.red) {
            EXPECT_EQ(box.alert, 0) << c.what;  // a hit calms the blue box
        }
        if (c.dying) {
            EXPECT_FALSE(box.red);
        }
    }
}

TEST_F(ScorchpileTest, ABlueHitKnocksThePlayerAwayAndAZeroOffsetDoesNot) {
    newGame(true);
    placePlayer(0.5f, 0.5f);
    ScorchpileBox& box = addBox(false, 0.5f, 1.5f);
    box.touchPlayer(*game);
    EXPECT_NEAR(game->knockBack.x, 0, 1e-6f);
    EXPECT_NEAR(game->knockBack.y, -0.3f, 1e-6f);
    EXPECT_EQ(box.boostTimer, 50);

    newGame(true);
    placePlayer(0.5f, 0.5f);
    ScorchpileBox& onTop = addBox(false, 0.5f, 0.5f);
    onTop.touchPlayer(*game);
    EXPECT_EQ(game->hurtTimer, 30);
    EXPECT_FLOAT_EQ(game->knockBack.x, 0);
    EXPECT_FLOAT_EQ(game->knockBack.y, 0);
    game->update();
    EXPECT_FALSE(std::isnan(game->camera.position.x));
    EXPECT_FALSE(std::isnan(game->camera.position.y));
}

TEST_F(ScorchpileTest, ContactNeedsABoxWithinTheRootOfThreeAndNoCollectRunning) {
    struct Case {
        float distance;
        int32_t collect;
        bool touched;
    } cases[] = {{1.7f, 0, true}, {1.75f, 0, false}, {0.5f, 0, true}, {0.5f, 5, false}};
    for (const Case& c : cases) {
        newGame(true);
        placePlayer(0.5f, 0.5f);
        ScorchpileBox& box = addBox(true, 0.5f + c.distance, 0.5f);
        game->collectTimer = c.collect;
        box.update(*game);
        EXPECT_EQ(game->score, c.touched ? 10 : 0) << c.distance << " / " << c.collect;
    }
}

TEST_F(ScorchpileTest, BoxesAreBornOutOfSight) {
    newGame(true);
    placePlayer(0.5f, 0.5f);
    for (int i = 0; i < 20; ++i) {
        auto box = std::make_unique<ScorchpileBox>(*game, i % 2 == 0);
        game->computeFov();
        EXPECT_FALSE(box->seen(*game)) << i;
        EXPECT_TRUE(cellFree(box->cell().x, box->cell().y));
        EXPECT_FALSE(TCOD_map_is_walkable(game->sightMap, box->cell().x, box->cell().y));
        game->boxes.push_back(std::move(box));
    }
    EXPECT_EQ(game->redCount, 10);
    EXPECT_EQ(game->blueCount, 10);
    game->boxes.clear();
    EXPECT_EQ(game->redCount, 0);
    EXPECT_EQ(game->blueCount, 0);
}

TEST_F(ScorchpileTest, WalkersCutCornersOnlyOverOpenFloor) {
    struct Case {
        const char* what;
        Vec2 from, goal, step;
    } cases[] = {
        {"open corner", {0.5f, 4.5f}, {1.5f, 5.5f}, {1.5f, 5.5f}},
        {"corner on a block", {3.5f, 0.5f}, {4.5f, -0.5f}, {3.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        newGame(true);
        placePlayer(-10.5f, 0.5f);
        ScorchpileBox& box = addBox(true, c.from.x, c.from.y);
        box.goal = c.goal;
        box.update(*game);
        EXPECT_FLOAT_EQ(box.stepTarget.x, c.step.x) << c.what;
        EXPECT_FLOAT_EQ(box.stepTarget.y, c.step.y) << c.what;
    }
}

TEST_F(ScorchpileTest, BoxesWalkTowardTheirStepAtTheirSpeed) {
    struct Case {
        bool red;
        int32_t alert, boost;
        float speed;
    } cases[] = {{true, 0, 0, 0.05f}, {true, 2, 0, 0.068f}, {false, 2, 0, 0.062f},
                 {true, 0, 5, 0.08f}, {false, 3, 5, 0.098f}};
    for (const Case& c : cases) {
        newGame(true);
        placePlayer(-10.5f, 0.5f);
        ScorchpileBox& box = addBox(c.red, 0.5f, 0.5f);
        box.stepTarget = {0.5f, 1.5f};
        box.alert = c.alert;
        box.boostTimer = c.boost + 1;  // the tick takes one off first
        box.update(*game);
        EXPECT_NEAR(box.position.y, 0.5f + c.speed, 1e-6f) << c.red << " " << c.alert;
    }
}

// A boost runs out one tick at a time: the tick takes one off before the step, so a box
// given N ticks of boost walks N - 1 steps at 0.08 and then at 0.05.
TEST_F(ScorchpileTest, ABoostRunsOutOneTickAtATime) {
    struct Case {
        int32_t boost;
        int boostedSteps;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {25, 24}, {50, 49}};
    for (const Case& c : cases) {
        newGame(true);
        placePlayer(-10.5f, 0.5f);
        ScorchpileBox& box = addBox(true, 0.5f, 0.5f);
        box.stepTarget = {0.5f, 8.5f};  // open floor, farther than the steps reach
        box.boostTimer = c.boost;
        int boosted = 0;
        for (int t = 0; t < c.boost + 3; ++t) {
            const float before = box.position.y;
            box.update(*game);
            const float step = box.position.y - before;
            if (std::fabs(step - 0.08f) < 1e-4f) {
                ++boosted;
                EXPECT_EQ(boosted, t + 1) << c.boost << ": boosted steps come first";
            } else {
                EXPECT_NEAR(step, 0.05f, 1e-4f) << c.boost << ", tick " << t;
            }
        }
        EXPECT_EQ(boosted, c.boostedSteps) << c.boost;
    }
}

TEST_F(ScorchpileTest, ACalmUnseenSurplusBoxLeavesAtThePathsEnd) {
    newGame(true);
    placePlayer(0.5f, 0.5f);
    game->tickCount = 3600;  // phase 3: three red wanted
    for (int i = 0; i < 3; ++i) addBox(true, -30.5f + i * 2, -40.5f);
    ScorchpileBox& box = addBox(true, 1.5f, 30.5f);  // behind the wall at y 16
    ASSERT_FALSE(box.seen(*game));
    box.update(*game);  // at its step, and the path to its goal (where it is) is empty
    EXPECT_TRUE(box.leaving);
    for (int i = 0; i < 60 && !box.gone; ++i) box.update(*game);
    EXPECT_TRUE(box.gone);
    EXPECT_FLOAT_EQ(box.position.y, 30.5f);  // it did not move

    // Not surplus: a new goal instead.
    game->tickCount = 0;  // five red wanted
    ScorchpileBox& kept = addBox(true, 1.5f, 34.5f);
    kept.update(*game);
    EXPECT_FALSE(kept.leaving);
}

// A leaving box is gone on the tick its oldest trail point lies less than 1 from it
// (squared distance below 1), and stays while it lies farther.
TEST_F(ScorchpileTest, ALeavingBoxIsGoneWithinOneOfItsOldestTrailPoint) {
    struct Case {
        float distance;
        bool gone;
    } const cases[] = {{0.5f, true}, {0.95f, true}, {1.05f, false}, {1.9f, false}};
    for (const Case& c : cases) {
        newGame(true);
        placePlayer(-10.5f, 0.5f);
        ScorchpileBox& box = addBox(true, 0.5f, 0.5f);
        box.leaving = true;
        box.trailTimer = 5;  // no trail point taken or eaten this tick
        box.trail = {{0.5f, 0.5f}, {0.5f + c.distance, 0.5f}};
        box.update(*game);
        EXPECT_EQ(box.gone, c.gone) << c.distance;
    }
}

TEST_F(ScorchpileTest, ADyingBoxStaysSolidUncountedAndAlertsBlueBoxesEvery400Ticks) {
    newGame(true);
    placePlayer(0.5f, 0.5f);
    ScorchpileBox& dying = addBox(true, 0.5f, 2.5f);
    dying.value = 10;
    dying.touchPlayer(*game);
    ASSERT_TRUE(dying.dying);
    EXPECT_EQ(game->redCount, 0);
    ScorchpileBox& blue = addBox(false, 2.5f, 4.5f);
    ASSERT_TRUE(blue.seen(*game));
    game->tickCount = 399;
    dying.update(*game);
    EXPECT_EQ(blue.alert, 0);
    game->tickCount = 400;
    dying.update(*game);
    EXPECT_EQ(blue.alert, 1);
    // Then not again until 800.
    for (uint32_t t = 401; t <= 800; ++t) {
        game->tickCount = t;
        dying.update(*game);
        EXPECT_EQ(blue.alert, t < 800 ? 1 : 2) << "tick " << t;
    }
    EXPECT_FLOAT_EQ(dying.position.y, 2.5f);
    // Still pushes the player out.
    const Vec2 p = pushOutOfBoxes(*game, {0.5f, 1.8f}, {0.5f, 2.2f});
    EXPECT_NEAR(p.y, 2.125f, 1e-5f);
    // The next beat replaces it.
    game->beat(0);
    EXPECT_EQ(game->redCount, 5);
}

TEST_F(ScorchpileTest, BeatsCalmUnseenBoxesAndKeepSeenBlueOnesChasing) {
    newGame(true);
    placePlayer(0.5f, 0.5f);
    ScorchpileBox& seenBlue = addBox(false, 0.5f, 8.5f);
    ScorchpileBox& hiddenBlue = addBox(false, 1.5f, 30.5f);
    ScorchpileBox& hiddenRed = addBox(true, 3.5f, 30.5f);
    game->tickCount = 12000;  // no births
    seenBlue.alert = hiddenBlue.alert = 5;
    hiddenRed.alert = 30;
    for (int i = 0; i < 60; ++i) game->beat(0);
    EXPECT_EQ(seenBlue.alert, 5);
    EXPECT_FLOAT_EQ(seenBlue.goal.y, 0.5f);  // chasing the player
    EXPECT_EQ(hiddenBlue.alert, 0);          // one in two beats
    EXPECT_GT(hiddenRed.alert, 0);           // one in twelve
    EXPECT_LT(hiddenRed.alert, 30);
}

TEST_F(ScorchpileTest, AnUnseenAlertedBoxCalmsOneBeatInTwelveWhenRedAndOneInTwoWhenBlue) {
    struct Case {
        bool red;
        int32_t oneIn;
    } cases[] = {{true, 12}, {false, 2}};
    const int32_t beats = 2400;
    for (const Case& c : cases) {
        newGame(true);
        placePlayer(0.5f, 0.5f);
        ScorchpileBox& hidden = addBox(c.red, 1.5f, 30.5f);
        ASSERT_FALSE(hidden.seen(*game));
        game->tickCount = 12000;  // no births
        hidden.alert = 100000;
        for (int i = 0; i < beats; ++i) game->beat(0);
        const double calmed = 100000 - hidden.alert, expected = static_cast<double>(beats) / c.oneIn;
        EXPECT_NEAR(calmed, expected, expected * 0.2) << (c.red ? "red" : "blue");
    }
}

TEST_F(ScorchpileTest, AWalkingBoxLeavesATrailPointEveryEighthTickAndKeepsForty) {
    newGame(true);
    placePlayer(0.5f, 0.5f);
    ScorchpileBox& box = addBox(true, 0.5f, 8.5f);
    box.stepTarget = {0.5f, 9.5f};  // a cell ahead: 20 ticks away at 0.05 a tick
    box.trail.clear();
    box.recordTrail();
    for (int tick = 1; tick <= 17; ++tick) {
        box.update(*game);
        EXPECT_EQ(box.trail.size(), 1u + tick / 8) << "tick " << tick;
    }
    // The newest first, and no more than 40: the oldest goes.
    for (int i = 0; i < 50; ++i) {
        box.position = {0.5f, 8.5f + 0.01f * static_cast<float>(i)};
        box.recordTrail();
    }
    ASSERT_EQ(box.trail.size(), 40u);
    EXPECT_FLOAT_EQ(box.trail.front().y, 8.5f + 0.01f * 49);
    EXPECT_FLOAT_EQ(box.trail.back().y, 8.5f + 0.01f * 10);
}

TEST_F(ScorchpileTest, ABoxWobblesAFiftiethATickAndADyingOneATenth) {
    struct Case {
        bool dying;
        float step;
    } cases[] = {{false, 0.02f}, {true, 0.1f}};
    for (const Case& c : cases) {
        newGame(true);
        placePlayer(0.5f, 0.5f);
        ScorchpileBox& box = addBox(true, 0.5f, 8.5f);
        box.dying = c.dying;
        box.pulse = 0;
        for (int tick = 0; tick < 25; ++tick) box.update(*game);
        EXPECT_NEAR(box.pulse, 25 * c.step, 1e-4f) << (c.dying ? "dying" : "alive");
    }
}

TEST_F(ScorchpileTest, AWholeGameRunsToItsEndWithTheCountsKept) {
    // A player that wanders with random keys and turns, through every phase to the end.
    Scorchpile& g = newGame();
    uint32_t ticks = 0;
    size_t mostBoxes = 0;
    while (!g.finished && ticks < 20000) {
        if (ticks % 30 == 0) {
            g.heldKeys.clear();
            const int32_t keys[] = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight};
            for (int32_t key : keys) {
                if (rng() % 3 == 0) g.keyDown(key, 0);
            }
            g.mouseMove(0, 0, static_cast<float>(static_cast<int>(rng() % 200) - 100), 0);
        }
        g.update();
        ++ticks;
        int red = 0, blue = 0;
        for (auto& box : g.boxes) {
            red += box->red;
            blue += !box->red && !box->dying;
            ASSERT_FALSE(std::isnan(box->position.x) || std::isnan(box->position.y));
            ASSERT_LE(box->trail.size(), 40u);
        }
        ASSERT_EQ(red, g.redCount) << "tick " << g.tickCount;
        ASSERT_EQ(blue, g.blueCount) << "tick " << g.tickCount;
        mostBoxes = std::max(mostBoxes, g.boxes.size());
        ASSERT_LT(std::fabs(g.camera.position.x), 48.0f);
        ASSERT_LT(std::fabs(g.camera.position.y), 48.0f);
        ASSERT_GE(g.score, 0);
    }
    EXPECT_TRUE(g.finished);
    EXPECT_GE(g.tickCount, 12000u);
    EXPECT_LE(ticks, 12000u);
    EXPECT_GE(mostBoxes, 20u);  // the last phase wants ten of each
}

TEST_F(ScorchpileTest, TheRadarFadesABoxInAndOutByFourHundredthsATick) {
    const struct {
        bool visible;
        float from;
        int ticks;
        float alpha;
    } cases[] = {
        {true, 0, 1, 0.04f},    {true, 0, 10, 0.4f},  {true, 0.98f, 3, 1.02f},  // stops once at 1 or more
        {true, 1, 5, 1},        {false, 1, 1, 0.96f}, {false, 1, 10, 0.6f},
        {false, 0.02f, 3, -0.02f}, {false, 0, 5, 0},
    };
    for (const auto& c : cases) {
        newGame(true);
        placePlayer(0.5f, 0.5f);
        ScorchpileBox& box = addBox(true, 1.5f, 30.5f);
        box.radarAlpha = c.from;
        for (int i = 0; i < c.ticks; ++i) {
            box.visible = c.visible;
            box.update(*game);
        }
        EXPECT_NEAR(box.radarAlpha, c.alpha, 1e-5f) << (c.visible ? "seen" : "unseen") << " from " << c.from
                                                     << " for " << c.ticks << " ticks";
    }
}
