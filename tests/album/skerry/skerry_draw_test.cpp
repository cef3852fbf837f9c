// Skerry's drawing in a real GL context: a world with every kind of object draws in every
// scene without a GL error and with its matrices and modes put back, the built models
// compile, the cursor is drawn where the mouse is, and the colours and alphas of the
// spheres, food, path, grid cubes and floating words are read back by scene.
#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "album/skerry/skerry.h"
#include "engine/base/math_util.h"
#include "engine/base/rng.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/models.h"
#include "engine/gfx/textures.h"
#include "shared/skerry_paint/skerry_paint.h"
#include "engine/frame/noise_overlay.h"
#include "tests/album/album_gl_fixture.h"
#include "tests/support/gl_feedback.h"
#include "tests/support/text_capture.h"

namespace {

class SkerryGl : public AlbumGlTest {
protected:
    void SetUp() override {
        AlbumGlTest::SetUp();
        if (IsSkipped()) return;
        game = std::make_unique<Skerry>();
        currentState = nullptr;
    }

    void TearDown() override {
        game.reset();
        AlbumGlTest::TearDown();
    }

    // One of everything, in every state it is drawn in.
    void fillWorld() {
        SkerryWorld& w = *game->world;
        const int32_t a = w.addGraphNode(1, false, -5, 5);
        const int32_t b = w.addGraphNode(0.5f, true, 5, 5);
        const int32_t c = w.addGraphNode(0.8f, false, 0, 8);
        w.graphNodes.at(a).links = {b};
        w.graphNodes.at(b).inCount = 1;
        w.graphNodes.at(c).marked = true;
        w.selectedNodeId = a;
        w.linkTargetNodeId = b;
        w.waves.push_back({0, 0, 30, 20, 0, kTwoPi});
        w.waves.push_back({3, 3, 109, 10, 0, kTwoPi});
        for (int i = 0; i < 3; ++i) {
            w.food.emplace_back(static_cast<float>(i), -3.0f);
            w.food.back().growing = true;
            w.food.back().size = 0.5f;
            w.food.back().special = i == 1;
        }
        w.creatures.emplace_back(-8.0f, -8.0f, 0);
        w.creatures.emplace_back(8.0f, -8.0f, 1);
        for (SkerryCreature& q : w.creatures) {
            for (int i = 0; i < 30; ++i) q.grow();
        }
        w.slabs.push_back({-12, 0, true, false, 10});
        w.slabs.push_back({12, 0, true, false, 20});
        w.slabs.push_back({0, -12, false, false, 0});
        w.wanderers.emplace_back();
        w.wanderers.emplace_back();
        w.wanderers.back().special = true;
        w.wanderers.back().x = 0.5f;
        w.sparks.push_back({0, 0, 1, 2, 2, 0.5f, 3, false});
        w.texts.push_back({-10, 10, "click", 5, false});
        w.texts.push_back({-10, -10, skerrySentences[3], 5, true});
        for (int i = 0; i < 4; ++i) w.gridCubes.emplace_back(w, static_cast<float>(i), 0.0f, 0.0f);
        w.spheres.emplace_back(0.0f, 0.0f, 2);
        w.spheres.back().size = 0.8f;
        w.spheres.emplace_back(6.0f, -6.0f, 5);
        w.spheres.back().size = 0.6f;
        w.spheres.back().special = true;
        w.cubeMarks = {{1, 2, 3}, {-4, 5, 6}};
        w.cursorParticles.emplace_back(Vec3{1, 1, 3}, Vec3{0.1f, 0, 0});
        w.shots.push_back({0, 0, 3, 1, 0, 0, false});
        w.rings.emplace_back();
        w.rings.emplace_back(10.0f, 10.0f);
        w.rings.emplace_back(-10.0f, 10.0f);
        w.rings.back().calm = true;
        w.rings.back().armed = true;
    }

    void frame() { drawGameFrame(*game); }

    // Nothing but what a case puts there: darts done, no wanderer, the path and the cursor
    // off the screen, no noise overlay; the jitter counted from 0 at tick 0, so the first
    // jitters of the frame are 0.
    void emptyArena(int32_t scene) {
        jitterCounter = 0;
        videoHooks.jitterTicks = [] { return 0u; };
        SkerryWorld& w = *game->world;
        for (SkerryDart& d : w.darts) d.done = true;
        w.wanderers.clear();
        for (Vec3& p : w.pathPoints) p = {80, 80, -5};
        w.scene = scene;
        w.cursorX = 60, w.cursorY = 60;
        overlayMode = 3;
    }

    // A fresh game in the cut scene: one node of size 0.3 at the middle, the cursor
    // `cursorX` units to its right and lines one pixel a lineScale. Returns the node's id.
    int32_t cutSceneNode(float cursorX) {
        game = std::make_unique<Skerry>();
        emptyArena(kSkerryCut);
        lineScale = 1;
        SkerryWorld& w = *game->world;
        const int32_t id = w.addGraphNode(0.3f, false, 0, 0);
        w.cursorX = cursorX, w.cursorY = 0;
        return id;
    }

    static GLint integer(GLenum name) {
        GLint v = 0;
        glGetIntegerv(name, &v);
        return v;
    }

    // Pixels of a square (y from the bottom) with any channel at or above `level`.
    static int litPixels(int x0, int y0, int side, int level) {
        return countPixels(x0, y0, x0 + side, y0 + side,
                           [level](int r, int g, int b) { return r >= level || g >= level || b >= level; });
    }

    // A square of half size 1 in the plane z = 0, turned to +z; with both windings it shows
    // whichever way the front faces are set.
    static ModelObject flatSquare(bool bothWindings) {
        ModelObject o;
        o.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        o.normals.assign(4, {0, 0, 1});
        o.surfaces = {{0, 1, 2, 3}};
        if (bothWindings) o.surfaces.push_back({3, 2, 1, 0});
        return o;
    }

    // Puts `objects` in a slot of the model cache while it lives, then puts the built model
    // back: a flat square shows where and how big a model is drawn more plainly than the
    // model itself.
    class ModelStandIn {
    public:
        ModelStandIn(size_t slot, std::vector<ModelObject> objects) : slot_(slot), model_(std::make_unique<Model>()) {
            model_->objects = std::move(objects);
            model_->displayList = compileModel(model_->objects);
            std::swap(modelCache.at(slot_), model_);
        }
        ~ModelStandIn() {
            std::swap(modelCache.at(slot_), model_);
            glDeleteLists(model_->displayList, 1);
        }
        ModelStandIn(const ModelStandIn&) = delete;
        ModelStandIn& operator=(const ModelStandIn&) = delete;

    private:
        size_t slot_;
        std::unique_ptr<Model> model_;
    };

    std::unique_ptr<Skerry> game;
};

TEST_F(SkerryGl, TheBuiltModelsCompileToDisplayLists) {
    ASSERT_LT(15u, modelCache.size());
    ASSERT_TRUE(modelCache[15]);
    ASSERT_TRUE(modelCache[16]);
    EXPECT_NE(modelCache[15]->displayList, 0u);
    EXPECT_NE(modelCache[16]->displayList, 0u);
    EXPECT_TRUE(modelCache[0] && modelCache[13] && modelCache[17]);
}

TEST_F(SkerryGl, EverySceneDrawsEveryObjectAndPutsTheGlStateBack) {
    fillWorld();
    for (int32_t scene : {kSkerryOpen, kSkerryCatch, kSkerryRingScene, kSkerryFinale, kSkerryMarks,
                          kSkerryCut, kSkerryGraph}) {
        game->world->scene = scene;
        game->world->cursorX = 0.2f;  // within reach of nodes, slabs and spheres
        game->world->cursorY = 0.2f;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << scene;
        EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), 1) << scene;
        EXPECT_EQ(integer(GL_PROJECTION_STACK_DEPTH), 1) << scene;
        GLint modes[2] = {};
        glGetIntegerv(GL_POLYGON_MODE, modes);
        EXPECT_EQ(modes[0], GL_FILL) << scene;
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << scene;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << scene;
        EXPECT_GT(litPixels(0, 0, kHeight, 100), 500) << scene;
    }
}

TEST_F(SkerryGl, TheCursorIsDrawnUnderTheMouse) {
    for (SkerryDart& d : game->world->darts) d.done = true;
    game->world->wanderers.clear();
    for (Vec3& p : game->world->pathPoints) p = {80, 80, -5};  // off the screen
    overlayMode = 3;  // no grain behind it
    struct Case {
        float x, y;
    } cases[] = {{480, 380}, {160, 120}};
    for (const Case& c : cases) {
        mouseX = c.x, mouseY = c.y;
        game->update();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame();
        // The arrow is drawn a little above the plane the mouse is on, so it sits a little
        // further from the centre of the screen; its tip points up and left.
        const float s = 20.0f / 17;
        const int tipX = static_cast<int>((c.x - kWidth / 2.0f) * s + kWidth / 2.0f);
        const int tipY = static_cast<int>((c.y - kHeight / 2.0f) * s + kHeight / 2.0f);
        EXPECT_GT(litPixels(tipX, tipY - 12, 12, 100), 20) << c.x;
        const Case& other = &c == &cases[0] ? cases[1] : cases[0];
        const int otherX = static_cast<int>((other.x - kWidth / 2.0f) * s + kWidth / 2.0f);
        const int otherY = static_cast<int>((other.y - kHeight / 2.0f) * s + kHeight / 2.0f);
        EXPECT_EQ(litPixels(otherX, otherY - 12, 12, 100), 0) << c.x;
    }
}

// What one object alone on the arena looks like at the middle of the screen, over black:
// its colour times its alpha (additive grid cubes: both faces the view crosses).
TEST_F(SkerryGl, ColoursAndAlphasByKindAndScene) {
    struct Case {
        const char* what;
        int32_t scene;
        std::function<void(SkerryWorld&)> place;
        std::array<float, 3> colour;
        int dx, dy;  // pixels right of and above the middle to read at
    };
    auto sphere = [](int32_t colour, bool special) {
        return [colour, special](SkerryWorld& w) {
            w.spheres.emplace_back(0.0f, 0.0f, colour);
            w.spheres.back().size = 3;  // larger than it ever pulses, so a jitter stays inside
            w.spheres.back().special = special;
        };
    };
    auto food = [](bool special, uint32_t ticks) {
        return [special, ticks](SkerryWorld& w) {
            w.food.emplace_back(0.0f, 0.0f);
            SkerryFood& f = w.food.back();
            f.growing = true;
            f.size = 0.5f;
            f.value = 2;  // above its shadow
            f.special = special;
            w.tickCount = ticks;
        };
    };
    // A straight path along the x axis, read between two of its cross edges.
    auto path = [](SkerryWorld& w) {
        for (size_t i = 0; i < w.pathPoints.size(); ++i) {
            w.pathPoints[i] = {-10.0f + 4.0f * static_cast<float>(i), 0, 0};
        }
    };
    auto cube = [](SkerryWorld& w) {
        w.gridCubes.emplace_back(w, -2.0f, -2.0f, -2.0f);  // the unit cube's corner: centred
        SkerryGridCube& c = w.gridCubes.back();
        c.r = 0.3f, c.g = 0.15f, c.b = 0.45f;
    };
    // One cone of a creature standing on the floor at the middle, pointing at the eye: its
    // rim a pentagon of radius 2 units two lengths up (32 pixels out), in palette row 1.
    auto part = [](SkerryWorld& w) {
        w.creatures.emplace_back(0.0f, 0.0f, 0);
        SkerryCreaturePart p(1, 0, 0, 0, 1);
        p.direction = {0, 0, 1};
        p.length = 2;
        w.creatures.back().parts.assign(1, p);
    };
    // Two active slabs either side of the middle: the line between them in the tint x 0.8.
    auto slabLink = [](SkerryWorld& w) {
        w.slabs.push_back({-12, 0, true, false, 0});
        w.slabs.push_back({12, 0, true, false, 0});
        w.tint = {0.5f, 0.25f, 1};
    };
    // A smoothed point is read one pixel off its middle, where it covers the pixel whole.
    const Case cases[] = {
        {"creature part", kSkerryOpen, part, {1, 0.2f, 0.2f}, 0, -8},
        // Half way out toward the rim between the fourth and fifth corner (330 degrees from
        // +y): the fan closes the pentagon.
        {"creature part, between its last two corners", kSkerryOpen, part, {1, 0.2f, 0.2f}, -8, 14},
        // In the ring scene a strip: read near the apex, where only its first triangle (apex,
        // corners 0 and 1) lies.
        {"creature part in the ring scene", kSkerryRingScene, part, {0.4f, 0.08f, 0.08f}, 5, 6},
        {"creature part in the marks scene", kSkerryMarks, part, {0.4f, 0.08f, 0.08f}, 0, -8},
        {"link between active slabs", kSkerryOpen, slabLink, {0.8f * 0.5f, 0.8f * 0.25f, 0.8f}, 0, 0},
        {"special sphere, yellow", kSkerryOpen, sphere(3, true), {1, 1, 0.1f}, 0, 0},
        {"special sphere, cyan", kSkerryCatch, sphere(4, true), {0.1f, 1, 1}, 0, 0},
        {"special sphere, magenta", kSkerryMarks, sphere(5, true), {1, 0.1f, 1}, 0, 0},
        {"sphere in the marks scene", kSkerryMarks, sphere(1, false), {0.2f * 1, 0.2f * 0.2f, 0.2f * 0.2f}, 0, 0},
        {"ripe food", kSkerryOpen, food(false, 0), {0.35f, 0.035f, 0.035f}, 1, 1},
        {"ripe food, not smoothed", kSkerryRingScene, food(false, 0), {0.35f, 0.035f, 0.035f}, 0, 0},
        {"ripe food in the marks scene", kSkerryMarks, food(false, 0), {0.1f, 0.01f, 0.01f}, 1, 1},
        {"special food half lit", kSkerryOpen, food(true, 15), {0.35f * 0.5f, 0.035f, 0.035f}, 1, 1},
        {"special food dark", kSkerryOpen, food(true, 60), {0, 0.035f, 0.035f}, 1, 1},
        // Its red rises for 30 ticks and falls for 30.
        {"special food fully lit", kSkerryOpen, food(true, 30), {0.35f, 0.035f, 0.035f}, 1, 1},
        {"special food fading", kSkerryOpen, food(true, 45), {0.35f * 0.5f, 0.035f, 0.035f}, 1, 1},
        {"special food half lit again", kSkerryOpen, food(true, 75), {0.35f * 0.5f, 0.035f, 0.035f}, 1, 1},
        {"path", kSkerryOpen, path, {0.8f * 0.2f, 0.4f * 0.2f, 0.5f * 0.2f}, 22, 0},
        {"path in the ring scene", kSkerryRingScene, path, {0.4f * 0.7f, 0.8f * 0.7f, 0.5f * 0.7f}, 22, 0},
        {"grid cube", kSkerryOpen, cube, {2 * 0.07f * 0.3f, 2 * 0.07f * 0.15f, 2 * 0.07f * 0.45f}, 0, 0},
        {"grid cube in the marks scene", kSkerryMarks, cube, {2 * 0.8f * 0.3f, 2 * 0.8f * 0.15f, 2 * 0.8f * 0.45f}, 0, 0},
        // In the ring scene at alpha 0.1 + 0.1 j: ticks 13540 keep the frame's first ten
        // jitters at 0 (none of their sines passes 0.88).
        {"grid cube in the ring scene", kSkerryRingScene, [cube](SkerryWorld& w) {
             cube(w);
             videoHooks.jitterTicks = [] { return 13540u; };
         }, {2 * 0.1f * 0.3f, 2 * 0.1f * 0.15f, 2 * 0.1f * 0.45f}, 0, 0},
    };
    for (const Case& c : cases) {
        game = std::make_unique<Skerry>();
        emptyArena(c.scene);
        c.place(*game->world);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame();
        const auto p = pixelAt(kWidth / 2 + c.dx, kHeight / 2 + c.dy);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(p[k], std::min(c.colour[k], 1.0f) * 255, 4) << c.what << ", channel " << k;
        }
    }
}

// The widths the arena is drawn with, read across the drawn stroke at the middle of the
// screen (lineScale 2 here, so a unit is two pixels): a shot (9 units), the link between
// two active slabs (5), the line from a selected node to the cursor (5) and a ripe food
// point (10). Smoothed edges count from half the
// stroke's peak.
TEST_F(SkerryGl, StrokeWidthsAndPointSizes) {
    struct Case {
        const char* what;
        int32_t scene;
        std::function<void(SkerryWorld&)> place;
        bool across;   // scan a row (true) or a column (false)
        int at;        // the row or column scanned, from the middle
        float units;   // width in units of lineScale
    };
    const Case cases[] = {
        {"shot", kSkerryOpen, [](SkerryWorld& w) { w.shots.push_back({0, 0, 3, 1, 0, 0, false}); }, false, 7, 9},
        {"slab link", kSkerryOpen, [](SkerryWorld& w) {
             w.slabs.push_back({-12, 5, true, false, 0});
             w.slabs.push_back({12, 5, true, false, 0});
         }, false, 0, 5},
        // The line from a selected node far to the left to the cursor 20 units right, in
        // white, read 10 units right of the middle where the node's burst lines (100 units)
        // do not reach; the nodes themselves are not drawn in the marks scene.
        {"selection line", kSkerryMarks, [](SkerryWorld& w) {
             w.selectedNodeId = w.addGraphNode(0.3f, false, -100, 0);
             w.cursorX = 20, w.cursorY = 0;
             w.tint = {1, 1, 1};
         }, false, 128, 5},
        // In the ring scene food is drawn as unsmoothed squares, whole pixels wide.
        {"food", kSkerryRingScene, [](SkerryWorld& w) {
             w.food.emplace_back(0.0f, 0.0f);
             w.food.back().growing = true;
             w.food.back().size = 0.5f;
             w.food.back().value = 2;
         }, true, 0, 10},
    };
    for (const Case& c : cases) {
        game = std::make_unique<Skerry>();
        emptyArena(c.scene);
        c.place(*game->world);
        lineScale = 2;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame();
        const auto p = c.across ? readBackPixels(0, kHeight / 2 + c.at, kWidth, 1)
                                : readBackPixels(kWidth / 2 + c.at, 0, 1, kHeight);
        std::vector<int> level;
        for (size_t i = 0; i < p.size(); i += 4) level.push_back(std::max({p[i], p[i + 1], p[i + 2]}));
        const int peak = *std::max_element(level.begin(), level.end());
        ASSERT_GT(peak, 30) << c.what;
        const int wide = static_cast<int>(std::count_if(level.begin(), level.end(), [peak](int v) { return 2 * v >= peak; }));
        EXPECT_NEAR(wide, 2 * c.units, 1) << c.what;
    }
}

// Spheres are lit with the palette row of their colour, and the one under the cursor gets
// a shell in the next row: rows 1 (red) and 2 (green) as the arena last set them. The
// cursor is under a sphere of size 2 up to 4 units from its middle (d2 <= 16): at 3.9 it
// is, at 4.1 not.
TEST_F(SkerryGl, SpheresTakeTheirPaletteMaterial) {
    struct Case {
        int32_t colour;
        bool hovered;
        float ambient[3], diffuse[3], specular[3], shininess;
        float cursorX = -1;  // else the cursor at (0.5, 0.5) when hovered
    } cases[] = {
        {1, true, {0, 0.2f, 0}, {0, 0.7f, 0}, {0.1f, 1, 0.1f}, 50, 3.9f},
        {1, false, {0.2f, 0, 0}, {0.7f, 0, 0}, {1, 0.1f, 0.1f}, 50, 4.1f},
        {1, false, {0.2f, 0, 0}, {0.7f, 0, 0}, {1, 0.1f, 0.1f}, 50},
        {1, true, {0, 0.2f, 0}, {0, 0.7f, 0}, {0.1f, 1, 0.1f}, 50},
        {2, false, {0, 0.2f, 0}, {0, 0.7f, 0}, {0.1f, 1, 0.1f}, 50},
        {0, true, {0.2f, 0, 0}, {0.7f, 0, 0}, {1, 0.1f, 0.1f}, 50},
        {6, true, {0, 0, 0.2f}, {0, 0, 0.7f}, {0.1f, 0.1f, 1}, 50},  // (6 + 1) mod 7 = 0
    };
    for (const auto& c : cases) {
        game = std::make_unique<Skerry>();
        emptyArena(kSkerryOpen);
        game->world->spheres.emplace_back(0.0f, 0.0f, c.colour);
        game->world->spheres.back().size = 2;
        if (c.cursorX >= 0) game->world->cursorX = c.cursorX, game->world->cursorY = 0;
        else if (c.hovered) game->world->cursorX = 0.5f, game->world->cursorY = 0.5f;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame();
        GLfloat a[4], d[4], s[4], shine = 0;
        glGetMaterialfv(GL_FRONT, GL_AMBIENT, a);
        glGetMaterialfv(GL_FRONT, GL_DIFFUSE, d);
        glGetMaterialfv(GL_FRONT, GL_SPECULAR, s);
        glGetMaterialfv(GL_FRONT, GL_SHININESS, &shine);
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(a[k], c.ambient[k]) << "colour " << c.colour << " hovered " << c.hovered;
            EXPECT_FLOAT_EQ(d[k], c.diffuse[k]) << "colour " << c.colour << " hovered " << c.hovered;
            EXPECT_FLOAT_EQ(s[k], c.specular[k]) << "colour " << c.colour << " hovered " << c.hovered;
        }
        EXPECT_FLOAT_EQ(shine, c.shininess);
        // Lit from the light above and in front, the middle shows the hue of the last row:
        // blue, red, green for rows 0, 1, 2.
        const int row = c.hovered ? (c.colour + 1) % 7 : c.colour;
        if (row > 2) continue;
        const auto mid = pixelAt(kWidth / 2 - 3, kHeight / 2 - 3);
        const int strongest = static_cast<int>(std::max_element(mid.begin(), mid.end()) - mid.begin());
        EXPECT_EQ(strongest, row == 0 ? 2 : row - 1) << "colour " << c.colour << " hovered " << c.hovered;
    }
}

// The floating words: orange and fading in the ring scene, half-white and fading elsewhere,
// big ones three times the size.
TEST_F(SkerryGl, FloatingWordsFadeInTheirSceneColour) {
    struct Case {
        int32_t scene;
        int32_t age;
        bool big;
        std::array<float, 4> colour;
        float scale;
    } cases[] = {
        {kSkerryRingScene, 10, false, {1, 0.3f, 0, 0.75f}, 1},
        {kSkerryRingScene, 0, true, {1, 0.3f, 0, 1}, 3},
        {kSkerryOpen, 10, true, {1, 1, 1, 0.375f}, 3},
        {kSkerryCut, 30, false, {1, 1, 1, 0.125f}, 1},
    };
    lineScale = 2;
    for (const Case& c : cases) {
        game = std::make_unique<Skerry>();
        emptyArena(c.scene);
        game->world->texts.push_back({-10, 10, "click", c.age, c.big});
        TextCapture words;
        frame();
        const DrawnText* t = words.find("click");
        ASSERT_NE(t, nullptr) << c.scene;
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(t->colour[k], c.colour[k], 1e-5f) << c.scene << " channel " << k;
        EXPECT_FLOAT_EQ(t->scale, c.scale) << c.scene;
        EXPECT_FLOAT_EQ(t->lineWidth, 1) << c.scene;
        EXPECT_FLOAT_EQ(t->glLineWidth, c.big ? 3 * 2 : 2) << c.scene;  // lineScale 2
        EXPECT_FALSE(t->centred);
    }
}

// The translucent marks of the arena, each alone over black (the cursor's black shadow
// over white), read at their brightest: the outermost circle of a wave in (0.2, 1, 0.2)
// at alpha 0.02 x (life - 1); a cube mark's line in white at alpha 0.08 + 0.2 t / 1000
// (t from the tick count; at lineScale 4 the line covers whole pixels); the cursor's
// shadow at alpha 0.7.
TEST_F(SkerryGl, WavesMarksAndTheCursorShadowAtTheirAlphas) {
    struct Case {
        const char* what;
        std::function<void(SkerryWorld&)> place;
        int x0, y0, x1, y1;  // the window searched
        int channel;
        float level;       // the value looked for, 0 to 1
        float scale;       // lineScale
        int32_t scene = kSkerryOpen;
    };
    const Case cases[] = {
        // Rings 80 to 100 of a wave at the middle; ring 100 (radius 10 units, 128 pixels)
        // is the outermost, read on the x axis.
        {"outermost circle of a wave", [](SkerryWorld& w) { w.waves.push_back({0, 0, 101, 21, 0, kTwoPi}); },
         444, 254, 452, 259, 1, 0.02f * 20, 0.5f},
        {"wave of life 11", [](SkerryWorld& w) { w.waves.push_back({0, 0, 101, 11, 0, kTwoPi}); },
         444, 254, 452, 259, 1, 0.02f * 10, 0.5f},
        // A mark at (5, 0, -5): a line from (0, 0, -5) to it, 25 units away (10.24 pixels a unit).
        {"cube mark at t 0", [](SkerryWorld& w) { w.cubeMarks = {{5, 0, -5}}; w.tickCount = 1999; },
         330, 250, 360, 262, 0, 0.08f, 4},
        {"cube mark at t 1000", [](SkerryWorld& w) { w.cubeMarks = {{5, 0, -5}}; w.tickCount = 999; },
         330, 250, 360, 262, 0, 0.08f + 0.2f, 4},
        // A black grid cube centred on the middle (its top face 2 units up, 28.4 pixels each
        // way; the bottom one 23.3): only its outline adds light, (1/3 of the colour + 0.65)
        // at alpha 1 in the marks scene and 0.1 elsewhere, read on the top face's right edge,
        // which the top and the side face both draw: twice the light, up to white.
        {"grid cube's outline in the marks scene", [](SkerryWorld& w) {
             w.gridCubes.emplace_back(w, -2.0f, -2.0f, -2.0f);
             w.gridCubes.back().r = w.gridCubes.back().g = w.gridCubes.back().b = 0;
         }, 346, 250, 351, 262, 0, std::min(2 * 0.65f, 1.0f), 4, kSkerryMarks},
        {"grid cube's outline", [](SkerryWorld& w) {
             w.gridCubes.emplace_back(w, -2.0f, -2.0f, -2.0f);
             w.gridCubes.back().r = w.gridCubes.back().g = w.gridCubes.back().b = 0;
         }, 346, 250, 351, 262, 0, 2 * 0.65f * 0.1f, 4, kSkerryOpen},
        // A mark's line starts 5 units below the floor: under a path ribbon 3 units below
        // it (points at -4, scale 2) the line stays hidden, leaving the ribbon's fill, green
        // 0.4 at alpha 0.2, just right of the middle.
        {"cube mark under the path", [](SkerryWorld& w) {
             for (size_t i = 0; i < w.pathPoints.size(); ++i) {
                 w.pathPoints[i] = {-10.0f + 4.0f * static_cast<float>(i), 0, -4};
             }
             w.pathScale = 2;
             w.cubeMarks = {{5, 0, -5}};
             w.tickCount = 999;
         }, 324, 254, 331, 258, 1, 0.4f * 0.2f, 1},
        // In the marks scene every circle is (0.2, 0.2, 0.7) at alpha 0.5: one of life 1.
        {"wave in the marks scene", [](SkerryWorld& w) { w.waves.push_back({0, 0, 101, 1, 0, kTwoPi}); },
         444, 254, 452, 259, 2, 0.7f * 0.5f, 0.5f, kSkerryMarks},
        // In the catch scene a mark is (0.9, 0.8, 0.7) at alpha 0.2 + 0.3 t / 1000.
        {"cube mark at t 0 in the catch scene, red", [](SkerryWorld& w) { w.cubeMarks = {{5, 0, -5}}; w.tickCount = 1999; },
         330, 250, 360, 262, 0, 0.9f * 0.2f, 1, kSkerryCatch},
        {"cube mark at t 0 in the catch scene, green", [](SkerryWorld& w) { w.cubeMarks = {{5, 0, -5}}; w.tickCount = 1999; },
         330, 250, 360, 262, 1, 0.8f * 0.2f, 1, kSkerryCatch},
        {"cube mark at t 1000 in the catch scene", [](SkerryWorld& w) { w.cubeMarks = {{5, 0, -5}}; w.tickCount = 999; },
         330, 250, 360, 262, 2, 0.7f * (0.2f + 0.3f), 1, kSkerryCatch},
    };
    for (const Case& c : cases) {
        game = std::make_unique<Skerry>();
        emptyArena(c.scene);
        c.place(*game->world);
        lineScale = c.scale;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame();
        const std::vector<uint8_t> p = readBackPixels(c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0);
        int top = 0;
        for (size_t i = 0; i < p.size(); i += 4) top = std::max<int>(top, p[i + static_cast<size_t>(c.channel)]);
        EXPECT_NEAR(top, c.level * 255, 2.5) << c.what;
    }
    // The shadow: with the cursor at (5, 0) its tip falls at pixel 384 on the floor while the
    // cursor itself, 3 units up, starts at 395. Over white the shadow leaves 0.3 of it.
    game = std::make_unique<Skerry>();
    emptyArena(kSkerryOpen);
    game->world->cursorX = 5, game->world->cursorY = 0;
    glClearColor(1, 1, 1, 1);
    frame();
    glClearColor(0, 0, 0, 0);
    const int shaded = countPixels(380, 236, 393, 262, [](int r, int g, int b) {
        return std::abs(r - 76) <= 3 && std::abs(g - 76) <= 3 && std::abs(b - 76) <= 3;
    });
    EXPECT_GT(shaded, 10) << "the cursor's shadow at alpha 0.7";
}

// A selected node sends 50 lines of 100 units from its middle on the floor, line k at the
// angle (k + 1) x (id + 1) radians from +y toward +x, in (k/50, 1 - k/50, 0) at alpha 0.6;
// the node a link would go to sends its own in (k/50, 0, 1 - k/50). Each is read over black
// 15 units out (192 pixels), in the marks scene where the nodes themselves are not drawn.
TEST_F(SkerryGl, SelectionBurstsFanOutInTheirColours) {
    struct Case {
        const char* what;
        bool linkTarget;  // the burst of the link target (id 5), else of the selected node (id 2)
        int k;
    };
    const Case cases[] = {
        {"selected, line 0", false, 0}, {"selected, line 25", false, 25},
        {"link target, line 0", true, 0}, {"link target, line 25", true, 25},
    };
    for (const Case& c : cases) {
        game = std::make_unique<Skerry>();
        emptyArena(kSkerryMarks);
        lineScale = 4;  // smoothed lines cover whole pixels only when wider than one
        SkerryWorld& w = *game->world;
        w.addGraphNode(0.3f, false, -100, -100);  // id 1
        // The selected node at the middle, or far enough away that none of its lines
        // reaches the screen.
        const int32_t selected = c.linkTarget ? w.addGraphNode(0.3f, false, -100, 100) : w.addGraphNode(0.3f, false, 0, 0);
        w.addGraphNode(0.3f, false, -100, -100);
        w.addGraphNode(0.3f, false, -100, -100);
        const float away = c.linkTarget ? 0.0f : -100.0f;
        const int32_t target = w.addGraphNode(0.3f, false, away, away);
        ASSERT_EQ(selected, 2);
        ASSERT_EQ(target, 5);
        w.selectedNodeId = selected;
        if (c.linkTarget) w.linkTargetNodeId = target;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame();
        const int32_t id = c.linkTarget ? target : selected;
        const float a = static_cast<float>((c.k + 1) * (id + 1)), f = static_cast<float>(c.k) / 50;
        const std::array<float, 3> colour = c.linkTarget ? std::array<float, 3>{f, 0, 1 - f}
                                                         : std::array<float, 3>{f, 1 - f, 0};
        const int x = kWidth / 2 + static_cast<int>(std::lround(192 * std::sin(a)));
        const int y = kHeight / 2 + static_cast<int>(std::lround(192 * std::cos(a)));
        const std::vector<uint8_t> p = readBackPixels(x - 1, y - 1, 3, 3);
        for (int ch = 0; ch < 3; ++ch) {
            int top = 0;
            for (size_t i = static_cast<size_t>(ch); i < p.size(); i += 4) top = std::max<int>(top, p[i]);
            EXPECT_NEAR(top, colour[ch] * 0.6f * 255, 4) << c.what << ", channel " << ch;
        }
    }
}

// In the cut scene a node under the cursor bursts: 30 spokes k from its middle on the floor
// to (35 sin a, 30 cos a) with a = (id + 4)(k + 3) radians, (4 + 2 j) x lineScale wide, in
// (0.6, 0.5 + 0.5 (1 - k/30), 0.5 + k/60) at alpha 0.9, or (k/30, 0.5, 0.5) at 0.8 when
// marked. Each is read over black 0.35 of the way out, inside the ring of chords (those
// keep 14 units from the middle), where at lineScale 1 a line four pixels wide covers
// whole pixels. The cursor reaches a squared distance below 10: 3.3 units off (10.89) no
// spoke shows.
TEST_F(SkerryGl, ACutSceneNodeBurstsUnderTheCursor) {
    const struct { const char* what; bool marked; int k; float cursorX; } cases[] = {
        {"spoke 2", false, 2, 0.5f}, {"spoke 19", false, 19, 0.5f}, {"marked, spoke 19", true, 19, 0.5f},
        {"spoke 2 within reach", false, 2, 3.1f}, {"spoke 2 beyond reach", false, 2, 3.3f},
    };
    for (const auto& c : cases) {
        const int32_t id = cutSceneNode(c.cursorX);
        game->world->graphNodes.at(id).marked = c.marked;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame();
        const float a = static_cast<float>((id + 4) * (c.k + 3)), f = static_cast<float>(c.k);
        const bool reached = c.cursorX * c.cursorX < 10;
        const std::array<float, 4> colour = !reached ? std::array<float, 4>{0, 0, 0, 0}
                                            : c.marked ? std::array<float, 4>{f / 30, 0.5f, 0.5f, 0.8f}
                                                       : std::array<float, 4>{0.6f, 0.5f + 0.5f * (1 - f / 30), 0.5f + f / 60, 0.9f};
        const float unit = 256.0f / 20;  // pixels a unit on the floor
        const int x = kWidth / 2 + static_cast<int>(std::lround(0.35f * 35 * std::sin(a) * unit));
        const int y = kHeight / 2 + static_cast<int>(std::lround(0.35f * 30 * std::cos(a) * unit));
        const std::vector<uint8_t> p = readBackPixels(x - 1, y - 1, 3, 3);
        for (int ch = 0; ch < 3; ++ch) {
            int top = 0;
            for (size_t i = static_cast<size_t>(ch); i < p.size(); i += 4) top = std::max<int>(top, p[i]);
            EXPECT_NEAR(top, colour[ch] * colour[3] * 255, 4) << c.what << ", channel " << ch;
        }
    }
}

// A ring is a frame of its texture set, ticks / 4 into it, on a square at height 2 (18
// units from the eye, 14.2 pixels a unit): half size 3 of the "wait" set when armed, of the
// "wand" set when calm, else of the "idle" set, 5 when persistent and 2 otherwise. Each set
// is swapped for four plain frames, red, green, blue and white, and read at the middle, just
// inside the square's edge and just outside it.
TEST_F(SkerryGl, RingsShowTheirSetsFrameAtTheirSize) {
    const std::array<float, 3> frames[4] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    std::vector<GLuint> names(4);
    glGenTextures(4, names.data());
    for (int i = 0; i < 4; ++i) {
        const uint8_t texel[4] = {static_cast<uint8_t>(frames[i][0] * 255), static_cast<uint8_t>(frames[i][1] * 255),
                                  static_cast<uint8_t>(frames[i][2] * 255), 255};
        glBindTexture(GL_TEXTURE_2D, names[static_cast<size_t>(i)]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    const struct { const char* what; bool armed, calm, persistent; int32_t ticks, set; float half; int frame; } cases[] = {
        {"armed", true, true, true, 9, kSkerryWaitRings, 3, 2},
        {"calm", false, true, false, 4, kSkerryWandRings, 3, 1},
        {"idle, persistent", false, false, true, 15, kSkerryIdleRings, 5, 3},
        {"idle", false, false, false, 20, kSkerryIdleRings, 2, 1},
    };
    for (const auto& c : cases) {
        game = std::make_unique<Skerry>();
        emptyArena(kSkerryOpen);
        SkerryWorld& w = *game->world;
        w.rings.emplace_back();
        SkerryRing& r = w.rings.back();
        r.x = 0, r.y = 0;
        r.armed = c.armed, r.calm = c.calm, r.persistent = c.persistent, r.ticks = c.ticks;
        auto plain = std::make_unique<TextureSet>();
        plain->frameCount = 4;
        plain->textures.assign(names.begin(), names.end());
        std::swap(textureCache.at(static_cast<size_t>(c.set)), plain);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame();
        std::swap(textureCache.at(static_cast<size_t>(c.set)), plain);
        const float edge = c.half * 256 / 18;
        const struct { int dx, dy; bool inside; } probes[] = {
            {0, 0, true},
            {static_cast<int>(edge) - 2, 0, true},  {0, -static_cast<int>(edge) + 1, true},
            {static_cast<int>(edge) + 2, 0, false}, {0, -static_cast<int>(edge) - 3, false},
        };
        for (const auto& p : probes) {
            const auto got = pixelAt(kWidth / 2 + p.dx, kHeight / 2 + p.dy);
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(got[k], p.inside ? frames[c.frame][k] * 255 : 0, 4) << c.what << " at " << p.dx << ", " << p.dy << ", channel " << k;
            }
        }
    }
    glDeleteTextures(4, names.data());
}

// A slab turns by its angle in degrees about the axis (0.05, 0.01, 0.9), nearly upright:
// its model swapped for a flat square of half size 1 on the floor (12.8 pixels a unit), a
// slab turned by 45 degrees is a diamond whose corner reaches 1.41 units up the y axis.
// Over white it is read in the colour its lit middle shows 1.3 units up, and the white
// shows at 1.6.
TEST_F(SkerryGl, SlabsTurnAboutANearlyUprightAxis) {
    emptyArena(kSkerryOpen);
    lineScale = 1;
    const ModelStandIn standIn(16, {flatSquare(false)});
    game->world->slabs.push_back({0, 0, false, false, 45});
    glClearColor(1, 1, 1, 1);
    frame();
    glClearColor(0, 0, 0, 0);
    const auto middle = pixelAt(kWidth / 2, kHeight / 2);
    ASSERT_LT(middle[0] + middle[1] + middle[2], 3 * 200);  // the slab, not the white
    const auto corner = pixelAt(kWidth / 2, kHeight / 2 + 17), beyond = pixelAt(kWidth / 2, kHeight / 2 + 21);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(corner[k], middle[k], 4) << "channel " << k;
        EXPECT_EQ(beyond[k], 255) << "channel " << k;
    }
}

// A wanderer's outline is drawn first, in white at alpha 0.8 and lineScale wide, then its
// body over it: with its model swapped for a flat square (scale 7 at height 3, 105.4 pixels
// each way) the outline's outer half shows beyond the body's edge, over black.
TEST_F(SkerryGl, AWanderersOutlineShowsAroundItsBody) {
    emptyArena(kSkerryOpen);
    lineScale = 4;  // smoothed lines cover whole pixels only when wider than one
    const ModelStandIn standIn(12, {flatSquare(false)});
    game->world->wanderers.emplace_back();
    game->world->wanderers.back().x = 0, game->world->wanderers.back().y = 0;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    frame();
    const std::vector<uint8_t> p = readBackPixels(kWidth / 2 + 104, kHeight / 2 - 3, 4, 6);
    for (int ch = 0; ch < 3; ++ch) {
        int top = 0;
        for (size_t i = static_cast<size_t>(ch); i < p.size(); i += 4) top = std::max<int>(top, p[i]);
        EXPECT_NEAR(top, 0.8f * 255, 3) << "channel " << ch;
    }
    EXPECT_EQ(pixelAt(kWidth / 2 + 50, kHeight / 2)[0], 0) << "the body, black";
}

// A spark is a line in a pale random colour, each channel 0.5 to 1, at alpha 0.5 (0.1 in
// the marks scene), 2 x lineScale wide: read across its middle over black.
TEST_F(SkerryGl, SparksArePaleAndHalfSeen) {
    struct Case { int32_t scene; float alpha; } cases[] = {{kSkerryOpen, 0.5f}, {kSkerryMarks, 0.1f}};
    for (const Case& c : cases) {
        for (int seed = 0; seed < 12; ++seed) {
            game = std::make_unique<Skerry>();
            emptyArena(c.scene);
            lineScale = 2;
            for (int i = 0; i < seed * 7; ++i) rng();
            game->world->sparks.push_back({-5, 0, 0, 5, 0, 0, 0, false});
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            frame();
            const std::vector<uint8_t> p = readBackPixels(kWidth / 2, kHeight / 2 - 3, 1, 7);
            for (int k = 0; k < 3; ++k) {
                int top = 0;
                for (size_t i = static_cast<size_t>(k); i < p.size(); i += 4) top = std::max<int>(top, p[i]);
                EXPECT_GE(top, 0.5f * c.alpha * 255 - 3) << "scene " << c.scene << " channel " << k;
                EXPECT_LE(top, 1.0f * c.alpha * 255 + 3) << "scene " << c.scene << " channel " << k;
            }
            // Two units of lineScale wide (the frame's first jitter is 0): four pixels from
            // half the line's peak.
            const std::vector<uint8_t> column = readBackPixels(kWidth / 2, kHeight / 2 - 12, 1, 25);
            std::vector<int> level;
            for (size_t i = 0; i < column.size(); i += 4) level.push_back(std::max({column[i], column[i + 1], column[i + 2]}));
            const int peak = *std::max_element(level.begin(), level.end());
            const auto wide = std::count_if(level.begin(), level.end(), [peak](int v) { return 2 * v >= peak; });
            EXPECT_NEAR(static_cast<double>(wide), 2 * 2, 1) << "scene " << c.scene;
        }
    }
}

// A dart is lit with its own material: ambient (0.3, 0.2, 0.1), diffuse (0.6, 0.5, 0.3),
// specular (0.8, 0.6, 0.4), shininess 20, as the arena last set it when no sphere follows.
TEST_F(SkerryGl, ADartsMaterial) {
    emptyArena(kSkerryOpen);
    SkerryDart& d = game->world->darts[0];
    d.done = false;
    d.x = 0, d.y = 0, d.size = 1, d.heading = 0;
    frame();
    GLfloat a[4], diffuse[4], shine = 0;
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, a);
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    GLfloat specular[4];
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shine);
    // The specular (0.8, 0.6, 0.4) with the frame's first jitters, 0 here.
    const float ambient[4] = {0.3f, 0.2f, 0.1f, 1}, lit[4] = {0.6f, 0.5f, 0.3f, 1}, shiny[4] = {0.8f, 0.6f, 0.4f, 1};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(a[k], ambient[k]) << k;
        EXPECT_FLOAT_EQ(diffuse[k], lit[k]) << k;
        EXPECT_FLOAT_EQ(specular[k], shiny[k]) << k;
    }
    EXPECT_FLOAT_EQ(shine, 20);
}

// A cursor particle is the cursor's model at half size: 8.5 units from the eye, half as far
// as the cursor (3 units up, 17 from the eye), it looks as large as the cursor itself.
TEST_F(SkerryGl, CursorParticlesAreTheCursorAtHalfSize) {
    emptyArena(kSkerryOpen);
    lineScale = 1;  // the cursor's outline one pixel wide
    game->world->cursorX = -6, game->world->cursorY = 0;  // its tip 90 pixels left of the middle
    game->world->cursorParticles.emplace_back(Vec3{6, 0, 11.5f}, Vec3{0, 0, 0});
    game->world->cursorParticles.back().colour = 6;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    frame();
    // Width and height of what is lit in a window.
    auto extent = [](int x0, int x1) {
        const int y0 = kHeight / 2 - 60, y1 = kHeight / 2 + 60;
        const std::vector<uint8_t> p = readBackPixels(x0, y0, x1 - x0, y1 - y0);
        int left = 1 << 20, right = -1, low = 1 << 20, high = -1;
        for (int y = 0; y < y1 - y0; ++y) {
            for (int x = 0; x < x1 - x0; ++x) {
                const uint8_t* q = &p[(static_cast<size_t>(y) * (x1 - x0) + x) * 4];
                if (q[0] + q[1] + q[2] < 15) continue;
                left = std::min(left, x), right = std::max(right, x), low = std::min(low, y), high = std::max(high, y);
            }
        }
        return std::array<int, 2>{right - left + 1, high - low + 1};
    };
    const auto cursor = extent(kWidth / 2 - 160, kWidth / 2 - 20);
    const auto particle = extent(kWidth / 2 + 20, kWidth / 2 + 300);
    ASSERT_GT(cursor[0], 8);
    // The cursor's outline reaches about a pixel beyond its filled shape on each side.
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(particle[k], cursor[k] - 2, 1) << (k ? "height" : "width");
}

// The kinds drawn with a model, each alone with its model swapped for a flat square of
// half size 1 facing the eye (both windings where a kind is seen from inside), read at
// pixels whose colour the drawing fixes: a unit is 256 / d pixels at distance d from the
// eye at height 20. Lines and the path are read where one colour covers the pixel.
TEST_F(SkerryGl, ModelDrawnKindsOnAFlatSquare) {
    struct Probe {
        int dx, dy;
        std::array<float, 3> colour;  // 0 to 1 per channel
    };
    struct Case {
        const char* what;
        int32_t scene;
        std::function<void(SkerryWorld&)> place;
        std::vector<int32_t> squares, emptied;  // models made a square, models emptied
        bool doubleSided;
        bool overWhite;
        std::vector<Probe> probes;
    };
    auto wanderer = [](bool special, float cursorX) {
        return [special, cursorX](SkerryWorld& w) {
            w.wanderers.emplace_back();
            w.wanderers.back().x = 0, w.wanderers.back().y = 0;
            w.wanderers.back().special = special;
            w.cursorX = cursorX, w.cursorY = 0;
        };
    };
    auto node = [](bool marked) {
        return [marked](SkerryWorld& w) {
            const int32_t id = w.addGraphNode(2, false, 0, 0);
            w.graphNodes.at(id).marked = marked;
        };
    };
    // Points along the x axis 8 units below the floor: the ribbon 3 units below it, 23 from
    // the eye (its long edges 5.6 pixels off the axis), its shadow on the floor, 20 away
    // and 6.4 pixels wide each way, in front of it.
    auto path = [](SkerryWorld& w) {
        for (size_t i = 0; i < w.pathPoints.size(); ++i) {
            w.pathPoints[i] = {-10.0f + 4.0f * static_cast<float>(i), 0, -8};
        }
    };
    const float half = 0.5f;
    const std::array<float, 3> black{0, 0, 0}, white{1, 1, 1};
    auto scaled = [](std::array<float, 3> c, float k) { return std::array<float, 3>{c[0] * k, c[1] * k, c[2] * k}; };
    const Case cases[] = {
        // Scale 7 at height 3: 7 x 256 / 17 = 105 pixels each way. The cursor three units
        // to the right is within reach.
        {"a wanderer under the cursor in the open scene", kSkerryOpen, wanderer(false, 3), {12}, {}, false, false,
         {{0, 0, {0.5f, 0.5f, 0}}, {-95, 0, {0.5f, 0.5f, 0}}, {0, 95, {0.5f, 0.5f, 0}}}},
        {"a special wanderer is the other model", kSkerryOpen, wanderer(true, 3), {14}, {12}, false, false,
         {{0, 0, {0.5f, 0.5f, 0}}}},
        {"a wanderer away from the cursor, black over white", kSkerryOpen, wanderer(false, 60), {12}, {}, false, true,
         {{0, 0, black}, {-95, 0, black}}},
        // Reach ends at a squared distance of 10: the cursor 3.3 units off (10.89) is beyond it.
        {"a wanderer just beyond the cursor's reach, black over white", kSkerryOpen, wanderer(false, 3.3f), {12}, {},
         false, true, {{0, 0, black}, {-95, 0, black}}},
        {"a wanderer in the marks scene, faint over white", kSkerryMarks, wanderer(false, 60), {12}, {}, false, true,
         {{0, 0, scaled(white, 0.8f)}}},
        // Size 2 at height 3: the inner fill 0.95 x 2 units, 28.6 pixels each way.
        {"a node, filled white inside", kSkerryOpen, node(false), {0}, {}, true, false,
         {{0, 0, scaled(white, 0.8f)}, {22, 0, scaled(white, 0.8f)}, {0, -22, scaled(white, 0.8f)}}},
        {"a marked node, filled blue inside", kSkerryOpen, node(true), {0}, {}, true, false,
         {{0, 0, {0, 0.1f, 1}}, {-22, 0, {0, 0.1f, 1}}}},
        // The outline, 2 units out (30.1 pixels) and 4 pixels wide, beyond the inner fill,
        // with nothing past it: a pending node's unlit in (1, 0.8, 0.4) at 0.4; in the ring
        // scene lighting is left as the node before left it, off, so a marked node's shows
        // (0, 0.1, 0.4) at 0.5.
        {"a pending node's outline", kSkerryOpen, [](SkerryWorld& w) { w.addGraphNode(2, true, 0, 0); },
         {0}, {}, true, false,
         {{0, 0, scaled(white, 0.8f)}, {31, 0, {0.4f, 0.32f, 0.16f}}, {33, 0, black}, {-34, 0, black}}},
        {"a marked node after another in the ring scene", kSkerryRingScene, [](SkerryWorld& w) {
             w.addGraphNode(2, false, -12, 0);
             w.graphNodes.at(w.addGraphNode(2, false, 0, 0)).marked = true;
         }, {0}, {}, true, false, {{0, 0, {0, 0.1f, 1}}, {31, 0, {0, 0.05f, 0.2f}}}},
        {"the link between two nodes", kSkerryOpen, [](SkerryWorld& w) {
             const int32_t a = w.addGraphNode(0.5f, false, -8, 0), b = w.addGraphNode(0.5f, false, 8, 0);
             w.graphNodes.at(a).links = {b};
             w.graphNodes.at(b).inCount = 1;
         }, {0}, {}, true, false, {{0, 0, {0.5f * 0.4f, 0.3f * 0.4f, 0.1f * 0.4f}}}},
        // Links run 2.5 units above the floor: between two nodes 5 units up the screen the
        // link lies 17.5 units from the eye, 73.1 pixels above the middle, 4 pixels wide.
        {"a link 5 units up the screen", kSkerryOpen, [](SkerryWorld& w) {
             const int32_t a = w.addGraphNode(0.5f, false, -8, 5), b = w.addGraphNode(0.5f, false, 8, 5);
             w.graphNodes.at(a).links = {b};
             w.graphNodes.at(b).inCount = 1;
         }, {0}, {}, true, false, {{0, 73, {0.5f * 0.4f, 0.3f * 0.4f, 0.1f * 0.4f}}, {0, 66, black}, {0, 79, black}}},
        // Half size at 10 units up: 12.8 pixels each way; alpha (1 - 25 / 50) x 0.3.
        {"a cursor particle half way through its life", kSkerryOpen, [](SkerryWorld& w) {
             w.cursorParticles.emplace_back(Vec3{0, 0, 10}, Vec3{0, 0, 0});
             w.cursorParticles.back().colour = 1;
             w.cursorParticles.back().age = 25;
         }, {13}, {}, false, false, {{0, 0, {0.15f, 0.03f, 0.03f}}, {10, 0, {0.15f, 0.03f, 0.03f}}}},
        // At height 3 the cursor's square reaches 15 pixels each way.
        {"the cursor in the tint", kSkerryOpen, [](SkerryWorld& w) {
             w.cursorX = 0, w.cursorY = 0;
             w.tint = {0.6f, 0.3f, 0.9f};
         }, {13}, {}, false, false, {{0, 0, {0.6f, 0.3f, 0.9f}}, {-10, 5, {0.6f, 0.3f, 0.9f}}, {19, 0, black}}},
        // In the catch scene lines are 5 units wide from the cube marks on: the cursor's
        // outline, in the tint at 0.4, straddles its edge 15 pixels out.
        {"the cursor's outline in the catch scene", kSkerryCatch, [](SkerryWorld& w) {
             w.cursorX = 0, w.cursorY = 0;
             w.tint = {0.6f, 0.3f, 0.9f};
         }, {13}, {}, false, false, {{0, 0, {0.6f, 0.3f, 0.9f}}, {16, 0, {0.24f, 0.12f, 0.36f}}}},
        // The ribbon's fill (0.8, 0.4, 0.5) at 0.2 on the axis and its outline (1, 0.5, 0.6)
        // at 0.8, six pixels wide, across its edge, both under the half-black shadow; nothing
        // beyond the outline.
        {"the path and its shadow", kSkerryOpen, path, {}, {}, false, false,
         {{0, 0, scaled({0.8f * 0.2f, 0.4f * 0.2f, 0.5f * 0.2f}, half)},
          {0, 4, scaled({1 * 0.8f, 0.5f * 0.8f, 0.6f * 0.8f}, half)},
          {0, -5, scaled({1 * 0.8f, 0.5f * 0.8f, 0.6f * 0.8f}, half)},
          {0, 12, black}, {0, -12, black}}},
        {"the path in the ring scene", kSkerryRingScene, path, {}, {}, false, false,
         {{0, 0, scaled({0.4f * 0.7f, 0.8f * 0.7f, 0.5f * 0.7f}, half)}, {0, 4, scaled({0.6f, 1, 0.7f}, half)}}},
        {"the path in the marks scene", kSkerryMarks, path, {}, {}, false, false,
         {{0, 0, scaled({0.8f * 0.2f, 0.4f * 0.2f, 0.5f * 0.2f}, half)},
          {0, 4, scaled({1 * 0.1f, 0.5f * 0.1f, 0.6f * 0.1f}, half)}}},
        // The same points with the path scaled twice, over white: the ribbon 11 units below
        // the floor (31 from the eye, its edges 8.3 pixels off the axis, the outline to 11.3),
        // its shadow 5 units below the floor (25 from the eye, 10.24 pixels each way): the
        // outline blended over white, (1, 0.6, 0.68), under the shadow up to 10.24 pixels out;
        // white beyond both.
        {"the path scaled twice and its shadow, over white", kSkerryOpen, [path](SkerryWorld& w) {
             path(w);
             w.pathScale = 2;
         }, {}, {}, false, true,
         {{0, 9, scaled({1, 0.6f, 0.68f}, half)}, {0, -10, scaled({1, 0.6f, 0.68f}, half)},
          {0, 12, white}, {0, -13, white}}},
        // Along the y axis the ribbon's sides lie along x: the outline at 5.6 pixels either
        // side, nothing 12 pixels out.
        {"a path along the y axis", kSkerryOpen, [](SkerryWorld& w) {
             for (size_t i = 0; i < w.pathPoints.size(); ++i) {
                 w.pathPoints[i] = {0, -10.0f + 4.0f * static_cast<float>(i), -8};
             }
         }, {}, {}, false, false,
         {{0, 0, scaled({0.8f * 0.2f, 0.4f * 0.2f, 0.5f * 0.2f}, half)},
          {4, 0, scaled({1 * 0.8f, 0.5f * 0.8f, 0.6f * 0.8f}, half)},
          {12, 0, black}, {-13, 0, black}}},
        // With the nodes left out in the marks scene the selected node shows as a blue
        // sphere: size 2 at height 3, its square 28.6 pixels each way.
        {"the selected node in the marks scene", kSkerryMarks, [](SkerryWorld& w) {
             w.selectedNodeId = w.addGraphNode(2, false, 0, 0);
             w.cursorX = 60, w.cursorY = 60;
         }, {0}, {}, true, false, {{10, 10, {0, 0, 1}}, {-20, -20, {0, 0, 1}}}},
        // A sphere of size 3 on the floor under the cursor: its square 38.4 pixels each way,
        // the shell in the next palette row 1.1 times as wide (42.2): black beyond that.
        {"a sphere's shell under the cursor", kSkerryOpen, [](SkerryWorld& w) {
             w.spheres.emplace_back(0.0f, 0.0f, 2);
             w.spheres.back().size = 3;
             w.cursorX = 0.5f, w.cursorY = 0;
         }, {0}, {}, true, false, {{47, 0, black}, {0, -48, black}, {-48, 0, black}}},
        // A dart at height 1 (19 from the eye, 13.5 pixels a unit) points along -x: its tip
        // 2 units ahead (27 pixels), over the shadow's tip (25.6 pixels); white beyond both.
        {"a dart's tip", kSkerryOpen, [](SkerryWorld& w) {
             SkerryDart& d = w.darts[0];
             d.done = false, d.x = 0, d.y = 0, d.size = 1, d.heading = 0;
         }, {}, {}, false, true, {{-34, 0, white}, {-40, 0, white}}},
        // A node of size 2 at (10, 0): its shadow's outline on the floor, 4 x lineScale wide
        // in black at alpha 0.5, 102.4 pixels right of the middle on its left side, where
        // the node itself, 3 units up, does not reach (120 pixels); read over white.
        {"a node's shadow, over white", kSkerryOpen, [](SkerryWorld& w) { w.addGraphNode(2, false, 10, 0); },
         {0}, {}, false, true, {{102, 0, scaled(white, 0.5f)}, {96, 0, white}}},
        // A ripe food point (size 0.5) 5 units right of the middle: its shadow on the floor,
        // a 10-pixel square at pixel 64, black at alpha 0.5 x 0.3; the food itself, two units
        // up, starts at pixel 66.
        {"a food's shadow, over white", kSkerryRingScene, [](SkerryWorld& w) {
             w.food.emplace_back(5.0f, 0.0f);
             w.food.back().growing = true;
             w.food.back().size = 0.5f;
             w.food.back().value = 2;
         }, {}, {}, false, true, {{60, 0, scaled(white, 1 - 0.5f * 0.3f)}, {55, 0, white}}},
        // The dart's shadow, a half-black triangle (-2, 0), (1, 1), (1, -1) on the floor
        // (12.8 pixels a unit), turned by the heading: the dart's own model left out.
        {"a dart's shadow", kSkerryOpen, [](SkerryWorld& w) {
             SkerryDart& d = w.darts[0];
             d.done = false, d.x = 0, d.y = 0, d.size = 1, d.heading = 0;
         }, {}, {15}, false, true,
         {{0, 0, scaled(white, 0.5f)}, {-19, 0, scaled(white, 0.5f)}, {-32, 0, white}, {0, 16, white}}},
        {"a dart's shadow turned a quarter", kSkerryOpen, [](SkerryWorld& w) {
             SkerryDart& d = w.darts[0];
             d.done = false, d.x = 0, d.y = 0, d.size = 1, d.heading = kPi / 2;
         }, {}, {15}, false, true, {{0, -19, scaled(white, 0.5f)}, {-19, 0, white}, {0, -32, white}}},
    };
    for (const Case& c : cases) {
        game = std::make_unique<Skerry>();
        emptyArena(c.scene);
        lineScale = 1;
        std::vector<std::pair<int32_t, std::unique_ptr<Model>>> saved;
        auto swapIn = [&saved](int32_t id, std::vector<ModelObject> objects) {
            auto model = std::make_unique<Model>();
            model->displayList = compileModel(objects);
            model->objects = std::move(objects);
            saved.emplace_back(id, std::move(modelCache.at(id)));
            modelCache.at(id) = std::move(model);
        };
        for (int32_t id : c.squares) swapIn(id, {flatSquare(c.doubleSided)});
        for (int32_t id : c.emptied) swapIn(id, {});
        c.place(*game->world);
        if (c.overWhite) glClearColor(1, 1, 1, 1);
        frame();
        glClearColor(0, 0, 0, 0);
        for (const Probe& p : c.probes) {
            const auto got = pixelAt(kWidth / 2 + p.dx, kHeight / 2 + p.dy);
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(got[k], p.colour[k] * 255, 4) << c.what << " at " << p.dx << ", " << p.dy << ", channel " << k;
            }
        }
        for (auto& [id, model] : saved) {
            if (modelCache.at(id) && modelCache.at(id)->displayList) glDeleteLists(modelCache.at(id)->displayList, 1);
            modelCache.at(id) = std::move(model);
        }
    }
}

// A frame in which only the frame's n-th jitter comes out non-zero, and that jitter, from
// its formula: s = sin(ticks x 0.0001 + n), j = ((rng mod 2001) - 1000) x 0.001 x
// (s - 0.95) x 20 when s > 0.95. The ticks put s 0.1 short of the sine's peak (0.995),
// so the one before and the six after stay below 0.95; the seed is the first whose draw
// makes j fall between `low` and `high`.
struct HotJitter {
    uint32_t ticks, seed;
    float value;
};

HotJitter hotJitter(int32_t n, float low, float high) {
    HotJitter h{};
    h.ticks = static_cast<uint32_t>(std::lround((kPi / 2 - 0.1f + 2 * kPi - static_cast<float>(n)) * 10000));
    const float s = std::sin(static_cast<float>(h.ticks) * 0.0001f + static_cast<float>(n));
    for (h.seed = 1;; ++h.seed) {
        rng.seed(h.seed);
        const int32_t r = static_cast<int32_t>(rng() % 2001) - 1000;
        h.value = static_cast<float>(r) * 0.001f * ((s - 0.95f) * 20);
        if (h.value > low && h.value < high) return h;
    }
}

// In the ring scene a grid cube jumps by 4 j along each axis: its jitters for x, y and z
// are the frame's second, third and fourth (the shots' width takes the first), each made
// the one non-zero jitter of a frame in turn. A black cube centred on the middle shows
// only its outline; its top face, 2 units up and 18 from the eye (256 / 18 pixels a unit),
// is the outermost part of it, so the lit box moves by 4 j x 256 / 18 pixels along x or
// y, and a jump toward the eye widens it to 4 x 256 / (18 - 4 j). Outside the ring scene
// the cube stays put.
TEST_F(SkerryGl, AGridCubeJumpsByFourJittersInTheRingScene) {
    struct Lit {
        int left, right, bottom, top;
    };
    // The lit box of the outline along the middle row and the middle column.
    auto litBox = [] {
        const std::vector<uint8_t> row = readBackPixels(0, kHeight / 2, kWidth, 1);
        const std::vector<uint8_t> column = readBackPixels(kWidth / 2, 0, 1, kHeight);
        Lit b{kWidth, -1, kHeight, -1};
        for (int x = 0; x < kWidth; ++x) {
            if (row[static_cast<size_t>(x) * 4] < 8) continue;
            b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        }
        for (int y = 0; y < kHeight; ++y) {
            if (column[static_cast<size_t>(y) * 4] < 8) continue;
            b.bottom = std::min(b.bottom, y), b.top = std::max(b.top, y);
        }
        return b;
    };
    struct Case {
        const char* what;
        int32_t scene;
        int32_t hot;  // the frame's jitter that is non-zero
        int axis;     // 0 x, 1 y, 2 z
        float low, high;  // the range of the jitter
    } cases[] = {
        // Sideways a jump of 1 to 1.8 units: large enough to tell 4 j from a neighbouring
        // multiple, small enough to keep the top face outermost.
        {"x in the ring scene", kSkerryRingScene, 2, 0, 0.25f, 0.45f},
        {"y in the ring scene", kSkerryRingScene, 3, 1, 0.25f, 0.45f},
        // Toward the eye the top face stays outermost however far: 2.4 to 3.6 units.
        {"z in the ring scene", kSkerryRingScene, 4, 2, 0.6f, 0.9f},
        {"no jump in the open scene", kSkerryOpen, 2, -1, 0.25f, 0.45f},
    };
    const float pixelsPerUnit = 256.0f / 18;
    for (const Case& c : cases) {
        const HotJitter h = hotJitter(c.hot, c.low, c.high);
        game = std::make_unique<Skerry>();
        emptyArena(c.scene);
        videoHooks.jitterTicks = [h] { return h.ticks; };
        lineScale = 4;  // the outline 2 pixels wide
        SkerryWorld& w = *game->world;
        w.gridCubes.emplace_back(w, -2.0f, -2.0f, -2.0f);
        SkerryGridCube& cube = w.gridCubes.back();
        cube.r = cube.g = cube.b = 0;
        rng.seed(h.seed);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame();
        const Lit b = litBox();
        ASSERT_GE(b.right, 0) << c.what;
        ASSERT_GE(b.top, 0) << c.what;
        const float jump = c.scene == kSkerryRingScene ? 4 * h.value : 0;
        const float dx = c.axis == 0 ? jump * pixelsPerUnit : 0, dy = c.axis == 1 ? jump * pixelsPerUnit : 0;
        const float half = c.axis == 2 ? 2 * 256 / (18 - jump) : 2 * pixelsPerUnit;
        EXPECT_NEAR(0.5f * static_cast<float>(b.left + b.right + 1), kWidth / 2 + dx, 1.5f) << c.what;
        EXPECT_NEAR(0.5f * static_cast<float>(b.bottom + b.top + 1), kHeight / 2 + dy, 1.5f) << c.what;
        EXPECT_NEAR(0.5f * static_cast<float>(b.right - b.left + 1), half + 1, 1.5f) << c.what;
        EXPECT_NEAR(0.5f * static_cast<float>(b.top - b.bottom + 1), half + 1, 1.5f) << c.what;
    }
}

// In the catch scene a slab within reach of the cursor (a squared distance up to 10)
// shakes in size by 1 + j along each axis; its x jitter is the frame's second. With the
// slab's model swapped for a flat square of half size 1 on the floor (12.8 pixels a unit)
// and that jitter made the frame's one non-zero jitter, the square, lit and read over
// white along the middle row, is 2 (1 + j) units wide; beyond reach, or in another scene,
// 2 units.
TEST_F(SkerryGl, ACatchSceneSlabShakesInSizeNearTheCursor) {
    struct Case {
        const char* what;
        int32_t scene;
        float cursorX, cursorY;
        bool shakes;
    } cases[] = {
        {"cursor 3 units off", kSkerryCatch, 3, 0, true},
        {"cursor at a squared distance of 10", kSkerryCatch, 3, 1, true},
        {"cursor 3.2 units off", kSkerryCatch, 3.2f, 0, false},
        {"open scene", kSkerryOpen, 1, 0, false},
    };
    const HotJitter h = hotJitter(2, 0.3f, 0.6f);
    for (const Case& c : cases) {
        game = std::make_unique<Skerry>();
        emptyArena(c.scene);
        videoHooks.jitterTicks = [h] { return h.ticks; };
        lineScale = 1;
        const ModelStandIn standIn(16, {flatSquare(false)});
        SkerryWorld& w = *game->world;
        w.slabs.push_back({0, 0, false, false, 0});
        w.cursorX = c.cursorX, w.cursorY = c.cursorY;
        rng.seed(h.seed);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame();
        glClearColor(0, 0, 0, 0);
        // Within 30 pixels of the middle: the cursor and its shadow start beyond 38.
        const int wide = countPixels(kWidth / 2 - 30, kHeight / 2, kWidth / 2 + 30, kHeight / 2 + 1,
                                     [](int r, int g, int b) { return r + g + b < 3 * 240; });
        const float units = 2 * (c.shakes ? 1 + h.value : 1);
        EXPECT_NEAR(wide, units * 12.8f, 1.5f) << c.what;
    }
}

// A node's inner fill and the sphere of a selected node are the sphere model flattened in
// height and seen from inside: the fill is scaled by the node's size and then by
// 0.45 (size + 1) in height, the selected node's sphere by 0.45 (size + 1) alone. Its
// floor, that far below the node's height of 3, hides what lies under it. With the model
// swapped for a square at the unit sphere's bottom (z = -1, both windings), a ripe food
// point at the node's middle a quarter unit above the floor adds its red, and a quarter
// unit below it leaves the hollow's own colour: white at 0.8 in the ring scene, where
// food keeps its 0.35 alpha, and the selected node's blue in the marks scene, where food
// has alpha 0.1.
TEST_F(SkerryGl, AHollowNodeHidesWhatLiesBelowItsFloor) {
    struct Case {
        const char* what;
        int32_t scene;
        float size;
        float above;  // the food's height over the floor, in units
    } cases[] = {
        {"a node of size 2, food above its floor", kSkerryRingScene, 2, 0.25f},
        {"a node of size 2, food below its floor", kSkerryRingScene, 2, -0.25f},
        {"a node of size 0.5, food above its floor", kSkerryRingScene, 0.5f, 0.25f},
        {"a node of size 0.5, food below its floor", kSkerryRingScene, 0.5f, -0.25f},
        {"a selected node of size 2, food above its floor", kSkerryMarks, 2, 0.25f},
        {"a selected node of size 2, food below its floor", kSkerryMarks, 2, -0.25f},
        {"a selected node of size 0.5, food above its floor", kSkerryMarks, 0.5f, 0.25f},
        {"a selected node of size 0.5, food below its floor", kSkerryMarks, 0.5f, -0.25f},
    };
    ModelObject floor = flatSquare(true);
    for (Vec3& v : floor.vertices) v.z = -1;
    for (const Case& c : cases) {
        game = std::make_unique<Skerry>();
        emptyArena(c.scene);
        lineScale = 1;
        const ModelStandIn standIn(0, {floor});
        SkerryWorld& w = *game->world;
        const int32_t id = w.addGraphNode(c.size, false, 0, 0);
        if (c.scene == kSkerryMarks) w.selectedNodeId = id;
        w.food.emplace_back(0.0f, 0.0f);
        SkerryFood& f = w.food.back();
        f.growing = true;
        f.size = 0.5f;
        const float depth = c.scene == kSkerryMarks ? 0.45f * (c.size + 1) : c.size * 0.45f * (c.size + 1);
        f.value = 3 - depth + c.above;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame();
        const bool white = c.scene == kSkerryRingScene;
        const std::array<float, 3> hollow = white ? std::array<float, 3>{0.8f, 0.8f, 0.8f} : std::array<float, 3>{0, 0, 1};
        const float alpha = white ? 0.35f : 0.1f;
        const auto got = pixelAt(kWidth / 2 + 1, kHeight / 2 + 1);
        if (c.above > 0) {
            EXPECT_GE(got[0] - got[1], alpha * (1 - 0.1f) * 255 - 4) << c.what << ": the food's red shows";
            continue;
        }
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], hollow[k] * 255, 4) << c.what << ", channel " << k;
    }
}

// In the cut scene the burst's chords ring the node: chord k runs from 20 units out at
// a + pi/4 to 20 units out at a - pi/4 (a = (id + 4)(k + 3) radians from +y toward +x),
// in spoke k's colour. Two chords are read over black where no other line of the burst
// comes within 8 pixels, 15.2 units from the middle, beyond every spoke's reading point.
TEST_F(SkerryGl, ACutSceneBurstsChordsRingTheNode) {
    const struct { int k; float along; } cases[] = {{5, 0.7f}, {16, 0.3f}};
    for (const auto& c : cases) {
        const int32_t id = cutSceneNode(0.5f);
        ASSERT_EQ(id, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame();
        const float a = static_cast<float>((id + 4) * (c.k + 3)), f = static_cast<float>(c.k);
        const float px = 20 * std::sin(a + kPi / 4), py = 20 * std::cos(a + kPi / 4);
        const float qx = 20 * std::sin(a - kPi / 4), qy = 20 * std::cos(a - kPi / 4);
        const float unit = 256.0f / 20;  // pixels a unit on the floor
        const int x = kWidth / 2 + static_cast<int>(std::lround((px + c.along * (qx - px)) * unit));
        const int y = kHeight / 2 + static_cast<int>(std::lround((py + c.along * (qy - py)) * unit));
        const std::array<float, 3> colour{0.6f, 0.5f + 0.5f * (1 - f / 30), 0.5f + f / 60};
        const std::vector<uint8_t> p = readBackPixels(x - 1, y - 1, 3, 3);
        for (int ch = 0; ch < 3; ++ch) {
            int top = 0;
            for (size_t i = static_cast<size_t>(ch); i < p.size(); i += 4) top = std::max<int>(top, p[i]);
            EXPECT_NEAR(top, colour[ch] * 0.9f * 255, 4) << "chord " << c.k << ", channel " << ch;
        }
    }
}

}  // namespace

namespace {

float gap(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

struct BuiltFace {
    Vec3 normal;
    std::vector<Vec3> vertices;
};

// What a model builder sends to GL, read back through feedback mode: the vertices of each
// face (a face may come back split into triangles) with its normal. The normal is read
// from the lighting: six directional lights along +x, -x, +y (first pass) and -y, +z, -z
// (second pass), each lighting one colour channel by a tenth of the normal's component
// along it. Object units map one to one through an orthographic view of -4 to 4.
std::vector<BuiltFace> builtFaces(void (*build)()) {
    auto pass = [&](const std::array<Vec3, 3>& directions) {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-4, 4, -4, 4, -4, 4);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glDisable(GL_CULL_FACE);
        glDisable(GL_COLOR_MATERIAL);
        glDisable(GL_NORMALIZE);
        glDisable(GL_RESCALE_NORMAL);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glShadeModel(GL_SMOOTH);
        glEnable(GL_LIGHTING);
        const GLfloat none[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
        for (int l = 0; l < 8; ++l) glDisable(GL_LIGHT0 + l);
        for (int l = 0; l < 3; ++l) {
            GLfloat diffuse[4] = {0, 0, 0, 1};
            diffuse[l] = 0.1f;
            const GLfloat position[4] = {directions[l].x, directions[l].y, directions[l].z, 0};
            glLightfv(GL_LIGHT0 + l, GL_POSITION, position);
            glLightfv(GL_LIGHT0 + l, GL_DIFFUSE, diffuse);
            glLightfv(GL_LIGHT0 + l, GL_AMBIENT, none);
            glLightfv(GL_LIGHT0 + l, GL_SPECULAR, none);
            glEnable(GL_LIGHT0 + l);
        }
        const std::vector<gl_feedback::Primitive> fed = gl_feedback::capture(build, 1 << 15);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
        return fed;
    };
    const std::vector<gl_feedback::Primitive> a = pass({Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 1, 0}});
    const std::vector<gl_feedback::Primitive> b = pass({Vec3{0, -1, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}});
    EXPECT_EQ(a.size(), b.size());
    std::vector<BuiltFace> faces;
    for (size_t k = 0; k < a.size() && k < b.size(); ++k) {
        if (a[k].kind != GL_POLYGON_TOKEN || b[k].vertices.size() != a[k].vertices.size()) {
            ADD_FAILURE() << "feedback token " << a[k].kind << " where a polygon was expected";
            break;
        }
        for (size_t v = 0; v < a[k].vertices.size(); ++v) {
            const gl_feedback::Vertex& p = a[k].vertices[v];
            const gl_feedback::Vertex& q = b[k].vertices[v];
            const Vec3 at{(p.x / (kAlbumGlWidth / 2.0f) - 1) * 4, (p.y / (kAlbumGlHeight / 2.0f) - 1) * 4,
                          4 * (1 - 2 * p.z)};
            const Vec3 normal{(p.rgba[0] - p.rgba[1]) * 10, (p.rgba[2] - q.rgba[0]) * 10, (q.rgba[1] - q.rgba[2]) * 10};
            // A new face wherever the normal changes: no two faces in a row share one.
            if (faces.empty() || gap(normal, faces.back().normal) > 0.01f) faces.push_back({normal, {}});
            BuiltFace& f = faces.back();
            const bool seen = std::any_of(f.vertices.begin(), f.vertices.end(),
                                          [&](const Vec3& r) { return gap(r, at) < 0.01f; });
            if (!seen) f.vertices.push_back(at);
        }
    }
    return faces;
}

// Compares built faces with a table of faces: the same count, and each face with its
// normal and the same corners, in any order.
void expectFaces(const char* model, const std::vector<BuiltFace>& got, const std::vector<BuiltFace>& want) {
    ASSERT_EQ(got.size(), want.size()) << model;
    for (size_t f = 0; f < want.size(); ++f) {
        EXPECT_LT(gap(got[f].normal, want[f].normal), 0.01f)
            << model << " face " << f + 1 << " normal (" << got[f].normal.x << ", " << got[f].normal.y << ", "
            << got[f].normal.z << ")";
        EXPECT_EQ(got[f].vertices.size(), want[f].vertices.size()) << model << " face " << f + 1;
        for (const Vec3& v : want[f].vertices) {
            const bool found = std::any_of(got[f].vertices.begin(), got[f].vertices.end(),
                                           [&](const Vec3& q) { return gap(q, v) < 0.01f; });
            EXPECT_TRUE(found) << model << " face " << f + 1 << " lacks (" << v.x << ", " << v.y << ", " << v.z << ")";
        }
    }
}

}  // namespace

// The two models the game builds, face by face: the dart, an arrowhead pointing along -x,
// and the slab, a bevelled plate carrying a block with a sloped top and a small spike.
// Their normals are given as they are, not made unit length.
TEST_F(SkerryGl, TheBuiltModelsFaceByFace) {
    expectFaces("dart", builtFaces(buildDartModel),
                {
                    {{0, 0, 1}, {{-2, 0, 0}, {1, 0.5f, 0.2f}, {1, -0.5f, 0.2f}}},
                    {{-1, 1, 1}, {{-2, 0, 0}, {1, -0.5f, 0.2f}, {1, -1, 0}}},
                    {{1, 1, 1}, {{-2, 0, 0}, {1, 1, 0}, {1, 0.5f, 0.2f}}},
                    {{0, 1, 0}, {{1, 0.5f, -0.2f}, {1, -0.5f, -0.2f}, {1, -1, 0}, {1, -0.5f, 0.2f}, {1, 0.5f, 0.2f}, {1, 1, 0}}},
                });
    expectFaces("slab", builtFaces(buildSlabModel),
                {
                    {{0, 0, 1}, {{-1.8f, -2.8f, 0.4f}, {-1.8f, 2.8f, 0.4f}, {1.8f, 2.8f, 0.4f}, {1.8f, -2.8f, 0.4f}}},
                    {{-4, 0, 1}, {{-1.9f, -2.9f, 0}, {-1.9f, 2.9f, 0}, {-1.8f, 2.8f, 0.4f}, {-1.8f, -2.8f, 0.4f}}},
                    {{4, 0, 1}, {{1.9f, 2.9f, 0}, {1.9f, -2.9f, 0}, {1.8f, -2.8f, 0.4f}, {1.8f, 2.8f, 0.4f}}},
                    {{0, -4, 1}, {{1.9f, -2.9f, 0}, {-1.9f, -2.9f, 0}, {-1.8f, -2.8f, 0.4f}, {1.8f, -2.8f, 0.4f}}},
                    {{0, 4, 1}, {{-1.9f, 2.9f, 0}, {1.9f, 2.9f, 0}, {1.8f, 2.8f, 0.4f}, {-1.8f, 2.8f, 0.4f}}},
                    {{0.6f, 0, 6}, {{-1.5f, -2.5f, 0.8f}, {-1.5f, 0.5f, 0.8f}, {0.5f, 0.5f, 0.6f}, {0.5f, -2.5f, 0.6f}}},
                    {{-1, 0, 0}, {{-1.5f, -2.5f, 0.4f}, {-1.5f, 0.5f, 0.4f}, {-1.5f, 0.5f, 0.8f}, {-1.5f, -2.5f, 0.8f}}},
                    {{1, 0, 0}, {{0.5f, 0.5f, 0.4f}, {0.5f, -2.5f, 0.4f}, {0.5f, -2.5f, 0.6f}, {0.5f, 0.5f, 0.6f}}},
                    {{0, -1, 0}, {{0.5f, -2.5f, 0.4f}, {-1.5f, -2.5f, 0.4f}, {-1.5f, -2.5f, 0.8f}, {0.5f, -2.5f, 0.6f}}},
                    {{0, 1, 0}, {{-1.5f, 0.5f, 0.4f}, {0.5f, 0.5f, 0.4f}, {0.5f, 0.5f, 0.6f}, {-1.5f, 0.5f, 0.8f}}},
                    {{-1, 0, 1}, {{1.25f, -2.75f, 0.1f}, {1.25f, -2.25f, 0.1f}, {1.5f, -2.5f, 1.5f}}},
                    {{0, 1, 1}, {{1.25f, -2.25f, 0.1f}, {1.75f, -2.25f, 0.1f}, {1.5f, -2.5f, 1.5f}}},
                    {{1, 0, 1}, {{1.75f, -2.25f, 0.1f}, {1.75f, -2.75f, 0.1f}, {1.5f, -2.5f, 1.5f}}},
                    {{0, -1, 1}, {{1.75f, -2.75f, 0.1f}, {1.25f, -2.75f, 0.1f}, {1.5f, -2.5f, 1.5f}}},
                });
}
