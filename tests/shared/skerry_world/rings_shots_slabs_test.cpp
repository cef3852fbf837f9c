// Rings charging and discharging, shots and what they hit, slabs gathering cubes back.
#include "tests/shared/skerry_world/world_fixture.h"

namespace {

using Rings = SkerryWorldTest;

// Each case starts one default ring at zero charge and runs a single updateRing on it. Whatever
// the scene, the ring ends calm and unarmed with 30 charges and spent left at 0. Only the scene
// cue differs: in the ring scene, 199 cubes or fewer lead to the open scene and 200 lead to the
// marks scene; in the open scene no scene is entered at all.
TEST_F(Rings, TheSceneRingDischargesIntoTheNextSceneOnlyInTheRingScene) {
    struct Case {
        int32_t scene;
        int cubes;
        std::vector<int32_t> entered;
    } cases[] = {
        {kSkerryRingScene, 0, {kSkerryOpen}},
        {kSkerryRingScene, 199, {kSkerryOpen}},
        {kSkerryRingScene, 200, {kSkerryMarks}},
        {kSkerryOpen, 200, {}},
    };
    for (const Case& c : cases) {
        make();
        parkDarts();
        world->scene = c.scene;
        world->rings.emplace_back();
        // The cubes are only counted here, so they all sit at the origin.
        for (int i = 0; i < c.cubes; ++i) world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
        SkerryRing& r = world->rings.back();
        // With no charge left, this one update is the ring's discharge step.
        r.charge = 0;
        world->updateRing(r);
        EXPECT_TRUE(r.calm);
        EXPECT_FALSE(r.armed);
        EXPECT_EQ(r.charge, 30);
        EXPECT_EQ(r.spent, 0);
        // The scene and cube count are streamed so a failing case can be told apart from the
        // others.
        EXPECT_EQ(cues.scenes, c.entered) << c.scene << " " << c.cubes;
    }
}

// A calm, unarmed ring burns its charge down tick by tick until it becomes armed. A click within
// reach then gives it back 30 charges and queues 16 kind-0 creatures on a circle of radius 5
// around it, and 16 beats release them one each.
TEST_F(Rings, ACalmRingChargesUpUntilArmedAndAClickReleasesSixteenCreatures) {
    parkDarts();
    world->scene = kSkerryGraph;
    world->sceneTimer = 1000;
    world->rings.emplace_back();
    SkerryRing& r = world->rings.back();
    r.calm = true;
    r.charge = 2;
    r.x = 2, r.y = 3;
    // The point opposite the cursor through the origin is (2, 3), where the ring already is, so it
    // has no drift to make while it burns its charge.
    placeCursor(-2, -3);  // the ring sits right on the point opposite the cursor
    // The bound keeps a broken rule from hanging the test. At the rules table's one loss in 64
    // ticks, two charges take about 128 ticks.
    for (int i = 0; i < 2000 && !r.armed; ++i) tick();
    EXPECT_TRUE(r.armed);
    EXPECT_EQ(r.charge, 0);
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.vx));

    // Reach lies between d2 9, accepted here, and d2 16, refused in the next test.
    placeCursor(r.x + 3, r.y);  // d2 9: within reach
    world->mouseDown(1);
    EXPECT_FALSE(r.armed);
    EXPECT_EQ(r.charge, 30);
    // This is an assertion so the loop below never reads creatures that were not queued.
    ASSERT_EQ(world->creatureQueue.size(), 16u);
    for (const SkerryCreature& q : world->creatureQueue) {
        EXPECT_NEAR(std::hypot(q.x - r.x, q.y - r.y), 5, 1e-4f);
        EXPECT_EQ(q.kind, 0);
    }
    // One beat releases one queued creature: after 16 beats the cue count and the live creatures
    // both reach 16.
    for (int b = 0; b < 16; ++b) world->beat();
    EXPECT_EQ(cues.released, 16);
    EXPECT_EQ(world->creatures.size(), 16u);
}

// The first click comes while the ring is calm but unarmed. The second comes while it is armed but
// 4 away. Neither click takes the armed flag or queues a creature.
TEST_F(Rings, AnUnarmedCalmRingOrARingFarOffIgnoresClicks) {
    parkDarts();
    world->scene = kSkerryGraph;
    world->rings.emplace_back();
    SkerryRing& r = world->rings.back();
    r.calm = true;
    r.charge = 5;
    placeCursor(0, 0);
    world->mouseDown(1);
    r.armed = true;
    placeCursor(4, 0);  // d2 16: just out of reach
    world->mouseDown(1);
    EXPECT_TRUE(r.armed);
    EXPECT_TRUE(world->creatureQueue.empty());
}

// A non-persistent ring at zero charge is removed within one tick and leaves a special wanderer.
// The half-unit tolerance allows for the ring's own motion during that tick.
TEST_F(Rings, ASpentRingLeavesASpecialWandererWhereItWas) {
    parkDarts();
    placeCursor(-25, -15);
    world->rings.emplace_back(6.0f, 7.0f);
    world->rings.back().charge = 0;
    tick();
    EXPECT_TRUE(world->rings.empty());
    ASSERT_EQ(world->wanderers.size(), 1u);
    const SkerryWanderer& w = world->wanderers.front();
    EXPECT_TRUE(w.special);
    EXPECT_NEAR(w.x, 6, 0.5f);
    EXPECT_NEAR(w.y, 7, 0.5f);
}

// With the cursor exactly on the ring there is no direction to flee along; the ring must still
// stay finite. The node at d2 25 dies and leaves a sphere at its own x of 8; the one at (-10, -10)
// lives.
TEST_F(Rings, AnActiveRingFleesTheCursorEvenOnTopOfItAndKillsNodesNearby) {
    parkDarts();
    world->rings.emplace_back(3.0f, 3.0f);
    SkerryRing& r = world->rings.back();
    placeCursor(3, 3);
    SkerryGraphNode& near = addNode(8, 3);  // d2 25
    SkerryGraphNode& far = addNode(-10, -10);
    world->updateRing(r);
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.vx));
    EXPECT_TRUE(near.dead);
    EXPECT_FALSE(far.dead);
    ASSERT_EQ(world->spheres.size(), 1u);
    EXPECT_EQ(world->spheres.front().x, 8);
    placeCursor(0, 3);
    world->updateRing(r);
    EXPECT_GT(r.vx, 0);  // away from the cursor
}

using Shots = SkerryWorldTest;

// A shot steps 0.3 along its direction before the check, then dies only when it is outside x ±30
// or y ±20 and moving outward. From 29.8 it reaches 30.1 and dies; from 29.5 it reaches 29.8 and
// lives. A shot at -40 heading inward survives.
TEST_F(Shots, AShotDiesOnlyWhenOutsideTheArenaAndMovingOutward) {
    struct Case {
        float x, y, dx, dy;
        bool dead;
    } cases[] = {
        {29.8f, 0, 1, 0, true},  {-29.8f, 0, -1, 0, true}, {0, 19.8f, 0, 1, true},
        {0, -19.8f, 0, -1, true}, {-40, 0, 1, 0, false},   {0, 30, 0, -1, false},
        {29.5f, 0, 1, 0, false},
    };
    parkDarts();
    for (const Case& c : cases) {
        // The shot fields run x, y, z, dx, dy, dz, dead, as the rules table's rows also show.
        SkerryShot s{c.x, c.y, 10, c.dx, c.dy, 0, false};
        world->updateShot(s);
        EXPECT_EQ(s.dead, c.dead) << c.x << "," << c.y;
    }
}

// Both wanderers are 2 from the shot. Only the plain one dies, becoming one node and one grid
// cube. The node's vx of 0.1 equals the wanderer's walking speed toward its target at (30, 0). A
// second shot finds only a dead wanderer and adds nothing.
TEST_F(Shots, AShotTurnsAWandererIntoANodeAndACube) {
    parkDarts();
    SkerryWanderer& plain = addWanderer(2, 0, 30, 0);
    SkerryWanderer& special = addWanderer(-2, 0, 30, 0, true);
    SkerryShot s{0, 0, 3, 0, 0, 1, false};
    world->updateShot(s);
    EXPECT_TRUE(s.dead);
    EXPECT_TRUE(plain.dead);
    EXPECT_FALSE(special.dead);
    EXPECT_EQ(world->gridCubes.size(), 1u);
    ASSERT_EQ(world->graphNodes.size(), 1u);
    EXPECT_NEAR(world->graphNodes.begin()->second.vx, 0.1f, 1e-6f);
    EXPECT_EQ(cues.count(SkerrySound::ShotHitWanderer), 1);
    SkerryShot again{0, 0, 3, 0, 0, 1, false};
    world->updateShot(again);  // the wanderer is dead already: nothing more
    EXPECT_EQ(world->graphNodes.size(), 1u);
}

// The first shot dies on the ring, taking one of its 30 charges and leaving one cursor particle.
// The second shot, from 9.8, reaches the node at 10 and shrinks it by 0.1; because the node is
// marked, the creature it queues is kind 1.
TEST_F(Shots, AShotDrainsARingAndShrinksANode) {
    parkDarts();
    world->rings.emplace_back(0.0f, 0.0f);
    SkerryGraphNode& n = addNode(10, 0, 1);
    n.marked = true;
    SkerryShot s{0, 0, 5, 1, 0, 0, false};
    world->updateShot(s);
    EXPECT_TRUE(s.dead);
    EXPECT_EQ(world->rings.front().charge, 29);
    EXPECT_EQ(world->cursorParticles.size(), 1u);
    SkerryShot t{9.8f, 0, 5, 1, 0, 0, false};
    world->updateShot(t);
    EXPECT_TRUE(t.dead);
    EXPECT_FLOAT_EQ(n.size, 0.9f);
    ASSERT_EQ(world->creatureQueue.size(), 1u);
    EXPECT_EQ(world->creatureQueue.front().kind, 1);
}

TEST_F(Shots, ASphereMirrorsAShotAndChangesColourEvenRightAtItsCentre) {
    parkDarts();
    SkerrySphere sphere(0, 0, 6);
    sphere.size = 1;
    world->spheres.push_back(sphere);
    SkerryShot s{0.7f, -0.3f, 0, 0, 1, 0, false};
    // After its step the shot sits at (0.7, 0, 0), so the line from the centre is (1, 0, 0).
    // Mirroring (0, 1, 0) about that line gives 2(d·n)n - d = (0, -1, 0), a unit vector pointing
    // back. The colour steps from 6 to 0.
    world->updateShot(s);
    EXPECT_FALSE(s.dead);
    EXPECT_EQ(world->spheres.front().colour, 0);
    EXPECT_NEAR(length({s.dx, s.dy, s.dz}), 1, 1e-5f);
    EXPECT_LT(s.dy, 0);  // turned back
    SkerryShot centre{0, -0.3f, 0, 0, 1, 0, false};
    // After its 0.3 step this shot sits on the sphere's centre, where there is no line to mirror
    // about. Only finiteness is checked, and the colour steps on from 0 to 1.
    world->updateShot(centre);
    EXPECT_TRUE(finite({centre.dx, centre.dy, centre.dz}));
    EXPECT_EQ(world->spheres.front().colour, 1);
}

class Slabs : public SkerryWorldTest {
protected:
    // Slab fields run x, y, active, dead, angle; the slab is pushed in the catch scene, the only
    // scene where an active slab acts on cubes.
    SkerrySlab& activeSlab() {
        parkDarts();
        world->scene = kSkerryCatch;
        world->slabs.push_back({0, 0, true, false, 0});
        return world->slabs.back();
    }
};

// Only the newest cube is stepped, by 0.05 in one channel: blue until full, then red, then green.
// A cube that is already white dies and takes one of the two marks. Every case also turns the slab
// by 0.1.
TEST_F(Slabs, AnActiveSlabWhitensTheNewestCubeOneChannelAtATime) {
    struct Case {
        float r, g, b;
        float r1, g1, b1;
        bool dead;
    } cases[] = {
        {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.25f, false}, {0.2f, 0.2f, 1, 0.25f, 0.2f, 1, false},
        {1, 0.2f, 1, 1, 0.25f, 1, false},             {1, 1, 1, 1, 1, 1, true},
    };
    for (const Case& c : cases) {
        make();
        SkerrySlab& s = activeSlab();
        world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
        world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
        SkerryGridCube& cube = world->gridCubes.back();
        cube.r = c.r, cube.g = c.g, cube.b = c.b;
        world->cubeMarks = {{1, 1, 1}, {2, 2, 2}};
        world->updateSlab(s);
        EXPECT_FLOAT_EQ(cube.r, c.r1);
        EXPECT_FLOAT_EQ(cube.g, c.g1);
        EXPECT_FLOAT_EQ(cube.b, c.b1);
        EXPECT_EQ(cube.dead, c.dead);
        EXPECT_EQ(world->cubeMarks.size(), c.dead ? 1u : 2u);
        EXPECT_FLOAT_EQ(s.angle, 0.1f);
    }
}

// Each active slab steps on the newest cube every tick: two slabs make two channel steps
// on one cube, and on a cube that is already white each takes a mark.
TEST_F(Slabs, TwoActiveSlabsStepTwiceOnTheNewestCube) {
    struct Case {
        float r, g, b;
        float r1, g1, b1;
        size_t marks;
    } cases[] = {
        {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.3f, 3},
        {0.5f, 0.2f, 0.96f, 0.55f, 0.2f, 1.01f, 3},
        {1, 1, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        make();
        activeSlab();
        activeSlab();
        world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
        world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
        SkerryGridCube& older = world->gridCubes.front();
        const float olderB = older.b;
        SkerryGridCube& cube = world->gridCubes.back();
        cube.r = c.r, cube.g = c.g, cube.b = c.b;
        world->cubeMarks = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
        for (SkerrySlab& s : world->slabs) world->updateSlab(s);
        EXPECT_FLOAT_EQ(cube.r, c.r1);
        EXPECT_FLOAT_EQ(cube.g, c.g1);
        EXPECT_FLOAT_EQ(cube.b, c.b1);
        EXPECT_EQ(world->cubeMarks.size(), c.marks);
        EXPECT_EQ(older.b, olderB);
    }
}

// A slab with no cubes to work on draws special spheres in. Six colours do nothing more. Seven
// colours with no marks end the slab, leave ten cubes and enter the marks scene. Seven colours
// with three marks keep the slab, and 400 more updates take the marks back until pathScale reads
// 1.15.
TEST_F(Slabs, WithoutCubesSevenColouredSpecialSpheresBringTheMarksBack) {
    struct Case {
        int colours, marks;
        bool slabGoes;
    } cases[] = {{6, 0, false}, {7, 0, true}, {7, 3, false}};
    for (const Case& c : cases) {
        make();
        SkerrySlab& s = activeSlab();
        s.x = 5;
        for (int k = 0; k < c.colours; ++k) {
            world->spheres.emplace_back(-5.0f, 0.0f, k);
            world->spheres.back().special = true;
        }
        for (int m = 0; m < c.marks; ++m) world->cubeMarks.push_back({0, 0, 0});
        world->updateSlab(s);
        EXPECT_EQ(s.dead, c.slabGoes);
        EXPECT_EQ(world->gridCubes.size(), c.slabGoes ? 10u : 0u);
        EXPECT_EQ(cues.scenes, c.slabGoes ? std::vector<int32_t>{kSkerryMarks} : std::vector<int32_t>{});
        // The sphere starts 10 from the slab, and a thousandth of that gap is a 0.01 step toward
        // it.
        EXPECT_GT(world->spheres.front().x, -5);  // drawn toward the slab
        if (c.marks == 0) continue;
        for (int i = 0; i < 400; ++i) world->updateSlab(s);
        EXPECT_TRUE(world->cubeMarks.empty());
        EXPECT_NEAR(world->pathScale, 1.15f, 1e-5f);
    }
}

// Both cases, an inactive slab in the catch scene and an active one in the open scene, leave the
// newest cube's blue unchanged; the slab still turns 0.1.
TEST_F(Slabs, AnInactiveSlabOrOneOutsideTheCatchSceneOnlyTurns) {
    for (bool active : {false, true}) {
        make();
        SkerrySlab& s = activeSlab();
        s.active = active;
        if (active) world->scene = kSkerryOpen;
        world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
        const float b = world->gridCubes.back().b;
        world->updateSlab(s);
        EXPECT_EQ(world->gridCubes.back().b, b);
        EXPECT_FLOAT_EQ(s.angle, 0.1f);
    }
}

}  // namespace
