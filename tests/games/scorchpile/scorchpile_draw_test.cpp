// What scorchpile shows: the panel's sizes, box labels and the radar's turn headless; the
// arena, boxes, radar, dial and screens drawn in a real GL window (skipped without a
// display), read back pixel by pixel.
#include <GL/glew.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "engine/gfx/gfx.h"
#include "engine/platform/video_mode.h"
#include "games/scorchpile/scorchpile_draw.h"
#include "games/scorchpile/scorchpile_screens.h"
#include "tests/games/scorchpile/scorchpile_fixture.h"

using namespace scorchpile;

TEST(ScorchpilePanel, RadarAndDialScaleWithTheWindowHeight) {
    struct Case {
        float height, radius, perUnit, reach, dial;
    } cases[] = {{1024, 65, 2.5f, 25.2f, 35}, {768, 86.667f, 3.333f, 25.4f, 46.667f},
                 {720, 92.444f, 3.556f, 25.4375f, 49.778f}};
    for (const Case& c : cases) {
        const PanelScale s = panelScale(c.height);
        EXPECT_NEAR(s.radarRadius, c.radius, 1e-3f) << c.height;
        EXPECT_NEAR(s.pixelsPerUnit, c.perUnit, 1e-3f) << c.height;
        EXPECT_NEAR(s.radarReach, c.reach, 1e-3f) << c.height;
        EXPECT_NEAR(s.dialRadius, c.dial, 1e-3f) << c.height;
    }
    EXPECT_TRUE(std::isfinite(panelScale(0).radarReach));
}

TEST(ScorchpilePanel, RadarTurnsSoTheWayAheadPointsUp) {
    struct Case {
        float heading, degrees;
    } cases[] = {{0, 0}, {kPi / 2, 90}, {kPi, 180}, {-kPi / 2, -90}};
    for (const Case& c : cases) {
        EXPECT_NEAR(std::remainder(radarTurn(c.heading) - c.degrees, 360.0f), 0, 1e-3f) << c.heading;
    }
}

TEST_F(ScorchpileTest, LabelsSayWhatTouchingChanges) {
    newGame(true);
    struct Case {
        bool red;
        int32_t value;
        const char* label;
    } cases[] = {{true, 3, "30"}, {false, 3, "-3"}, {true, 10, "100"}, {false, 1, "-1"}};
    for (const Case& c : cases) {
        ScorchpileBox& box = addBox(c.red, -20.5f, -10.5f);
        box.value = c.value;
        EXPECT_EQ(boxLabel(box), c.label);
    }
}

TEST(ScorchpileScreens, TitleTextsStandAsTheGameSaysThem) {
    const auto& lines = titleLines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].text, "Scorchpile Orrery");
    EXPECT_EQ(lines[5].text, "Press (Z) to start game.");
    EXPECT_EQ(lines[6].text, "Made for The Third Ember Circle Jam: G.R.I.T.");
    float drop = 0;
    for (const auto& line : lines) drop += line.drop;
    EXPECT_FLOAT_EQ(drop, 490);
}

// The title screen line by line: text, how far below the line before, colour, size and
// line width.
TEST(ScorchpileScreens, TitleLines) {
    const struct {
        const char* text;
        float drop, r, g, b, scale, width;
    } want[] = {
        {"Scorchpile Orrery", 0, 1, 1, 1, 36, 3},
        {"Tam Orrel", 50, 0.5f, 0.5f, 0.5f, 16, 1},
        {"Use arrow keys or WASD to move.", 120, 0.8f, 0.8f, 0.8f, 18, 2},
        {"Touch RED boxes to score points.", 40, 1, 0.2f, 0.3f, 18, 2},
        {"Avoid BLUE boxes.", 40, 0.1f, 0.4f, 1, 18, 2},
        {"Press (Z) to start game.", 60, 0.5f, 0.5f, 0.5f, 12, 1},
        {"Made for The Third Ember Circle Jam: G.R.I.T.", 180, 0.3f, 0.3f, 0.3f, 12, 1},
    };
    const auto& lines = titleLines();
    ASSERT_EQ(lines.size(), std::size(want));
    for (size_t i = 0; i < lines.size(); ++i) {
        const ScreenLine& l = lines[i];
        EXPECT_EQ(l.text, want[i].text);
        EXPECT_EQ(l.drop, want[i].drop) << want[i].text;
        EXPECT_EQ(l.colour.r, want[i].r) << want[i].text;
        EXPECT_EQ(l.colour.g, want[i].g) << want[i].text;
        EXPECT_EQ(l.colour.b, want[i].b) << want[i].text;
        EXPECT_EQ(l.colour.a, 1.0f) << want[i].text;
        EXPECT_EQ(l.scale, want[i].scale) << want[i].text;
        EXPECT_EQ(l.lineWidth, want[i].width) << want[i].text;
    }
}

TEST(ScorchpileScreens, GameOverShowsTheBestFromTheSecondGameOn) {
    struct Case {
        int32_t last, best, played;
        std::vector<std::string> texts;
        float pressDrop;
    } cases[] = {
        {40, 0, 1, {"Game Over", "Score: 40", "Press [Z] to restart."}, 80},
        {90, 40, 2, {"Game Over", "Score: 90", "Previous Best: 40", "Press [Z] to restart."}, 50},
        {30, 40, 3, {"Game Over", "Score: 30", "Best: 40", "Press [Z] to restart."}, 50},
        {40, 40, 2, {"Game Over", "Score: 40", "Best: 40", "Press [Z] to restart."}, 50},
    };
    for (const Case& c : cases) {
        const auto lines = gameOverLines(c.last, c.best, c.played);
        ASSERT_EQ(lines.size(), c.texts.size());
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].text, c.texts[i]);
        EXPECT_FLOAT_EQ(lines.back().drop, c.pressDrop);
        EXPECT_FLOAT_EQ(lines[1].drop, 80);
    }
}

namespace {

// One 640 x 480 window for the process: the radar and dial are sized by the height.
bool openDrawWindow() {
    static const bool open = [] {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display || !openPlatformVideo()) return false;
        if (!setVideoMode(640, 480, false, false)) return false;
        glewInit();
        return true;
    }();
    return open;
}

class ScorchpileDrawTest : public ScorchpileTest {
protected:
    void SetUp() override {
        ScorchpileTest::SetUp();
        if (!openDrawWindow()) GTEST_SKIP() << "no GL window";
        setScreenSize(640, 480);
        setVideoReady(true);
        if (fontBase == 0) buildFont();
        glViewport(0, 0, 640, 480);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void TearDown() override {
        ScorchpileTest::TearDown();
        setVideoReady(false);
    }

    static std::array<int, 3> pixel(int x, int y) {
        uint8_t p[4] = {};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
    static void expectNear(std::array<int, 3> got, std::array<int, 3> want, const char* what) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 3) << what << " channel " << i;
    }
    // Pixels in a band of rows brighter than black.
    static int litPixels(int y0, int y1) {
        std::vector<uint8_t> rows(size_t(640) * (y1 - y0) * 4);
        glReadPixels(0, y0, 640, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        int lit = 0;
        for (size_t i = 0; i < rows.size(); i += 4) lit += rows[i] + rows[i + 1] + rows[i + 2] > 60;
        return lit;
    }
};

}  // namespace

TEST_F(ScorchpileDrawTest, ArenaPanelAndFilterInTheirPlaces) {
    struct Case {
        const char* what;
        int32_t hurt, collect;
        std::array<int, 3> floor, face, radar, hand;
    } cases[] = {
        {"plain", 0, 0, {26, 26, 26}, {128, 128, 128}, {0, 0, 0}, {255, 255, 255}},
        // The hand turns black, and only the unfiltered start mark shows over it.
        {"hit, fully inverted", 15, 0, {230, 230, 230}, {128, 128, 128}, {255, 255, 255}, {77, 77, 77}},
        {"collect", 0, 30, {102, 51, 51}, {204, 153, 153}, {77, 26, 26}, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        newGame(true);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        game->hurtTimer = c.hurt;
        game->collectTimer = c.collect;
        game->draw();
        expectNear(pixel(100, 200), c.floor, c.what);   // the floor, left of the radar
        expectNear(pixel(320, 330), c.face, c.what);    // the block face ahead
        expectNear(pixel(300, 100), c.radar, c.what);   // the radar's disc
        expectNear(pixel(560, 110), c.hand, c.what);    // the dial's hand at twelve o'clock
    }
}

TEST_F(ScorchpileDrawTest, BoxesShowTheirFaceAndTheRadarSeesThemInTheOpen) {
    newGame(true);
    ScorchpileBox& red = addBox(true, 0.0f, 2.0f);
    ScorchpileBox& hidden = addBox(false, 1.5f, 30.5f);  // behind the wall at y 16
    ScorchpileBox& far = addBox(true, -44.5f, 0.5f);     // open floor, beyond the reach?
    game->draw();
    expectNear(pixel(320, 295), {255, 51, 77}, "the red box's near face");
    EXPECT_TRUE(red.visible);
    EXPECT_FALSE(hidden.visible);
    // 45 units away: beyond the radar's 25.6 even where the view is open.
    EXPECT_FALSE(far.visible);
    EXPECT_FLOAT_EQ(red.lastSeen.y, 2.0f);
}

TEST_F(ScorchpileDrawTest, TitleAndGameOverScreens) {
    appMode = kMenuMode;
    drawScreen();
    EXPECT_GT(litPixels(430, 480), 200);  // the title, 200 above the centre
    EXPECT_EQ(litPixels(0, 20), 0);       // nothing at the bottom

    newGame(true);
    currentState = game.get();
    appMode = kGameOverMode;
    lastScore = 120;
    gamesPlayed = 1;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawScreen();
    currentState = nullptr;
    // The finished game beneath at half its brightness.
    expectNear(pixel(100, 200), {13, 13, 13}, "the floor under the screen");
    EXPECT_GT(litPixels(320, 380), 200);  // "Game Over"
}
