// Skerry's drawing in a real GL context: a world with every kind of object draws in every
// scene without a GL error and with its matrices and modes put back, the built models
// compile, and the cursor is drawn where the mouse is.
#include <GL/glew.h>

#include <memory>

#include "album/skerry/skerry.h"
#include "engine/base/math_util.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/models.h"
#include "engine/frame/noise_overlay.h"
#include "tests/album/album_gl_fixture.h"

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

}  // namespace
