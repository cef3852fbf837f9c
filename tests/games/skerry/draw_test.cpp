// skerry's drawing: the noise pattern and overlay levels headless, then the frame in a real
// GL context: every scene draws cleanly, the last scene keeps its trails, the graph scene
// shows an almost white screen, and the title card lights up the title.
#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/paths.h"
#include "engine/gfx/font.h"
#include "engine/gfx/models.h"
#include "engine/frame/noise_overlay.h"
#include "engine/gfx/textures.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"
#include "games/skerry/skerry_draw.h"
#include "games/skerry/skerry_profile.h"
#include "tests/engine/gl_fixture.h"
#include "tests/support/gl_feedback.h"
#include "tests/games/skerry/skerry_fixture.h"
#include "tests/support/text_capture.h"
#include "engine/gfx/screen.h"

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

// Each scene's texel is the open scene's value v turned by the scene's rule: the same
// draws give the same v, so every texel of every scene is known exactly.
TEST_F(Noise, EachSceneTurnsTheOpenScenesTexelByItsRule) {
    struct Case {
        int32_t scene;
        int (*rule)(int v);
    } cases[] = {
        {skerry::kTitle, [](int v) { return v; }},
        {skerry::kFinale, [](int v) { return v; }},
        {skerry::kCut, [](int v) { return v * v % 256; }},
        {skerry::kRings, [](int v) { return v / 2 + 64; }},
        {skerry::kGraph, [](int v) { return (v / 16 - 17 + 256) % 256; }},
        {skerry::kMarks, [](int v) { return v / 2; }},
        {skerry::kCatch,
         [](int v) { return static_cast<int>(32 * std::sin(static_cast<float>(v)) + static_cast<float>(3 * v / 4 + 32)); }},
    };
    skerry::NoiseTexels open{};
    std::srand(11);
    skerry::fillNoise(open, 4321, skerry::kOpen, [] { return 0.0f; });
    for (const Case& c : cases) {
        skerry::NoiseTexels texels{};
        std::srand(11);
        skerry::fillNoise(texels, 4321, c.scene, [] { return 0.0f; });
        int wrong = 0;
        for (size_t i = 0; i < texels.size(); ++i) wrong += texels[i] != c.rule(open[i]);
        EXPECT_EQ(wrong, 0) << "scene " << c.scene;
    }
}

// The open scene's texels by their rule: the figure follows the tick count through
// trunc(15 sin s) across and trunc(16 cos s) up, s = ticks / 1000, and a jitter burst adds
// J, its quarter Q and a fresh jitter r1 a texel; each texel takes three rand draws.
TEST_F(Noise, TheOpenScenesTexelsFollowTheTicksAndTheJitter) {
    struct Case {
        uint32_t ticks;
        float jitter;
    } const cases[] = {{0, 0}, {1000, 0}, {4000, 0}, {1000, 0.1f}, {2500, -0.2f}};
    for (const Case& c : cases) {
        skerry::NoiseTexels texels{};
        std::srand(5);
        skerry::fillNoise(texels, c.ticks, skerry::kOpen, [&c] { return c.jitter; });
        std::srand(5);
        const int J = static_cast<int>(32 * c.jitter), Q = J / 4, r1 = J % 4;
        const auto s = static_cast<float>(c.ticks * 0.001);
        const int dx = static_cast<int>(15 * std::sin(s)), dy = static_cast<int>(16 * std::cos(s));
        int wrong = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int a = x <= 32 ? x + dx : 64 - x;
                const int b = y <= 32 ? y + dy : 64 - y;
                const int r2 = std::rand() % 2;
                const int r3 = std::rand() % 2;
                const int m = ((((x + y) % 8) * J + r3 + a) * (r1 + r2 + Q + b)) % 128;
                const int v = (std::rand() % 32 + m + 96) % 256;
                wrong += texels[static_cast<size_t>(y * 64 + x)] != static_cast<uint8_t>(v);
            }
        EXPECT_EQ(wrong, 0) << c.ticks << " ticks, jitter " << c.jitter;
    }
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
        installProfile(skerry::skerryProfile());
        noteSink = [](const Note&) {};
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
    // The world in this scene, stepped once with no title, then emptied and its darts parked.
    SkerryWorld& emptyScene(int32_t scene) {
        game->world->scene = scene;
        game->titleAlpha = 0;
        step();
        SkerryWorld& w = *game->world;
        clearWorld(w);
        parkDarts();
        return w;
    }

    // The view from the eye straight down, y up the window, as the game's camera sees.
    static void lookStraightDown(const Vec3& eye) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(90, static_cast<double>(kW) / kH, 1, 50);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(eye.x, eye.y, eye.z, eye.x, eye.y, 0, 0, 1, 0);
    }

    // A frame drawn over black: a black clear and a black overlay.
    void drawOverBlack() {
        glClearColor(0, 0, 0, 1);
        skerry::noiseTexels().fill(0);
        skerry::startFrame(game->scene());
        skerry::drawGame(*game);
        glFinish();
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

    // Everything the world holds taken away, darts aside, so a case draws only what it adds.
    static void clearWorld(SkerryWorld& w) {
        w.graphNodes.clear();
        w.pathPoints.clear();
        w.waves.clear();
        w.texts.clear();
        w.creatures.clear();
        w.sparks.clear();
        w.slabs.clear();
        w.wanderers.clear();
        w.gridCubes.clear();
        w.spheres.clear();
        w.cursorParticles.clear();
        w.shots.clear();
        w.rings.clear();
        w.cubeMarks.clear();
        w.food.clear();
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

// The colour an overlay level gives in 8 bits over a white noise pattern.
std::array<int, 3> greys(float r, float g, float b) {
    return {static_cast<int>(std::lround(r * 255)), static_cast<int>(std::lround(g * 255)),
            static_cast<int>(std::lround(b * 255))};
}

TEST_F(Drawing, EachScenesOverlayShowsItsLevel) {
    // In silence the output level is 0.12; scene 4 lays full white, scene 6 a tint made
    // of it, and the last scene none at all (its trails stay). The pattern made all white,
    // a corner of the screen shows the overlay's colour itself.
    const float pi = 3.14159265f, L = 0.12f;
    struct Case {
        int32_t world;
        std::array<int, 3> colour;
    } const cases[] = {
        {kSkerryTitle, greys(0.8f * L, 0.8f * L, 0.8f * L)},
        {kSkerryOpen, greys(0.7f * L, 0.7f * L, 0.7f * L)},
        {kSkerryCut, greys(L, L, L)},
        {kSkerryRingScene, greys(2 * L, 2 * L, 2 * L)},
        {kSkerryGraph, greys(1, 1, 1)},
        {kSkerryMarks, greys(L, L, L)},
        {kSkerryCatch, greys(0.3f * std::sin(pi * L), 0.2f * std::cos(pi * L), 0.1f * std::tan(pi * L))},
        {kSkerryFinale, greys(0.8f, 0, 0)},  // what was there before
    };
    placeCursor(25, 15);
    for (const Case& c : cases) {
        game->world->scene = c.world;
        game->titleAlpha = 0;
        step();
        glClearColor(0.8f, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
        skerry::noiseTexels().fill(255);
        skerry::startFrame(game->scene());
        skerry::drawGame(*game);
        glFinish();
        const auto p = pixelAt(2, kH - 3);
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(p[ch], c.colour[ch], 1) << "scene " << game->scene() << " channel " << ch;
    }
}

TEST_F(Drawing, TheTitleCardSaysTheNameAndTheCredit) {
    // Laid out on 1024 x 768 units: the name at (512, 460.8), the credit 60 lower; each
    // a black line under a thinner core whose colour flickers.
    game->world->scene = kSkerryTitle;
    game->titleAlpha = 0.5f;
    step();
    game->titleAlpha = 0.5f;
    TextCapture texts;
    frame();
    ASSERT_GE(texts.texts.size(), 4u);
    const std::vector<DrawnText> card(texts.texts.end() - 4, texts.texts.end());
    struct Line {
        const char* text;
        float scale, width, y;
        bool black;
    } const lines[] = {
        {"Quarn-Velligrade Skerry J", 40, 7, 460.8f, true},
        {"Quarn-Velligrade Skerry J", 40, 5, 460.8f, false},
        {"Tam Orrel", 20, 5, 400.8f, true},
        {"Tam Orrel", 20, 3, 400.8f, false},
    };
    for (size_t i = 0; i < 4; ++i) {
        const DrawnText& t = card[i];
        EXPECT_EQ(t.text, lines[i].text);
        EXPECT_FLOAT_EQ(t.scale, lines[i].scale) << i;
        EXPECT_FLOAT_EQ(t.lineWidth, lines[i].width) << i;
        EXPECT_TRUE(t.centred);
        EXPECT_NEAR(t.x, 512.0f * kW / 1024, 0.01) << i;
        EXPECT_NEAR(t.y, lines[i].y * kH / 768, 0.01) << i;
        EXPECT_FLOAT_EQ(t.colour[3], 0.5f) << "the card's alpha";
        for (int c = 0; c < 3; ++c) {
            if (lines[i].black) {
                EXPECT_EQ(t.colour[c], 0) << i;
            } else {
                // A draw of 0 to 100 hundredths.
                EXPECT_NEAR(t.colour[c] * 100, std::round(t.colour[c] * 100), 1e-3) << i;
            }
        }
    }
    // Over a few frames the cores' channels run over the whole of 0 to 1 and no further.
    float most = 0;
    for (int f = 0; f < 10; ++f) {
        TextCapture more;
        frame();
        ASSERT_GE(more.texts.size(), 4u);
        for (size_t i = more.texts.size() - 4; i < more.texts.size(); i += 2)
            for (int c = 0; c < 3; ++c) {
                const float v = more.texts[i + 1].colour[c];
                EXPECT_GE(v, 0.0f);
                EXPECT_LE(v, 1.0f);
                most = std::max(most, v);
            }
    }
    EXPECT_GT(most, 0.8f);
}

}  // namespace

namespace {

// What the world is drawn through, as the player sees it looking down from 20 units up:
// black linear fog from 10 to 50 units off the eye, food points 10 pixels wide whatever
// the window, and the light from (10, 20, 30) far away. The arena's floor, 20 units off,
// keeps three quarters of its colour.
TEST_F(Drawing, FoodShowsThroughTheFogAtItsHeightAndSize) {
    // The ring scene draws food unsmoothed: each point a square of whole pixels.
    game->world->scene = kSkerryRingScene;
    game->titleAlpha = 0;
    placeCursor(25, 15);
    step();
    SkerryWorld& w = *game->world;
    clearWorld(w);
    struct Case {
        float x, y, z;
        float fog;  // the share of the colour left: (50 - distance) / (50 - 10), at most 1
    } const cases[] = {
        {-8, 4, 12, 1},          // 8 units off the eye: nearer than the fog's start
        {8, 4, 5, 35.0f / 40},   // 15 units
        {-12, -6, -5, 25.0f / 40},  // 25 units
        {12, -6, -20, 10.0f / 40},  // 40 units
    };
    for (const Case& c : cases) {
        w.food.emplace_back(c.x, c.y);
        SkerryFood& f = w.food.back();
        f.growing = true;
        f.special = false;
        f.size = 1;  // alpha 0.7
        f.value = c.z;
    }
    drawOverBlack();
    glClearColor(0, 0, 0, 0);
    for (const Case& c : cases) {
        // Ninety degrees of view over the window's height: d units off the eye, one unit
        // is kH / 2 / d pixels, from the middle of the window.
        const float d = 20 - c.z;
        const int px = static_cast<int>(std::lround(kW / 2.0f + c.x * kH / 2 / d));
        const int py = static_cast<int>(std::lround(kH / 2.0f + c.y * kH / 2 / d));
        int red = 0, lit = 0;
        for (int y = py - 10; y <= py + 10; ++y)
            for (int x = px - 10; x <= px + 10; ++x) {
                const auto p = pixelAt(x, y);
                red = std::max(red, static_cast<int>(p[0]));
                lit += p[0] >= 0.35f * 255 * c.fog;  // half the point's red or more
            }
        EXPECT_NEAR(red, 255 * 0.7f * c.fog, 3) << "food " << c.z << " units up";
        EXPECT_EQ(lit, 10 * 10) << "food " << c.z << " units up";
    }
    // Light 0 from far off along (10, 20, 30): the view turns nothing, looking straight down.
    struct LightValue {
        GLenum what;
        std::array<float, 4> value;
    } const light[] = {
        {GL_POSITION, {10, 20, 30, 0}},
        {GL_AMBIENT, {0.4f, 0.4f, 0.4f, 1}},
        {GL_DIFFUSE, {0.9f, 0.9f, 0.9f, 1}},
        {GL_SPECULAR, {1, 1, 1, 1}},
    };
    for (const LightValue& l : light) {
        std::array<float, 4> got{};
        glGetLightfv(GL_LIGHT0, l.what, got.data());
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], l.value[i], 1e-5) << l.what << " " << i;
    }
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    // The view the world is drawn through: 90 degrees high at the window's shape, from 1
    // to 50 units off the eye.
    GLfloat m[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    EXPECT_NEAR(m[0], static_cast<float>(kH) / kW, 1e-5);
    EXPECT_NEAR(m[5], 1, 1e-5);
    EXPECT_NEAR(m[10], -(50.0f + 1) / (50 - 1), 1e-5);
    EXPECT_NEAR(m[14], -2 * 50.0f * 1 / (50 - 1), 1e-5);
}

// No shell grows about a sphere the cursor is near: the frame shows as many lit pixels with
// the cursor within twice the sphere's size as with it beyond.
TEST_F(Drawing, ASphereNearTheCursorIsDrawnLikeAnyOther) {
    game->world->scene = kSkerryCatch;
    game->titleAlpha = 0;
    step();
    SkerryWorld& w = *game->world;
    clearWorld(w);
    w.spheres.push_back(w.makeSphere(0, 0));
    w.spheres.back().size = 3;
    w.spheres.back().special = false;
    auto litWith = [&](float cursorY) {
        w.cursorX = 0;
        w.cursorY = cursorY;
        glClearColor(0, 0, 0, 1);
        skerry::noiseTexels().fill(0);
        skerry::startFrame(game->scene());
        skerry::drawGame(*game);
        glFinish();
        return brightPixels(0, 0, kW, kH, 20);
    };
    const int near = litWith(5.7f);  // within 2 x 3 of the sphere's centre
    const int far = litWith(6.3f);
    glClearColor(0, 0, 0, 0);
    EXPECT_NEAR(near, far, far / 50);
}

// A wanderer stands 3 units above the floor at 7 times its model's size: its white outline
// covers what its model ("spikes", or "cereal" when special) covers when drawn so through
// the same view, and its brightest pixel is white dimmed only by the fog.
TEST_F(Drawing, AWandererStandsThreeUpAtSevenTimesItsModel) {
    struct Case {
        bool special;
        int32_t model;
    } const cases[] = {{false, 12}, {true, 14}};  // "spikes", "cereal"
    game->world->scene = kSkerryRingScene;
    game->titleAlpha = 0;
    placeCursor(25, 15);
    step();
    SkerryWorld& w = *game->world;
    const Vec3 eye = w.cameraPosition;

    struct Box {
        int left = 1 << 20, right = -1, bottom = 1 << 20, top = -1;
        std::array<int, 3> brightest{};
    };
    auto litBox = [] {
        std::vector<uint8_t> p(static_cast<size_t>(kW * kH * 4));
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        Box b;
        int most = -1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint8_t* q = &p[static_cast<size_t>((y * kW + x) * 4)];
                if (q[0] + q[1] + q[2] > most) {
                    most = q[0] + q[1] + q[2];
                    b.brightest = {q[0], q[1], q[2]};
                }
                if (std::min({q[0], q[1], q[2]}) < 60) continue;  // white outline only
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.bottom = std::min(b.bottom, y);
                b.top = std::max(b.top, y);
            }
        return b;
    };

    for (const Case& c : cases) {
        clearWorld(w);
        w.wanderers.emplace_back();
        SkerryWanderer& v = w.wanderers.back();
        v.x = v.targetX = -8;
        v.y = v.targetY = -6;
        v.special = c.special;

        drawOverBlack();
        const Box drawn = litBox();

        // The same model by hand: the view from the eye straight down, y up the window.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_FOG);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        lookStraightDown(eye);
        glTranslatef(-8, -6, 3);
        glScalef(7, 7, 7);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glLineWidth(1);
        glColor4f(1, 1, 1, 1);
        drawModel(c.model);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_FOG);
        glFinish();
        const Box want = litBox();
        glClearColor(0, 0, 0, 0);

        ASSERT_GE(want.right - want.left, 10) << "the model draws";
        EXPECT_NEAR(drawn.left, want.left, 2) << c.model;
        EXPECT_NEAR(drawn.right, want.right, 2) << c.model;
        EXPECT_NEAR(drawn.bottom, want.bottom, 2) << c.model;
        EXPECT_NEAR(drawn.top, want.top, 2) << c.model;
        // White and opaque: its channels alike and, at most 20 units off the eye, at least
        // three quarters of full.
        EXPECT_GE(drawn.brightest[0], 190) << c.model;
        EXPECT_EQ(drawn.brightest[1], drawn.brightest[0]) << c.model;
        EXPECT_EQ(drawn.brightest[2], drawn.brightest[0]) << c.model;
    }
}

}  // namespace

namespace {

// The overlay's pattern as the player sees it: a checker of four quarters of the 64 x 64
// texels, laid over the window tiling x tiling times. In the graph scene the overlay is
// at full level, so a texel of 255 shows white and one of 0 black.
TEST_F(Drawing, TheOverlayRepeatsAsOftenAsTheTilingSays) {
    struct Case {
        int32_t x, y;
    } const cases[] = {{1, 1}, {3, 2}, {2, 5}};
    game->world->scene = kSkerryGraph;
    game->titleAlpha = 0;
    step();
    clearWorld(*game->world);
    game->world->cursorX = game->world->cursorY = 1000;  // the cursor off the window
    for (const Case& c : cases) {
        game->noiseTilingX = c.x;
        game->noiseTilingY = c.y;
        auto& texels = skerry::noiseTexels();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) texels[static_cast<size_t>(y * 64 + x)] = (x < 32) != (y < 32) ? 255 : 0;
        skerry::startFrame(game->scene());
        skerry::drawGame(*game);
        glFinish();
        int wrong = 0, looked = 0;
        for (int py = 4; py < kH; py += 8)
            for (int px = 4; px < kW; px += 8) {
                // The texel under the pixel's middle, tiling times across and up the window.
                const float s = (static_cast<float>(px) + 0.5f) / kW * static_cast<float>(c.x);
                const float t = (static_cast<float>(py) + 0.5f) / kH * static_cast<float>(c.y);
                const float tx = (s - std::floor(s)) * 64, ty = (t - std::floor(t)) * 64;
                // Near a quarter's edge a pixel may take either side.
                auto nearEdge = [](float v) { return std::fabs(v - 32) < 1.5f || v < 1.5f || v > 62.5f; };
                if (nearEdge(tx) || nearEdge(ty)) continue;
                const bool white = (tx < 32) != (ty < 32);
                const auto p = pixelAt(px, py);
                wrong += white ? p[0] < 200 : p[0] > 55;
                ++looked;
            }
        EXPECT_GT(looked, 300) << c.x << " x " << c.y;
        EXPECT_EQ(wrong, 0) << c.x << " x " << c.y;
    }
}

// How wide a line the player sees: down one column of pixels, the light of the line over
// a black screen summed and divided by its brightest pixel, so a smoothed edge counts by
// its share.
float lineWidthAt(int column, int from, int to) {
    std::vector<uint8_t> p(static_cast<size_t>((to - from) * 4));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(column, from, 1, to - from, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    int peak = 0, sum = 0;
    for (size_t i = 0; i < p.size(); i += 4) {
        const int v = std::max({p[i], p[i + 1], p[i + 2]});
        peak = std::max(peak, v);
        sum += v;
    }
    return peak == 0 ? 0 : static_cast<float>(sum) / static_cast<float>(peak);
}

// The widths lines are drawn with, in pixels whatever the window: shots 9 (no jitter),
// slab links 5, cube marks 5 in the catch scene and 0.5 (one pixel) elsewhere. Each line
// runs across the middle row of the window and is crossed by one column.
TEST_F(Drawing, LinesHaveTheirWidthsInPixels) {
    struct Case {
        const char* what;
        int32_t scene;
        void (*add)(SkerryWorld&);
        int column;
        float width;
        float shade;  // of the world's tint at the line's middle, fog included; 0: not looked at
    } const cases[] = {
        // From (-2, 0, 15) to (-1, 0, 15): 5 units off the eye, columns 90 to 109.
        // Nearer than the fog's start: the tint times 0.7.
        {"shot", kSkerryOpen, [](SkerryWorld& w) { w.shots.push_back({-2, 0, 15, 1, 0, 0, false}); }, 99, 9, 0.7f},
        // Between slabs at x = -15 and 15 on the floor: crossed in the middle.
        {"slab link", kSkerryCatch,
         [](SkerryWorld& w) {
             w.slabs.push_back({-15, 0, true, false, 0});
             w.slabs.push_back({15, 0, true, false, 0});
         },
         kW / 2, 5, 0.8f * 0.75f},  // the tint times 0.8, 20 units off: a quarter toward black
        // From (0, 0, -5) to (12, 0, 10): columns 128 to 243.
        {"cube mark in the catch scene", kSkerryCatch, [](SkerryWorld& w) { w.cubeMarks.push_back({12, 0, 10}); },
         180, 5, 0},
        {"cube mark elsewhere", kSkerryMarks, [](SkerryWorld& w) { w.cubeMarks.push_back({12, 0, 10}); }, 180, 1, 0},
    };
    for (const Case& c : cases) {
        SkerryWorld& w = emptyScene(c.scene);
        w.cursorX = -20;  // the cursor in the top left corner, off the middle rows
        w.cursorY = 12;
        w.tickCount = 999;  // the cube marks at their brightest
        c.add(w);
        glClearColor(0, 0, 0, 1);
        skerry::noiseTexels().fill(0);  // a black overlay
        jitterCounter = 2;              // the next few jitters are all 0
        skerry::startFrame(game->scene());
        skerry::drawGame(*game);
        glFinish();
        glClearColor(0, 0, 0, 0);
        EXPECT_NEAR(lineWidthAt(c.column, kH / 2 - 20, kH / 2 + 20), c.width, 0.5f) << c.what;
        if (c.shade == 0) continue;
        const auto p = pixelAt(c.column, kH / 2);
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(p[ch], w.tint[ch] * c.shade * 255, 3) << c.what << " channel " << ch;
    }
}

// A jittered shot is 5j + 9 pixels wide: the jitter replayed from the generator's seed,
// from a counter that makes the frame's first jitter a burst.
TEST_F(Drawing, AJitteredShotWidensByFiveTimesTheJitter) {
    game->world->scene = kSkerryOpen;
    game->titleAlpha = 0;
    step();
    SkerryWorld& w = *game->world;
    // The jitter of call n is a burst when sin(n) > 0.95, scaled by how far above.
    const float burst = (std::sin(8.0f) - 0.95f) * 20;
    auto jitterOf = [burst](uint32_t seed) {
        rng.seed(seed);
        return static_cast<float>(static_cast<int32_t>(rng() % 2001) - 1000) * 0.001f * burst;
    };
    int cases = 0;
    for (uint32_t seed = 1; cases < 4 && seed < 1000; ++seed) {
        const float j = jitterOf(seed);
        if (std::fabs(j) < 0.3f || (cases % 2 == 0) != (j > 0)) continue;  // wider and narrower, by some
        ++cases;
        clearWorld(w);
        parkDarts();
        w.cursorX = -20;
        w.cursorY = 12;
        w.shots.push_back({-2, 0, 15, 1, 0, 0, false});
        rng.seed(seed);
        jitterCounter = 7;
        glClearColor(0, 0, 0, 1);
        skerry::noiseTexels().fill(0);
        skerry::startFrame(game->scene());
        skerry::drawGame(*game);
        glFinish();
        glClearColor(0, 0, 0, 0);
        EXPECT_NEAR(lineWidthAt(99, kH / 2 - 20, kH / 2 + 20), 5 * j + 9, 0.5f) << "jitter " << j;
    }
    EXPECT_EQ(cases, 4);
}

// The card's cores take their colours from six fresh draws of the generator: the name's
// core (c3, c2, c1) of the first three, each a draw mod 101 in hundredths, the credit's
// of the next three.
TEST_F(Drawing, TheTitleCardsCoresReplayTheGeneratorsDraws) {
    game->world->scene = kSkerryTitle;
    step();
    clearWorld(*game->world);
    game->titleAlpha = 1;
    for (uint32_t seed : {1u, 77u, 4242u}) {
        rng.seed(seed);
        uint32_t d[6];
        for (uint32_t& v : d) v = rng() % 101;
        rng.seed(seed);
        jitterCounter = 2;  // no jitter of the frame draws from the generator
        TextCapture texts;
        skerry::startFrame(game->scene());
        skerry::drawGame(*game);
        ASSERT_EQ(texts.texts.size(), 4u);
        const DrawnText& name = texts.texts[1];
        const DrawnText& credit = texts.texts[3];
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(name.colour[c], static_cast<float>(d[2 - c]) / 100, 1e-4) << seed << " " << c;
            EXPECT_NEAR(credit.colour[c], static_cast<float>(d[5 - c]) / 100, 1e-4) << seed << " " << c;
        }
    }
}

// The window-space box of the vertices GL feeds back while `draw` runs, of those whose
// colour is `colour` (any colour when it is empty; a NaN channel matches any value).
struct FedBackBox {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    int vertices = 0;
};

template <typename Draw>
FedBackBox fedBackBox(Draw draw, const std::vector<float>& colour) {
    FedBackBox box;
    for (const gl_feedback::Primitive& p : gl_feedback::capture(draw)) {
        for (const gl_feedback::Vertex& v : p.vertices) {
            bool matches = true;
            for (size_t c = 0; c < colour.size(); ++c) {
                if (!std::isnan(colour[c]) && std::fabs(v.rgba[c] - colour[c]) > 0.002f) matches = false;
            }
            if (!matches) continue;
            box.left = std::min(box.left, v.x);
            box.right = std::max(box.right, v.x);
            box.bottom = std::min(box.bottom, v.y);
            box.top = std::max(box.top, v.y);
            ++box.vertices;
        }
    }
    return box;
}

// Solid things stand where their models are placed: a graph node and the sphere that
// marks it selected float three units above the floor (nearer the eye, so further out from
// the middle of the window), each the sphere model 0.95 wide and 0.9 high for a node of
// size 1; a grid cube is the cube model scaled 4 about its centre. The picture of each
// model drawn by hand at that place is the one to match; a cursor particle is the mouse
// model at half size, and the cursor's shadow the mouse model pressed flat on the floor.
TEST_F(Drawing, SolidThingsStandWhereTheirModelsArePlaced) {
    struct Place {
        float x, y, z, sx, sy, sz;
        int32_t model;  // 0 the sphere, 13 the mouse, 17 the cube
        bool inside;    // seen from inside: front faces clockwise
    };
    struct Case {
        const char* what;
        std::vector<float> colour;
        Place place;
    };
    SkerryWorld& w = emptyScene(kSkerryOpen);
    w.cursorX = 20;
    w.cursorY = 12;
    w.selectedNodeId = w.addGraphNode(1, false, -8, -6);
    w.gridCubes.emplace_back(w, 6.0f, -4.0f, 1.0f);
    const SkerryGridCube& cube = w.gridCubes.back();
    w.cursorParticles.emplace_back(Vec3{10, 5, 2}, Vec3{0, 0, 0});
    w.cursorParticles.back().age = 10;  // alpha (1 - 10 / 50) x 0.3
    const float any = std::nanf("");
    const Case cases[] = {
        {"the node's inner sphere", {1, 1, 1, 0.8f}, {-8, -6, 3, 0.95f, 0.95f, 0.9f, 0, true}},
        {"the selection sphere", {0, 0, 1, 1}, {-8, -6, 3, 0.95f, 0.95f, 0.9f, 0, true}},
        {"the grid cube", {cube.r, cube.g, cube.b, 0.07f}, {cube.x, cube.y, cube.z, 4, 4, 4, 17, false}},
        {"the cursor particle", {any, any, any, 0.24f}, {10, 5, 2, 0.5f, 0.5f, 0.5f, 13, false}},
        {"the cursor's shadow", {0, 0, 0, 0.7f}, {20, 12, 0, 1, 1, 0.001f, 13, false}},
    };
    const Vec3 eye = w.cameraPosition;
    for (const Case& c : cases) {
        const FedBackBox drawn = fedBackBox(
            [&] {
                jitterCounter = 2;  // the next few jitters are all 0
                skerry::startFrame(game->scene());
                skerry::drawGame(*game);
            },
            c.colour);
        const Place& p = c.place;
        const FedBackBox want = fedBackBox(
            [&] {
                lookStraightDown(eye);
                glTranslatef(p.x, p.y, p.z);
                glScalef(p.sx, p.sy, p.sz);
                glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
                if (p.inside) glFrontFace(GL_CW);
                drawModel(p.model);
                glFrontFace(GL_CCW);
            },
            {});
        ASSERT_GT(want.vertices, 10) << c.what << ": the model draws";
        ASSERT_GT(drawn.vertices, 10) << c.what;
        EXPECT_NEAR(drawn.left, want.left, 1) << c.what;
        EXPECT_NEAR(drawn.right, want.right, 1) << c.what;
        EXPECT_NEAR(drawn.bottom, want.bottom, 1) << c.what;
        EXPECT_NEAR(drawn.top, want.top, 1) << c.what;
    }
}

// A floating text fades from half white (orange and opaque in the ring scene) over its 40
// ticks, at size 3 when big and 1 otherwise.
TEST_F(Drawing, FloatingTextsFadeAtTheirSize) {
    struct Case {
        int32_t scene;
        bool big;
        int32_t age;
        float scale;
        std::array<float, 4> colour;
    } const cases[] = {
        {kSkerryOpen, true, 10, 3, {1, 1, 1, 0.5f * 30 / 40}},
        {kSkerryOpen, false, 0, 1, {1, 1, 1, 0.5f}},
        {kSkerryRingScene, true, 20, 3, {1, 0.3f, 0, 20.0f / 40}},
    };
    for (const Case& c : cases) {
        SkerryWorld& w = emptyScene(c.scene);
        w.texts.push_back({0, 0, "star condition", c.age, c.big});
        TextCapture texts;
        skerry::startFrame(game->scene());
        skerry::drawGame(*game);
        const DrawnText* t = texts.find("star condition");
        ASSERT_NE(t, nullptr) << c.scene;
        EXPECT_FLOAT_EQ(t->scale, c.scale) << c.scene << " big " << c.big;
        for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(t->colour[ch], c.colour[ch], 1e-6) << c.scene << " channel " << ch;
    }
}

}  // namespace
