// The album menu and the single-game builds' title screens, drawn and compared pixel for
// pixel with the same screen laid out from its table of texts, positions, sizes and
// colours: a wrong text, colour, size or place of any line changes the picture.
#include <GL/glew.h>

#include <string>
#include <vector>

#include "album/album_menu.h"
#include "album/solo/solo_builds.h"
#include "album/solo/title_screen.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/gfx/title_card.h"
#include "tests/album/album_gl_fixture.h"
#include "engine/gfx/screen.h"

namespace {

struct Colour {
    float r, g, b, a;
};

// One line of text in screen units (origin at the window's centre, y up, one unit
// screenHeight / 768 pixels).
struct TextRow {
    std::string text;
    float x, y, scale, lineWidth;
    bool centred;
    Colour colour;
};

// A line strip or loop in screen units, with its GL line width in pixels.
struct Lines {
    GLenum mode;
    std::vector<Vec2> points;
    float width;
    Colour colour;
};

void screenUnits() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, screenWidth, 0, screenHeight, -40, 40);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(screenWidth / 2, screenHeight / 2, 0);
    glScalef(screenHeight / 768, screenHeight / 768, 1);
}

void drawRows(const std::vector<TextRow>& rows) {
    for (const TextRow& t : rows) {
        glColor4f(t.colour.r, t.colour.g, t.colour.b, t.colour.a);
        glPushMatrix();
        glTranslatef(t.x, t.y, 0);
        drawText(t.text.c_str(), t.scale, t.lineWidth, t.centred);
        glPopMatrix();
    }
}

void drawLines(const Lines& l) {
    glColor4f(l.colour.r, l.colour.g, l.colour.b, l.colour.a);
    glLineWidth(l.width);
    glBegin(l.mode);
    for (const Vec2& p : l.points) glVertex2f(p.x, p.y);
    glEnd();
    glLineWidth(lineScale);
}

class AlbumScreens : public AlbumGlTest {
protected:
    void SetUp() override {
        AlbumGlTest::SetUp();
        if (IsSkipped()) return;
        buildFont();
    }
    void TearDown() override {
        if (!IsSkipped()) deleteFont();
        AlbumGlTest::TearDown();
    }
    // Line widths follow lineScale; at this window's 0.5 every width below 2 would be drawn
    // one pixel wide, so the pictures are drawn with three pixels to a unit of width.
    template <typename Draw>
    static std::vector<uint8_t> picture(Draw draw) {
        lineScale = 3;
        clearMode = 0;
        clearFrame();
        draw();
        return readBackPixels(0, 0, kWidth, kHeight);
    }
    // The screen and its expected layout must match pixel for pixel, and show something.
    static void expectSame(const std::vector<uint8_t>& drawn, const std::vector<uint8_t>& expected, const char* what) {
        ASSERT_EQ(drawn.size(), expected.size());
        int differing = 0, lit = 0;
        for (size_t i = 0; i < drawn.size(); i += 4) {
            differing += drawn[i] != expected[i] || drawn[i + 1] != expected[i + 1] || drawn[i + 2] != expected[i + 2];
            lit += drawn[i] + drawn[i + 1] + drawn[i + 2] > 30;
        }
        EXPECT_EQ(differing, 0) << what;
        EXPECT_GT(lit, 500) << what;
    }
};

const Colour kOrange{1, 0.4f, 0.1f, 1}, kBlue{0.1f, 0.4f, 1, 1};

std::vector<TextRow> menuRows() {
    std::vector<TextRow> rows = {
        {"quillorn", 0, 250, 42, 3, true, {1, 1, 1, 1}},
        {"tam orrel", 0, 210, 18, 1, true, {0.5f, 0.5f, 0.5f, 1}},
        {"1. stoke the vantry boilers", -200, 140, 18, 2, false, kOrange},
        {"2. the tolvane glyphs", -200, 100, 18, 2, false, kBlue},
        {"3. welcome to the kessar era", -200, 60, 18, 2, false, kBlue},
        {"4. mirewold", -200, 20, 18, 2, false, kBlue},
        {"5. a gavot errand", -200, -20, 18, 2, false, kBlue},
        {"6. the loom of drift", -200, -60, 18, 2, false, kOrange},
    };
    const Colour grey{0.3f, 0.3f, 0.3f, 1};
    const std::pair<const char*, float> notes[] = {
        {"an album of games", -110},
        {"the ones in blue are unfinished sorry", -170},
        {"press escape to quit them", -190},
        {"because there will be no end to find", -210},
        {"these are things i made back in 2010", -270},
        {"might have been nice to finish album", -290},
        {"but there is so much new stuff to make too", -310},
    };
    for (const auto& [text, y] : notes) rows.push_back({text, 0, y, 12, 1, true, grey});
    return rows;
}

TEST_F(AlbumScreens, MenuShowsItsTitleEntriesNotesAndTheSelectionBox) {
    const std::vector<TextRow> rows = menuRows();
    for (int selected : {0, 3, 5}) {
        menuSelection = selected;
        const auto drawn = picture(drawAlbumMenu);
        const auto expected = picture([&] {
            screenUnits();
            drawRows(rows);
            const TextRow& entry = rows[2 + selected];
            const float x = entry.x, y = entry.y;
            drawLines({GL_LINE_LOOP, {{x - 10, y - 10}, {x + 420, y - 10}, {x + 420, y + 30}, {x - 10, y + 30}},
                       lineScale, entry.colour});
        });
        expectSame(drawn, expected, ("selected entry " + std::to_string(selected)).c_str());
    }
}

TEST_F(AlbumScreens, SingleGameTitleScreens) {
    struct Screen {
        const SoloBuild* build;
        const char* title;
        Colour title_, credit, figure, prompt;
        std::vector<Vec2> points;
    } screens[] = {
        {&driftLoomBuild, "the loom of drift", {0.8f, 0.8f, 0.8f, 1}, {0.9f, 0.7f, 1, 1}, {0.8f, 0.8f, 0.8f, 0.7f},
         {0.8f, 0.8f, 0.8f, 0.6f},
         {{-60, 0}, {-90, 60}, {-40, 40}, {-10, 70}, {-20, 100}, {-30, 120}, {10, 80}, {20, 20}, {40, 70}, {60, 0}}},
        {&vantryBoilerBuild, "stoke the vantry boilers", {1, 0.8f, 0.7f, 1}, {0.9f, 0.7f, 1, 1},
         {1, 0.7f, 0.8f, 0.7f}, {0.9f, 0.7f, 1, 0.6f},
         {{-90, 30}, {40, 90}, {10, 120}, {-30, 0}, {90, 30}}},
    };
    for (const Screen& s : screens) {
        const auto drawn = picture([&] { drawTitleScreen(*s.build); });
        const auto expected = picture([&] {
            screenUnits();
            drawRows({{s.title, 0, 190, 42, 3, true, s.title_}, {"tam orrel", 0, 110, 24, 0.8f, true, s.credit}});
            std::vector<Vec2> figure;
            for (const Vec2& p : s.points) figure.push_back({p.x, p.y - 90});
            drawLines({GL_LINE_STRIP, figure, 5 * lineScale, s.figure});
            drawRows({{"press key to start", 0, -220, 24, 1, true, s.prompt}});
        });
        expectSame(drawn, expected, s.title);
    }
}

// The card a game shows while it loads: the whole window in the background colour, the
// title 80 units above the centre at scale 80 and line width 8, "loading..." 60 units
// below it at scale 30, line width 3 and alpha 0.7, sizes and widths times lineScale.
TEST_F(AlbumScreens, LoadingCardShowsTheTitleAndALoadingLine) {
    const Colour background{0.2f, 0.1f, 0.3f, 1}, text{1, 0.8f, 0.6f, 1};
    lineScale = 1;
    clearMode = 0;
    showTitleCard("mirewold", background.r, background.g, background.b, text.r, text.g, text.b);
    const auto drawn = readBackPixels(0, 0, kWidth, kHeight);
    clearFrame();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    screenUnits();
    glLoadIdentity();
    glColor4f(background.r, background.g, background.b, 1);
    fullScreenQuad();
    screenUnits();
    drawRows({{"mirewold", 0, 80, 80 * lineScale, 8 * lineScale, true, text},
              {"loading...", 0, 20, 30 * lineScale, 3 * lineScale, true, {text.r, text.g, text.b, 0.7f}}});
    const auto expected = readBackPixels(0, 0, kWidth, kHeight);
    expectSame(drawn, expected, "loading card");
}

}  // namespace
