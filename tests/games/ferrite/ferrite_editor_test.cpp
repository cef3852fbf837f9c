// The level editor: its keys only while it is on, flight, new records at the eye, and
// resizing, retyping and moving what the crosshair targets.
#include <cmath>

#include "tests/games/ferrite/ferrite_fixture.h"

using namespace ferrite_test;

namespace {

// Keys below 128 also go in as their character; any higher code, such as the modifier keys,
// carries character 0.
void press(Ferrite& g, int32_t key) { g.keyDown(key, key < 128 ? key : 0); }
void release(Ferrite& g, int32_t key) { g.keyUp(key, 0); }
// A tap leaves nothing held, so a key tapped here never adds to the held-key flight count.
void tap(Ferrite& g, int32_t key) {
    press(g, key);
    release(g, key);
}

}  // namespace

class FerriteEditor : public FerriteTest {};

TEST_F(FerriteEditor, KeysDoNothingOutsideTheEditor) {
    Ferrite* g = game(nineNodes("1\n0 1 5 0 0\n"));
    const std::string before = levelText(g->level);
    // Every editor key is pressed with the editor off and none is released, so the update shows
    // whether any of them was counted.
    for (int32_t key : {'w', 's', 'a', 'd', 'e', 'q', '1', '2', '3', '4', '5', '6', 'o', 'p', 't', 'm'}) press(*g, key);
    g->update();
    EXPECT_EQ(levelText(g->level), before);
    EXPECT_FLOAT_EQ(g->flyInput.x, 0);
    EXPECT_FLOAT_EQ(g->flyInput.y, 0);
    EXPECT_FLOAT_EQ(g->flyInput.z, 0);
    EXPECT_FLOAT_EQ(g->camera.position.x, 0);
    // Space is the only key here that reaches the editor: each tap flips editMode.
    tap(*g, kKeySpace);
    EXPECT_TRUE(g->editMode);
    tap(*g, kKeySpace);
    EXPECT_FALSE(g->editMode);
}

TEST_F(FerriteEditor, NewRecordsAppearAtTheEyeWithTheNextIndex) {
    // The file already holds one cube, one item and one gate. The eye looks along +y, so a new
    // gate must take that facing.
    Ferrite* g = game(nineNodes("1\n0 1 50 50 50\n", "1\n0 60 60 60\n", "1\n0 70 70 70 1 0 0\n"), {0, 1, 0});
    tap(*g, kKeySpace);
    g->camera.position = {1, 2, 3};
    // Keys 1 to 3 add cubes of kinds 0 to 2, 4 a node, 5 an item and 6 a gate, each at the eye {1,
    // 2, 3}.
    for (int32_t key : {'1', '2', '3', '4', '5', '6'}) tap(*g, key);
    const Level& l = g->level;
    ASSERT_EQ(l.cubes.size(), 4u);
    for (int k = 0; k < 3; ++k) {
        // The index is k + 1 because the cube from the file keeps index 0.
        const LevelCube& c = l.cubes[static_cast<size_t>(k + 1)];
        EXPECT_EQ(c.index, k + 1);
        EXPECT_EQ(c.kind, k);
        EXPECT_FLOAT_EQ(c.halfSize, 1);
        EXPECT_FLOAT_EQ(c.position.z, 3);
    }
    // The nine nodes from nineNodes take indices 0 to 8, so the new node is index 9.
    ASSERT_EQ(l.nodes.size(), 10u);
    EXPECT_EQ(l.nodes[9].index, 9);
    EXPECT_EQ(l.nodes[9].value, 0);
    EXPECT_EQ(l.nodes[9].word, "");
    ASSERT_EQ(l.items.size(), 2u);
    EXPECT_EQ(l.items[1].index, 1);
    EXPECT_EQ(l.items[1].type, kItemCrystal);
    EXPECT_FLOAT_EQ(l.items[1].position.y, 2);
    ASSERT_EQ(l.gates.size(), 2u);
    EXPECT_EQ(l.gates[1].type, kGateGreen);
    EXPECT_FLOAT_EQ(l.gates[1].facing.y, 1) << "facing the camera's direction";
    EXPECT_FLOAT_EQ(l.gates[1].centre.x, 1);
}

TEST_F(FerriteEditor, FlightFollowsTheHeldKeys) {
    struct Case {
        const char* what;
        std::vector<int32_t> held;
        bool shift;
        // Strafe is direction × up = (1,0,0) × (0,1,0) = (0,0,1).
        Vec3 perTick;  // the eye looks along +x, up +y: strafe is +z
    } cases[] = {
        {"w forward", {'w'}, false, {0.3f, 0, 0}},
        {"s back", {'s'}, false, {-0.3f, 0, 0}},
        {"w and s cancel", {'w', 's'}, false, {0, 0, 0}},
        {"d strafes along direction x up", {'d'}, false, {0, 0, 0.3f}},
        {"a the other way", {'a'}, false, {0, 0, -0.3f}},
        {"e up", {'e'}, false, {0, 0.3f, 0}},
        {"q down", {'q'}, false, {0, -0.3f, 0}},
        {"Shift for speed", {'w', 'e'}, true, {0.8f, 0.8f, 0}},
    };
    for (const Case& c : cases) {
        Ferrite* g = game(nineNodes());
        tap(*g, kKeySpace);
        if (c.shift) press(*g, kKeyLeftShift);
        for (int32_t key : c.held) press(*g, key);
        // Four ticks at 0.3 a tick give 1.2; with Shift the speed is 0.8, so w and e together
        // reach 3.2 on both x and y.
        for (int i = 0; i < 4; ++i) g->update();
        EXPECT_NEAR(g->camera.position.x, 4 * c.perTick.x, 1e-4) << c.what;
        EXPECT_NEAR(g->camera.position.y, 4 * c.perTick.y, 1e-4) << c.what;
        EXPECT_NEAR(g->camera.position.z, 4 * c.perTick.z, 1e-4) << c.what;
        for (int32_t key : c.held) release(*g, key);
        const Vec3 stopped = g->camera.position;
        g->update();
        EXPECT_FLOAT_EQ(g->camera.position.x, stopped.x) << c.what << ": released, the eye stays";
        EXPECT_FLOAT_EQ(g->camera.position.z, stopped.z) << c.what;
    }
}

TEST_F(FerriteEditor, AFlightKeyReleasedOutsideTheEditorKeepsItsDrift) {
    Ferrite* g = game(nineNodes());
    tap(*g, kKeySpace);
    press(*g, 'w');
    // The release below comes while the editor is off and is not counted, so the held count for w
    // stays at 1.
    tap(*g, kKeySpace);  // off: the walk holds the eye on node 0
    release(*g, 'w');
    g->update();
    EXPECT_FLOAT_EQ(g->camera.position.x, 0);
    tap(*g, kKeySpace);
    g->update();
    // One tick at the held count of 1 gives 0.3.
    EXPECT_FLOAT_EQ(g->camera.position.x, 0.3f) << "the drift resumes";
    // The held count goes on from where it was: a second press flies at twice the speed,
    // its release back to the drift.
    press(*g, 'w');
    g->update();
    // The count is now 2, so this tick moves 0.6: 0.3 + 0.6 = 0.9.
    EXPECT_FLOAT_EQ(g->camera.position.x, 0.9f);
    release(*g, 'w');
    g->update();
    // Back to a count of 1: 0.9 + 0.3 = 1.2.
    EXPECT_FLOAT_EQ(g->camera.position.x, 1.2f);
    // Leaving the editor, the walk takes the eye back to its node.
    tap(*g, kKeySpace);
    g->update();
    EXPECT_FLOAT_EQ(g->camera.position.x, 0);
}

TEST_F(FerriteEditor, ANewCubeOrNodeIsTheTargetAtOnce) {
    Ferrite* g = game(nineNodes());
    tap(*g, kKeySpace);
    g->camera.position = {5, 20, 0};
    // The first cube in an empty level gets index 0, so targetCube 0 shows that the cube just
    // added is the target.
    tap(*g, '2');
    g->update();
    EXPECT_EQ(g->targetCube, 0);
    g->camera.position = {5, 40, 0};
    tap(*g, '4');
    g->update();
    // The new node takes the target, and the cube is no longer targeted.
    EXPECT_EQ(g->targetNode, 9);
    EXPECT_EQ(g->targetCube, -1);
}

TEST_F(FerriteEditor, ResizeRetypeAndMoveActOnTheTargets) {
    Ferrite* g = game(nineNodes("1\n2 1 5 0 0\n"));
    tap(*g, kKeySpace);
    g->update();
    ASSERT_EQ(g->targetCube, 0);
    LevelCube& cube = g->level.cubes[0];
    const struct {
        int32_t key;
        float halfSize;
    } sizes[] = {{'o', 0.5f}, {'o', 0.5f}, {'p', 1}, {'p', 1.5f}, {'p', 2}, {'o', 1.5f}};
    for (auto s : sizes) {
        tap(*g, s.key);
        EXPECT_FLOAT_EQ(cube.halfSize, s.halfSize) << static_cast<char>(s.key);
    }
    // t goes from kind 2 to 0, then 1 and 2, and wraps after 2.
    for (int32_t kind : {0, 1, 2, 0}) {
        tap(*g, 't');
        EXPECT_EQ(cube.kind, kind);
    }
    tap(*g, 'm');
    // m moves the target +0.5 on x; with Shift held each m moves it -0.5, so 5.5 becomes 5.0, then
    // 4.5.
    EXPECT_FLOAT_EQ(cube.position.x, 5.5f);
    press(*g, kKeyRightShift);
    tap(*g, 'm');
    tap(*g, 'm');
    EXPECT_FLOAT_EQ(cube.position.x, 4.5f);
    release(*g, kKeyRightShift);
    EXPECT_FALSE(g->shiftHeld);

    // An item and a gate retype through their tables.
    g = game(nineNodes("0\n", "1\n4 5 0 0\n"));
    tap(*g, kKeySpace);
    g->update();
    tap(*g, 't');
    EXPECT_EQ(g->level.items[0].type, kItemModule);
    tap(*g, 'm');
    EXPECT_FLOAT_EQ(g->level.items[0].position.x, 5.5f);
    g = game(nineNodes("0\n", "0\n", "1\n3 5 0 0 1 0 0\n"));
    tap(*g, kKeySpace);
    g->update();
    tap(*g, 't');
    EXPECT_EQ(g->level.gates[0].type, kGateRed);
    tap(*g, 'm');
    EXPECT_FLOAT_EQ(g->level.gates[0].centre.x, 5.5f);
    // Nothing targeted: the keys change nothing.
    g->camera.direction = {0, 0, 1};
    g->update();
    const std::string before = levelText(g->level);
    for (int32_t key : {'o', 'p', 't', 'm'}) tap(*g, key);
    EXPECT_EQ(levelText(g->level), before);
}

TEST_F(FerriteEditor, AClickInTheEditorJumpsToTheNode) {
    Ferrite* g = game(nineNodes());
    tap(*g, kKeySpace);
    g->update();
    // A click with the editor on, but without the module, leaves the eye at node 0.
    g->mouseDown(0, 0, 1);
    EXPECT_EQ(g->currentNode, 0) << "the module is still needed";
    g->owned[kOwnedModule] = true;
    g->mouseDown(0, 0, 1);
    EXPECT_EQ(g->currentNode, 1);
    // The eye lands on node 1, the next node along its +x line, at x = 10.
    EXPECT_FLOAT_EQ(g->camera.position.x, 10);
}
