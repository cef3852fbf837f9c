// The numbers a typed word's block and a monster live by, one table each: how a block
// moves and slows, how fast it sinks while monsters come, what share of a linked block's
// push it takes, when a small push is dropped, and how big a monster grows.
#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "tests/games/vexillon/vexillon_fixture.h"
#include "engine/frame/frame_state.h"

using namespace vexillon;
using vexillon_test::VexillonTest;

namespace {

// The game's phases by their numbers, which the code's names stand for.
TEST(VexillonPhases, TypingSinkingMonstersEnding) {
    EXPECT_EQ(kTyping, 0);
    EXPECT_EQ(kSinking, 1);
    EXPECT_EQ(kMonsters, 2);
    EXPECT_EQ(kEnding, 3);
}

TEST_F(VexillonTest, ABlockMovesAndSlowsByItsRow) {
    struct Row {
        const char* what;
        int32_t phase;
        bool groundedBefore;  // a typed block rested on the ground on the last tick
        Vec3 velocity;
        Vec3 moved, velocityAfter;
    } const rows[] = {
        {"typing", kTyping, false, {1, 0.5f, 0}, {1, 0.5f, 0}, {0.94f, 0.47f, 0}},
        {"monsters, one resting", kMonsters, true, {0, 1, 0}, {0, 1, 0}, {0, 0.94f, 0}},
        {"monsters, none resting", kMonsters, false, {0, 1, 0}, {0, 1, -0.02f}, {0, 0.94f, 0}},
    };
    for (const Row& r : rows) {
        resetTower();
        gamePhase.store(r.phase);
        prevTypedOnGround = r.groundedBefore;
        VexillonWord* b = typed("word", {0, 0, 5});
        b->velocity = r.velocity;
        stepWord(*b);
        EXPECT_NEAR(b->position.x, r.moved.x, 1e-5f) << r.what;
        EXPECT_NEAR(b->position.y, r.moved.y, 1e-5f) << r.what;
        EXPECT_NEAR(b->position.z, 5 + r.moved.z, 1e-5f) << r.what;
        EXPECT_NEAR(b->velocity.x, r.velocityAfter.x, 1e-5f) << r.what;
        EXPECT_NEAR(b->velocity.y, r.velocityAfter.y, 1e-5f) << r.what;
    }
}

TEST_F(VexillonTest, PushesAreSharedAlongLinksAndSmallOnesDropped) {
    struct Row {
        const char* what;
        int32_t phase;
        float linkedPush;  // x of the linked block's impulse (phase 0)
        float ownPush;     // x of the block's own impulse before the beat
        float after;       // x of its impulse after the beat
    } const rows[] = {
        // Typing: a two-hundredth of the linked block's push (at rest length, no spring).
        {"a linked push", kTyping, 10, 0, 0.05f},
        {"kept from 0.005", kTyping, 0, 0.0051f, 0.0051f},
        {"dropped below 0.005", kTyping, 0, 0.0049f, 0},
        // While monsters come the threshold is 0.003.
        {"kept from 0.003", kMonsters, 0, 0.0031f, 0.0031f},
        {"dropped below 0.003", kMonsters, 0, 0.0029f, 0},
    };
    for (const Row& r : rows) {
        resetTower();
        gamePhase.store(r.phase);
        VexillonWord* b = typed("b", {0, 0, 5});
        VexillonWord* o = typed("o", {10, 0, 5});
        linkWords(*b, *o);
        o->impulse = {r.linkedPush, 0, 0};
        b->impulse = {r.ownPush, 0, 0};
        pullLinkedWords(*b);
        EXPECT_NEAR(b->impulse.x, r.after, 1e-6f) << r.what;
    }
}

TEST_F(VexillonTest, AMonsterGrowsAUnitAtEachAimUpToSeven) {
    typed("target", {0, 0, 0});
    VexillonMonster m;
    m.position = {-100, 0, 0};
    for (int aim = 1; aim <= 10; ++aim) {
        retargetMonster(m);
        EXPECT_FLOAT_EQ(m.size, static_cast<float>(std::min(aim, 7))) << aim;
        EXPECT_FLOAT_EQ(m.position.z, m.size) << "it flies at its own height";
    }
}

}  // namespace

namespace {

// A finished word nudges the focus sideways by 0.05, and by 0.05 more back toward the axis
// once the drop point stands more than 10 from it.
TEST_F(VexillonTest, AWordPullsTheFocusBackOnlyBeyondTenFromTheAxis) {
    struct Row {
        Vec3 drop;
        bool pulled;
    } const rows[] = {
        {{15, 0, 6}, true}, {{-8, 8, 6}, true}, {{0, -10.5f, 6}, true},
        {{7, 7, 6}, false}, {{0, 9, 6}, false}, {{0, 0, 6}, false},
    };
    for (const Row& r : rows) {
        resetTower();
        resetCamera();
        dropPoint = r.drop;
        rng.seed(17);
        std::mt19937 twin(17);
        currentWord = "drift";
        finishWord();
        const float a = static_cast<float>(twin() % 1000) * 6.2831855f / 1000.0f;
        float x = 0.05f * std::sin(a), y = 0.05f * std::cos(a);
        if (r.pulled) {
            const float l = std::hypot(r.drop.x, r.drop.y);
            x -= 0.05f * r.drop.x / l;
            y -= 0.05f * r.drop.y / l;
        }
        EXPECT_NEAR(focusVelocity.x, x, 1e-6f) << r.drop.x << "," << r.drop.y;
        EXPECT_NEAR(focusVelocity.y, y, 1e-6f) << r.drop.x << "," << r.drop.y;
    }
}

// A word typed while monsters come links to equal typed blocks less than 50 above or below
// it, however far away across.
TEST_F(VexillonTest, APhaseTwoWordLinksTypedBlocksWithinFiftyInHeight) {
    struct Row {
        float dz;
        bool linked;
    } const rows[] = {{0, true}, {40, true}, {-45, true}, {49.5f, true}, {50.5f, false}, {-60, false}};
    for (const Row& r : rows) {
        resetTower();
        VexillonWord* o = typed("Ash", {300, -200, 100 + r.dz});
        gamePhase.store(kMonsters);
        dropPoint = {-32, 0, 100};
        type("ash");
        const VexillonWord& b = *wordBlocks[1];
        EXPECT_EQ(b.links, r.linked ? std::vector<int32_t>{o->index} : std::vector<int32_t>{}) << r.dz;
    }
}

// The corpus drop rate moves 0.01 a beat toward its target; once there a new target of 8
// to 39 beats is drawn.
TEST_F(VexillonTest, TheDropRateDriftsTowardTargetsOfEightToThirtyNineBeats) {
    struct Row {
        float rate, target;
        float rateAfter;
        bool redrawn;
    } const rows[] = {
        {0, 0.005f, 0.01f, true}, {10, 9.995f, 9.99f, true}, {5, 9, 5.01f, false},
        {20, 12, 19.99f, false},  {9, 9, 9, false},
    };
    std::set<int> targets;
    for (int round = 0; round < 300; ++round) {
        for (const Row& r : rows) {
            resetTower();
            vexillon_test::corpusLines.assign(1, "line");
            vexillon_test::corpusNext = 0;
            dropRate = r.rate;
            dropTarget = r.target;
            typingGameBeat();
            EXPECT_NEAR(dropRate, r.rateAfter, 1e-5f) << r.rate << " toward " << r.target;
            if (!r.redrawn) {
                EXPECT_FLOAT_EQ(dropTarget, r.target) << r.rate;
                continue;
            }
            EXPECT_EQ(dropTarget, std::floor(dropTarget)) << r.rate;
            targets.insert(static_cast<int>(dropTarget));
        }
    }
    std::set<int> all;
    for (int t = 8; t <= 39; ++t) all.insert(t);
    EXPECT_EQ(targets, all);
}

// The monster's first aim: a draw of 0 to 7 picks the pool, 0 or 1 typed blocks on the
// ground, 2 blocks on the ground, 3 or 4 typed blocks below half the focus height, 5 typed
// blocks, 6 or 7 every block; an empty pool hands on to the next. A second draw picks the
// block in the pool. Its speed is 0.3 toward the block.
TEST_F(VexillonTest, AMonsterAimsThroughItsPoolsOfBlocks) {
    struct Block {
        bool corpus;
        Vec3 at;
    };
    const Vec3 start{0, 0, 0};
    const std::vector<Block> withTypedOnGround = {
        {false, {40, 0, 0}}, {true, {0, 40, 0.2f}}, {false, {-40, 0, 7}}, {false, {0, -40, 30}}, {true, {28, 28, 30}},
    };
    std::vector<Block> withoutTypedOnGround = withTypedOnGround;
    withoutTypedOnGround[0].at.z = 1;  // no longer on the ground, still low
    const std::vector<Block>* const scenes[] = {&withTypedOnGround, &withoutTypedOnGround};
    for (const std::vector<Block>* blocks : scenes) {
        // The pools as the rules name them, from the blocks in slot order.
        std::vector<Vec3> pools[5];
        for (const Block& b : *blocks) {
            const Vec3 p = b.at;
            if (!b.corpus && p.z < 0.5f) pools[0].push_back(p);
            if (p.z < 0.5f) pools[1].push_back(p);
            if (!b.corpus && p.z < 20 * 0.5f) pools[2].push_back(p);
            if (!b.corpus) pools[3].push_back(p);
            pools[4].push_back(p);
        }
        const int poolOf[8] = {0, 0, 1, 2, 2, 3, 4, 4};
        resetTower();
        cameraFocus = {0, 0, 20};
        for (const Block& b : *blocks) {
            VexillonWord* w = typed("x", b.at);
            w->corpus = b.corpus;
        }
        rng.seed(41);
        std::mt19937 twin(41);
        for (int i = 0; i < 200; ++i) {
            VexillonMonster m;
            m.position = start;
            retargetMonster(m);
            int pool = poolOf[twin() & 7];
            while (pools[pool].empty()) ++pool;
            const Vec3 t = pools[pool][twin() % pools[pool].size()];
            const Vec3 v = normalize3({t.x - start.x, t.y - start.y, 0}) * 0.3f;
            ASSERT_NEAR(m.velocity.x, v.x, 1e-5f) << "aim " << i << " from pool " << pool;
            ASSERT_NEAR(m.velocity.y, v.y, 1e-5f) << "aim " << i << " from pool " << pool;
        }
    }
}

// A monster rolls forward about its cross axis by 0.05 a step: its side, upright at first,
// tips toward the way it flies.
TEST_F(VexillonTest, AMonsterRollsAboutItsCrossAxis) {
    struct Row {
        Vec3 velocity;
        int steps;
    } const rows[] = {{{0.3f, 0, 0}, 1}, {{0.3f, 0, 0}, 10}, {{0, -0.3f, 0}, 4}, {{-0.18f, 0.24f, 0}, 20}};
    for (const Row& r : rows) {
        VexillonMonster m;
        m.position = {0, 0, 3};
        m.velocity = r.velocity;
        for (int i = 0; i < r.steps; ++i) stepMonster(m);
        const Vec3 ahead = normalize3(r.velocity);
        const float angle = 0.05f * static_cast<float>(r.steps);
        EXPECT_NEAR(m.side.x, ahead.x * std::sin(angle), 1e-5f) << r.steps;
        EXPECT_NEAR(m.side.y, ahead.y * std::sin(angle), 1e-5f) << r.steps;
        EXPECT_NEAR(m.side.z, std::cos(angle), 1e-5f) << r.steps;
    }
}

// A new monster: the first draw & 3 picks the edge of the square -512..512, the second & 1023
// less 512 the place along it; then it aims.
TEST_F(VexillonTest, AMonsterSpawnsWhereItsTwoDrawsSay) {
    typed("bait", {0, 0, 0});
    rng.seed(77);
    std::mt19937 twin(77);
    int lowest = 0, highest = 0;
    for (int i = 0; i < 300; ++i) {
        const VexillonMonster m = spawnMonster();
        const uint32_t edge = twin() & 3;
        const float r = static_cast<float>(static_cast<int32_t>(twin() & 1023) - 512);
        twin();  // the pool
        twin();  // the block in it
        const Vec3 expected[4] = {{-512, r, 1}, {r, -512, 1}, {512, r, 1}, {r, 512, 1}};
        ASSERT_FLOAT_EQ(m.position.x, expected[edge].x) << i;
        ASSERT_FLOAT_EQ(m.position.y, expected[edge].y) << i;
        EXPECT_FLOAT_EQ(m.position.z, 1) << i;
        lowest = std::min(lowest, static_cast<int>(r));
        highest = std::max(highest, static_cast<int>(r));
    }
    EXPECT_LT(lowest, -400);
    EXPECT_GT(highest, 400);
}

// A spark's velocity: three draws of 0 to 2000, less 1000, times 0.00004, the first for z.
TEST_F(VexillonTest, ASparkTakesItsVelocityFromThreeDraws) {
    rng.seed(123);
    std::mt19937 twin(123);
    float lowest = 0, highest = 0;
    for (int i = 0; i < 200; ++i) {
        const VexillonSpark s = makeSpark({1, 2, 3}, {0, 1, 0});
        const float dz = static_cast<float>(static_cast<int32_t>(twin() % 2001) - 1000) * 0.00004f;
        const float dy = static_cast<float>(static_cast<int32_t>(twin() % 2001) - 1000) * 0.00004f;
        const float dx = static_cast<float>(static_cast<int32_t>(twin() % 2001) - 1000) * 0.00004f;
        ASSERT_FLOAT_EQ(s.velocity.x, dx) << i;
        ASSERT_FLOAT_EQ(s.velocity.y, dy) << i;
        ASSERT_FLOAT_EQ(s.velocity.z, dz) << i;
        EXPECT_FLOAT_EQ(s.life, 1);
        lowest = std::min({lowest, s.velocity.x, s.velocity.y, s.velocity.z});
        highest = std::max({highest, s.velocity.x, s.velocity.y, s.velocity.z});
    }
    EXPECT_LT(lowest, -0.035f);
    EXPECT_GT(highest, 0.035f);
}

// The game's clock: 705 samples a tick, a beat every 14700, run before the tick whose
// advance reaches it.
TEST_F(VexillonTest, ABeatComesEvery14700SamplesOfTicksOf705) {
    struct Row {
        int ticks;
        int beats;
    } const rows[] = {{1, 0}, {20, 0}, {21, 1}, {41, 1}, {42, 2}, {3000, 143}};
    for (const Row& r : rows) {
        resetTower();
        resetCamera();
        vexillon_test::corpusLines.assign(200, "line");
        vexillon_test::corpusNext = 0;
        ticks(r.ticks);
        EXPECT_EQ(sampleClock, int64_t{705} * r.ticks) << r.ticks;
        EXPECT_EQ(beatsSinceWord, r.beats) << r.ticks << " ticks";
    }
}

}  // namespace
