// Ferrite's picture in a real GL window: what its texts say and in which colour and size
// (the readout, the backdrop's digits, the marker labels and the loading card), and the
// colours of the gates, an item and the crosshair. Skipped without a display.
#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <set>
#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/font.h"
#include "engine/gfx/gfx.h"
#include "engine/gfx/noise_overlay.h"
#include "engine/gfx/textures.h"
#include "games/ferrite/ferrite_draw.h"
#include "tests/engine/gl_fixture.h"
#include "tests/games/ferrite/ferrite_fixture.h"
#include "tests/support/text_capture.h"
#include "tests/support/title_lines.h"

using namespace ferrite_test;

namespace {

constexpr int kW = 160, kH = 120;

class FerriteDraw : public FerriteTest {
protected:
    void SetUp() override {
        FerriteTest::SetUp();
        static const bool open = [] {
            if (!openTestWindow(kW, kH)) return false;
            buildFont();
            return true;
        }();
        if (!open) GTEST_SKIP() << "no GL window";
        setScreenSize(kW, kH);
        setVideoReady(true);
        glViewport(0, 0, kW, kH);
        glDisable(GL_LIGHTING);
        glEnable(GL_CULL_FACE);
    }
    void TearDown() override {
        setVideoReady(false);
        FerriteTest::TearDown();
    }
    // A frame of the game after one tick (which picks the target).
    void frame(Ferrite& g) {
        g.update();
        clearFrame();
        drawFerrite(g);
        glFinish();
    }
    // One white light shining straight along the view, no ambient light and no highlight:
    // a face toward the eye shows its material's diffuse colour as it stands. The caller
    // keeps the lighting state around it (GL_LIGHTING_BIT).
    static void lightAlongTheView() {
        const float dark[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1}, towardTheEye[4] = {0, 0, 1, 0};
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();  // the light's direction in eye space
        glLightfv(GL_LIGHT0, GL_POSITION, towardTheEye);
        glPopMatrix();
        glLightfv(GL_LIGHT0, GL_AMBIENT, dark);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT0, GL_SPECULAR, dark);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, dark);
        glEnable(GL_LIGHT0);
    }
    static std::array<int, 3> pixelAt(int x, int y) {
        uint8_t p[4] = {};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
};

int eight(float v) { return static_cast<int>(std::lround(v * 255)); }

TEST_F(FerriteDraw, TheReadoutAndTheBackdropsDigits) {
    Ferrite* g = game(nineNodes(), {0, 1, 0});  // nothing under the crosshair
    g->energy = 12;
    TextCapture texts;
    frame(*g);
    ASSERT_EQ(texts.texts.size(), g->digits.size() + 1);
    for (size_t i = 0; i < g->digits.size(); ++i) {
        const DrawnText& t = texts.texts[i];
        const BackgroundDigit& d = g->digits[i];
        EXPECT_EQ(t.text, std::to_string(d.digit));
        EXPECT_FLOAT_EQ(t.scale, d.size);
        EXPECT_FLOAT_EQ(t.lineWidth, 10);
        EXPECT_TRUE(t.centred);
        EXPECT_EQ(t.colour, (std::array<float, 4>{0.2f, 0.5f, 0.9f, 0.1f}));
        EXPECT_FLOAT_EQ(t.x, d.x);
        EXPECT_FLOAT_EQ(t.y, d.y);
        if (HasFailure()) return;
    }
    const DrawnText& energy = texts.texts.back();
    EXPECT_EQ(energy.text, "energy: 12");
    EXPECT_FLOAT_EQ(energy.scale, 32);
    EXPECT_FLOAT_EQ(energy.lineWidth, 1);
    EXPECT_FALSE(energy.centred);
    EXPECT_EQ(energy.colour, (std::array<float, 4>{1, 1, 1, 0.2f}));
    EXPECT_FLOAT_EQ(energy.x, kW - 10 - measureText("energy: 12", 32));
    EXPECT_FLOAT_EQ(energy.y, 50);
}

TEST_F(FerriteDraw, TheTargetsLabelSaysWhatItIs) {
    struct Case {
        std::string what;
        std::string level;
        Vec3 look;
        bool module;
        std::string label;
        std::array<float, 4> colour;
    };
    // Node 1 lies 10 ahead on the x axis; an item or gate 15 ahead on the z axis.
    auto item = [](int type) { return nineNodes("0\n", "1\n" + std::to_string(type) + " 0 0 15\n"); };
    const std::array<float, 4> magenta{1, 0, 1, 1};
    const Case cases[] = {
        {"a node before the module", nineNodes(), {1, 0, 0}, false, "n1", {1, 0, 0, 0.5f}},
        {"a node with the module", nineNodes(), {1, 0, 0}, true, "n1", magenta},
        {"the module", item(0), {0, 0, 1}, false, "Transportation Module", magenta},
        {"a crystal", item(1), {0, 0, 1}, false, "Energy Crystal", magenta},
        {"a red key", item(2), {0, 0, 1}, false, "Red Key", magenta},
        {"a green key", item(3), {0, 0, 1}, false, "Green Key", magenta},
        {"a blue key", item(4), {0, 0, 1}, false, "Blue Key", magenta},
        {"the teleporter", nineNodes("0\n", "0\n", "1\n3 0 0 15 0 0 1\n"), {0, 0, 1}, false, "Teleporter (20)", magenta},
        {"a door", nineNodes("0\n", "0\n", "1\n1 0 0 15 0 0 1\n"), {0, 0, 1}, false, "", magenta},
    };
    for (const Case& c : cases) {
        Ferrite* g = game(c.level, c.look);
        g->owned[0] = c.module;
        g->digits.clear();
        TextCapture texts;
        frame(*g);
        ASSERT_GE(texts.texts.size(), 1u) << c.what;
        texts.texts.pop_back();  // the readout
        if (c.label.empty()) {
            EXPECT_TRUE(texts.texts.empty()) << c.what << ": a door has no marker";
            continue;
        }
        ASSERT_EQ(texts.texts.size(), 1u) << c.what;
        const DrawnText& t = texts.texts[0];
        EXPECT_EQ(t.text, c.label) << c.what;
        EXPECT_FLOAT_EQ(t.scale, 2) << c.what;
        EXPECT_FLOAT_EQ(t.lineWidth, 1) << c.what;
        EXPECT_TRUE(t.centred) << c.what;
        EXPECT_EQ(t.colour, c.colour) << c.what;
    }
}

TEST_F(FerriteDraw, TheLoadingCardNamesTheGameInWhite) {
    TextCapture texts;
    game(nineNodes());  // its loading card: the title in white on black
    ASSERT_FALSE(texts.texts.empty());
    EXPECT_EQ(texts.texts[0].text, "Hollow Ferrite Vault");
    EXPECT_EQ(texts.texts[0].colour, (std::array<float, 4>{1, 1, 1, 1}));
}

TEST_F(FerriteDraw, GatesAnItemAndTheCrosshairShowTheirColours) {
    struct Case {
        const char* what;
        std::string level;
        std::array<int, 3> colour;  // over black, just above the crosshair
    };
    auto gate = [](int type) { return nineNodes("0\n", "0\n", "1\n" + std::to_string(type) + " 0 0 15 0 0 1\n"); };
    const Case cases[] = {
        {"a red door", gate(0), {eight(0.4f), 0, 0}},
        {"a green door", gate(1), {0, eight(0.4f), 0}},
        {"a blue door", gate(2), {0, 0, eight(0.4f)}},
        {"the teleporter", gate(3), {255, 255, 255}},
        {"an item", nineNodes("0\n", "1\n1 0 0 15\n"), {0, 255, 255}},
    };
    for (const Case& c : cases) {
        Ferrite* g = game(c.level, {0, 0, 1});
        g->digits.clear();
        frame(*g);
        const std::array<int, 3> p = pixelAt(kW / 2, kH / 2 + 3);
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(p[ch], c.colour[ch], 1) << c.what << " channel " << ch;
    }
    // The crosshair: two diagonals 10 pixels long through the middle, white at 0.2.
    Ferrite* g = game(nineNodes(), {0, 0, 1});
    g->digits.clear();
    frame(*g);
    int brightest = 0;
    for (int d = -3; d <= 3; ++d) brightest = std::max(brightest, pixelAt(kW / 2 + d, kH / 2 + d)[0]);
    EXPECT_NEAR(brightest, eight(0.2f), 1);
    EXPECT_EQ(pixelAt(kW / 2 + 9, kH / 2 + 9), (std::array<int, 3>{0, 0, 0})) << "ends 5 pixels out";
    // Each of its four arms reaches 5 pixels out along its diagonal and no further: the
    // ends lie on pixel corners, so the pixel just past each end stays dark.
    const struct {
        int dx, dy;
        bool lit;
    } ends[] = {{4, 4, true},   {-5, -5, true},  {-5, 4, true},  {4, -5, true},
                {5, 5, false},  {-6, -6, false}, {-6, 5, false}, {5, -6, false},
                {7, 7, false},  {-8, -8, false}, {-8, 7, false}, {7, -8, false}};
    for (const auto& e : ends) {
        const int red = pixelAt(kW / 2 + e.dx, kH / 2 + e.dy)[0];
        if (e.lit) {
            EXPECT_NEAR(red, eight(0.2f), 2) << e.dx << ", " << e.dy;
        } else {
            EXPECT_EQ(red, 0) << e.dx << ", " << e.dy;
        }
    }
}

}  // namespace

namespace {

// Lines and shapes of the level read off the screen, looking along +z from the start with
// up along +y (so +x lies to the left): 60 pixels a unit at a distance of one (90 degrees
// over 120 rows). Drawn above the readout's rows where they can be.
TEST_F(FerriteDraw, EdgesOutlinesMarkersAndItemsHaveTheirSizes) {
    // The brightest of the grey (every channel above 30) and the white pixels in row y.
    auto count = [](int y, int least) {
        int n = 0;
        for (int x = 0; x < kW; ++x) {
            const std::array<int, 3> p = pixelAt(x, y);
            n += p[0] >= least && p[1] >= least && p[2] >= least;
        }
        return n;
    };
    // Pixels in row y with a colour: lit and not grey.
    auto coloured = [](int y) {
        int n = 0;
        for (int x = 0; x < kW; ++x) {
            const std::array<int, 3> p = pixelAt(x, y);
            n += std::max({p[0], p[1], p[2]}) >= 5 && std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 10;
        }
        return n;
    };
    // A cube of half size 2 at (0, 3, 10) before one of half size 4 at (0, 3, 14): across
    // row 90 (4 up at a distance of 8) the near face and the far one, 48 pixels across,
    // less the near cube's black edges, 4 line units wide, where they lie over the far
    // face (the half over the near face is level with it and hidden). Grey faces, black
    // edges: nothing in the row has a colour.
    for (const float scale : {1.0f, 3.0f}) {
        Ferrite* g = game(nineNodes("2\n1 2 0 3 10\n1 4 0 3 14\n"), {0, 0, 1});
        g->digits.clear();
        frame(*g);
        lineScale = scale;
        clearFrame();
        drawFerrite(*g);
        glFinish();
        EXPECT_NEAR(count(90, 5), 8 * 6 - 2 * (4 * scale / 2), 1) << "line scale " << scale;
        EXPECT_EQ(coloured(90), 0) << "line scale " << scale;
    }
    // The teleporter, white, at (0, 7.5, 15) before a dim cube: its black outline, one line
    // unit wide, shows where its outer half lies over the cube. Its sides run at 45 degrees
    // across the screen: along row 84 each cuts w / 2 x sqrt 2 pixels of the cube's face.
    for (const float scale : {1.0f, 4.0f}) {
        Ferrite* g = game(nineNodes("1\n1 8 0 7.5 30\n", "0\n", "1\n3 0 7.5 15 0 0 1\n"), {0, 0, 1});
        g->digits.clear();
        frame(*g);
        lineScale = scale;
        clearFrame();
        drawFerrite(*g);
        glFinish();
        int dark = 0;
        for (int x = 60; x <= 100; ++x) dark += pixelAt(x, 84)[0] == 0;
        EXPECT_NEAR(dark, scale * std::sqrt(2.0f), 1.2) << "line scale " << scale;
    }
    // An item 5 ahead: the hexagon's top edge from x -0.3 to 0.3 at y 1, its sides down to
    // (-1, 0) and (1, 0), 12 pixels a unit.
    Ferrite* g = game(nineNodes("0\n", "1\n1 0 0 5\n"), {0, 0, 1});
    g->digits.clear();
    lineScale = 1;
    TextCapture texts;
    frame(*g);
    // (The readout's strokes, white at 0.2, may lie over them.)
    int cyan = 0;
    for (int x = 0; x < kW; ++x) {
        const std::array<int, 3> p = pixelAt(x, 60 + 11);
        cyan += p[0] < 100 && p[1] >= 200 && p[2] >= 200;
    }
    const float v = (60 + 11 + 0.5f - 60) / 12;
    EXPECT_NEAR(cyan, 2 * (0.3f + 0.7f * (1 - v)) * 12, 1.5);
    // Its marker: an octagon of radius 2 (24 pixels) in magenta, its corner on the right at
    // the middle row; its label 5 below it.
    int corner = 0, beyond = 0;
    for (int y = 57; y <= 62; ++y)
        for (int x = 80 + 18; x < kW; ++x) {
            const std::array<int, 3> p = pixelAt(x, y);
            const bool magenta = p[0] >= 200 && p[1] < 100 && p[2] >= 200;
            (x <= 80 + 26 ? corner : beyond) += magenta;
        }
    EXPECT_GT(corner, 0);
    EXPECT_EQ(beyond, 0) << "nothing beyond the octagon's corner";
    const DrawnText* name = texts.find("Energy Crystal");
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(name->x, 0, 1e-4);
    EXPECT_NEAR(name->y, -5, 1e-4);
    // The crosshair's arms, 2 line units wide: a column 3 right of the middle crosses each
    // arm over two pixels of white at 0.2.
    Ferrite* plain = game(nineNodes(), {0, 0, 1});
    plain->digits.clear();
    lineScale = 1;
    frame(*plain);
    int arms = 0;
    for (int y = 52; y <= 68; ++y) arms += std::abs(pixelAt(83, y)[0] - eight(0.2f)) <= 2;
    EXPECT_EQ(arms, 4);
    // In the editor a sight line joins node 7 at (-10, 10, 20) to node 8 at (10, 10, 20):
    // across row 90, in (0, 1, 0) at 0.5. The other nodes lie behind the eye.
    std::string level = "0\n9\n0 n0 0 0 0\n";
    for (int k = 1; k <= 6; ++k) level += std::to_string(k) + " n" + std::to_string(k) + " 0 0 " + std::to_string(-10 * k) + "\n";
    level += "7 n7 -10 10 20\n8 n8 10 10 20\n1\n1 0 14 20\n0\n";  // and an item above them
    Ferrite* editing = game(level, {0, 0, 1});
    editing->digits.clear();
    editing->editMode = true;
    frame(*editing);
    // Smoothed, the line shares its pixel column between the rows it passes between.
    int green = 0;
    for (int y = 85; y <= 95; ++y) green += pixelAt(65, y)[1];
    EXPECT_NEAR(green, eight(0.5f), 12);
    EXPECT_EQ(pixelAt(65, 90)[0], 0);
    int blueOnIt = 0;
    for (int y = 85; y <= 92; ++y) blueOnIt += pixelAt(65, y)[2];
    EXPECT_EQ(blueOnIt, 0) << "the node's sight line is green alone";
    // The item at (0, 14, 20) joins the nodes after its own place in the list, node 7 among
    // them: half way, at (-5, 12, 20), in (0, 0, 1) at 0.5.
    int blue = 0;
    for (int y = 93; y <= 100; ++y) blue += pixelAt(95, y)[2];
    EXPECT_NEAR(blue, eight(0.5f), 12);
}

// An item 5 ahead, looking along +z with up along +y (+x to the left), 12 pixels a unit:
// each row's cyan run on either side of the middle reaches as far as the hexagon with the
// corners (-1, 0), (-0.3, 1), (0.3, 1), (1, 0), (0.3, -1), (-0.3, -1) does at that height.
// Rows near the top, the middle and the bottom, clear of the crosshair's arms.
TEST_F(FerriteDraw, TheItemsHexagonHasItsSixCorners) {
    Ferrite* g = game(nineNodes("0\n", "1\n1 0 0 5\n"), {0, 0, 1});
    g->digits.clear();
    lineScale = 1;
    frame(*g);
    // How far the hexagon reaches from its middle line at height v, on either side: from
    // 0.3 at the top or bottom corners out to 1 at the side corners.
    auto reach = [](float v) { return 0.3f + (1 - 0.3f) * (1 - std::fabs(v)); };
    for (const int row : {-11, -9, -7, 6, 8, 10}) {
        const int y = kH / 2 + row;
        const float v = (static_cast<float>(row) + 0.5f) / 12;
        int towardPlusX = 0, towardMinusX = 0;  // screen left of the middle, and right
        for (int x = 0; x < kW; ++x) {
            const std::array<int, 3> p = pixelAt(x, y);
            if (p[0] < 100 && p[1] >= 200 && p[2] >= 200) (x < kW / 2 ? towardPlusX : towardMinusX) += 1;
        }
        EXPECT_NEAR(towardPlusX, reach(v) * 12, 1.01) << "row " << row << ", +x side";
        EXPECT_NEAR(towardMinusX, reach(v) * 12, 1.01) << "row " << row << ", -x side";
    }
}

// The marker of a targeted item 5 ahead (12 pixels a unit, its x to the right, its y up):
// an octagon with a corner every eighth of a turn at radius 2, from (0, 2) on; half way
// between two corners, just outside the radius, nothing is drawn.
TEST_F(FerriteDraw, TheMarkerIsAnOctagonOfRadiusTwo) {
    Ferrite* g = game(nineNodes("0\n", "1\n1 0 0 5\n"), {0, 0, 1});
    g->digits.clear();
    lineScale = 1;
    frame(*g);
    ASSERT_EQ(g->targetItem, 0);
    // Magenta anywhere within a pixel of (x, y).
    auto magentaNear = [](float x, float y) {
        const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const std::array<int, 3> p = pixelAt(cx + dx, cy + dy);
                if (p[0] >= 150 && p[1] < 100 && p[2] >= 150) return true;
            }
        return false;
    };
    const float pi = 3.14159265f;
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * 2 * pi / 8;
        EXPECT_TRUE(magentaNear(kW / 2.0f + 24 * std::sin(a), kH / 2.0f + 24 * std::cos(a))) << "corner " << k;
        const float between = a + pi / 8;
        EXPECT_FALSE(magentaNear(kW / 2.0f + 26 * std::sin(between), kH / 2.0f + 26 * std::cos(between)))
            << "beyond the side after corner " << k;
    }
}

}  // namespace

// A cube straight ahead in its material, read 8 pixels off the middle of its near face,
// clear of the crosshair and of its edges: in the editor the targeted cube is red (diffuse
// 0.7, 0, 0); a plain cube of kind 0 is a dark grey (diffuse 0.1, no ambient).
TEST_F(FerriteDraw, CubesShowTheirMaterials) {
    for (const bool editing : {true, false}) {
        Ferrite* g = game(nineNodes("1\n0 4 0 0 15\n"), {0, 0, 1});
        g->digits.clear();
        g->editMode = editing;
        lineScale = 1;
        frame(*g);
        if (editing) {
            EXPECT_EQ(g->targetCube, 0);
        }
        const std::array<int, 3> p = pixelAt(kW / 2 + 8, kH / 2 + 8);
        if (editing) {
            EXPECT_GT(p[0], 5) << "targeted";
            EXPECT_LE(4 * std::max(p[1], p[2]), p[0]) << "targeted: " << p[0] << "," << p[1] << "," << p[2];
        } else {
            EXPECT_LE(std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}), 2)
                << "plain: " << p[0] << "," << p[1] << "," << p[2];
            EXPECT_LT(p[0], 80) << "plain";
        }
        // The node spheres, drawn last of what is lit, in yellow (diffuse 0.6, 0.6, 0).
        std::array<float, 4> diffuse{};
        glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse.data());
        const std::array<float, 4> yellow{0.6f, 0.6f, 0, 1};
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(diffuse[c], yellow[c], 1e-6) << "the nodes' diffuse " << c;
    }
}

// Under one white light along the view a cube's near face shows its material's diffuse colour as it stands in the
// palette: a plain cube the near-black row (diffuse 0.1, an even grey, where the row above
// it is tinted), a cube with faces (here without their images) the grey row (0.5), the
// cube the editor targets the red row (0.7, 0, 0).
TEST_F(FerriteDraw, ALightAlongTheViewShowsEachCubesDiffuse) {
    struct Case {
        const char* what;
        int kind;
        bool editing;
        std::array<float, 3> diffuse;
    };
    const Case cases[] = {
        {"plain", 0, false, {0.1f, 0.1f, 0.1f}},
        {"with faces", 1, false, {0.5f, 0.5f, 0.5f}},
        {"targeted in the editor", 2, true, {0.7f, 0, 0}},
    };
    glPushAttrib(GL_LIGHTING_BIT);
    lightAlongTheView();
    for (const Case& c : cases) {
        Ferrite* g = game(nineNodes("1\n" + std::to_string(c.kind) + " 4 0 0 15\n"), {0, 0, 1});
        g->digits.clear();
        g->editMode = c.editing;
        lineScale = 1;
        frame(*g);
        const std::array<int, 3> p = pixelAt(kW / 2 + 8, kH / 2 + 8);
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(p[ch], eight(c.diffuse[ch]), 2) << c.what << " channel " << ch;
    }
    glPopAttrib();
}

// A face wears its texture whole, corner to corner: with a texture of four flat quarters
// (0, 80, 160 and 240) and a white light along the view, each quarter of a kind 2 cube's
// near face shows one quarter of the texture, flat (at half strength: the grey row's
// diffuse 0.5). Two points in each quarter of the face, off its diagonals, where a corner
// taking another place in the texture would tilt the boundaries between the quarters.
TEST_F(FerriteDraw, AFaceShowsEachQuarterOfItsTextureInOneCorner) {
    createNoiseTexture();
    std::vector<uint8_t> quarters(64 * 64);
    for (int t = 0; t < 64; ++t)
        for (int s = 0; s < 64; ++s)
            quarters[static_cast<size_t>(t * 64 + s)] = static_cast<uint8_t>((s >= 32 ? 160 : 0) + (t >= 32 ? 80 : 0));
    glBindTexture(GL_TEXTURE_2D, noiseTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 64, 64, GL_LUMINANCE, GL_UNSIGNED_BYTE, quarters.data());
    glPushAttrib(GL_LIGHTING_BIT);
    lightAlongTheView();
    Ferrite* g = game(nineNodes("1\n2 4 0 0 15\n"), {0, 0, 1});
    g->digits.clear();
    g->editMode = false;
    lineScale = 1;
    frame(*g);
    glPopAttrib();
    // The face spans about 21 pixels each way from the middle: 16 in is clear of its edges
    // and 10 of the crosshair.
    std::multiset<int> seen;
    for (const int sx : {-1, 1})
        for (const int sy : {-1, 1}) {
            const int a = pixelAt(kW / 2 + 16 * sx, kH / 2 + 10 * sy)[0];
            const int b = pixelAt(kW / 2 + 10 * sx, kH / 2 + 16 * sy)[0];
            EXPECT_NEAR(a, b, 2) << "one flat quarter at " << sx << ", " << sy;
            seen.insert(a);
        }
    const std::vector<int> got(seen.begin(), seen.end());
    const int expected[4] = {0, 40, 80, 120};
    ASSERT_EQ(got.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[static_cast<size_t>(i)], expected[i], 2) << "quarter value " << i;
    freeNoiseBuffer();
}

// Which image a cube's near face wears, under a white light along the view (the grey row,
// diffuse 0.5, halves it): a cube of kind 1 the frame of the "math" set its face number
// picks, taken round the set's count; kind 2 the noise; kind 0 none, even with the set
// loaded (its near-black 0.1 alone). Here the set has three flat frames of 60, 120 and 240
// and the noise is a flat 200.
TEST_F(FerriteDraw, EachKindOfCubeWearsItsOwnImage) {
    createNoiseTexture();
    const std::vector<uint8_t> noise(64 * 64, 200);
    glBindTexture(GL_TEXTURE_2D, noiseTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 64, 64, GL_LUMINANCE, GL_UNSIGNED_BYTE, noise.data());
    auto math = std::make_unique<TextureSet>();
    math->frameCount = 3;
    for (const uint8_t shade : {60, 120, 240}) {
        const uint8_t flat[4] = {shade, shade, shade, shade};
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, 2, 2, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, flat);
        math->textures.push_back(name);
    }
    const struct {
        int kind;
        int32_t faceFrame;
        int shown;
    } cases[] = {
        {1, 1, 60}, {1, 2, 120}, {1, 5, 120}, {1, 6, 30},  // frames 1, 2, 2 and 0, halved
        {2, 1, 100}, {0, 1, 26},
    };
    glPushAttrib(GL_LIGHTING_BIT);
    lightAlongTheView();
    for (const auto& c : cases) {
        Ferrite* g = game(nineNodes("1\n" + std::to_string(c.kind) + " 4 0 0 15\n"), {0, 0, 1});
        if (textureCache.size() <= static_cast<size_t>(kMathTexture)) textureCache.resize(kMathTexture + 1);
        std::swap(textureCache[kMathTexture], math);
        g->digits.clear();
        g->editMode = false;
        g->level.cubes[0].faceFrames[0] = c.faceFrame;  // the face toward the eye
        lineScale = 1;
        frame(*g);
        std::swap(textureCache[kMathTexture], math);
        const std::array<int, 3> p = pixelAt(kW / 2 + 8, kH / 2 + 8);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(p[ch], c.shown, 3) << "kind " << c.kind << ", face number " << c.faceFrame << ", channel " << ch;
    }
    glPopAttrib();
    for (const uint32_t name : math->textures) glDeleteTextures(1, &name);
    freeNoiseBuffer();
}

// Only cubes of kind 2 wear the engine's noise texture: with a checkerboard in it, the
// near face of one straight ahead changes from pixel to pixel, while a kind 0 cube's is
// one flat shade.
TEST_F(FerriteDraw, OnlyKindTwoCubesShowTheNoise) {
    createNoiseTexture();
    std::vector<uint8_t> checker(64 * 64);
    for (int i = 0; i < 64 * 64; ++i) checker[i] = ((i % 64 + i / 64) % 2) * 255;
    glBindTexture(GL_TEXTURE_2D, noiseTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 64, 64, GL_LUMINANCE, GL_UNSIGNED_BYTE, checker.data());
    for (const int kind : {0, 2}) {
        Ferrite* g = game(nineNodes("1\n" + std::to_string(kind) + " 4 0 0 15\n"), {0, 0, 1});
        g->digits.clear();
        g->editMode = false;
        lineScale = 1;
        frame(*g);
        // A row of the face 8 pixels above the middle, clear of the crosshair and edges.
        int low = 255, high = 0;
        for (int x = kW / 2 + 2; x < kW / 2 + 10; ++x) {
            const std::array<int, 3> p = pixelAt(x, kH / 2 + 8);
            low = std::min(low, p[0]);
            high = std::max(high, p[0]);
        }
        if (kind == 2) {
            EXPECT_GE(high - low, 6) << "kind 2: " << low << " to " << high;
        } else {
            EXPECT_LE(high - low, 2) << "kind 0: " << low << " to " << high;
        }
    }
    freeNoiseBuffer();
}

// The title screen before a game: the name, the credit and the prompt at their heights
// (in units of a 768-high screen from its middle), sizes and greys.
TEST_F(FerriteDraw, TheTitleScreenSaysItsThreeLines) {
    TextCapture texts;
    frameHooks.drawMenu();
    expectTitleLines(texts,
                     {
                         {"Hollow Ferrite Vault", 200, 1, 42, 3},
                         {"Tam Orrel", 120, 0.5f, 24, 1},
                         {"press any key", -180, 0.7f, 12, 1},
                     },
                     kW, kH);
}

TEST_F(FerriteDraw, CubesShowUpTo150UnitsAheadAndNoFarther) {
    // A cube of half size 40 straight ahead, its near face at the given distance: 16 pixels
    // off the middle, inside the face and clear of the crosshair, it shows while the face
    // lies within the far plane of 150 and is gone beyond it.
    const struct {
        float nearFace;
        bool shows;
    } cases[] = {{100, true}, {145, true}, {155, false}, {170, false}};
    for (const auto& c : cases) {
        const std::string cube = "1\n1 40 0 0 " + std::to_string(c.nearFace + 40) + "\n";
        Ferrite* g = game(nineNodes(cube), {0, 0, 1});
        g->digits.clear();
        lineScale = 1;
        frame(*g);
        int lit = 0;
        static const int kSpots[4][2] = {{70, 50}, {90, 50}, {70, 70}, {90, 70}};
        for (const auto& spot : kSpots) {
            const std::array<int, 3> p = pixelAt(spot[0], spot[1]);
            lit += p[0] >= 5 || p[1] >= 5 || p[2] >= 5;
        }
        EXPECT_EQ(lit, c.shows ? 4 : 0) << "near face " << c.nearFace << " units ahead";
    }
}
