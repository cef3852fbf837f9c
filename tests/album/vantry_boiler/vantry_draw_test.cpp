// VantryBoiler's drawing in a real GL context: the wall splits the two stripe fields, a
// beat reads back the block under the pointer, every layer draws without a GL error, and
// the read-back texture goes with the game.
#include <GL/glew.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "tests/album/album_gl_fixture.h"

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

    void drawQuietFrame() {
        game->runners.clear();
        game->targets.clear();
        game->feedbackAlpha = -1;  // keep the feedback layer off the probed stripes
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame();
    }

    // As the engine draws a frame: clearFrame (depth only for this game), then the game.
    void frame() { drawGameFrame(*game); }

    std::unique_ptr<VantryBoiler> game;
};

}  // namespace

TEST_F(VantryGl, TheWallSplitsTheStripeFields) {
    std::fill(std::begin(game->bands), std::end(game->bands), 400.0f);  // pixel 200
    drawQuietFrame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Logical row 400 (pixel 200) carries a stripe of each field's default colour:
    // left (0.7, 0.1, 0.35), right (0.14, 0, 0.36).
    const auto left = stripeAt(100, 200), right = stripeAt(500, 200);
    EXPECT_NEAR(left[0], 178, 3);
    EXPECT_NEAR(left[2], 89, 3);
    EXPECT_NEAR(right[0], 36, 3);
    EXPECT_NEAR(right[2], 92, 3);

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
}

TEST_F(VantryGl, TheReadBackTextureGoesWithTheGame) {
    const GLuint texture = game->readBackTexture;
    ASSERT_NE(texture, 0u);
    frame();  // binds it, which makes it a texture object
    EXPECT_TRUE(glIsTexture(texture));
    game.reset();
    EXPECT_FALSE(glIsTexture(texture));
}
