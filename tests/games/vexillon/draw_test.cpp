// The drawing in a real GL context (skipped without a display): the frame darkens the last
// picture except in the ending, typed words show orange and corpus lines blue where the
// camera looks, and text is centred on its place.
#include <GL/glew.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <cstdlib>
#include <vector>

#include "engine/base/paths.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"
#include "games/vexillon/vexillon_draw.h"
#include "games/vexillon/vexillon_frame.h"
#include "tests/games/vexillon/vexillon_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_capture.h"
#include "engine/gfx/screen.h"
#include "engine/frame/frame_state.h"

using namespace vexillon;

namespace {

constexpr int kWidth = 160, kHeight = 120;

bool openWindow() {
    static const bool open = [] {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display || !openPlatformVideo()) return false;
        if (!setVideoMode(kWidth, kHeight, false, false, false)) return false;
        glewInit();
        buildFont();
        return true;
    }();
    return open;
}

class VexillonDraw : public vexillon_test::VexillonTest {
protected:
    void SetUp() override {
        VexillonTest::SetUp();
        if (!openWindow()) GTEST_SKIP() << "no GL window";
        buildFont();  // the 79 glyphs of this profile
        setScreenSize(kWidth, kHeight);
        setVideoReady(true);
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        setVideoReady(false);
        VexillonTest::TearDown();
    }

    static std::array<int, 3> pixel(int x, int y) {
        unsigned char p[4] = {};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
    // Sums of each channel over the middle of the picture.
    static std::array<long, 3> middleSums() {
        std::array<long, 3> sum{};
        for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y)
            for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x) {
                const auto p = pixel(x, y);
                for (int c = 0; c < 3; ++c) sum[c] += p[c];
            }
        return sum;
    }
};

TEST_F(VexillonDraw, EachFrameDarkensTheLastButTheEndingKeepsIt) {
    struct Case {
        int32_t phase;
        int value;
    } cases[] = {{kTyping, 217}, {kMonsters, 217}, {kEnding, 255}};
    for (const Case& c : cases) {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        gamePhase.store(c.phase);
        vexillon::clearFrame();
        const auto p = pixel(kWidth / 2, kHeight / 2);
        EXPECT_NEAR(p[0], c.value, 2) << c.phase;
        EXPECT_NEAR(pixel(0, 0)[2], c.value, 2) << "the whole picture";
        GLint src = 0, dst = 0;
        glGetIntegerv(GL_BLEND_SRC, &src);
        glGetIntegerv(GL_BLEND_DST, &dst);
        EXPECT_EQ(src, GL_SRC_ALPHA);
        EXPECT_EQ(dst, GL_ONE) << "additive afterwards";
    }
    glClearColor(0, 0, 0, 0);
}

TEST_F(VexillonDraw, TypedWordsShowOrangeAndCorpusLinesBlue) {
    struct Case {
        bool corpus;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        resetTower();
        glClear(GL_COLOR_BUFFER_BIT);
        cameraEye = {12, 0, 6};
        cameraFocus = {0, 0, 6};
        dropPoint = {0, 0, -100};  // the word being typed out of sight
        towerRange = 0;            // and no floor grid
        VexillonWord* b = createWord("WWWW", {0, 0, 6}, {0, 1, 0}, {1, 0, 0});
        b->corpus = c.corpus;
        for (int i = 0; i < 8; ++i) drawTypingGame();  // additive: bright enough to measure
        const auto sum = middleSums();
        EXPECT_GT(sum[0] + sum[1] + sum[2], 2000) << "the block is in view";
        if (c.corpus) {
            EXPECT_GT(sum[2], sum[0] * 2) << "blue";
        } else {
            EXPECT_GT(sum[0], sum[2] * 2) << "orange";
        }
    }
}

TEST_F(VexillonDraw, ABlockBehindTheCameraIsNotSeen) {
    cameraEye = {12, 0, 6};
    cameraFocus = {0, 0, 6};
    dropPoint = {0, 0, -100};
    createWord("WWWW", {30, 0, 6}, {0, 1, 0}, {1, 0, 0});
    towerRange = 0;  // no floor grid either
    for (int i = 0; i < 8; ++i) drawTypingGame();
    const auto sum = middleSums();
    EXPECT_EQ(sum[0] + sum[1] + sum[2], 0);
}

TEST_F(VexillonDraw, TextIsCentredOnItsPlace) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kWidth / 2, kWidth / 2, -kHeight / 2, kHeight / 2, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
    vexillon::drawText("IIIIIIII", 10, 1);
    // Lit columns to the left and to the right of the middle, as many on each side.
    int left = 0, right = 0;
    for (int x = 0; x < kWidth; ++x) {
        const bool lit = pixel(x, kHeight / 2 + 4)[0] > 100;
        if (lit && x < kWidth / 2) ++left;
        if (lit && x >= kWidth / 2) ++right;
    }
    EXPECT_GT(left, 0);
    EXPECT_NEAR(left, right, 2);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(width, lineScale) << "drawText leaves the line width at lineScale";
}

TEST_F(VexillonDraw, SparksAndMonstersDraw) {
    cameraEye = {12, 0, 6};
    cameraFocus = {0, 0, 6};
    dropPoint = {0, 0, -100};
    towerRange = 0;
    ModelObject object;
    monsterModel.objects = {object};
    sparks.push_back(makeSpark({0, 0, 6}, {1, 0, 0}));
    VexillonMonster m;
    m.position = {0, 3, 6};
    m.size = 0;  // no model here: drawn as a point, with no harm
    monsters.push_back(m);
    for (int i = 0; i < 20; ++i) drawTypingGame();
    const auto sum = middleSums();
    EXPECT_GT(sum[1], 0) << "the spark's outline";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Each spark is a square about its place, square to its direction and as large as its
// life, as a translation and the engine's turn towards the direction would place it:
// along the view, across it, backwards and slanting.
TEST_F(VexillonDraw, SparksStandSquareToTheirDirections) {
    cameraEye = {0, -14, 2};
    cameraFocus = {0, 0, 2};
    struct Spark { Vec3 place, direction; float life; } cases[] = {
        {{-5, 0, 4}, {0, 0, 1}, 1.5f},   // upright: not turned at all
        {{0, 0, 5}, {0, 0, -1}, 1.2f},   // turned half round
        {{5, 0, 4}, {1, 0, 0}, 1.8f},
        {{-4, 2, -1}, {0, -1, 0}, 1.4f},  // facing the camera
        {{4, 1, -1}, {0.6f, -0.48f, 0.64f}, 2.0f},
    };
    sparks.clear();
    for (const Spark& c : cases) {
        VexillonSpark spark = makeSpark(c.place, c.direction);
        spark.life = c.life;
        sparks.push_back(spark);
    }
    auto picture = [](const std::function<void()>& draw) {
        glClear(GL_COLOR_BUFFER_BIT);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        applyCamera();
        glColor4f(0.5f, 0.8f, 0.4f, 0.05f);
        draw();
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        std::vector<unsigned char> p(static_cast<size_t>(kWidth * kHeight * 4));
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    };
    const auto drawn = picture(drawSparks);
    const auto expected = picture([] {
        for (const VexillonSpark& s : sparks) {
            glPushMatrix();
            glTranslatef(s.position.x, s.position.y, s.position.z);
            rotateToDirection(s.direction.x, s.direction.y, s.direction.z);
            const float l = s.life;
            glBegin(GL_QUADS);
            glVertex3f(-l, -l, 0);
            glVertex3f(-l, l, 0);
            glVertex3f(l, l, 0);
            glVertex3f(l, -l, 0);
            glEnd();
            glPopMatrix();
        }
    });
    int lit = 0, differing = 0;
    for (size_t i = 0; i < drawn.size(); i += 4) {
        lit += expected[i + 1] > 0;
        differing += drawn[i] != expected[i] || drawn[i + 1] != expected[i + 1] || drawn[i + 2] != expected[i + 2];
    }
    EXPECT_GT(lit, 200);
    EXPECT_LE(differing, 3) << differing << " of " << lit << " lit pixels differ";
}

// The most frequent lit colour of the picture: a stroke drawn once where strokes seldom
// cross.
std::array<int, 3> commonColour() {
    std::vector<unsigned char> p(static_cast<size_t>(kWidth * kHeight * 4));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    std::map<std::array<int, 3>, int> counts;
    for (size_t i = 0; i < p.size(); i += 4)
        if (p[i] || p[i + 1] || p[i + 2]) counts[{p[i], p[i + 1], p[i + 2]}] += 1;
    std::array<int, 3> best{-1, -1, -1};
    int most = 0;
    for (const auto& [colour, n] : counts)
        if (n > most) {
            most = n;
            best = colour;
        }
    return best;
}

// A stroke of (r, g, b) at alpha a added once onto black, in 8 bits.
std::array<int, 3> added(float r, float g, float b, float a) {
    return {static_cast<int>(std::lround(255 * r * a)), static_cast<int>(std::lround(255 * g * a)),
            static_cast<int>(std::lround(255 * b * a))};
}

TEST_F(VexillonDraw, GridLinksSparksAndWordsHaveTheirColours) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::array<int, 3> colour;
    };
    // The eye above the floor's edge looks at the tower's foot; nothing else in sight
    // unless a case puts it there.
    auto look = [] {
        cameraEye = {0, -30, 20};
        cameraFocus = {0, 0, 0};
        dropPoint = {0, 0, -1000};
        towerRange = 0;
    };
    // A monster's model: a unit square, outlined as the frame draws every polygon.
    const GLuint square = glGenLists(1);
    glNewList(square, GL_COMPILE);
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, 0);
    glVertex3f(1, -1, 0);
    glVertex3f(1, 1, 0);
    glVertex3f(-1, 1, 0);
    glEnd();
    glEndList();
    const Case cases[] = {
        {"the floor grid", [&] { look(); towerRange = 12; }, added(0.4f, 0.2f, 0.9f, 0.15f)},
        {"a link", [&] {
             look();
             VexillonWord* a = typed("", {-8, 0, 2});
             VexillonWord* b = typed("", {8, 0, 2});
             a->links.push_back(b->index);
             b->links.push_back(a->index);
         },
         added(0.7f, 0.8f, 0.4f, 0.15f)},
        {"a spark", [&] {
             look();
             for (int i = 0; i < 6; ++i) sparks.push_back(makeSpark({i * 2.0f - 5, 0, 2}, {0, -1, 0}));
         },
         added(0.5f, 0.8f, 0.4f, 0.05f)},
        {"monsters", [&] {
             look();
             monsterModel.displayList = square;
             for (int i = 0; i < 3; ++i) {
                 VexillonMonster m;
                 m.position = {i * 5.0f - 5, 0, 2};
                 m.side = {0, -1, 0};  // facing the eye
                 m.velocity = {1, 0, 0};
                 m.size = 1;
                 monsters.push_back(m);
             }
         },
         added(0.5f, 0.8f, 0.4f, 0.05f)},
        {"the word typed", [&] {
             look();
             dropPoint = {0, 0, 2};
             gamePhase.store(kTyping);
             currentWord = "IIII";
         },
         added(0.8f, 0.5f, 0.2f, 0.5f)},
        {"the word typed while monsters come", [&] {
             look();
             dropPoint = {0, 10, 2};
             gamePhase.store(kMonsters);
             currentWord = "IIII";
         },
         added(0.2f, 0.5f, 0.8f, 0.5f)},
    };
    for (const Case& c : cases) {
        resetTower();
        resetCamera();
        c.setUp();
        glClear(GL_COLOR_BUFFER_BIT);
        drawTypingGame();
        glFinish();
        const std::array<int, 3> got = commonColour();
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(got[ch], c.colour[ch], 1) << c.what << " channel " << ch;
    }
    monsterModel.displayList = 0;
    glDeleteLists(square, 1);
}

// The game's strokes add light to what the frame already holds, whatever blending was on
// before: the floor grid over a grey of 0.4 shows grey + (0.4, 0.2, 0.9) x 0.15, where
// blending over the grey would leave it darker.
TEST_F(VexillonDraw, StrokesAddToWhatIsAlreadyThere) {
    resetTower();
    resetCamera();
    cameraEye = {0, -30, 20};
    cameraFocus = {0, 0, 0};
    dropPoint = {0, 0, -1000};
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0.4f, 0.4f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    drawTypingGame();
    glFinish();
    const int grey = static_cast<int>(std::lround(0.4f * 255));
    std::map<std::array<int, 3>, int> counts;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto p = pixel(x, y);
            if (p[0] != grey || p[1] != grey || p[2] != grey) counts[p] += 1;
        }
    std::array<int, 3> lit{};
    int most = 0;
    for (const auto& [colour, n] : counts)
        if (n > most) most = n, lit = colour;
    const std::array<int, 3> stroke = added(0.4f, 0.2f, 0.9f, 0.15f);
    ASSERT_GT(most, 0) << "the grid is drawn";
    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(lit[ch], grey + stroke[ch], 1) << "channel " << ch;
}

TEST_F(VexillonDraw, WordsAreDrawnAtTheirSizeAndThickenWhenKicked) {
    cameraEye = {12, 0, 6};
    cameraFocus = {0, 0, 6};
    dropPoint = {0, 0, 6};
    currentWord = "half";
    VexillonWord* b = typed("whole", {0, 0, 6});
    b->kickTimer = 10;
    TextCapture texts;
    drawTypingGame();
    ASSERT_EQ(texts.texts.size(), 2u);
    EXPECT_EQ(texts.texts[0].text, "half");
    EXPECT_FLOAT_EQ(texts.texts[0].scale, 3);
    EXPECT_FLOAT_EQ(texts.texts[0].lineWidth, 4);
    EXPECT_EQ(texts.texts[1].text, "whole");
    EXPECT_FLOAT_EQ(texts.texts[1].scale, 3);
    EXPECT_FLOAT_EQ(texts.texts[1].lineWidth, 13);  // 3, and 10 more while kicked
    for (const DrawnText& t : texts.texts) EXPECT_TRUE(t.centred) << t.text;
}

}  // namespace

namespace {

// Where the words stand: the word being typed and a typed block are each drawn 1.5 units
// below their place along their own up, so the text's middle line runs through it. Read
// from the model view each text is drawn with, against the view the frame leaves.
TEST_F(VexillonDraw, WordsHangOneAndAHalfUnitsBelowTheirPlace) {
    cameraEye = {12, 0, 6};
    cameraFocus = {0, 0, 6};
    dropPoint = {0, 0, 6};
    gamePhase.store(kTyping);
    currentWord = "half";
    typed("whole", {0, 3, 8});
    std::vector<std::array<float, 3>> origins;
    const auto saved = videoHooks.textDrawn;
    videoHooks.textDrawn = [&origins](const char*, float, float, bool) {
        GLfloat m[16] = {};
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        origins.push_back({m[12], m[13], m[14]});
    };
    drawTypingGame();
    videoHooks.textDrawn = saved;
    GLfloat view[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, view);
    auto eyeOf = [&view](float x, float y, float z) {
        return std::array<float, 3>{view[0] * x + view[4] * y + view[8] * z + view[12],
                                    view[1] * x + view[5] * y + view[9] * z + view[13],
                                    view[2] * x + view[6] * y + view[10] * z + view[14]};
    };
    ASSERT_EQ(origins.size(), 2u);
    const std::array<float, 3> places[2] = {eyeOf(0, 0, 6), eyeOf(0, 3, 8)};
    for (int i = 0; i < 2; ++i) {
        const float dx = origins[i][0] - places[i][0], dy = origins[i][1] - places[i][1], dz = origins[i][2] - places[i][2];
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 1.5f, 1e-3) << (i == 0 ? "the word typed" : "a block");
        // Straight down on the screen: the view's up is the world's z here.
        EXPECT_NEAR(dy, -1.5f, 1e-3) << (i == 0 ? "the word typed" : "a block");
    }
}

}  // namespace

TEST_F(VexillonDraw, TheViewSpansNinetyDegreesFromOneToFiveHundredUnitsAhead) {
    cameraEye = {12, 0, 6};
    cameraFocus = {0, 0, 6};
    towerRange = 0;
    drawTypingGame();
    GLfloat m[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    // A perspective projection: m[5] = 1 / tan(fov / 2), m[0] = m[5] / aspect, and the
    // planes from m[10] = (f + n) / (n - f) and m[14] = 2 f n / (n - f).
    const double fov = 2 * std::atan(1.0 / m[5]) * 180 / 3.14159265358979;
    EXPECT_NEAR(fov, 90, 0.01);
    EXPECT_NEAR(m[5] / m[0], static_cast<double>(kWidth) / kHeight, 1e-4);
    EXPECT_NEAR(m[14] / (m[10] - 1), 1, 1e-3) << "near plane";
    EXPECT_NEAR(m[14] / (m[10] + 1), 500, 0.5) << "far plane";
}

namespace {

// Sparks and monsters are outlined 3 pixels wide whatever the line scale; links are twice
// the line scale. Seen from straight above at 3 pixels a unit, read across a spark's side
// and across a link.
TEST_F(VexillonDraw, SparksAndLinksHaveTheirLineWidths) {
    struct Case {
        const char* what;
        float lineScale;
        bool link;  // else a spark
        int width;
    } const cases[] = {
        {"a spark", 1, false, 3},
        {"a spark at a line scale of 2", 2, false, 3},
        {"a link", 1, true, 2},
        {"a link at a line scale of 2", 2, true, 4},
    };
    for (const Case& c : cases) {
        resetTower();
        resetCamera();
        towerRange = 0;
        lineScale = c.lineScale;
        cameraEye = {0, -0.25f, 20};
        cameraFocus = {0, 0, 0};
        dropPoint = {0, 0, -1000};
        if (c.link) {
            VexillonWord* a = typed("", {-6, 3, 0});
            VexillonWord* b = typed("", {6, 3, 0});
            a->links.push_back(b->index);
            b->links.push_back(a->index);
        } else {
            VexillonSpark s = makeSpark({0, 0, 0}, {0, 0, 1});
            s.life = 4;  // a square 8 across, upright
            sparks.push_back(s);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        drawTypingGame();
        glFinish();
        // A spark's left and right sides along the middle row; a link up the middle column.
        std::vector<int> runs;
        int last = -2;
        const int n = c.link ? kHeight : kWidth;
        for (int i = 0; i < n; ++i) {
            const auto p = c.link ? pixel(kWidth / 2, i) : pixel(i, kHeight / 2);
            if (p[1] < 5) continue;
            if (last != i - 1) runs.push_back(0);
            ++runs.back();
            last = i;
        }
        ASSERT_EQ(runs.size(), c.link ? 1u : 2u) << c.what;
        for (int w : runs) EXPECT_EQ(w, c.width) << c.what;
    }
}

// The floor grid seen from straight above: a line every grid step from one wall of the
// tower square to the other, each as wide as the line scale. Read along a row between two
// lines across y, the lines across x show as lit runs of that width.
TEST_F(VexillonDraw, TheFloorGridHasALineEveryStepAsWideAsTheLineScale) {
    struct Case {
        float scale, range, lineWidth;
        int lines;  // lines across x: 2 x range + 1
    } const cases[] = {{4, 2, 2, 5}, {4, 2, 3, 5}, {2, 4, 1, 9}};
    for (const Case& c : cases) {
        resetTower();
        resetCamera();
        towerScale = c.scale;
        towerRange = c.range;
        lineScale = c.lineWidth;
        // 20 above the floor with a view of 90 degrees: 3 pixels a unit, the floor's y up
        // the picture.
        cameraEye = {0, -0.25f, 20};
        cameraFocus = {0, 0, 0};
        dropPoint = {0, 0, -1000};
        glClear(GL_COLOR_BUFFER_BIT);
        drawTypingGame();
        glFinish();
        const int row = kHeight / 2 + static_cast<int>(std::lround(3 * c.scale / 2));  // between two lines
        std::vector<int> runs, starts;
        for (int x = 0; x < kWidth; ++x) {
            if (pixel(x, row)[2] < 10) continue;
            if (runs.empty() || starts.back() + runs.back() != x) {
                starts.push_back(x);
                runs.push_back(0);
            }
            ++runs.back();
        }
        ASSERT_EQ(static_cast<int>(runs.size()), c.lines) << "grid step " << c.scale << ", line width " << c.lineWidth;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i], static_cast<int>(c.lineWidth)) << "line " << i << " at line width " << c.lineWidth;
            if (i > 0) {
                EXPECT_NEAR(starts[i] - starts[i - 1], 3 * c.scale, 1) << "line " << i;
            }
        }
    }
}

// What start-up leaves for the game to draw with, from a GL state that differs in every
// part: no culling, no depth test, smooth shading, additive blending on; and the monster's
// model read from dat/models/monster.ac under the asset root, which a monster then draws in
// its own colour.
TEST_F(VexillonDraw, StartUpLeavesAdditiveBlendingAndTheMonsterModel) {
    TempDir dir;
    // A square of side 2 in its x-y plane.
    dir.write("dat/models/monster.ac",
              "AC3Db\nOBJECT poly\nnumvert 4\n-1 -1 0\n1 -1 0\n1 1 0\n-1 1 0\nnumsurf 1\nSURF 0\nrefs 4\n"
              "0 0 0\n1 0 0\n2 0 0\n3 0 0\nkids 0\n");
    const std::string savedRoot = assetRoot();
    setAssetRoot(dir.path);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_FLAT);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    prepareVideo();
    setAssetRoot(savedRoot);

    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint shading = 0, source = 0, destination = 0;
    glGetIntegerv(GL_SHADE_MODEL, &shading);
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(shading, GL_SMOOTH);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE);

    ASSERT_EQ(monsterModel.objects.size(), 1u) << "the monster's model is not loaded";
    EXPECT_EQ(monsterModel.objects[0].vertices.size(), 4u);
    EXPECT_NE(monsterModel.displayList, 0u);

    // One monster at the tower's foot, its square facing the eye above the floor's edge.
    cameraEye = {0, -30, 20};
    cameraFocus = {0, 0, 0};
    dropPoint = {0, 0, -1000};
    towerRange = 0;
    VexillonMonster m;
    m.position = {0, 0, 2};
    m.side = {0, -1, 0};
    m.velocity = {1, 0, 0};
    m.size = 2;
    monsters.push_back(m);
    glClear(GL_COLOR_BUFFER_BIT);
    drawTypingGame();
    glFinish();
    const std::array<int, 3> got = commonColour();
    const std::array<int, 3> expected = added(0.5f, 0.8f, 0.4f, 0.05f);
    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(got[ch], expected[ch], 1) << "the monster, channel " << ch;
    deleteModel(monsterModel);
}

}  // namespace
