// TolvaneGlyph's rules without a window: the lattice and its strokes, the walker's bounds
// and push-out, the ground under it, the mouse look, the stars, the marker and the drum.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <tuple>

#include "album/tolvane_glyph/tolvane_glyph.h"
#include "engine/gfx/gfx.h"
#include "tests/album/album_fixture.h"
#include "engine/frame/frame_state.h"

namespace {

class Tolvane : public AlbumTest {
protected:
    std::unique_ptr<TolvaneGlyph> game;
    void SetUp() override {
        AlbumTest::SetUp();
        game = std::make_unique<TolvaneGlyph>(false);
    }
    void TearDown() override {
        game.reset();
        AlbumTest::TearDown();
    }
    // h(i, j) = i + 2 j: every triangle of the lattice is one plane, so any point of the
    // field has the exact height 3 h(p, q).
    void slopeField() {
        for (int i = 0; i < kTolvaneSide; ++i) {
            for (int j = 0; j < kTolvaneSide; ++j) game->heights[i][j] = i + 2.0f * j;
        }
    }
    void walkerAt(float x, float y) { game->camera.position = {x, y, 0}; }
    TolvaneStroke strokeThrough(float x1, float y1, float x2, float y2) {
        TolvaneStroke s;
        const float g[6] = {x1, y1, 0, x2, y2, 0};
        std::copy(g, g + 6, s.segment);
        return s;
    }
};

// Whether two lattice points are neighbours on the sheared triangular lattice.
bool latticeNeighbours(int i1, int j1, int i2, int j2) {
    const int di = i2 - i1, dj = j2 - j1;
    return (std::abs(di) + std::abs(dj) == 1) || (di == -1 && dj == 1) || (di == 1 && dj == -1);
}

}  // namespace

TEST_F(Tolvane, StartsOnTheGroundFacingNorthWithDistinctStrokesOnLatticeEdges) {
    EXPECT_EQ(game->stars.size(), 1000u);
    ASSERT_EQ(game->strokes.size(), 2000u);
    std::set<std::tuple<int, int, int, int>> edges;
    for (const TolvaneStroke& s : game->strokes) {
        const int32_t* e = s.ends;
        for (int k = 0; k < 4; ++k) {
            ASSERT_GE(e[k], 0);
            ASSERT_LT(e[k], 50);  // the lattice is 50 points a side
        }
        EXPECT_TRUE(latticeNeighbours(e[0], e[1], e[2], e[3]))
            << e[0] << "," << e[1] << " " << e[2] << "," << e[3];
        EXPECT_EQ(s.blend, 0);
        const auto a = std::make_pair(e[0], e[1]), b = std::make_pair(e[2], e[3]);
        const auto lo = std::min(a, b), hi = std::max(a, b);
        edges.insert({lo.first, lo.second, hi.first, hi.second});
        // The segment sits on the lattice points of its ends.
        const Vec3 pa = tolvanePoint(game->heights, e[0], e[1]);
        EXPECT_FLOAT_EQ(s.segment[0], pa.x);
        EXPECT_FLOAT_EQ(s.segment[1], pa.y);
        EXPECT_FLOAT_EQ(s.segment[2], pa.z);
    }
    EXPECT_EQ(edges.size(), 2000u) << "an edge was used twice";

    const Vec3 p = game->camera.position;
    EXPECT_FLOAT_EQ(p.x, 75);
    EXPECT_FLOAT_EQ(p.y, 50);
    EXPECT_FLOAT_EQ(p.z, game->groundHeight(75, 50) + 1);
    EXPECT_FLOAT_EQ(game->marker.x, 112.5f);
    EXPECT_FLOAT_EQ(game->marker.y, 75);
    EXPECT_FLOAT_EQ(game->marker.z, game->groundHeight(112.5f, 75));
    EXPECT_EQ(game->camera.up.z, 1);
    EXPECT_EQ(overlayMode, kOverlayOff);
    EXPECT_EQ(clearMode, kClearAll);
    EXPECT_EQ(gamePhase, 0);
}

TEST_F(Tolvane, LatticePointsLieOnAShearedGridOfCellSizeThree) {
    slopeField();
    struct Case { int i, j; float x, y; } cases[] = {
        {0, 0, 0, 0}, {1, 0, 3, 0}, {0, 1, 1.5f, 3}, {3, 5, 16.5f, 15}, {49, 49, 220.5f, 147},
    };
    for (const Case& c : cases) {
        const Vec3 p = tolvanePoint(game->heights, c.i, c.j);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.i << "," << c.j;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.i << "," << c.j;
        EXPECT_FLOAT_EQ(p.z, 3 * (c.i + 2.0f * c.j));
    }
}

TEST_F(Tolvane, GroundHeightUsesOnlyPointsOfTheLatticeAtItsCornersAndEdges) {
    slopeField();
    // (p, q) in lattice units, at world x = 3 p + 1.5 q, y = 3 q; beyond an edge the
    // point is clamped onto it.
    struct Case { float p, q, expectedP, expectedQ; } cases[] = {
        {0, 0, 0, 0},         {49, 0, 49, 0},      {0, 49, 0, 49},      {49, 49, 49, 49},
        {49, 10.5f, 49, 10.5f}, {20.25f, 49, 20.25f, 49}, {12.3f, 30.6f, 12.3f, 30.6f},
        {60, 20, 49, 20},     {20, 55, 20, 49},    {-3, -4, 0, 0},      {70, 70, 49, 49},
    };
    for (const Case& c : cases) {
        const float x = 3 * c.p + 1.5f * c.q, y = 3 * c.q;
        EXPECT_NEAR(game->groundHeight(x, y), 3 * (c.expectedP + 2 * c.expectedQ), 1e-3f)
            << "p " << c.p << " q " << c.q;
    }
    // A spike at the far corner shows only at the corner and fades along both rims.
    for (auto& row : game->heights) std::fill(std::begin(row), std::end(row), 0.0f);
    game->heights[49][49] = 10;
    EXPECT_FLOAT_EQ(game->groundHeight(3 * 49 + 1.5f * 49, 3 * 49), 30);
    EXPECT_FLOAT_EQ(game->groundHeight(3 * 49 + 1.5f * 48.5f, 3 * 48.5f), 15);
    EXPECT_FLOAT_EQ(game->groundHeight(3 * 48.5f + 1.5f * 49, 3 * 49), 15);
    EXPECT_FLOAT_EQ(game->groundHeight(3 * 48 + 1.5f * 49, 3 * 49), 0);
    // A cell is split along its diagonal from (i + 1, j) to (i, j + 1): a point short of it
    // stands on the three near corners only, a point past it on the three far ones. A spike
    // on the far corner of cell (10, 20) shows only past the diagonal.
    game->heights[49][49] = 0;
    game->heights[11][21] = 10;
    struct Split { float fp, fq, height; } splits[] = {
        {0.3f, 0.4f, 0}, {0.45f, 0.45f, 0}, {0.1f, 0.85f, 0}, {0.6f, 0.6f, 3 * 10 * 0.2f}, {0.9f, 0.5f, 3 * 10 * 0.4f},
    };
    for (const Split& c : splits) {
        const float p = 10 + c.fp, q = 20 + c.fq;
        EXPECT_NEAR(game->groundHeight(3 * p + 1.5f * q, 3 * q), c.height, 1e-3f) << "fp " << c.fp << " fq " << c.fq;
    }
}

TEST_F(Tolvane, SwingsPivotOnTheOtherEndAndAreRefusedOffTheLattice) {
    struct Case { int32_t ends[4]; uint32_t r; int32_t after[4]; } cases[] = {
        {{0, 0, 1, 0}, 1, {2, 0, 1, 0}},       {{0, 0, 1, 0}, 3, {1, 1, 1, 0}},
        {{0, 0, 1, 0}, 4, {0, 1, 1, 0}},       {{0, 0, 1, 0}, 6, {1, 1, 1, 0}},
        {{0, 0, 1, 0}, 2, {0, 0, 1, 0}},       {{0, 0, 1, 0}, 5, {0, 0, 1, 0}},
        {{0, 0, 1, 0}, 7, {0, 0, 1, 0}},       {{0, 0, 1, 0}, 9, {0, 0, 1, 0}},
        {{0, 0, 1, 0}, 11, {0, 0, 1, 0}},      {{0, 0, 1, 0}, 10, {0, 0, 0, 1}},
        {{0, 0, 1, 0}, 8, {0, 0, 1, 0}},       {{49, 49, 48, 49}, 3, {49, 49, 48, 49}},
        {{49, 49, 48, 49}, 8, {49, 49, 48, 49}}, {{49, 49, 48, 49}, 11, {49, 49, 48, 49}},
        {{49, 49, 48, 49}, 9, {49, 49, 49, 48}}, {{49, 49, 48, 49}, 5, {49, 48, 48, 49}},
        // Every move in the middle of the lattice: 0 to 6 move end A beside end B (20, 20),
        // 7 to 11 end B beside end A (21, 20).
        {{21, 20, 20, 20}, 0, {19, 20, 20, 20}},  {{21, 20, 20, 20}, 1, {21, 20, 20, 20}},
        {{21, 20, 20, 20}, 2, {20, 19, 20, 20}},  {{21, 20, 20, 20}, 3, {20, 21, 20, 20}},
        {{21, 20, 20, 20}, 4, {19, 21, 20, 20}},  {{21, 20, 20, 20}, 5, {21, 19, 20, 20}},
        {{21, 20, 20, 20}, 6, {20, 21, 20, 20}},  {{21, 20, 20, 20}, 7, {21, 20, 20, 20}},
        {{21, 20, 20, 20}, 8, {21, 20, 22, 20}},  {{21, 20, 20, 20}, 9, {21, 20, 21, 19}},
        {{21, 20, 20, 20}, 10, {21, 20, 21, 21}}, {{21, 20, 20, 20}, 11, {21, 20, 20, 21}},
    };
    for (const Case& c : cases) {
        TolvaneStroke s;
        std::copy(c.ends, c.ends + 4, s.ends);
        s.swing(c.r);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(s.ends[k], c.after[k]) << "move " << c.r << " end " << k;
            EXPECT_EQ(s.previousEnds[k], c.ends[k]);
        }
        EXPECT_EQ(s.blend, 100);
    }
}

// A stroke's step picks its move with one draw mod 12: in the middle of the lattice, with
// end A at (21, 20) and end B at (20, 20), each move's result as the table of moves gives it.
TEST_F(Tolvane, AStepPicksOneOfTwelveMovesWithOneDraw) {
    const int32_t after[12][4] = {
        {19, 20, 20, 20}, {21, 20, 20, 20}, {20, 19, 20, 20}, {20, 21, 20, 20},
        {19, 21, 20, 20}, {21, 19, 20, 20}, {20, 21, 20, 20}, {21, 20, 20, 20},
        {21, 20, 22, 20}, {21, 20, 21, 19}, {21, 20, 21, 21}, {21, 20, 20, 21},
    };
    std::set<uint32_t> moves;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        TolvaneStroke s;
        const int32_t ends[4] = {21, 20, 20, 20};
        std::copy(ends, ends + 4, s.ends);
        rng.seed(seed);
        std::mt19937 expected(seed);
        s.step();
        const uint32_t r = expected() % 12;
        moves.insert(r);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(s.ends[k], after[r][k]) << "seed " << seed << " move " << r << " end " << k;
    }
    EXPECT_EQ(moves.count(11), 1u) << "the last move comes up";
}

TEST_F(Tolvane, ASwungStrokeEasesOverAHundredTicks) {
    slopeField();
    TolvaneStroke s;
    const int32_t ends[4] = {10, 10, 11, 10};
    std::copy(ends, ends + 4, s.ends);
    s.swing(1);  // end A from (10, 10) to (12, 10), about (11, 10)
    const Vec3 from = tolvanePoint(game->heights, 10, 10), to = tolvanePoint(game->heights, 12, 10);
    struct Case { int calls; float fraction; } cases[] = {{1, 0}, {50, 0.49f}, {51, 0.5f}, {100, 0.99f}, {101, 1}};
    int done = 0;
    for (const Case& c : cases) {
        for (; done < c.calls; ++done) s.updateSegment(*game);
        EXPECT_NEAR(s.segment[0], from.x + (to.x - from.x) * c.fraction, 1e-3f) << c.calls;
        EXPECT_NEAR(s.segment[2], from.z + (to.z - from.z) * c.fraction, 1e-3f) << c.calls;
    }
    EXPECT_EQ(s.blend, 0);
}

TEST_F(Tolvane, WalkerWrapsNorthToNinetyEightAndIsClampedElsewhere) {
    game->strokes.clear();
    struct Case { float x, y, yaw, x2, y2; } cases[] = {
        {100, 147.99f, 0, 100, 98},        // north past 148: back to 98, not to the edge
        {100, 100, 0, 100, 100.03f},       // an ordinary step north
        {60, 0.01f, kPi, 60, 0},           // south below 0 stops at 0
        {10, 50, 0, 25.015f, 50.03f},          // west of the sheared edge y / 2
        {200, 50, 0, 173.015f, 50.03f},    // east of y / 2 + 148
    };
    for (const Case& c : cases) {
        walkerAt(c.x, c.y);
        game->yaw = c.yaw;
        game->update();
        const Vec3 p = game->camera.position;
        EXPECT_NEAR(p.x, c.x2, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(p.y, c.y2, 1e-3f) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.z, game->groundHeight(p.x, p.y) + 1);
    }
}

TEST_F(Tolvane, WalkerIsPushedOutOfTheBandAroundAStroke) {
    // The field's middle is at about (110, 73.5): on a line the walker steps toward it.
    struct Case { float x1, y1, x2, y2, px, py, ex, ey; } cases[] = {
        {10, 10, 20, 10, 15, 10.2f, 15, 10.5f},    // beside the line: straight out
        {10, 10, 20, 10, 15, 9.9f, 15, 9.5f},
        {10, 10, 20, 10, 15, 10, 15, 10.5f},       // on the line, south of the middle
        {100, 140, 110, 140, 105, 140, 105, 139.5f},  // on the line, north of the middle
        {200, 60, 200, 70, 200, 65, 199.5f, 65},   // on the line, east of the middle
        {10, 10, 20, 10, 15, 10.6f, 15, 10.6f},    // outside the band
        {10, 10, 20, 10, 21, 10, 21, 10},          // beyond an end
        {10, 10, 10, 10, 10, 10, 10, 10},          // both ends on one point
    };
    for (const Case& c : cases) {
        walkerAt(c.px, c.py);
        game->pushOutOf(strokeThrough(c.x1, c.y1, c.x2, c.y2));
        const Vec3 p = game->camera.position;
        EXPECT_NEAR(p.x, c.ex, 1e-4f) << c.px << "," << c.py;
        EXPECT_NEAR(p.y, c.ey, 1e-4f) << c.px << "," << c.py;
    }
}

TEST_F(Tolvane, MouseTurnsTheViewWithPitchClampedAndYawUnbounded) {
    struct Case { float dx, dy, yaw, pitch; } cases[] = {
        {10, 0, 0.1f, 0},     {300, 0, 3.1f, 0},  {400, 30, 7.1f, 0.3f},
        {0, 30, 7.1f, kPi / 6}, {0, 500, 7.1f, kPi / 6}, {-1000, -100, -2.9f, kPi / 6 - 1},
        {0, -100, -2.9f, -kPi / 6},
    };
    for (const Case& c : cases) {
        game->mouseMove(0, 0, c.dx, c.dy);
        EXPECT_NEAR(game->yaw, c.yaw, 1e-4f) << c.dx << " " << c.dy;
        EXPECT_NEAR(game->pitch, c.pitch, 1e-4f) << c.dx << " " << c.dy;
    }
    game->strokes.clear();
    game->update();
    const Vec3 d = game->camera.direction;
    EXPECT_NEAR(d.x, std::sin(-2.9f) * std::cos(kPi / 6), 1e-5f);
    EXPECT_NEAR(d.z, std::sin(kPi / 6), 1e-5f);  // dy as delivered: a negative pitch looks up
}

TEST_F(Tolvane, StarsStartAroundTheScreenAndFallBackInOneAndAHalfScreensUp) {
    setScreenSize(800, 600);
    bool fractionalDepth = false;
    for (int k = 0; k < 200; ++k) {
        TolvaneStar s;
        EXPECT_GE(s.x, -400);
        EXPECT_LT(s.x, 1200);
        EXPECT_GE(s.y, -300);
        EXPECT_LT(s.y, 900);
        EXPECT_GE(s.depth, 0);
        EXPECT_LT(s.depth, 40);
        fractionalDepth |= s.depth != std::floor(s.depth);
    }
    EXPECT_TRUE(fractionalDepth) << "start depths come in tenths";

    TolvaneStar s;
    s.depth = 20;
    s.y = 0;
    s.fall();
    EXPECT_FLOAT_EQ(s.y, -0.55f);
    for (int k = 0; k < 50; ++k) {
        s.x = 5;
        s.y = -299.9f;
        s.depth = 39.5f;
        // The new place and depth are the next two draws: x in twice the screen's width,
        // then the depth, a whole number below 40.
        rng.seed(100 + k);
        s.fall();
        rng.seed(100 + k);
        const uint32_t x = rng() % 1600, depth = rng() % 40;
        EXPECT_FLOAT_EQ(s.x, static_cast<float>(x) - 400);
        EXPECT_FLOAT_EQ(s.depth, static_cast<float>(depth));
        EXPECT_FLOAT_EQ(s.y, 900);
        EXPECT_EQ(s.depth, std::floor(s.depth));
        EXPECT_GE(s.depth, 0);
        EXPECT_LT(s.depth, 40);
        EXPECT_GE(s.x, -400);
        EXPECT_LT(s.x, 1200);
        EXPECT_EQ(s.x, std::floor(s.x));
    }
}

// A star falls back in only once it is more than half a screen height below the screen
// (y below -300 on an 800 x 600 screen): one fall of 0.50125 at depth 39.5 from just above
// and just below that line. Until then it keeps its place and depth.
TEST_F(Tolvane, StarsFallBackOnlyBelowHalfAScreenUnder) {
    setScreenSize(800, 600);
    const struct { float from; bool back; } cases[] = {
        {-200.5f, false}, {-299.3f, false}, {-299.45f, false}, {-299.55f, true}, {-299.9f, true},
    };
    for (const auto& c : cases) {
        TolvaneStar s;
        s.x = 5;
        s.y = c.from;
        s.depth = 39.5f;
        s.fall();
        if (c.back) {
            EXPECT_FLOAT_EQ(s.y, 900) << c.from;
        } else {
            EXPECT_FLOAT_EQ(s.y, c.from - 0.50125f) << c.from;
            EXPECT_EQ(s.x, 5) << c.from;
            EXPECT_EQ(s.depth, 39.5f) << c.from;
        }
    }
}

TEST_F(Tolvane, ReachingTheMarkerStartsThePhaseOfPulsesAndTheDrum) {
    game->strokes.clear();
    for (auto& row : game->heights) std::fill(std::begin(row), std::end(row), 0.0f);
    game->marker = {112.5f, 75, 0};
    walkerAt(game->marker.x - 20, game->marker.y);
    game->update();
    EXPECT_EQ(gamePhase, 0);
    game->beat(1);
    EXPECT_TRUE(game->pulses.empty());

    walkerAt(game->marker.x, game->marker.y - 4.5f);  // 4.47 away after the step, 1 up
    game->update();
    EXPECT_EQ(gamePhase, 8);
    game->beat(1);
    game->beat(2);
    ASSERT_EQ(game->pulses.size(), 2u);
    // Walking away does not end the phase; a pulse lives 350 ticks.
    walkerAt(20, 20);
    for (int t = 0; t < 349; ++t) game->update();
    EXPECT_EQ(gamePhase, 8);
    EXPECT_EQ(game->pulses.size(), 2u);
    game->update();
    game->update();
    EXPECT_TRUE(game->pulses.empty());
}

// The marker is reached within 5 units, counted in three dimensions: the walker's eye is
// one unit above the ground the marker stands on.
TEST_F(Tolvane, TheMarkerIsReachedWithinFiveUnits) {
    game->strokes.clear();
    for (auto& row : game->heights) std::fill(std::begin(row), std::end(row), 0.0f);
    game->marker = {112.5f, 75, 0};
    // West of the marker; the step north adds 0.03 across.
    struct Case { float west; int phase; } cases[] = {{4.85f, 8}, {4.95f, 0}, {3, 8}, {0.5f, 8}, {5.5f, 0}};
    for (const Case& c : cases) {
        gamePhase = 0;
        walkerAt(game->marker.x - c.west, game->marker.y);
        game->update();
        EXPECT_EQ(gamePhase, c.phase) << c.west;
    }
}

TEST_F(Tolvane, EveryEighthBeatSwingsEveryStroke) {
    for (int b : {1, 4, 7, 9, 12}) {
        game->beat(b);
        EXPECT_EQ(game->strokes.front().blend, 0) << b;
    }
    game->beat(16);
    for (const TolvaneStroke& s : game->strokes) ASSERT_EQ(s.blend, 100);
}

TEST_F(Tolvane, TheDrumPlaysOnlyWhileTheMarkerPhaseRuns) {
    menuSelection = 1;
    for (int phase : {0, 3, 8}) {
        recordedNotes.clear();
        gamePhase = phase;
        albumMusicBeat(5);
        if (phase != 8) {
            EXPECT_TRUE(recordedNotes.empty()) << phase;
            continue;
        }
        ASSERT_EQ(recordedNotes.size(), 1u);
        const NoteCall& n = recordedNotes[0];
        EXPECT_EQ(n.instrument, 14);  // "bd"
        EXPECT_TRUE(n.quantise);
        EXPECT_TRUE(n.nonPositional);
        EXPECT_FLOAT_EQ(n.volume, 0.05f);
        EXPECT_FLOAT_EQ(n.echoSend, 1);
    }
}

// The field and its glyphs as a fixed seed builds them, drawn in the order the game draws:
// the stars (two tenths-of-a-pixel places in twice the screen and a depth in tenths), then
// the heights (a thousandth of 9 each, six smoothing passes that each lower the field by
// the previous pass's lowest point), then strokes on random triangle edges, each edge used
// once, flagged on both triangles that share it.
TEST_F(Tolvane, ASeedBuildsTheStarsHeightsAndStrokesInDrawOrder) {
    setScreenSize(800, 600);
    rng.seed(4321);
    TolvaneGlyph built(false);
    rng.seed(4321);

    for (int k = 0; k < 1000; ++k) {
        const float x = static_cast<float>(rng() % 16000) / 10 - 400;
        const float y = static_cast<float>(rng() % 12000) / 10 - 300;
        const float depth = static_cast<float>(rng() % 400) / 10;
        ASSERT_FLOAT_EQ(built.stars[k].x, x) << k;
        ASSERT_FLOAT_EQ(built.stars[k].y, y) << k;
        ASSERT_FLOAT_EQ(built.stars[k].depth, depth) << k;
    }

    static float h[50][50], next[50][50];
    for (auto& row : h) {
        for (float& v : row) v = static_cast<float>(rng() % 1000) * 0.009f;
    }
    float m = 0;
    for (int pass = 0; pass < 6; ++pass) {
        float lowest = 1000;
        auto at = [](int i, int j) { return i < 0 || j < 0 || i > 49 || j > 49 ? 0.0f : h[i][j]; };
        for (int i = 0; i < 50; ++i) {
            for (int j = 0; j < 50; ++j) {
                next[i][j] = h[i][j] * 0.6f + (at(i - 1, j) + at(i, j - 1) + at(i + 1, j) + at(i, j + 1)) * 0.1f - m;
                lowest = std::min(lowest, next[i][j]);
            }
        }
        std::copy(&next[0][0], &next[0][0] + 2500, &h[0][0]);
        m = lowest;
    }
    for (int i = 0; i < 50; ++i) {
        for (int j = 0; j < 50; ++j) ASSERT_NEAR(built.heights[i][j], h[i][j], 1e-4f) << i << "," << j;
    }

    // Per triangle t and edge e: the ends (offsets from the cell) and the same edge of the
    // neighbouring triangle (cell offset, t, e).
    struct Edge {
        int ai, aj, bi, bj;
        int ni, nj, nt, ne;
    };
    const Edge edges[2][3] = {
        {{0, 1, 1, 0, 0, 0, 1, 0}, {0, 0, 0, 1, -1, 0, 1, 1}, {0, 0, 1, 0, 0, -1, 1, 2}},
        {{0, 1, 1, 0, 0, 0, 0, 0}, {1, 0, 1, 1, 1, 0, 0, 1}, {0, 1, 1, 1, 0, 1, 0, 2}},
    };
    static bool used[49][49][2][3];
    std::fill(&used[0][0][0][0], &used[0][0][0][0] + sizeof used, false);
    size_t n = 0;
    while (n < 2000) {
        const int i = static_cast<int>(rng() % 49), j = static_cast<int>(rng() % 49);
        const int t = static_cast<int>(rng() & 1), e = static_cast<int>(rng() % 3);
        if (used[i][j][t][e]) continue;
        used[i][j][t][e] = true;
        const Edge& d = edges[t][e];
        const int ni = i + d.ni, nj = j + d.nj;
        if (ni >= 0 && nj >= 0 && ni < 49 && nj < 49) used[ni][nj][d.nt][d.ne] = true;
        const int32_t want[4] = {i + d.ai, j + d.aj, i + d.bi, j + d.bj};
        ASSERT_LT(n, built.strokes.size());
        for (int k = 0; k < 4; ++k) ASSERT_EQ(built.strokes[n].ends[k], want[k]) << "stroke " << n << " end " << k;
        ++n;
    }
    EXPECT_EQ(built.strokes.size(), 2000u);
}
