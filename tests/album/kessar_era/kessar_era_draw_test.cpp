// KessarEra drawn in a real GL context: the field fills the screen, the hovered unit
// glows, and a grabbed unit shows the line to the cross-hair.
#include <memory>

#include "album/kessar_era/kessar_era.h"
#include "tests/album/album_gl_fixture.h"

namespace {

class KessarGl : public AlbumGlTest {
protected:
    void SetUp() override {
        AlbumGlTest::SetUp();
        if (IsSkipped()) return;
        game = std::make_unique<KessarEra>(false);
        game->units.clear();
        game->units.emplace_back(kKessarBox);
        box().position = {10, 20};
        box().velocity = {0, 0};
        game->cursor = {45, 30};
        game->crossHair = {45, 30};
    }
    void TearDown() override {
        game.reset();
        AlbumGlTest::TearDown();
    }
    KessarUnit& box() { return game->units.front(); }
    // Pixel of a field point: 60 x 40 field units over the window.
    std::array<int, 3> fieldPixel(float x, float y) {
        return pixelAt(static_cast<int>(x * kWidth / 60), static_cast<int>(y * kHeight / 40));
    }
    std::unique_ptr<KessarEra> game;
};

int sum(const std::array<int, 3>& p) { return p[0] + p[1] + p[2]; }

}  // namespace

TEST_F(KessarGl, AGrabbedUnitIsTiedToTheCrossHair) {
    frame(*game);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The box's left side, x 9.4 field units, is lit; the way to the cross-hair is dark.
    EXPECT_GT(sum(fieldPixel(9.4f, 20)), 300);
    EXPECT_EQ(sum(fieldPixel(27.5f, 25)), 0);

    game->grabbedUnit = &box();
    frame(*game);
    EXPECT_GT(sum(fieldPixel(27.5f, 25)), 300);
}

TEST_F(KessarGl, TheHoveredUnitGlowsUnlessSomethingIsGrabbed) {
    // Just outside the box's outline the wide second pass shows.
    const float beside = 9.4f - 0.1f;
    frame(*game);
    const int plain = sum(fieldPixel(beside, 20));
    game->hoveredUnit = &box();
    frame(*game);
    const int glowing = sum(fieldPixel(beside, 20));
    EXPECT_GT(glowing, plain + 60);
    game->grabbedUnit = &box();
    frame(*game);
    EXPECT_EQ(sum(fieldPixel(beside, 20)), plain);
}

TEST_F(KessarGl, PulsesTrafficAndBurstsDrawWithoutAGlError) {
    game->units.emplace_back(kKessarCross);
    game->pulses.push_back({{20, 20}, &box(), false, 3, 1});
    game->pulses.push_back({{25, 20}, nullptr, true, 7, 0});
    game->bursts.emplace_back(Vec2{30, 10});
    game->bursts.back().age = 5;
    game->beat(1);  // a traffic line
    for (uint32_t clock : {0u, 5512u, 44100u}) {
        game->sampleClock = clock;
        frame(*game);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << clock;
    }
}
