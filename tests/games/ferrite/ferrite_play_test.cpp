// Playing Ferrite headless: what the crosshair targets, clicks, walking, items, doors and
// the teleporter, and the level written back when the game ends.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/gfx/screen.h"
#include "tests/games/ferrite/ferrite_fixture.h"

using namespace ferrite_test;

namespace {

struct Targets {
    int32_t cube, node, item, gate;
};

void expectTargets(const Ferrite& g, Targets want, const char* what) {
    EXPECT_EQ(g.targetCube, want.cube) << what;
    EXPECT_EQ(g.targetNode, want.node) << what;
    EXPECT_EQ(g.targetItem, want.item) << what;
    EXPECT_EQ(g.targetGate, want.gate) << what;
}

}  // namespace

class FerritePlay : public FerriteTest {};

TEST_F(FerritePlay, StartsOnNodeZeroLookingDownTheDiagonal) {
    writeLevel("0\n2\n0 a 3 4 5\n1 b 9 9 9\n0\n0\n");
    Ferrite g;
    EXPECT_EQ(g.currentNode, 0);
    EXPECT_FLOAT_EQ(g.camera.position.x, 3);
    EXPECT_FLOAT_EQ(g.camera.position.z, 5);
    EXPECT_NEAR(g.camera.direction.x, -0.57735f, 1e-5);
    EXPECT_NEAR(g.camera.direction.y, -0.57735f, 1e-5);
    EXPECT_NEAR(g.camera.direction.z, -0.57735f, 1e-5) << "towards -z as well";
    EXPECT_FLOAT_EQ(g.camera.up.y, 1);
    EXPECT_EQ(g.beatsPerMinute(), 200);
    // One keyDown per press: the editor counts presses and releases.
    EXPECT_EQ(windowRequests().repeatDelayMs, 0);
    EXPECT_EQ(windowRequests().repeatIntervalMs, 0);
    EXPECT_EQ(g.digits.size(), 1000u);
    // Nothing under the crosshair before the first tick, nothing owned, no energy, no flight,
    // in play and not in the editor; the backdrop drifts along -x only.
    expectTargets(g, {-1, -1, -1, -1}, "before the first tick");
    EXPECT_EQ(g.energy, 0);
    for (int slot = 0; slot < 4; ++slot) EXPECT_FALSE(g.owned[slot]) << "slot " << slot;
    EXPECT_EQ(g.flyInput.x, 0);
    EXPECT_EQ(g.flyInput.y, 0);
    EXPECT_EQ(g.flyInput.z, 0);
    EXPECT_FALSE(g.editMode);
    EXPECT_FALSE(g.shiftHeld);
    EXPECT_FLOAT_EQ(g.digitDrift.x, -0.1f);
    EXPECT_EQ(g.digitDrift.y, 0);
}

// The backdrop drifts left as play runs: a digit of size s by 0.001 s pixels a tick.
TEST_F(FerritePlay, TheBackdropDriftsLeftByAThousandthOfEachDigitsSizeATick) {
    writeLevel(nineNodes());
    setScreenSize(1280, 720);
    Ferrite g;
    g.digits = {{500, 100, 3, 0, 50}, {800, 600, 7, 0, 25}};
    for (int tick = 0; tick < 10; ++tick) g.update();
    EXPECT_NEAR(g.digits[0].x, 500 - 10 * 0.05f, 1e-3);
    EXPECT_NEAR(g.digits[1].x, 800 - 10 * 0.025f, 1e-3);
    EXPECT_FLOAT_EQ(g.digits[0].y, 100);
    EXPECT_FLOAT_EQ(g.digits[1].y, 600);
}

TEST_F(FerritePlay, TheNearestThingUnderTheCrosshairIsTargeted) {
    struct Case {
        const char* what;
        std::string cubes, items, gates;
        bool editor;
        bool redKey;
        Targets want;
    } cases[] = {
        {"the next node along the ray", "0\n", "0\n", "0\n", false, false, {-1, 1, -1, -1}},
        {"a cube hides the node and is no target in play", "1\n0 1 5 0 0\n", "0\n", "0\n", false, false, {-1, -1, -1, -1}},
        {"the editor targets the cube", "1\n0 1 5 0 0\n", "0\n", "0\n", true, false, {0, -1, -1, -1}},
        {"a cube behind the node does not matter", "1\n0 1 15 0 0\n", "0\n", "0\n", true, false, {-1, 1, -1, -1}},
        {"an item before the node", "0\n", "1\n1 5 0 0\n", "0\n", false, false, {-1, -1, 0, -1}},
        {"of two items in a row the nearer", "0\n", "2\n1 7 0 0\n1 4 0 0\n", "0\n", false, false, {-1, -1, 1, -1}},
        {"a closed door before the node", "0\n", "0\n", "1\n0 5 0 0 1 0 0\n", false, false, {-1, -1, -1, 0}},
        {"the open door lets the crosshair through", "0\n", "0\n", "1\n0 5 0 0 1 0 0\n", false, true, {-1, 1, -1, -1}},
        {"the red key opens no green door", "0\n", "0\n", "1\n1 5 0 0 1 0 0\n", false, true, {-1, -1, -1, 0}},
        {"the teleporter is always a target", "0\n", "0\n", "1\n3 5 0 0 -1 0 0\n", false, true, {-1, -1, -1, 0}},
        {"a door behind the node does not matter", "0\n", "0\n", "1\n0 15 0 0 1 0 0\n", false, false, {-1, 1, -1, -1}},
    };
    for (const Case& c : cases) {
        Ferrite* g = game(nineNodes(c.cubes, c.items, c.gates));
        g->editMode = c.editor;
        g->owned[kOwnedRedKey] = c.redKey;
        g->pick();
        expectTargets(*g, c.want, c.what);
    }
}

// Each door before node 1 stops the crosshair until the key of its own colour is owned
// (red key for the red door, green for green, blue for blue); the teleporter stops it
// whatever keys are owned.
TEST_F(FerritePlay, EachDoorOpensToItsOwnKeyOnly) {
    const struct {
        int32_t gateType;
        const char* gate;
    } gates[] = {{0, "red door"}, {1, "green door"}, {2, "blue door"}, {3, "teleporter"}};
    const struct {
        int32_t slot;
        const char* key;
    } keys[] = {{kOwnedRedKey, "red key"}, {kOwnedGreenKey, "green key"}, {kOwnedBlueKey, "blue key"}};
    for (const auto& gate : gates) {
        for (const auto& key : keys) {
            Ferrite* g = game(nineNodes("0\n", "0\n", "1\n" + std::to_string(gate.gateType) + " 5 0 0 1 0 0\n"));
            g->owned[key.slot] = true;
            g->pick();
            const bool opens = gate.gateType < 3 && key.slot == gate.gateType + 1;
            const std::string what = std::string(gate.gate) + " with the " + key.key;
            if (opens) {
                expectTargets(*g, {-1, 1, -1, -1}, what.c_str());
            } else {
                expectTargets(*g, {-1, -1, -1, 0}, what.c_str());
            }
        }
    }
}

TEST_F(FerritePlay, TheStandingNodeAndFarThingsAreNeverTargeted) {
    struct Case {
        const char* what;
        std::string level;
        int32_t standOn;
        Vec3 dir;
        int32_t wantNode;
    } cases[] = {
        {"looking back to the node come from", nineNodes(), 1, {-1, 0, 0}, 0},
        {"looking on past the node stood on", nineNodes(), 1, {1, 0, 0}, 2},
        {"a box face at 99.5", "0\n2\n0 a 0 0 0\n0 b 100.5 0 0\n0\n0\n", 0, {1, 0, 0}, 1},
        {"a box face at 100.5", "0\n2\n0 a 0 0 0\n0 b 101.5 0 0\n0\n0\n", 0, {1, 0, 0}, -1},
        {"nothing behind the eye", nineNodes(), 0, {-1, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        Ferrite* g = game(c.level, c.dir);
        g->currentNode = c.standOn;
        g->camera.position = g->level.nodes[static_cast<size_t>(c.standOn)].position;
        g->pick();
        EXPECT_EQ(g->targetNode, c.wantNode) << c.what;
    }
}

TEST_F(FerritePlay, TheMouseTurnsTheCrosshairOntoWhatLiesAside) {
    // Looking along +x with +y up: the right hand is +z. A quarter turn is pi / 2 / 0.005
    // pixels of motion; y counts downward, so moving up looks up.
    const float quarter = kPi / 2 / 0.005f;
    struct Case {
        const char* what;
        float dx, dy;
        int32_t wantNode;
    } cases[] = {
        {"no motion", 0, 0, 1},
        {"right", quarter, 0, 2},
        {"left", -quarter, 0, 3},
        {"up", 0, -quarter, 4},
        {"a little, the same node", 10, -10, 1},
    };
    const std::string level = "0\n5\n0 a 0 0 0\n0 b 10 0 0\n0 c 0 0 10\n0 d 0 0 -10\n0 e 0 10 0\n0\n0\n";
    for (const Case& c : cases) {
        Ferrite* g = game(level);
        g->mouseMove(640, 360, c.dx, c.dy);
        g->update();
        EXPECT_EQ(g->targetNode, c.wantNode) << c.what;
        EXPECT_FLOAT_EQ(g->camera.position.x, 0) << c.what << ": looking moves nothing";
    }
}

TEST_F(FerritePlay, WalkingNeedsTheModuleThenStepsAndSnapsOntoTheNode) {
    Ferrite* g = game(nineNodes("0\n", "1\n0 -5 0 0\n"));
    g->update();
    g->mouseDown(0, 0, 1);
    EXPECT_EQ(g->currentNode, 0) << "a node click before the module does nothing";

    g->camera.direction = {-1, 0, 0};
    g->update();
    ASSERT_EQ(g->targetItem, 0);
    g->mouseDown(0, 0, 3);  // any button
    EXPECT_TRUE(g->owned[kOwnedModule]);
    EXPECT_EQ(g->targetItem, -1);

    g->camera.direction = {1, 0, 0};
    g->update();
    g->mouseDown(0, 0, 1);
    EXPECT_EQ(g->currentNode, 1);
    EXPECT_FLOAT_EQ(g->camera.position.x, 0) << "the click itself moves nothing";
    const float expected[] = {1.5f, 3, 4.5f, 6, 7.5f, 9, 10, 10};
    for (float x : expected) {
        g->update();
        EXPECT_FLOAT_EQ(g->camera.position.x, x);
    }
    EXPECT_FLOAT_EQ(g->camera.position.y, 0);

    // Node 0 is a node like any other: clicking it walks back.
    g->camera.direction = {-1, 0, 0};
    g->update();
    ASSERT_EQ(g->targetNode, 0);
    g->mouseDown(0, 0, 1);
    EXPECT_EQ(g->currentNode, 0);
}

TEST_F(FerritePlay, ItemsGiveTheirFlagOrEnergyAndFadeOut) {
    struct Case {
        int32_t type;
        int32_t energy;
        int32_t slot;  // -1 none
    } cases[] = {{0, 0, 0}, {1, 5, -1}, {2, 0, 1}, {3, 0, 2}, {4, 0, 3}};
    for (const Case& c : cases) {
        Ferrite* g = game(nineNodes("0\n", "1\n" + std::to_string(c.type) + " 5 0 0\n"));
        g->update();
        ASSERT_EQ(g->targetItem, 0) << c.type;
        g->mouseDown(0, 0, 1);
        EXPECT_EQ(g->energy, c.energy) << c.type;
        for (int32_t s = 0; s < 4; ++s) EXPECT_EQ(g->owned[s], s == c.slot) << c.type << " slot " << s;
        // Taken: no longer a target, so a second click takes nothing again.
        g->update();
        EXPECT_EQ(g->targetItem, -1);
        g->takeItem(g->level.items[0]);
        EXPECT_EQ(g->energy, c.energy) << "an item is taken once";
    }
    Ferrite* g = game(nineNodes("0\n", "1\n1 5 0 0\n"));
    g->takeItem(g->level.items[0]);
    int ticks = 0;
    while (!g->level.items[0].gone && ticks < 100) {
        g->update();
        ++ticks;
    }
    EXPECT_GE(ticks, 20);
    EXPECT_LE(ticks, 21);
}

TEST_F(FerritePlay, TheTeleporterSpendsTwentyEnergyForNodeEight) {
    struct Case {
        const char* what;
        std::string level;
        int32_t energy;
        int32_t wantEnergy, wantNode;
    } cases[] = {
        {"19 energy is not enough", nineNodes("0\n", "0\n", "1\n3 0 0 5 0 0 1\n"), 19, 19, 0},
        {"25 leaves 5", nineNodes("0\n", "0\n", "1\n3 0 0 5 0 0 1\n"), 25, 5, 8},
        {"exactly 20", nineNodes("0\n", "0\n", "1\n3 0 0 5 0 0 1\n"), 20, 0, 8},
        {"no node 8: refused, the energy kept", "0\n3\n0 a 0 0 0\n0 b 10 0 0\n0 c 20 0 0\n0\n1\n3 0 0 5 0 0 1\n", 25, 25, 0},
        {"a door does nothing", nineNodes("0\n", "0\n", "1\n2 0 0 5 0 0 1\n"), 25, 25, 0},
    };
    for (const Case& c : cases) {
        Ferrite* g = game(c.level, {0, 0, 1});
        g->energy = c.energy;
        g->owned[kOwnedModule] = true;
        g->update();
        ASSERT_EQ(g->targetGate, 0) << c.what;
        g->mouseDown(0, 0, 1);
        EXPECT_EQ(g->energy, c.wantEnergy) << c.what;
        EXPECT_EQ(g->currentNode, c.wantNode) << c.what;
        const Vec3 at = g->level.nodes[static_cast<size_t>(c.wantNode)].position;
        EXPECT_FLOAT_EQ(g->camera.position.x, at.x) << c.what << ": a jump, not a walk";
    }
}

TEST_F(FerritePlay, AGateFacingAlongZStillHasASquare) {
    for (Vec3 facing : {Vec3{0, 0, 1}, Vec3{0, 0, -3}, Vec3{1, 0, 0}, Vec3{1, 2, 3}}) {
        const LevelGate gate(0, kGateTeleporter, Vec3{0, 0, 0}, facing);
        const GateSquare s = gateSquare(gate);
        // Two half-diagonals of the type's length, across each other and the facing.
        EXPECT_NEAR(std::sqrt(dot(s.u, s.u)), 4, 1e-4);
        EXPECT_NEAR(std::sqrt(dot(s.v, s.v)), 4, 1e-4);
        EXPECT_NEAR(dot(s.u, s.v), 0, 1e-4);
        EXPECT_NEAR(dot(s.u, facing), 0, 1e-4);
        float range = 100;
        const Vec3 from = facing * (10 / std::sqrt(dot(facing, facing)));
        EXPECT_TRUE(rayHitsGate({from, normalize3(facing * -1)}, gate, range));
        EXPECT_NEAR(range, 10, 1e-3);
    }
}

// The view ray's hit tests on their own. A triangle counts its edges and corners and a hit
// at exactly the range (so of two things at one distance the later one wins); a box reaches
// its half-size on every side and every part of a face is in one of its two triangles;
// a gate's square reaches the type's half-diagonal, 3 for a door and 4 for the teleporter.
TEST(RayTests, EachShapeIsHitWhereItsSizeSays) {
    enum Shape { kTriangle, kBox, kDoor, kTeleporter };
    struct Case {
        const char* what;
        Shape shape;
        Vec3 from, direction;
        float range;
        bool hit;
        float rangeAfter;  // the range as it stands after the test
    } cases[] = {
        // The triangle (0,0,0), (2,0,0), (0,2,0), seen from above.
        {"inside", kTriangle, {0.5f, 0.5f, 5}, {0, 0, -1}, 10, true, 5},
        {"on the long edge", kTriangle, {1, 1, 5}, {0, 0, -1}, 10, true, 5},
        {"on the edge along x", kTriangle, {1, 0, 5}, {0, 0, -1}, 10, true, 5},
        {"on the edge along y", kTriangle, {0, 1, 5}, {0, 0, -1}, 10, true, 5},
        {"past the long edge", kTriangle, {1.1f, 1.1f, 5}, {0, 0, -1}, 10, false, 10},
        {"exactly at the range", kTriangle, {0.5f, 0.5f, 5}, {0, 0, -1}, 5, true, 5},
        {"just beyond the range", kTriangle, {0.5f, 0.5f, 5}, {0, 0, -1}, 4.99f, false, 4.99f},
        {"starting on it", kTriangle, {0.5f, 0.5f, 0}, {0, 0, -1}, 10, true, 0},
        {"behind the ray", kTriangle, {0.5f, 0.5f, -1}, {0, 0, -1}, 10, false, 10},
        // The box of half-size 2 around the origin, seen along -x: its face at x = 2.
        {"box, near one corner of the face", kBox, {10, 1.9f, 1.9f}, {-1, 0, 0}, 100, true, 8},
        {"box, near the second corner", kBox, {10, -1.9f, 1.9f}, {-1, 0, 0}, 100, true, 8},
        {"box, near the third corner", kBox, {10, -1.9f, -1.9f}, {-1, 0, 0}, 100, true, 8},
        {"box, near the fourth corner", kBox, {10, 1.9f, -1.9f}, {-1, 0, 0}, 100, true, 8},
        {"box, below the middle of its top edge", kBox, {10, 0, 1.9f}, {-1, 0, 0}, 100, true, 8},
        {"box, above the middle of its bottom edge", kBox, {10, 0, -1.9f}, {-1, 0, 0}, 100, true, 8},
        {"box, beside the middle of one side", kBox, {10, 1.9f, 0}, {-1, 0, 0}, 100, true, 8},
        {"box, beside the middle of the other side", kBox, {10, -1.9f, 0}, {-1, 0, 0}, 100, true, 8},
        {"box, just beside it", kBox, {10, 2.1f, 0}, {-1, 0, 0}, 100, false, 100},
        {"box, from inside: where the ray leaves", kBox, {0, 0, 0}, {0, 1, 0}, 100, true, 2},
        // Gates at the origin facing +x, seen along -x: squares standing on a corner.
        {"door, towards one corner", kDoor, {10, 2.7f, 0}, {-1, 0, 0}, 100, true, 10},
        {"door, towards the opposite corner", kDoor, {10, -2.7f, 0}, {-1, 0, 0}, 100, true, 10},
        {"door, towards the top corner", kDoor, {10, 0, 2.7f}, {-1, 0, 0}, 100, true, 10},
        {"door, towards the bottom corner", kDoor, {10, 0, -2.7f}, {-1, 0, 0}, 100, true, 10},
        {"door, past a corner", kDoor, {10, 3.3f, 0}, {-1, 0, 0}, 100, false, 100},
        {"teleporter, towards one corner", kTeleporter, {10, 3.6f, 0}, {-1, 0, 0}, 100, true, 10},
        {"teleporter, towards the top corner", kTeleporter, {10, 0, 3.6f}, {-1, 0, 0}, 100, true, 10},
        {"teleporter, towards the bottom corner", kTeleporter, {10, 0, -3.6f}, {-1, 0, 0}, 100, true, 10},
        {"teleporter, past a corner", kTeleporter, {10, 0, 4.4f}, {-1, 0, 0}, 100, false, 100},
        {"teleporter, past an edge", kTeleporter, {10, 2.2f, 2.2f}, {-1, 0, 0}, 100, false, 100},
    };
    for (const Case& c : cases) {
        const Ray ray{c.from, c.direction};
        float range = c.range;
        bool hit = false;
        switch (c.shape) {
            case kTriangle: hit = rayHitsTriangle(ray, {0, 0, 0}, {2, 0, 0}, {0, 2, 0}, range); break;
            case kBox: hit = rayHitsBox(ray, {0, 0, 0}, 2, range); break;
            case kDoor: hit = rayHitsGate(ray, LevelGate(0, 0, {0, 0, 0}, {1, 0, 0}), range); break;
            case kTeleporter: hit = rayHitsGate(ray, LevelGate(0, 3, {0, 0, 0}, {1, 0, 0}), range); break;
        }
        EXPECT_EQ(hit, c.hit) << c.what;
        EXPECT_NEAR(range, c.rangeAfter, 1e-4) << c.what;
    }
}

TEST_F(FerritePlay, ALevelWithoutNodesPlaysWithoutAStart) {
    Ferrite* g = game("1\n0 1 5 0 0\n0\n1\n1 3 0 0\n1\n3 0 0 5 0 0 1\n", {0, 0, 1});
    g->owned[kOwnedModule] = true;
    g->energy = 40;
    for (int i = 0; i < 3; ++i) g->update();
    g->mouseDown(0, 0, 1);
    EXPECT_EQ(g->energy, 40);
    g->currentNode = 5;  // past the end: the walk has nowhere to go
    g->update();
    EXPECT_FLOAT_EQ(g->camera.position.z, 0);
}

TEST_F(FerritePlay, TheLevelIsWrittenBackWhenTheGameEnds) {
    const std::string text = nineNodes("1\n2 1.5 10 0 -3\n", "2\n1 5 0 0\n0 -5 0 0\n", "1\n0 1 2 3 0 0 1\n");
    Ferrite* g = game(text);
    g->update();
    g->mouseDown(0, 0, 1);  // the crystal is taken
    for (int i = 0; i < 30; ++i) g->update();
    ASSERT_TRUE(g->level.items[0].gone);
    leave();
    EXPECT_EQ(levelOnDisk(), text) << "taken items are written like any other";

    // The editor's records come at the end of their sections, in the order made.
    g = game(text);
    g->keyDown(kKeySpace, ' ');
    g->camera.position = {1, 2, 3};
    g->keyDown('4', '4');
    g->camera.position = {4, 5, 6};
    g->keyDown('4', '4');
    g->keyDown('5', '5');
    leave();
    const std::string after = levelOnDisk();
    LevelRead read = readLevelText(after, 20);
    ASSERT_TRUE(read.complete) << read.problem << "\n" << after;
    ASSERT_EQ(read.level.nodes.size(), 11u);
    EXPECT_EQ(read.level.nodes[9].word, "");
    EXPECT_FLOAT_EQ(read.level.nodes[9].position.x, 1);
    EXPECT_FLOAT_EQ(read.level.nodes[10].position.x, 4);
    EXPECT_EQ(read.level.items.size(), 3u);
    const size_t cubesEnd = text.find("9\n");
    EXPECT_EQ(after.compare(0, cubesEnd, text, 0, cubesEnd), 0) << "the cubes as they were";
}

// A file that did not read whole: the game plays what it read, and at the end the level as
// played and edited is saved while the file it came from is kept beside it, each under a
// name of its own. One line says so when it is read, one where the file went.
TEST_F(FerritePlay, AfterADamagedReadThePlayIsSavedAndTheFileKeptAside) {
    const std::string damaged[] = {
        "",
        "0\n9\n0 a 0 0 0\n",
        "2\n0 1 0 0 0\n",
        "0\n4000000000\n",
        "0\n-2\n",
        "1\n7 1 0 0 0\n0\n0\n0\n",
        "0\n0\n1\n9 0 0 0\n0\n",
        "0\n0\n0\n1\n-1 0 0 0 1 0 0\n",
        "0\n1\n0 a 0 0 0\n0\n0\ntrailing",
    };
    int run = 0;
    for (const std::string& text : damaged) {
        ++run;
        const Level asRead = readLevelText(text, 20).level;
        testing::internal::CaptureStderr();
        Ferrite* g = game(text);
        // Play and edit a little: a cube and a node at the eye.
        g->keyDown(kKeySpace, ' ');
        g->keyDown('1', '1');
        g->keyDown('4', '4');
        g->update();
        leave();
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string kept = levelPath().string() + ".damaged" + (run == 1 ? "" : "-" + std::to_string(run));
        EXPECT_EQ(readFileBytes(kept), text) << "run " << run;
        const LevelRead saved = readLevelText(levelOnDisk(), 20);
        EXPECT_TRUE(saved.complete) << saved.problem;
        EXPECT_EQ(saved.level.cubes.size(), asRead.cubes.size() + 1) << text;
        EXPECT_EQ(saved.level.nodes.size(), asRead.nodes.size() + 1) << text;
        EXPECT_EQ(saved.level.items.size(), asRead.items.size()) << text;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
        EXPECT_NE(said.find("kept aside"), std::string::npos) << said;
        EXPECT_NE(said.find("kept as " + kept + "\n"), std::string::npos) << said;
    }
    // Each earlier kept file is as it was.
    EXPECT_EQ(readFileBytes(levelPath().string() + ".damaged"), damaged[0]);
    EXPECT_EQ(readFileBytes(levelPath().string() + ".damaged-5"), damaged[4]);
}

// Words holding a control byte, a NUL or UTF-8 are words like any other: the game plays
// every record after them and saves the level whole, with nothing said and nothing kept
// aside.
TEST_F(FerritePlay, ALevelWithUnusualBytesInItsWordsPlaysWholeAndIsSavedWhole) {
    std::string text = nineNodes("1\n2 1.5 10 0 -3\n", "2\n1 5 0 0\n0 -5 0 0\n", "1\n3 0 0 5 0 0 1\n");
    const std::pair<std::string, std::string> swaps[] = {
        {" n1 ", " sp\x01ire "}, {" n2 ", std::string(" a\0b ", 5)}, {" n3 ", " \xc3\xa9t\xc3\xa9\x7f "}};
    for (const auto& [from, to] : swaps) text.replace(text.find(from), from.size(), to);
    testing::internal::CaptureStderr();
    Ferrite* g = game(text, {0, 0, 1});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(g->level.cubes.size(), 1u);
    ASSERT_EQ(g->level.nodes.size(), 9u);
    EXPECT_EQ(g->level.nodes[1].word, "sp\x01ire");
    EXPECT_EQ(g->level.nodes[2].word, std::string("a\0b", 3));
    EXPECT_EQ(g->level.items.size(), 2u);
    ASSERT_EQ(g->level.gates.size(), 1u);
    // The records after the words are in play: the teleporter takes the player to node 8.
    g->energy = 20;
    g->owned[kOwnedModule] = true;
    g->update();
    ASSERT_EQ(g->targetGate, 0);
    g->mouseDown(0, 0, 1);
    EXPECT_EQ(g->currentNode, 8);
    testing::internal::CaptureStderr();
    leave();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(levelOnDisk(), text);
    const auto files = std::distance(std::filesystem::directory_iterator(levelPath().parent_path()),
                                     std::filesystem::directory_iterator());
    EXPECT_EQ(files, 1) << "a file was kept aside or left";
}

// A level file its owner made read-only is played and left alone, mode and all.
TEST_F(FerritePlay, AWriteProtectedLevelIsLeftAsItIs) {
    const std::string text = nineNodes();
    testing::internal::CaptureStderr();
    Ferrite* g = game(text);
    ASSERT_EQ(chmod(levelPath().c_str(), 0444), 0);
    g->keyDown(kKeySpace, ' ');
    g->keyDown('4', '4');
    leave();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(levelOnDisk(), text);
    EXPECT_EQ(said, "ferrite: the level was not saved: the file is write-protected; it was left as it is\n");
    struct stat st;
    ASSERT_EQ(stat(levelPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

TEST_F(FerritePlay, AMissingLevelStartsEmptyAndIsSavedAtTheEnd) {
    std::filesystem::create_directories(levelPath().parent_path());
    testing::internal::CaptureStderr();
    auto* g = new Ferrite();
    owned.reset(g);
    EXPECT_EQ(g->level.recordCount(), 0u);
    g->keyDown(kKeySpace, ' ');
    g->keyDown('4', '4');
    leave();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(levelOnDisk(), "0\n1\n0 - 0 0 0\n0\n0\n");
}
