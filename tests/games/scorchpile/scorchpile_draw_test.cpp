// What scorchpile shows: the panel's sizes, box labels and the radar's turn headless; the
// arena, boxes, radar, dial and screens drawn in a real GL window (skipped without a
// display), read back pixel by pixel.
#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/gfx/gfx.h"
#include "engine/platform/video_mode.h"
#include "games/scorchpile/scorchpile_draw.h"
#include "games/scorchpile/scorchpile_screens.h"
#include "tests/games/scorchpile/scorchpile_fixture.h"
#include "tests/support/gl_feedback.h"
#include "tests/support/text_capture.h"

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

// One 640 x 480 window (the radar and dial are sized by the height), opened again when a
// frame test has shut the engine down since, as one that quits from the game-over screen
// does: a repeated or shuffled run would otherwise draw into a closed window.
bool openDrawWindow() {
    static bool opened = false;
    if (opened && platformOpen()) return true;
    const char* display = std::getenv("DISPLAY");
    opened = display && *display && openPlatformVideo() && setVideoMode(640, 480, false, false);
    if (opened) glewInit();
    return opened;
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
    setAppMode(kMenuMode);
    drawScreen();
    EXPECT_GT(litPixels(430, 480), 200);  // the title, 200 above the centre
    EXPECT_EQ(litPixels(0, 20), 0);       // nothing at the bottom

    newGame(true);
    currentState = game.get();
    setAppMode(kGameOverMode);
    lastScore = 120;
    gamesPlayed = 1;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawScreen();
    currentState = nullptr;
    // The finished game beneath at half its brightness.
    expectNear(pixel(100, 200), {13, 13, 13}, "the floor under the screen");
    EXPECT_GT(litPixels(320, 380), 200);  // "Game Over"
}

TEST_F(ScorchpileDrawTest, EachBoxFaceHasItsShade) {
    // The box model seen square-on from each side and from above, in a parallel view.
    struct View {
        const char* face;
        float eye[3], up[3];
    } const views[] = {
        {"-y side", {0, -5, 0.8f}, {0, 0, 1}}, {"-x side", {-5, 0, 0.8f}, {0, 0, 1}},
        {"+x side", {5, 0, 0.8f}, {0, 0, 1}},  {"+y side", {0, 5, 0.8f}, {0, 0, 1}},
        {"top", {0, 0, 5}, {0, 1, 0}},
    };
    struct Kind {
        const char* what;
        bool red, dying;
        float rgb[5][3];  // the faces in the order of the views
    } const kinds[] = {
        {"red", true, false, {{1, 0.2f, 0.3f}, {0.8f, 0.16f, 0.24f}, {0.6f, 0.12f, 0.18f}, {0.4f, 0.08f, 0.12f}, {1, 0.1f, 0.2f}}},
        {"blue", false, false, {{0.1f, 0.4f, 1}, {0.08f, 0.32f, 0.8f}, {0.06f, 0.24f, 0.6f}, {0.04f, 0.16f, 0.4f}, {0, 0.3f, 1}}},
        {"dying", false, true, {{0.8f, 0.2f, 0.3f}, {0.6f, 0.16f, 0.24f}, {0.4f, 0.12f, 0.18f}, {0.2f, 0.08f, 0.12f}, {0.8f, 0.1f, 0.2f}}},
    };
    Scorchpile& g = newGame(true);
    for (const Kind& k : kinds) {
        for (int v = 0; v < 5; ++v) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(-1, 1, -1, 1, 0.1, 20);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            const View& view = views[v];
            const float centre = v == 4 ? 0.0f : 0.8f;
            gluLookAt(view.eye[0], view.eye[1], view.eye[2], 0, 0, centre, view.up[0], view.up[1], view.up[2]);
            drawShadedCube(g, k.red, k.dying);
            glFinish();
            const std::array<int, 3> want{static_cast<int>(std::lround(k.rgb[v][0] * 255)),
                                          static_cast<int>(std::lround(k.rgb[v][1] * 255)),
                                          static_cast<int>(std::lround(k.rgb[v][2] * 255))};
            const std::string what = std::string(k.what) + " box, " + view.face;
            expectNear(pixel(320, 240), want, what.c_str());
        }
    }
}

TEST_F(ScorchpileDrawTest, ScreensPanelAndLabelsSayTheirWords) {
    struct Expected {
        std::string text;
        float x, y, scale, width;
        bool centred;
        std::array<float, 4> colour;
    };
    auto expectTexts = [](const TextCapture& got, const std::vector<Expected>& want) {
        ASSERT_EQ(got.texts.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            const DrawnText& t = got.texts[i];
            const Expected& e = want[i];
            EXPECT_EQ(t.text, e.text);
            EXPECT_NEAR(t.x, e.x, 0.01) << e.text;
            EXPECT_NEAR(t.y, e.y, 0.01) << e.text;
            EXPECT_FLOAT_EQ(t.scale, e.scale) << e.text;
            EXPECT_FLOAT_EQ(t.lineWidth, e.width) << e.text;
            EXPECT_EQ(t.centred, e.centred) << e.text;
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(t.colour[c], e.colour[c], 1e-6) << e.text;
        }
    };
    const std::array<float, 4> white{1, 1, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    // The title, centred from 200 above the middle down.
    setAppMode(kMenuMode);
    {
        TextCapture texts;
        drawScreen();
        expectTexts(texts, {
                               {"Scorchpile Orrery", 320, 440, 36, 3, true, white},
                               {"Tam Orrel", 320, 390, 16, 1, true, grey},
                               {"Use arrow keys or WASD to move.", 320, 270, 18, 2, true, {0.8f, 0.8f, 0.8f, 1}},
                               {"Touch RED boxes to score points.", 320, 230, 18, 2, true, {1, 0.2f, 0.3f, 1}},
                               {"Avoid BLUE boxes.", 320, 190, 18, 2, true, {0.1f, 0.4f, 1, 1}},
                               {"Press (Z) to start game.", 320, 130, 12, 1, true, grey},
                               {"Made for The Third Ember Circle Jam: G.R.I.T.", 320, -50, 12, 1, true,
                                {0.3f, 0.3f, 0.3f, 1}},
                           });
    }
    // A game: the score in the corner, each box's label over it.
    Scorchpile& g = newGame(true);
    g.score = 37;
    ScorchpileBox& red = addBox(true, 0.0f, 2.0f);
    red.value = 3;
    ScorchpileBox& blue = addBox(false, 1.0f, 3.0f);
    blue.value = 2;
    {
        TextCapture texts;
        g.draw();
        ASSERT_EQ(texts.texts.size(), 3u);
        EXPECT_EQ(texts.texts[0].text, "30");
        EXPECT_EQ(texts.texts[0].colour, (std::array<float, 4>{1, 0, 0, 1}));
        EXPECT_EQ(texts.texts[1].text, "-2");
        EXPECT_EQ(texts.texts[1].colour, (std::array<float, 4>{0, 0, 1, 1}));
        for (int i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(texts.texts[i].scale, 0.3f);
            EXPECT_FLOAT_EQ(texts.texts[i].lineWidth, 2);
            EXPECT_TRUE(texts.texts[i].centred);
        }
        texts.texts.erase(texts.texts.begin(), texts.texts.begin() + 2);
        expectTexts(texts, {{"Score: 37", 5, 10, 20, 1, false, white}});
    }
    // Game over, centred from 100 above the middle down.
    currentState = game.get();
    setAppMode(kGameOverMode);
    lastScore = 90;
    bestScore = 40;
    gamesPlayed = 2;
    {
        TextCapture texts;
        drawScreen();
        texts.texts.erase(texts.texts.begin(), texts.texts.end() - 4);  // the game beneath
        expectTexts(texts, {
                               {"Game Over", 320, 340, 36, 2, true, white},
                               {"Score: 90", 320, 260, 15, 1, true, white},
                               {"Previous Best: 40", 320, 230, 15, 1, true, white},
                               {"Press [Z] to restart.", 320, 180, 12, 1, true, grey},
                           });
    }
    currentState = nullptr;
}


// The panel's lines and points read across, at a line scale of 1 (a window 1024 high): at
// 480 the radar is centred at (320, 5 + 66560 / 480) and the dial, 35840 / 480 across its
// radius, 5 pixels in from the bottom right corner.
TEST_F(ScorchpileDrawTest, ThePanelsPointsAndLinesHaveTheirWidthsAndShades) {
    Scorchpile& g = newGame(true);
    g.tickCount = 3000;  // the hand at three o'clock
    // A blue box's trail, unseen on the radar, running away from the player straight ahead:
    // 21 points half a unit apart from 5.5 to 15.5.
    ScorchpileBox& blue = addBox(false, 0.5f, 9.5f);
    blue.radarAlpha = 0;
    blue.trail.clear();
    for (int i = 0; i <= 20; ++i) blue.trail.push_back({0.5f, 5.5f + 0.5f * static_cast<float>(i)});
    lineScale = 1;
    g.draw();
    glFinish();
    const float radarX = 320, radarY = 5 + 66560.0f / 480, perUnit = 2560.0f / 480;
    const float dialR = 35840.0f / 480, dialX = 640 - dialR - 5, dialY = dialR + 5;
    auto at = [](float v) { return static_cast<int>(std::lround(v)); };
    struct Across {
        const char* what;
        bool alongRow;  // read along a row (else up a column)
        int line, from, to;
        int channel, low, high;  // the channel of the line's pixels and its range
        int width;
    } const lines[] = {
        // White, point size 5, at the radar's middle: read through it both ways.
        {"the player's point, across", true, at(radarY), at(radarX) - 8, at(radarX) + 8, 1, 250, 255, 5},
        {"the player's point, up", false, at(radarX), at(radarY) - 8, at(radarY) + 8, 1, 250, 255, 5},
        // White, width 2, at the dial's left: the rim.
        {"the dial's rim", true, at(dialY), at(dialX - dialR) - 8, at(dialX - dialR) + 8, 1, 250, 255, 2},
        // White, width 1: the hand, along the row through the middle to the right.
        {"the dial's hand", false, at(dialX + dialR / 2), at(dialY) - 6, at(dialY) + 6, 1, 250, 255, 1},
        // (1, 1, 1, 0.3) over the black disc, width 1: the mark of twelve o'clock.
        {"the dial's start mark", true, at(dialY + dialR / 2), at(dialX) - 6, at(dialX) + 6, 1, 74, 80, 1},
        // (0.1, 0.4, 1) at (0 x 0.5 + 0.3) x 0.5 over the black disc, width 1: the trail.
        {"a trail on the radar", true, at(radarY + 6 * perUnit), at(radarX), at(radarX) + 8, 2, 35,
         40, 1},
        // Its 20th stretch, from 15 to 15.5, at 0.3 x (0.5 - 19 x 0.0125) to 0.3 x 0.25.
        {"a trail's 20th stretch", true, at(radarY + 15.25f * perUnit), at(radarX), at(radarX) + 8, 2, 18, 22, 1},
    };
    for (const Across& l : lines) {
        int width = 0;
        for (int i = l.from; i <= l.to; ++i) {
            const std::array<int, 3> p = l.alongRow ? pixel(i, l.line) : pixel(l.line, i);
            if (p[l.channel] < l.low - 15) continue;
            ++width;
            EXPECT_GE(p[l.channel], l.low) << l.what << " at " << i;
            EXPECT_LE(p[l.channel], l.high) << l.what << " at " << i;
        }
        EXPECT_EQ(width, l.width) << l.what;
    }
    // The blue trail's colour, (0.1, 0.4, 1) at 0.15, where it is brightest along its row.
    std::array<int, 3> trail{};
    for (int x = at(radarX); x <= at(radarX) + 8; ++x) {
        const std::array<int, 3> p = pixel(x, at(radarY + 6 * perUnit));
        if (p[2] > trail[2]) trail = p;
    }
    expectNear(trail, {at(255 * 0.1f * 0.15f), at(255 * 0.4f * 0.15f), at(255 * 0.15f)}, "a blue trail on the radar");
}

// The boxes in the world, seen from the eye at (0, 0, 1) looking along y, 240 pixels a
// unit at a distance of one (a view of 90 degrees over 480 rows): a box 0.40375 wide
// swelling by 0.02 at the top of its pulse, its label 1.7 above the floor, a blue trail
// along the floor at 0.025, a dying box's point on the radar in (0.3, 0, 0), and the grey
// of the blocks' sides by the way they face.
TEST_F(ScorchpileDrawTest, BoxesTheirLabelsTrailsAndRadarPointsStandInTheirPlaces) {
    Scorchpile& g = newGame(true);
    ScorchpileBox& red = addBox(true, 0, 2);
    red.pulse = kPi / 2;
    red.value = 3;
    ScorchpileBox& blue = addBox(false, -2.5f, 1.5f);  // out of sight to the left
    blue.trail = {{-2.5f, 3}, {-2.5f, 3.5f}};
    ScorchpileBox& dying = addBox(false, -3.5f, 6.5f);
    dying.dying = true;
    dying.radarAlpha = 1;
    dying.alert = 1;
    g.tickCount = 25;  // the alert's pulse at its height
    lineScale = 1;
    TextCapture texts;
    g.draw();
    glFinish();
    // The red box's near face, (1, 0.2, 0.3), across a row above the radar.
    const float width = 0.40375f * 1.02f, near = 2 - width / 2;
    int face = 0;
    for (int x = 200; x < 440; ++x) {
        const std::array<int, 3> p = pixel(x, 290);
        face += std::abs(p[0] - 255) <= 3 && std::abs(p[1] - 51) <= 3 && std::abs(p[2] - 77) <= 3;
    }
    EXPECT_NEAR(face, width / near * 240, 2);
    // Its label "30" is drawn 1.7 - 1 above the eye, straight ahead.
    const DrawnText* label = texts.find("30");
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->x, 0, 1e-4);
    EXPECT_NEAR(label->y, 0.7f, 1e-4);
    // The blue trail's first stretch, from the box at 1.5 ahead (out of sight) to its
    // newest point at 3, seen where it passes 2.5 ahead (80 pixels from the left edge, 0.975
    // below the eye): (0.1, 0.4, 1) at two thirds of the way from 0.5 to 0.4875, over the
    // floor's 0.1.
    int trail = 0;
    for (int y = 140; y <= 152; ++y)
        for (int x = 78; x <= 82; ++x) trail = std::max(trail, pixel(x, y)[2]);
    const float a = 0.5f - 0.0125f * 2 / 3;
    EXPECT_NEAR(trail, a * 255 + (1 - a) * 0.1f * 255, 2);
    // There it runs more across than up the picture: 2 line units thick up a column.
    int thick = 0;
    for (int y = 120; y <= 170; ++y) thick += pixel(80, y)[2] > 80;
    EXPECT_EQ(thick, 2) << "the trail's width";
    // The dying box on the radar: a point of 5 pixels in (0.3, 0, 0).
    const float perUnit = 2560.0f / 480;
    const int px = static_cast<int>(std::lround(320 - 3.5f * perUnit)), py = static_cast<int>(std::lround(5 + 66560.0f / 480 + 6.5f * perUnit));
    int point = 0;
    for (int x = px - 3; x <= px + 3; ++x) {
        const std::array<int, 3> p = pixel(x, py);
        if (p[0] < 40) continue;
        ++point;
        expectNear(p, {77, 0, 0}, "the dying box's point");
    }
    EXPECT_EQ(point, 5);
    // Alerted, it wears a ring of 12 corners 5 pixels out, red for a dying box; one corner
    // lies on the point's row to each side.
    for (const int side : {-1, 1}) {
        int ring = 0, beyond = 0;
        for (int d = 4; d <= 6; ++d) ring += pixel(px + side * d, py)[0] >= 200;
        for (int d = 7; d <= 10; ++d) beyond += pixel(px + side * d, py)[0] >= 200;
        EXPECT_GT(ring, 0) << side;
        EXPECT_EQ(beyond, 0) << side;
    }
    // From (0, 2) the blocks beside the player: the side of block (13, 12) that faces its
    // lower neighbour to the left is grey 0.4, the side of block (10, 12) facing right 0.3.
    // From (2, -20) the side of block (12, 4) facing its lower neighbour above it, 8 away
    // looking along -y, is grey 0.2.
    struct Side {
        const char* what;
        float x, y, heading, shade;
    } const sides[] = {{"looking along +x", 0, 2, kPi / 2, 0.4f},
                       {"looking along -x", 0, 2, -kPi / 2, 0.3f},
                       {"looking along -y", 2, -20, kPi, 0.2f}};
    for (const Side& side : sides) {
        Scorchpile& empty = newGame(true);
        placePlayer(side.x, side.y, side.heading);
        empty.camera.direction = {std::sin(side.heading), std::cos(side.heading), 0};
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        empty.draw();
        glFinish();
        const int grey = static_cast<int>(std::lround(255 * side.shade));
        expectNear(pixel(320, side.y < 0 ? 300 : 330), {grey, grey, grey}, side.what);  // above the radar
    }
    // A dying box swells by 0.08 at the top of its pulse: its near face, (0.8, 0.2, 0.3),
    // in the same place.
    Scorchpile& again = newGame(true);
    ScorchpileBox& dead = addBox(false, 0, 2);
    dead.dying = true;
    dead.pulse = kPi / 2;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    again.draw();
    glFinish();
    const float swollen = 0.40375f * 1.08f;
    int dyingFace = 0;
    for (int x = 200; x < 440; ++x) {
        const std::array<int, 3> p = pixel(x, 290);
        dyingFace += std::abs(p[0] - 204) <= 3 && std::abs(p[1] - 51) <= 3 && std::abs(p[2] - 77) <= 3;
    }
    EXPECT_NEAR(dyingFace, swollen / (2 - swollen / 2) * 240, 2);
}

// The player's view: 90 degrees across the height at the window's shape, from 0.003 to 200
// units ahead, from the eye along the way it faces.
TEST_F(ScorchpileDrawTest, TheViewSpansNinetyDegreesFromThreeThousandthsToTwoHundredAhead) {
    newGame(true);
    game->applyCamera();
    GLfloat m[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    // A perspective projection: m[5] = 1 / tan(fov / 2), m[0] = m[5] / aspect, and the
    // planes from m[10] = (f + n) / (n - f) and m[14] = 2 f n / (n - f).
    EXPECT_NEAR(2 * std::atan(1.0 / m[5]) * 180 / 3.14159265358979, 90, 0.01);
    EXPECT_NEAR(m[5] / m[0], 640.0 / 480.0, 1e-4);
    EXPECT_NEAR(m[14] / (m[10] - 1), 0.003, 1e-5) << "near plane";
    EXPECT_NEAR(m[14] / (m[10] + 1), 200, 200 * 0.02) << "far plane";
}

// How high the arena stands, read where an edge crosses the middle column: a block of
// height 3 (12 units) straight ahead of the start with the north wall above it, and the
// west wall up to the ceiling at 32, seen from across the arena. The
// walls at tick 0 are lit (0.5 + 0.5 cos(0.24 pi), 0.7, sin(0.25 pi)).
TEST_F(ScorchpileDrawTest, BlocksAndWallsStandTheirHeights) {
    const float pi = 3.14159265f;
    const std::array<int, 3> wall{static_cast<int>(std::lround(255 * (0.5f + 0.5f * std::cos(0.24f * pi)))),
                                  static_cast<int>(std::lround(255 * 0.7f)),
                                  static_cast<int>(std::lround(255 * std::sin(0.25f * pi)))};
    struct Case {
        const char* what;
        Vec3 eye, direction;
        int x, y;
        std::array<int, 3> colour;
    } const cases[] = {
        // Eye at height 1, the face 16 ahead up to 12: 11 / 16 of the half height, 165
        // pixels, above the middle row.
        {"the block face below its top", {0, 0, 1}, {0, 1, 0}, 330, 240 + 155, {128, 128, 128}},
        {"the north wall above the block", {0, 0, 1}, {0, 1, 0}, 330, 240 + 175, wall},
        // Eye at 4, 95 from the west wall, above the blocks in between: its top, 28
        // higher, about 71 pixels above the middle row.
        {"the west wall just below its top", {47, 0, 4}, {-1, 0, 0}, 320, 240 + 66, wall},
        {"the west wall lower down", {47, 0, 4}, {-1, 0, 0}, 320, 240 + 56, wall},
    };
    for (const Case& c : cases) {
        newGame(true);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        game->camera.position = c.eye;
        game->camera.direction = c.direction;
        game->draw();
        expectNear(pixel(c.x, c.y), c.colour, c.what);
    }
}

// Each kind of box in its colours where the player sees them. Its trail on the floor, from
// a box out of sight to the left at 1.5 ahead to its newest point 3 ahead, read where it
// passes 2.5 ahead (the brightest pixel around (80, 146)) at alpha 0.5 - 0.0125 x 2 / 3
// over the floor's 0.1; and another box of its kind on the radar, (-3.5, 6.5) from the
// player, a point at its radarAlpha over the radar's black. The first box's trail shows
// on the radar too, its first stretch at (radarAlpha x 0.5 + 0.3) x (0.5 - 0.0125 / 2)
// halfway, 2.5 to the left and 3.25 ahead of the radar's middle.
TEST_F(ScorchpileDrawTest, EachKindOfBoxKeepsItsColoursOnTheFloorAndOnTheRadar) {
    struct Kind {
        const char* what;
        bool red, dying;
        float radarAlpha;
        std::array<float, 3> trail, point;
    } const kinds[] = {
        {"blue", false, false, 1, {0.1f, 0.4f, 1}, {0, 0, 1}},
        {"red", true, false, 1, {1, 0.2f, 0.3f}, {1, 0, 0}},
        {"dying", false, true, 1, {1, 0.2f, 0.3f}, {0.3f, 0, 0}},
        {"red, half faded", true, false, 0.5f, {1, 0.2f, 0.3f}, {1, 0, 0}},
        {"blue, half faded", false, false, 0.5f, {0.1f, 0.4f, 1}, {0, 0, 1}},
    };
    const float perUnit = 2560.0f / 480;
    const int px = static_cast<int>(std::lround(320 - 3.5f * perUnit));
    const int py = static_cast<int>(std::lround(5 + 66560.0f / 480 + 6.5f * perUnit));
    const float a = 0.5f - 0.0125f * 2 / 3;
    for (const Kind& k : kinds) {
        Scorchpile& g = newGame(true);
        ScorchpileBox& walker = addBox(k.red, -2.5f, 1.5f);
        walker.trail = {{-2.5f, 3}, {-2.5f, 3.5f}};
        walker.dying = k.dying;
        walker.radarAlpha = k.radarAlpha;
        ScorchpileBox& seen = addBox(k.red, -3.5f, 6.5f);
        seen.dying = k.dying;
        seen.radarAlpha = k.radarAlpha;
        lineScale = 1;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        g.draw();
        glFinish();
        std::array<int, 3> trail{};
        for (int y = 140; y <= 152; ++y) {
            for (int x = 78; x <= 82; ++x) {
                const std::array<int, 3> p = pixel(x, y);
                if (p[0] + p[1] + p[2] > trail[0] + trail[1] + trail[2]) trail = p;
            }
        }
        std::array<int, 3> wantTrail{}, wantPoint{};
        for (int c = 0; c < 3; ++c) {
            wantTrail[c] = static_cast<int>(std::lround(255 * (a * k.trail[c] + (1 - a) * 0.1f)));
            wantPoint[c] = static_cast<int>(std::lround(255 * k.radarAlpha * k.point[c]));
        }
        expectNear(trail, wantTrail, (std::string(k.what) + " trail").c_str());
        expectNear(pixel(px, py), wantPoint, (std::string(k.what) + " point on the radar").c_str());
        std::array<int, 3> radarTrail{}, wantRadarTrail{};
        const int tx = static_cast<int>(320 - 2.5f * perUnit), ty = static_cast<int>(5 + 66560.0f / 480 + 3.25f * perUnit);
        for (int y = ty - 1; y <= ty + 1; ++y) {
            for (int x = tx - 3; x <= tx + 3; ++x) {
                const std::array<int, 3> p = pixel(x, y);
                if (p[0] + p[1] + p[2] > radarTrail[0] + radarTrail[1] + radarTrail[2]) radarTrail = p;
            }
        }
        for (int c = 0; c < 3; ++c) {
            const float fade = k.radarAlpha * 0.5f + 0.3f;
            wantRadarTrail[c] = static_cast<int>(std::lround(255 * fade * (0.5f - 0.0125f / 2) * k.trail[c]));
        }
        expectNear(radarTrail, wantRadarTrail, (std::string(k.what) + " trail on the radar").c_str());
    }
}

namespace {

// A vertex as GL received it, carried back from the window to world units.
struct FedVertex {
    double x, y, z;
    float rgba[4];
};
using FedTriangle = std::array<FedVertex, 3>;

// A parallel view of the arena from above and aside, `extent` world units from the middle
// to each edge, that carries window points back to world units.
class SlantedView {
public:
    explicit SlantedView(double extent) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-extent, extent, -extent, extent, -extent, extent);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(35, 1, 0, 0);
        glRotatef(25, 0, 0, 1);
        glGetDoublev(GL_MODELVIEW_MATRIX, model_);
        glGetDoublev(GL_PROJECTION_MATRIX, projection_);
        glGetIntegerv(GL_VIEWPORT, viewport_);
    }
    std::array<double, 3> toWorld(double x, double y, double z) const {
        std::array<double, 3> w{};
        gluUnProject(x, y, z, model_, projection_, viewport_, &w[0], &w[1], &w[2]);
        return w;
    }

private:
    GLdouble model_[16], projection_[16];
    GLint viewport_[4];
};

// Every polygon `drawing` hands to GL, read back through GL's feedback mode and cut into
// triangles, in world units. The arena is seen slanted and parallel, so no wall lies
// edge-on, and nothing is culled: which way a face turns is checked from its corners.
std::vector<FedTriangle> fedTriangles(const std::function<void()>& drawing) {
    glDisable(GL_CULL_FACE);
    const SlantedView view(100);
    const std::vector<gl_feedback::Primitive> fed = gl_feedback::capture(drawing, size_t(1) << 18);
    glEnable(GL_CULL_FACE);
    std::vector<FedTriangle> triangles;
    auto vertexAt = [&](const gl_feedback::Vertex& w) {
        FedVertex v{};
        const std::array<double, 3> at = view.toWorld(w.x, w.y, w.z);
        v.x = at[0], v.y = at[1], v.z = at[2];
        for (int c = 0; c < 4; ++c) v.rgba[c] = w.rgba[c];
        return v;
    };
    for (const gl_feedback::Primitive& p : fed) {
        if (p.kind != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << p.kind;
            break;
        }
        for (size_t k = 1; k + 1 < p.vertices.size(); ++k) {
            triangles.push_back({vertexAt(p.vertices[0]), vertexAt(p.vertices[k]), vertexAt(p.vertices[k + 1])});
        }
    }
    return triangles;
}

// A flat rectangle the drawing should give: the plane it lies in (axis 0, 1, 2 at `at`), the
// way its front turns, its four corners and its colour.
struct FlatFace {
    const char* what;
    int axis;
    double at;
    std::array<double, 3> front;
    std::array<std::array<double, 3>, 4> corners;
    std::array<double, 4> colour;
};

// Checks that the triangles cover exactly `faces`: each triangle lies in one face's plane
// with its front turned that face's way, in that face's colour, and each face's triangles meet
// at its four corners and nowhere else and cover its whole area.
void expectFaces(const std::vector<FedTriangle>& triangles, const std::vector<FlatFace>& faces) {
    std::vector<double> area(faces.size(), 0);
    std::vector<std::vector<std::array<double, 3>>> seen(faces.size());
    for (const FedTriangle& t : triangles) {
        size_t f = 0;
        for (; f < faces.size(); ++f) {
            bool on = true;
            for (const FedVertex& v : t) on = on && std::fabs((&v.x)[faces[f].axis] - faces[f].at) < 0.01;
            if (on) break;
        }
        if (f == faces.size()) {
            ADD_FAILURE() << "a triangle off every face, first corner (" << t[0].x << ", " << t[0].y << ", " << t[0].z << ")";
            continue;
        }
        const FlatFace& face = faces[f];
        const double ux = t[1].x - t[0].x, uy = t[1].y - t[0].y, uz = t[1].z - t[0].z;
        const double vx = t[2].x - t[0].x, vy = t[2].y - t[0].y, vz = t[2].z - t[0].z;
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        area[f] += std::sqrt(nx * nx + ny * ny + nz * nz) / 2;
        const double toward = nx * face.front[0] + ny * face.front[1] + nz * face.front[2];
        EXPECT_GT(toward, 0) << face.what << " turns its back the wrong way";
        for (const FedVertex& v : t) {
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(v.rgba[c], face.colour[c], 2e-3) << face.what << " channel " << c;
            seen[f].push_back({v.x, v.y, v.z});
        }
    }
    auto near = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::fabs(a[0] - b[0]) < 0.01 && std::fabs(a[1] - b[1]) < 0.01 && std::fabs(a[2] - b[2]) < 0.01;
    };
    for (size_t f = 0; f < faces.size(); ++f) {
        const FlatFace& face = faces[f];
        for (const auto& corner : face.corners) {
            bool found = false;
            for (const auto& v : seen[f]) found = found || near(v, corner);
            EXPECT_TRUE(found) << face.what << " lacks its corner (" << corner[0] << ", " << corner[1] << ", " << corner[2] << ")";
        }
        for (const auto& v : seen[f]) {
            bool corner = false;
            for (const auto& c : face.corners) corner = corner || near(v, c);
            EXPECT_TRUE(corner) << face.what << " has a stray corner (" << v[0] << ", " << v[1] << ", " << v[2] << ")";
        }
        // The area of the rectangle through the first three corners.
        const auto& c = face.corners;
        const double a = std::hypot(c[1][0] - c[0][0], c[1][1] - c[0][1], c[1][2] - c[0][2]);
        const double b = std::hypot(c[2][0] - c[1][0], c[2][1] - c[1][1], c[2][2] - c[1][2]);
        EXPECT_NEAR(area[f], a * b, 0.5) << face.what << " area";
    }
}

}  // namespace

// The room a player stands in: the floor (0.1 grey) from (-48, -48) to (48, 48), four walls
// along its edges from the floor to 32 up and the ceiling at 32, all turned toward the
// inside and lit by the wall light of the clock; at tick 7500 the light is down to
// f = (9600 - 7500) x 0.9 / 2400 + 0.1.
TEST_F(ScorchpileDrawTest, TheRoomsFloorWallsAndCeilingStandAtTheArenasEdges) {
    Scorchpile& g = newGame(true);
    g.tickCount = 7500;
    const double pi = 3.14159265358979, t = 7500, f = (9600 - t) * 0.9 / 2400 + 0.1;
    const std::array<double, 4> floor{0.1, 0.1, 0.1, 1},
        wall{f * (0.5 + 0.5 * std::cos(3 * pi * (0.82 * t / 8000 + 0.08))), f * 0.7 * std::cos(0.6 * pi * t / 12000),
             f * std::sin(pi * (0.75 * t / 8000 + 0.25)), 1};
    const std::vector<FlatFace> faces = {
        {"the floor", 2, 0, {0, 0, 1}, {{{-48, -48, 0}, {48, -48, 0}, {48, 48, 0}, {-48, 48, 0}}}, floor},
        {"the ceiling", 2, 32, {0, 0, -1}, {{{-48, -48, 32}, {48, -48, 32}, {48, 48, 32}, {-48, 48, 32}}}, wall},
        {"the wall at x -48", 0, -48, {1, 0, 0}, {{{-48, -48, 0}, {-48, 48, 0}, {-48, 48, 32}, {-48, -48, 32}}}, wall},
        {"the wall at x 48", 0, 48, {-1, 0, 0}, {{{48, -48, 0}, {48, 48, 0}, {48, 48, 32}, {48, -48, 32}}}, wall},
        {"the wall at y -48", 1, -48, {0, 1, 0}, {{{-48, -48, 0}, {48, -48, 0}, {48, -48, 32}, {-48, -48, 32}}}, wall},
        {"the wall at y 48", 1, 48, {0, -1, 0}, {{{-48, 48, 0}, {48, 48, 0}, {48, 48, 32}, {-48, 48, 32}}}, wall},
    };
    const std::vector<FedTriangle> triangles = fedTriangles([&g] { drawRoom(g); });
    EXPECT_EQ(triangles.size(), 12u) << "two triangles a face";
    expectFaces(triangles, faces);
}

// Block sides: block (bx, by) spans x 4 bx - 48 to 4 bx - 44 and y 4 by - 48 to 4 by - 44;
// each side toward a lower neighbour runs from 4 x the neighbour's height to 4 x its own,
// turned toward that neighbour, grey 0.5 toward -y, 0.4 toward -x, 0.3 toward +x and 0.2
// toward +y; none stands on the map's outer edge, where the walls are.
TEST_F(ScorchpileDrawTest, BlockSidesFaceTheirLowerNeighboursInTheirGreys) {
    Scorchpile& g = newGame(true);
    const std::vector<FedTriangle> triangles = fedTriangles([&g] { drawBlocks(g); });
    for (const FedTriangle& t : triangles) {
        for (const double edge : {-48.0, 48.0}) {
            EXPECT_FALSE(std::fabs(t[0].x - edge) < 0.01 && std::fabs(t[1].x - edge) < 0.01 && std::fabs(t[2].x - edge) < 0.01);
            EXPECT_FALSE(std::fabs(t[0].y - edge) < 0.01 && std::fabs(t[1].y - edge) < 0.01 && std::fabs(t[2].y - edge) < 0.01);
        }
    }
    const std::array<double, 4> s5{0.5, 0.5, 0.5, 1}, s4{0.4, 0.4, 0.4, 1}, s3{0.3, 0.3, 0.3, 1}, s2{0.2, 0.2, 0.2, 1};
    struct Block {
        int bx, by;
        std::vector<FlatFace> faces;
    } const blocks[] = {
        // Height 4 among blocks of height 1: all four sides, from 4 up to 16.
        {7, 4, {{"(7, 4) toward -y", 1, -32, {0, -1, 0}, {{{-20, -32, 4}, {-16, -32, 4}, {-16, -32, 16}, {-20, -32, 16}}}, s5},
                {"(7, 4) toward -x", 0, -20, {-1, 0, 0}, {{{-20, -32, 4}, {-20, -28, 4}, {-20, -28, 16}, {-20, -32, 16}}}, s4},
                {"(7, 4) toward +x", 0, -16, {1, 0, 0}, {{{-16, -32, 4}, {-16, -28, 4}, {-16, -28, 16}, {-16, -32, 16}}}, s3},
                {"(7, 4) toward +y", 1, -28, {0, 1, 0}, {{{-20, -28, 4}, {-16, -28, 4}, {-16, -28, 16}, {-20, -28, 16}}}, s2}}},
        // Height 5 beside the border (height 1) and above (1, 2): two sides from 4 to 20;
        // its neighbours of height 5 get none.
        {1, 3, {{"(1, 3) toward -y", 1, -36, {0, -1, 0}, {{{-44, -36, 4}, {-40, -36, 4}, {-40, -36, 20}, {-44, -36, 20}}}, s5},
                {"(1, 3) toward -x", 0, -44, {-1, 0, 0}, {{{-44, -36, 4}, {-44, -32, 4}, {-44, -32, 20}, {-44, -36, 20}}}, s4}}},
        // Height 1 on the floor with a block of its height to +x: three sides from 0 to 4.
        {6, 10, {{"(6, 10) toward -y", 1, -8, {0, -1, 0}, {{{-24, -8, 0}, {-20, -8, 0}, {-20, -8, 4}, {-24, -8, 4}}}, s5},
                 {"(6, 10) toward -x", 0, -24, {-1, 0, 0}, {{{-24, -8, 0}, {-24, -4, 0}, {-24, -4, 4}, {-24, -8, 4}}}, s4},
                 {"(6, 10) toward +y", 1, -4, {0, 1, 0}, {{{-24, -4, 0}, {-20, -4, 0}, {-20, -4, 4}, {-24, -4, 4}}}, s2}}},
    };
    for (const Block& b : blocks) {
        const double x0 = 4.0 * b.bx - 48, y0 = 4.0 * b.by - 48;
        std::vector<FedTriangle> mine;
        for (const FedTriangle& t : triangles) {
            bool in = true;
            for (const FedVertex& v : t) {
                in = in && v.x > x0 - 0.01 && v.x < x0 + 4.01 && v.y > y0 - 0.01 && v.y < y0 + 4.01;
            }
            if (in) mine.push_back(t);
        }
        SCOPED_TRACE(testing::Message() << "block (" << b.bx << ", " << b.by << ")");
        EXPECT_EQ(mine.size(), 2 * b.faces.size());
        expectFaces(mine, b.faces);
    }
}

// The radar's and the dial's rims are loops of 24 points: white over the black discs, a
// corner at 45 degrees lies on the radius and the middle of an edge, at 52.5 degrees,
// cos 7.5 degrees of it. Read outward along each ray from inside the disc.
TEST_F(ScorchpileDrawTest, TheRadarAndDialRimsAreLoopsOfTwentyFourPoints) {
    Scorchpile& g = newGame(true);
    lineScale = 1;
    g.draw();
    glFinish();
    const float radarR = 66560.0f / 480, dialR = 35840.0f / 480;
    struct Rim {
        const char* what;
        float cx, cy, r;
    } const rims[] = {{"the radar's rim", 320, 5 + radarR, radarR}, {"the dial's rim", 640 - dialR - 5, 5 + dialR, dialR}};
    const double pi = 3.14159265358979;
    for (const Rim& rim : rims) {
        for (const double degrees : {45.0, 52.5}) {
            const double a = degrees * pi / 180;
            const double want = degrees == 45.0 ? rim.r : rim.r * std::cos(7.5 * pi / 180);
            double found = -1;
            for (double d = rim.r - 12; d <= rim.r + 6 && found < 0; d += 0.25) {
                const int x = static_cast<int>(std::lround(rim.cx + d * std::cos(a)));
                const int y = static_cast<int>(std::lround(rim.cy + d * std::sin(a)));
                const std::array<int, 3> p = pixel(x, y);
                if (std::min({p[0], p[1], p[2]}) > 150) found = d;
            }
            EXPECT_NEAR(found, want, 1.5) << rim.what << " at " << degrees << " degrees";
        }
    }
}

// An alerted blue box's ring on the radar pulses over 50 ticks: alpha u / 25 with u the tick
// mod 50, or 50 minus that from 25 on. Read at the ring's corner 5 pixels to the right of
// the box's point, (-3.5, 6.5) from the player, at ticks that tell the period and the turn
// from their neighbours.
TEST_F(ScorchpileDrawTest, AnAlertedBoxsRingPulsesOverFiftyTicks) {
    const float perUnit = 2560.0f / 480;
    const int px = static_cast<int>(std::lround(320 - 3.5f * perUnit));
    const int py = static_cast<int>(std::lround(5 + 66560.0f / 480 + 6.5f * perUnit));
    struct Case {
        uint32_t tick;
        float radarAlpha, alpha;  // the box's, and the ring's: radarAlpha x the pulse
    } const cases[] = {{25, 1, 1},       {10, 1, 0.4f}, {22, 1, 0.88f}, {40, 1, 0.4f},
                       {60, 1, 0.4f},    {70, 1, 0.8f}, {25, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        Scorchpile& g = newGame(true);
        ScorchpileBox& box = addBox(false, -3.5f, 6.5f);
        box.radarAlpha = c.radarAlpha;
        box.alert = 1;
        g.tickCount = c.tick;
        lineScale = 1;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        g.draw();
        glFinish();
        // Blue (0, 0, 1) over the radar's black disc.
        std::array<int, 3> ring{};
        for (int d = 4; d <= 6; ++d) {
            const std::array<int, 3> p = pixel(px + d, py);
            if (p[2] > ring[2]) ring = p;
        }
        expectNear(ring, {0, 0, static_cast<int>(std::lround(255 * c.alpha))}, ("tick " + std::to_string(c.tick)).c_str());
    }
}

// The box model: a pillar 0.40375 wide standing from the floor to 1.6, its four sides turned
// outward and its top up, each face one flat colour by the kind of box; no bottom.
TEST_F(ScorchpileDrawTest, TheBoxModelIsAPillarOfFiveFlatFaces) {
    Scorchpile& g = newGame(true);
    const double h = 0.40375 / 2, top = 1.6;
    struct Kind {
        const char* what;
        bool red, dying;
        std::array<double, 3> minusY, minusX, plusX, plusY, lid;
    } const kinds[] = {
        {"red", true, false, {1, 0.2, 0.3}, {0.8, 0.16, 0.24}, {0.6, 0.12, 0.18}, {0.4, 0.08, 0.12}, {1, 0.1, 0.2}},
        {"blue", false, false, {0.1, 0.4, 1}, {0.08, 0.32, 0.8}, {0.06, 0.24, 0.6}, {0.04, 0.16, 0.4}, {0, 0.3, 1}},
        {"dying", false, true, {0.8, 0.2, 0.3}, {0.6, 0.16, 0.24}, {0.4, 0.12, 0.18}, {0.2, 0.08, 0.12}, {0.8, 0.1, 0.2}},
    };
    auto opaque = [](const std::array<double, 3>& c) { return std::array<double, 4>{c[0], c[1], c[2], 1}; };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        const std::vector<FlatFace> faces = {
            {"-y side", 1, -h, {0, -1, 0}, {{{-h, -h, 0}, {h, -h, 0}, {h, -h, top}, {-h, -h, top}}}, opaque(k.minusY)},
            {"-x side", 0, -h, {-1, 0, 0}, {{{-h, -h, 0}, {-h, h, 0}, {-h, h, top}, {-h, -h, top}}}, opaque(k.minusX)},
            {"+x side", 0, h, {1, 0, 0}, {{{h, -h, 0}, {h, h, 0}, {h, h, top}, {h, -h, top}}}, opaque(k.plusX)},
            {"+y side", 1, h, {0, 1, 0}, {{{-h, h, 0}, {h, h, 0}, {h, h, top}, {-h, h, top}}}, opaque(k.plusY)},
            {"top", 2, top, {0, 0, 1}, {{{-h, -h, top}, {h, -h, top}, {h, h, top}, {-h, h, top}}}, opaque(k.lid)},
        };
        const std::vector<FedTriangle> triangles = fedTriangles([&] { drawShadedCube(g, k.red, k.dying); });
        EXPECT_EQ(triangles.size(), 10u) << "two triangles a face";
        expectFaces(triangles, faces);
    }
}

namespace {

// One primitive GL was handed, in window pixels with its colour.
struct FedPrimitive {
    GLint token;
    std::vector<std::array<float, 7>> vertices;  // x, y, z, r, g, b, a
};

// Every point, line and polygon a drawing hands to GL under its own projections, read back
// through GL's feedback mode (faces culled as they are on screen).
std::vector<FedPrimitive> fedPrimitives(const std::function<void()>& drawing) {
    std::vector<FedPrimitive> primitives;
    for (const gl_feedback::Primitive& fed : gl_feedback::capture(drawing)) {
        FedPrimitive p{static_cast<GLint>(fed.kind), {}};
        for (const gl_feedback::Vertex& v : fed.vertices) {
            p.vertices.push_back({v.x, v.y, v.z, v.rgba[0], v.rgba[1], v.rgba[2], v.rgba[3]});
        }
        primitives.push_back(p);
    }
    return primitives;
}

}  // namespace

// The panel's black discs, the radar's of radius 66560 / H and the dial's of 35840 / H in a
// window H = 480 high, are fans of 24 slices of 15 degrees each, turned toward the viewer.
TEST_F(ScorchpileDrawTest, ThePanelsDiscsAreFansOfTwentyFourSlices) {
    Scorchpile& g = newGame(true);
    const double radarR = 66560.0 / 480, dialR = 35840.0 / 480;
    struct Disc {
        const char* what;
        double cx, cy, r;
    } const discs[] = {{"the radar", 320, 5 + radarR, radarR}, {"the dial", 640 - dialR - 5, 5 + dialR, dialR}};
    const std::vector<FedPrimitive> fed = fedPrimitives([&g] { g.draw(); });
    const double pi = 3.14159265358979;
    for (const Disc& d : discs) {
        int slices = 0;
        double turned = 0;
        for (const FedPrimitive& p : fed) {
            if (p.token != GL_POLYGON_TOKEN || p.vertices.size() != 3) continue;
            // A slice: one corner at the centre, two on the rim, all black.
            std::vector<double> rim;
            bool centre = false, black = true;
            for (const auto& v : p.vertices) {
                const double dx = v[0] - d.cx, dy = v[1] - d.cy, r = std::hypot(dx, dy);
                black = black && v[3] < 0.01f && v[4] < 0.01f && v[5] < 0.01f;
                if (r < 0.05) {
                    centre = true;
                } else if (std::fabs(r - d.r) < 0.05) {
                    rim.push_back(std::atan2(dy, dx));
                }
            }
            if (!centre || rim.size() != 2 || !black) continue;
            ++slices;
            const double span = std::remainder(rim[1] - rim[0], 2 * pi);
            EXPECT_NEAR(span * 180 / pi, 15, 0.01) << d.what << ": a slice of the wrong angle or way round";
            turned += span;
        }
        EXPECT_EQ(slices, 24) << d.what;
        EXPECT_NEAR(turned * 180 / pi, 360, 0.1) << d.what;
    }
}

namespace {

// Every box swells and shrinks with its pulse, by 0.02 of its width (0.08 when dying) at
// the pulse's top and bottom: its near face 1.2 ahead of the eye, across a row above the
// radar, 240 pixels a unit at a distance of one.
TEST_F(ScorchpileDrawTest, ABoxSwellsAndShrinksWithItsPulse) {
    struct Case {
        const char* what;
        bool red, dying;
        float pulse, swell;  // sin(pulse) x 0.02, or x 0.08 when dying
        std::array<int, 3> face;  // the -y side
    } const cases[] = {
        {"red at the top", true, false, kPi / 2, 0.02f, {255, 51, 77}},
        {"red at rest", true, false, 0, 0, {255, 51, 77}},
        {"blue at the bottom", false, false, -kPi / 2, -0.02f, {26, 102, 255}},
        {"dying at the top", false, true, kPi / 2, 0.08f, {204, 51, 77}},
        {"dying at the bottom", false, true, -kPi / 2, -0.08f, {204, 51, 77}},
    };
    for (const Case& c : cases) {
        Scorchpile& g = newGame(true);
        ScorchpileBox& box = addBox(c.red, 0, 1.2f);
        if (c.dying) {
            box.dying = true;
            box.red = false;
        }
        box.pulse = c.pulse;
        lineScale = 1;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        g.draw();
        glFinish();
        const float width = 0.40375f * (1 + c.swell), near = 1.2f - width / 2;
        int face = 0;
        for (int x = 0; x < 640; ++x) {
            const std::array<int, 3> p = pixel(x, 290);
            face += std::abs(p[0] - c.face[0]) <= 3 && std::abs(p[1] - c.face[1]) <= 3 &&
                    std::abs(p[2] - c.face[2]) <= 3;
        }
        EXPECT_NEAR(face, width / near * 240, 1.5) << c.what;
    }
}

// A box's trail lies on the floor at 0.025, from the box itself through every trail point:
// the strip's corners read back in world units through GL's feedback mode.
TEST_F(ScorchpileDrawTest, ATrailRunsAlongTheFloorFromTheBox) {
    Scorchpile& g = newGame(true);
    ScorchpileBox& box = addBox(false, 1, 2);
    box.dying = true;  // no label: only the pillar and its trail
    box.trail = {{1, 3}, {2, 4}};
    lineScale = 1;
    const SlantedView view(10);
    const std::vector<FedPrimitive> fed = fedPrimitives([&] { box.draw(g); });
    std::vector<std::array<double, 3>> corners;
    for (const FedPrimitive& p : fed) {
        if (p.token != GL_LINE_TOKEN) continue;
        for (const auto& v : p.vertices) corners.push_back(view.toWorld(v[0], v[1], v[2]));
    }
    const std::array<double, 3> want[] = {{1, 2, 0.025}, {1, 3, 0.025}, {1, 3, 0.025}, {2, 4, 0.025}};
    ASSERT_EQ(corners.size(), std::size(want)) << "two stretches";
    for (size_t i = 0; i < corners.size(); ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(corners[i][k], want[i][k], 1e-3) << "corner " << i << " axis " << k;
}

}  // namespace
