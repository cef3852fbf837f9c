// The board as it is laid out, named and told: every cell's region and neuron kind, the
// regions' names and the sentence of each level; and the sparks' rows: how each kind moves
// and fades, where signals throw them off and where they land.
#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "games/lanterndrone/drone_draw.h"
#include "tests/games/lanterndrone/drone_fixture.h"
#include "tests/games/lanterndrone/neuron_glyph_cases.h"

using namespace lanterndrone;

namespace drone_test {
namespace {

// Row number first, then columns 0 to 29; "." stands for 0. The top row first.
const char* const kRegionGrid[20] = {
    "19        .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .",
    "18        .  .  .  .  .  .  .  .  .  .  .  .  .  .  . 14 14 14 14 14 14  .  .  .  .  .  .  .  .  .",
    "17        .  .  .  .  .  .  .  .  .  . 12 12 12  .  6  6 14 14 14 14 14 16 16 16 16  .  .  .  .  .",
    "16        .  .  .  .  .  . 12 12 12 12 12 12 12  6  6  6  6 14 14 14 16 16 16 16 16 15 15  .  .  .",
    "15        .  .  .  . 12 12 12 12 12 12 12 12 12  6  6  6  6  6  4  4  4  4  4  4 15 15 15 15  .  .",
    "14        .  .  .  . 12 12 12 12 12 12 12  2  2  6  6  6  6  6  4  4  4  4  4  4 15 15 15 15  .  .",
    "13        .  .  . 12 12 12 12 12 12  2  2  2  2  6  6  6  6  6  4  4  4  4  4  4 10 10 10 10  .  .",
    "12        .  . 12 12 12 12 12  2  2  2  2  2  2  2  6  6  6  6  4  4  4  4  4  4 10 10 10 10  .  .",
    "11        .  . 12 12 12 12 12  2  2  2  2  2  2  2  1  6  6  6  4  4  4  4  4  4 10 10 10 17 17  .",
    "10        .  .  . 12 12  7  7  7  2  2  2  2  2  1  1  1  6  6  4  4  4  4  4  4 10 10 10 17 17  .",
    " 9        .  .  7  7  7  7  7  7  7  7  5  5  5  5  1  5  5  5  5  5  5  5  5  9 10 10 10 17 17  .",
    " 8        .  7  7  7  7  7  7  7  7  7  7  5  5  5  5  5  5  5  5  5  5  5  5  9  9  9  9  9  .  .",
    " 7        .  7  7  7  7  7  7  7  7  7  7  7  7  5  5  5  5  5  5  5  5  5  9  9  9  9  9  9  .  .",
    " 6        .  7  7  7  7  7  7  7  7  7  7  7  7  7  5  5  5  5  5  5  9  9  9  9  9  9  9  .  .  .",
    " 5        .  .  7  7  7 11 11 11 11  7  7  7  7  7  3  3  3  5  5  5  9  9  9  9  9  9  9  .  .  .",
    " 4        .  .  .  . 11 11 11 11 11 11  7  7  7  7  3  3  3  3  3  3  9  9  9  9  9  .  .  .  .  .",
    " 3        .  .  .  . 11 11 11 11 11 11 11  7  7  3  3  3  3  3  3  3  .  9  9  8  8  .  .  .  .  .",
    " 2        .  .  .  .  . 11 11 11 11 11 11  7  7  3  3  3  3  .  .  .  .  .  .  .  .  .  .  .  .  .",
    " 1        .  .  . 13 13 13 13 11 11  .  .  .  .  3  3  3  .  .  .  .  .  .  .  .  .  .  .  .  .  .",
    " 0        .  .  . 13 13 13 13  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .",
};
const char* const kKindGrid[20] = {
    "19        .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .",
    "18        .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  9  9  9  9  9  9  .  .  .  .  .  .  .  .  .",
    "17        .  .  .  .  .  .  .  .  .  .  9  9  9  .  9  9  9  9  9  9  9  9  9  9  9  .  .  .  .  .",
    "16        .  .  .  .  .  .  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  .  .  .",
    "15        .  .  .  .  9  9  9  9  9  9  9  9  9  9  9  9  9  9 10 10 10 10 10 10  9  9  9  9  .  .",
    "14        .  .  .  .  9  9  9  9  9  9  9  9  9  9  9  9  9  9 10 10 10 10 10 10  9  9  9  9  .  .",
    "13        .  .  .  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9 10 10 10 10 10 10  9  9  9  9  .  .",
    "12        .  .  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9 10 10 10 10 10 10  9  9  9  9  .  .",
    "11        .  .  9  9  9  9  9  9  9  9  9  9  9  9  3  9  9  9 10 10 10 10 10 10  9  9  9 11 11  .",
    "10        .  .  .  9  9  9  9  9  9  9  9  9  9  1  .  2  9  9 10 10 10 10 10 10  9  9  9 11 11  .",
    " 9        .  .  9  9  9  9  9  9  9  9  9  9  9  9  4  9  9  9  9  9  9  9  9  9  9  9  9 11 11  .",
    " 8        .  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  .  .",
    " 7        .  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  .  .",
    " 6        .  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  9  .  .  .",
    " 5        .  .  9  9  9  9  9  9  9  9  9  9  9  9 11  9 11  9  9  9  9  9  9  9  9  9  9  .  .  .",
    " 4        .  .  .  9  9  9  9  9  9  9  9  9  9  9  9 11  9 11  9 11  9  9  9  9  9  .  .  .  .  .",
    " 3        .  .  .  9  9  9  9  9  9  9  9  9  9  9 11  9 11  9 11  9  .  9  9 12 12  .  .  .  .  .",
    " 2        .  .  .  .  .  9  9  9  9  9  9  9  9 11  9 11  9  .  .  .  .  .  .  .  .  .  .  .  .  .",
    " 1        .  .  .  8  5  5  8  9  9  .  .  .  .  9 11  9  .  .  .  .  .  .  .  .  .  .  .  .  .  .",
    " 0        .  .  .  8  8  5  5  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .",
};

// The board's size and regions, and the particle types by the numbers of their rows: the
// code's names for them stand for these.
TEST(BrainMap, ThirtyColumnsTwentyRowsEighteenRegionsAndFiveParticleTypes) {
    EXPECT_EQ(kColumns, 30);
    EXPECT_EQ(kRows, 20);
    EXPECT_EQ(kCells, 600);
    EXPECT_EQ(kRegionCount, 18);
    const std::pair<int32_t, int32_t> types[] = {
        {kArrivalRing, 0}, {kPickupSpark, 1}, {kTriangleBurst, 2}, {kDeathDigit, 3}, {kBlockedFlash, 4},
    };
    for (const auto& [name, number] : types) EXPECT_EQ(name, number);
}

TEST(BrainMap, EveryCellHasItsRegionAndKind) {
    for (int k = 0; k < 20; ++k) {
        std::istringstream regions(kRegionGrid[k]), kinds(kKindGrid[k]);
        int row = -1, kindRow = -1;
        regions >> row;
        kinds >> kindRow;
        ASSERT_EQ(row, 19 - k);
        ASSERT_EQ(kindRow, row);
        for (int col = 0; col < 30; ++col) {
            std::string r, n;
            regions >> r;
            kinds >> n;
            ASSERT_FALSE(r.empty() || n.empty()) << "row " << row;
            const CellLayout cell = brainMap(col, row);
            EXPECT_EQ(cell.region, r == "." ? 0 : std::stoi(r)) << "(" << col << ", " << row << ")";
            EXPECT_EQ(cell.kind, n == "." ? 0 : std::stoi(n)) << "(" << col << ", " << row << ")";
        }
    }
}

TEST(BrainMap, RegionsAreNamedAndLevelsTold) {
    const char* const names[18] = {"",       "ego",           "ganglia", "libido",   "optic",     "cerebellum",
                                   "cortex", "subconscious",  "psi",     "memory",   "beauty",    "medulla",
                                   "temporal lobe", "stem",   "humanity", "causality", "mirth",   "soul"};
    for (int r = 0; r < 18; ++r) EXPECT_STREQ(regionNames[r], names[r]) << "region " << r;
    const char* const sentences[10] = {"Unidentifiable.",     "Inchoate thoughts.",
                                       "The mask shrouds me.", "Following the steps.",
                                       "My identity fades.",   "I become one with the beast.",
                                       "Devouring visions.",   "My head is spinning.",
                                       "The crowd is gone.",   "I dream."};
    for (int level = 0; level < 10; ++level) EXPECT_STREQ(levelSentences[level], sentences[level]) << "level " << level;
}

// Every neuron kind's glyph, line by line about the cell's centre, in the order its lines
// are drawn (and shaken); the turning and mirror neurons by their bit, the others the same
// either way, the blank cell none.
TEST(LineArt, EachNeuronKindHasItsGlyph) {
    for (const NeuronGlyphCase& c : neuronGlyphCases()) {
        for (const bool on : {c.on, !c.on}) {
            if (on != c.on && (c.kind == 9 || c.kind == 10)) continue;  // the bit's own row
            const std::vector<GlyphLine> got = neuronGlyph(c.kind, on);
            ASSERT_EQ(got.size(), c.lines.size()) << "kind " << c.kind << " on " << on;
            for (size_t i = 0; i < got.size(); ++i) {
                const GlyphLine& g = got[i];
                const std::array<float, 4>& w = c.lines[i];
                EXPECT_TRUE(g.x1 == w[0] && g.y1 == w[1] && g.x2 == w[2] && g.y2 == w[3])
                    << "kind " << c.kind << " on " << on << " line " << i << ": (" << g.x1 << ", " << g.y1 << ")-("
                    << g.x2 << ", " << g.y2 << ")";
            }
        }
    }
}

// The player's figure, the line strip its outline follows before it is scaled by 0.75.
TEST(LineArt, ThePlayersFigure) {
    const float figure[7][2] = {{-0.2f, -0.3f}, {-0.1f, -0.3f}, {-0.3f, 0.1f}, {0, 0.3f},
                                {0.3f, 0.1f},   {0.1f, -0.3f},  {0.2f, -0.3f}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(kPlayerFigure[i][0], figure[i][0]) << "point " << i;
        EXPECT_EQ(kPlayerFigure[i][1], figure[i][1]) << "point " << i;
    }
}

// A new spark replayed from seeds: life 1, size 0.1, angle (rng() mod 360) x 2 pi / 360,
// then digit rng() mod 10, the two draws in that order and no more.
TEST_F(DroneTest, ANewParticleDrawsItsAngleThenItsDigit) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        rng.seed(seed);
        const uint32_t angle = rng(), digit = rng(), next = rng();
        rng.seed(seed);
        const DroneParticle p = LanternDrone::newDroneParticle(kDeathDigit, 3, 4);
        EXPECT_FLOAT_EQ(p.life, 1) << "seed " << seed;
        EXPECT_FLOAT_EQ(p.size, 0.1f) << "seed " << seed;
        EXPECT_NEAR(p.angle, static_cast<double>(angle % 360) * 2 * M_PI / 360, 1e-5) << "seed " << seed;
        EXPECT_EQ(p.digit, static_cast<int32_t>(digit % 10)) << "seed " << seed;
        EXPECT_EQ(rng(), next) << "seed " << seed;
    }
}

// How each kind of spark moves and fades in one tick, away from the player: its `life`
// and `size` change and the distance it travels.
TEST_F(BoardTest, EachParticleStepsByItsRow) {
    placePlayer(5, 5);
    struct Row {
        int32_t type;
        float life, size, travel;
    } const rows[] = {
        {kArrivalRing, -0.004f, 0.01f, 0},    // grows where the signal arrived
        {kPickupSpark, -0.0075f, 0, 0.03f},  // flies to the player
        {kTriangleBurst, -0.004f, 0.03f, 0},  // grows and flips what its edges cross
        {kDeathDigit, -0.04f, 0, 0.05f},      // flies off from where the player died
        {kBlockedFlash, -0.01f, 0, 0.01f},    // flies off from the blocked neuron
    };
    for (const Row& r : rows) {
        DroneParticle p = LanternDrone::newDroneParticle(r.type, 20.5f, 12.5f);
        p.angle = 0.3f;
        const DroneParticle before = p;
        game->stepDroneParticle(p);
        EXPECT_NEAR(p.life - before.life, r.life, 1e-6f) << "type " << r.type;
        EXPECT_NEAR(p.size - before.size, r.size, 1e-6f) << "type " << r.type;
        EXPECT_NEAR(std::hypot(p.x - before.x, p.y - before.y), r.travel, 1e-5f) << "type " << r.type;
        if (r.type == kDeathDigit || r.type == kBlockedFlash) {
            // Along (cos a, -sin a).
            EXPECT_NEAR(std::atan2(before.y - p.y, p.x - before.x), 0.3f, 1e-4f) << "type " << r.type;
        }
    }
}

TEST_F(BoardTest, ASparkLandsWithinFourHundredthsAndRingsABell) {
    placePlayer(20, 12);
    game->life = 100;
    struct Case {
        float dx;  // from the player's centre
        bool lands;
    } const cases[] = {{0.039f, true}, {0.041f, false}};
    for (const Case& c : cases) {
        notes.clear();
        game->pickupNoteDone = false;
        DroneParticle p = LanternDrone::newDroneParticle(kPickupSpark, 20.5f + c.dx, 12.5f);
        game->stepDroneParticle(p);
        EXPECT_EQ(p.life <= 0, c.lands) << c.dx;
        EXPECT_EQ(notes.size(), c.lands ? 1u : 0u) << c.dx;
    }
    // The bell: a chord degree's bell sample, quantised, without echo.
    ASSERT_EQ(game->life.load(), 104);
    notes.clear();
    game->pickupNoteDone = false;
    DroneParticle p = LanternDrone::newDroneParticle(kPickupSpark, 20.5f, 12.5f);
    game->stepDroneParticle(p);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_GE(notes[0].instrument, 52);
    EXPECT_LE(notes[0].instrument, 58);
    EXPECT_FLOAT_EQ(notes[0].volume, 0.22f);
    EXPECT_FLOAT_EQ(notes[0].echoSend, 0);
    EXPECT_TRUE(notes[0].quantise);
    // Which bell: two unused draws, then the lower of two chord tones.
    for (const uint32_t seed : {3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u}) {
        DroneParticle spark = LanternDrone::newDroneParticle(kPickupSpark, 20.5f, 12.5f);
        rng.seed(seed);
        uint32_t draws[4];
        for (uint32_t& d : draws) d = rng();
        rng.seed(seed);
        notes.clear();
        game->pickupNoteDone = false;
        game->stepDroneParticle(spark);
        ASSERT_EQ(notes.size(), 1u);
        const uint32_t k = std::min(draws[2] & 3, draws[3] & 3);
        EXPECT_EQ(notes[0].instrument, 52 + chordTable[currentChord].degrees[k] % 7) << "seed " << seed;
    }
}

TEST_F(BoardTest, SignalsSparkWithinTwoCellsAlwaysAndTwoAndAHalfSometimes) {
    placePlayer(20, 12);
    struct Case {
        float dx;
        int least, most;  // sparks of 200 signals passing
    } const cases[] = {{1.99f, 200, 200}, {2.45f, 60, 140}, {2.55f, 0, 0}};
    for (const Case& c : cases) {
        int sparks = 0;
        for (int i = 0; i < 200; ++i) {
            game->particles.clear();
            Signal s;
            s.x = 20.5f + c.dx;
            s.y = 12.5f;
            game->stepSignal(s);
            sparks += static_cast<int>(game->particles.size());
        }
        EXPECT_GE(sparks, c.least) << c.dx;
        EXPECT_LE(sparks, c.most) << c.dx;
    }
}

TEST_F(BoardTest, WanderersOfTheLastInterludeStepFiveHundredths) {
    game->setLevel(9);
    interludeActive = 1;
    game->wanderers[0] = {5, 5};
    game->wanderTargets[0] = {15, 5};
    game->update();
    EXPECT_NEAR(game->wanderers[0].x, 5.05f, 1e-5f);
    EXPECT_NEAR(game->wanderers[0].y, 5, 1e-5f);
}

// A wanderer that comes within a squared distance of 0.05 of its target gets a new one, y
// drawn before x, and still steps toward the old; just outside it keeps its target.
TEST_F(BoardTest, AWandererNearItsTargetPicksANewOne) {
    game->setLevel(9);
    interludeActive = 1;
    struct NearCase {
        float distance;
        bool newTarget;
    } const cases[] = {{0.1f, true}, {0.2f, true}, {0.22f, true}, {0.23f, false}, {0.3f, false}, {0.6f, false}};
    for (const NearCase& c : cases) {
        for (int i = 0; i < 7; ++i) {  // the others far from theirs, so only this one draws
            game->wanderers[i] = {2, 2};
            game->wanderTargets[i] = {20, 2};
        }
        game->wanderers[0] = {10, 10};
        game->wanderTargets[0] = {10 + 0.6f * c.distance, 10 + 0.8f * c.distance};
        rng.seed(99);
        const uint32_t first = rng(), second = rng();
        rng.seed(99);
        game->update();
        const Vec2 target = game->wanderTargets[0];
        if (c.newTarget) {
            EXPECT_FLOAT_EQ(target.y, static_cast<float>(first % 200) * 0.1f) << c.distance;
            EXPECT_FLOAT_EQ(target.x, static_cast<float>(second % 300) * 0.1f) << c.distance;
        } else {
            EXPECT_FLOAT_EQ(target.x, 10 + 0.6f * c.distance) << c.distance;
            EXPECT_FLOAT_EQ(target.y, 10 + 0.8f * c.distance) << c.distance;
        }
        EXPECT_NEAR(game->wanderers[0].x, 10.03f, 1e-5f) << c.distance;
        EXPECT_NEAR(game->wanderers[0].y, 10.04f, 1e-5f) << c.distance;
    }
}

}  // namespace
}  // namespace drone_test
