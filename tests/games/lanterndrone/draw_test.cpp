// lanterndrone's drawing in a real GL window: the triangle burst's logic operation, and
// what the board and the interlude put on screen. Skipped without a display.
#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "engine/base/rng.h"
#include "engine/gfx/font.h"
#include "games/lanterndrone/drone_draw.h"
#include "games/lanterndrone/title_screen.h"
#include "games/lanterndrone/wobble.h"
#include "tests/engine/gl_fixture.h"
#include "tests/games/lanterndrone/drone_fixture.h"
#include "tests/games/lanterndrone/neuron_glyph_cases.h"
#include "tests/support/gl_feedback.h"
#include "tests/support/text_capture.h"
#include "engine/gfx/screen.h"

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

// The colour a stroke drawn once in (r, g, b) at alpha a leaves on black, additively.
std::array<int, 3> onBlack(float r, float g, float b, float a) {
    return {static_cast<int>(std::lround(255 * r * a)), static_cast<int>(std::lround(255 * g * a)),
            static_cast<int>(std::lround(255 * b * a))};
}

bool within1(const std::array<int, 3>& got, const std::array<int, 3>& want) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(got[c] - want[c]) > 1) return false;
    return true;
}

// The most frequent lit colour in the middles of some cells (their edges left out, where
// borders run): the colour of a stroke drawn once, where strokes rarely cross.
std::array<int, 3> commonColourIn(const std::vector<std::pair<int, int>>& cells) {
    constexpr int cw = kWidth / 30, ch = kHeight / 20;
    std::map<std::array<int, 3>, int> counts;
    std::vector<uint8_t> p(static_cast<size_t>(kWidth * kHeight * 4));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    for (const auto& [col, row] : cells)
        for (int y = row * ch + 2; y < row * ch + ch - 2; ++y)
            for (int x = col * cw + 2; x < col * cw + cw - 2; ++x) {
                const uint8_t* q = &p[static_cast<size_t>((y * kWidth + x) * 4)];
                if (q[0] || q[1] || q[2]) counts[{q[0], q[1], q[2]}] += 1;
            }
    std::array<int, 3> best{-1, -1, -1};
    int most = 0;
    for (const auto& [colour, n] : counts)
        if (n > most) {
            most = n;
            best = colour;
        }
    return best;
}

TEST_F(DroneDraw, EveryTextSaysItsWordsInItsColourSizeAndPlace) {
    const float cw = kWidth / 30.0f, ch = kHeight / 20.0f;
    struct Expected {
        std::string text;
        float scale, lineWidth;
        bool centred;
        std::array<float, 4> colour;
        float x, y;  // board units, or title units from the screen's centre
    };
    auto check = [](const TextCapture& got, const std::vector<Expected>& want, float ux, float uy, float ox, float oy) {
        EXPECT_EQ(got.texts.size(), want.size());
        for (const Expected& e : want) {
            const DrawnText* t = got.find(e.text);
            ASSERT_NE(t, nullptr) << e.text;
            EXPECT_FLOAT_EQ(t->scale, e.scale) << e.text;
            EXPECT_FLOAT_EQ(t->lineWidth, e.lineWidth) << e.text;
            EXPECT_EQ(t->centred, e.centred) << e.text;
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(t->colour[c], e.colour[c], 1e-6) << e.text << " channel " << c;
            EXPECT_NEAR(t->x, ox + e.x * ux, 0.01) << e.text;
            EXPECT_NEAR(t->y, oy + e.y * uy, 0.01) << e.text;
        }
    };
    trailAlpha = 1;
    // The board: the discovered regions' names at their centres, a little lower, bolder
    // while active; the label in the corner; the hint while the player stands on a switch.
    game->regions[5].discovered = true;
    game->regions[5].activity = 12;
    placePlayer(12, 8);  // a turning neuron of the cerebellum
    {
        TextCapture texts;
        drawFrames(1);
        const BrainRegion& ego = game->regions[1];
        const BrainRegion& cerebellum = game->regions[5];
        const std::array<float, 4> name{1, 0.7f, 0.7f, 0.085f};
        check(texts,
              {{"ego", 0.5f, 1, true, name, ego.centreX, ego.centreY - 0.25f},
               {"cerebellum", 0.5f, 2.5f, true, name, cerebellum.centreX, cerebellum.centreY - 0.25f},
               {"the brain", 0.5f, 1, true, name, 26, 1},
               {"Press ^Z^ to flip neurons.", 0.6f, 1, false, {1, 0.7f, 0.2f, 0.153f}, 0.9f, 18.6f}},
              cw, ch, 0, 0);
    }
    // A death leaves digits where the player was (drawn in the board's units).
    {
        DroneParticle digit = LanternDrone::newDroneParticle(kDeathDigit, 4, 5);
        digit.digit = 7;
        TextCapture texts;
        drawDroneParticle(digit);
        check(texts, {{"7", 0.4f, 1, true, {1, 0.1f, 0.1f, 0.085f}, 4, 5}}, cw, ch, 0, 0);
    }
    // Each level's interlude shows its sentence in the middle of the board.
    interludeActive = 1;
    for (int level = 0; level <= 9; ++level) {
        game->setLevel(level);
        TextCapture texts;
        drawFrames(1);
        check(texts, {{levelSentences[level], 2, 1, true, {1, 0.8f, 0.9f, 0.085f}, 15, 10}}, cw, ch, 0, 0);
    }
}

TEST_F(DroneDraw, TheBoardsStrokesHaveTheirColours) {
    trailAlpha = 1;  // every frame on black
    struct ColourCase {
        const char* what;
        std::function<void(LanternDrone&)> setUp;
        std::vector<std::pair<int, int>> cells;
        std::array<int, 3> colour;
    };
    // Cells of the cerebellum's top row, clear of its name; of the temporal lobe's middle;
    // of the memory's right end; the top edge of the humanity (the brain's outline).
    const std::vector<std::pair<int, int>> cerebellum{{10, 9}, {11, 9}, {12, 9}, {16, 9}, {17, 9}, {18, 9}, {19, 9}};
    const std::vector<std::pair<int, int>> temporal{{4, 14}, {5, 14}, {6, 14}, {7, 14}, {4, 13}, {5, 13}};
    const std::vector<std::pair<int, int>> memory{{24, 6}, {25, 6}, {26, 6}, {25, 5}, {26, 5}, {26, 7}};
    auto refractory = [](int32_t region, int32_t beats) {
        return [region, beats](LanternDrone& g) {
            g.regions[region].discovered = true;
            for (Neuron& n : g.neurons)
                if (n.region == region) n.refractory = beats;
        };
    };
    auto discover = [](int32_t region) { return [region](LanternDrone& g) { g.regions[region].discovered = true; }; };
    const ColourCase cases[] = {
        {"a neuron", discover(5), cerebellum, onBlack(0.7f, 0.7f, 1, 0.085f)},
        {"a neuron of the temporal lobe", discover(12), temporal, onBlack(1, 0.7f, 0.8f, 0.085f)},
        {"a neuron of the memory", discover(9), memory, onBlack(0.7f, 1, 0.8f, 0.085f)},
        {"a refractory neuron", refractory(5, 16), cerebellum, onBlack(0.85f, 0.7f, 0.85f, 0.085f)},
        {"a refractory neuron of the memory", refractory(9, 16), memory, onBlack(0.85f, 0.775f, 0.8f, 0.085f)},
    };
    for (const ColourCase& c : cases) {
        delete game;
        game = new LanternDrone();  // a fresh board for each case
        currentState = game;
        interludeActive = 0;
        c.setUp(*game);
        drawFrames(1);
        const std::array<int, 3> got = commonColourIn(c.cells);
        EXPECT_TRUE(within1(got, c.colour)) << c.what << ": " << got[0] << "," << got[1] << "," << got[2] << " for "
                                            << c.colour[0] << "," << c.colour[1] << "," << c.colour[2];
    }
}

// The squares outside the brain show only once life has drained below about 132 (above it
// their size and alpha are negative), yet they are drawn at any life: their shaken corners
// draw the same numbers every frame, so the frame's draws do not depend on life.
TEST_F(DroneDraw, SquaresOutsideTheBrainShowAtLowLifeAndDrawTheirNumbersAtAny) {
    struct Case {
        int32_t life;
        bool shows;
    } cases[] = {{225, false}, {133, false}, {60, true}, {10, true}};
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

// A neuron's glyph point as the GL matrix of translate, translate, rotate places it:
// turned counter-clockwise about the cell's centre, then moved there and by the jitter.
TEST(BoardPlacement, TurnsAboutTheCellsCentreThenMovesByTheJitter) {
    struct Case { float x, y, jitterX, jitterY, degrees, gx, gy, bx, by; } cases[] = {
        {3.5f, 2.5f, 0, 0, 0, 0.4f, -0.2f, 3.9f, 2.3f},
        {3.5f, 2.5f, 0, 0, 90, 0.4f, 0, 3.5f, 2.9f},
        {3.5f, 2.5f, 0, 0, -90, 0.4f, 0, 3.5f, 2.1f},
        {3.5f, 2.5f, 0.01f, -0.02f, 180, 0.1f, 0.3f, 3.41f, 2.18f},
        {0.5f, 0.5f, 0, 0, 765, 0.5f, 0.5f, 0.5f, 0.5f + std::sqrt(0.5f)},  // 45 degrees, twice round
    };
    for (const Case& c : cases) {
        float bx = 0, by = 0;
        BoardPlacement(c.x, c.y, c.jitterX, c.jitterY, c.degrees).place(c.gx, c.gy, bx, by);
        EXPECT_NEAR(bx, c.bx, 1e-5) << c.degrees << " degrees";
        EXPECT_NEAR(by, c.by, 1e-5) << c.degrees << " degrees";
    }
}

// Lit pixels in the middles of some cells (their edges left out, where borders run).
int litInCells(const std::vector<std::pair<int, int>>& cells) {
    constexpr int cw = kWidth / 30, ch = kHeight / 20;
    int lit = 0;
    for (const auto& [col, row] : cells) {
        std::vector<uint8_t> p(static_cast<size_t>((cw - 4) * (ch - 4) * 4));
        glReadPixels(col * cw + 2, row * ch + 2, cw - 4, ch - 4, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        for (size_t i = 0; i < p.size(); i += 4) lit += p[i] > 8 || p[i + 1] > 8 || p[i + 2] > 8;
    }
    return lit;
}

// The glyphs of regions at different activities are drawn each at its own width, whatever
// else is on the board: each region alone and all three together light as much of their
// cells, and the most active region's strokes are the widest.
TEST_F(DroneDraw, EachRegionsGlyphsKeepTheirWidthBesideOthers) {
    const std::vector<std::pair<int, int>> cerebellum{{10, 9}, {11, 9}, {12, 9}, {16, 9}, {17, 9}, {18, 9}, {19, 9}};
    const std::vector<std::pair<int, int>> temporal{{4, 14}, {5, 14}, {6, 14}, {7, 14}, {4, 13}, {5, 13}};
    const std::vector<std::pair<int, int>> memory{{24, 6}, {25, 6}, {26, 6}, {25, 5}, {26, 5}, {26, 7}};
    struct Region { int32_t id, activity; const std::vector<std::pair<int, int>>* cells; } regions[] = {
        {5, 24, &cerebellum}, {12, 0, &temporal}, {9, 12, &memory}};
    auto frame = [this, &regions](int only) {
        delete game;
        game = new LanternDrone();
        currentState = game;
        interludeActive = 0;
        for (int i = 0; i < 3; ++i) {
            if (only >= 0 && i != only) continue;
            game->regions[regions[i].id].discovered = true;
            game->regions[regions[i].id].activity = regions[i].activity;
        }
        trailAlpha = 1;
        lineScale = 1;  // widths of 1, 2.25 and 3 pixels
        drawFrames(1);
    };
    int alone[3] = {}, together[3] = {};
    for (int i = 0; i < 3; ++i) {
        frame(i);
        alone[i] = litInCells(*regions[i].cells);
    }
    frame(-1);
    for (int i = 0; i < 3; ++i) together[i] = litInCells(*regions[i].cells);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(alone[i], 20) << "region " << regions[i].id;
        EXPECT_NEAR(together[i], alone[i], alone[i] / 5) << "region " << regions[i].id;
    }
    // The cerebellum at full activity against itself at none.
    regions[0].activity = 0;
    frame(0);
    EXPECT_GT(2 * alone[0], 3 * litInCells(cerebellum));
}

// A lit region's glyphs glow: drawn again 48 line units wide in a faint colour that
// swells and fades over sixteen beats, at its brightest half way.
TEST_F(DroneDraw, LitRegionsGlowWideAtTheHeightOfTheirSwell) {
    const std::vector<std::pair<int, int>> cerebellum{{10, 9}, {11, 9}, {12, 9}, {16, 9}, {17, 9}, {18, 9}, {19, 9}};
    auto frame = [this](bool lit, uint32_t clock) {
        delete game;
        game = new LanternDrone();
        currentState = game;
        interludeActive = 0;
        game->regions[5].discovered = true;
        game->regions[5].lit = lit;
        game->sampleClock = clock;
        trailAlpha = 1;
        drawFrames(1);
    };
    frame(false, 8 * 6300);  // eight beats of 6300 frames
    const int thin = litInCells(cerebellum);
    frame(true, 8 * 6300);
    const int glowing = litInCells(cerebellum);
    EXPECT_GT(glowing, 3 * thin);
    // Glows 7.5 pixels wide in cells of 8 lie over each other: the commonest colour is a
    // few times the glow's own at the swell's height, (0.7, 0.7, 1) at alpha 0.034.
    const std::array<int, 3> one = onBlack(0.7f, 0.7f, 1, 0.034f);
    const std::array<int, 3> got = commonColourIn(cerebellum);
    bool times = false;
    for (int k = 1; k <= 4; ++k) times = times || within1(got, {k * one[0], k * one[1], k * one[2]});
    EXPECT_TRUE(times) << got[0] << "," << got[1] << "," << got[2];
    // At the start of the swell the glow adds nothing: only the thin strokes light.
    frame(true, 0);
    EXPECT_LT(2 * litInCells(cerebellum), glowing);
}

// The player, the three kinds of signal and a pickup spark, each alone in the dark space
// around the brain: the colour one draw of it leaves on black, and how many pixels it
// covers. Half a beat into the third beat the signals are at the top of their pulse and
// the player's glow three quarters of the way up hers.
TEST_F(DroneDraw, ThePlayerSignalsAndSparksHaveTheirColourAlphaAndSize) {
    constexpr float B = 6300;  // a beat at 420 beats per minute
    struct Thing {
        const char* what;
        float x, y;                // board units, in the space around the brain
        std::array<float, 4> colour;  // and the alpha it is drawn at
        int side;                  // pixels across the square it covers, at one pixel a line unit
    };
    const Thing things[] = {
        // A glow of period 4 beats: at 2.5 beats w = 4B - 2.5B.
        {"player", 2, 19, {0.4f, 1, 0.4f, 1.5f * B * 0.34f / (2 * B)}, 10},
        {"ordinary signal", 5, 19, {1, 0.6f, 0.8f, 0.51f}, 8},
        {"soul signal", 8, 19, {1, 0.6f, 0.8f, 0.68f}, 15},
        {"burst signal", 25, 19, {1, 0.3f, 0.5f, 0.51f}, 4},
        {"pickup spark", 20, 1, {0.7f, 1, 0.6f, 0.068f}, 4},  // at life 1
    };
    game->sampleClock = static_cast<uint32_t>(2.5f * B);
    game->playerX = things[0].x;
    game->playerY = things[0].y;
    game->slideX = game->slideY = 0;
    game->signals.clear();
    const int32_t types[] = {kOrdinarySignal, kSoulSignal, kBurstSignal};
    for (int i = 0; i < 3; ++i) {
        Signal s;
        s.x = things[i + 1].x;
        s.y = things[i + 1].y;
        s.type = types[i];
        game->signals.push_back(s);
    }
    game->particles.clear();
    DroneParticle spark = LanternDrone::newDroneParticle(kPickupSpark, things[4].x, things[4].y);
    spark.life = 1;
    game->particles.push_back(spark);
    trailAlpha = 1;
    lineScale = 1;
    drawFrames(1);
    for (const Thing& t : things) {
        const int cx = static_cast<int>(std::lround(t.x * kWidth / 30)), cy = static_cast<int>(std::lround(t.y * kHeight / 20));
        const std::array<int, 3> want = onBlack(t.colour[0], t.colour[1], t.colour[2], t.colour[3]);
        // A few pixels off the middle, clear of the player's figure and the soul's diamond.
        const std::array<int, 3> got = pixelAt(cx + std::min(2, t.side / 2 - 1), cy - std::min(3, t.side / 2 - 1));
        EXPECT_TRUE(within1(got, want)) << t.what << ": " << got[0] << "," << got[1] << "," << got[2] << " for "
                                        << want[0] << "," << want[1] << "," << want[2];
        // What is drawn over the square only adds to it: every pixel of it is as bright.
        int covered = 0;
        for (int y = cy - 12; y <= std::min(cy + 12, kHeight - 1); ++y)
            for (int x = cx - 12; x <= cx + 12; ++x) {
                const std::array<int, 3> p = pixelAt(x, y);
                covered += p[0] >= want[0] - 1 && p[1] >= want[1] - 1 && p[2] >= want[2] - 1 && p[1] > 0;
            }
        EXPECT_EQ(covered, t.side * t.side) << t.what;
    }
}

// The board's lines, read off the screen at one pixel a line unit: the brain's outline
// solid at 0.119, a border toward a discovered region dashed five pixels off and five on
// at 0.085, the player's figure, an arrival ring, a blocked signal's flash and the squares
// around the brain at their alphas, a lit region's glow
// 48 pixels wide, a star's faint bar and the triangle burst's cut 10 pixels wide.
TEST_F(DroneDraw, TheBoardsLinesShowTheirAlphaPatternAndWidth) {
    constexpr float B = 6300;  // a beat at 420 beats per minute
    trailAlpha = 1;
    lineScale = 1;
    // The brightest of each channel in a rectangle.
    auto brightestIn = [](int x0, int y0, int x1, int y1) {
        std::array<int, 3> most{};
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const std::array<int, 3> p = pixelAt(x, y);
                for (int c = 0; c < 3; ++c) most[c] = std::max(most[c], p[c]);
            }
        return most;
    };
    // At the start of a beat the player's glow and the signals are dark: the figure alone
    // shows, in the space above the brain; an arrival ring of life 1 below its right side.
    placePlayer(2, 18);
    game->playerY = 19;
    game->sampleClock = 0;
    DroneParticle ring = LanternDrone::newDroneParticle(kArrivalRing, 20, 2);
    ring.life = 1;
    ring.size = 0.5f;
    game->particles.push_back(ring);
    DroneParticle flash = LanternDrone::newDroneParticle(kBlockedFlash, 24, 2);
    flash.life = 1;
    game->particles.push_back(flash);
    // The subconscious (region 7) discovered: it draws no glyphs, and the medulla's cells
    // below it (region 11, columns 5 to 8 of row 5) draw their top sides toward it.
    game->regions[7].discovered = true;
    drawFrames(1);
    const std::array<int, 3> figure = brightestIn(16 - 4, 152 - 4, 16 + 4, 152 + 4);
    EXPECT_TRUE(within1(figure, onBlack(0.4f, 1, 0.4f, 0.425f)))
        << "the figure at full life: " << figure[0] << "," << figure[1] << "," << figure[2];
    const std::array<int, 3> arrival = brightestIn(150, 8, 170, 21);
    EXPECT_TRUE(within1(arrival, onBlack(1, 0.5f, 0.5f, 0.085f)))
        << "the arrival ring: " << arrival[0] << "," << arrival[1] << "," << arrival[2];
    // A blocked signal's flash: a small triangle in (1, 0.6, 0.8) at 0.085 of its life; its
    // faintest lit pixel is struck once.
    std::array<int, 3> faintest{255, 255, 255};
    for (int y = 16 - 4; y <= 16 + 4; ++y)
        for (int x = 192 - 4; x <= 192 + 4; ++x) {
            const std::array<int, 3> p = pixelAt(x, y);
            if (p[0] > 0 && p[0] < faintest[0]) faintest = p;
        }
    EXPECT_TRUE(within1(faintest, onBlack(1, 0.6f, 0.8f, 0.085f)))
        << "the flash: " << faintest[0] << "," << faintest[1] << "," << faintest[2];
    // The brain's top edge, over the columns 15 to 20 of row 18: solid white at 0.119.
    const int outline = static_cast<int>(std::lround(255 * 0.119f));
    int solid = 0;
    for (int x = 15 * 8 + 4; x < 21 * 8 - 4; ++x) solid += std::abs(brightestIn(x, 19 * 8 - 3, x, 19 * 8 + 3)[0] - outline) <= 1;
    EXPECT_GE(solid, (6 * 8 - 8) * 9 / 10) << "of " << 6 * 8 - 8 << " pixels";
    // The border at y 6 between the medulla and the subconscious, drawn a cell side of 8
    // pixels at a time: five pixels dark, then lit to the side's end, in white at 0.085.
    // Read between the ends of the run, where the short dashed sides at x 5 and 9 meet it:
    // every lit stretch 2 to 4 pixels long, every dark one 4 to 6.
    const int dashed = static_cast<int>(std::lround(255 * 0.085f));
    struct Run {
        bool lit;
        int from, length;
    };
    std::vector<Run> runs;
    for (int x = 5 * 8 + 1; x < 9 * 8 - 1; ++x) {
        const int v = brightestIn(x, 6 * 8 - 3, x, 6 * 8 + 3)[0];
        if (v > 0) {
            EXPECT_NEAR(v, dashed, 1) << "at " << x;
        }
        if (runs.empty() || runs.back().lit != (v > 0)) runs.push_back({v > 0, x, 0});
        ++runs.back().length;
    }
    ASSERT_GE(runs.size(), 6u);
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        EXPECT_GE(runs[i].length, runs[i].lit ? 2 : 4) << "stretch " << i;
        EXPECT_LE(runs[i].length, runs[i].lit ? 4 : 6) << "stretch " << i;
        if (!runs[i].lit) continue;
        // A lit stretch ends its side: it reaches to within a pixel of a cell's corner.
        bool atCorner = false;
        for (int x = runs[i].from; x < runs[i].from + runs[i].length; ++x) atCorner = atCorner || (x + 1) % 8 <= 2;
        EXPECT_TRUE(atCorner) << "stretch " << i << " from " << runs[i].from;
    }
    // The stem (region 13, columns 3 to 6 of rows 0 and 1) lit, at the height of its
    // swell: its nearest strokes lie 3.2 cells from the left edge, so a glow 48 pixels
    // wide reaches over the empty cells left of it, one of 24 would not.
    game->regions[13].discovered = true;
    game->regions[13].lit = true;
    game->sampleClock = static_cast<uint32_t>(8 * B);
    drawFrames(1);
    int glowing = 0;
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 10; ++x) glowing += pixelAt(x, y)[2] > 0;
    EXPECT_GT(glowing, 8 * 12 / 3);
    // With no life left, the squares of the space around the brain fill their cells in
    // (1, 0.1, 0.1) at 0.02.
    game->regions[13].lit = false;
    game->life = 0;
    drawFrames(1);
    EXPECT_TRUE(within1(pixelAt(4, 4), onBlack(1, 0.1f, 0.1f, 0.02f)))
        << pixelAt(4, 4)[0] << "," << pixelAt(4, 4)[1] << "," << pixelAt(4, 4)[2];
    // A star of full countdown: a bar 0.8 by 0.2 cells of (0.7, 0.6, 1) at 0.0306.
    glClear(GL_COLOR_BUFFER_BIT);
    pixelProjection();
    glScalef(kWidth / 30.0f, kHeight / 20.0f, 1);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    setWobbleStep(0);
    DroneStar star;
    star.x = 15;
    star.y = 10;
    star.countdown = 120;
    drawDroneStar(star);
    glFinish();
    const std::array<int, 3> bar = pixelAt(120, 80);
    EXPECT_TRUE(within1(bar, onBlack(0.7f, 0.6f, 1, 0.0306f))) << bar[0] << "," << bar[1] << "," << bar[2];
    int covered = 0;
    for (int y = 70; y < 90; ++y)
        for (int x = 100; x < 140; ++x) covered += pixelAt(x, y)[2] > 0;
    EXPECT_NEAR(covered, 6.4 * 1.6, 3);  // 0.8 by 0.2 cells of 8 pixels
    // The triangle burst over black: its bottom edge, along y 70, comes out white and 10
    // pixels thick.
    glClear(GL_COLOR_BUFFER_BIT);
    pixelProjection();
    DroneParticle burst = LanternDrone::newDroneParticle(kTriangleBurst, 120, 100);
    burst.angle = 0;
    burst.size = 60;
    drawDroneParticle(burst);
    glFinish();
    int thick = 0;
    for (int y = 55; y < 85; ++y) thick += pixelAt(120, y) == (std::array<int, 3>{255, 255, 255});
    EXPECT_EQ(thick, 10);
}

// Each glyph's colour as the frame hands it to GL, read through GL's feedback mode: its
// shade follows the neuron's refractory beats, r = refractory / 32 (a step too small to read
// off the pixels at alpha 0.085), and a lit region's glow, ten beats into its sixteen-beat
// swell (two beats past its top), takes the general refractory shade, the memory's too.
TEST_F(DroneDraw, EachGlyphsColourFollowsItsRefractoryBeats) {
    constexpr float B = 6300;  // a beat at 420 beats per minute
    const float glowAlpha = 6 * B * 0.034f / (8 * B);
    // Any region but the memory and the temporal lobe, and every glow.
    auto shade = [](float refractory) {
        const float r = refractory / 32;
        return std::array<float, 3>{0.7f + 0.3f * r, 0.7f, 0.7f + 0.3f * (1 - r)};
    };
    auto memoryShade = [](float refractory) {
        const float r = refractory / 32;
        return std::array<float, 3>{0.7f + 0.3f * r, 0.7f + 0.15f * (1 - r), 0.8f};
    };
    struct Case {
        const char* what;
        int32_t region, refractory;
        bool lit;
        std::array<float, 3> thin, glow;
    };
    const Case cases[] = {
        {"a cerebellum neuron at rest", 5, 0, false, {0.7f, 0.7f, 1}, {}},
        {"a cerebellum neuron a beat from rest", 5, 1, false, shade(1), {}},
        {"a cerebellum neuron 24 beats from rest", 5, 24, false, shade(24), {}},
        {"a lit cerebellum neuron 24 beats from rest", 5, 24, true, shade(24), shade(24)},
        {"a lit cerebellum neuron at rest", 5, 0, true, {0.7f, 0.7f, 1}, {0.7f, 0.7f, 1}},
        {"a memory neuron at rest", 9, 0, false, {0.7f, 1, 0.8f}, {}},
        {"a memory neuron a beat from rest", 9, 1, false, memoryShade(1), {}},
        {"a memory neuron 24 beats from rest", 9, 24, false, memoryShade(24), {}},
        {"a lit memory neuron 24 beats from rest", 9, 24, true, memoryShade(24), shade(24)},
        {"a lit memory neuron at rest", 9, 0, true, {0.7f, 1, 0.8f}, {0.7f, 0.7f, 1}},
        {"a temporal neuron 24 beats from rest", 12, 24, false, {1, 0.7f, 0.8f}, {}},
        {"a lit temporal neuron 24 beats from rest", 12, 24, true, {1, 0.7f, 0.8f}, shade(24)},
    };
    auto near = [](const std::array<float, 4>& got, const std::array<float, 3>& rgb, float a) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(got[c] - rgb[c]) > 1e-4f) return false;
        return std::abs(got[3] - a) <= 1e-4f;
    };
    for (const Case& c : cases) {
        delete game;
        game = new LanternDrone();
        currentState = game;
        interludeActive = 0;
        game->regions[kRegionEgo].discovered = false;  // only the region under test shows glyphs
        game->regions[c.region].discovered = true;
        game->regions[c.region].lit = c.lit;
        int cells = 0;
        for (Neuron& n : game->neurons)
            if (n.region == c.region) {
                n.refractory = c.refractory;
                ++cells;
            }
        game->sampleClock = static_cast<uint32_t>(10 * B);
        // The line vertices besides the white borders, the pink names and the green figure.
        int thin = 0, glow = 0, other = 0;
        std::array<float, 4> firstOther{};
        for (const gl_feedback::Primitive& p : gl_feedback::capture([this] { game->draw(); })) {
            if (p.kind != GL_LINE_TOKEN) continue;
            for (const gl_feedback::Vertex& v : p.vertices) {
                if (near(v.rgba, {1, 1, 1}, v.rgba[3]) || near(v.rgba, {1, 0.7f, 0.7f}, 0.085f) ||
                    near(v.rgba, {0.4f, 1, 0.4f}, v.rgba[3]))
                    continue;
                if (near(v.rgba, c.thin, 0.085f)) ++thin;
                else if (c.lit && near(v.rgba, c.glow, glowAlpha)) ++glow;
                else if (other++ == 0) firstOther = v.rgba;
            }
        }
        EXPECT_GE(thin, 2 * cells) << c.what;
        EXPECT_EQ(glow, c.lit ? thin : 0) << c.what;
        EXPECT_EQ(other, 0) << c.what << ": the first in " << firstOther[0] << ", " << firstOther[1] << ", "
                            << firstOther[2] << " at " << firstOther[3];
    }
}

// A star's bar magnified to 100 pixels a cell, unshaken: its corners at (±0.4, ±0.1) times
// its countdown's share of 120, each lit just inside and dark just outside along x, along y
// and across.
TEST_F(DroneDraw, AStarsBarReachesEachOfItsCorners) {
    constexpr float kPixels = 100;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    setWobbleStep(0);
    for (const int32_t countdown : {120, 60}) {
        const float share = static_cast<float>(countdown) / 120;
        glClear(GL_COLOR_BUFFER_BIT);
        pixelProjection();
        glTranslatef(kWidth / 2.0f, kHeight / 2.0f, 0);
        glScalef(kPixels, kPixels, 1);
        DroneStar star;
        star.x = 0;
        star.y = 0;
        star.countdown = countdown;
        drawDroneStar(star);
        glFinish();
        for (const int sx : {-1, 1})
            for (const int sy : {-1, 1}) {
                const int x = static_cast<int>(std::lround(kWidth / 2.0f + sx * 0.4f * share * kPixels));
                const int y = static_cast<int>(std::lround(kHeight / 2.0f + sy * 0.1f * share * kPixels));
                // Pixel (x, y) covers x to x + 1: three whole pixels in or out either way.
                const int inX = sx < 0 ? x + 3 : x - 4, outX = sx < 0 ? x - 4 : x + 3;
                const int inY = sy < 0 ? y + 3 : y - 4, outY = sy < 0 ? y - 4 : y + 3;
                const std::string corner =
                    "countdown " + std::to_string(countdown) + " corner " + std::to_string(sx) + "," + std::to_string(sy);
                EXPECT_GT(pixelAt(inX, inY)[2], 0) << corner << " inside";
                EXPECT_EQ(pixelAt(outX, inY)[2], 0) << corner << " beyond its side";
                EXPECT_EQ(pixelAt(inX, outY)[2], 0) << corner << " beyond its end";
                EXPECT_EQ(pixelAt(outX, outY)[2], 0) << corner << " across";
            }
    }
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
    lineScale = 1;  // a pixel a line unit: the figure's width shows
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

namespace drone_test {
namespace {

// Close up: the board drawn eight times larger, so that one cell fills 64 pixels, with the
// cell (2, 17) in the middle of the window. That cell lies in the dark space left of the
// brain, so whatever is put there is alone but for the brain-outline around it, which is
// grey: every coloured pixel in the window belongs to the thing under test.
constexpr int kZoom = 8;
constexpr float kUnit = kWidth / 30.0f * kZoom;  // pixels a board unit
constexpr int kCloseCol = 2, kCloseRow = 17;

// A line from (x1, y1) to (x2, y2) in board units about the cell's centre; `spread` widens
// it, in pixels, for a point of that size drawn there.
struct Line {
    float x1, y1, x2, y2;
    float spread = 0;
};

std::vector<Line> turned(std::vector<Line> lines, float degrees, float scale = 1) {
    const float a = degrees * static_cast<float>(M_PI) / 180, c = std::cos(a), s = std::sin(a);
    for (Line& l : lines) {
        const Line o = l;
        l.x1 = scale * (c * o.x1 - s * o.y1);
        l.y1 = scale * (s * o.x1 + c * o.y1);
        l.x2 = scale * (c * o.x2 - s * o.y2);
        l.y2 = scale * (s * o.x2 + c * o.y2);
    }
    return lines;
}

// A closed loop through n corners at angle + k 2 pi / n of the given radius, measured from
// the y axis.
std::vector<Line> cornerLoop(int n, float radius, float angle) {
    std::vector<Line> out;
    for (int k = 0; k < n; ++k) {
        const float a = angle + static_cast<float>(k) * 2 * static_cast<float>(M_PI) / n;
        const float b = angle + static_cast<float>(k + 1) * 2 * static_cast<float>(M_PI) / n;
        out.push_back({radius * std::sin(a), radius * std::cos(a), radius * std::sin(b), radius * std::cos(b)});
    }
    return out;
}

// Pixels from a point to a line, both in board units.
float pixelsFrom(const Line& l, float x, float y) {
    const float dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((x - l.x1) * dx + (y - l.y1) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = l.x1 + t * dx - x, ey = l.y1 + t * dy - y;
    return std::sqrt(ex * ex + ey * ey) * kUnit - l.spread;
}

// The coloured pixels of the window, as board units off the cell's centre.
std::vector<std::array<float, 2>> colouredPixels() {
    std::vector<uint8_t> p(static_cast<size_t>(kWidth * kHeight * 4));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    std::vector<std::array<float, 2>> out;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* q = &p[static_cast<size_t>((y * kWidth + x) * 4)];
            const int most = std::max({q[0], q[1], q[2]}), least = std::min({q[0], q[1], q[2]});
            if (most > 6 && most - least > 2)
                out.push_back({(x + 0.5f - kWidth / 2.0f) / kUnit, (y + 0.5f - kHeight / 2.0f) / kUnit});
        }
    return out;
}

// The middle of a set of pixels, in the same units.
std::array<float, 2> middleOf(const std::vector<std::array<float, 2>>& lit) {
    float mx = 0, my = 0;
    for (const auto& p : lit) {
        mx += p[0];
        my += p[1];
    }
    return {mx / static_cast<float>(lit.size()), my / static_cast<float>(lit.size())};
}

// Every shaken end point lies up to ten steps of 0.007 units off in x and in y (4.5 pixels
// here at level 0), and a line lights the pixels it crosses: a drawn line keeps within 6.5
// pixels of where it belongs.
constexpr float kNear = 6.5f;

// Whether the coloured pixels draw the lines: every one near one of them, and every stretch
// of every line near a coloured pixel.
::testing::AssertionResult drawsLines(const std::vector<std::array<float, 2>>& lit, const std::vector<Line>& lines,
                                      float dx = 0, float dy = 0) {
    if (lit.size() < 10) return ::testing::AssertionFailure() << "only " << lit.size() << " coloured pixels";
    int stray = 0;
    std::array<float, 2> firstStray{};
    for (const auto& p : lit) {
        float nearest = 1e9f;
        for (const Line& l : lines) nearest = std::min(nearest, pixelsFrom(l, p[0] - dx, p[1] - dy));
        if (nearest > kNear && stray++ == 0) firstStray = p;
    }
    int bare = 0;
    std::array<float, 2> firstBare{};
    for (const Line& l : lines) {
        for (int k = 0; k <= 10; ++k) {
            const float x = l.x1 + (l.x2 - l.x1) * k / 10 + dx, y = l.y1 + (l.y2 - l.y1) * k / 10 + dy;
            bool near = false;
            for (const auto& p : lit) near = near || std::hypot(p[0] - x, p[1] - y) * kUnit <= kNear + l.spread;
            if (!near && bare++ == 0) firstBare = {x, y};
        }
    }
    if (stray == 0 && bare == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << stray << " coloured pixels off the lines (the first at " << firstStray[0]
                                         << ", " << firstStray[1] << "), " << bare
                                         << " points of the lines with nothing drawn (the first at " << firstBare[0]
                                         << ", " << firstBare[1] << ")";
}

class DroneCloseUp : public DroneDraw {
protected:
    // A neuron of the given region's rules and looks in the close-up cell; the region
    // discovered and not glowing.
    Neuron& closeNeuron(int32_t region, int32_t kind, bool on) {
        Neuron& n = game->neuron(kCloseCol, kCloseRow);
        n.region = region;
        n.kind = kind;
        n.on = on;
        n.refractory = 0;
        game->regions[region].discovered = true;
        game->regions[region].lit = false;
        game->regions[region].activity = 0;
        return n;
    }
    void frameUpClose() {
        setScreenSize(kWidth * kZoom, kHeight * kZoom);
        lineScale = 1;
        glViewport(static_cast<int>(kWidth / 2.0f - (kCloseCol + 0.5f) * kUnit),
                   static_cast<int>(kHeight / 2.0f - (kCloseRow + 0.5f) * kUnit), kWidth * kZoom, kHeight * kZoom);
        trailAlpha = 1;
        drawFrames(1);
        glViewport(0, 0, kWidth, kHeight);
        setScreenSize(kWidth, kHeight);
        lineScale = 1;
    }
};

// Each kind of neuron shows its glyph: the arrows and triangles that send signals on, the
// spiral of a turning neuron and the diagonal of a mirror by their bit, the crossed arrows
// and the X.
TEST_F(DroneCloseUp, EachNeuronKindDrawsItsGlyph) {
    for (const NeuronGlyphCase& c : neuronGlyphCases()) {
        if (c.lines.empty()) continue;  // the blank cell, below
        std::vector<Line> lines;
        for (const auto& l : c.lines) lines.push_back({l[0], l[1], l[2], l[3]});
        closeNeuron(5, c.kind, c.on);
        frameUpClose();
        EXPECT_TRUE(drawsLines(colouredPixels(), lines)) << "kind " << c.kind << (c.on ? " on" : " off");
    }
    // A blank neuron draws nothing.
    closeNeuron(5, 0, false);
    frameUpClose();
    EXPECT_EQ(colouredPixels().size(), 0u);
    // While its region is active a glyph's strokes are (1.5 + 1.5 activity / 24) line units
    // wide: 2 pixels at 8 beats of activity, 3 at 24, else one. Counted down the column
    // 8 pixels right of the middle, across the shaft of an arrow.
    const struct {
        int32_t activity;
        int pixels;
    } widths[] = {{0, 1}, {8, 2}, {24, 3}};
    for (const auto& w : widths) {
        closeNeuron(5, 5, false);
        game->regions[5].activity = w.activity;
        frameUpClose();
        int across = 0;
        for (const auto& p : colouredPixels()) across += std::abs(p[0] - 8.5f / kUnit) < 1e-4f && std::abs(p[1]) < 0.2f;
        EXPECT_EQ(across, w.pixels) << "activity " << w.activity;
    }
}

// The psi's neurons spin two degrees a tick, clockwise while on, until a triangle burst has
// expired; the libido's tremble by up to 0.0001 units a point of its charge.
TEST_F(DroneCloseUp, ThePsiSpinsAndTheLibidoTrembles) {
    const std::vector<Line> x{{-0.4f, -0.4f, 0.4f, 0.4f}, {-0.4f, 0.4f, 0.4f, -0.4f}};
    struct Case {
        bool on, expired;
        uint32_t ticks;
        float degrees;  // anticlockwise
    } const cases[] = {{false, false, 15, 30}, {true, false, 15, -30}, {true, false, 10, -20}, {false, true, 15, 0}};
    for (const Case& c : cases) {
        closeNeuron(8, 12, c.on);
        game->tickCount = c.ticks;
        game->triangleExpired = c.expired;
        frameUpClose();
        EXPECT_TRUE(drawsLines(colouredPixels(), turned(x, c.degrees)))
            << c.ticks << " ticks, " << (c.on ? "on" : "off") << (c.expired ? ", expired" : "");
    }
    // A mirror of the libido at charge 2500 moves up to 0.25 units each way, anew in
    // every frame.
    closeNeuron(3, 10, true);  // the libido
    game->regions[3].charge = 2500;
    float widestX = 0, widestY = 0;
    for (int frame = 0; frame < 8; ++frame) {
        frameUpClose();
        const auto lit = colouredPixels();
        ASSERT_GT(lit.size(), 10u) << "frame " << frame;
        const auto [mx, my] = middleOf(lit);
        EXPECT_LE(std::abs(mx), 0.25f + 0.03f) << "frame " << frame;
        EXPECT_LE(std::abs(my), 0.25f + 0.03f) << "frame " << frame;
        EXPECT_TRUE(drawsLines(lit, {{-0.5f, -0.5f, 0.5f, 0.5f}}, mx, my)) << "frame " << frame;
        widestX = std::max(widestX, std::abs(mx));
        widestY = std::max(widestY, std::abs(my));
    }
    EXPECT_GT(widestX, 0.1f);
    EXPECT_GT(widestY, 0.1f);
}

// The libido's tremble is centred on its cell: at charge 5000 a mirror of the libido moves
// up to half a cell each way, anew in every frame, and over many frames its middle
// averages out at the cell's centre in x and in y.
TEST_F(DroneCloseUp, TheLibidosTrembleIsCentredOnItsCell) {
    closeNeuron(3, 10, true);
    game->regions[3].charge = 5000;
    constexpr int kFrames = 1024;
    double sumX = 0, sumY = 0;
    float lowX = 0, highX = 0, lowY = 0, highY = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        frameUpClose();
        const auto lit = colouredPixels();
        ASSERT_GT(lit.size(), 10u) << "frame " << frame;
        const auto [mx, my] = middleOf(lit);
        sumX += mx;
        sumY += my;
        lowX = std::min(lowX, mx);
        highX = std::max(highX, mx);
        lowY = std::min(lowY, my);
        highY = std::max(highY, my);
    }
    EXPECT_NEAR(sumX / kFrames, 0, 0.05);
    EXPECT_NEAR(sumY / kFrames, 0, 0.05);
    for (const float reach : {-lowX, highX, -lowY, highY}) {
        EXPECT_GT(reach, 0.4f);
        EXPECT_LT(reach, 0.6f);  // and the shaking of its ends
    }
}

// The player's figure (three quarters of its outline's size, turned to its heading), a
// soul signal's diamond, an arrival ring's pentagon and a blocked signal's small triangle.
TEST_F(DroneCloseUp, ThePlayerSignalsAndSparksHaveTheirShapes) {
    constexpr uint32_t B = 6300;
    const std::vector<Line> figure{{-0.2f, -0.3f, -0.1f, -0.3f}, {-0.1f, -0.3f, -0.3f, 0.1f}, {-0.3f, 0.1f, 0, 0.3f},
                                   {0, 0.3f, 0.3f, 0.1f},        {0.3f, 0.1f, 0.1f, -0.3f},   {0.1f, -0.3f, 0.2f, -0.3f}};
    const float cx = kCloseCol + 0.5f, cy = kCloseRow + 0.5f;
    // At the start of a beat the player's glow is dark: only the figure shows.
    game->sampleClock = 0;
    for (const float heading : {0.0f, static_cast<float>(M_PI) / 2}) {
        game->playerX = cx;
        game->playerY = cy;
        game->slideX = game->slideY = 0;
        game->facing = heading;
        frameUpClose();
        EXPECT_TRUE(drawsLines(colouredPixels(), turned(figure, heading * 180 / static_cast<float>(M_PI), 0.75f)))
            << "the player heading " << heading;
    }
    game->playerX = 14.5f;  // back on the blank middle of the ego, far off
    game->playerY = 10.5f;
    // Half a beat in, a soul signal is at the height of its pulse: a diamond of 0.3 and a
    // point 15 pixels wide in its middle.
    game->sampleClock = B / 2;
    Signal soul;
    soul.x = cx;
    soul.y = cy;
    soul.type = kSoulSignal;
    game->signals.push_back(soul);
    frameUpClose();
    const float point = 15 / 2.0f;
    EXPECT_TRUE(drawsLines(colouredPixels(), {{0.3f, 0, 0, 0.3f}, {0, 0.3f, -0.3f, 0}, {-0.3f, 0, 0, -0.3f},
                                              {0, -0.3f, 0.3f, 0}, {0, 0, 0, 0, point}}))
        << "the soul signal";
    game->signals.clear();
    // Particles at life 1: a ring of size 1 and a blocked signal's flash, both at angle 0.
    struct Spark {
        const char* what;
        int32_t type;
        float size;
        std::vector<Line> lines;
    };
    const Spark sparks[] = {
        {"an arrival ring", kArrivalRing, 1, cornerLoop(5, 1, 0)},
        {"a blocked signal's flash", kBlockedFlash, 1, cornerLoop(3, 0.1f, 0)},
    };
    for (const Spark& s : sparks) {
        DroneParticle p = LanternDrone::newDroneParticle(s.type, cx, cy);
        p.life = 1;
        p.size = s.size;
        p.angle = 0;
        game->particles.assign(1, p);
        frameUpClose();
        EXPECT_TRUE(drawsLines(colouredPixels(), s.lines)) << s.what;
    }
}

// Outside the brain each cell holds a square of half-size (1 - 1.7 life / 225) x 0.5 cells,
// so it grows as life drains: read up close across the middle of the cell, both ways, and
// averaged over frames, as its corners shake.
TEST_F(DroneCloseUp, SquaresOutsideTheBrainGrowAsLifeDrains) {
    constexpr int kFrames = 16;
    for (const int32_t life : {66, 100}) {
        game->life = life;
        const float half = (1 - 1.7f * static_cast<float>(life) / 225) * 0.5f;
        float across = 0, up = 0;
        for (int f = 0; f < kFrames; ++f) {
            frameUpClose();
            // The run of red pixels through the window's middle, which is the cell's centre.
            auto run = [](int dx, int dy) {
                int n = 1;
                for (int sign : {-1, 1})
                    for (int k = 1; pixelAt(kWidth / 2 + sign * k * dx, kHeight / 2 + sign * k * dy)[0] > 0; ++k) n += 1;
                return n;
            };
            across += static_cast<float>(run(1, 0)) / kFrames;
            up += static_cast<float>(run(0, 1)) / kFrames;
        }
        EXPECT_NEAR(across, 2 * half * kUnit, 2.5f) << "life " << life;
        EXPECT_NEAR(up, 2 * half * kUnit, 2.5f) << "life " << life;
    }
}

// A border toward a discovered region up close: a side 64 pixels long, dashed five pixels
// off and five on in white at 0.085. The cell (2, 17) of a discovered region and its right
// neighbour of an undiscovered one: only the neighbour draws that side.
TEST_F(DroneCloseUp, ABorderTowardADiscoveredRegionDashesByFives) {
    closeNeuron(5, 0, false);
    Neuron& right = game->neuron(kCloseCol + 1, kCloseRow);
    right.region = 6;
    right.kind = 0;
    game->regions[6].discovered = false;
    frameUpClose();
    // The side runs up x = 3, 64 pixels right of the cell's centre; its ends shake by up to
    // 4.5 pixels. Read the rows clear of the cells' outlines above and below.
    const int side = static_cast<int>(kWidth / 2.0f + 0.5f * kUnit);
    const int dashed = static_cast<int>(std::lround(255 * 0.085f));
    std::vector<int> runs;
    bool lit = false;
    for (int y = kHeight / 2 - 24; y <= kHeight / 2 + 24; ++y) {
        int v = 0;
        for (int x = side - 6; x <= side + 6; ++x) v = std::max(v, pixelAt(x, y)[0]);
        if (v > 0) {
            EXPECT_NEAR(v, dashed, 1) << "at " << y;
        }
        if (runs.empty() || lit != (v > 0)) runs.push_back(0);
        lit = v > 0;
        ++runs.back();
    }
    // The shaken side leans, so a stretch may gain or lose a pixel to its neighbour; on
    // average between the two cut ends they are five long.
    ASSERT_GE(runs.size(), 8u);
    int inner = 0;
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        EXPECT_GE(runs[i], 4) << "stretch " << i;
        EXPECT_LE(runs[i], 6) << "stretch " << i;
        inner += runs[i];
    }
    EXPECT_NEAR(static_cast<float>(inner) / static_cast<float>(runs.size() - 2), 5, 0.4f);
}

// A neuron's glyph widens while its region is active: (1.5 + 1.5 x activity / 24) line
// units, read up close as the thickness of a left relay's level shaft at line scale 4.
TEST_F(DroneCloseUp, AnActiveRegionsGlyphsWidenWithItsActivity) {
    constexpr float kScale = 4;
    for (const int32_t activity : {0, 12, 24}) {
        closeNeuron(5, 5, false);
        game->regions[5].activity = activity;
        setScreenSize(kWidth * kZoom, kHeight * kZoom);
        glViewport(static_cast<int>(kWidth / 2.0f - (kCloseCol + 0.5f) * kUnit),
                   static_cast<int>(kHeight / 2.0f - (kCloseRow + 0.5f) * kUnit), kWidth * kZoom, kHeight * kZoom);
        trailAlpha = 1;
        lineScale = kScale;
        drawFrames(1);
        lineScale = 1;
        glViewport(0, 0, kWidth, kHeight);
        setScreenSize(kWidth, kHeight);
        const float want = activity > 0 ? (1.5f + 1.5f * static_cast<float>(activity) / 24) * kScale : kScale;
        int thick = 0;
        for (int y = kHeight / 2 - 20; y <= kHeight / 2 + 20; ++y) thick += pixelAt(kWidth / 2 + 10, y)[2] > 0;
        EXPECT_NEAR(thick, want, 0.5f) << "activity " << activity;
    }
}

}  // namespace
}  // namespace drone_test
