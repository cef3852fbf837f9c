// KessarEra drawn in a real GL context: the field fills the screen, everything is added
// onto black in white at its own alpha, so each line's grey level is its alpha; the hovered
// unit glows, a grabbed unit shows the arrow to the cross-hair, and the box's counter is
// drawn beside it.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "album/kessar_era/kessar_era.h"
#include "tests/album/album_gl_fixture.h"
#include "tests/support/text_capture.h"

namespace {

constexpr float kHalfPi = 1.5707964f;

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
    static int pixelX(float x) { return static_cast<int>(x * kWidth / 60); }
    static int pixelY(float y) { return static_cast<int>(y * kHeight / 40); }
    std::array<int, 3> fieldPixel(float x, float y) { return pixelAt(pixelX(x), pixelY(y)); }
    // The brightest red of the 3 x 3 pixels around a field point: a one-pixel line that
    // passes there, wherever the rasteriser puts it.
    static int levelNear(float x, float y) {
        const std::vector<uint8_t> p = readBackPixels(pixelX(x) - 1, pixelY(y) - 1, 3, 3);
        int top = 0;
        for (size_t i = 0; i < p.size(); i += 4) top = std::max<int>(top, p[i]);
        return top;
    }
    std::unique_ptr<KessarEra> game;
};

int sum(const std::array<int, 3>& p) { return p[0] + p[1] + p[2]; }

// The grey level a white line of an alpha leaves on black when added.
int level(float alpha) { return static_cast<int>(std::lround(alpha * 255)); }

struct Probe {
    float x, y;
    int level;  // 0: nothing drawn there
};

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
    EXPECT_NEAR(glowing, 3 * level(0.2f), 9);
    game->grabbedUnit = &box();
    frame(*game);
    EXPECT_EQ(sum(fieldPixel(beside, 20)), plain);
}

// The album builds the game behind its loading card, which leaves depth testing off: a
// line drawn over another adds its light to it.
TEST_F(KessarGl, WhereLinesOverlapTheirLightAddsUp) {
    game = std::make_unique<KessarEra>(true);
    game->units.clear();
    game->units.emplace_back(kKessarBox);
    box().position = {10, 20};
    box().velocity = {0, 0};
    game->hoveredUnit = &box();
    game->cursor = {30, 20};
    game->tickCount = 0;
    frame(*game);
    EXPECT_EQ(levelNear(30, 20), level(1));    // the cross-hair's two lines cross: 0.6 + 0.6
    EXPECT_EQ(levelNear(9.4f, 20), level(1));  // the hovered box's two passes: 0.8 + 0.2
}

// Each layer of the picture alone on the field, read back where its shape puts a line (at
// the grey level of its alpha) and where it leaves the field dark.
TEST_F(KessarGl, EachLayerDrawsItsShapeAtItsAlpha) {
    struct Scene {
        const char* name;
        std::function<void(KessarEra&)> set;
        std::vector<Probe> probes;
    };
    const int crossHair = level(0.6f), unit = level(0.8f), faint = level(0.015f), grab = level(0.7f);
    // Where a ring of radius r crosses the row through the burst's middle: the nine-point
    // ring has a point straight up, so its right side crosses at 0.954 r.
    auto ringCrossing = [](float r) { return 0.954f * r; };
    const Scene scenes[] = {
        {"cross-hair at tick 0: a vertical line and one falling by 4 across the field",
         [](KessarEra& g) { g.cursor = {30, 20}; },
         {{30, 5, crossHair}, {30, 35, crossHair}, {15, 21, crossHair}, {45, 19, crossHair},
          {15, 23, 0}, {33, 5, 0}}},
        {"cross-hair a quarter period on: the vertical line leans by 2 each way",
         [](KessarEra& g) {
             g.cursor = {30, 20};
             g.tickCount = 157;
         },
         {{31.5f, 5, crossHair}, {28.5f, 35, crossHair}, {30, 5, 0}, {10, 20, crossHair}, {10, 21.5f, 0}}},
        {"a cross and the box",
         [](KessarEra& g) {
             g.cursor = {58, 38};
             g.units.front().position = {40, 10};
             g.units.emplace_front(kKessarCross);
             g.units.front().position = {15, 10};
         },
         {{15.5f, 10.5f, unit}, {14.5f, 10.5f, unit}, {15.5f, 9.5f, unit}, {15, 11, 0},
          {39.4f, 10, unit}, {40.6f, 10, unit}, {40, 11, unit}, {40, 9, unit}, {40, 10, 0}, {39, 10, 0},
          // The box's sides stand upright right up to its corners.
          {39.4f, 10.7f, unit}, {40.6f, 10.7f, unit}, {39.4f, 9.3f, unit}, {40.6f, 9.3f, unit},
          // The arms end at the unit square's corners.
          {15.8f, 10.8f, unit}, {16.3f, 11.3f, 0}, {14.2f, 9.2f, unit}, {13.7f, 8.7f, 0}}},
        {"pulses on an odd step of the clock: style 0 filled, style 1 outlined",
         [](KessarEra& g) {
             g.cursor = {58, 38};
             g.sampleClock = 2 * 5512 - 1;
             g.pulses.push_back({{10, 25}, nullptr, false, 0, 0});
             g.pulses.push_back({{20, 25}, nullptr, false, 0, 1});
         },
         {{10, 25, unit}, {20, 25, 0}, {19.85f, 24.85f, unit}, {20.15f, 25.15f, unit}}},
        {"pulses on an even step: the other way round",
         [](KessarEra& g) {
             g.cursor = {58, 38};
             g.sampleClock = 5512 - 1;
             g.pulses.push_back({{10, 25}, nullptr, false, 0, 0});
             g.pulses.push_back({{20, 25}, nullptr, false, 0, 1});
         },
         {{10, 25, 0}, {9.85f, 24.85f, unit}, {20, 25, unit}}},
        {"a pulse's faint line to its target",
         [](KessarEra& g) {
             g.cursor = {58, 38};
             g.units.front().position = {30, 15};
             g.pulses.push_back({{10, 15}, &g.units.front(), false, 0, 0});
         },
         {{20, 15, faint}, {25, 15, faint}, {20, 16, 0}}},
        {"traffic at tick 0: each end swings by 5 sin of its angle",
         [](KessarEra& g) {
             g.cursor = {58, 38};
             g.traffic.push_back({10, 0.007f, true, false, 0, 0});
             g.traffic.push_back({40, 0.007f, true, false, kHalfPi, kHalfPi});
             g.traffic.push_back({8, 0.007f, false, false, 0, 0});
             g.traffic.push_back({25, 0.007f, false, false, kHalfPi, 0});
         },
         {{10, 20, faint}, {12, 20, 0}, {45, 20, faint}, {40, 20, 0}, {30, 8, faint}, {30, 10, 0},
          {1, 29.9f, faint}, {59, 25.1f, faint}, {30, 27.5f, faint}}},
        {"bursts: age + 1 rings of radius r i, alpha (7 - age) / 10",
         [](KessarEra& g) {
             g.cursor = {58, 38};
             g.units.clear();
             for (auto [at, age] : {std::pair<Vec2, int>{{30, 20}, 2}, {{10, 30}, 0}, {{45, 20}, 6}}) {
                 g.bursts.emplace_back(at);
                 const float r = age == 6 ? 0.99f : 0.5f;
                 std::fill(std::begin(g.bursts.back().radii), std::end(g.bursts.back().radii), r);
                 g.bursts.back().age = age;
             }
         },
         {{30 + ringCrossing(0.5f), 20, level(0.5f)}, {30 + ringCrossing(1), 20, level(0.5f)},
          {30 + ringCrossing(1.5f), 20, level(0.5f)}, {30 + ringCrossing(2), 20, 0},
          {30 - ringCrossing(1), 20, level(0.5f)}, {30, 21.5f, level(0.5f)}, {30, 20, 0},
          {10 + ringCrossing(0.5f), 30, level(0.7f)}, {10 + ringCrossing(1), 30, 0},
          // The seventh ring of radius 6.93: nine points a ninth of a turn apart leave a
          // flat bottom between 160 and 200 degrees, 0.94 of the radius down.
          {45, 20 - 0.9397f * 6.93f, level(0.1f)}, {45, 20 - 6.85f, 0}}},
        {"a burst's ring: radius j at a ninth of a turn j clockwise from straight up, all nine",
         [](KessarEra& g) {
             g.cursor = {58, 38};
             g.units.clear();
             g.bursts.emplace_back(Vec2{10, 30});
             std::fill(std::begin(g.bursts.back().radii), std::end(g.bursts.back().radii), 0.2f);
             g.bursts.back().radii[0] = 1;  // straight up
             g.bursts.back().radii[8] = 1;  // 320 degrees: (-0.643, 0.766)
             g.bursts.back().age = 0;
         },
         // Halfway along the edge from point 8 to point 0, and where that edge would be
         // turned a quarter round.
         {{10 - 0.32f, 30 + 0.88f, level(0.7f)}, {10 + 0.88f, 30 - 0.32f, 0}}},
        {"a grabbed unit: a line to the cross-hair and an arrowhead pointing back",
         [](KessarEra& g) {
             g.cursor = {58, 38};
             g.grabbedUnit = &g.units.front();
             g.crossHair = {30, 20};
         },
         {{20, 20, grab}, {29.5f, 20.5f, grab}, {29.5f, 19.5f, grab}, {30.5f, 20.5f, 0},
          {30.5f, 19.5f, 0}, {29, 21.5f, 0}}},
    };
    for (const Scene& s : scenes) {
        game = std::make_unique<KessarEra>(false);
        game->units.clear();
        game->units.emplace_back(kKessarBox);
        box().position = {10, 20};
        box().velocity = {0, 0};
        game->tickCount = 0;
        game->sampleClock = 0;
        s.set(*game);
        frame(*game);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << s.name;
        for (const Probe& p : s.probes) {
            const int got = levelNear(p.x, p.y);
            if (p.level == 0) {
                EXPECT_EQ(got, 0) << s.name << " at " << p.x << ", " << p.y;
            } else {
                EXPECT_NEAR(got, p.level, 2) << s.name << " at " << p.x << ", " << p.y;
            }
        }
    }
}

// The widths the lines are drawn with, at lineScale 4: the cross-hair and a unit one
// lineScale wide, the hovered unit's second pass five. Read as the left edge of the lit
// run across the box's left side (field x 9.4) and across the upright cross-hair line.
TEST_F(KessarGl, LinesAreDrawnAtTheirWidths) {
    struct Case {
        const char* what;
        bool hovered;
        float centre;  // pixel x of the line's middle
        int from, to;  // the stretch of the row searched
        int row;
        float width;   // in pixels
    } cases[] = {
        {"the cross-hair", false, 320, 300, 340, pixelY(5), 4},
        {"a unit", false, 9.4f * kWidth / 60, 80, 106, pixelY(20), 4},
        {"a hovered unit", true, 9.4f * kWidth / 60, 80, 106, pixelY(20), 20},
    };
    const float savedScale = lineScale;
    lineScale = 4;
    for (const Case& c : cases) {
        game->cursor = {30, 20};
        game->tickCount = 0;
        game->hoveredUnit = c.hovered ? &box() : nullptr;
        frame(*game);
        const std::vector<uint8_t> p = readBackPixels(c.from, c.row, c.to - c.from, 1);
        int left = -1;
        for (int x = 0; x < c.to - c.from && left < 0; ++x) {
            if (p[static_cast<size_t>(x) * 4] > 0) left = c.from + x;
        }
        EXPECT_NEAR(left, c.centre - c.width / 2, 1.01f) << c.what;
    }
    lineScale = savedScale;
}

// A pulse's diamond is 0.6 across, widened sideways and flattened by w = 0.07 sin of its
// phase (a sixteenth of a turn a step), here over whole clock seconds.
TEST_F(KessarGl, APulseWobblesWithItsPhase) {
    struct Case {
        int32_t phase;
        uint32_t clock;
        float w;
    } cases[] = {{0, 5512, 0}, {4, 5512, 0.07f}, {12, 5512, -0.07f}, {4, 44100 + 5512, 0.07f}, {2, 5512, 0.0495f}};
    game->units.clear();
    game->cursor = {58, 38};
    for (const Case& c : cases) {
        game->pulses.clear();
        game->pulses.push_back({{30, 20}, nullptr, false, c.phase, 0});
        game->sampleClock = c.clock;
        frame(*game);
        const int across = countPixels(0, pixelY(20), kWidth, pixelY(20) + 1, [](int r, int, int) { return r > 0; });
        const int up = countPixels(pixelX(30), 0, pixelX(30) + 1, kHeight, [](int r, int, int) { return r > 0; });
        EXPECT_NEAR(across, 2 * (0.3f + c.w) * kWidth / 60, 1.5f) << "phase " << c.phase << " clock " << c.clock;
        EXPECT_NEAR(up, 2 * (0.3f - c.w) * kHeight / 40, 1.5f) << "phase " << c.phase << " clock " << c.clock;
    }
}

// The box's counter, drawn beside it in "%d" as it stands (100 or more between an arrival
// and the box's next beat), once plainly and once more wide and faint when it glows.
TEST_F(KessarGl, TheBoxShowsItsCounterBesideIt) {
    struct Case {
        int32_t counter;
        bool hovered, grabbed;
        std::vector<std::pair<float, float>> passes;  // line width and alpha of each text
    } cases[] = {
        {0, false, false, {{1, 0.8f}}},
        {42, true, false, {{1, 0.8f}, {5, 0.2f}}},
        {107, true, true, {{1, 0.8f}}},
    };
    box().position = {40, 10};
    game->units.emplace_front(kKessarCross);  // crosses carry no counter
    game->units.front().position = {30, 30};
    for (const Case& c : cases) {
        KessarUnit& b = game->units.back();
        b.counter = c.counter;
        game->hoveredUnit = c.hovered ? &b : nullptr;
        game->grabbedUnit = c.grabbed ? &b : nullptr;
        TextCapture capture;
        frame(*game);
        ASSERT_EQ(capture.texts.size(), c.passes.size()) << c.counter;
        for (size_t i = 0; i < c.passes.size(); ++i) {
            const DrawnText& t = capture.texts[i];
            EXPECT_EQ(t.text, std::to_string(c.counter));
            EXPECT_FLOAT_EQ(t.scale, 0.8f);
            EXPECT_FLOAT_EQ(t.lineWidth, c.passes[i].first) << c.counter << " pass " << i;
            EXPECT_FALSE(t.centred);
            EXPECT_FLOAT_EQ(t.colour[3], c.passes[i].second) << c.counter << " pass " << i;
            EXPECT_NEAR(t.x, (40 + 1.1f) * kWidth / 60, 0.01f);
            EXPECT_NEAR(t.y, (10 - 0.3f) * kHeight / 40, 0.01f);
        }
    }
}

// The wobble reaches 0.07 units: over twenty pulses set at every twentieth of a pixel, the
// mean number of pixels a pulse lights along the row (or column) through its middle is
// its width (or height) in pixels, 2 (0.3 + w) wide and 2 (0.3 - w) high.
TEST_F(KessarGl, APulsesWobbleReachesSevenHundredthsOfAUnit) {
    game->units.clear();
    game->cursor = {58, 38};
    game->sampleClock = 5512;  // whole second 0, filled diamonds
    const float perX = kWidth / 60.0f, perY = kHeight / 40.0f;  // pixels per field unit
    // Phase 4: sin(2 pi x 4 x 0.0625) = 1, the widest.
    const float w = 0.07f;
    // Along row 256, whose pixel centres lie at field y 256.5 / perY.
    game->pulses.clear();
    for (int i = 0; i < 20; ++i) {
        game->pulses.push_back({{4 + 2.5f * i + (i / 20.0f) / perX, 256.5f / perY}, nullptr, false, 4, 0});
    }
    frame(*game);
    const int across = countPixels(0, 256, 600, 257, [](int r, int, int) { return r > 100; });  // short of the cross-hair
    EXPECT_NEAR(across / 20.0f, 2 * (0.3f + w) * perX, 0.2f);
    // Down column 320, whose pixel centres lie at field x 320.5 / perX.
    game->pulses.clear();
    for (int i = 0; i < 20; ++i) {
        game->pulses.push_back({{320.5f / perX, 2 + 1.8f * i + (i / 20.0f) / perY}, nullptr, false, 4, 0});
    }
    frame(*game);
    const int up = countPixels(320, 0, 321, 470, [](int r, int, int) { return r > 100; });
    EXPECT_NEAR(up / 20.0f, 2 * (0.3f - w) * perY, 0.2f);
}
