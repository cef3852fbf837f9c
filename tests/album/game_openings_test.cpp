// How each album game opens: its loading card (title and colours), the scale its music
// plays in, the mix its sound eases toward, the noise overlay and clear mode of its frames,
// and for the games that set them, fog and camera.
#include <GL/glew.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/mixer_local.h"
#include "engine/audio/scales.h"
#include "engine/gfx/font.h"
#include "engine/frame/noise_overlay.h"
#include "engine/gfx/title_card.h"
#include "tests/album/album_gl_fixture.h"
#include "engine/gfx/screen.h"

namespace {

struct Opening {
    int launchIndex;
    const char* title;
    float background[3], text[3];
    std::vector<int32_t> scale;
    float mix[9];
    std::optional<int32_t> overlay;  // none: the last game's stays
    int32_t clear;
};

const Opening openings[] = {
    {0, "stoke the vantry boilers", {0, 0, 0}, {0.35f, 0.86f, 0.36f}, {3, 5, 8, 10, 12},
     {0.25f, 0.3f, 0.2f, 0.25f, 0.3f, 0.4f, 0.15f, 0.25f, 0.3f}, 3, 2},
    {1, "the tolvane glyphs", {1, 1, 1}, {0, 0, 0}, {5, 6, 8, 10, 11, 13, 15},
     {0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f}, 3, 0},
    {2, "welcome to the kessar era", {0, 0, 0}, {1, 1, 1}, {0, 2, 5, 7, 9, 10},
     {0.1f, 0.15f, 0.1f, 0.25f, 0.15f, 0.15f, 0.2f, 0.15f, 0.1f}, 3, 0},
    {3, "mirewold", {0, 0, 0}, {1, 1, 1}, {5, 7, 9, 10, 12, 14, 15},
     {0.3f, 0.2f, 0.2f, 0.15f, 0.3f, 0.3f, 0.15f, 0.25f, 0.2f}, std::nullopt, 0},
    {4, "a gavot errand", {0, 0, 0}, {1, 1, 1}, {0, 2, 5, 7, 9, 10},
     {0.1f, 0.15f, 0.1f, 0.25f, 0.15f, 0.15f, 0.2f, 0.15f, 0.1f}, 3, 0},
    {5, "the loom of drift", {1, 1, 1}, {0, 0, 0}, {2, 4, 5, 7, 9, 10, 13},
     {0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f}, 3, 0},
    {7, "crooked in the yarrow", {0, 0, 0}, {1, 0.3f, 0.5f}, {2, 4, 7, 9, 11},
     {0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f}, 3, 0},
    {8, "quarn-velligrade skerry k", {0, 0, 0}, {1, 1, 1}, {8, 10, 11, 13, 15, 16, 19},
     {0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f}, 4, 0},
    {9, "the keeper of silt", {0, 0, 0}, {1, 1, 1}, {8, 10, 11, 13, 15, 16, 19},
     {0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f}, 0, 0},
};

class GameOpenings : public AlbumTest {};

TEST_F(GameOpenings, ScaleMixOverlayAndClearMode) {
    for (const Opening& o : openings) {
        overlayMode = 2;  // a value none of them leaves by chance
        clearMode = 1;
        GameState* game = createAlbumGame(o.launchIndex);
        ASSERT_NE(game, nullptr) << o.title;
        EXPECT_EQ(currentScale, o.scale) << o.title;
        ASSERT_NE(mixTarget, nullptr) << o.title;
        for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(mixTarget->level[i], o.mix[i]) << o.title << " level " << i;
        EXPECT_EQ(overlayMode, o.overlay.value_or(2)) << o.title;
        EXPECT_EQ(clearMode, o.clear) << o.title;
        delete game;
    }
}

// The cameras of the games that set their own: VantryBoiler's over the middle of its field
// looking into the screen (the listener of its hits and deaths), Mirewold's eye above the
// floor looking down the flight, SiltKeeper's looking down the diagonal onto its field.
TEST_F(GameOpenings, Cameras) {
    const float d = 1 / std::sqrt(3.0f);
    struct Case {
        int launchIndex;
        Vec3 position, direction, up;
    } cases[] = {
        {0, {640, 512, 0}, {0, 0, -1}, {0, 1, 0}},
        {3, {0, 10, 0}, {0, 0, 1}, {0, 1, 0}},
        {9, {0, 0, 0}, {-d, -d, -d}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        GameState* game = createAlbumGame(c.launchIndex);
        ASSERT_NE(game, nullptr);
        const Camera& cam = game->camera;
        const Vec3 got[] = {cam.position, cam.direction, cam.up}, want[] = {c.position, c.direction, c.up};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(got[k].x, want[k].x, 1e-5f) << c.launchIndex << " vector " << k;
            EXPECT_NEAR(got[k].y, want[k].y, 1e-5f) << c.launchIndex << " vector " << k;
            EXPECT_NEAR(got[k].z, want[k].z, 1e-5f) << c.launchIndex << " vector " << k;
        }
        delete game;
    }
}

class GameOpeningsGl : public AlbumGlTest {
protected:
    void SetUp() override {
        AlbumGlTest::SetUp();
        if (IsSkipped()) return;
        buildFont();
    }
    void TearDown() override {
        if (!IsSkipped()) deleteFont();
        AlbumGlTest::TearDown();
    }
};

// The card a game shows while it loads, compared pixel for pixel with the card of its
// title and colours.
TEST_F(GameOpeningsGl, LoadingCards) {
    for (const Opening& o : openings) {
        startAlbumGl();
        GameState* game = createAlbumGame(o.launchIndex);
        ASSERT_NE(game, nullptr) << o.title;
        const std::vector<uint8_t> shown = readBackPixels(0, 0, kWidth, kHeight);
        delete game;
        startAlbumGl();
        showTitleCard(o.title, o.background[0], o.background[1], o.background[2], o.text[0], o.text[1], o.text[2]);
        const std::vector<uint8_t> expected = readBackPixels(0, 0, kWidth, kHeight);
        int differing = 0, text = 0;
        for (size_t i = 0; i < shown.size(); i += 4) {
            differing += shown[i] != expected[i] || shown[i + 1] != expected[i + 1] || shown[i + 2] != expected[i + 2];
            text += shown[i] + shown[i + 1] + shown[i + 2] > 60;
        }
        EXPECT_EQ(differing, 0) << o.title;
        EXPECT_GT(text, 200) << o.title;
    }
}

// Mirewold's black fog from 0 to 300 units; SiltKeeper switches fog off.
TEST_F(GameOpeningsGl, Fog) {
    glDisable(GL_FOG);
    GameState* mirewold = createAlbumGame(3);
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    GLfloat start = -1, end = -1, colour[4] = {1, 1, 1, 1};
    GLint mode = 0;
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    glGetFloatv(GL_FOG_COLOR, colour);
    glGetIntegerv(GL_FOG_MODE, &mode);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 300);
    EXPECT_EQ(mode, GL_LINEAR);
    EXPECT_EQ(colour[0] + colour[1] + colour[2], 0);
    delete mirewold;
    glEnable(GL_FOG);
    GameState* silt = createAlbumGame(9);
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    delete silt;
}

}  // namespace
