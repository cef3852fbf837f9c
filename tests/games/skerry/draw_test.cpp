// skerry's drawing: the noise pattern and overlay levels headless, then the frame in a real
// GL context: every scene draws cleanly, the last scene keeps its trails, the graph scene
// shows an almost white screen, and the title card lights up the title.
#include <GL/glew.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/paths.h"
#include "engine/gfx/font.h"
#include "engine/gfx/models.h"
#include "engine/gfx/noise_overlay.h"
#include "engine/gfx/textures.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"
#include "games/skerry/skerry_draw.h"
#include "games/skerry/skerry_profile.h"
#include "tests/engine/gl_fixture.h"
#include "tests/games/skerry/skerry_fixture.h"

namespace {

using Noise = SkerryTest;

TEST_F(Noise, OneFillDrawsOneJitterPerTexelAndThreeRandsEach) {
    skerry::NoiseTexels texels{};
    int jitters = 0;
    std::srand(7);
    skerry::fillNoise(texels, 1234, skerry::kOpen, [&] {
        ++jitters;
        return 0.0f;
    });
    EXPECT_EQ(jitters, 4097);
    const int after = std::rand();
    std::srand(7);
    for (int i = 0; i < 12288; ++i) std::rand();
    EXPECT_EQ(after, std::rand());
}

TEST_F(Noise, EachSceneShapesThePattern) {
    struct Case {
        int32_t scene;
        int low, high;
    } cases[] = {
        {skerry::kGraph, 239, 254}, {skerry::kRings, 64, 191}, {skerry::kMarks, 0, 127},
        {skerry::kCatch, 0, 255},   {skerry::kOpen, 0, 255},   {skerry::kCut, 0, 255},
    };
    for (const Case& c : cases) {
        for (float j : {0.0f, 0.97f, -0.5f}) {
            skerry::NoiseTexels texels{};
            skerry::fillNoise(texels, 777, c.scene, [j] { return j; });
            const auto [lo, hi] = std::minmax_element(texels.begin(), texels.end());
            EXPECT_GE(*lo, c.low) << c.scene << " jitter " << j;
            EXPECT_LE(*hi, c.high) << c.scene << " jitter " << j;
        }
    }
    // Without jitter the figure moves with the ticks alone.
    skerry::NoiseTexels a{}, b{};
    std::srand(3);
    skerry::fillNoise(a, 100, skerry::kTitle, [] { return 0.0f; });
    std::srand(3);
    skerry::fillNoise(b, 100, skerry::kTitle, [] { return 0.0f; });
    EXPECT_EQ(a, b);
    std::srand(3);
    skerry::fillNoise(b, 2100, skerry::kTitle, [] { return 0.0f; });
    EXPECT_NE(a, b);
}

TEST_F(Noise, OverlayLevelsBySceneInSilence) {
    struct Case {
        int32_t scene;
        float level;
    } cases[] = {
        {skerry::kTitle, 0.096f}, {skerry::kOpen, 0.084f}, {skerry::kCut, 0.12f},   {skerry::kRings, 0.24f},
        {skerry::kGraph, 1.0f},   {skerry::kMarks, 0.12f}, {skerry::kCatch, 0.12f}, {skerry::kFinale, 0.12f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(skerry::overlayLevel(c.scene, 0.12f), c.level) << c.scene;
}

// The program's GL state on one window for the whole test binary.
class Drawing : public SkerryTest {
protected:
    static constexpr int kW = 256, kH = 192;

    void SetUp() override {
        SkerryTest::SetUp();
        profile = skerry::skerryProfile();
        skerry::noteSink = [](const Note&) {};
        if (!openTestWindow(kW, kH)) GTEST_SKIP() << "no GL window: " << platformError();
        setScreenSize(kW, kH);
        setVideoReady(true);
        glViewport(0, 0, kW, kH);
        glDisable(GL_MULTISAMPLE_ARB);
        multisampleEnabled = false;
        setAssetRoot(SKERRY_DIR);
        buildFont();
        createNoiseTexture();
        skerry::prepareSkerryGl();
        newGame();
        parkDarts();
    }
    void TearDown() override {
        useModels({});
        useTextures({});
        deleteFont();
        freeNoiseBuffer();
        glDisable(GL_FOG);
        setVideoReady(false);
        SkerryTest::TearDown();
    }

    void frame() {
        skerry::fillNoise(skerry::noiseTexels(), game->tickCount, game->scene(), glitchJitter);
        skerry::startFrame(game->scene());
        skerry::drawGame(*game);
    }

    static std::array<uint8_t, 4> pixelAt(int x, int y) {
        std::array<uint8_t, 4> p{};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }
    static int brightPixels(int x0, int y0, int x1, int y1, int minimum) {
        std::vector<uint8_t> p(static_cast<size_t>((x1 - x0) * (y1 - y0) * 4));
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        int n = 0;
        for (size_t i = 0; i < p.size(); i += 4) {
            if (std::max({p[i], p[i + 1], p[i + 2]}) >= minimum) ++n;
        }
        return n;
    }
    static GLint stackDepth(GLenum which) {
        GLint d = 0;
        glGetIntegerv(which, &d);
        return d;
    }

    // One of most things the world draws, near the middle of the arena.
    void fillWorld() {
        SkerryWorld& w = *game->world;
        const int32_t a = w.addGraphNode(1, false, -5, 5);
        const int32_t b = w.addGraphNode(0.5f, true, 5, 5);
        w.graphNodes.at(a).links = {b};
        w.selectedNodeId = a;
        w.linkTargetNodeId = b;
        w.waves.push_back({0, 0, 30, 20, 0, kTwoPi});
        w.food.emplace_back(1.0f, -3.0f);
        w.food.back().growing = true;
        w.food.back().size = 0.5f;
        w.creatures.emplace_back(-8.0f, -8.0f, 0);
        w.slabs.push_back({6, -6, true, false, 0});
        w.slabs.push_back({9, -6, true, false, 0});
        w.wanderers.emplace_back();
        w.sparks.push_back({0, 0, 1, 3, 3, 1, 0, false});
        w.texts.push_back({0, 0, "star condition", 0, true});
        w.gridCubes.emplace_back(w, 2.0f, 2.0f, 1.0f);
        w.spheres.push_back(w.makeSphere(-2, -2));
        w.spheres.back().size = 0.5f;
        w.spheres.back().special = true;
        w.cubeMarks.push_back({3, 3, 3});
        w.cursorParticles.emplace_back(Vec3{0, 0, 3}, Vec3{0.1f, 0, 0});
        w.rings.emplace_back();
        w.shots.push_back({0, 0, 2, 1, 0, 0, false});
    }
};

TEST_F(Drawing, EverySceneDrawsWithoutAGlErrorAndPutsItsStacksBack) {
    fillWorld();
    const GLint model = stackDepth(GL_MODELVIEW_STACK_DEPTH), projection = stackDepth(GL_PROJECTION_STACK_DEPTH);
    for (int32_t world : {kSkerryTitle, kSkerryOpen, kSkerryCut, kSkerryRingScene, kSkerryGraph, kSkerryMarks,
                          kSkerryCatch, kSkerryFinale}) {
        game->world->scene = world;
        game->titleAlpha = 0.5f;
        for (int i = 0; i < 3; ++i) {
            step();
            frame();
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << world;
        EXPECT_EQ(stackDepth(GL_MODELVIEW_STACK_DEPTH), model) << world;
        EXPECT_EQ(stackDepth(GL_PROJECTION_STACK_DEPTH), projection) << world;
        GLint polygon[2] = {};
        glGetIntegerv(GL_POLYGON_MODE, polygon);
        EXPECT_EQ(polygon[0], GL_FILL) << world;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << world;
    }
}

TEST_F(Drawing, TheLastSceneKeepsTheColourBufferAndTheOthersClearIt) {
    for (int32_t scene : {skerry::kFinale, skerry::kOpen}) {
        glDisable(GL_DEPTH_TEST);
        glClearColor(0.8f, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
        skerry::startFrame(scene);
        EXPECT_EQ(pixelAt(10, 10)[0] > 150, scene == skerry::kFinale) << scene;
    }
}

TEST_F(Drawing, TheGraphScenesOverlayIsAlmostWhite) {
    struct Case {
        int32_t world;
        int minimum;  // of a corner pixel, far from the world's objects
        bool bright;
    } cases[] = {{kSkerryGraph, 200, true}, {kSkerryOpen, 60, false}};
    for (const Case& c : cases) {
        game->world->scene = c.world;
        game->titleAlpha = 0;
        step();
        frame();
        const int bright = brightPixels(0, 0, 24, 24, c.minimum);
        if (c.bright) {
            EXPECT_GT(bright, 24 * 24 * 9 / 10) << c.world;
        } else {
            EXPECT_LT(bright, 24 * 24 / 10) << c.world;
        }
    }
}

TEST_F(Drawing, TheTitleCardLightsUpTheMiddleOfTheTitle) {
    game->world->scene = kSkerryTitle;
    placeCursor(-25, -15);  // the cursor far from the card
    game->titleAlpha = 0;
    step();
    frame();
    // The card's words lie about 60% up the screen, across its middle.
    const int without = brightPixels(kW / 8, kH / 2, kW * 7 / 8, kH * 3 / 4, 100);
    game->titleAlpha = 1;
    frame();
    const int with = brightPixels(kW / 8, kH / 2, kW * 7 / 8, kH * 3 / 4, 100);
    EXPECT_GT(with, without + 100);
}

}  // namespace
