#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/scales.h"
#include "engine/base/math_util.h"
#include "tests/album/album_fixture.h"
#include "engine/gfx/screen.h"

namespace {

class Vantry : public AlbumTest {
protected:
    std::unique_ptr<VantryBoiler> game;
    void SetUp() override {
        AlbumTest::SetUp();
        game = std::make_unique<VantryBoiler>(false);
        recordedNotes.clear();
        recordedSfx.clear();
    }
    void TearDown() override {
        game.reset();
        std::fill(std::begin(scopeRing), std::end(scopeRing), StereoFrame{});
        scopeIndex = 0;
        AlbumTest::TearDown();
    }
    // An empty field: no runner, no target, no particle.
    void clearField() {
        game->runners.clear();
        game->targets.clear();
        game->particles.clear();
    }
    VantryRunner& addRunner(float x, float y, int32_t type) {
        game->runners.emplace_back(x, y, type);
        return game->runners.back();
    }
    void setWall(float x) { std::fill(std::begin(game->bands), std::end(game->bands), x); }
    std::vector<int> sfxIds() const {
        std::vector<int> ids;
        for (const SfxCall& c : recordedSfx) ids.push_back(c.id);
        return ids;
    }
};

}  // namespace

// A particle's kind by its number, which the code's names stand for.
TEST(VantryParticleKinds, SparkEdgeFlashInvertingTriangleScreenTile) {
    EXPECT_EQ(kSpark, 0);
    EXPECT_EQ(kEdgeFlash, 1);
    EXPECT_EQ(kInvertingTriangle, 2);
    EXPECT_EQ(kScreenTile, 3);
}

TEST_F(Vantry, StartsWithOneRunnerAndAMatchingTarget) {
    ASSERT_EQ(game->runners.size(), 1u);
    ASSERT_EQ(game->targets.size(), 1u);
    const VantryRunner& r = game->runners.front();
    const VantryTarget& t = game->targets.front();
    EXPECT_EQ(r.type, 0);
    EXPECT_EQ(t.type, 0);
    // The target waits on the edge the runner heads for.
    EXPECT_EQ(t.side, r.fromLeft);
    EXPECT_EQ(r.x, r.fromLeft ? 0 : 1280);
    if (r.fromLeft) {
        EXPECT_GE(r.y, 512);
        EXPECT_LT(r.y, 924);
    } else {
        EXPECT_GE(r.y, 100);
        EXPECT_LT(r.y, 512);
    }
    EXPECT_EQ(clearMode, 2);
    EXPECT_EQ(game->readBackPixels.size(), 256u * 256 * 4);
    EXPECT_EQ(game->camera.direction.z, -1);
}

// Before play begins nothing flares, shows through or counts down: the background is
// black, no read-back overlay, no score on screen, no rainbow and its colours unturned; and
// until the mouse moves the read-back block sits at the lower left corner.
TEST_F(Vantry, NothingFlaresOrCountsDownBeforePlay) {
    for (float channel : game->background) EXPECT_EQ(channel, 0);
    EXPECT_EQ(game->feedbackAlpha, 0);
    EXPECT_EQ(game->scoreFlash, 0);
    EXPECT_EQ(game->rainbowAlpha, 0);
    EXPECT_EQ(game->rainbowShift, 0);
    EXPECT_EQ(game->pointerX, 0);
    EXPECT_EQ(game->pointerY, 0);
    int x0 = -1, y0 = -1;
    VantryBoiler::readBackOrigin(game->pointerX, game->pointerY, x0, y0);
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(y0, 0);
}

// Over many seeds the first runner starts on either edge: on the left at a height of 512 to
// 923, on the right at 100 to 511; its target anywhere from 100 to 923.
TEST_F(Vantry, TheFirstRunnersHeightDependsOnItsEdge) {
    struct Range { float low = 2000, high = -1; int count = 0; } left, right, target;
    auto take = [](Range& r, float y) {
        r.low = std::min(r.low, y);
        r.high = std::max(r.high, y);
        r.count += 1;
    };
    for (int seed = 0; seed < 200; ++seed) {
        rng.seed(seed);
        game = std::make_unique<VantryBoiler>(false);
        const VantryRunner& r = game->runners.front();
        take(r.fromLeft ? left : right, r.y);
        take(target, game->targets.front().y);
    }
    const struct { const char* what; const Range& got; float low, high; } cases[] = {
        {"left runner", left, 512, 923}, {"right runner", right, 100, 511}, {"target", target, 100, 923},
    };
    for (const auto& c : cases) {
        EXPECT_GT(c.got.count, 40) << c.what;
        EXPECT_GE(c.got.low, c.low) << c.what;
        EXPECT_LE(c.got.high, c.high) << c.what;
        // 200 draws come within 60 of either end.
        EXPECT_LT(c.got.low, c.low + 60) << c.what;
        EXPECT_GT(c.got.high, c.high - 60) << c.what;
    }
}

TEST_F(Vantry, ConstructorPlaysTheRunnerChimeAndTheOpeningChord) {
    recordedSfx.clear();
    recordedNotes.clear();
    VantryBoiler second(false);
    EXPECT_EQ(sfxIds(), std::vector<int>{26});
    ASSERT_EQ(recordedNotes.size(), 1u);
    EXPECT_EQ(recordedNotes[0].instrument, 42);
    EXPECT_TRUE(recordedNotes[0].quantise);
    EXPECT_FLOAT_EQ(recordedNotes[0].volume, 0.08f);
}

TEST_F(Vantry, DestructorPutsTheClearModeBack) {
    game.reset();
    EXPECT_EQ(clearMode, 0);
}

TEST_F(Vantry, WallRunsThroughTheSixControlPoints) {
    const float b[6] = {100, 300, 500, 700, 900, 1100};
    std::copy(b, b + 6, game->bands);
    struct Case { float y, x; } cases[] = {
        {0, 100},     {102.4f, 200}, {204.8f, 300}, {819.2f, 900},
        {1000, 1076.5625f}, {1024, 1100}, {5000, 1100},
        {-204.8f, -100},  // below the floor: the line through points 0 and 1
    };
    for (const Case& c : cases) EXPECT_NEAR(game->wallX(c.y), c.x, 0.01f) << "y " << c.y;
}

TEST_F(Vantry, WallRelaxesInPlaceWithEndPointsAsTheirOwnNeighbours) {
    clearField();
    const float b[6] = {200, 1000, 0, 0, 0, 400};
    std::copy(b, b + 6, game->bands);
    game->update();
    const float b0 = 200 * 0.99f + 200 * 0.005f + 1000 * 0.005f;  // its own value stands in on the left
    const float b1 = 1000 * 0.99f + b0 * 0.005f;            // sees the new b0
    const float b2 = b1 * 0.005f;                            // sees the new b1
    const float b3 = b2 * 0.005f, b4 = b3 * 0.005f + 400 * 0.005f;
    const float b5 = 400 * 0.99f + b4 * 0.005f + 400 * 0.005f;
    const float expected[6] = {b0, b1, b2, b3, b4, b5};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(game->bands[i], expected[i], 1e-3f) << i;
}

TEST_F(Vantry, MouseDragsTheControlPointOfItsStrip) {
    struct Case { float width, height, x, y; int band; float value; } cases[] = {
        {1280, 1024, 300, 0, 0, 300},     {1280, 1024, 300, 170, 0, 300},
        {1280, 1024, 300, 171, 1, 300},   {1280, 1024, 300, 1023, 5, 300},
        {1280, 1024, 300, 1024, 5, 300},  {1280, 1024, 300, -200, 0, 300},
        {1920, 1080, 960, 540, 3, 640},   {640, 480, 640, 100, 1, 1280},
    };
    for (const Case& c : cases) {
        setScreenSize(c.width, c.height);
        setWall(-1);
        game->mouseMove(c.x, c.y, 0, 0);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(game->bands[i], i == c.band ? c.value : -1) << "y " << c.y << " band " << i;
        }
        EXPECT_FLOAT_EQ(game->pointerX, c.x / (c.width / 1280));
        EXPECT_FLOAT_EQ(game->pointerY, c.y / (c.height / 1024));
    }
}

TEST_F(Vantry, ReadBackBlockStaysOnScreen) {
    struct Case { float px, py; int x0, y0; } cases[] = {
        {0, 0, 0, 0}, {640, 512, 512, 384}, {1280, 1024, 1024, 768}, {5000, -50, 1024, 0},
    };
    for (const Case& c : cases) {
        int x0, y0;
        VantryBoiler::readBackOrigin(c.px, c.py, x0, y0);
        EXPECT_EQ(x0, c.x0);
        EXPECT_EQ(y0, c.y0);
    }
}

TEST_F(Vantry, RunnersClimbRightOfTheWallAndSinkLeftOfIt) {
    struct Case { float x; int type; float wall, dx, dy; } cases[] = {
        {100, 0, 50, 1.4f, 1.4f},     {100, 2, 300, 1.6f, -1.4f},  {100, 1, 100, 1.4f, 1.4f},
        {1000, 1, 640, -1.4f, 1.4f},  {1000, 2, 1200, -1.6f, -1.4f},
    };
    for (const Case& c : cases) {
        clearField();
        setWall(c.wall);
        VantryRunner& r = addRunner(c.x, 500, c.type);
        game->updateRunner(r);
        EXPECT_FLOAT_EQ(r.x, c.x + c.dx) << c.x << " wall " << c.wall;
        EXPECT_FLOAT_EQ(r.y, 500 + c.dy) << c.x << " wall " << c.wall;
    }
}

TEST_F(Vantry, HeadingTurnsTheShortWayAtMostOneHundredthPerTick) {
    clearField();
    setWall(50);
    VantryRunner& r = addRunner(100, 500, 0);  // from the left, climbing: aims at 5π/4
    game->updateRunner(r);
    EXPECT_NEAR(r.heading, 3 * kPi / 4 + 0.01f, 1e-5f);
    for (int i = 0; i < 200; ++i) game->updateRunner(r);
    EXPECT_NEAR(r.heading, 5 * kPi / 4, 1e-5f);
}

TEST_F(Vantry, TrailKeepsTheEighteenLatestCellCrossings) {
    clearField();
    setWall(-10000);  // climbing: crosses a cell about every 11 ticks
    VantryRunner& r = addRunner(100.5f, 100.5f, 0);
    game->updateRunner(r);  // (100.5, 100.5) to (101.9, 101.9): cell 6 stays cell 6
    EXPECT_TRUE(r.trail.empty());
    r.x = 111.5f;  // the next step reaches 112.9: cell 7
    Vec2 before{r.x, r.y};
    game->updateRunner(r);
    ASSERT_EQ(r.trail.size(), 1u);
    EXPECT_EQ(r.trail.back().x, before.x);
    EXPECT_EQ(r.trail.back().y, before.y);
    for (int i = 0; i < 400; ++i) {
        before = {r.x, r.y};
        const Vec2 newest = r.trail.back();
        game->updateRunner(r);
        // A new point is always the position the runner just left.
        if (r.trail.back().x != newest.x) {
            EXPECT_EQ(r.trail.back().x, before.x);
        }
        ASSERT_LE(r.trail.size(), 18u);
    }
    EXPECT_EQ(r.trail.size(), 18u);
    // Oldest first, each a later point than the one before.
    for (size_t i = 1; i < r.trail.size(); ++i) EXPECT_GT(r.trail[i].x, r.trail[i - 1].x);
}

TEST_F(Vantry, ARunnerScoresAtTheFirstMatchingTargetWithinEightyUnits) {
    struct Target { bool side; float y; int type; };
    struct Case { const char* name; std::vector<Target> targets; int scored; } cases[] = {
        {"match", {{true, 520, 0}}, 0},
        {"first of two", {{true, 450, 0}, {true, 500, 0}}, 0},
        {"wrong type", {{true, 500, 1}, {true, 560, 0}}, 1},
        {"wrong side", {{false, 500, 0}}, -1},
        {"just inside", {{true, 501.4f + 79.9f, 0}}, 0},
        {"just outside", {{true, 501.4f - 80.1f, 0}}, -1},
    };
    for (const Case& c : cases) {
        clearField();
        setWall(0);
        VantryRunner& r = addRunner(100, 500, 0);
        r.x = 1259;  // one step from the scoring line
        for (const Target& t : c.targets) game->targets.push_back({t.side, false, t.y, t.type});
        recordedSfx.clear();
        game->updateRunner(r);
        int index = 0, scored = -1;
        for (const VantryTarget& t : game->targets) {
            if (t.hit) {
                EXPECT_EQ(scored, -1) << c.name << ": only one target scores";
                scored = index;
            }
            ++index;
        }
        EXPECT_EQ(scored, c.scored) << c.name;
        EXPECT_EQ(r.dead, c.scored >= 0) << c.name;
        EXPECT_EQ(game->score, c.scored >= 0 ? 1 : 0) << c.name;
        game->score = 0;
    }
}

TEST_F(Vantry, ScoringFlashesSparksAndStartsTheDrums) {
    clearField();
    setWall(0);
    addRunner(100, 500, 1).x = 1259;
    game->targets.push_back({true, false, 500, 1});
    recordedSfx.clear();
    game->update();
    EXPECT_TRUE(game->runners.empty());
    EXPECT_TRUE(game->targets.empty());  // removed by the same update
    EXPECT_EQ(game->particles.size(), 51u);
    for (const VantryParticle& p : game->particles) {
        EXPECT_EQ(p.kind, kSpark);
        EXPECT_EQ(p.type, 1);
        const float speed = std::hypot(p.vx, p.vy);
        EXPECT_GE(speed, 2 - 1e-4f);
        EXPECT_LE(speed, 6 + 1e-4f);
    }
    EXPECT_EQ(game->score, 1);
    EXPECT_FLOAT_EQ(game->scoreFlash, 99);
    EXPECT_NEAR(game->feedbackAlpha, 0.175f, 1e-6f);
    EXPECT_NEAR(game->background[0], 0.96f - 0.025f, 1e-6f);
    EXPECT_EQ(vantryDrumBeats, 4);
    ASSERT_EQ(sfxIds(), std::vector<int>{24});
    EXPECT_EQ(recordedSfx[0].degree, 0);
    EXPECT_NEAR(recordedSfx[0].x, 1260.4f, 1e-3f);
}

TEST_F(Vantry, TwoRunnersCanScoreTheSameTargetInOneTick) {
    clearField();
    setWall(0);
    addRunner(100, 500, 0).x = 1259;
    addRunner(100, 510, 0).x = 1259;
    game->targets.push_back({true, false, 505, 0});
    game->update();
    EXPECT_EQ(game->score, 2);
    EXPECT_TRUE(game->runners.empty());
}

TEST_F(Vantry, ScoreFlashSoundsDegreesZeroOneTwoOverFiftyTicks) {
    clearField();
    setWall(0);
    addRunner(100, 500, 0).x = 1259;
    game->targets.push_back({true, false, 500, 0});
    std::vector<std::pair<int, int>> hits;  // (tick, degree)
    for (int tick = 0; tick < 120; ++tick) {
        recordedSfx.clear();
        game->update();
        for (const SfxCall& c : recordedSfx) {
            if (c.id == 24) hits.emplace_back(tick, c.degree);
        }
    }
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{0, 0}, {24, 1}, {49, 2}}));
    EXPECT_EQ(game->scoreFlash, 0);
}

TEST_F(Vantry, RunnersLeavingTheFieldDieWithAFlashFacingIn) {
    struct Case { float x, y; bool fromLeft; float angle; } cases[] = {
        {-9, 500, false, kPi / 2},      {500, -9, true, kPi},
        {1289, 500, true, 3 * kPi / 2}, {500, 1033, true, 0},
        {-9, -9, false, kPi / 2},  // the left edge is tested first
    };
    for (const Case& c : cases) {
        clearField();
        // Wall far right: everything sinks; far left: everything climbs.
        setWall(c.y > 1000 ? -10000 : 10000);
        VantryRunner& r = addRunner(c.fromLeft ? 0 : 1280, 500, 2);
        r.x = c.x;
        r.y = c.y;
        recordedSfx.clear();
        game->background[0] = game->background[1] = game->background[2] = 0;
        game->feedbackAlpha = 0;
        game->update();
        EXPECT_TRUE(game->runners.empty()) << c.x << "," << c.y;
        ASSERT_EQ(game->particles.size(), 1u);
        EXPECT_EQ(game->particles.front().kind, kEdgeFlash);
        EXPECT_FLOAT_EQ(game->particles.front().angle, c.angle) << c.x << "," << c.y;
        EXPECT_EQ(sfxIds(), std::vector<int>{25});
        EXPECT_NEAR(game->feedbackAlpha, 0.475f, 1e-6f);
        EXPECT_NEAR(game->background[1], 0.61f - 0.025f, 1e-6f);
        EXPECT_EQ(game->score, 0);
    }
}

TEST_F(Vantry, ARunnerWithoutATargetCrossesTheFarEdgeAndDies) {
    clearField();
    setWall(0);
    addRunner(1250, 500, 0).fromLeft = true;
    game->targets.push_back({false, false, 500, 0});  // on the wrong edge
    int ticks = 0;
    while (!game->runners.empty() && ticks < 100) {
        game->update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 29);  // 1250 + 29 × 1.4 is past 1290
    EXPECT_EQ(game->score, 0);
    EXPECT_FALSE(game->targets.front().hit);
}

TEST_F(Vantry, ParticlesFadeByKind) {
    clearField();
    struct Case { int kind; float life; } cases[] = {
        {kSpark, 0.99f}, {kEdgeFlash, 0.996f}, {kInvertingTriangle, 0.992f}, {kScreenTile, 0.996f},
    };
    for (const Case& c : cases) {
        VantryParticle p{c.kind, 10, 20};
        p.vx = 3;
        p.vy = -2;
        game->particles.push_back(p);
    }
    game->update();
    ASSERT_EQ(game->particles.size(), 4u);
    auto p = game->particles.begin();
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(p->life, c.life) << c.kind;
        EXPECT_EQ(p->x, c.kind == kSpark ? 13 : 10) << "only sparks move";
        ++p;
    }
    game->particles.front().life = 0.005f;
    game->update();
    EXPECT_EQ(game->particles.size(), 3u);  // gone as soon as its life runs out
}

TEST_F(Vantry, FadesRunOncePerTick) {
    clearField();
    game->background[0] = 0.01f;
    game->scopeGrid[3][4] = 0.5f;
    vantryTraceTicks = 30;
    game->update();
    EXPECT_NEAR(game->background[0], -0.015f, 1e-6f);  // no clamp
    EXPECT_EQ(game->background[1], 0);
    EXPECT_FLOAT_EQ(game->scopeGrid[3][4], 0.4875f);
    EXPECT_EQ(game->scopeGrid[0][0], 0);
    EXPECT_EQ(vantryTraceTicks, 29);
    EXPECT_EQ(game->rainbowAlpha, 0);  // only in the rainbow stage
    vantryStage = 12;
    game->update();
    EXPECT_FLOAT_EQ(game->rainbowAlpha, 0.0005f);
}

TEST_F(Vantry, FindTargetNearNarrowsWithEachTry) {
    clearField();
    game->targets.push_back({true, true, 500, 2});  // hit or not, any type counts
    struct Case { bool side; float y; int tries; bool near; } cases[] = {
        {true, 599, 0, true},  {true, 600, 0, false}, {true, 401, 0, true},
        {true, 519, 8, true},  {true, 520, 8, false}, {false, 500, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game->findTargetNear(c.side, c.y, c.tries), c.near) << c.y << " " << c.tries;
    }
}

TEST_F(Vantry, SpawnsKeepATargetForEveryRunner) {
    clearField();
    vantryStage = 8;  // a runner every 4 beats, type 2
    for (int b = 513; b < 576; ++b) {
        game->beat(b);
        for (bool side : {false, true}) {
            const auto runners = std::count_if(game->runners.begin(), game->runners.end(),
                                               [&](auto& r) { return r.fromLeft == side; });
            const auto targets = std::count_if(game->targets.begin(), game->targets.end(),
                                               [&](auto& t) { return t.side == side; });
            EXPECT_EQ(runners, targets) << "beat " << b;
        }
    }
    EXPECT_EQ(game->runners.size(), 15u);
    for (const VantryRunner& r : game->runners) {
        EXPECT_EQ(r.type, 2);
        EXPECT_EQ(r.x, r.fromLeft ? 0 : 1280);
        EXPECT_GE(r.y, 100);
        EXPECT_LE(r.y, 923);
    }
}

TEST_F(Vantry, TheScriptFinishesAtBeat832) {
    for (int b = 1; b < 832; ++b) {
        game->beat(b);
        ASSERT_FALSE(game->finished) << b;
        ASSERT_EQ(vantryStage, b / 64) << b;
        if (b % 64 == 0) game->particles.clear();
    }
    const size_t runners = game->runners.size();
    game->beat(832);
    EXPECT_TRUE(game->finished);
    EXPECT_EQ(vantryStage, 13);
    EXPECT_EQ(vantryStageEvent(vantryStage), -1);
    EXPECT_EQ(game->runners.size(), runners);  // the final beat spawns nothing
}

TEST_F(Vantry, StageEventsOnEntry) {
    clearField();
    vantryStage = 8;
    game->beat(576);  // stage 9, event 4
    EXPECT_EQ(vantryStage, 9);
    EXPECT_EQ(vantryDrumBeats, 32);

    // Stage 10 follows event 4: every target goes but the first fitting each runner.
    clearField();
    addRunner(0, 500, 0);
    addRunner(1280, 500, 1);
    game->targets.push_back({true, false, 200, 1});   // wrong side for both
    game->targets.push_back({false, false, 300, 0});  // wrong side for both
    game->targets.push_back({true, false, 400, 0});   // the first for runner 0
    game->targets.push_back({true, false, 600, 0});   // a second for runner 0
    game->targets.push_back({false, false, 700, 1});  // the first for runner 1
    game->beat(640);
    EXPECT_EQ(vantryStage, 10);
    std::vector<bool> hit;
    for (const VantryTarget& t : game->targets) hit.push_back(t.hit);
    hit.resize(5);  // the beat's own spawn may have added one
    EXPECT_EQ(hit, (std::vector<bool>{true, true, false, true, false}));
    EXPECT_EQ(vantryDrumBeats, 3);

    // Stage 11 follows event 5: nothing is cleared.
    clearField();
    addRunner(0, 500, 0);
    game->targets.push_back({false, false, 300, 0});
    game->beat(704);
    EXPECT_EQ(vantryStage, 11);
    EXPECT_FALSE(game->targets.front().hit);

    // Stage 12: the long rising note.
    recordedNotes.clear();
    const float savedFrequency = noteFrequencies[3];
    noteFrequencies[3] = 103;  // the table is empty until the audio starts
    game->beat(768);
    noteFrequencies[3] = savedFrequency;
    EXPECT_EQ(vantryStage, 12);
    ASSERT_FALSE(recordedNotes.empty());
    const NoteCall& n = recordedNotes.front();
    EXPECT_EQ(n.instrument, 4);
    EXPECT_FALSE(n.quantise);
    EXPECT_EQ(n.attack, 705600u);
    EXPECT_EQ(n.hold, 0u);
    EXPECT_EQ(n.release, 11025u);
    EXPECT_FLOAT_EQ(n.volume, 0.05f);
    // Three octaves above the scale's first pitch class (this game's scale starts at 3).
    EXPECT_FLOAT_EQ(n.frequency, 8 * 103.0f);
}

TEST_F(Vantry, ScopeGridIsDrawnFromTheBottomAndMirroredFromTheTop) {
    clearField();
    for (StereoFrame& f : scopeRing) f = {512, 512};  // (512 + 512) × 8 / 4096 = 2
    for (int i = 0; i < 32; ++i) scopeRing[(4990 + 32 + i) % kScopeLength] = {-1536, -1536};  // row 6
    scopeIndex = 4990;
    vantryStage = 8;  // event 3: cells at full value
    game->beat(513);
    for (int i = 0; i < 32; ++i) {
        for (int j = 0; j < 32; ++j) {
            const bool lit = j == 2 || j == 31 - 6;
            EXPECT_EQ(game->scopeGrid[i][j], lit ? 1 : 0) << i << "," << j;
        }
    }
}

// The stage script, row by row: how often runners come, which colour types, and the event.
// Each row is entered at its first beat (a multiple of 64), which also spawns; then the
// next spawn comes one interval later and none in between.
TEST_F(Vantry, StageScriptRows) {
    struct Row { int32_t interval, baseType, typeRange, event; } rows[] = {
        {64, 0, 1, 0}, {64, 1, 1, 0}, {32, 0, 2, 0}, {16, 0, 2, 0}, {32, 0, 2, 1},
        {16, 0, 3, 0}, {8, 0, 3, 2},  {8, 2, 1, 2},  {4, 2, 1, 3},  {16, 0, 2, 4},
        {16, 0, 2, 5}, {8, 0, 3, 5},  {64, 2, 1, 6},
    };
    for (int32_t s = 0; s < 13; ++s) {
        const Row& row = rows[s];
        EXPECT_EQ(vantryStageEvent(s), row.event) << "stage " << s;
        if (s == 0) continue;  // entered at start, not by a beat: it never spawns
        std::vector<int32_t> typesSeen;
        for (int trial = 0; trial < 24; ++trial) {
            clearField();
            rng.seed(static_cast<uint32_t>(100 + trial));
            vantryStage = s - 1;
            game->beat(64 * s);
            ASSERT_EQ(vantryStage, s);
            ASSERT_EQ(game->runners.size(), 1u) << "stage " << s;
            typesSeen.push_back(game->runners.front().type);
            if (trial > 0) continue;
            for (int32_t b = 64 * s + 1; b < 64 * s + std::min(row.interval, 64); ++b) game->beat(b);
            EXPECT_EQ(game->runners.size(), 1u) << "stage " << s << ": spawned before its interval";
            if (row.interval < 64) {
                game->beat(64 * s + row.interval);
                EXPECT_EQ(game->runners.size(), 2u) << "stage " << s << ": no spawn after its interval";
            }
        }
        for (int32_t t = 0; t < 3; ++t) {
            const bool inRange = t >= row.baseType && t < row.baseType + row.typeRange;
            const bool seen = std::count(typesSeen.begin(), typesSeen.end(), t) > 0;
            EXPECT_EQ(seen, inRange) << "stage " << s << " type " << t;
        }
        vantryDrumBeats = 0;
        game->particles.clear();
    }
}

// A scored runner flares the background by its type's first colour, one that leaves the
// field by its second.
TEST_F(Vantry, HitsAndDeathsFlareTheBackgroundInTheirTypesColours) {
    struct Case { int32_t type; float first[3], second[3]; } cases[] = {
        {0, {0.24f, 0.92f, 0.51f}, {0.14f, 0.72f, 0.86f}},
        {1, {0.96f, 0.36f, 0.86f}, {0.43f, 0.09f, 0.42f}},
        {2, {0.92f, 0.83f, 0.43f}, {0.84f, 0.61f, 0.11f}},
    };
    for (const Case& c : cases) {
        for (bool scores : {true, false}) {
            clearField();
            setWall(0);
            std::fill(std::begin(game->background), std::end(game->background), 0.025f);
            addRunner(100, 500, c.type).x = scores ? 1259 : 1289;
            if (scores) game->targets.push_back({true, false, 500, c.type});
            game->update();
            ASSERT_TRUE(game->runners.empty()) << c.type;
            const float* want = scores ? c.first : c.second;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(game->background[k], want[k], 1e-6f) << "type " << c.type << (scores ? " hit" : " death");
            }
            ASSERT_FALSE(game->particles.empty());
            EXPECT_EQ(game->particles.front().type, c.type);
        }
    }
}

// Every beat lifts one background channel by the bump of the stage's event.
TEST_F(Vantry, BeatsBumpTheBackgroundByTheStagesEvent) {
    const struct { int32_t stage; float bump; } cases[] = {
        {0, 0.3f}, {4, 0.8f}, {6, 0.3f}, {8, 0.4f}, {9, 0.5f}, {10, 0.4f}, {12, 0.3f},
    };
    for (const auto& c : cases) {
        clearField();
        vantryStage = c.stage;
        std::fill(std::begin(game->background), std::end(game->background), 0.0f);
        game->beat(64 * c.stage + 3);  // not a stage's first beat; no interval divides it
        EXPECT_NEAR(game->background[0] + game->background[1] + game->background[2], c.bump, 1e-6f)
            << "stage " << c.stage;
        vantryDrumBeats = 0;
    }
}

// A hit fans 51 sparks out around the runner's heading: 17 directions 0.3 apart, three
// sparks each jittered by -0.05, 0 or 0.05, each at 4 times a factor from 0.5 to 1.5 in
// steps of 0.005. Over a few hits the factors reach both ends.
TEST_F(Vantry, SparksFanOutAroundTheHeading) {
    const float heading = 5 * kPi / 4;  // where a climbing runner from the left aims: no turn
    float lowest = 10, highest = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        rng.seed(seed);
        clearField();
        setWall(0);
        VantryRunner& r = addRunner(100, 500, 0);
        r.x = 1259;
        r.heading = heading;
        game->targets.push_back({true, false, 500, 0});
        game->updateRunner(r);
        ASSERT_EQ(game->particles.size(), 51u);
        int n = 0;
        for (const VantryParticle& p : game->particles) {
            const int i = n++ / 3;
            const float k = std::hypot(p.vx, p.vy) / 4;
            lowest = std::min(lowest, k);
            highest = std::max(highest, k);
            const float steps = (k - 1) / 0.005f;
            EXPECT_NEAR(steps, std::round(steps), 0.02f) << "factor " << k;
            // (vx, vy) = 4k (-sin a, cos a)
            float off = std::atan2(-p.vx, p.vy) - heading - static_cast<float>(i - 8) * 0.3f;
            off = std::remainder(off, 2 * kPi);
            const float jitter = std::round(off / 0.05f) * 0.05f;
            EXPECT_NEAR(off, jitter, 1e-3f) << "spark " << n - 1;
            EXPECT_LE(std::abs(jitter), 0.05f + 1e-4f) << "spark " << n - 1;
        }
    }
    EXPECT_GE(lowest, 0.5f - 1e-4f);
    EXPECT_LT(lowest, 0.52f);
    EXPECT_LE(highest, 1.5f + 1e-4f);
    EXPECT_GT(highest, 1.48f);
}

// Screen tiles of the event-4 stage come turned by a whole number of degrees from -5 to 5.
TEST_F(Vantry, ScreenTilesTurnByMinusFiveToFiveDegrees) {
    vantryStage = 9;
    std::vector<float> angles;
    for (int b = 577; b < 577 + 900; ++b) {
        if (b % 64 == 0) continue;  // stays in the stage
        clearField();
        game->beat(b);
        for (const VantryParticle& p : game->particles) {
            if (p.kind == kScreenTile) angles.push_back(p.angle);
        }
    }
    ASSERT_GT(angles.size(), 60u);
    for (float a : angles) {
        EXPECT_EQ(a, std::round(a));
        EXPECT_GE(a, -5);
        EXPECT_LE(a, 5);
    }
    EXPECT_EQ(*std::min_element(angles.begin(), angles.end()), -5);
    EXPECT_EQ(*std::max_element(angles.begin(), angles.end()), 5);
}

// The value a beat writes into the scope grid: 1 for events 3 and 4, (rainbowAlpha + 1) /
// 4 in the rainbow stage, nothing for event 5.
TEST_F(Vantry, ScopeCellsTakeTheStagesValue) {
    const struct { int32_t stage; float rainbowAlpha, value; } cases[] = {
        {8, 0, 1}, {9, 0, 1}, {10, 0, 0}, {12, 0, 0.25f}, {12, 0.6f, 0.4f}, {12, 1, 0.5f},
    };
    for (StereoFrame& f : scopeRing) f = {512, 512};  // row 2, mirrored to row 29
    for (const auto& c : cases) {
        clearField();
        for (auto& column : game->scopeGrid) std::fill(std::begin(column), std::end(column), 0.0f);
        vantryStage = c.stage;
        game->rainbowAlpha = c.rainbowAlpha;
        game->beat(64 * c.stage + 3);
        for (int i = 0; i < 32; ++i) {
            EXPECT_NEAR(game->scopeGrid[i][2], c.value, 1e-6f) << "stage " << c.stage << " alpha " << c.rainbowAlpha;
            EXPECT_NEAR(game->scopeGrid[i][29], c.value, 1e-6f) << "stage " << c.stage << " alpha " << c.rainbowAlpha;
        }
        vantryDrumBeats = 0;
    }
}

// A new target's height is redrawn while another target lies near it, at most eight
// times. With no target on the field the first draw stands; with one every ten units on
// both edges every draw is near, and the ninth stands. The beat draws the runner's edge,
// its type (a range of one still draws), its height, then the target's heights.
TEST_F(Vantry, ANewTargetIsRedrawnAtMostEightTimes) {
    const struct { bool crowded; int heightDraws; } cases[] = {{false, 1}, {true, 9}};
    for (const auto& c : cases) {
        clearField();
        if (c.crowded) {
            for (int y = 90; y <= 940; y += 10) {
                for (bool side : {false, true}) game->targets.push_back({side, false, static_cast<float>(y), 0});
            }
        }
        vantryStage = 8;  // type 2 every 4 beats
        rng.seed(77);
        game->beat(516);
        rng.seed(77);
        for (int i = 0; i < 3; ++i) rng();
        uint32_t last = 0;
        for (int i = 0; i < c.heightDraws; ++i) last = rng();
        const VantryTarget& added = game->targets.back();
        ASSERT_EQ(added.type, 2) << "crowded " << c.crowded;
        EXPECT_EQ(added.y, 100.0f + static_cast<float>(last % 824)) << "crowded " << c.crowded;
    }
}

// The particles a beat scatters land anywhere on the 1280 x 1024 field, at whole units:
// each corner of an event-1 inverting triangle and an event-4 screen tile's place.
TEST_F(Vantry, BeatParticlesLandAnywhereOnTheField) {
    const struct { int32_t stage; int kind; int corners; } cases[] = {
        {4, kInvertingTriangle, 2},
        {9, kScreenTile, 1},
    };
    rng.seed(5);
    for (const auto& c : cases) {
        vantryStage = c.stage;
        std::vector<Vec2> places[2];
        for (int b = 64 * c.stage + 1; b < 64 * c.stage + 1 + 900; ++b) {
            if (b % 64 == 0) continue;  // stays in the stage
            clearField();
            game->beat(b);
            for (const VantryParticle& p : game->particles) {
                if (p.kind != c.kind) continue;
                places[0].push_back({p.x, p.y});
                if (c.corners == 2) places[1].push_back({p.vx, p.vy});
            }
        }
        for (int k = 0; k < c.corners; ++k) {
            const std::string what = "stage " + std::to_string(c.stage) + " corner " + std::to_string(k);
            ASSERT_GT(places[k].size(), 100u) << what;
            float highestX = 0, highestY = 0;
            for (const Vec2& v : places[k]) {
                EXPECT_EQ(v.x, std::round(v.x)) << what;
                EXPECT_EQ(v.y, std::round(v.y)) << what;
                EXPECT_GE(v.x, 0) << what;
                EXPECT_GE(v.y, 0) << what;
                EXPECT_LT(v.x, 1280) << what;
                EXPECT_LT(v.y, 1024) << what;
                highestX = std::max(highestX, v.x);
                highestY = std::max(highestY, v.y);
            }
            // Spread over the whole field: some land near its right and top edges.
            EXPECT_GT(highestX, 1200) << what;
            EXPECT_GT(highestY, 960) << what;
        }
        vantryDrumBeats = 0;
    }
}

// How often a beat scatters, by the stage's event: an inverting triangle on one beat in 2
// (event 1), a screen tile on one in 6 (event 4); in the rainbow stage (event 6) the
// colours move on by one on a beat in 4, and otherwise start again on one in 64.
TEST_F(Vantry, StageEventsScatterAtTheirRates) {
    rng.seed(11);
    constexpr int kBeats = 3000;
    auto beatsWith = [&](int32_t stage, int kind) {
        int n = 0;
        for (int b = 64 * stage + 1, done = 0; done < kBeats; ++b) {
            if (b % 64 == 0) continue;  // stays in the stage
            clearField();
            vantryStage = stage;
            game->beat(b);
            ++done;
            n += std::any_of(game->particles.begin(), game->particles.end(),
                             [kind](const VantryParticle& p) { return p.kind == kind; }) ? 1 : 0;
        }
        vantryDrumBeats = 0;
        return n;
    };
    EXPECT_NEAR(beatsWith(4, kInvertingTriangle), kBeats / 2, kBeats / 2 * 0.1);
    EXPECT_NEAR(beatsWith(9, kScreenTile), kBeats / 6, kBeats / 6 * 0.15);

    int steps = 0, restarts = 0, done = 0;
    for (int b = 64 * 12 + 1; done < kBeats; ++b) {
        if (b % 64 == 0) continue;
        clearField();
        vantryStage = 12;
        game->rainbowShift = 5;  // not 0, so a restart shows
        game->beat(b);
        ++done;
        steps += game->rainbowShift == 6 ? 1 : 0;
        restarts += game->rainbowShift == 0 ? 1 : 0;
    }
    vantryDrumBeats = 0;
    EXPECT_NEAR(steps, kBeats / 4, kBeats / 4 * 0.12);
    // 3/4 x 1/64 of the beats: about 35 of 3000.
    EXPECT_NEAR(restarts, kBeats * 3 / 256.0, 15);
}
