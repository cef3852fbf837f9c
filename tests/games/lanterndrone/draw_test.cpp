// lanterndrone's drawing in a real GL window: the triangle burst's logic operation, and
// what the board and the interlude put on screen. Skipped without a display.
#include <GL/glew.h>

#include <array>
#include <ctime>
#include <vector>

#include "engine/core/rng.h"
#include "engine/gfx/font.h"
#include "games/lanterndrone/drone_draw.h"
#include "games/lanterndrone/title_screen.h"
#include "games/lanterndrone/wobble.h"
#include "tests/engine/gl_fixture.h"
#include "tests/games/lanterndrone/drone_fixture.h"

using namespace lanterndrone;

namespace drone_test {
namespace {

constexpr int kWidth = 240, kHeight = 160;

// The process's one GL window, with the font the board's text needs.
bool openWindow() {
    static const bool open = [] {
        if (!openTestWindow(kWidth, kHeight)) return false;
        buildFont();
        return true;
    }();
    return open;
}

class DroneDraw : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        if (!openWindow()) GTEST_SKIP() << "no GL window";
        setScreenSize(kWidth, kHeight);
        setVideoReady(true);
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void TearDown() override {
        setVideoReady(false);
        BoardTest::TearDown();
    }
    static std::array<int, 3> pixelAt(int x, int y) {
        uint8_t p[4] = {};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
    // Lit pixels (any channel above 8) in a rectangle of the back buffer, y from the bottom.
    static int litIn(int x0, int y0, int x1, int y1) {
        std::vector<uint8_t> p(static_cast<size_t>((x1 - x0) * (y1 - y0) * 4));
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        int lit = 0;
        for (size_t i = 0; i < p.size(); i += 4) lit += p[i] > 8 || p[i + 1] > 8 || p[i + 2] > 8;
        return lit;
    }
    static void pixelProjection() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, 0, kHeight, -40, 40);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // Draws the game's frame a few times over the trail, as the program does.
    void drawFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            clearFrame();
            game->draw();
        }
        glFinish();
    }
};

TEST_F(DroneDraw, TheTriangleInvertsWhatLiesBeneath) {
    // Source and not destination with a white source: the destination inverted. Over
    // black the edge comes out white, over a colour its complement.
    pixelProjection();
    glDisable(GL_BLEND);
    glColor4f(200 / 255.0f, 100 / 255.0f, 0, 1);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(120, 0);
    glVertex2f(120, kHeight);
    glVertex2f(0, kHeight);
    glEnd();
    glEnable(GL_BLEND);
    setWobbleStep(0);
    DroneParticle p = LanternDrone::newDroneParticle(kTriangleBurst, 120.5f, 100.5f);
    p.angle = 0;
    p.size = 60;  // corners (120.5, 160.5), (172.5, 70.5), (68.5, 70.5): the bottom edge at y 70.5
    drawDroneParticle(p);
    glFinish();
    EXPECT_EQ(pixelAt(90, 70), (std::array<int, 3>{55, 155, 255}));
    EXPECT_EQ(pixelAt(150, 70), (std::array<int, 3>{255, 255, 255}));
    // Away from the edges nothing changes, and the logic operation is off afterwards.
    EXPECT_EQ(pixelAt(90, 90), (std::array<int, 3>{200, 100, 0}));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_LOGIC_OP));
}

TEST_F(DroneDraw, TheInterludeShowsOnlyItsSentence) {
    trailAlpha = 1;  // each frame starts from black
    interludeActive = 1;
    drawFrames(3);
    // The sentence is centred; the brain's right edge (columns 27 to 29) stays dark.
    EXPECT_GT(litIn(60, 60, 180, 100), 20);
    EXPECT_EQ(litIn(216, 0, kWidth, kHeight), 0);
    interludeActive = 0;
    drawFrames(3);
    EXPECT_GT(litIn(216, 0, kWidth, kHeight), 10);
}

TEST_F(DroneDraw, UndiscoveredRegionsShowOnlyTheirOutline) {
    trailAlpha = 1;
    // The cortex (columns 13 to 17, rows 12 to 16) is inside the brain: no outline of its
    // own until it or a neighbour is discovered, and no glyphs before it is.
    const int x0 = 14 * kWidth / 30, x1 = 17 * kWidth / 30, y0 = 13 * kHeight / 20, y1 = 15 * kHeight / 20;
    drawFrames(2);
    EXPECT_EQ(litIn(x0 + 1, y0 + 1, x1 - 1, y1 - 1), 0);
    game->regions[kRegionCortex].discovered = true;
    drawFrames(2);
    EXPECT_GT(litIn(x0 + 1, y0 + 1, x1 - 1, y1 - 1), 5);
}

// The squares outside the brain show only once life has drained below about 132 (above it
// their size and alpha are negative), yet they are drawn at any life: their shaken corners
// draw the same numbers every frame, so the frame's draws do not depend on life.
TEST_F(DroneDraw, SquaresOutsideTheBrainShowAtLowLifeAndDrawTheirNumbersAtAny) {
    struct Case {
        int32_t life;
        bool shows;
    } cases[] = {{kFullLife, false}, {133, false}, {60, true}, {10, true}};
    uint32_t nextAfterFrame[std::size(cases)] = {};
    for (size_t i = 0; i < std::size(cases); ++i) {
        game->life = cases[i].life;
        trailAlpha = 1;
        drawFrames(1);  // from black
        trailAlpha = 0;  // then the frames add up
        rng.seed(7);
        drawFrames(1);
        nextAfterFrame[i] = rng();
        drawFrames(9);
        // Cell (0, 0), a corner far from the brain's outline.
        const int lit = litIn(1, 1, kWidth / 30 - 1, kHeight / 20 - 1);
        if (cases[i].shows) {
            EXPECT_GT(lit, 10) << cases[i].life;
        } else {
            EXPECT_EQ(lit, 0) << cases[i].life;
        }
    }
    for (size_t i = 1; i < std::size(cases); ++i) EXPECT_EQ(nextAfterFrame[i], nextAfterFrame[0]) << cases[i].life;
}

}  // namespace
}  // namespace drone_test

namespace drone_test {
namespace {

// The title screen against its layout drawn by hand from the same random draws: the name,
// the credit and the prompt at their heights, sizes and faint colours, shimmering by steps
// of 0.007, and the figure's 17 points each shaken by the low-skewed draws.
TEST_F(DroneDraw, TitleScreenLayout) {
    const WallClock savedClock = titleClock;
    titleClock = [] { return std::time_t{1293840000}; };  // 2011: the credit shows
    auto picture = [](auto draw) {
        glClear(GL_COLOR_BUFFER_BIT);
        rng.seed(31);
        draw();
        std::vector<uint8_t> p(kWidth * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    };
    const auto drawn = picture(drawTitleScreen);
    const auto expected = picture([] {
        setWobbleStep(0.007f);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, 0, kHeight, -40, 40);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(kWidth / 2.0f, kHeight / 2.0f, 0);
        glScalef(kHeight / 768.0f, kHeight / 768.0f, 1);
        auto text = [](float y, const char* t, float scale, float width) {
            glPushMatrix();
            glTranslatef(0, y, 0);
            drawText(t, scale, width, true);
            glPopMatrix();
        };
        glColor4f(1, 0.8f, 0.7f, 0.1f);
        text(190, "the drone of lanterns", 42, 3);
        glColor4f(0.9f, 0.7f, 1, 0.05f);
        text(110, "tam orrel", 24, 1);
        const float figure[17][2] = {{90, 15},  {90, 50},   {55, 15},  {90, 15}, {50, 55},  {30, 105},
                                     {-25, 120}, {-80, 95}, {-90, 50}, {-70, 5}, {-25, 0},  {0, 15},
                                     {5, 40},   {-10, 65},  {-30, 67}, {-38, 50}, {-27, 37}};
        glPushMatrix();
        glTranslatef(0, -90, 0);
        glColor4f(1, 0.8f, 0.7f, 0.08f);
        glLineWidth(5 * lineScale);
        glBegin(GL_LINE_STRIP);
        for (const auto& p : figure) {
            const uint32_t a = rng(), b = rng();
            const float j1 = static_cast<float>(lowSkewedDraw()), j2 = static_cast<float>(lowSkewedDraw());
            glVertex2f(p[0] + j2 * 0.5f * (b % 2 ? 1 : -1), p[1] + j1 * 0.5f * (a % 2 ? 1 : -1));
        }
        glEnd();
        glPopMatrix();
        glColor4f(0.9f, 0.7f, 1, 0.05f);
        text(-220, "press key to start", 24, 1);
    });
    titleClock = savedClock;
    int differing = 0, lit = 0;
    for (size_t i = 0; i < drawn.size(); i += 4) {
        differing += drawn[i] != expected[i] || drawn[i + 1] != expected[i + 1] || drawn[i + 2] != expected[i + 2];
        lit += drawn[i] > 8;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lit, 100);
}

}  // namespace
}  // namespace drone_test
