// The mouse: what button 1 does in each scene, the floating words, and the particles that
// motion leaves.
#include <string>

#include "tests/shared/skerry_world/world_fixture.h"

namespace {

using Input = SkerryWorldTest;

TEST_F(Input, OnlyButtonOneActsAndItsReleaseEndsTheHold) {
    parkDarts();
    // Button 3 neither starts a hold nor adds a text.
    world->mouseDown(3);
    EXPECT_FALSE(world->buttonHeld);
    EXPECT_TRUE(world->texts.empty());
    world->mouseDown(1);
    EXPECT_TRUE(world->buttonHeld);
    // Releasing another button leaves the hold on; only the release of button 1 ends it.
    world->mouseUp(2);
    EXPECT_TRUE(world->buttonHeld);
    world->mouseUp(1);
    EXPECT_FALSE(world->buttonHeld);
}

TEST_F(Input, AboutOneClickInFourShowsASentenceInsteadOfClick) {
    parkDarts();
    world->scene = kSkerryMarks;  // only the common steps
    placeCursor(3, -4);
    // Every click adds one small text at the cursor. The text is either click or one of the 30
    // entries of skerrySentences, and the share of sentences must fall within 0.03 of a quarter.
    constexpr int kClicks = 4000;
    int sentences = 0;
    for (int i = 0; i < kClicks; ++i) {
        world->mouseDown(1);
        const SkerryFloatingText& t = world->texts.back();
        EXPECT_FALSE(t.big);
        EXPECT_EQ(t.x, 3);
        EXPECT_EQ(t.y, -4);
        if (std::string(t.text) == "click") continue;
        sentences += 1;
        bool known = false;
        for (int k = 0; k < 30; ++k) known = known || std::string(skerrySentences[k]) == t.text;
        EXPECT_TRUE(known) << t.text;
    }
    EXPECT_NEAR(static_cast<double>(sentences) / kClicks, 0.25, 0.03);
}

TEST_F(Input, OpenSceneClicksMakeNodesOfWanderersOrDropFood) {
    parkDarts();
    placeCursor(0, 0);
    SkerryWanderer& dead = addWanderer(0.5f, 0, 30, 0);
    dead.dead = true;
    world->mouseDown(1);
    // The dead wanderer lies 0.5 from the cursor, so the click would have reached it if it were
    // counted. Instead the click drops food of size 0 that is not growing.
    ASSERT_EQ(world->food.size(), 1u);  // a wanderer already gone is not clicked
    EXPECT_EQ(world->food.front().size, 0);
    EXPECT_FALSE(world->food.front().growing);
    EXPECT_TRUE(world->graphNodes.empty());

    SkerryWanderer& w = addWanderer(2, 2, 2, 20);  // d2 8
    // This time the live wanderer is hit: it dies and becomes the one graph node at its x of 2.
    // The food count stays at 1 and the scene stays open.
    world->mouseDown(1);
    EXPECT_TRUE(w.dead);
    ASSERT_EQ(world->graphNodes.size(), 1u);
    const SkerryGraphNode& n = world->graphNodes.begin()->second;
    EXPECT_EQ(n.x, 2);
    EXPECT_NEAR(n.vy, 0.1f, 1e-6f);
    EXPECT_EQ(world->food.size(), 1u);
    EXPECT_EQ(world->scene, kSkerryOpen);
}

TEST_F(Input, ClickingASpecialWandererTurnsEveryWandererIntoANode) {
    parkDarts();
    placeCursor(0, 0);
    addWanderer(-20, 0, 20, 0);
    addWanderer(1, 1, 1, 1, true);  // on its own target
    addWanderer(20, 10, -20, 10);
    world->mouseDown(1);
    // Clicking the special wanderer switches to the graph scene, turns all three wanderers into
    // nodes and starts the scene timer at 48.
    EXPECT_EQ(world->scene, kSkerryGraph);
    EXPECT_TRUE(world->wanderers.empty());
    EXPECT_EQ(world->graphNodes.size(), 3u);
    EXPECT_EQ(world->sceneTimer, 48);
    // Every node's velocity must be finite, including the one made from the wanderer sitting on
    // its own target.
    for (const auto& [id, n] : world->graphNodes) EXPECT_TRUE(std::isfinite(n.vx) && std::isfinite(n.vy));
}

TEST_F(Input, CatchSceneClicksToggleSlabsAndSpheresWithinReach) {
    for (bool toggles : {true, false}) {
        SkerryRules rules;
        rules.clickTogglesSphere = toggles;
        make(rules);
        parkDarts();
        world->scene = kSkerryCatch;
        placeCursor(0, 0);
        // The click reaches the slabs at squared distances 9 and 10 but not 16. Both spheres sit
        // 1.5 away, so only the size 1 sphere, with reach 2, is hit.
        world->slabs.push_back({3, 0, false, false, 0});    // d2 9
        world->slabs.push_back({-3, 1, false, false, 0});   // d2 10
        world->slabs.push_back({4, 0, false, false, 0});    // d2 16
        world->spheres.emplace_back(1.5f, 0.0f, 0);         // size 1: reach 2
        world->spheres.back().size = 1;
        world->spheres.emplace_back(1.5f, 0.0f, 0);         // size 0.5: reach 1
        world->spheres.back().size = 0.5f;
        world->mouseDown(1);
        const bool slabs[] = {true, true, false};
        int i = 0;
        for (const SkerrySlab& s : world->slabs) EXPECT_EQ(s.active, slabs[i++]);
        EXPECT_TRUE(world->spheres.front().special);
        EXPECT_FALSE(world->spheres.back().special);
        // A second click turns the slabs off again. The sphere flips back only when
        // clickTogglesSphere is set; otherwise it stays special.
        world->mouseDown(1);
        for (const SkerrySlab& s : world->slabs) EXPECT_FALSE(s.active);
        EXPECT_EQ(world->spheres.front().special, !toggles);
    }
}

TEST_F(Input, CutSceneClicksMarkAndShrinkTheFirstNodeWithinReach) {
    parkDarts();
    world->scene = kSkerryCut;
    placeCursor(0, 0);
    SkerryGraphNode& a = addNode(1, 0);
    SkerryGraphNode& b = addNode(0, 1);
    // Both nodes lie at distance 1, yet only a, the first within reach, is marked and shrunk by
    // 0.1. A second click unmarks a and shrinks it to 0.8, and no food is dropped.
    world->mouseDown(1);
    EXPECT_TRUE(a.marked);
    EXPECT_FLOAT_EQ(a.size, 0.9f);
    EXPECT_FALSE(b.marked);
    world->mouseDown(1);
    EXPECT_FALSE(a.marked);
    EXPECT_FLOAT_EQ(a.size, 0.8f);
    EXPECT_TRUE(world->food.empty());
}

TEST_F(Input, MotionLeavesOneParticleATickExceptInTheRingScene) {
    parkDarts();
    placeCursor(5, 5);
    world->mouseMove(10, 0);
    // Two moves within one tick still leave a single particle, which starts at the cursor.
    world->mouseMove(10, 0);
    ASSERT_EQ(world->cursorParticles.size(), 1u);
    const SkerryCursorParticle& p = world->cursorParticles.front();
    EXPECT_EQ(p.x, 5);
    EXPECT_NEAR(p.vx, -0.1f, 2e-4f);  // drifts back along the motion
    EXPECT_NEAR(p.z, 3, 0.5f);
    tick();
    world->mouseMove(0, -10);  // up on the screen
    ASSERT_EQ(world->cursorParticles.size(), 2u);
    EXPECT_NEAR(world->cursorParticles.back().vy, -0.1f, 2e-4f);
    tick();
    // A zero motion still gives a finite velocity.
    world->mouseMove(0, 0);
    EXPECT_TRUE(finite({world->cursorParticles.back().vx, world->cursorParticles.back().vy,
                        world->cursorParticles.back().vz}));
    tick();
    world->scene = kSkerryRingScene;
    // In the ring scene motion adds no particle, so the count stays at 3.
    world->mouseMove(10, 10);
    EXPECT_EQ(world->cursorParticles.size(), 3u);
}

}  // namespace
