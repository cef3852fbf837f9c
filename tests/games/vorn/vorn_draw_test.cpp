// Vorn's picture in a real GL context with the program's GL state (back faces culled):
// every polygon survives the culling, cells show their colours and light up under the
// click area and along a collected row, falling cells are drawn above their slots, and
// an inactive card is see-through. The window is 22 x 14 layout units of 20 pixels.
#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/gfx/font.h"
#include "engine/gfx/gl_state.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"
#include "games/vorn/vorn_draw.h"
#include "tests/games/vorn/vorn_fixture.h"
#include "tests/support/text_capture.h"
#include "engine/gfx/screen.h"

namespace {

constexpr int kUnit = 20, kWidth = 22 * kUnit, kHeight = 14 * kUnit;

bool openWindow() {
    static const bool open = [] {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display || !openPlatformVideo()) return false;
        if (!setVideoMode(kWidth, kHeight, false, false)) return false;
        setVideoReady(true);
        prepareGlState(false);
        buildFont();
        return true;
    }();
    return open;
}

using Pixel = std::array<int, 3>;

class VornDraw : public VornTest {
protected:
    void SetUp() override {
        VornTest::SetUp();
        if (!openWindow()) GTEST_SKIP() << "no GL window: " << platformError();
        setScreenSize(kWidth, kHeight);
        setVideoReady(true);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        game = std::make_unique<Vorn>();
    }
    void TearDown() override {
        game.reset();
        VornTest::TearDown();
    }

    // A frame as the engine draws it.
    void frame() {
        clearFrame();
        game->draw();
        glFinish();
    }

    static std::vector<uint8_t> picture() {
        std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    static Pixel pixelAt(int x, int y) {
        uint8_t p[4] = {};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    // The pixel in the middle quad of a board cell (a little left of its centre, where
    // no preview text is drawn), with its fall offset in rows.
    static Pixel cellPixel(int col, int row, float rowsUp = 0) {
        return pixelAt((6 + col) * kUnit + 6, static_cast<int>((4 + row + rowsUp) * kUnit) + 7);
    }

    std::unique_ptr<Vorn> game;
};

// Its own channels bright and the others dim, as the cell colours mix them.
bool looksLike(const Pixel& p, int32_t colour) {
    static const bool bright[5][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 1}};
    for (int c = 0; c < 3; ++c) {
        if (bright[colour][c] ? p[c] < 110 : p[c] > 90) return false;
    }
    return true;
}

int dimChannel(const Pixel& p, int32_t colour) { return colour == 0 ? p[0] : p[2]; }

TEST_F(VornDraw, CullingKeepsEveryPolygonOfEveryCardAndTheBoard) {
    // The 32 dealt kinds over six hands, the fixed four in every frame; a placed area
    // with a collected row and cells still falling.
    for (int32_t first = 4; first < 36; first += 6) {
        std::vector<int32_t> kinds;
        for (int32_t k = first; k < first + 6; ++k) kinds.push_back(4 + (k - 4) % 32);
        game->hand.clear();
        setHand(*game, {kinds[0], kinds[1], kinds[2], kinds[3], kinds[4], kinds[5]});
        for (int32_t i = 0; i < 100; ++i) {
            game->cells[i].colour = i % 5;
            game->cells[i].fallOffset = (i % 7) * 0.3f;
        }
        game->areaWidth = game->areaHeight = 3;
        pointAt(*game, 4, 5);
        game->rowsToClear = {4, 5};

        glEnable(GL_CULL_FACE);
        frame();
        const std::vector<uint8_t> culled = picture();
        glDisable(GL_CULL_FACE);
        frame();
        const std::vector<uint8_t> all = picture();
        glEnable(GL_CULL_FACE);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        size_t differing = 0;
        for (size_t i = 0; i < all.size(); ++i) differing += culled[i] != all[i];
        EXPECT_EQ(differing, 0u) << "hand from kind " << first;
    }
}

TEST_F(VornDraw, CellsShowTheirColoursAndLightUpOnlyUnderThePlacedArea) {
    for (int32_t i = 0; i < 100; ++i) game->cells[i].colour = (i % 10) % 5;
    frame();
    for (int32_t col = 0; col < 10; ++col) {
        const Pixel p = cellPixel(col, 3);
        EXPECT_TRUE(looksLike(p, col % 5)) << "column " << col << ": " << p[0] << "," << p[1] << "," << p[2];
    }
    // Before the first motion nothing is lit: the same colour looks the same everywhere.
    EXPECT_EQ(cellPixel(1, 4), cellPixel(1, 8));

    setHand(*game, {4, 5, 6, 18, 23, 10});
    pointAt(*game, 2, 5);  // columns 1..3, rows 4..6
    frame();
    for (int32_t col = 0; col < 10; ++col) {
        const int32_t colour = col % 5;
        const bool lit = col >= 1 && col <= 3;
        const int dimInside = dimChannel(cellPixel(col, 4), colour);
        const int dimOutside = dimChannel(cellPixel(col, 8), colour);
        if (lit) {
            EXPECT_GT(dimInside, dimOutside + 30) << "column " << col;
        } else {
            EXPECT_EQ(dimInside, dimOutside) << "column " << col;
        }
    }
}

TEST_F(VornDraw, ACollectedRowLightsTheBoardsWholeWidth) {
    paintBoard(*game, 0);
    setHand(*game, {4, 26, 5, 6, 18, 10});
    game->cells[vornSlot(5, 4)].colour = 4;
    pointAt(*game, 5, 5);  // columns 4..6, rows 4..6
    ASSERT_EQ(game->rowsToClear, (std::set<int32_t>{4}));
    frame();
    for (int32_t col : {0, 2, 8, 9}) {
        EXPECT_GT(cellPixel(col, 4)[0], cellPixel(col, 3)[0] + 30) << "column " << col;
        EXPECT_EQ(cellPixel(col, 7), cellPixel(col, 3)) << "column " << col;
    }
    // The outline runs along the board's edges for that row: half white over the backdrop
    // just outside the board's left and right sides (10 pixels wide at a line scale of 2),
    // where the backdrop has no blue, under the board's shadow drawn after it: 0.125 out
    // and 4.525 up, (0.3 - 0.2 x 4.525 / 10) x (1 - 0.125 / 2).
    lineScale = 2;
    frame();
    const int y = (4 + 4) * kUnit + kUnit / 2;
    const double shadow = (0.3 - 0.2 * 4.525 / 10) * (1 - 0.125 / 2);
    EXPECT_NEAR(pixelAt(6 * kUnit - 3, y)[2], 127.5 * (1 - shadow), 2) << "left of the board";
    EXPECT_NEAR(pixelAt(16 * kUnit + 2, y)[2], 127.5 * (1 - shadow), 2) << "right of the board";
    EXPECT_EQ(pixelAt(16 * kUnit + 2, y + kUnit)[2], 0) << "right of the board, a row higher";
}

TEST_F(VornDraw, AFallingCellIsDrawnAboveItsSlotEvenPastTheBoardsTop) {
    paintBoard(*game, 1);
    game->cells[vornSlot(3, 9)].colour = 0;
    game->cells[vornSlot(3, 9)].fallOffset = 0.5f;
    frame();
    // Its lower half (rows 9.5 to 10) still shows; its slot's bottom is empty.
    const Pixel raised = pixelAt((6 + 3) * kUnit + 10, (4 + 9) * kUnit + 15);
    const Pixel gap = pixelAt((6 + 3) * kUnit + 10, (4 + 9) * kUnit + 2);
    EXPECT_TRUE(looksLike(raised, 0)) << raised[0] << "," << raised[1] << "," << raised[2];
    EXPECT_LT(gap[2], 40) << "the backdrop, not a cell";
    EXPECT_TRUE(looksLike(cellPixel(2, 9), 1));
}

TEST_F(VornDraw, ActiveCardsAreOpaqueAndInactiveOnesSeeThrough) {
    frame();
    // Bare corners of the cards' bodies, away from label, face and outline.
    const Pixel active = pixelAt(static_cast<int>(4.4f * kUnit) - 36, kUnit + 4);
    const Pixel inactive = pixelAt(22 * kUnit - 4, kUnit + 4);
    const Pixel backdrop = pixelAt(static_cast<int>(19.8f * kUnit), kUnit + 4);  // between two cards
    EXPECT_EQ(active, (Pixel{0, 0, 0}));
    EXPECT_GT(inactive[0], 2);
    EXPECT_LT(inactive[0], backdrop[0]);
    // The orange top of the backdrop, left of the board.
    const Pixel top = pixelAt(kUnit, kHeight - 2);
    EXPECT_GT(top[0], 200);
    EXPECT_NEAR(top[1], top[0] / 2, 12);
    EXPECT_EQ(top[2], 0);
}

// A text as the picture should show it: words, size, stroke, centring, colour, and its
// origin in layout units (x, y) or, with `pixels`, in window pixels.
struct ShownText {
    std::string text;
    float scale, lineWidth;
    bool centred;
    std::array<float, 4> colour;
    float x, y;
};

void expectTexts(const TextCapture& got, const std::vector<ShownText>& want, float unit) {
    ASSERT_EQ(got.texts.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const DrawnText& t = got.texts[i];
        const ShownText& e = want[i];
        EXPECT_EQ(t.text, e.text) << "text " << i;
        EXPECT_FLOAT_EQ(t.scale, e.scale) << e.text;
        EXPECT_FLOAT_EQ(t.lineWidth, e.lineWidth) << e.text;
        EXPECT_EQ(t.centred, e.centred) << e.text;
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(t.colour[c], e.colour[c], 1e-6) << e.text << " channel " << c;
        EXPECT_NEAR(t.x, e.x * unit, 0.01) << e.text;
        EXPECT_NEAR(t.y, e.y * unit, 0.01) << e.text;
    }
}

TEST_F(VornDraw, CardsAndPanelSayTheirWordsInTheirPlaces) {
    const std::array<float, 4> white{1, 1, 1, 1}, faded{1, 1, 1, 0.5f}, black{0, 0, 0, 1};
    // Labels 0.5 above a card's centre; faces half a card lower (a labelled card is 2
    // high, a fixed one 1.5); the hand at y 2, x 0, 4.4 ... 22, the outer two faded.
    setHand(*game, {10, 18, 26, 29, 32, 35});
    game->score = 123;
    game->level = 2;
    game->clicksMade = 3;
    game->bestClick = 40;
    game->clicksLeft = 7;
    TextCapture texts;
    frame();
    expectTexts(texts,
                {
                    {"SCORE", 0.25f, 1, true, faded, 0, 2.5f},
                    {"-2", 0.5f, 4, true, faded, 1.0f, 1.5f},  // one icon at -0.9, the arrow 1 right
                    {"SCORE", 0.25f, 1, true, white, 4.4f, 2.5f},
                    {"+3", 0.5f, 4, true, white, 4.4f + 1.4f, 1.5f},  // two icons, the last at -0.5
                    {"CLEAR ROW", 0.25f, 1, true, white, 8.8f, 2.5f},
                    {"clear row", 0.3f, 2, false, white, 8.8f, 1.65f},
                    {"DIVERSE COLOURS", 0.25f, 1, true, white, 13.2f, 2.5f},
                    {"0/1/3/6/10", 0.5f, 2, true, white, 13.2f, 1.6f},
                    {"WIDTH", 0.25f, 1, true, white, 17.6f, 2.5f},
                    {"-1", 0.5f, 2, true, white, 17.6f, 1.5f},
                    {"DOUBLE", 0.25f, 1, true, faded, 22, 2.5f},
                    {"x2", 0.5f, 2, true, faded, 22, 1.5f},
                    // The fixed cards at x 19.5, y 10, 8.5, 7 and 5.5.
                    {"all", 0.25f, 2, true, white, 19.5f - 0.9f, 9.75f + 0.2f},
                    {"50", 0.5f, 4, true, white, 19.5f + 1.4f, 9.75f},
                    {"all", 0.25f, 2, true, white, 19.5f - 0.9f, 8.25f + 0.2f},
                    {"70", 0.5f, 4, true, white, 19.5f + 1.4f, 8.25f},
                    {"all", 0.25f, 2, true, white, 19.5f - 0.9f, 6.75f + 0.2f},
                    {"9", 0.5f, 4, true, white, 19.5f + 1.3f, 6.75f},
                    {"+4", 0.5f, 4, true, white, 19.5f + 1.0f, 5.25f},
                    // The panel.
                    {"Score", 0.5f, 1, true, black, 2.5f, 13},
                    {"123", 1, 5, true, black, 2.5f, 11.6f},
                    {"Target: 480", 0.25f, 1, true, black, 2.5f, 10.6f},
                    {"Level: 3", 0.25f, 1, true, black, 2.5f, 9.6f},
                    {"Clicks: 3", 0.25f, 1, true, black, 2.5f, 8.6f},
                    {"Average: 41.0", 0.25f, 1, true, black, 2.5f, 7.6f},
                    {"Best click: 40", 0.25f, 1, true, black, 2.5f, 6.6f},
                    {"Clicks", 0.5f, 1, true, black, 20, 13},
                    {"7", 1, 5, true, black, 20, 11.6f},
                },
                kUnit);
}

TEST_F(VornDraw, ThePanelShowsTheTargetOfEveryLevel) {
    // The last level's target is never passed, so only the panel shows it.
    const int32_t targets[13] = {160,  320,  480,  800,  1280, 1920,  2720,
                                 3680, 4800, 6080, 7520, 9120, 655360};
    for (int32_t level = 0; level < 13; ++level) {
        game->level = level;
        TextCapture texts;
        frame();
        const std::string want = "Target: " + std::to_string(targets[level]);
        EXPECT_NE(texts.find(want), nullptr) << "level " << level << " wants " << want;
    }
}

TEST_F(VornDraw, ThePreviewSitsOnTheAreasMiddle) {
    struct Case {
        int32_t colour;  // of the whole board
        std::initializer_list<int32_t> hand;
        int32_t col, row;
        float x, y;  // board units
        const char* text;
    };
    // Odd sizes: half a cell right and a quarter up of the cursor cell's corner; even
    // sizes at the corner itself. The text is the click's score, and the clicks it gives
    // in angle brackets when there are any.
    const Case cases[] = {
        // Nine blue cells, two blue +1 cards active: 9 + 9 and 50 for an all-blue area.
        {0, {4, 5, 6, 18, 23, 10}, 4, 5, 4.5f, 5.25f, "68"},
        // 4 wide, 2 high: eight blue cells, one blue +1 card: 8 + 50.
        {0, {4, 34, 33, 6, 23, 10}, 4, 5, 4, 5, "58"},
        // Nine green cells: 3 clicks from the green "CLICKS" card (one per three cells)
        // and 9 for an all-green area; no score.
        {2, {4, 19, 5, 6, 23, 10}, 4, 5, 4.5f, 5.25f, "0 <+12>"},
    };
    for (const Case& c : cases) {
        paintBoard(*game, c.colour);
        setHand(*game, c.hand);
        pointAt(*game, c.col, c.row);
        TextCapture texts;
        frame();
        ASSERT_FALSE(texts.texts.empty());
        const DrawnText& t = texts.texts.front();
        EXPECT_EQ(t.text, c.text);
        EXPECT_FLOAT_EQ(t.scale, 0.5f);
        EXPECT_FLOAT_EQ(t.lineWidth, 5);
        EXPECT_TRUE(t.centred);
        EXPECT_EQ(t.colour, (std::array<float, 4>{0, 0, 0, 1}));
        EXPECT_NEAR(t.x, (6 + c.x) * kUnit, 0.01);
        EXPECT_NEAR(t.y, (4 + c.y) * kUnit, 0.01);
    }
}

TEST_F(VornDraw, TheLoadingCardNamesTheGameInOrange) {
    TextCapture texts;
    Vorn another;  // its loading card: the title in orange on black
    ASSERT_FALSE(texts.texts.empty());
    EXPECT_EQ(texts.texts[0].text, "The Crooked Lamp of Vorn");
    EXPECT_EQ(texts.texts[0].colour, (std::array<float, 4>{1, 0.5f, 0, 1}));
}

// The colour a cell shade gives in 8 bits.
int eight(float v) { return static_cast<int>(std::lround(v * 255)); }

TEST_F(VornDraw, CellsBevelsBackdropShadowAndCardsShowTheirShades) {
    // Columns 0 to 4 blue, red, green, yellow, magenta (and again to 9); the area over
    // columns 5 to 7 lights those.
    for (int32_t i = 0; i < 100; ++i) game->cells[i].colour = (i % 10) % 5;
    setHand(*game, {4, 5, 6, 18, 23, 35});
    pointAt(*game, 6, 5);  // columns 5..7, rows 4..6
    frame();
    static const bool own[5][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 1}};
    for (int32_t col = 0; col < 10; ++col) {
        const int32_t colour = col % 5;
        const bool lit = col >= 5 && col <= 7;
        // The middle's diagonal from its darkest to its brightest corner is at 0.75 all
        // along; the middle is dim at 0.2 (0.4 lit); the bevels at 0.1 (0.3 lit).
        for (const int row : {4, 8}) {  // clear of the preview text and the area's outline
            const bool inArea = lit && row == 4;
            const Pixel middle = pixelAt((6 + col) * kUnit + 10, (4 + row) * kUnit + 10);
            const Pixel bevel = pixelAt((6 + col) * kUnit + 2, (4 + row) * kUnit + 10);
            for (int c = 0; c < 3; ++c) {
                const std::string where = "column " + std::to_string(col) + " row " + std::to_string(row) +
                                          " channel " + std::to_string(c);
                if (own[colour][c]) {
                    EXPECT_NEAR(middle[c], eight(0.75f), 1) << where;
                    EXPECT_GT(bevel[c], eight(0.2f)) << where;
                    EXPECT_LT(bevel[c], eight(0.8f)) << where;
                } else {
                    EXPECT_NEAR(middle[c], eight(inArea ? 0.4f : 0.2f), 1) << where;
                    EXPECT_NEAR(bevel[c], eight(inArea ? 0.3f : 0.1f), 1) << where;
                }
            }
        }
    }
    // The backdrop runs from black at the bottom to orange (1, 0.5, 0) at the top.
    auto backdrop = [](int y) {
        const float t = (static_cast<float>(y) + 0.5f) / kHeight;
        return Pixel{eight(t), eight(0.5f * t), 0};
    };
    for (const int y : {140, 200, 270}) {
        const Pixel p = pixelAt(10, y);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], backdrop(y)[c], 2) << "backdrop at " << y;
    }
    // Below the board its shadow darkens the backdrop by 0.3 at the edge, nothing 2 out,
    // the same under the board's whole width: seen in the gaps between the hand's cards,
    // under the board's first, middle and last columns.
    for (const int x : {130, 11 * kUnit, 306}) {
        for (const float below : {0.25f, 1.0f, 1.75f}) {
            const int y = static_cast<int>((4 - below) * kUnit);
            const float shade = 0.3f * (2 - (4 - (static_cast<float>(y) + 0.5f) / kUnit)) / 2;
            const Pixel p = pixelAt(x, y);
            EXPECT_NEAR(p[0], eight((1 - shade) * (static_cast<float>(y) + 0.5f) / kHeight), 2)
                << "shadow at " << y << ", " << x;
        }
    }
    // Right of the board, along its top: from 0.1 at the board's corner to nothing 2 out.
    for (const float out : {1.5f, 2.5f}) {
        const int x = static_cast<int>((16 + out) * kUnit), y = kHeight - 2;
        const float bx = (static_cast<float>(x) + 0.5f) / kUnit - 6, by = (static_cast<float>(y) + 0.5f) / kUnit - 4;
        const float edge = 0.3f - 0.2f * by / 10;  // along the board's right side, 0.3 at the foot to 0.1 at the top
        const float shade = bx < 12 ? edge * (12 - bx) / 2 : 0;
        const Pixel p = pixelAt(x, y);
        EXPECT_NEAR(p[0], eight((1 - shade) * (static_cast<float>(y) + 0.5f) / kHeight), 2) << "shadow " << out << " right";
    }
    // A card's body is black, see-through by half while inactive; its outline white, at
    // half strength while inactive.
    EXPECT_EQ(pixelAt(3 * kUnit, static_cast<int>(1.25f * kUnit)), (Pixel{0, 0, 0}));
    const int y = static_cast<int>(1.25f * kUnit);
    const Pixel body = pixelAt(21 * kUnit, y);
    EXPECT_NEAR(body[0], eight(0.5f * (static_cast<float>(y) + 0.5f) / kHeight), 2);
    int outline = 0;
    for (int x = 20 * kUnit - 2; x <= 20 * kUnit + 1; ++x) outline = std::max(outline, pixelAt(x, y)[0]);
    // Brightest just outside the body: half white over the bare backdrop.
    EXPECT_NEAR(outline, eight(0.5f + 0.5f * (static_cast<float>(y) + 0.5f) / kHeight), 2);
}

}  // namespace

namespace {

// Widths and alphas of the lines over the board and the cards, read across each line: the
// area's outline and the arrows widen with the window's line scale, the cards' outlines
// do not. Drawn at a line scale of 2.
TEST_F(VornDraw, OutlinesAndArrowsHaveTheirWidthsAndAlphas) {
    paintBoard(*game, 0);  // blue: red is the dim channel, at most 0.4
    setHand(*game, {4, 5, 6, 18, 23, 35});
    pointAt(*game, 6, 5);  // columns 5..7, rows 4..6
    lineScale = 2;
    frame();
    struct Across {
        const char* what;
        bool vertical;   // a vertical line, read along a row; else read up a column
        int at, from, to;  // the row (or column) read, and the span of it
        int low, high;   // the red of a pixel of the line
        int width;
    } const lines[] = {
        // White at 0.5 over the cells: 0.5 x 255 + 0.5 x a dim red of 0.1 to 0.4.
        {"the area's left edge, 5 line units", true, (4 + 4) * kUnit + 10, 11 * kUnit - 15, 11 * kUnit + 15, 138, 181,
         10},
        // White over the active card's black body, 4 pixels at any scale.
        {"an active card's outline", true, 25, 44, 56, 250, 255, 4},
        // Half white over the dark backdrop, 1 pixel.
        {"an inactive card's outline", true, 25, 30, 44, 128, 150, 1},
        // Grey 0.6 on the fixed card's face: the arrow's shaft at y 10, 3 line units.
        {"a fixed card's arrow", false, 400, 190, 210, 150, 156, 6},
    };
    for (const Across& l : lines) {
        int width = 0;
        for (int i = l.from; i <= l.to; ++i) {
            const Pixel p = l.vertical ? pixelAt(i, l.at) : pixelAt(l.at, i);
            if (p[0] < l.low - 10) continue;
            ++width;
            EXPECT_GE(p[0], l.low) << l.what << " at " << i;
            EXPECT_LE(p[0], l.high) << l.what << " at " << i;
        }
        EXPECT_EQ(width, l.width) << l.what;
    }
}


// A cell's bevel, the fixed cards' faces and the board's shadow on its left, read off the
// screen: the first fixed card's stack of seven blue cell icons 0.2 apart, each outlined 2
// pixels wide in (0.4, 0.4, 1) over a fill shaded from its corners; the third card's
// pointer; the shadow at 0.3 at the board's bottom left corner fading to 0.1 at its top.
TEST_F(VornDraw, FacesIconsAndShadowShowTheirShapesAndShades) {
    paintBoard(*game, 0);
    frame();
    // A blue cell's left bevel runs on blue from 0.8 at the cell's edge to 0.2 at its inner
    // corners, 0.15 in: half way across, 1.5 pixels in from cell (3, 7)'s left side, 0.5.
    EXPECT_NEAR(pixelAt((6 + 3) * kUnit + 1, (4 + 7) * kUnit + 14)[2], eight(0.8f - (0.8f - 0.2f) * 0.075f / 0.15f), 2);
    // Half a pixel inside each edge, 0.025 of the cell, each bevel is a tenth of its way
    // from its outer shade to its inner one: the left and top bevels run from 0.8 at the
    // edge to 0.2, the right and bottom ones from 0.2 to 0.8.
    struct Bevel {
        const char* what;
        int x, y;  // pixels into cell (3, 7)
        float outer, inner;
    } const bevels[] = {
        {"left", 0, 10, 0.8f, 0.2f},
        {"top", 10, kUnit - 1, 0.8f, 0.2f},
        {"right", kUnit - 1, 10, 0.2f, 0.8f},
        {"bottom", 10, 0, 0.2f, 0.8f},
    };
    for (const Bevel& b : bevels) {
        const float shade = b.outer + (b.inner - b.outer) * 0.025f / 0.15f;
        EXPECT_NEAR(pixelAt((6 + 3) * kUnit + b.x, (4 + 7) * kUnit + b.y)[2], eight(shade), 2) << b.what << " bevel";
    }
    // The first fixed card's face starts at (19.5, 9.75) units: the icons' left edges at
    // x -1.7 to -0.5 from it, 4 pixels apart, and the last icon's right edge at 0.1. Read
    // along a row 0.1 above the icons' bottom, below the word "all".
    int outline = 0;
    for (int x = 350; x <= 395; ++x) {
        const Pixel p = pixelAt(x, 197);
        if (p[0] < 90 || p[0] > 120) continue;
        ++outline;
        EXPECT_EQ(p, (Pixel{102, 102, 255})) << "at " << x;
    }
    EXPECT_EQ(outline, 8 * 2);
    // Inside the last icon its fill runs, on blue, through 0.75 at (-0.3, 0), 1 at (0.3, 0)
    // and 0.5 at (-0.3, 0.6) of the icon; red and green stay at 0.2.
    const float u = 386.5f / kUnit - 19.3f, v = 197.5f / kUnit - 9.75f;
    const float s = 0.75f + (1 - 0.75f) * (u + 0.3f) / 0.6f + (0.5f - 0.75f) * v / 0.6f;
    const Pixel fill = pixelAt(386, 197);
    EXPECT_NEAR(fill[0], eight(0.2f), 1);
    EXPECT_NEAR(fill[2], eight(s), 2);
    // The pointer of the third fixed card, at (19.5 + 1.8, 6.75): white inside its largest
    // triangle, the card's black above that triangle's tip at (-0.25, 0.5).
    EXPECT_EQ(pixelAt(423, 141), (Pixel{255, 255, 255}));
    EXPECT_EQ(pixelAt(421, 150), (Pixel{0, 0, 0}));
    // Just left of the board at row 8 the shadow is 0.3 - 0.2 x 8 / 10 along its edge.
    const float y = 240.5f, shade = 0.3f - 0.2f * (y / kUnit - 4) / 10;
    EXPECT_NEAR(pixelAt(119, 240)[0], eight((1 - shade) * y / kHeight), 2);
}

}  // namespace

TEST_F(VornDraw, TheGameSetsBlackLinearFogFromFiveToTwenty) {
    GLint mode = 0;
    GLfloat start = 0, end = 0, colour[4] = {1, 1, 1, 0};
    glGetIntegerv(GL_FOG_MODE, &mode);
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    glGetFloatv(GL_FOG_COLOR, colour);
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    EXPECT_EQ(mode, GL_LINEAR);
    EXPECT_FLOAT_EQ(start, 5);
    EXPECT_FLOAT_EQ(end, 20);
    EXPECT_EQ((std::array<float, 4>{colour[0], colour[1], colour[2], colour[3]}), (std::array<float, 4>{0, 0, 0, 1}));
}

namespace {

// A "SCORE" face's cell icons by divisor: one at x -0.9, two at -1.1 and -0.5, three at
// -1.3, -0.9 and -0.5 from the card's centre, each 0.6 wide and outlined in the colour's
// (0.4, 1) shades. Each later icon covers the one before, so along a row through them the
// outlines show each icon's left edge and the last one's right edge.
TEST_F(VornDraw, ScoreFacesSetTheirCellIconsByDivisor) {
    struct Case {
        int32_t kind;       // on the second card of the hand, at x 4.4: active
        Pixel outline;      // (0.4, 1) by the kind's colour
        std::vector<float> edges;  // from the card's centre
    } const cases[] = {
        {4, {102, 102, 255}, {-1.2f, -0.6f}},                 // blue, divisor 1
        {18, {102, 255, 102}, {-1.4f, -0.8f, -0.2f}},         // green, divisor 2
        {20, {102, 255, 102}, {-1.6f, -1.2f, -0.8f, -0.2f}},  // green, divisor 3
        {26, {255, 102, 255}, {-1.7f, -1.1f}},                // "CLEAR ROW": magenta at -1.4
    };
    for (const Case& c : cases) {
        setHand(*game, {5, c.kind, 6, 23, 10, 35});
        frame();
        // 0.1 above the icons' bottom: the face is half a card below the centre at y 2.
        const int y = static_cast<int>(1.6f * kUnit);
        std::vector<float> runs;
        int start = -1;
        for (int x = static_cast<int>(2.5f * kUnit); x <= static_cast<int>(4.4f * kUnit); ++x) {
            const bool lit = pixelAt(x, y) == c.outline;
            if (lit && start < 0) start = x;
            if (!lit && start >= 0) {
                runs.push_back((static_cast<float>(start) + static_cast<float>(x)) / 2 / kUnit - 4.4f);
                start = -1;
            }
        }
        ASSERT_EQ(runs.size(), c.edges.size()) << "kind " << c.kind;
        for (size_t i = 0; i < runs.size(); ++i) EXPECT_NEAR(runs[i], c.edges[i], 0.05f) << "kind " << c.kind << " edge " << i;
    }
    // The "CLEAR ROW" face's arrow, 0.5 left of the card's centre: its shaft from -0.8 to
    // -0.2, 0.25 up the face, grey 0.6 (6 pixels thick at a line scale of 2).
    setHand(*game, {5, 26, 6, 23, 10, 35});
    lineScale = 2;
    frame();
    int left = -1;
    for (int x = static_cast<int>(3.4f * kUnit); x <= static_cast<int>(4.6f * kUnit); ++x) {
        if (pixelAt(x, static_cast<int>(1.75f * kUnit)) == Pixel{153, 153, 153}) {
            left = x;
            break;
        }
    }
    EXPECT_NEAR(static_cast<float>(left) / kUnit - 4.4f, -0.8f, 0.06f) << "the arrow's left end";
    // The "CLICK" face's white pointer, 0.1 right of the centre: inside its largest
    // triangle, (-0.25, 0.5), (-0.25, 0.1), (-0.05, 0.3) from there, and the black card
    // just right of that triangle's point.
    setHand(*game, {5, 30, 6, 23, 10, 35});
    frame();
    EXPECT_EQ(pixelAt(static_cast<int>((4.4f + 0.1f - 0.18f) * kUnit), static_cast<int>(1.8f * kUnit)), (Pixel{255, 255, 255}));
    EXPECT_EQ(pixelAt(static_cast<int>((4.4f + 0.1f + 0.1f) * kUnit), static_cast<int>(1.8f * kUnit)), (Pixel{0, 0, 0}));
}

}  // namespace

namespace {

// The arrow and the pointer, each drawn large on its own, against the same strokes drawn
// here from their corner points: the arrow's three lines from (-0.3, 0.25) to (0.3, 0.25)
// and from (0.15, 0.4) and (0.15, 0.1) to its tip, grey 0.6 x alpha, 3 line units wide;
// the pointer's four triangles in (g, g, g).
TEST_F(VornDraw, ArrowAndPointerHaveTheirShapes) {
    struct Case {
        const char* what;
        void (*draw)();
        void (*expected)();
    } const cases[] = {
        {"the arrow", [] { vorn::drawArrowIcon(0.8f); },
         [] {
             glLineWidth(3 * lineScale);
             glColor4f(0.6f * 0.8f, 0.6f * 0.8f, 0.6f * 0.8f, 1);
             glBegin(GL_LINES);
             const float points[6][2] = {{-0.3f, 0.25f}, {0.3f, 0.25f}, {0.15f, 0.4f},
                                         {0.3f, 0.25f},  {0.15f, 0.1f}, {0.3f, 0.25f}};
             for (const auto& p : points) glVertex2f(p[0], p[1]);
             glEnd();
         }},
        {"the pointer", [] { vorn::drawPointerIcon(0.7f); },
         [] {
             glColor4f(0.7f, 0.7f, 0.7f, 1);
             glBegin(GL_TRIANGLES);
             const float points[12][2] = {{-0.25f, 0.5f}, {-0.25f, 0.1f}, {-0.05f, 0.3f}, {-0.05f, 0.3f},
                                          {-0.15f, 0.2f}, {0.05f, 0.2f},  {-0.15f, 0.2f}, {-0.1f, 0.1f},
                                          {-0.1f, 0.2f},  {-0.1f, 0.2f},  {-0.1f, 0.1f},  {-0.05f, 0.12f}};
             for (const auto& p : points) glVertex2f(p[0], p[1]);
             glEnd();
         }},
    };
    lineScale = 1;
    for (const Case& c : cases) {
        // One unit 200 pixels: the icons about the window's middle.
        auto drawn = [](void (*draw)()) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(-kWidth / 400.0, kWidth / 400.0, -kHeight / 400.0 + 0.3, kHeight / 400.0 + 0.3, -1, 1);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            draw();
            glFinish();
            return picture();
        };
        const auto got = drawn(c.draw), want = drawn(c.expected);
        int lit = 0, differing = 0;
        for (size_t i = 0; i < got.size(); i += 4) {
            lit += want[i] > 0;
            differing += got[i] != want[i] || got[i + 1] != want[i + 1] || got[i + 2] != want[i + 2];
        }
        EXPECT_GT(lit, 300) << c.what;
        EXPECT_LE(differing, 3) << c.what << ": " << differing << " of " << lit << " lit pixels differ";
    }
}

}  // namespace

namespace {

// Each of a cell's four bevels is a strip from the cell's edge to its inner square, whose
// corners sit 0.15 in from the cell's: half way across its depth, 0.075 in, a bevel is at
// 0.5 (0.8 at the edge to 0.2 inside, or back) from one corner's diagonal to the other's,
// with no gap to the backdrop. Read on a blue cell, blue running with the shade.
TEST_F(VornDraw, EachBevelCoversItsStripFromCornerToCorner) {
    paintBoard(*game, 0);
    frame();
    const int x0 = (6 + 3) * kUnit, y0 = (4 + 7) * kUnit;  // cell (3, 7), not lit
    struct Strip {
        const char* what;
        bool alongRow;  // the strip runs along a row of pixels (else up a column)
        int at;         // that row (or column) inside the cell: 0.075 from the edge
    } const strips[] = {
        {"bottom", true, 1},
        {"top", true, kUnit - 2},
        {"left", false, 1},
        {"right", false, kUnit - 2},
    };
    for (const Strip& s : strips) {
        // From 0.125 to 0.875 of the cell: between the diagonals 0.075 in, clear of the
        // neighbouring bevels.
        for (int i = 2; i <= kUnit - 3; ++i) {
            const Pixel p = s.alongRow ? pixelAt(x0 + i, y0 + s.at) : pixelAt(x0 + s.at, y0 + i);
            EXPECT_NEAR(p[2], eight(0.5f), 2) << s.what << " bevel at " << i;
            EXPECT_NEAR(p[0], eight(0.1f), 2) << s.what << " bevel at " << i;
        }
    }
}

// The outline of a 3 x 3 area runs exactly round its cells: up its left side and down its
// right side over the area's three rows, along its bottom and top over its three columns;
// nothing beyond a corner. Read just outside each side, at a line scale of 2 (10 pixels
// wide), half white over blue cells.
TEST_F(VornDraw, TheAreasOutlineRunsExactlyRoundTheArea) {
    paintBoard(*game, 0);
    setHand(*game, {4, 5, 6, 18, 23, 35});
    pointAt(*game, 6, 5);  // columns 5..7, rows 4..6
    lineScale = 2;
    frame();
    const int left = (6 + 5) * kUnit, right = (6 + 8) * kUnit, bottom = (4 + 4) * kUnit, top = (4 + 7) * kUnit;
    struct Side {
        const char* what;
        bool alongRow;
        int at, from, to;    // the row (or column) read, and the span scanned
        int first, last;     // the span the line covers
    } const sides[] = {
        {"left", false, left - 3, bottom - 15, top + 15, bottom, top - 1},
        {"right", false, right + 2, bottom - 15, top + 15, bottom, top - 1},
        {"bottom", true, bottom - 3, left - 15, right + 15, left, right - 1},
        {"top", true, top + 2, left - 15, right + 15, left, right - 1},
    };
    for (const Side& s : sides) {
        int first = -1, last = -1;
        for (int i = s.from; i <= s.to; ++i) {
            const Pixel p = s.alongRow ? pixelAt(i, s.at) : pixelAt(s.at, i);
            if (p[0] < 120) continue;  // a blue cell's red is at most 0.4
            if (first < 0) first = i;
            last = i;
        }
        EXPECT_NEAR(first, s.first, 1) << s.what << " side's start";
        EXPECT_NEAR(last, s.last, 1) << s.what << " side's end";
    }
}

}  // namespace

namespace {

// Every one of the 100 cells is drawn in its own slot, the bottom row and the left column
// as much as the others: a board whose colours run diagonally, read in each cell's middle.
TEST_F(VornDraw, EveryCellIsDrawnInItsSlot) {
    for (int32_t col = 0; col < 10; ++col) {
        for (int32_t row = 0; row < 10; ++row) game->cells[vornSlot(col, row)].colour = (col + 2 * row) % 5;
    }
    frame();
    for (int32_t col = 0; col < 10; ++col) {
        for (int32_t row = 0; row < 10; ++row) {
            const Pixel p = cellPixel(col, row);
            EXPECT_TRUE(looksLike(p, (col + 2 * row) % 5))
                << "cell " << col << "," << row << ": " << p[0] << "," << p[1] << "," << p[2];
        }
    }
}

// The board's shadow read on all five of its quads, half a pixel inside their edges, where
// the fade runs straight along the edge from one corner's alpha to the other's whatever
// way a quad is split: below the board and at its sides from 0.3 at the board's foot (0.1
// at its top corners) to 0 two units out. The window's red is the backdrop's (y / height)
// darkened by the shadow's alpha. Cards and the panel's texts are clear of every point.
TEST_F(VornDraw, TheShadowFadesAlongEveryEdgeOfItsQuads) {
    paintBoard(*game, 0);
    setHand(*game, {4, 5, 6, 18, 23, 35});
    frame();
    struct Corner {
        float x, y, alpha;  // board units
    };
    struct Sample {
        const char* what;
        int px, py;       // window pixel
        Corner from, to;  // the edge it lies on
    } const samples[] = {
        {"left of the board, along its foot", 100, 80, {0, 0, 0.3f}, {-2, 0, 0}},
        {"left of the board, along its top", 100, 279, {0, 10, 0.1f}, {-2, 10, 0}},
        {"left of the board, two units out", 80, 180, {-2, 0, 0}, {-2, 10, 0}},
        {"right of the board, along its foot", 340, 80, {10, 0, 0.3f}, {12, 0, 0}},
        {"right of the board, along its top", 340, 279, {10, 10, 0.1f}, {12, 10, 0}},
        {"right of the board, two units out", 359, 240, {12, 0, 0}, {12, 10, 0}},
        {"lower left corner, along the board's foot", 100, 79, {0, 0, 0.3f}, {-2, 0, 0}},
        {"lower left corner, under the board's edge", 119, 70, {0, 0, 0.3f}, {0, -2, 0}},
        {"lower left corner, two units out", 80, 64, {-2, 0, 0}, {-2, -2, 0}},
        {"lower right corner, along the board's foot", 340, 79, {10, 0, 0.3f}, {12, 0, 0}},
        {"lower right corner, under the board's edge", 320, 70, {10, 0, 0.3f}, {10, -2, 0}},
        {"lower right corner, two units out", 359, 64, {12, 0, 0}, {12, -2, 0}},
    };
    for (const Sample& s : samples) {
        const float x = (static_cast<float>(s.px) + 0.5f) / kUnit - 6, y = (static_cast<float>(s.py) + 0.5f) / kUnit - 4;
        const float ex = s.to.x - s.from.x, ey = s.to.y - s.from.y;
        const float t = std::clamp(((x - s.from.x) * ex + (y - s.from.y) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        const float alpha = s.from.alpha + (s.to.alpha - s.from.alpha) * t;
        const float backdrop = (static_cast<float>(s.py) + 0.5f) / kHeight;
        EXPECT_NEAR(pixelAt(s.px, s.py)[0], eight((1 - alpha) * backdrop), 2) << s.what << ", alpha " << alpha;
    }
}

// A card's black body fills it to its corners, and its white outline (4 pixels while
// active) runs along all its sides: an active card of the hand at (4.4, 2), 4 by 2, and
// the top fixed card at (19.5, 10), 4 by 1.5. Each side is crossed twice, a quarter of the
// way in from each end, and the outline found there centred on the side.
TEST_F(VornDraw, CardBodiesAndOutlinesReachTheirCorners) {
    paintBoard(*game, 0);
    setHand(*game, {4, 5, 6, 18, 23, 35});
    frame();
    struct Card {
        const char* what;
        float x, y, h;  // centre and half-height
    } const cards[] = {{"the second card of the hand", 4.4f, 2, 1}, {"the top fixed card", 19.5f, 10, 0.75f}};
    for (const Card& c : cards) {
        for (const float sx : {-1.0f, 1.0f}) {
            for (const float sy : {-1.0f, 1.0f}) {
                const int px = static_cast<int>((c.x + sx * 1.8f) * kUnit), py = static_cast<int>((c.y + sy * (c.h - 0.2f)) * kUnit);
                EXPECT_EQ(pixelAt(px, py), (Pixel{0, 0, 0})) << c.what << ", body corner " << sx << "," << sy;
            }
        }
        auto isWhite = [](const Pixel& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
        // Where a run of white crosses the line from `a` to `b` (pixels), and how long.
        auto whiteRun = [&](int ax, int ay, int bx, int by, float& centre, int& length) {
            length = 0;
            float sum = 0;
            const int n = std::max(std::abs(bx - ax), std::abs(by - ay));
            for (int i = 0; i <= n; ++i) {
                const int x = ax + (bx - ax) * i / n, y = ay + (by - ay) * i / n;
                if (!isWhite(pixelAt(x, y))) continue;
                ++length;
                sum += static_cast<float>(ax == bx ? y : x);
            }
            centre = length ? sum / static_cast<float>(length) + 0.5f : -1;
        };
        for (const float along : {-0.5f, 0.5f}) {
            float centre = 0;
            int length = 0;
            // The left and right sides, crossed along a row.
            const int row = static_cast<int>((c.y + along * c.h) * kUnit);
            for (const float side : {-2.0f, 2.0f}) {
                const int edge = static_cast<int>(std::lround((c.x + side) * kUnit));
                whiteRun(edge - 4, row, edge + 4, row, centre, length);
                EXPECT_EQ(length, 4) << c.what << ", side at " << side << ", " << along;
                EXPECT_NEAR(centre, static_cast<float>(edge), 1) << c.what << ", side at " << side << ", " << along;
            }
            // The top and (for the hand's card) bottom, crossed up a column; the fixed
            // card's bottom is the next fixed card's top.
            const int column = static_cast<int>((c.x + along * 3) * kUnit);
            for (const float side : {-1.0f, 1.0f}) {
                if (side < 0 && c.h < 1) continue;
                const int edge = static_cast<int>(std::lround((c.y + side * c.h) * kUnit));
                whiteRun(column, edge - 4, column, edge + 4, centre, length);
                EXPECT_EQ(length, 4) << c.what << ", side at " << side << ", " << along;
                EXPECT_NEAR(centre, static_cast<float>(edge), 1) << c.what << ", side at " << side << ", " << along;
            }
        }
    }
}

}  // namespace

namespace {

// The cell's middle is shaded 0.5 at its top left corner, 0.75 at the other two and 1 at
// its bottom right: one even slope, s = 0.75 + (x - y) x 0.25 / 0.7 in cell units, read
// near each corner and in the middle of a blue cell (blue runs with the shade).
TEST_F(VornDraw, TheCellsMiddleSlopesEvenlyBetweenItsCorners) {
    paintBoard(*game, 0);
    frame();
    const int x0 = (6 + 3) * kUnit, y0 = (4 + 7) * kUnit;  // cell (3, 7), not lit
    for (const int dx : {4, 10, 15}) {
        for (const int dy : {4, 10, 15}) {
            const float x = (static_cast<float>(dx) + 0.5f) / kUnit, y = (static_cast<float>(dy) + 0.5f) / kUnit;
            const float shade = 0.75f + (x - y) * 0.25f / 0.7f;
            const Pixel p = pixelAt(x0 + dx, y0 + dy);
            EXPECT_NEAR(p[2], eight(shade), 2) << "at " << x << "," << y;
            EXPECT_NEAR(p[0], eight(0.2f), 1) << "at " << x << "," << y;
        }
    }
}

// The loading card a new game shows: the title in orange on black, in the buffer that
// was shown (the swap keeps it in the back buffer too). Before it, the frame was white.
TEST_F(VornDraw, TheLoadingCardIsBlackBehindItsText) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Vorn another;
    glFinish();
    const std::vector<uint8_t> shown = picture();
    int black = 0, orange = 0;
    for (size_t i = 0; i < shown.size(); i += 4) {
        const Pixel p{shown[i], shown[i + 1], shown[i + 2]};
        black += p == Pixel{0, 0, 0};
        orange += p == Pixel{255, 128, 0} || p == Pixel{255, 127, 0};
    }
    // The title's strokes are a small part of the window; the rest is background.
    EXPECT_GT(orange, 200) << "the title";
    EXPECT_GT(black, kWidth * kHeight * 8 / 10) << "the background";
    for (const auto& at : {std::array<int, 2>{5, 5}, {kWidth - 5, kHeight - 5}, {kWidth / 2, 5}}) {
        EXPECT_EQ(pixelAt(at[0], at[1]), (Pixel{0, 0, 0})) << "at " << at[0] << "," << at[1];
    }
}

}  // namespace

namespace {

// A "CLICKS" face of value 1 ends with the pointer 0.9 right of its arrow, which stands 1
// right of the last cell icon (-0.9 for one icon, -0.5 for two or three): the pointer's
// largest triangle, (-0.25, 0.5), (-0.25, 0.1), (-0.05, 0.3) from it, read across its
// widest row as the white run from -0.25 to its point.
TEST_F(VornDraw, ClicksFacesPutThePointerAfterTheArrow) {
    struct Case {
        int32_t kind;   // on the second card of the hand, at (4.4, 2): active
        float pointer;  // from the card's centre
    } const cases[] = {
        {27, -0.9f + 1 + 0.9f},  // divisor 1
        {21, -0.5f + 1 + 0.9f},  // divisor 2
        {19, -0.5f + 1 + 0.9f},  // divisor 3
    };
    for (const Case& c : cases) {
        setHand(*game, {5, c.kind, 6, 23, 10, 35});
        frame();
        // 0.3 up the face, which sits half a card below the centre: y 1.8, a pixel row
        // whose middle is 0.025 above the triangle's point.
        const int y = static_cast<int>(1.8f * kUnit);
        int first = -1, last = -1;
        for (int x = static_cast<int>(4.9f * kUnit); x <= static_cast<int>(6.2f * kUnit); ++x) {  // short of the outline
            if (pixelAt(x, y) != Pixel{255, 255, 255}) continue;
            if (first < 0) first = x;
            last = x;
        }
        ASSERT_GE(first, 0) << "kind " << c.kind << ": no pointer";
        EXPECT_NEAR(static_cast<float>(first) / kUnit - 4.4f, c.pointer - 0.25f, 0.06f) << "kind " << c.kind;
        EXPECT_NEAR(static_cast<float>(last + 1) / kUnit - 4.4f, c.pointer - 0.075f, 0.06f) << "kind " << c.kind;
    }
}

}  // namespace
