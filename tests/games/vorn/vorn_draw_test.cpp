// Vorn's picture in a real GL context with the program's GL state (back faces culled):
// every polygon survives the culling, cells show their colours and light up under the
// click area and along a collected row, falling cells are drawn above their slots, and
// an inactive card is see-through. The window is 22 x 14 layout units of 20 pixels.
#include <GL/glew.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "engine/gfx/font.h"
#include "engine/gfx/gl_state.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"
#include "tests/games/vorn/vorn_fixture.h"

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
    for (int32_t first = 4; first < kVornCardKindCount; first += 6) {
        std::vector<int32_t> kinds;
        for (int32_t k = first; k < first + 6; ++k) kinds.push_back(4 + (k - 4) % 32);
        game->hand.clear();
        setHand(*game, {kinds[0], kinds[1], kinds[2], kinds[3], kinds[4], kinds[5]});
        for (int32_t i = 0; i < 100; ++i) {
            game->cells[i].colour = i % kVornColourCount;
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
    for (int32_t i = 0; i < 100; ++i) game->cells[i].colour = (i % 10) % kVornColourCount;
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

}  // namespace
