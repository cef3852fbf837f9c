// The numbers a typed word's block and a monster live by, one table each: how a block
// moves and slows, how fast it sinks while monsters come, what share of a linked block's
// push it takes, when a small push is dropped, and how big a monster grows.
#include <algorithm>

#include "tests/games/vexillon/vexillon_fixture.h"
#include "engine/frame/frame_state.h"

using namespace vexillon;
using vexillon_test::VexillonTest;

namespace {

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
