// DriftLoom's picture in a real GL context: the white fogged world with a dark creature,
// the text line in the flat pass without fog, glowing creatures whose model has no
// vertices or many objects, the exit's innermost cube and the ending's veil.
#include <GL/glew.h>

#include <array>
#include <cmath>

#include "engine/base/math_util.h"
#include "engine/frame/engine_profile.h"
#include "engine/base/rng.h"
#include "engine/frame/frame_drawing.h"
#include "engine/gfx/font.h"
#include "tests/album/album_gl_fixture.h"
#include "tests/album/drift_loom/drift_loom_fixture.h"
#include "tests/support/text_capture.h"
#include "engine/frame/frame_state.h"

namespace {

class DriftLoomGl : public DriftLoomTest {
protected:
    static constexpr int kWidth = kAlbumGlWidth, kHeight = kAlbumGlHeight;

    void SetUp() override {
        AlbumTest::SetUp();
        if (!startAlbumGl()) GTEST_SKIP() << "no GL window: " << platformError();
        buildFont();
        game = std::make_unique<DriftLoom>(false);
        gamePhase = kDriftDrifting;
    }
    void TearDown() override {
        DriftLoomTest::TearDown();
        deleteFont();
        stopAlbumGl();
    }

    // Creature 0, narrating, alone with a one-triangle model and no stars.
    DriftLoomCreature& narratingTriangle() {
        setModel(creature(0).modelId(), {triangle()});
        captureAndNarrate(0);
        game->stars.clear();
        game->creatures.remove_if([](const auto& k) { return k->index != 0; });
        return creature(0);
    }

    // As the engine draws a frame: clearFrame, then the game.
    void frame() {
        drawGameFrame(*game);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // An empty torus: no creature, no star.
    void emptyWorld() {
        game->capturedCreature = nullptr;
        game->creatures.clear();
        game->stars.clear();
    }
    void look(Vec3 from, Vec3 direction, Vec3 up) {
        game->camera.position = from;
        game->camera.direction = direction;
        game->camera.up = up;
    }
    // Creature 0 alone, as a square of half size 1 facing the eye three units away, with
    // no star: its edges and its face are then known places on the screen.
    void squareCreatureThreeUnitsAhead() {
        ModelObject square;
        square.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        square.normals.assign(4, {0, 0, 1});
        square.surfaces = {{0, 1, 2, 3}};
        setModel(creature(0).modelId(), {square});
        modelCache.at(creature(0).modelId())->displayList = compileModel({square});
        game->stars.clear();
        game->creatures.remove_if([](const auto& k) { return k->index != 0; });
        DriftLoomCreature& c = creature(0);
        c.facing = {0, 0, 1};
        look(c.position + Vec3{0, 0, 3}, {0, 0, -1}, {0, 1, 0});
    }
    // Pixels of a rectangle darker than mid grey.
    static int darkPixels(int x0, int y0, int x1, int y1) {
        return countPixels(x0, y0, x1, y1, [](int r, int g, int b) { return r + g + b < 3 * 128; });
    }
};

}  // namespace

TEST_F(DriftLoomGl, TheWorldIsWhiteAndACreatureAheadIsDark) {
    const DriftLoomCreature& c = creature(0);
    look(c.position - Vec3{0, 4, 0}, {0, 1, 0}, {0, 0, 1});
    frame();
    const auto centre = pixelAt(kWidth / 2, kHeight / 2);
    EXPECT_LT(centre[0] + centre[1] + centre[2], 3 * 160);
    for (auto [x, y] : {std::pair{5, 5}, std::pair{kWidth - 5, kHeight - 5}}) {
        const auto p = pixelAt(x, y);
        EXPECT_GT(p[0] + p[1] + p[2], 3 * 230) << x << "," << y;
    }
}

TEST_F(DriftLoomGl, TheLineIsDrawnInBlackWithoutFogOverACreatureWithoutVertices) {
    setModel(creature(0).modelId(), {});
    captureAndNarrate(0);
    ASSERT_EQ(gamePhase, kDriftNarration);
    ASSERT_STREQ(game->shownLine(), "I am of the Lord boss,");
    game->stars.clear();
    game->creatures.remove_if([](const auto& c) { return c->index != 0; });
    frame();
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    // The text's baseline is 100/1024 of the height up, its letters about as tall again.
    EXPECT_GT(darkPixels(100, 45, 540, 80), 200);
    EXPECT_EQ(darkPixels(0, 300, kWidth, kHeight), 0);  // the creature has nothing to draw
}

TEST_F(DriftLoomGl, AGlowingCreatureOfManyObjectsDrawsItsFirstFaceByFace) {
    ModelObject first = triangle();
    // A triangle, two quads and a pentagon: each run of a kind shares a primitive.
    first.vertices.insert(first.vertices.end(), {{1, 1, 0}, {2, 0, 0}, {2, 1, 0}, {1.5f, 2, 0}});
    first.normals.resize(first.vertices.size(), {0, 0, 1});
    first.surfaces = {{0, 1, 2}, {0, 1, 3, 2}, {1, 4, 5, 3}, {1, 4, 5, 6, 3}};
    setModel(creature(0).modelId(), {first, triangle(), triangle(), triangle()});
    captureAndNarrate(0);
    DriftLoomCreature& c = creature(0);
    ASSERT_TRUE(c.hasGlow);
    ASSERT_EQ(c.glow.size(), 7u);
    for (Vec3& g : c.glow) g = {5, 0.5f, 0};
    EXPECT_NO_THROW(frame());  // no exit from the program
    EXPECT_NO_THROW(frame());

    // Face on, three units in front of the first object: a model unit is 512 / (6 tan 30
    // degrees) = 147.8 pixels, and model (1, 1) is the middle of the window. The triangle,
    // the second quad and the pentagon are drawn dark against the white fog; beyond the
    // pentagon's slanted top edge the world stays white.
    game->stars.clear();
    game->creatures.remove_if([](const auto& k) { return k->index != 0; });
    c.facing = {0, 0, 1};
    look(c.position + Vec3{1, 1, 3}, {0, 0, -1}, {0, 1, 0});
    frame();
    const auto at = [](float x, float y) {
        return pixelAt(static_cast<int>(kWidth / 2 + (x - 1) * 147.8f), static_cast<int>(kHeight / 2 + (y - 1) * 147.8f));
    };
    struct Point { float x, y; bool face; } points[] = {
        {0.25f, 0.25f, true}, {1.5f, 0.5f, true}, {1.5f, 1.5f, true}, {1.9f, 1.9f, false}, {-0.5f, 1.5f, false},
    };
    for (const Point& q : points) {
        const auto p = at(q.x, q.y);
        EXPECT_EQ(p[0] + p[1] + p[2] < 3 * 160, q.face) << q.x << "," << q.y << ": " << p[0] << " " << p[1] << " " << p[2];
    }
}

// While it narrates, each vertex of the glowing face gets its own material: ambient 0.01 +
// 0.01 g x (90 to 99) %, diffuse 0.05 + 0.05 g x (70 to 99) %, specular 0.1 + 0.3 g x (50
// to 99) %, g the vertex's glow clamped to 1 per channel. The material left after the frame
// is the last vertex's.
TEST_F(DriftLoomGl, AGlowingFaceSetsItsMaterialFromTheGlow) {
    DriftLoomCreature& c = narratingTriangle();
    ASSERT_EQ(c.glow.size(), 3u);
    const float g[3] = {1, 0.5f, 0};
    for (int round = 0; round < 5; ++round) {
        for (Vec3& v : c.glow) v = {5, 0.5f, 0};  // red beyond 1 counts as 1
        frame();
        GLfloat ambient[4], diffuse[4], specular[4];
        glGetMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
        glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
        glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
        struct Row { const char* what; const GLfloat* got; float base, gain, low; } rows[] = {
            {"ambient", ambient, 0.01f, 0.01f, 0.90f},
            {"diffuse", diffuse, 0.05f, 0.05f, 0.70f},
            {"specular", specular, 0.1f, 0.3f, 0.50f},
        };
        for (const Row& r : rows) {
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE(r.got[k], r.base + r.gain * g[k] * r.low - 1e-6f) << r.what << " channel " << k;
                EXPECT_LE(r.got[k], r.base + r.gain * g[k] * 0.99f + 1e-6f) << r.what << " channel " << k;
            }
            EXPECT_FLOAT_EQ(r.got[3], 1) << r.what;
        }
    }
}

// The same material replayed from the seed: nine draws per vertex in the order ambient,
// diffuse, specular (red, green, blue each), so the last vertex's channel c of layer j
// takes draw 18 + 3 j + c, a percentage of (draw mod span) + low.
TEST_F(DriftLoomGl, AGlowingFacesMaterialReplaysFromTheSeed) {
    DriftLoomCreature& c = narratingTriangle();
    ASSERT_EQ(c.glow.size(), 3u);
    const float g[3] = {1, 0.5f, 0.25f};
    struct Layer { GLenum which; float base, gain; uint32_t span, low; } layers[] = {
        {GL_AMBIENT, 0.01f, 0.01f, 10, 90},
        {GL_DIFFUSE, 0.05f, 0.05f, 30, 70},
        {GL_SPECULAR, 0.1f, 0.3f, 50, 50},
    };
    for (uint32_t seed : {3u, 77u, 1234u, 90001u}) {
        for (Vec3& v : c.glow) v = {5, 0.5f, 0.25f};
        rng.seed(seed);
        frame();
        rng.seed(seed);
        uint32_t draws[27];
        for (uint32_t& d : draws) d = rng();
        for (int j = 0; j < 3; ++j) {
            GLfloat got[4];
            glGetMaterialfv(GL_FRONT, layers[j].which, got);
            for (int k = 0; k < 3; ++k) {
                const uint32_t d = draws[18 + 3 * j + k];
                const float want = layers[j].base + layers[j].gain * g[k] * static_cast<float>(d % layers[j].span + layers[j].low) * 0.01f;
                EXPECT_NEAR(got[k], want, 1e-5f) << "seed " << seed << " layer " << j << " channel " << k;
            }
        }
    }
}

TEST_F(DriftLoomGl, TheExitsInnermostCubeFlashesGreenAndMagenta) {
    emptyWorld();
    gamePhase = kDriftExitOpen;
    game->exitPosition = {0, 0, 0};
    // Straight at the inside of the innermost cube's z = 0 face, off its edges.
    look({0.6f, 0.6f, -3}, {0, 0, 1}, {0, 1, 0});
    struct Case { uint32_t clock; bool green; } cases[] = {{0, true}, {2756, false}, {5512, true}};
    for (const Case& k : cases) {
        game->sampleClock = k.clock;
        frame();
        const auto p = pixelAt(kWidth / 2, kHeight / 2);
        if (k.green) {
            EXPECT_GT(p[1], p[0] + 40) << k.clock;
        } else {
            EXPECT_GT(p[0], p[1] + 40) << k.clock;
            EXPECT_GT(p[2], p[1] + 40) << k.clock;
        }
    }
}

TEST_F(DriftLoomGl, TheEndingVeilDarkensOverFiftySixBeats) {
    emptyWorld();
    gamePhase = kDriftEnding;
    game->sampleClock = 2756;  // a white backdrop beat
    struct Case { int32_t beats; int low, high; } cases[] = {{0, 250, 255}, {28, 120, 135}, {56, 0, 2}, {90, 0, 2}};
    for (const Case& k : cases) {
        game->phaseBeats = k.beats;
        frame();
        const auto p = pixelAt(20, kHeight - 20);
        EXPECT_GE(p[0], k.low) << k.beats;
        EXPECT_LE(p[0], k.high) << k.beats;
    }
}

TEST_F(DriftLoomGl, StarsInViewAreDrawnAndTurnBlackWhileTheEndingFlashes) {
    emptyWorld();
    gamePhase = kDriftEnding;
    game->phaseBeats = 0;
    // The right side plane at depth 2 lies 2 tan(30 degrees) 640/512 = 1.443 off the axis.
    struct Case { float cameraY; Vec3 star; int x; bool dark; } cases[] = {
        {1, {1, 3, 1}, kWidth / 2, true},            // two units ahead: black on the white beat
        {8, {1, -9, 1}, kWidth / 2, true},           // three ahead, across the joined faces
        {1, {1 + 1.593f, 3, 1}, kWidth - 3, true},   // centre outside the view, edge inside
        {1, {1, -1, 1}, kWidth / 2, false},          // behind the camera
        {1, {1, 9.5f, 1}, kWidth / 2, false},        // faded into the fog
    };
    for (const Case& k : cases) {
        look({1, k.cameraY, 1}, {0, 1, 0}, {0, 0, 1});
        game->stars = {k.star};
        game->sampleClock = 2756;
        frame();
        const auto p = pixelAt(k.x, kHeight / 2);
        EXPECT_EQ(p[0] + p[1] + p[2] < 3 * 200, k.dark) << k.star.x << " " << k.star.y;
    }
}

// The view ends ten units out, where the fog has turned everything white: on a dark beat of
// the ending a star just inside shows, fogged, over the black backdrop, and one just beyond
// is not drawn at all. Seen along the diagonal, whose images reach furthest.
TEST_F(DriftLoomGl, NothingBeyondTenUnitsIsDrawnOnTheDarkBeat) {
    emptyWorld();
    gamePhase = 5;
    game->phaseBeats = 0;
    struct Case { float s; bool drawn; } cases[] = {
        {5.5f, true},   // 9.5 units ahead
        {6.2f, false},  // 10.7 units ahead
    };
    for (const Case& k : cases) {
        look({0, 0, 0}, normalize3({1, 1, 1}), normalize3({-1, -1, 2}));
        game->stars = {{k.s, k.s, k.s}};
        game->sampleClock = 0;  // the black beat
        frame();
        const auto p = pixelAt(kWidth / 2, kHeight / 2);
        EXPECT_EQ(p[0] + p[1] + p[2] > 60, k.drawn) << k.s << ": " << p[0] << " " << p[1] << " " << p[2];
    }
}

// The line on screen: centred half way across and 100/1024 of the height up, 50/1024 of the
// height tall with line width 6; black in the warning and the passages, the ending text
// blinking white and black every 1378 samples.
TEST_F(DriftLoomGl, TheLineIsDrawnCentredLowInItsPhasesColour) {
    emptyWorld();
    struct Case {
        int32_t phase;
        int32_t line, phaseBeats;
        uint32_t clock;
        const char* text;
        float grey;
    } cases[] = {
        {kDriftExitOpen, 2, 0, 0, "You must find out the exit.", 0},
        {kDriftEnding, 0, 10, 1378, "A thing is Worked.", 1},
        {kDriftEnding, 0, 10, 2756, "A thing is Worked.", 0},
        {kDriftEnding, 0, 79, 4134, "A thing is Worked.", 1},
    };
    for (const Case& c : cases) {
        gamePhase = c.phase;
        game->lineIndex = c.line;
        game->phaseBeats = c.phaseBeats;
        game->sampleClock = c.clock;
        TextCapture words;
        frame();
        ASSERT_EQ(words.texts.size(), 1u) << c.text;
        const DrawnText& t = words.texts.front();
        EXPECT_EQ(t.text, c.text);
        EXPECT_FLOAT_EQ(t.x, kWidth * 0.5f) << c.text;
        EXPECT_FLOAT_EQ(t.y, 100 * kHeight / 1024.0f) << c.text;
        EXPECT_FLOAT_EQ(t.scale, 50 * kHeight / 1024.0f) << c.text;
        EXPECT_FLOAT_EQ(t.lineWidth, 6) << c.text;
        EXPECT_TRUE(t.centred);
        const std::array<float, 4> colour{c.grey, c.grey, c.grey, 1};
        EXPECT_EQ(t.colour, colour) << c.text << " at " << c.clock;
    }
    // A captured creature's line, in black; none while the capture waits for its beat.
    game = std::make_unique<DriftLoom>(false);
    game->stars.clear();
    gamePhase = kDriftDrifting;
    captureAndNarrate(1);
    TextCapture words;
    frame();
    ASSERT_EQ(words.words(), std::vector<std::string>{"Where there is a hole can go under."});
    EXPECT_EQ(words.texts.front().colour, (std::array<float, 4>{0, 0, 0, 1}));
}

// A star's wireframe is drawn 4 units of lineScale wide: at lineScale 1 every steep wire
// lights exactly four pixels of a row, so the shortest dark run across the star is four.
TEST_F(DriftLoomGl, AStarsWiresAreFourUnitsWide) {
    emptyWorld();
    gamePhase = kDriftEnding;
    game->phaseBeats = 0;
    look({1, 1, 1}, {0, 1, 0}, {0, 0, 1});
    game->stars = {Vec3{1, 3, 1}};  // two units ahead: black wires over a half-dark fill
    game->sampleClock = 2756;
    lineScale = 1;
    frame();
    const std::vector<uint8_t> p = readBackPixels(kWidth / 2 - 80, kHeight / 2 - 40, 160, 80);
    int shortest = 1000, runs = 0;
    for (int row = 0; row < 80; ++row) {
        int run = 0;
        for (int x = 0; x <= 160; ++x) {
            const bool wire = x < 160 && p[(row * 160 + x) * 4] < 100;
            if (wire) {
                ++run;
                continue;
            }
            // A run that touches the window's edge may be cut short.
            if (run > 0 && x - run > 0 && x < 160) {
                shortest = std::min(shortest, run);
                ++runs;
            }
            run = 0;
        }
    }
    ASSERT_GT(runs, 10);
    EXPECT_EQ(shortest, 4);
}

// The exit's cubes grow by 1.25 each from their shared corner: seen from (0.6, 0.6, -3)
// along +z, the innermost cube's green face ends where x reaches 1.25, 0.65 units left of
// the middle (looking along +z, x runs to the left) at 256 / tan 30 degrees / 3 pixels a
// unit; beyond it lies the next cube's dark face.
TEST_F(DriftLoomGl, TheExitsCubesGrowByAQuarter) {
    emptyWorld();
    gamePhase = kDriftExitOpen;
    game->exitPosition = {0, 0, 0};
    look({0.6f, 0.6f, -3}, {0, 0, 1}, {0, 1, 0});
    game->sampleClock = 0;  // the green beat
    frame();
    const std::vector<uint8_t> row = readBackPixels(0, kHeight / 2, kWidth / 2, 1);
    int edge = kWidth / 2 - 1;
    while (edge > 0 && row[static_cast<size_t>(edge) * 4 + 1] > row[static_cast<size_t>(edge) * 4] + 50) --edge;
    const float perUnit = 256 / std::tan(30 * kPi / 180) / 3;
    EXPECT_NEAR(edge, kWidth / 2 - (1.25f - 0.6f) * perUnit, 2);
}

// The exit is 24 cubes: cube 12, 1.25^13 = 18.2 units on a side, is the smallest that
// reaches 15.5 units up its corner's x = 0 face. Seen from 6.3 units off that spot on the
// dark beat, it shows fogged toward white over the black backdrop.
TEST_F(DriftLoomGl, TheExitHasTwentyFourCubes) {
    emptyWorld();
    gamePhase = 4;
    game->exitPosition = {0, 0, 0};
    game->sampleClock = 0;  // the dark beat
    look({-2, 9.5f, 0.5f}, normalize3({2, 6, 0}), {0, 0, 1});
    frame();
    const auto p = pixelAt(kWidth / 2, kHeight / 2);
    EXPECT_GT(p[0] + p[1] + p[2], 3 * 20) << p[0] << " " << p[1] << " " << p[2];
}

// Each larger cube's face is fainter by 0.02: seen from 9 units back, nine tenths into the
// white fog, every face shows 0.9 of white at its own alpha over the dark backdrop of the
// beat, 0.5 - 0.02 i for cube i, which covers the row through y 0.6 from x 1.25^i to
// 1.25^(i+1).
TEST_F(DriftLoomGl, TheExitsCubesFadeOutward) {
    emptyWorld();
    gamePhase = kDriftExitOpen;
    game->exitPosition = {0, 0, 0};
    look({0.6f, 0.6f, -9}, {0, 0, 1}, {0, 1, 0});
    game->sampleClock = 0;
    frame();
    const float perUnit = 256 / std::tan(30 * kPi / 180) / 9;
    for (int i : {2, 4, 6}) {
        const float middle = (std::pow(1.25f, static_cast<float>(i)) + std::pow(1.25f, static_cast<float>(i + 1))) / 2;
        const int x = static_cast<int>(kWidth / 2 - (middle - 0.6f) * perUnit);
        const auto p = pixelAt(x, kHeight / 2);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], 0.9f * 255 * (0.5f - 0.02f * i), 3) << "cube " << i << " channel " << k;
    }
    // The outlines fade by 0.02 a cube as well, from an opaque innermost one: the edge of
    // cube i at x 1.25^(i+1) shows the outline's 0.9 of white at 1 - 0.02 i, brighter than
    // any face beside it.
    for (int i : {2, 4, 6}) {
        const float edge = std::pow(1.25f, static_cast<float>(i + 1));
        const int x = static_cast<int>(kWidth / 2 - (edge - 0.6f) * perUnit);
        const std::vector<uint8_t> row = readBackPixels(x - 4, kHeight / 2, 9, 1);
        int brightest = 0;
        for (size_t k = 0; k < row.size(); k += 4) brightest = std::max<int>(brightest, row[k]);
        const float wire = 1 - 0.02f * static_cast<float>(i);
        // Under the outline lies the backdrop or a face of at most 0.5 alpha.
        EXPECT_GE(brightest, 0.9f * 255 * wire - 2) << "cube " << i;
        EXPECT_LE(brightest, 0.9f * 255 * (wire + (1 - wire) * 0.5f) + 2) << "cube " << i;
    }
}

// Past eight idle beats a creature shakes by (idle / 4) x 0.07 times each of three jitter
// draws: with the tick count putting the first draw at the sine's top and a seed whose
// draw is r, it moves r / 1000 x 0.42 units sideways at 27 idle beats.
TEST_F(DriftLoomGl, AnIdleCreatureShakesBySevenHundredthsPerFourBeats) {
    squareCreatureThreeUnitsAhead();
    // sin(5708 x 0.0001 + 1) is 1 to six places: the first draw's factor (s - 0.95) x 20 is 1.
    videoHooks.jitterTicks = [] { return 5708u; };
    uint32_t seed = 1;
    int32_t r = 0;
    for (;; ++seed) {
        rng.seed(seed);
        r = static_cast<int32_t>(rng() % 2001) - 1000;
        if (r > 600) break;
    }
    const auto leftEdge = [&] {
        const std::vector<uint8_t> row = readBackPixels(0, kHeight / 2, kWidth, 1);
        int x = 0;
        while (x < kWidth && row[static_cast<size_t>(x) * 4] > 160) ++x;
        return x;
    };
    const float perUnit = 256 / std::tan(30 * kPi / 180) / 3;
    for (const int32_t idle : {0, 12, 27}) {
        driftLoomIdleBeats = idle;
        jitterCounter = 0;
        rng.seed(seed);
        frame();
        const float shake = idle > 8 ? static_cast<float>(idle / 4) * 0.07f * static_cast<float>(r) / 1000 : 0.0f;
        EXPECT_NEAR(leftEdge(), kWidth / 2 - (1 - shake) * perUnit, 1.5f) << "idle " << idle;
    }
    driftLoomIdleBeats = 0;
    videoHooks.jitterTicks = nullptr;
}

// Light 0 as the engine sets it at start-up: a white directional light from (3, 6, 20) in
// eye space, ambient 0.4, diffuse 0.9, specular 1, and GL's global ambient 0.2. A creature
// face turned to the eye three units away, with the creature material (ambient 0.01,
// diffuse 0.05, specular 0.1, shininess 10), shows 0.002 + 0.004 + 0.045 N.L + 0.1 (N.H)^10
// in every channel, seven tenths of it through the white fog from 0 to 10.
TEST_F(DriftLoomGl, ACreaturesFaceTakesTheCreatureMaterial) {
    squareCreatureThreeUnitsAhead();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat ambient[] = {0.4f, 0.4f, 0.4f, 1}, diffuse[] = {0.9f, 0.9f, 0.9f, 1}, specular[] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glEnable(GL_LIGHT0);
    // The start-up light, and one at 45 degrees where the highlight's falloff (N.H = 0.92)
    // tells a shininess of 10 from its neighbours by several grey levels.
    struct Light { GLfloat position[4]; } lights[] = {{{3, 6, 20, 0}}, {{1, 0, 1, 0}}};
    for (const Light& l : lights) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glLightfv(GL_LIGHT0, GL_POSITION, l.position);
        frame();
        const float length = std::sqrt(l.position[0] * l.position[0] + l.position[1] * l.position[1] + l.position[2] * l.position[2]);
        const float nl = l.position[2] / length;
        const float nh = (nl + 1) / std::sqrt(2 + 2 * nl);
        const float lit = 0.2f * 0.01f + 0.4f * 0.01f + 0.9f * 0.05f * nl + 0.1f * std::pow(nh, 10.0f);
        const float want = 255 * (0.7f * lit + 0.3f);
        const auto p = pixelAt(kWidth / 2, kHeight / 2);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(p[k], want, 3) << "light x " << l.position[0] << " channel " << k << " " << p[0] << " " << p[1] << " " << p[2];
        }
    }
    glDisable(GL_LIGHT0);
}
