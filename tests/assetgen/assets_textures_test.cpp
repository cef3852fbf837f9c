// The generated texture frames, decoded with the engine's image layer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/gfx/image.h"

namespace {

struct TextureCase {
    const char* name;
    int frames;
    const char* extension;
    int side;
};

// Every set of the texture table, with the file format the table gives it.
const TextureCase kSets[] = {
    {"smestorp", 1, "png", 128}, {"baby", 1, "png", 128}, {"tex", 18, "jpg", 256}, {"math", 20, "jpg", 256},
    {"idle", 15, "png", 128},    {"wand", 1, "png", 128}, {"wait", 1, "png", 128},
};

std::string framePath(const TextureCase& t, int frame) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "dat/img/%s%d%d.%s", t.name, frame / 10, frame % 10, t.extension);
    return buf;
}

double luminanceSpread(const Image& image) {
    double sum = 0, sum2 = 0;
    size_t n = size_t(image.width) * size_t(image.height);
    for (size_t i = 0; i < n; ++i) {
        double y = 0.3 * image.rgba[i * 4] + 0.59 * image.rgba[i * 4 + 1] + 0.11 * image.rgba[i * 4 + 2];
        sum += y;
        sum2 += y * y;
    }
    double mean = sum / double(n);
    return std::sqrt(std::max(0.0, sum2 / double(n) - mean * mean));
}

}  // namespace

TEST(AssetTextures, EveryFrameDecodesAtItsSetsPowerOfTwoSize) {
    for (const TextureCase& t : kSets) {
        std::vector<std::vector<uint8_t>> seen;
        for (int f = 0; f < t.frames; ++f) {
            SCOPED_TRACE(framePath(t, f));
            Image image;
            ASSERT_TRUE(loadImage(framePath(t, f), image));
            // Square and a power of two, so the texture is the picture: no padding shows.
            EXPECT_EQ(image.width, t.side);
            EXPECT_EQ(image.height, t.side);
            EXPECT_GT(luminanceSpread(image), 8.0) << "a blank picture";
            for (const auto& earlier : seen) EXPECT_NE(earlier, image.rgba) << "a repeated frame";
            seen.push_back(image.rgba);
        }
        // One more frame than the table lists does not exist: the set is exactly its size.
        Image extra;
        EXPECT_FALSE(loadImage(framePath(t, t.frames), extra)) << t.name;
    }
}

TEST(AssetTextures, PngPicturesStandOnTransparencyAndJpegsFillTheirSquare) {
    for (const TextureCase& t : kSets) {
        Image image;
        ASSERT_TRUE(loadImage(framePath(t, 0), image)) << t.name;
        size_t transparent = 0, solid = 0, opaque = 0, n = size_t(image.width) * size_t(image.height);
        for (size_t i = 0; i < n; ++i) {
            uint8_t alpha = image.rgba[i * 4 + 3];
            transparent += alpha == 0;
            solid += alpha >= 128;
            opaque += alpha == 255;
        }
        if (std::string(t.extension) == "png") {
            // Rings and portraits: clear corners around a figure that reads clearly.
            EXPECT_EQ(image.rgba[3], 0) << t.name;
            EXPECT_GT(transparent, n / 10) << t.name;
            EXPECT_GT(solid, n / 50) << t.name;
        } else {
            EXPECT_EQ(opaque, n) << t.name;
        }
    }
}
