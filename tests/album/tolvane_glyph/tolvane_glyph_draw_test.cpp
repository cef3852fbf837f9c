// TolvaneGlyph drawn in a real GL context: the terrain below the horizon, and the strokes
// cutting through it to the stars behind.
#include <memory>

#include "album/tolvane_glyph/tolvane_glyph.h"
#include "tests/album/album_gl_fixture.h"

namespace {

class TolvaneGl : public AlbumGlTest {
protected:
    void SetUp() override {
        AlbumGlTest::SetUp();
        if (IsSkipped()) return;
        game = std::make_unique<TolvaneGlyph>(false);
        // A flat field seen from (75, 50) looking north at eye height 1, the marker far off.
        for (auto& row : game->heights) std::fill(std::begin(row), std::end(row), 0.0f);
        game->camera.position = {75, 50, 1};
        game->marker = {75, -1000, 0};
        game->strokes.clear();
        game->stars.clear();
    }
    void TearDown() override {
        game.reset();
        AlbumGlTest::TearDown();
    }
    std::unique_ptr<TolvaneGlyph> game;
};

bool grey(const std::array<int, 3>& p) { return p[0] > 80 && p[1] > 80 && p[2] > 80; }

}  // namespace

TEST_F(TolvaneGl, AStrokeCutsThroughTheTerrainToTheStarBehind) {
    // A star a quarter of the screen below the centre, where the ground is seen.
    TolvaneStar star;
    star.x = kWidth / 2;
    star.y = kHeight / 2 - 60;
    star.depth = 0;
    game->stars.push_back(star);
    frame(*game);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const auto ground = pixelAt(kWidth / 2, kHeight / 2 - 60);
    EXPECT_FALSE(grey(ground)) << ground[0] << " " << ground[1] << " " << ground[2];
    EXPECT_GT(ground[0] + ground[1] + ground[2], 30);  // the lit terrain, not black
    const auto sky = pixelAt(kWidth / 2, kHeight - 20);
    EXPECT_EQ(sky[0] + sky[1] + sky[2], 0);

    // Two units ahead a stroke across the view, a unit high: the ground just below the
    // horizon gives way to what was drawn before it.
    TolvaneStroke s;
    const float g[6] = {60, 52, 0, 90, 52, 0};
    std::copy(g, g + 6, s.segment);
    game->strokes.push_back(s);
    frame(*game);
    const auto through = pixelAt(kWidth / 2, kHeight / 2 - 60);
    EXPECT_TRUE(grey(through)) << through[0] << " " << through[1] << " " << through[2];
    EXPECT_EQ(pixelAt(60, kHeight / 2 - 60), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(TolvaneGl, TheMarkerAndItsPulsesDrawWithoutAGlError) {
    game->marker = {75, 80, 0};
    game->pulses = {0, 10, 34.9f};
    game->stars.emplace_back();
    frame(*game);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
