#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/paths.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/textures.h"
#include "tests/engine/gfx/image_fixture.h"
#include "tests/engine/gl_fixture.h"
#include "tests/support/temp_dir.h"

TEST(TextureSizing, SideIsTheSmallestPowerOfTwoHoldingTheImage) {
    struct Case { int width, height, side; float u, v; } cases[] = {
        {300, 200, 512, 0.5859375f, 0.390625f},
        {64, 64, 64, 1, 1},
        {1, 1, 2, 0.5f, 0.5f},
        {65, 3, 128, 65 / 128.0f, 3 / 128.0f},
        {2, 513, 1024, 2 / 1024.0f, 513 / 1024.0f},
    };
    for (const auto& c : cases) {
        const PaddedTexture t = padToPowerOfTwo(gradientImage(c.width, c.height));
        EXPECT_EQ(t.side, c.side) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(t.u, c.u);
        EXPECT_FLOAT_EQ(t.v, c.v);
        EXPECT_EQ(t.rgba.size(), static_cast<size_t>(c.side) * c.side * 4);
    }
}

TEST(TextureSizing, ImageIsCopiedUpsideDownIntoTheBottomLeft) {
    const Image image = gradientImage(3, 2);
    const PaddedTexture t = padToPowerOfTwo(image);
    ASSERT_EQ(t.side, 4);
    auto texel = [&](int x, int row) { return &t.rgba[(static_cast<size_t>(row) * t.side + x) * 4]; };
    auto imagePixel = [&](int x, int y) { return &image.rgba[(static_cast<size_t>(y) * 3 + x) * 4]; };
    // Buffer row 0 is the image's last row, so GL's bottom-up rows show it upright.
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(0, std::memcmp(texel(x, 0), imagePixel(x, 1), 4)) << x;
        EXPECT_EQ(0, std::memcmp(texel(x, 1), imagePixel(x, 0), 4)) << x;
    }
    EXPECT_EQ(texel(3, 0)[3], 0);  // outside the image: transparent
    EXPECT_EQ(texel(0, 2)[3], 0);
}

TEST(TextureSizing, FrameFileNames) {
    struct Case { const char* name; int frame; int32_t format; const char* path; } cases[] = {
        {"idle", 0, kPngFormat, "dat/img/idle00.png"},
        {"idle", 14, kPngFormat, "dat/img/idle14.png"},
        {"math", 19, kJpegFormat, "dat/img/math19.jpg"},
        {"tex", 7, kJpegFormat, "dat/img/tex07.jpg"},
    };
    for (const auto& c : cases) EXPECT_EQ(textureFramePath(c.name, c.frame, c.format), c.path);
}

namespace {

class TextureSets : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedRoot = assetRoot();
        setAssetRoot(dir.path);
    }
    void TearDown() override {
        EngineTest::TearDown();
        setAssetRoot(savedRoot);
    }
    void writePng(const std::string& relative, int width, int height) {
        dir.write(relative, pngBytes(gradientImage(width, height)));
    }
    TempDir dir;
    std::string savedRoot;
};

}  // namespace

TEST_F(TextureSets, EveryFrameGetsATextureEvenWhenItsFileIsBad) {
    writePng("dat/img/idle00.png", 300, 200);
    dir.write("dat/img/idle01.png", "not a picture");
    writePng("dat/img/idle03.png", 300, 200);  // idle02 is missing
    const TextureSet set = loadTextureSet("idle", 4, kPngFormat);
    EXPECT_EQ(set.frameCount, 4);
    EXPECT_EQ(set.textures.size(), 4u);
    EXPECT_FLOAT_EQ(set.u, 0.5859375f);  // from the last frame
    EXPECT_FLOAT_EQ(set.v, 0.390625f);
}

// The set's used fraction is its last frame's; a frame that shows the placeholder has no
// say in it, or every real frame would draw shrunk into a corner.
TEST_F(TextureSets, UsedFractionComesFromTheLastFrameThatLoaded) {
    struct Case { const char* what; std::vector<int> sides; float u, v; } cases[] = {
        {"last frame decides", {300, 64}, 1, 1},
        {"last frame decides again", {64, 300}, 0.5859375f, 0.390625f},
        {"last frame missing", {300, -1}, 0.5859375f, 0.390625f},
        {"last frame undecodable", {300, 0}, 0.5859375f, 0.390625f},
        {"two placeholders at the end", {300, -1, 0}, 0.5859375f, 0.390625f},
        {"no frame loads", {-1, 0}, 1, 1},
    };
    int set = 0;
    for (const auto& c : cases) {
        // Side 300 is a 300 x 200 image, 64 a square; -1 no file, 0 a file that is no picture.
        const std::string name = "set" + std::to_string(set++) + "_";
        for (size_t i = 0; i < c.sides.size(); ++i) {
            const std::string file = textureFramePath(name, static_cast<int32_t>(i), kPngFormat);
            const int side = c.sides[i];
            if (side > 0) writePng(file, side, side == 300 ? 200 : side);
            else if (side == 0) dir.write(file, "not a picture");
        }
        const TextureSet loaded = loadTextureSet(name.c_str(), static_cast<int32_t>(c.sides.size()), kPngFormat);
        EXPECT_FLOAT_EQ(loaded.u, c.u) << c.what;
        EXPECT_FLOAT_EQ(loaded.v, c.v) << c.what;
    }
}

TEST_F(TextureSets, ASetNeverHasZeroFrames) {
    for (int32_t count : {0, -3}) {
        const TextureSet set = loadTextureSet("none", count, kPngFormat);
        EXPECT_EQ(set.frameCount, 1) << count;
        EXPECT_EQ(set.textures.size(), 1u) << count;
    }
}

TEST_F(TextureSets, WorkingSetLoadsListedSetsAndFreesTheRest) {
    const int32_t first[] = {4, 5, 7};
    useTextures(first);
    ASSERT_EQ(textureCache.size(), 7u);
    ASSERT_NE(textureSet(4), nullptr);
    EXPECT_EQ(textureSet(4)->frameCount, 15);
    EXPECT_EQ(textureSet(5)->frameCount, 1);
    EXPECT_EQ(textureSet(0), nullptr);
    EXPECT_EQ(textureSet(-1), nullptr);
    EXPECT_EQ(textureSet(7), nullptr);
    const TextureSet* idle = textureSet(4);
    const int32_t second[] = {3, 4, 42, 7};
    useTextures(second);
    EXPECT_EQ(textureSet(4), idle);  // kept, not reloaded
    EXPECT_EQ(textureSet(5), nullptr);
    EXPECT_EQ(textureSet(3)->frameCount, 20);
}

namespace {

class TextureDrawing : public GlTest {
protected:
    void TearDown() override {
        GlTest::TearDown();
        if (!savedRoot.empty()) setAssetRoot(savedRoot);
    }
    TempDir dir;
    std::string savedRoot;
};

}  // namespace

TEST_F(TextureDrawing, FramesUploadPaddedAndDrawUprightWithWrappedFrameNumbers) {
    savedRoot = assetRoot();
    setAssetRoot(dir.path);
    for (int i = 0; i < 5; ++i) {
        // Frame i: a 3 x 2 picture, red top row and blue bottom row, green = 50 i.
        Image image;
        image.width = 3;
        image.height = 2;
        for (int p = 0; p < 6; ++p) {
            const bool top = p < 3;
            image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(top ? 255 : 0),
                                                 static_cast<uint8_t>(50 * i),
                                                 static_cast<uint8_t>(top ? 0 : 255), 255});
        }
        dir.write("dat/img/wand0" + std::to_string(i) + ".png", pngBytes(image));
    }
    const TextureSet set = loadTextureSet("wand", 5, kPngFormat);
    ASSERT_EQ(set.frameCount, 5);
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, set.textures[0]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 4);

    setOrtho2D();
    glTranslatef(kWidth / 2.0f, kHeight / 2.0f, 0);
    glColor4f(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    drawTextureFrame(set, 40, 7);  // frame 7 of 5 is frame 2
    // The quad reaches 40 pixels from the centre each way, a square: 38 in at every corner
    // is drawn, 42 out is not.
    for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) {
            const auto inside = pixelAt(kWidth / 2 + 38 * sx, kHeight / 2 + 38 * sy);
            EXPECT_TRUE(inside[0] == 255 || inside[2] == 255) << "corner " << sx << " " << sy;
            const auto outside = pixelAt(kWidth / 2 + 42 * sx, kHeight / 2 + 42 * sy);
            EXPECT_EQ(outside[0] + outside[1] + outside[2], 0) << "corner " << sx << " " << sy;
        }
    }
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), set.textures[2]);
    const auto top = pixelAt(kWidth / 2, kHeight / 2 + 30);
    const auto bottom = pixelAt(kWidth / 2, kHeight / 2 - 30);
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(top[1], 100);
    EXPECT_EQ(bottom[2], 255);
    EXPECT_EQ(bottom[0], 0);

    drawTextureFrame(set, 40, -1);  // a negative frame wraps too, never reads outside
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), set.textures[4]);
    glClear(GL_COLOR_BUFFER_BIT);
    drawTextureFrame(TextureSet{}, 40, 3);  // no frames: nothing drawn
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(pixelAt(kWidth / 2, kHeight / 2 + 30)[0], 0);
    EXPECT_EQ(pixelAt(kWidth / 2, kHeight / 2 - 30)[2], 0);
}

// Each cell of a 3 x 2 picture lands where it stands in the picture: the quad's corners
// take texture coordinates (0, 0), (u, 0), (u, v), (0, v), here u = 3/4 and v = 1/2 of a
// 4 x 4 texture. Probes sit at the cell centres, off the quad's diagonal, so a wrong
// coordinate at any one corner moves a probe onto another cell or the padding.
TEST_F(TextureDrawing, EveryCellOfThePictureLandsInItsPlace) {
    savedRoot = assetRoot();
    setAssetRoot(dir.path);
    const uint8_t cells[2][3][3] = {
        {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},      // top row, left to right
        {{255, 255, 0}, {0, 255, 255}, {255, 0, 255}},  // bottom row
    };
    Image image;
    image.width = 3;
    image.height = 2;
    for (const auto& row : cells)
        for (const auto& cell : row) image.rgba.insert(image.rgba.end(), {cell[0], cell[1], cell[2], 255});
    dir.write("dat/img/grid00.png", pngBytes(image));
    const TextureSet set = loadTextureSet("grid", 1, kPngFormat);
    ASSERT_EQ(set.frameCount, 1);

    setOrtho2D();
    glTranslatef(kWidth / 2.0f, kHeight / 2.0f, 0);
    glColor4f(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    drawTextureFrame(set, 30, 0);  // 60 pixels: cells 20 wide and 30 high
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            const int x = kWidth / 2 - 20 + 20 * col, y = kHeight / 2 + (row == 0 ? 15 : -15);
            const auto p = pixelAt(x, y);
            for (int c = 0; c < 3; ++c) EXPECT_EQ(p[c], cells[row][col][c]) << "row " << row << " column " << col;
        }
    }
}
