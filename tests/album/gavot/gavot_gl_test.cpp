// Gavot in a real GL context: the flat cloth fills the window with its 80 stripes.
#include "album/gavot/gavot.h"
#include "tests/album/album_gl_fixture.h"

namespace {
class GavotGl : public AlbumGlTest {};
}  // namespace

TEST_F(GavotGl, TheClothFillsTheWindowWithItsStripes) {
    Gavot game;
    frame(game);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // 640 pixels over 80 stripes: stripe i covers x = 8 i to 8 i + 7.
    struct Case { int stripe; std::array<int, 3> rgb; } cases[] = {
        {0, {255, 153, 153}}, {1, {255, 178, 153}}, {2, {102, 255, 255}},
        {3, {51, 76, 102}},   {4, {178, 102, 102}}, {7, {102, 255, 255}}, {79, {178, 102, 102}},
    };
    for (const Case& c : cases) {
        for (int y : {3, kHeight / 2, kHeight - 4}) {
            const auto p = pixelAt(8 * c.stripe + 4, y);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], c.rgb[k], 2) << c.stripe << " at " << y;
        }
    }
    EXPECT_EQ(litPixels(), kWidth * kHeight);
}

// Where the cloth folds over itself the stripe drawn last covers the ones beneath: each
// is opaque, nothing adds up. Stripe 3's left edge pulled back to x 1 lays it over stripes
// 1 and 2.
TEST_F(GavotGl, AFoldShowsTheStripeOnTopOnly) {
    Gavot game;
    for (int j = 0; j <= Gavot::kRows; ++j) game.grid[3][j].x = 1;
    frame(game);
    const std::array<int, 3> top = {51, 76, 102};
    for (int x : {10, 14, 20, 28}) {
        const auto p = pixelAt(x, kHeight / 2);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], top[k], 2) << "x " << x;
    }
}
