// The path: what its head chases, eating, growing, the cut and the relaxation; the graph:
// selection, links, bumps, shrinking and removal.
#include <cmath>

#include "tests/shared/skerry_world/world_fixture.h"

namespace {

class Path : public SkerryWorldTest {
protected:
    // Six points on top of each other at the origin: no springs or pushes, so the head's
    // velocity after one step is the chase alone (plus a jitter of at most 5e-4).
    void collapsePath() {
        for (Vec3& p : world->pathPoints) p = {0, 0, 0};
        for (Vec3& v : world->pathVelocities) v = {0, 0, 0};
    }
};

TEST_F(Path, HeadChasesKindOneCreaturesAnywhereAndKindZeroWithinFifty) {
    struct Creature {
        float x, y;
        uint8_t kind;
    };
    struct Case {
        int32_t scene;
        std::vector<Creature> creatures;
        Vec2 ring;  // scene 4: where the first ring is
        float expectX, expectY;  // the head's velocity, about gain x unit(target)
    } cases[] = {
        {kSkerryOpen, {}, {}, -0.003f, 0},                         // the cursor, at (-10, 0)
        {kSkerryOpen, {{30, 0, 0}}, {}, 0.003f, 0},                // d2 900: chased
        {kSkerryOpen, {{0, 60, 0}}, {}, -0.003f, 0},               // d2 3600: too far
        {kSkerryOpen, {{0, 60, 1}}, {}, 0, 0.005f},                // kind 1: any distance
        {kSkerryOpen, {{0, -60, 1}, {5, 0, 0}}, {}, 0, -0.005f},   // kind 1 first
        {kSkerryCut, {{5, 0, 0}, {0, -8, 0}}, {}, 0.003f, 0},      // the nearer one
        {kSkerryRingScene, {{30, 0, 1}}, {0, 5}, 0, -0.005f},      // away from the ring
        {kSkerryRingScene, {}, {0.5f, 0}, -0.005f, 0},             // ring in the middle: cursor
    };
    for (const Case& c : cases) {
        make();
        parkDarts();
        world->scene = c.scene;
        collapsePath();
        placeCursor(-10, 0);
        for (const Creature& q : c.creatures) world->creatures.emplace_back(q.x, q.y, q.kind);
        if (c.scene == kSkerryRingScene) world->rings.emplace_back(c.ring.x, c.ring.y);
        world->updatePath();
        const Vec3 v = world->pathVelocities[0];
        EXPECT_NEAR(v.x, c.expectX, 7e-4f) << c.scene << " " << c.creatures.size();
        EXPECT_NEAR(v.y, c.expectY, 7e-4f) << c.scene << " " << c.creatures.size();
        EXPECT_EQ(world->pendingGrowth, 0);
        for (const Vec3& p : world->pathPoints) EXPECT_TRUE(finite(p));
    }
}

TEST_F(Path, HeadEatsCreaturesAndGrowsAPointEveryFiftyTicks) {
    parkDarts();
    Vec3& head = world->pathPoints[0];
    head.z = 0;
    world->creatures.emplace_back(head.x + 1, head.y, 1);
    world->creatures.emplace_back(head.x, head.y - 1, 0);
    world->creatures.emplace_back(head.x + 20, head.y, 0);
    world->updatePath();
    EXPECT_EQ(world->pendingWaves.size(), 2u);
    EXPECT_EQ(world->spheres.size(), 1u);  // only the kind-1 creature leaves a sphere
    int eaten = 0;
    for (const SkerryCreature& q : world->creatures) eaten += q.dead ? 1 : 0;
    EXPECT_EQ(eaten, 2);
    // The growth happens in the same step, one point now and one after fifty more.
    EXPECT_EQ(world->pathPoints.size(), 7u);
    EXPECT_EQ(world->pendingGrowth, 1);
    EXPECT_NEAR(length(world->pathPoints[6] - world->pathPoints[5]), 2, 0.1f);
    for (int i = 0; i < 49; ++i) world->updatePath();
    EXPECT_EQ(world->pathPoints.size(), 7u);
    world->updatePath();
    EXPECT_EQ(world->pathPoints.size(), 8u);
    EXPECT_EQ(world->pathVelocities.size(), 8u);
}

TEST_F(Path, PastFiftyPointsThePathIsCutIntoCubesAndTheCutSceneBegins) {
    for (size_t points : {50u, 51u}) {
        make();
        placeCursor(0, 0);
        while (world->pathPoints.size() < points) {
            world->pathPoints.push_back(world->pathPoints.back() + Vec3{0.5f, 0, 0});
            world->pathVelocities.push_back({});
        }
        addWanderer(-30, 0, 30, 0);
        world->updatePath();
        if (points == 50) {
            EXPECT_EQ(world->pathPoints.size(), 50u);
            EXPECT_TRUE(cues.scenes.empty());
            continue;
        }
        const size_t k = world->pathPoints.size();
        EXPECT_GE(k, 6u);
        EXPECT_LE(k, 25u);
        EXPECT_EQ(world->pathVelocities.size(), k);
        EXPECT_EQ(world->gridCubes.size(), 2 * (51 - k));
        EXPECT_EQ(cues.scenes, std::vector<int32_t>{kSkerryCut});
        EXPECT_TRUE(world->wanderers.empty());
        EXPECT_EQ(world->sceneTimer, 48);
        for (const SkerryDart& d : world->darts) EXPECT_TRUE(d.seeking);
    }
}

TEST_F(Path, PointsOnTopOfEachOtherStayFinite) {
    parkDarts();
    collapsePath();
    for (int i = 0; i < 200; ++i) world->updatePath();
    for (size_t i = 0; i < world->pathPoints.size(); ++i) {
        EXPECT_TRUE(finite(world->pathPoints[i])) << i;
        EXPECT_TRUE(finite(world->pathVelocities[i])) << i;
    }
}

using Graph = SkerryWorldTest;

TEST_F(Graph, AClickLinksTheSelectedNodeToANewPendingNodeThatWaitsForIt) {
    parkDarts();
    world->scene = kSkerryRingScene;  // clicks do only the common steps
    SkerryGraphNode& a = addNode(0, 0);
    a.marked = true;
    world->selectedNodeId = a.id;
    placeCursor(8, 8);
    world->mouseDown(1);
    EXPECT_EQ(world->selectedNodeId, 0);
    EXPECT_EQ(world->linkTargetNodeId, 0);
    ASSERT_EQ(a.links.size(), 1u);
    SkerryGraphNode& b = world->graphNodes.at(a.links[0]);
    EXPECT_TRUE(b.pending);
    EXPECT_TRUE(b.marked);  // the mark passes along the link
    EXPECT_EQ(b.inCount, 1);
    EXPECT_EQ(b.size, 0.1f);
    world->updateGraph();
    EXPECT_EQ(b.x, 8);  // held still while a link points to it
    EXPECT_FLOAT_EQ(b.size, 0.103f);  // fed by the node that links to it
    EXPECT_TRUE(b.pending);

    a.size = 0;
    const int32_t removed = a.id;
    const size_t food = world->food.size();
    world->updateGraph();
    EXPECT_EQ(world->graphNodes.count(removed), 0u);
    EXPECT_EQ(b.inCount, 0);
    // One food where the removed node's link pointed, one from the node let go.
    EXPECT_FALSE(b.pending);
    EXPECT_EQ(world->food.size(), food + 2);
}

TEST_F(Graph, TheGraphSceneSelectsTheNearestFreeNodeAndThenAPendingTarget) {
    parkDarts();
    world->scene = kSkerryGraph;
    placeCursor(0, 0);
    // e is the distance to the cursor less the size; nodes stay too far apart to bump.
    SkerryGraphNode& far = addNode(4.5f, 0, 0.5f);     // e 4
    SkerryGraphNode& near = addNode(0, -2.5f, 0.5f);   // e 2
    SkerryGraphNode& full = addNode(-2.5f, 0, 0.5f);   // e 2, but three links already
    SkerryGraphNode& pending = addNode(0, 3, 0.5f, true);  // e 2.5
    SkerryGraphNode& busy = addNode(2, 2, 0.5f, true);     // e 2.3, three links in
    full.links = {pending.id, far.id, busy.id};
    pending.inCount = far.inCount = 1;
    busy.inCount = 3;
    world->updateGraph();
    EXPECT_EQ(world->selectedNodeId, near.id);
    EXPECT_EQ(world->linkTargetNodeId, 0);
    world->updateGraph();
    EXPECT_EQ(world->linkTargetNodeId, pending.id);  // busy has three links in already
    world->mouseDown(1);
    EXPECT_EQ(near.links, std::vector<int32_t>{pending.id});
    EXPECT_EQ(pending.inCount, 2);
}

TEST_F(Graph, NodesThatTouchBumpApartAndQueueACreature) {
    struct Case {
        float bx;
        bool marked;
    } cases[] = {{1, false}, {1, true}, {0, false}};  // the last: no direction between them
    for (const Case& c : cases) {
        make();
        parkDarts();
        world->scene = kSkerryGraph;  // no shrinking
        placeCursor(-25, -15);
        SkerryGraphNode& a = addNode(0, 0);
        SkerryGraphNode& b = addNode(c.bx, 0);
        b.marked = c.marked;
        world->updateGraph();
        ASSERT_EQ(world->creatureQueue.size(), 1u);
        EXPECT_EQ(world->creatureQueue.front().kind, c.marked ? 1 : 0);
        EXPECT_FLOAT_EQ(a.size, 0.9f);
        EXPECT_FLOAT_EQ(b.size, 0.9f);
        EXPECT_EQ(a.cooldown, 4);
        EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(b.x) && std::isfinite(a.vx));
        if (c.bx != 0) {
            EXPECT_GT(b.x - a.x, 3);  // pushed 1.02 x 1.8 each way
        }
        world->updateGraph();
        EXPECT_EQ(world->creatureQueue.size(), 1u);  // cooling down
    }
}

TEST_F(Graph, NodesShrinkByScene) {
    struct Case {
        int32_t scene;
        float size, change;
    } cases[] = {
        {kSkerryOpen, 1, -0.002f}, {kSkerryCut, 0.3f, -0.003f},
        {kSkerryCut, 0.5f, -0.0001f}, {kSkerryGraph, 1, 0},
    };
    for (const Case& c : cases) {
        make();
        world->scene = c.scene;
        placeCursor(-25, -15);
        SkerryGraphNode& n = addNode(10, 10, c.size);
        SkerryGraphNode& linked = addNode(-10, 10, c.size);
        n.links = {linked.id};
        linked.inCount = 1;
        world->updateGraph();
        EXPECT_NEAR(n.size, c.size + c.change - 0.002f, 1e-6f) << c.scene;  // one link
        EXPECT_NEAR(linked.size, c.size + c.change + 0.003f, 1e-6f) << c.scene;
    }
}

TEST_F(Graph, NodesArePulledRoundTheirOrbitByATenThousandthOfTheGap) {
    // Far from the cursor, whose pull then falls below a millionth.
    placeCursor(-25, -15);
    world->scene = kSkerryOpen;
    world->tickCount = 700;
    SkerryGraphNode& a = addNode(6, 8);
    SkerryGraphNode& b = addNode(-12, 5);
    ASSERT_NE(a.id % 2, b.id % 2) << "one node of each parity";
    a.period = 60;
    b.period = 90;
    world->updateGraph();
    struct Case {
        const SkerryGraphNode& n;
        float x, y, radius, period;
    } cases[] = {{a, 6, 8, 10, 60}, {b, -12, 5, 13, 90}};
    for (const Case& c : cases) {
        const float sign = c.n.id % 2 == 0 ? 1 : -1;  // even ids go round one way, odd the other
        const float phase = 700 / c.period;
        const float vx = (c.radius * std::sin(phase) - c.x) * 0.0001f;
        const float vy = (c.radius * std::cos(phase) * sign - c.y) * 0.0001f;
        EXPECT_NEAR(c.n.x, c.x + vx, 1e-5f) << c.n.id;
        EXPECT_NEAR(c.n.y, c.y + vy, 1e-5f) << c.n.id;
        EXPECT_NEAR(c.n.vx, vx * 0.99f, 1e-6f) << c.n.id;
        EXPECT_NEAR(c.n.vy, vy * 0.99f, 1e-6f) << c.n.id;
    }
}

TEST_F(Graph, RemovingANodeUnlinksAndMarksThoseThatPointedToIt) {
    parkDarts();
    world->scene = kSkerryGraph;
    placeCursor(-25, -15);
    SkerryGraphNode& a = addNode(0, 0);
    SkerryGraphNode& b = addNode(10, 0);
    SkerryGraphNode& c = addNode(0, 10, 1, true);
    SkerryGraphNode& d = addNode(-10, 0);
    a.links = {b.id};
    c.links = {a.id, d.id};
    b.inCount = 1, a.inCount = 1, d.inCount = 1;
    a.marked = true;
    a.size = 0;
    const int32_t removed = a.id;
    world->selectedNodeId = removed;
    world->updateGraph();
    EXPECT_EQ(world->graphNodes.count(removed), 0u);
    EXPECT_EQ(world->selectedNodeId, 0);
    ASSERT_EQ(world->creatureQueue.size(), 1u);
    EXPECT_EQ(world->creatureQueue.front().kind, 1);
    EXPECT_TRUE(c.links.empty());
    EXPECT_TRUE(c.marked);
    EXPECT_FALSE(c.pending);
    // Every in-count is the number of links still pointing at the node.
    EXPECT_EQ(b.inCount, 0);
    EXPECT_EQ(c.inCount, 0);
    EXPECT_EQ(d.inCount, 0);
    EXPECT_EQ(world->food.size(), 1u);
    EXPECT_NEAR(world->food.front().x, 10, 0.01f);
}

TEST_F(Graph, SeveralNodesDyingInOneTickAreAllRemoved) {
    parkDarts();
    world->scene = kSkerryGraph;
    std::vector<int32_t> ids;
    for (int i = 0; i < 6; ++i) ids.push_back(addNode(i * 9.0f - 25, 15, i % 2 ? -1.0f : 1.0f).id);
    for (int i = 0; i < 5; ++i) world->graphNodes.at(ids[i]).links = {ids[i + 1]};
    world->selectedNodeId = ids[2];
    world->linkTargetNodeId = ids[5];
    world->updateGraph();
    EXPECT_EQ(world->graphNodes.size(), 3u);
    EXPECT_EQ(world->creatureQueue.size(), 3u);
    EXPECT_EQ(world->linkTargetNodeId, 0);  // a node that is not pending is no target
    for (const auto& [id, n] : world->graphNodes) {
        for (int32_t l : n.links) EXPECT_EQ(world->graphNodes.count(l), 1u) << id;
    }
}

}  // namespace
