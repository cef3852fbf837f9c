// VantryBoiler's drawing in a real GL context: the wall splits the two stripe fields, a
// beat reads back the block under the pointer, every layer draws without a GL error, and
// the read-back texture goes with the game.
#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/base/math_util.h"
#include "engine/base/rng.h"
#include "engine/frame/engine_profile.h"
#include "engine/gfx/font.h"
#include "tests/album/album_gl_fixture.h"
#include "tests/support/gl_feedback.h"

namespace {

class VantryGl : public AlbumGlTest {
protected:
    void SetUp() override {
        AlbumGlTest::SetUp();
        if (IsSkipped()) return;
        game = std::make_unique<VantryBoiler>(false);
    }

    void TearDown() override {
        game.reset();
        AlbumGlTest::TearDown();
    }

    // The left stripes are one pixel wide at this size and sit on a row boundary: take
    // the brightest of the rows around y.
    static std::array<int, 3> stripeAt(int x, int y) {
        std::array<int, 3> best{};
        for (int row = y - 1; row <= y + 1; ++row) {
            const auto p = pixelAt(x, row);
            if (p[0] + p[1] + p[2] > best[0] + best[1] + best[2]) best = p;
        }
        return best;
    }

    // Fills the block the last beat read back with one RGBA texel.
    void readBackBlockOf(std::array<uint8_t, 4> texel) {
        for (size_t i = 0; i < game->readBackPixels.size(); i += 4) {
            std::copy(texel.begin(), texel.end(), game->readBackPixels.begin() + static_cast<long>(i));
        }
    }

    // The feedback layer stays on, at stage 0's opacity 0.15 over an opaque black block:
    // everything under it shows at kUnderLayer of its colour.
    static constexpr float kUnderLayer = 1 - 0.15f;
    void drawQuietFrame() {
        game->runners.clear();
        game->targets.clear();
        vantryStage = 0;
        game->feedbackAlpha = 0;
        readBackBlockOf({0, 0, 0, 255});
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame();
    }

    // As the engine draws a frame: clearFrame (depth only for this game), then the game.
    void frame() { drawGameFrame(*game); }

    // The read-back block as texel columns alternately black and white, opaque.
    void readBackColumnStripes(int size) {
        for (int i = 0; i < size * size; ++i) {
            const uint8_t v = (i % size) % 2 == 1 ? 255 : 0;
            std::fill_n(game->readBackPixels.begin() + 4L * i, 3, v);
            game->readBackPixels[4L * i + 3] = 255;
        }
    }

    // The whole window after a frame drawn over a cleared buffer.
    std::vector<uint8_t> wholeFrame() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame();
        return readBackPixels(0, 0, kWidth, kHeight);
    }

    std::unique_ptr<VantryBoiler> game;
};

}  // namespace

TEST_F(VantryGl, TheWallSplitsTheStripeFields) {
    std::fill(std::begin(game->bands), std::end(game->bands), 400.0f);  // pixel 200
    drawQuietFrame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Logical row 400 (pixel 200) carries a stripe of each field's default colour:
    // left (0.7, 0.1, 0.35), right (0.14, 0, 0.36), under the feedback layer.
    const auto left = stripeAt(100, 200), right = stripeAt(500, 200);
    EXPECT_NEAR(left[0], 0.7f * 255 * kUnderLayer, 3);
    EXPECT_NEAR(left[2], 0.35f * 255 * kUnderLayer, 3);
    EXPECT_NEAR(right[0], 0.14f * 255 * kUnderLayer, 3);
    EXPECT_NEAR(right[2], 0.36f * 255 * kUnderLayer, 3);
    // The stripes' widths, read as the lit rows of 40 in a column over the black
    // background: left stripes 2 x lineScale wide every 4 units (1 pixel in 2), right ones
    // 6 x lineScale every 8 (3 pixels in 4); both fields run from the bottom edge to the
    // top one (the last left stripe at 1020, the last right one at 1016).
    const struct { const char* field; int x, y, lit; } widths[] = {
        {"left", 100, 100, 20}, {"right", 500, 100, 30}, {"left, bottom", 100, 4, 20},
        {"right, bottom", 500, 4, 30}, {"left, top", 100, 468, 20}, {"right, top", 500, 468, 30},
    };
    for (const auto& w : widths) {
        EXPECT_EQ(countPixels(w.x, w.y, w.x + 1, w.y + 40, [](int r, int g, int b) { return r + g + b > 30; }), w.lit) << w.field;
    }

    std::fill(std::begin(game->bands), std::end(game->bands), 1100.0f);  // pixel 550
    drawQuietFrame();
    EXPECT_EQ(stripeAt(500, 200), left);
}

TEST_F(VantryGl, ABeatReadsBackTheBlockUnderThePointer) {
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_BLEND);
    glColor4ub(10, 200, 30, 255);
    glRecti(384, 256, 640, 512);  // the top-right 256 x 256 block
    glEnable(GL_BLEND);
    game->mouseMove(639, 511, 0, 0);  // clamped to that block
    game->beat(1);
    const uint8_t* p = game->readBackPixels.data();
    for (int i : {0, 255 * 4, 256 * 255 * 4, (256 * 256 - 1) * 4}) {
        EXPECT_EQ(p[i + 0], 10) << i;
        EXPECT_EQ(p[i + 1], 200) << i;
        EXPECT_EQ(p[i + 2], 30) << i;
    }
}

TEST_F(VantryGl, EveryLayerDrawsWithoutAGlError) {
    vantryStage = 12;  // rainbow
    vantryTraceTicks = 15;
    game->rainbowAlpha = 0.5f;
    game->scopeGrid[3][5] = 1;
    for (int kind : {kSpark, kEdgeFlash, kInvertingTriangle, kScreenTile}) {
        VantryParticle p{kind, 300, 300};
        p.vx = 400;
        p.vy = 350;
        p.life = kind == kScreenTile ? 0.2f : 0.5f;
        game->particles.push_back(p);
    }
    game->targets.push_back({true, false, 500, 2});
    game->runners.front().trail.push_back({10, 10});
    for (float flash : {100.0f, 60.0f, 30.0f}) {
        game->scoreFlash = flash;
        frame();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << flash;
    }
    // The score's digits invert what lies under them: the same frame (the screen tile's
    // shake drawn from the same seed) without them differs wherever they are.
    buildFont();
    auto picture = [&](float flash) {
        game->scoreFlash = flash;
        rng.seed(9);
        frame();
        return readBackPixels(0, 0, kWidth, kHeight);
    };
    const auto plain = picture(0);
    for (float flash : {100.0f, 60.0f, 30.0f}) {
        const auto scored = picture(flash);
        int inverted = 0;
        for (size_t i = 0; i < plain.size(); i += 4) inverted += scored[i] != plain[i] || scored[i + 1] != plain[i + 1];
        EXPECT_GT(inverted, 500) << flash;
    }
    // The last stage's rainbow adds its colours: stripe 0 red, stripe 4 blue.
    game->scoreFlash = 0;
    game->rainbowAlpha = 0;
    const auto before = picture(0);
    game->rainbowAlpha = 0.5f;
    const auto after = picture(0);
    auto at = [&](const std::vector<uint8_t>& p, int x, int y, int k) { return int(p[(y * kWidth + x) * 4 + k]); };
    // Stripe i covers logical x from i × 1280 / 7: pixels 45 and 410 lie in stripes 0 and 4.
    EXPECT_NEAR(at(after, 45, 450, 0), std::min(255, at(before, 45, 450, 0) + 128), 3);
    EXPECT_EQ(at(after, 45, 450, 2), at(before, 45, 450, 2));
    EXPECT_NEAR(at(after, 410, 450, 2), std::min(255, at(before, 410, 450, 2) + 128), 3);
    EXPECT_EQ(at(after, 410, 450, 0), at(before, 410, 450, 0));
    // Every stripe in its colour, added at alpha 0.5, and turned on by rainbowShift: stripe
    // i shows colour (shift + i) % 7. Read in the middle of each stripe, on a dark row.
    const float rainbow[7][3] = {{1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0.5f, 0, 1}, {1, 0, 1}};
    vantryTraceTicks = 0;  // the traces would light the stripes' rows to white
    const auto underRainbow = [&] {
        game->rainbowAlpha = 0;
        const auto p = picture(0);
        game->rainbowAlpha = 0.5f;
        return p;
    }();
    for (int shift : {0, 3}) {
        game->rainbowShift = shift;
        const auto shifted = picture(0);
        for (int i = 0; i < 7; ++i) {
            const int x = static_cast<int>((i + 0.5f) * 1280 / 7 / 2);
            int y = 440;
            for (int row = 440; row < 460; ++row) {
                if (at(underRainbow, x, row, 0) + at(underRainbow, x, row, 1) + at(underRainbow, x, row, 2) <
                    at(underRainbow, x, y, 0) + at(underRainbow, x, y, 1) + at(underRainbow, x, y, 2)) y = row;
            }
            for (int k = 0; k < 3; ++k) {
                const float want = std::min(255.0f, at(underRainbow, x, y, k) + 127.5f * rainbow[(shift + i) % 7][k]);
                EXPECT_NEAR(at(shifted, x, y, k), want, 2.5) << "stripe " << i << " shift " << shift << " channel " << k;
            }
        }
    }
    game->rainbowShift = 0;
    deleteFont();
}

TEST_F(VantryGl, TheReadBackTextureGoesWithTheGame) {
    const GLuint texture = game->readBackTexture;
    ASSERT_NE(texture, 0u);
    frame();  // binds it, which makes it a texture object
    EXPECT_TRUE(glIsTexture(texture));
    game.reset();
    EXPECT_FALSE(glIsTexture(texture));
}

namespace {

struct Rgb {
    float r, g, b;
};

void expectColour(const std::array<int, 3>& got, const Rgb& want, const std::string& what) {
    EXPECT_NEAR(got[0], want.r * 255, 2.5) << what;
    EXPECT_NEAR(got[1], want.g * 255, 2.5) << what;
    EXPECT_NEAR(got[2], want.b * 255, 2.5) << what;
}

// A colour as it shows under the quiet frame's feedback layer.
Rgb underLayer(const Rgb& c) {
    const float f = 1 - 0.15f;
    return {c.r * f, c.g * f, c.b * f};
}

}  // namespace

// A spark fills its 32-unit cell in its type's first colour; an edge flash's half disc
// (radius 125 with a silent scope at life 0.25, when it is fully opaque) is filled in the
// third.
TEST_F(VantryGl, ParticlesInTheirTypesColours) {
    const struct Case { int32_t type; Rgb first, third; } cases[] = {
        {0, {0.24f, 0.92f, 0.51f}, {0.33f, 0.39f, 0.72f}},
        {1, {0.96f, 0.36f, 0.86f}, {0.74f, 0.23f, 0.42f}},
        {2, {0.92f, 0.83f, 0.43f}, {0.58f, 0.14f, 0.47f}},
    };
    std::fill(std::begin(scopeRing), std::end(scopeRing), StereoFrame{});
    for (const auto& raw : cases) {
        const Case c{raw.type, underLayer(raw.first), underLayer(raw.third)};
        game->particles.clear();
        VantryParticle spark{kSpark, 340, 340};
        spark.type = c.type;
        VantryParticle flash{kEdgeFlash, 900, 700};
        flash.life = 0.25f;
        flash.type = c.type;
        game->particles.push_back(spark);
        game->particles.push_back(flash);
        drawQuietFrame();
        // Logical units are half a pixel here: the spark's cell is (320, 320)-(352, 352),
        // pixels 160 to 176 (cells on a 16-unit grid would put it at (336, 336)-(368, 368)).
        expectColour(pixelAt(162, 162), c.first, "spark of type " + std::to_string(c.type));
        const auto beyond = pixelAt(177, 177);
        EXPECT_GT(std::abs(beyond[0] - c.first.r * 255) + std::abs(beyond[1] - c.first.g * 255) +
                      std::abs(beyond[2] - c.first.b * 255),
                  20)
            << "beyond the spark's cell, type " << c.type;
        // The cell is 32 units square: its far corner is in it, and a step past its right
        // edge or its top alone leaves it.
        expectColour(pixelAt(175, 175), c.first, "far corner of the spark of type " + std::to_string(c.type));
        for (auto [x, y] : {std::pair{177, 168}, std::pair{168, 177}}) {
            const auto past = pixelAt(x, y);
            EXPECT_GT(std::abs(past[0] - c.first.r * 255) + std::abs(past[1] - c.first.g * 255) +
                          std::abs(past[2] - c.first.b * 255),
                      20)
                << "past the spark's cell at " << x << ", " << y << ", type " << c.type;
        }
        // The flash opens downward from (900, 700) with no rotation.
        expectColour(pixelAt(450, 320), c.third, "flash of type " + std::to_string(c.type));
        // Its radius is 125 units: filled 114 below the centre, not 136 below.
        expectColour(pixelAt(450, 293), c.third, "inside the flash of type " + std::to_string(c.type));
        // Its rim, a line 6 x lineScale (3 pixels) wide in the first colour at alpha 4 x life,
        // runs on round radius 125 (pixel row 287.5 below the centre): the fill covers its
        // inner half, its outer row shows it.
        expectColour(pixelAt(450, 286), c.first, "rim of the flash of type " + std::to_string(c.type));
        const auto outside = pixelAt(450, 282);
        EXPECT_GT(std::abs(outside[0] - c.third.r * 255) + std::abs(outside[1] - c.third.g * 255) +
                      std::abs(outside[2] - c.third.b * 255),
                  20)
            << "below the flash of type " << c.type;
        // Above its edge the stripes show through.
        const auto above = pixelAt(450, 380);
        EXPECT_GT(std::abs(above[0] - c.third.r * 255) + std::abs(above[1] - c.third.g * 255) +
                      std::abs(above[2] - c.third.b * 255),
                  20)
            << "above the flash of type " << c.type;
    }
}

// The stripe palettes scroll with the tick count: the left one up by one stripe every 4
// ticks through 80 colours, the right one down by one every 8 ticks through 50. Logical
// row 400 (pixel 200) shows palette entry k at the tick count that brings k there.
TEST_F(VantryGl, StripePalettes) {
    const Rgb leftDefault{0.7f, 0.1f, 0.35f}, rightDefault{0.14f, 0, 0.36f};
    const std::vector<std::pair<int, Rgb>> left = {
        {49, leftDefault},
        {50, {1.0f, 0.71f, 0.29f}},  {51, {0.88f, 0.79f, 0.55f}}, {52, {1.0f, 0.71f, 0.29f}},
        {53, {0.88f, 0.79f, 0.55f}}, {54, {0.05f, 0.05f, 0.25f}}, {55, {0.05f, 0.05f, 0.25f}},
        {56, {0.88f, 0.79f, 0.55f}}, {57, {1.0f, 0.71f, 0.29f}},  {58, {0.49f, 0.13f, 0}},
        {59, {0.88f, 0.53f, 0.49f}}, {60, {0.05f, 0.05f, 0.25f}}, {61, {1.0f, 0.71f, 0.29f}},
        {62, {0.05f, 0.05f, 0.25f}}, {63, {0.78f, 0.79f, 0.99f}}, {64, {0, 0, 0.34f}},
        {65, {0.07f, 0.06f, 0.43f}}, {66, {0.79f, 0.54f, 0.66f}}, {67, leftDefault},
    };
    const std::vector<std::pair<int, Rgb>> right = {
        {0, rightDefault},
        {2, {0.29f, 0.07f, 0.37f}},  {9, {0.29f, 0.07f, 0.37f}},   {21, {0.29f, 0.07f, 0.37f}},
        {44, {0.29f, 0.07f, 0.37f}}, {3, {0.2f, 0, 0.28f}},        {14, {0.2f, 0, 0.28f}},
        {16, {0.2f, 0, 0.28f}},      {5, {0.48f, 0.15f, 0.74f}},   {11, {0.48f, 0.15f, 0.74f}},
        {20, {0.48f, 0.15f, 0.74f}}, {22, {0.48f, 0.15f, 0.74f}},  {7, {0.58f, 0.13f, 0.38f}},
        {26, {0.58f, 0.13f, 0.38f}}, {15, {0.17f, 0, 0.5f}},       {30, {0.17f, 0, 0.5f}},
        {36, {0.17f, 0, 0.5f}},      {40, {0.44f, 0.69f, 0.4f}},   {46, {0.44f, 0.69f, 0.4f}},
        {41, {0.59f, 0.53f, 0.7f}},  {43, {0.32f, 0.84f, 0.5f}},   {48, {0.35f, 0.86f, 0.36f}},
        {49, {0.35f, 0.86f, 0.36f}}, {47, rightDefault},
    };
    // The left stripe of row 400 lies on a pixel boundary: take the brighter of the two rows.
    auto leftStripe = [] {
        const auto a = pixelAt(100, 199), b = pixelAt(100, 200);
        return a[0] + a[1] + a[2] > b[0] + b[1] + b[2] ? a : b;
    };
    for (const auto& [k, colour] : left) {
        // ((ticks >> 2) + 100) % 80 == k
        game->tickCount = static_cast<uint32_t>(4 * ((k - 100 + 160) % 80));
        drawQuietFrame();
        expectColour(leftStripe(), underLayer(colour), "left palette " + std::to_string(k));
    }
    for (const auto& [k, colour] : right) {
        // (50 - (ticks >> 3) % 50 + 50) % 50 == k
        game->tickCount = static_cast<uint32_t>(8 * ((50 - k) % 50));
        drawQuietFrame();
        expectColour(pixelAt(500, 200), underLayer(colour), "right palette " + std::to_string(k));
    }
}

// Over everything lies the block read back at the last beat, stretched over the screen at
// the stage event's base opacity plus the flare a hit or death adds, with red and blue
// exchanged. The layer's opacity is read from one pixel as drawn: a white block adds
// 255 x alpha to what a black one leaves.
TEST_F(VantryGl, FeedbackLayerOpacityFollowsTheStageEvent) {
    std::fill(std::begin(game->bands), std::end(game->bands), 400.0f);
    game->runners.clear();
    game->targets.clear();
    game->rainbowAlpha = 0;
    // Stage rows by their event: 0 at stage 0, 1 at 4, 2 at 6, 3 at 8, 4 at 9, 5 at 10, 6 at 12.
    const struct { int32_t stage; float flare, alpha; } cases[] = {
        {0, 0, 0.15f}, {4, 0, 0.35f}, {6, 0, 0.25f}, {8, 0, 0.5f},
        {9, 0, 0},     {10, 0, 0.2f}, {12, 0, 0.5f}, {0, 0.2f, 0.35f},
        {9, 0.5f, 0.5f},
    };
    auto drawWith = [&](std::array<uint8_t, 4> texel) {
        for (size_t i = 0; i < game->readBackPixels.size(); i += 4) {
            std::copy(texel.begin(), texel.end(), game->readBackPixels.begin() + static_cast<long>(i));
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame();
    };
    for (const auto& c : cases) {
        vantryStage = c.stage;
        game->feedbackAlpha = c.flare;
        const std::string what = "stage " + std::to_string(c.stage) + " flare " + std::to_string(c.flare);
        for (auto [x, y] : {std::pair{100, 200}, std::pair{500, 300}}) {
            drawWith({0, 0, 0, 255});
            const auto black = pixelAt(x, y);
            drawWith({255, 255, 255, 255});
            const auto white = pixelAt(x, y);
            // Bytes in the order blue, green, red: the layer shows (250, 100, 10).
            drawWith({10, 100, 250, 255});
            const auto tinted = pixelAt(x, y);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR((white[k] - black[k]) / 255.0, c.alpha, 0.012) << what << " channel " << k;
            EXPECT_NEAR(tinted[0] - black[0], 250 * c.alpha, 3) << what;
            EXPECT_NEAR(tinted[1] - black[1], 100 * c.alpha, 3) << what;
            EXPECT_NEAR(tinted[2] - black[2], 10 * c.alpha, 3) << what;
        }
    }
}

// At full opacity (stage 8's base 0.5 plus a flare of 0.5) the layer is the block itself,
// each texel stretched over 2.5 pixels of this window without smoothing: texel columns
// alternately black and white read back as 128 white runs of pure white and black, with
// no grey between them.
TEST_F(VantryGl, TheFeedbackLayerStretchesTexelsWithoutSmoothing) {
    game->runners.clear();
    game->targets.clear();
    game->particles.clear();
    vantryTraceTicks = 0;
    vantryStage = 8;
    game->feedbackAlpha = 0.5f;
    const int size = 256;
    ASSERT_EQ(game->readBackPixels.size(), 4u * size * size);
    readBackColumnStripes(size);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    frame();
    for (int y : {10, 256, 500}) {
        int grey = 0, runs = 0;
        bool inWhite = false;
        for (int x = 0; x < kWidth; ++x) {
            const auto p = pixelAt(x, y);
            const bool white = p[0] > 250 && p[1] > 250 && p[2] > 250;
            const bool black = p[0] < 5 && p[1] < 5 && p[2] < 5;
            grey += white || black ? 0 : 1;
            if (white && !inWhite) ++runs;
            inWhite = white;
        }
        EXPECT_EQ(grey, 0) << "row " << y;
        EXPECT_EQ(runs, size / 2) << "row " << y;
    }
}

namespace {

// A picture read back whole, by pixel and channel.
struct Picture {
    std::vector<uint8_t> p;
    int at(int x, int y, int k) const { return p[(static_cast<size_t>(y) * kAlbumGlWidth + x) * 4 + k]; }
};

}  // namespace

// A tile shrunk to 0.4 of its size (life 0.1) shows the block's 256 texels on 100 pixels,
// each pixel one texel, never a blend: over texel columns alternately black and white
// every pixel inside it is the field under 0.8 of black or of white.
TEST_F(VantryGl, ShrunkScreenTilesShowTexelsWithoutSmoothing) {
    game->runners.clear();
    game->targets.clear();
    vantryTraceTicks = 0;
    vantryStage = 9;  // a feedback layer of opacity 0 over it all
    game->feedbackAlpha = 0;
    auto picture = [&] { return Picture{wholeFrame()}; };
    game->particles.clear();
    const Picture field = picture();
    const int size = 256;
    ASSERT_EQ(game->readBackPixels.size(), 4u * size * size);
    readBackColumnStripes(size);
    VantryParticle tile{kScreenTile, 640, 512};
    tile.life = 0.1f;
    game->particles.push_back(tile);
    const Picture shown = picture();
    int blended = 0, dark = 0, light = 0;
    for (int y : {240, 256, 272}) {
        for (int x = 280; x < 360; ++x) {
            bool isDark = true, isLight = true;
            for (int k = 0; k < 3; ++k) {
                isDark = isDark && std::abs(shown.at(x, y, k) - field.at(x, y, k) * 0.2f) < 3;
                isLight = isLight && std::abs(shown.at(x, y, k) - (field.at(x, y, k) * 0.2f + 255 * 0.8f)) < 3;
            }
            dark += isDark ? 1 : 0;
            light += isLight ? 1 : 0;
            blended += isDark || isLight ? 0 : 1;
        }
    }
    EXPECT_EQ(blended, 0);
    EXPECT_GT(dark, 60);
    EXPECT_GT(light, 60);
}

// A runner and the traces as they are drawn over the field, each read against the same
// frame without them: the head's square in the type's second colour at alpha 0.82 and
// the heading line in its first colour at alpha 0.7 at the runner, both taken away from
// what lies under them (reverse subtraction); the glow lines in the first colour, alpha
// 0.5 at the runner's height fading to 0 at the edges, 3 x widthScale wide; the traces
// in (1, 1, 0.5) at half alpha when full.
TEST_F(VantryGl, RunnersHeadingGlowAndTracesAsDrawn) {
    game->targets.clear();
    game->particles.clear();
    game->background[0] = game->background[1] = game->background[2] = 1;  // white between stripes
    vantryStage = 9;  // a feedback layer of opacity 0 over it all
    game->feedbackAlpha = 0;
    auto picture = [&](bool withRunner, bool traces) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        vantryTraceTicks = traces ? 15 : 0;
        decltype(game->runners) kept;
        if (!withRunner) std::swap(kept, game->runners);
        frame();
        if (!withRunner) std::swap(kept, game->runners);
        return Picture{readBackPixels(0, 0, kWidth, kHeight)};
    };
    auto runner = [&](float x, float y, int32_t type, float heading) {
        game->runners.clear();
        game->runners.emplace_back(x, y, type);
        game->runners.back().fromLeft = true;  // glow lines to the left of it
        game->runners.back().heading = heading;
        game->runners.back().trail.clear();
    };
    // Taken away at alpha a: what lies under it less the colour, both weighted.
    auto subtracted = [](int under, float colour, float a) { return std::max(0.0f, under * (1 - a) - 255 * colour * a); };
    auto blended = [](int under, float colour, float a) { return under * (1 - a) + 255 * colour * a; };

    // The head of a type-1 runner at (100, 300): its square spans cells (92, 284)-(116, 308),
    // pixels (46, 142)-(58, 154); read at pixel x 56, on the brightest row under it.
    runner(100, 300, 1, 0);
    {
        const Picture before = picture(false, false), after = picture(true, false);
        int row = 143;
        for (int y = 143; y < 153; ++y) if (before.at(56, y, 1) > before.at(56, row, 1)) row = y;
        const float second[3] = {0.43f, 0.09f, 0.42f};
        ASSERT_GT(before.at(56, row, 1), 200);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(after.at(56, row, k), subtracted(before.at(56, row, k), second[k], 0.82f), 3) << "head, channel " << k;
        }
    }
    // The oldest of 18 trail points (n = 18) of a type-2 runner at (100, 300), at (300, 300):
    // its square in second x 1/19 + third x 18/19 at alpha 0.76, read at pixel x 150 on the
    // brightest row under it, in green, which the subtraction leaves above black.
    runner(100, 300, 2, 0);
    game->runners.back().trail.push_back({300, 300});
    for (int n = 0; n < 17; ++n) game->runners.back().trail.push_back({1000, 900});
    {
        const Picture before = picture(false, false), after = picture(true, false);
        int row = 143;
        for (int y = 143; y < 153; ++y) if (before.at(150, y, 1) > before.at(150, row, 1)) row = y;
        ASSERT_GT(before.at(150, row, 1), 200);
        const float green = 0.61f / 19 + 0.14f * 18 / 19;
        EXPECT_NEAR(after.at(150, row, 1), subtracted(before.at(150, row, 1), green, 0.76f), 3) << "oldest trail square";
    }
    // Its heading line toward (5000, 0) from a type-0 runner at (100, 300): at x 300 it has
    // come down 200 x 300 / 4900 = 12 units and its alpha has fallen to 0.7 - 0.6 x 200 / 4900.
    runner(100, 300, 0, kPi);
    {
        const Picture before = picture(false, false), after = picture(true, false);
        const float first[3] = {0.24f, 0.92f, 0.51f};
        const float a = 0.7f - 0.6f * 200 / 4900;
        int row = 143, checked = 0;
        for (int y = 142; y < 146; ++y) if (before.at(150, y, 0) > before.at(150, row, 0)) row = y;
        for (int k = 0; k < 3; ++k) {
            const float want = subtracted(before.at(150, row, k), first[k], a);
            if (want < 10) continue;  // taken down to black: says nothing of the alpha
            EXPECT_NEAR(after.at(150, row, k), want, 4) << "heading line, channel " << k;
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
    // The glow of a type-2 runner at (150, 600), drawn at widthScale 2 (pixel x 300): at
    // height 300, half the runner's, the line nearest it shows alpha 0.25 and is six
    // pixels wide; the next lies 5 units (10 pixels) to the left.
    widthScale = 2;
    runner(150, 600, 2, 0);
    {
        const Picture before = picture(false, false), after = picture(true, false);
        const float first[3] = {0.92f, 0.83f, 0.43f};
        int wide = 0;
        for (int x = 296; x <= 304; ++x) wide += std::abs(after.at(x, 150, 0) - before.at(x, 150, 0)) > 2 ? 1 : 0;
        EXPECT_EQ(wide, 6) << "glow line width";
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(after.at(300, 150, k), blended(before.at(300, 150, k), first[k], 0.25f), 3) << "glow, channel " << k;
        }
        // The next line, 5 units behind (pixel x 290), is 0.1 fainter at the runner: 0.2 here.
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(after.at(290, 150, k), blended(before.at(290, 150, k), first[k], 0.2f), 3) << "second glow, channel " << k;
        }
    }
    widthScale = kWidth / 1280.0f;
    // The traces, full (15 ticks in): their strips between x 75 and 151 (pixels 38 to 75)
    // over a silent scope. A strip's rungs and diagonals cover each pixel they reach two
    // times or more, so each changed pixel is read for how far it moved toward white in
    // red (the colour's red is 1): green must have moved as far toward 1 and blue as far
    // toward 0.5, and the least moved pixel, covered twice at alpha 0.5, 1 - 0.5^2 of the way.
    game->runners.clear();
    std::fill(std::begin(scopeRing), std::end(scopeRing), StereoFrame{});
    {
        const Picture before = picture(true, false), after = picture(true, true);
        int read = 0, off = 0;
        float least = 1;
        for (int y = 20; y < 480; ++y) {
            for (int x = 45; x < 70; ++x) {
                const int under = before.at(x, y, 0);
                if (under > 200 || after.at(x, y, 0) - under < 20) continue;
                const float f = static_cast<float>(after.at(x, y, 0) - under) / static_cast<float>(255 - under);
                least = std::min(least, f);
                ++read;
                const float green = before.at(x, y, 1) + f * (255 - before.at(x, y, 1));
                const float blue = before.at(x, y, 2) + f * (127.5f - before.at(x, y, 2));
                off += std::abs(after.at(x, y, 1) - green) > 3 || std::abs(after.at(x, y, 2) - blue) > 3 ? 1 : 0;
            }
        }
        ASSERT_GT(read, 200);
        EXPECT_LE(off, read / 50) << "trace pixels off the colour (1, 1, 0.5)";
        EXPECT_NEAR(least, 1 - (1 - 0.5f) * (1 - 0.5f), 0.03f) << "trace alpha";
        // Strip j fills the band from (2560 (j + 1) - 1280) / 17 to 2560 (j + 1) / 17: strips
        // 0 and 1 at pixels 37.6 to 75.3 and 112.9 to 150.6, nothing between them (the
        // columns read lie 2 pixels or more clear of the lines' edges).
        const struct { int x; bool traced; } columns[] = {
            {33, false}, {42, true}, {70, true}, {79, false}, {95, false}, {109, false}, {118, true}, {146, true},
        };
        for (const auto& col : columns) {
            int changed = 0;
            for (int y = 20; y < 480; ++y) {
                int moved = 0;
                for (int k = 0; k < 3; ++k) moved = std::max(moved, std::abs(after.at(col.x, y, k) - before.at(col.x, y, k)));
                changed += moved > 5 ? 1 : 0;
            }
            if (col.traced) EXPECT_GT(changed, 300) << "trace column " << col.x;
            else EXPECT_EQ(changed, 0) << "trace column " << col.x;
        }
    }
}

// The glow lines, read half way between the runner and each edge, where a line of alpha
// a at the runner shows a / 2: line k at x + 5 k behind the runner (to its right when it
// came from the right, to its left when it came from the left), alpha 0.5 - 0.1 k at the
// runner, so the lines from k = 5 on add nothing. Drawn at widthScale 2, the lines lie 10
// pixels apart. Then the heading line, which ends 5000 units away from the origin along
// the heading turned half round, not from the runner: heading -pi/2 runs it from (300, 400)
// up toward (0, 5000), through x 300 - 300 x 300 / 4600 at height 700. And the traces'
// opacity by their countdown T: T / 15 x 0.5 below 15, (30 - T) / 15 x 0.5 above.
TEST_F(VantryGl, GlowLinesHeadingAndTraceOpacityAsDrawn) {
    game->targets.clear();
    game->particles.clear();
    game->background[0] = game->background[1] = game->background[2] = 1;
    vantryStage = 9;  // a feedback layer of opacity 0 over it all
    game->feedbackAlpha = 0;
    vantryTraceTicks = 0;
    auto picture = [&](bool withRunner) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        decltype(game->runners) kept;
        if (!withRunner) std::swap(kept, game->runners);
        frame();
        if (!withRunner) std::swap(kept, game->runners);
        return Picture{readBackPixels(0, 0, kWidth, kHeight)};
    };
    auto blended = [](int under, float colour, float a) { return under * (1 - a) + 255 * colour * a; };
    const float first[3] = {0.92f, 0.83f, 0.43f};  // type 2

    widthScale = 2;
    for (bool fromLeft : {false, true}) {
        game->runners.clear();
        game->runners.emplace_back(100.0f, 400.0f, 2);
        game->runners.back().fromLeft = fromLeft;
        game->runners.back().heading = 0;
        game->runners.back().trail.clear();
        const Picture before = picture(false), after = picture(true);
        for (int k = 0; k < 8; ++k) {
            const int x = 200 + (fromLeft ? -10 : 10) * k;
            const float a = std::max(0.0f, 0.5f - 0.1f * k) / 2;
            // Pixel rows 100 and 356: logical 201 and 713, half way to 0 and to 1024.
            for (int y : {100, 356}) {
                for (int c = 0; c < 3; ++c) {
                    EXPECT_NEAR(after.at(x, y, c), blended(before.at(x, y, c), first[c], a), 3)
                        << (fromLeft ? "from the left" : "from the right") << ", line " << k << ", row " << y << ", channel " << c;
                }
            }
        }
    }
    widthScale = kWidth / 1280.0f;

    game->runners.clear();
    game->runners.emplace_back(300.0f, 400.0f, 0);
    game->runners.back().fromLeft = false;
    game->runners.back().heading = -kPi / 2;
    game->runners.back().trail.clear();
    {
        const Picture before = picture(false), after = picture(true);
        const float x = (300 - 300.0f * 300 / 4600) / 2;  // pixel column at height 700 (row 350)
        auto darkened = [&](int px) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, before.at(px, 350, c) - after.at(px, 350, c));
            return d;
        };
        EXPECT_GT(darkened(static_cast<int>(x)), 60) << "heading line at height 700";
        EXPECT_EQ(darkened(static_cast<int>(x) - 5), 0) << "left of the heading line";
        EXPECT_EQ(darkened(static_cast<int>(x) + 5), 0) << "right of the heading line";
    }

    game->runners.clear();
    std::fill(std::begin(scopeRing), std::end(scopeRing), StereoFrame{});
    const Picture bare = picture(false);
    // Pixels under a strip that a pass of a rung and a diagonal both cover show 1 - (1 - a)^2
    // of the way to the colour's red (1): the least moved among them.
    const struct { int32_t ticks; float alpha; } levels[] = {
        {30, 0}, {25, 0.5f * 5 / 15}, {20, 0.5f * 10 / 15}, {15, 0.5f}, {10, 0.5f * 10 / 15}, {5, 0.5f * 5 / 15},
    };
    for (const auto& l : levels) {
        vantryTraceTicks = l.ticks;
        const Picture traced = picture(false);
        float least = 1;
        int read = 0;
        for (int y = 20; y < 480; ++y) {
            for (int x = 45; x < 70; ++x) {
                const int under = bare.at(x, y, 0);
                if (under > 200 || traced.at(x, y, 0) == under) continue;
                least = std::min(least, static_cast<float>(traced.at(x, y, 0) - under) / static_cast<float>(255 - under));
                ++read;
            }
        }
        const std::string what = "trace countdown " + std::to_string(l.ticks);
        if (l.alpha == 0) {
            EXPECT_EQ(read, 0) << what;
            continue;
        }
        ASSERT_GT(read, 100) << what;
        EXPECT_NEAR(least, 1 - (1 - l.alpha) * (1 - l.alpha), 0.04f) << what;
    }
    vantryTraceTicks = 0;
}

// The score after a hit, as drawText is asked for it: by the countdown F the one large
// number (F > 50), the four middle ones (25 < F < 75) and the sixteen small ones (F < 50),
// each centred on its place, white, with the colour logic operation source AND NOT
// destination, at its widest line width times tri of how far F has come through it.
TEST_F(VantryGl, ScoreNumbersByTheCountdown) {
    struct Drawn {
        std::string text;
        float scale, width, x, y;  // x and y in logical units
        bool centred, inverting;
        std::array<float, 4> colour;
    };
    std::vector<Drawn> drawn;
    const auto saved = videoHooks.textDrawn;
    videoHooks.textDrawn = [&drawn](const char* text, float scale, float width, bool centred) {
        Drawn d{text, scale, width, 0, 0, centred, false, {}};
        GLfloat m[16] = {};
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        d.x = m[12] / widthScale;
        d.y = m[13] / lineScale;
        GLint op = 0;
        glGetIntegerv(GL_LOGIC_OP_MODE, &op);
        d.inverting = glIsEnabled(GL_COLOR_LOGIC_OP) && op == GL_AND_REVERSE;
        glGetFloatv(GL_CURRENT_COLOR, d.colour.data());
        drawn.push_back(d);
    };
    buildFont();
    game->score = 37;
    // What the GL draws at most, in units of lineScale: wider digits are drawn that wide.
    GLfloat range[2] = {1, 1};
    glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
    const float widest = range[1] / lineScale;
    // The line widths by F (0: that size is not shown): large 300 x tri((F - 50) / 100),
    // middle 150 x tri((F - 25) / 100), small 75 x tri(F / 100).
    const struct { float f, large, middle, small; } cases[] = {
        {100, 150, 0, 0}, {90, 120, 0, 0}, {70, 60, 67.5f, 0}, {60, 30, 52.5f, 0},
        {40, 0, 22.5f, 30}, {20, 0, 0, 15},  {1, 0, 0, 0.75f},
    };
    for (const auto& c : cases) {
        struct Place { float x, y, scale, width; };
        std::vector<Place> want;
        if (c.large > 0) want.push_back({640, 112, 800, c.large});
        for (float x : {320.0f, 960.0f}) {
            for (float y : {56.0f, 568.0f}) {
                if (c.middle > 0) want.push_back({x, y, 400, c.middle});
            }
        }
        for (float x : {160.0f, 480.0f, 800.0f, 1120.0f}) {
            for (float y : {28.0f, 284.0f, 540.0f, 796.0f}) {
                if (c.small > 0) want.push_back({x, y, 200, c.small});
            }
        }
        drawn.clear();
        game->scoreFlash = c.f;
        frame();
        const std::string what = "countdown " + std::to_string(c.f);
        ASSERT_EQ(drawn.size(), want.size()) << what;
        for (const Place& w : want) {
            bool found = false;
            for (const Drawn& d : drawn) {
                if (std::abs(d.x - w.x) > 0.01f || std::abs(d.y - w.y) > 0.01f) continue;
                found = true;
                EXPECT_EQ(d.text, "37") << what;
                EXPECT_EQ(d.scale, w.scale) << what << " at " << w.x << ", " << w.y;
                EXPECT_NEAR(d.width, std::min(w.width, widest), 1e-3f) << what << " at " << w.x << ", " << w.y;
                EXPECT_TRUE(d.centred) << what;
                EXPECT_TRUE(d.inverting) << what;
                EXPECT_EQ(d.colour, (std::array<float, 4>{1, 1, 1, 1})) << what;
            }
            EXPECT_TRUE(found) << what << ": nothing at " << w.x << ", " << w.y;
        }
    }
    videoHooks.textDrawn = saved;
    deleteFont();
}

namespace {

// The pixels that differ between two pictures, and the box around them.
struct Changed {
    int count = 0, minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
};

Changed changedBetween(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width) {
    Changed c;
    for (size_t i = 0; i < a.size(); i += 4) {
        if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) continue;
        const int x = static_cast<int>(i / 4) % width, y = static_cast<int>(i / 4) / width;
        c.count += 1;
        c.minX = std::min(c.minX, x);
        c.maxX = std::max(c.maxX, x);
        c.minY = std::min(c.minY, y);
        c.maxY = std::max(c.maxY, y);
    }
    return c;
}

}  // namespace

// A target is a wedge of ten vertical lines pointing into the field from its edge, taken
// away from the picture at alpha 1 (so black wherever it lies): line i at 6 i x widthScale
// + 2 units from the edge, from 4 i below the target's height to 4 i above, 4 x widthScale
// wide. At this window's widthScale 0.5: line i 1.5 i + 1 pixels in, 2 i pixels above and
// below, 2 pixels wide; the widest, line 9, 14.5 pixels in and 36 high.
TEST_F(VantryGl, TargetsAreWedgesPointingIntoTheField) {
    game->runners.clear();
    game->particles.clear();
    game->background[0] = game->background[1] = game->background[2] = 1;
    auto picture = [&] { return wholeFrame(); };
    for (bool right : {true, false}) {
        game->targets.clear();
        const auto before = picture();
        game->targets.push_back({right, false, 500, 0});  // pixel row 250
        const auto after = picture();
        const Changed c = changedBetween(before, after, kWidth);
        const char* what = right ? "right edge" : "left edge";
        ASSERT_GT(c.count, 50) << what;
        const float deepest = 14.5f, shallowest = 2.5f;  // centres of lines 9 and 1, from the edge
        if (right) {
            EXPECT_NEAR(c.minX, kWidth - deepest - 1, 1.5) << what;
            EXPECT_NEAR(c.maxX, kWidth - shallowest, 1.5) << what;
        } else {
            EXPECT_NEAR(c.maxX, deepest, 1.5) << what;
            EXPECT_NEAR(c.minX, shallowest - 1, 1.5) << what;
        }
        EXPECT_NEAR(c.minY, 250 - 18, 1.5) << what;
        EXPECT_NEAR(c.maxY, 250 + 18, 1.5) << what;
        // Only line 9 reaches 17 pixels above the target: its width.
        const auto rowBefore = std::vector<uint8_t>(before.begin() + 267 * kWidth * 4, before.begin() + 268 * kWidth * 4);
        const auto rowAfter = std::vector<uint8_t>(after.begin() + 267 * kWidth * 4, after.begin() + 268 * kWidth * 4);
        EXPECT_EQ(changedBetween(rowBefore, rowAfter, kWidth).count, 2) << what;
    }
}

// A screen tile is the block read back at the last beat as a 500-unit square at opacity
// 0.8, shaken by up to 5 units each frame, turned by its angle in degrees and, over the
// last quarter of its life, shrunk by 4 x life. Read along the row through its centre:
// a distance inside it however it shakes shows the white block over the field, one
// outside it the field alone.
TEST_F(VantryGl, ScreenTilesShowTheReadBackBlock) {
    game->runners.clear();
    game->targets.clear();
    vantryStage = 9;  // a feedback layer of opacity 0 over it all
    game->feedbackAlpha = 0;
    readBackBlockOf({255, 255, 255, 255});
    auto picture = [&] { return Picture{wholeFrame()}; };
    game->particles.clear();
    const Picture field = picture();
    const struct { float life, angle, inside, outside; } cases[] = {
        {1, 0, 240, 260},        // half a side 250
        {0.3f, 0, 240, 260},     // not yet shrinking
        {0.2f, 0, 190, 210},     // 0.8 of its size
        {1, 45, 340, 362},       // its corners, 250 x 1.414 from the centre, on the row
    };
    for (const auto& c : cases) {
        game->particles.clear();
        VantryParticle tile{kScreenTile, 640, 512};
        tile.life = c.life;
        tile.angle = c.angle;
        game->particles.push_back(tile);
        const Picture shown = picture();
        const std::string what = "life " + std::to_string(c.life) + " angle " + std::to_string(c.angle);
        for (float d : {-c.inside, 0.0f, c.inside}) {
            const int x = static_cast<int>((640 + d) / 2), y = 256;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(shown.at(x, y, k), field.at(x, y, k) * 0.2f + 255 * 0.8f, 2.5) << what << " at " << d << " channel " << k;
            }
        }
        for (float d : {-c.outside, c.outside}) {
            const int x = static_cast<int>((640 + d) / 2), y = 256;
            for (int k = 0; k < 3; ++k) EXPECT_EQ(shown.at(x, y, k), field.at(x, y, k)) << what << " at " << d;
        }
    }
}

// An inverting triangle inverts what lies under it: corners (x, y), (vx, vy) and the
// second corner turned by pi/3 counter-clockwise about the first, an equilateral triangle.
// From (200, 200) and (600, 200) the third corner is (400, 546.4).
TEST_F(VantryGl, InvertingTrianglesAreEquilateral) {
    game->runners.clear();
    game->targets.clear();
    game->particles.clear();
    auto picture = [&] { return Picture{wholeFrame()}; };
    const Picture field = picture();
    VantryParticle triangle{kInvertingTriangle, 200, 200};
    triangle.vx = 600;
    triangle.vy = 200;
    game->particles.push_back(triangle);
    const Picture shown = picture();
    const struct { float x, y; bool inside; } probes[] = {
        {400, 300, true}, {400, 530, true}, {250, 220, true}, {550, 220, true},
        {400, 565, false}, {400, 185, false}, {230, 300, false}, {570, 300, false},
    };
    for (const auto& p : probes) {
        const int x = static_cast<int>(p.x / 2), y = static_cast<int>(p.y / 2);
        for (int k = 0; k < 3; ++k) {
            const int want = p.inside ? 255 - field.at(x, y, k) : field.at(x, y, k);
            EXPECT_EQ(shown.at(x, y, k), want) << p.x << ", " << p.y << " channel " << k;
        }
    }
}

// Live scope cells darken the field under them: cell (i, j) is the quad (40 i, 32 j) to
// (40 i + 40, 32 j + 32), white at alpha the cell's value, taken away from the background
// (reverse subtraction). Over a white background a cell of 0.25 leaves 255 x (1 - 2 x 0.25).
TEST_F(VantryGl, ScopeCellsDarkenTheBackground) {
    game->runners.clear();
    game->targets.clear();
    game->particles.clear();
    game->background[0] = game->background[1] = game->background[2] = 1;
    game->scopeGrid[3][5] = 0.25f;  // logical (120, 160)-(160, 192): pixels (60, 80)-(80, 96)
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    frame();
    // The brightest pixel of a column between rows: the background between the stripes.
    auto between = [](int x, int y0, int y1) {
        int top = 0;
        for (int y = y0; y < y1; ++y) top = std::max(top, pixelAt(x, y)[1]);
        return top;
    };
    const struct { const char* what; int x, y0, y1, level; } probes[] = {
        {"inside", 70, 81, 95, 128},       {"inside, left edge", 61, 81, 95, 128},
        {"inside, right edge", 78, 81, 95, 128},
        {"left of it", 57, 81, 95, 255},   {"right of it", 83, 81, 95, 255},
        {"below it", 70, 72, 79, 255},     {"above it", 70, 97, 104, 255},
    };
    for (const auto& p : probes) EXPECT_NEAR(between(p.x, p.y0, p.y1), p.level, 3) << p.what;
}

// The background is one quad over the whole 1280 x 1024 field: over a white background the
// brightest pixel of a short column, between the stripes, is white at every corner, on
// both sides of the wall and in the middle.
TEST_F(VantryGl, TheBackgroundCoversTheWholeField) {
    game->runners.clear();
    game->targets.clear();
    game->particles.clear();
    game->background[0] = game->background[1] = game->background[2] = 1;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    frame();
    auto between = [](int x, int y0, int y1, int k) {
        int top = 0;
        for (int y = y0; y < y1; ++y) top = std::max(top, pixelAt(x, y)[k]);
        return top;
    };
    const struct { const char* what; int x, y0; } probes[] = {
        {"bottom left", 2, 1},    {"bottom right", 637, 1}, {"top left", 2, 502},
        {"top right", 637, 502},  {"middle", 320, 250},     {"upper middle", 320, 400},
    };
    for (const auto& p : probes) {
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(between(p.x, p.y0, p.y0 + 9, k), 255, 3) << p.what << " channel " << k;
    }
}

// A screen tile maps the whole read-back block onto its square, corner to corner: each
// quarter of the block shows in the same quarter of the tile, read at two points of each
// quarter off its diagonal. The block was read as RGBA and is shown as BGRA: red and blue
// change places.
TEST_F(VantryGl, ScreenTilesMapTheBlockCornerToCorner) {
    game->runners.clear();
    game->targets.clear();
    vantryStage = 9;  // a feedback layer of opacity 0 over it all
    game->feedbackAlpha = 0;
    // Rows from the bottom: left and right halves of the lower and the upper half.
    const std::array<uint8_t, 4> quarters[2][2] = {
        {{255, 0, 0, 255}, {0, 255, 0, 255}},    // lower: left, right
        {{0, 0, 255, 255}, {255, 255, 0, 255}},  // upper: left, right
    };
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const auto& texel = quarters[y / 128][x / 128];
            std::copy(texel.begin(), texel.end(), game->readBackPixels.begin() + (y * 256 + x) * 4);
        }
    }
    auto picture = [&] { return Picture{wholeFrame()}; };
    game->particles.clear();
    const Picture field = picture();
    game->particles.push_back(VantryParticle{kScreenTile, 640, 512});
    const Picture shown = picture();
    // Offsets from the tile's centre, in field units: a half side is 250.
    const struct { float dx, dy; int upper, right; } probes[] = {
        {-160, -80, 0, 0}, {-80, -160, 0, 0}, {160, -80, 0, 1}, {80, -160, 0, 1},
        {-160, 80, 1, 0},  {-80, 160, 1, 0},  {160, 80, 1, 1},  {80, 160, 1, 1},
    };
    for (const auto& p : probes) {
        const int x = static_cast<int>((640 + p.dx) / 2), y = static_cast<int>((512 + p.dy) / 2);
        const auto& texel = quarters[p.upper][p.right];
        const int colour[3] = {texel[2], texel[1], texel[0]};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(shown.at(x, y, k), field.at(x, y, k) * 0.2f + colour[k] * 0.8f, 2.5)
                << p.dx << ", " << p.dy << " channel " << k;
        }
    }
}

namespace {

// A vertex as GL's feedback mode hands it back: window pixels and the colour it is drawn in.
struct FedVertex {
    float x, y;
    std::array<float, 4> colour;
};

struct FedLine {
    FedVertex a, b;
};

// What one frame gives GL to draw, from its feedback mode rather than from the pixels: a
// colour or a place shows there even where blending leaves only black of it on screen, or
// where the difference is below a pixel.
struct Fed {
    std::vector<FedLine> lines;
    std::vector<std::vector<FedVertex>> polygons;
};

template <typename Draw>
Fed fedBy(Draw draw) {
    Fed fed;
    auto at = [](const gl_feedback::Vertex& v) { return FedVertex{v.x, v.y, v.rgba}; };
    for (const gl_feedback::Primitive& p : gl_feedback::capture(draw)) {
        if (p.kind == GL_LINE_TOKEN) {
            fed.lines.push_back({at(p.vertices[0]), at(p.vertices[1])});
        } else if (p.kind == GL_POLYGON_TOKEN) {
            std::vector<FedVertex> polygon;
            for (const gl_feedback::Vertex& v : p.vertices) polygon.push_back(at(v));
            fed.polygons.push_back(polygon);
        }
    }
    return fed;
}

bool colourNear(const std::array<float, 4>& got, const Rgb& want, float alpha) {
    return std::abs(got[0] - want.r) < 0.004f && std::abs(got[1] - want.g) < 0.004f &&
           std::abs(got[2] - want.b) < 0.004f && std::abs(got[3] - alpha) < 0.004f;
}

}  // namespace

// A target's ten lines take their colours from a cycle of six that steps every half beat
// (5512 frames of the sample clock): line i at step s = clock / 5512 lies f = ((s + i) mod
// 6) x 0.2 of the way from the type's second colour to its third, times 0.7, at alpha 1.
// The screen shows only black of them, so the colours are read from GL's feedback. Clocks
// on both sides of a step and past a wrap of the cycle.
TEST_F(VantryGl, TargetColoursCycleEveryHalfBeat) {
    game->runners.clear();
    game->particles.clear();
    game->targets.clear();
    vantryTraceTicks = 0;
    game->targets.push_back({false, false, 500, 0});
    game->targets.push_back({true, false, 300, 2});
    const struct { int32_t type; Rgb second, third; } types[] = {
        {0, {0.14f, 0.72f, 0.86f}, {0.33f, 0.39f, 0.72f}},  // the left target
        {2, {0.84f, 0.61f, 0.11f}, {0.58f, 0.14f, 0.47f}},  // the right one
    };
    const struct { uint32_t clock, step; } clocks[] = {
        {0, 0}, {5511, 0}, {5512, 1}, {11023, 1}, {11024, 2}, {27560, 5}, {33072, 6}, {55120, 10},
    };
    for (const auto& c : clocks) {
        game->sampleClock = c.clock;
        const Fed fed = fedBy([&] { frame(); });
        int seen[2] = {0, 0};
        for (const FedLine& l : fed.lines) {
            // The wedges' lines are the frame's only vertical ones; line i is 8 i units
            // (4 i pixels) long, line 0 none.
            if (std::abs(l.a.x - l.b.x) > 0.01f || l.a.y == l.b.y) continue;
            const int side = l.a.x > kWidth / 2 ? 1 : 0;
            const long i = std::lround(std::abs(l.b.y - l.a.y) / 4);
            ASSERT_GE(i, 1);
            ASSERT_LE(i, 9);
            const auto& t = types[side];
            const float f = static_cast<float>((c.step + i) % 6) * 0.2f;
            const Rgb want{(t.second.r * (1 - f) + t.third.r * f) * 0.7f,
                           (t.second.g * (1 - f) + t.third.g * f) * 0.7f,
                           (t.second.b * (1 - f) + t.third.b * f) * 0.7f};
            const std::string what = "clock " + std::to_string(c.clock) + ", type " +
                                     std::to_string(t.type) + ", line " + std::to_string(i);
            EXPECT_TRUE(colourNear(l.a.colour, want, 1)) << what;
            EXPECT_TRUE(colourNear(l.b.colour, want, 1)) << what;
            seen[side] += 1;
        }
        EXPECT_EQ(seen[0], 9) << "clock " << c.clock;
        EXPECT_EQ(seen[1], 9) << "clock " << c.clock;
    }
}

// The traces as GL is given them: eight strips, each zigzagging between two vertical traces
// 1280/17 units apart, vertex pair i at height 1024 x i x 16 / 5000. Strip j's left trace
// shows the output ring from 625 j frames past its write position, its right one from 312
// frames further, a frame's left + right moving its vertex by 30/4096 of a unit. Frame n of
// the ring holds n in its left channel here, so each vertex tells which frame it shows;
// the write position lies so that the later strips wrap round the ring's end.
TEST_F(VantryGl, TraceStripsShowTheOutputRingFromTheWritePosition) {
    game->runners.clear();
    game->targets.clear();
    game->particles.clear();
    for (int n = 0; n < kScopeLength; ++n) scopeRing[n] = StereoFrame{static_cast<int16_t>(n), 0};
    const int32_t w = 4000;
    scopeIndex = w;
    vantryTraceTicks = 15;  // full: alpha 0.5
    const Fed fed = fedBy([&] { frame(); });
    // The rungs of the zigzags, left to right at one height, in drawing order.
    std::vector<FedLine> rungs;
    for (const FedLine& l : fed.lines) {
        if (colourNear(l.a.colour, {1, 1, 0.5f}, 0.5f) && l.a.y == l.b.y) rungs.push_back(l);
    }
    ASSERT_EQ(rungs.size(), 8u * 313);
    const float unit = 0.5f;  // pixels per logical unit in this window
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i <= 312; ++i) {
            const FedLine& l = rungs[static_cast<size_t>(j * 313 + i)];
            auto shown = [&](int n) { return static_cast<float>(n % 5000) * 30 / 4096; };
            const float left = (2560.0f * (j + 1) - 1280) / 17 + shown(w + 625 * j + i);
            const float right = 2560.0f * (j + 1) / 17 + shown(w + 625 * j + 312 + i);
            const std::string what = "strip " + std::to_string(j) + ", pair " + std::to_string(i);
            ASSERT_NEAR(l.a.y, 1024.0f * i * 16 / 5000 * unit, 0.01f) << what;
            ASSERT_NEAR(l.a.x, left * unit, 0.01f) << what;
            ASSERT_NEAR(l.b.x, right * unit, 0.01f) << what;
        }
    }
    std::fill(std::begin(scopeRing), std::end(scopeRing), StereoFrame{});
    scopeIndex = 0;
}

// A runner's squares as GL is given them: the head's 24-unit square from 4 units below and
// left of the corner of its 16-unit cell, (g(x) - 4, g(y) - 4)-(g(x) + 20, g(y) + 20) with g
// truncating toward zero, in the type's second colour at alpha 0.82; each trail point's the
// same around its own cell, the newest (n = 1) in second x 18/19 + third x 1/19 at 0.76.
TEST_F(VantryGl, RunnerSquaresStandOnTheirCells) {
    game->targets.clear();
    game->particles.clear();
    const struct Case {
        float x, y;
        Vec2 trail;
        float x0, y0;       // the head square's lower-left corner, in units
        float tx0, ty0;     // the trail square's
    } cases[] = {
        {100, 300, {300, 300}, 92, 284, 284, 284},
        {47.9f, 1000.5f, {31.99f, 16}, 28, 988, 12, 12},
        {1263, 15.9f, {1248, 480.2f}, 1244, -4, 1244, 476},
    };
    const Rgb second{0.43f, 0.09f, 0.42f}, third{0.74f, 0.23f, 0.42f};  // type 1
    const Rgb newest{second.r * 18 / 19 + third.r / 19, second.g * 18 / 19 + third.g / 19,
                     second.b * 18 / 19 + third.b / 19};
    for (const Case& c : cases) {
        game->runners.clear();
        game->runners.emplace_back(c.x, c.y, 1);
        game->runners.back().trail.assign({c.trail});
        const Fed fed = fedBy([&] { frame(); });
        auto box = [&](const Rgb& colour, float alpha) {
            std::array<float, 4> b{1e9f, 1e9f, -1e9f, -1e9f};
            for (const auto& p : fed.polygons) {
                if (!colourNear(p.front().colour, colour, alpha)) continue;
                for (const FedVertex& v : p) {
                    b = {std::min(b[0], v.x), std::min(b[1], v.y), std::max(b[2], v.x), std::max(b[3], v.y)};
                }
            }
            return b;
        };
        const std::string what = "runner at " + std::to_string(c.x) + ", " + std::to_string(c.y);
        // Squares reaching below the window are cut at its edge.
        const std::array<float, 4> head = box(second, 0.82f), trail = box(newest, 0.76f);
        const float unit = 0.5f;
        EXPECT_NEAR(head[0], c.x0 * unit, 0.01f) << what;
        EXPECT_NEAR(head[1], std::max(c.y0, 0.0f) * unit, 0.01f) << what;
        EXPECT_NEAR(head[2], (c.x0 + 24) * unit, 0.01f) << what;
        EXPECT_NEAR(head[3], (c.y0 + 24) * unit, 0.01f) << what;
        EXPECT_NEAR(trail[0], c.tx0 * unit, 0.01f) << what;
        EXPECT_NEAR(trail[1], c.ty0 * unit, 0.01f) << what;
        EXPECT_NEAR(trail[2], (c.tx0 + 24) * unit, 0.01f) << what;
        EXPECT_NEAR(trail[3], (c.ty0 + 24) * unit, 0.01f) << what;
    }
}

// An edge flash's rim as GL is given it: 156 points over a half turn, point i at angle
// a = i x pi x 32 / 5000 and radius r = -((1.5 - L) x 100 + (m + 1) x 30 x s / 4096), L the
// flash's life, m = min(L, 1 - L), s the left + right of the output frame i past the ring's
// write position; turned by the flash's angle about its place, in the type's first colour
// at alpha 4 L. Frame n of the ring holds n here, and the frames read wrap round its end.
TEST_F(VantryGl, EdgeFlashRimsShakeWithTheOutputRing) {
    game->runners.clear();
    game->targets.clear();
    vantryTraceTicks = 0;
    for (int n = 0; n < kScopeLength; ++n) scopeRing[n] = StereoFrame{static_cast<int16_t>(n), 0};
    const int32_t w = 4900;
    scopeIndex = w;
    const Rgb first{0.92f, 0.83f, 0.43f};  // type 2
    const struct { float life, angle; } cases[] = {{0.2f, 0}, {0.7f, kPi / 2}, {0.2f, 3 * kPi / 2}};
    for (const auto& c : cases) {
        game->particles.clear();
        VantryParticle flash{kEdgeFlash, 640, 512};
        flash.life = c.life;
        flash.angle = c.angle;
        flash.type = 2;
        game->particles.push_back(flash);
        const Fed fed = fedBy([&] { frame(); });
        std::vector<FedVertex> rim;
        for (const FedLine& l : fed.lines) {
            if (!colourNear(l.a.colour, first, std::min(4 * c.life, 1.0f))) continue;
            if (rim.empty()) rim.push_back(l.a);
            rim.push_back(l.b);
        }
        const std::string what = "life " + std::to_string(c.life) + ", angle " + std::to_string(c.angle);
        ASSERT_EQ(rim.size(), 156u) << what;
        const float m = std::min(c.life, 1 - c.life);
        for (int i = 0; i < 156; ++i) {
            const float s = static_cast<float>((w + i) % 5000);
            const float a = static_cast<float>(i) * kPi * 32 / 5000;
            const float r = -((1.5f - c.life) * 100 + (m + 1) * 30 * s / 4096);
            const float px = std::cos(a) * r, py = std::sin(a) * r;
            const float x = 640 + std::cos(c.angle) * px - std::sin(c.angle) * py;
            const float y = 512 + std::sin(c.angle) * px + std::cos(c.angle) * py;
            ASSERT_NEAR(rim[static_cast<size_t>(i)].x, x * 0.5f, 0.02f) << what << ", point " << i;
            ASSERT_NEAR(rim[static_cast<size_t>(i)].y, y * 0.5f, 0.02f) << what << ", point " << i;
        }
    }
    std::fill(std::begin(scopeRing), std::end(scopeRing), StereoFrame{});
    scopeIndex = 0;
}
