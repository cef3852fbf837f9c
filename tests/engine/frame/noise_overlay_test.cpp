#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/base/math_util.h"
#include "engine/base/rng.h"
#include "engine/frame/frame_drawing.h"
#include "engine/frame/noise_overlay.h"
#include "tests/engine/gl_fixture.h"

namespace {

// A seed whose first draw from rng is r modulo 4.
uint32_t seedDrawing(uint32_t r) {
    for (uint32_t seed = 1;; ++seed)
        if (std::mt19937(seed)() % 4 == r) return seed;
}

}  // namespace

TEST(NoiseOverlay, ColourOfEachMode) {
    const float L = 0.25f;
    struct Case { int mode; float level; std::array<float, 4> colour; } cases[] = {
        {1, L, {1, 1, 1, L}},
        {2, L, {L, L, L, 1}},
        {0, L, {L, L, L, 1}},
        {4, L, {L, L, L, 1}},
        {9, L, {L, L, L, 1}},
        {7, L, {0.3f * std::sin(kPi / 4), 0.2f * std::cos(kPi / 4), 0.1f, 1}},
        // At a sixth of a turn sine, cosine and tangent all differ: 0.5, 0.866, 0.577.
        {7, 1.0f / 6, {0.15f, 0.17320508f, 0.057735027f, 1}},
    };
    for (const auto& c : cases) {
        auto got = overlayColour(c.mode, c.level);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(got[i], c.colour[i], 1e-5f) << c.mode << " at " << c.level << " " << i;
        }
    }
}

class NoiseTiling : public EngineTest {};

// The tiling a program holds before anything has run (read as the test program loads,
// before any test or reset): a game that draws the overlay starts from it.
const float kTilingAtLoad[2] = {noiseTilingX, noiseTilingY};

TEST_F(NoiseTiling, NoneAtStartAndAfterAReset) {
    EXPECT_EQ(kTilingAtLoad[0], 0);
    EXPECT_EQ(kTilingAtLoad[1], 0);
    noiseTilingX = 7;
    noiseTilingY = 5;
    resetDrawingState();
    EXPECT_EQ(noiseTilingX, 0);
    EXPECT_EQ(noiseTilingY, 0);
}

// The look a program starts with, read as the test program loads: opaque grey (mode 0)
// until a game chooses, and again after a reset.
const int32_t kOverlayModeAtLoad = overlayMode;

TEST_F(NoiseTiling, GreyOverlayAtStartAndAfterAReset) {
    EXPECT_EQ(kOverlayModeAtLoad, 0);
    overlayMode = 7;
    resetDrawingState();
    EXPECT_EQ(overlayMode, 0);
}

TEST_F(NoiseTiling, EachCallMakesTheGrainFinerInOneDirection) {
    struct Case { float x, y; uint32_t r; float wantX, wantY; } cases[] = {
        {4, 3, 3, 5, 3}, {5, 3, 3, 5, 4}, {0, 0, 3, 0, 1},
        {0, 0, 0, 1, 0}, {2, 2, 1, 3, 2}, {2, 2, 2, 2, 3},
    };
    for (const auto& c : cases) {
        noiseTilingX = c.x;
        noiseTilingY = c.y;
        rng.seed(seedDrawing(c.r));
        growNoiseTiling();
        EXPECT_EQ(noiseTilingX, c.wantX) << c.x << "," << c.y << " r " << c.r;
        EXPECT_EQ(noiseTilingY, c.wantY) << c.x << "," << c.y << " r " << c.r;
    }
}

TEST_F(NoiseTiling, TexelsRefreshUnlessTheOverlayIsOff) {
    updateNoiseTexture();  // before the texture exists: nothing to refresh
    EXPECT_EQ(noiseTexels(), nullptr);
    createNoiseTexture();
    const uint8_t* texels = noiseTexels();
    ASSERT_NE(texels, nullptr);
    EXPECT_TRUE(std::all_of(texels, texels + 4096, [](uint8_t t) { return t == 0; }));
    overlayMode = 3;
    updateNoiseTexture();
    EXPECT_TRUE(std::all_of(texels, texels + 4096, [](uint8_t t) { return t == 0; }));
    overlayMode = 1;
    updateNoiseTexture();
    EXPECT_GT(std::count_if(texels, texels + 4096, [](uint8_t t) { return t != 0; }), 3500);
    EXPECT_TRUE(std::none_of(texels, texels + 4096, [](uint8_t t) { return t == 255; }));
    freeNoiseBuffer();
    EXPECT_EQ(noiseTexels(), nullptr);
}

class NoiseDrawing : public GlTest {};

TEST_F(NoiseDrawing, UntiledShowsOneTexelTiledShowsGrain) {
    createNoiseTexture();
    overlayMode = 0;
    updateNoiseTexture();
    setOrtho2D();
    drawNoiseOverlay();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    const auto corner = pixelAt(0, 0);
    for (auto [x, y] : {std::pair{kWidth - 1, 0}, {kWidth / 2, kHeight / 2}, {5, kHeight - 1}})
        EXPECT_EQ(pixelAt(x, y), corner);

    noiseTilingX = 8;
    noiseTilingY = 6;
    glClear(GL_COLOR_BUFFER_BIT);
    drawNoiseOverlay();
    std::vector<uint8_t> row(kWidth * 4);
    glReadPixels(0, kHeight / 2, kWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    int changes = 0;
    for (int x = 1; x < kWidth; ++x) changes += row[x * 4] != row[(x - 1) * 4];
    EXPECT_GT(changes, 10);  // 8 x 64 texels across 128 pixels

    // The texture repeats, it is not held at its edge: with two tiles across the window's
    // 128 pixels, the right half of a row is its left half again, texel for texel.
    noiseTilingX = 2;
    noiseTilingY = 2;
    glClear(GL_COLOR_BUFFER_BIT);
    drawNoiseOverlay();
    glReadPixels(0, kHeight / 2, kWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    int differ = 0, grain = 0;
    for (int x = 0; x < kWidth / 2; ++x) {
        differ += row[x * 4] != row[(x + kWidth / 2) * 4];
        grain += x > 0 && row[x * 4] != row[(x - 1) * 4];
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(grain, 10);

    overlayMode = 3;
    glClear(GL_COLOR_BUFFER_BIT);
    drawNoiseOverlay();
    EXPECT_EQ(pixelAt(kWidth / 2, kHeight / 2)[0], 0);
}

// The grain repeats the tiling's number of times across and up the screen, texel for
// texel (the texture wraps both ways), each texel a solid block of pixels, never a blend
// of two; the overlay leaves the depth buffer as it was.
TEST_F(NoiseDrawing, GrainRepeatsAcrossAndUpInSolidTexels) {
    createNoiseTexture();
    overlayMode = 1;  // white: with blending off, the pixels are the texels themselves
    std::srand(77);
    updateNoiseTexture();
    setOrtho2D();
    auto readLine = [](int x, int y, int w, int h) {
        std::vector<uint8_t> p(static_cast<size_t>(w) * h * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        std::vector<uint8_t> grey;
        for (size_t i = 0; i < p.size(); i += 4) grey.push_back(p[i]);
        return grey;
    };
    // Tiling 2 over 128 pixels and 1.5 over 96 put one texel on each pixel; tiling 1
    // across spreads each texel over two pixels.
    struct Case { float tilingX, tilingY; int periodX, periodY, blockX; } cases[] = {
        {2, 1.5f, 64, 64, 1},
        {1, 1.5f, 128, 64, 2},
    };
    for (const Case& c : cases) {
        noiseTilingX = c.tilingX;
        noiseTilingY = c.tilingY;
        glClear(GL_COLOR_BUFFER_BIT);
        drawNoiseOverlay();
        for (int y : {8, kHeight / 2, kHeight - 9}) {
            const auto row = readLine(0, y, kWidth, 1);
            int grain = 0;
            for (int x = 1; x < kWidth; ++x) grain += row[x] != row[x - 1];
            EXPECT_GT(grain, 20) << c.tilingX << " row " << y;
            for (int x = 0; x + c.periodX < kWidth; ++x)
                ASSERT_EQ(row[x], row[x + c.periodX]) << c.tilingX << " row " << y << " x " << x;
            for (int x = 0; x + 1 < kWidth; x += c.blockX)
                for (int k = 1; k < c.blockX; ++k)
                    ASSERT_EQ(row[x], row[x + k]) << c.tilingX << " row " << y << " x " << x;
        }
        for (int x : {8, kWidth / 2, kWidth - 9}) {
            const auto column = readLine(x, 0, 1, kHeight);
            for (int y = 0; y + c.periodY < kHeight; ++y)
                ASSERT_EQ(column[y], column[y + c.periodY]) << c.tilingX << " column " << x << " y " << y;
        }
    }

    glEnable(GL_DEPTH_TEST);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawNoiseOverlay();
    GLfloat depth = 0;
    glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_FLOAT_EQ(depth, 1.0f);
    glDisable(GL_DEPTH_TEST);
}

// The grain is the runtime generator's draws modulo 255, texel by texel, replayed from its
// seed, and the texture holding it is 64 x 64 one-byte texels with exactly those bytes.
TEST_F(NoiseDrawing, GrainIsTheRuntimeDrawsModulo255OnA64Square) {
    createNoiseTexture();
    overlayMode = 1;
    std::srand(4242);
    updateNoiseTexture();
    std::srand(4242);
    std::vector<uint8_t> want(64 * 64);
    for (uint8_t& t : want) t = static_cast<uint8_t>(std::rand() % 255);
    const uint8_t* texels = noiseTexels();
    ASSERT_NE(texels, nullptr);
    EXPECT_TRUE(std::equal(want.begin(), want.end(), texels));

    glBindTexture(GL_TEXTURE_2D, noiseTexture);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 64);
    std::vector<uint8_t> uploaded(64 * 64);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, uploaded.data());
    EXPECT_EQ(uploaded, want);
}
