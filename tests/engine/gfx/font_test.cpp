/*
 * Checks the stroke font tables and the text routines built on them. It covers the glyph order,
 * stroke counts, advances and exact segments of the 82-glyph table and its 81- and 79-glyph
 * variants, then text measuring, caret-driven bold layout and rendered pixels. The helpers map a
 * character to its glyph index and copy out the used part of a glyph's segment storage. The layout
 * and drawing tests derive their expected widths and pixel positions by hand from those advances.
 * The drawing tests run under the GL fixture and call buildFont before drawing and deleteFont
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/font.h"
#include "engine/gfx/font_glyphs.h"
#include "tests/engine/gl_fixture.h"
#include "tests/support/text_capture.h"
#include "engine/gfx/screen.h"

namespace {

// The 82 characters in glyph order: 62 letters and digits, 14 marks from the space to the
// apostrophe, the byte 0xE4, then five more. The 81- and 79-glyph variants use prefixes of it,
// dropping '/' and then also '<' and '>'.
const std::string kAlphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,!?()+-*_:;'\xE4%#<>/";

// Records a test failure for a character the font lacks but still returns 0, so callers index
// glyph 0 rather than position -1 out of bounds.
int indexOf(const FontTable& font, char c) {
    const int i = font.glyphIndex(static_cast<unsigned char>(c));
    EXPECT_GE(i, 0) << c;
    return i < 0 ? 0 : i;
}

// Advances are in glyph units; at scale s a glyph moves the pen by advance times s, as the
// measuring cases below work out.
float advanceOf(const FontTable& font, char c) { return font.glyphAdvances[indexOf(font, c)]; }

using Segments = std::vector<GlyphSegment>;

// Copies only the first glyphSegmentCounts[i] entries, so comparisons ignore unused slots; each
// segment holds x0, y0, x1, y1 in glyph units.
Segments segmentsAt(const FontTable& font, int i) {
    return Segments(font.glyphSegments[i].begin(),
                    font.glyphSegments[i].begin() + font.glyphSegmentCounts[i]);
}

Segments segmentsOf(const FontTable& font, char c) { return segmentsAt(font, indexOf(font, c)); }

}  // namespace

// The i-th alphabet character must map to index i, and bytes outside the alphabet must give -1,
// including the caret that layout uses for bold.
TEST(FontTables, AlphabetInGlyphOrder) {
    const FontTable& font = fontTable(FontVariant::Glyphs82);
    EXPECT_EQ(font.fontAlphabet, kAlphabet);
    EXPECT_EQ(font.glyphCount(), 82);
    EXPECT_EQ(font.glyphSegments.size(), 82u);
    EXPECT_EQ(font.glyphSegmentCounts.size(), 82u);
    EXPECT_EQ(font.glyphAdvances.size(), 82u);
    for (size_t i = 0; i < kAlphabet.size(); ++i)
        EXPECT_EQ(font.glyphIndex(static_cast<unsigned char>(kAlphabet[i])), static_cast<int>(i));
    for (unsigned char c : {'^', '\n', '\t', '\xC4', '@', '\0'}) EXPECT_EQ(font.glyphIndex(c), -1);
}

TEST(FontTables, SegmentCountsAndAdvancesOfEveryGlyph) {
    // Characters grouped by stroke count, and below by advance; the tallies of 82 at the end catch
    // a character dropped from these lists.
    const std::vector<std::pair<int, std::string>> counts = {
        {0, " "},
        {1, ".-_'/"},
        {2, "ivxLTVX17,!+:<>"},
        {3, "chklnrtuCFHIKNUZ4();"},
        {4, "bdfjmopqwyzADEJMOPWY39*#"},
        {5, "aegsGQRS02568?%"},
        {6, "B\xE4"},
    };
    const std::vector<std::pair<float, std::string>> advances = {
        {0.2f, "'"},
        {0.3f, "i1.,!:;"},
        {0.4f, "jlt()"},
        {0.5f, "f<>/"},
        {0.6f, "gknovxFILO ?+-*_"},
        {0.7f, "abcdehpqrsuyzABCDEGHJKNPQRSTUVXYZ023456789\xE4%#"},
        {0.8f, "mwMW"},
    };
    const FontTable& font = fontTable(FontVariant::Glyphs82);
    size_t counted = 0, advanced = 0;
    for (const auto& [n, chars] : counts)
        for (char c : chars) {
            EXPECT_EQ(font.glyphSegmentCounts[indexOf(font, c)], n) << c;
            ++counted;
        }
    for (const auto& [a, chars] : advances)
        for (char c : chars) {
            EXPECT_FLOAT_EQ(advanceOf(font, c), a) << c;
            ++advanced;
        }
    EXPECT_EQ(counted, 82u);
    EXPECT_EQ(advanced, 82u);
}

TEST(FontTables, GlyphsGivenInFull) {
    // Exact segments for a sample of glyphs, compared with == rather than a tolerance. The 'g'
    // strokes reach y -0.1, the lowest any stroke may take, and the last two segments of 0xE4 are
    // short marks above the 0.7 line.
    const std::vector<std::pair<char, Segments>> given = {
        {'a', {{0, 0.1f, 0, 0.5f}, {0.5f, 0, 0.5f, 0.7f}, {0, 0.5f, 0.5f, 0.5f}, {0, 0.1f, 0.5f, 0.1f}, {0, 0.7f, 0.5f, 0.7f}}},
        {'g', {{0, 0.3f, 0, 0.7f}, {0, -0.1f, 0.4f, -0.1f}, {0, 0.3f, 0.4f, 0.3f}, {0, 0.7f, 0.4f, 0.7f}, {0.4f, -0.1f, 0.4f, 0.7f}}},
        {'A', {{0, 0, 0, 1}, {0.5f, 0, 0.5f, 1}, {0, 1, 0.5f, 1}, {0, 0.5f, 0.5f, 0.5f}}},
        {'0', {{0, 0, 0.5f, 0}, {0, 0, 0, 1}, {0.5f, 0, 0.5f, 1}, {0, 1, 0.5f, 1}, {0, 0, 0.5f, 1}}},
        {'1', {{0.1f, 0, 0.1f, 1}, {0, 1, 0.1f, 0.9f}}},
        {'.', {{0.1f, 0, 0.1f, 0.1f}}},
        {'\xE4', {{0, 0.1f, 0, 0.7f}, {0.5f, 0, 0.5f, 0.7f}, {0, 0.7f, 0.5f, 0.7f}, {0, 0.1f, 0.5f, 0.1f}, {0.15f, 0.8f, 0.15f, 0.9f}, {0.35f, 0.8f, 0.35f, 0.9f}}},
        {'!', {{0.1f, 0.2f, 0.1f, 1}, {0.1f, 0, 0.1f, 0.1f}}},
        {'+', {{0, 0.5f, 0.4f, 0.5f}, {0.2f, 0.3f, 0.2f, 0.7f}}},
    };
    const FontTable& font = fontTable(FontVariant::Glyphs82);
    for (const auto& [c, segments] : given) EXPECT_EQ(segmentsOf(font, c), segments) << c;
}

TEST(FontTables, EveryStrokeStaysInsideItsCell) {
    for (FontVariant v : {FontVariant::Glyphs82, FontVariant::Glyphs81, FontVariant::Glyphs79}) {
        const FontTable& font = fontTable(v);
        for (int i = 0; i < font.glyphCount(); ++i) {
            const char c = font.fontAlphabet[i];
            for (const auto& s : segmentsAt(font, i)) {
                for (float x : {s[0], s[2]}) {
                    EXPECT_GE(x, 0) << c;
                    EXPECT_LT(x, font.glyphAdvances[i]) << c;
                }
                for (float y : {s[1], s[3]}) {
                    EXPECT_GE(y, -0.1f) << c;
                    EXPECT_LE(y, 1) << c;
                }
                // A segment whose two ends coincide would draw nothing.
                EXPECT_FALSE(s[0] == s[2] && s[1] == s[3]) << c;  // visible
            }
        }
    }
}

// The 81-glyph table is the full one cut before '/', and the 79-glyph table also lacks '<' and
// '>'. The 79-glyph table differs in three glyphs: 'x' is 0.5 wide instead of 0.6 with the same
// strokes, '!' has its stem at x 0 instead of 0.1, and '+' sits 0.1 lower.
TEST(FontTables, OlderGlyphSets) {
    const FontTable& full = fontTable(FontVariant::Glyphs82);
    const FontTable& f81 = fontTable(FontVariant::Glyphs81);
    const FontTable& f79 = fontTable(FontVariant::Glyphs79);
    EXPECT_EQ(f81.fontAlphabet, kAlphabet.substr(0, 81));
    EXPECT_EQ(f79.fontAlphabet, kAlphabet.substr(0, 79));
    EXPECT_EQ(f81.glyphIndex('/'), -1);
    EXPECT_EQ(f79.glyphIndex('<'), -1);
    for (int i = 0; i < 81; ++i) {
        EXPECT_EQ(segmentsAt(f81, i), segmentsAt(full, i)) << kAlphabet[i];
        EXPECT_EQ(f81.glyphAdvances[i], full.glyphAdvances[i]) << kAlphabet[i];
    }
    for (int i = 0; i < 79; ++i) {
        const char c = kAlphabet[i];
        if (c == 'x' || c == '!' || c == '+') continue;
        EXPECT_EQ(segmentsAt(f79, i), segmentsAt(full, i)) << c;
        EXPECT_EQ(f79.glyphAdvances[i], full.glyphAdvances[i]) << c;
    }
    EXPECT_FLOAT_EQ(advanceOf(f79, 'x'), 0.5f);
    EXPECT_EQ(segmentsOf(f79, 'x'), segmentsOf(full, 'x'));
    EXPECT_EQ(segmentsOf(f79, '!'), (Segments{{0, 0.2f, 0, 1}, {0, 0, 0, 0.1f}}));
    EXPECT_EQ(segmentsOf(f79, '+'), (Segments{{0, 0.4f, 0.4f, 0.4f}, {0.2f, 0.2f, 0.2f, 0.6f}}));
}

class TextLayout : public EngineTest {};

// Widths are sums of advances times scale: "ab" at 10 is (0.7 + 0.7) x 10 = 14, and the second
// line of "ab\ncd" adds nothing. Carets, tabs and 0xC4 add nothing, while the space adds 0.6, so
// "a b" is 2.0. "mi" at 2 is (0.8 + 0.3) x 2 = 2.2, and a text that starts with a newline measures
// 0.
TEST_F(TextLayout, MeasureStopsAtTheFirstNewlineAndSkipsUnknownBytes) {
    struct Case { const char* text; float scale, width; } cases[] = {
        {"ab", 10, 14},
        {"ab\ncd", 10, 14},
        {"a^b", 1, 1.4f},
        {"a b", 1, 2.0f},
        {"a\tb\xC4", 1, 1.4f},
        {"", 5, 0},
        {"\nabc", 5, 0},
        {"mi", 2, 2.2f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(measureText(c.text, c.scale), c.width) << c.text;
    EXPECT_EQ(measureText(nullptr, 3), 0);
}

// The active table follows videoSettings.font. In the full table "x/" is 0.6 + 0.5 = 1.1; the
// 79-glyph table has no '/' and a 0.5-wide 'x', giving 0.5.
TEST_F(TextLayout, MeasureFollowsTheProfileFont) {
    EXPECT_FLOAT_EQ(measureText("x/", 1), 1.1f);
    videoSettings.font = FontVariant::Glyphs79;
    EXPECT_FLOAT_EQ(measureText("x/", 1), 0.5f);
}

// Each caret flips bold for what follows and yields no stroke, and the newline and byte 0x01 yield
// none either. Bold carries across the newline, so 'd' comes out bold after the third caret.
TEST_F(TextLayout, CaretTogglesBoldAndDrawsNothing) {
    auto strokes = layoutText("a^b^c^\nd\x01");
    const FontTable& font = activeFontTable();
    std::vector<std::pair<int, bool>> got;
    for (auto s : strokes) got.push_back({s.glyph, s.bold});
    EXPECT_EQ(got, (std::vector<std::pair<int, bool>>{{font.glyphIndex('a'), false},
                                                      {font.glyphIndex('b'), true},
                                                      {font.glyphIndex('c'), false},
                                                      {font.glyphIndex('d'), true}}));
    EXPECT_TRUE(layoutText(nullptr).empty());
}

class TextDrawing : public GlTest {};

// Centring uses the first line only, the width of one "L": 0.6 x 40 = 24, half of it 12. The Ls
// after the newline are still drawn, one 24-pixel advance apart. Afterwards the GL line width must
// be lineScale (2 here), not the 7 set before the call.
TEST_F(TextDrawing, DrawsLitStrokesCentredOnTheFirstLineAndResetsTheLineWidth) {
    buildFont();
    ASSERT_NE(fontBase, 0u);
    setOrtho2D();
    glColor4f(1, 1, 1, 1);
    lineScale = 2;
    glLineWidth(7);
    // "L" scaled 40: stem from (x0, 20) up to (x0, 60), foot to x0 + 16.
    glPushMatrix();
    glTranslatef(kWidth / 2.0f, 20, 0);
    drawText("L\nLLLL", 40, 1, true);  // centred on "L" alone: x0 = centre - 12
    glPopMatrix();
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(width, 2);
    const int x0 = kWidth / 2 - 12;
    EXPECT_GT(pixelAt(x0, 40)[0], 200);       // the stem
    EXPECT_GT(pixelAt(x0 + 10, 20)[0], 200);  // the foot
    EXPECT_EQ(pixelAt(x0 + 10, 40)[0], 0);    // the open side of the L
    // The remaining glyphs follow on the same line after the newline.
    EXPECT_GT(pixelAt(x0 + 24, 40)[0], 200);
    // x0 + 72 falls on the third L after the newline.
    EXPECT_GT(pixelAt(x0 + 3 * 24, 40)[0], 200);
    // deleteFont must return fontBase to 0, the value the ASSERT after buildFont treats as no
    // font.
    deleteFont();
    EXPECT_EQ(fontBase, 0u);
}

namespace {

// The window's RGB bytes, rows from the bottom.
std::vector<uint8_t> windowPixels(int width, int height) {
    std::vector<uint8_t> p(static_cast<size_t>(width * height) * 3);
    glReadBuffer(GL_BACK);
    // Pack alignment 1 leaves rows unpadded, so pixel (x, y) starts at (y x width + x) x 3 and the
    // buffer holds exactly width x height x 3 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, p.data());
    return p;
}

}  // namespace

// The batch draws the picture drawText draws, bold runs and centring included, for texts
// placed off the pixel grid; at most an edge pixel or two may round the other way.
TEST_F(TextDrawing, OneBatchDrawsWhatDrawTextDraws) {
    buildFont();
    ASSERT_NE(fontBase, 0u);
    setOrtho2D();
    glDisable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
    lineScale = 1.5f;
    struct Case { const char* text; float scale, lineWidth; bool centred; } cases[] = {
        {"wave", 13.3f, 1, true},
        {"ab^cd^e", 11.7f, 2, false},  // a bold run in the middle
        {"^Km1", 9.1f, 1, true},       // bold from the start to the end
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> pictures[2];
        for (int way = 0; way < 2; ++way) {
            glClear(GL_COLOR_BUFFER_BIT);
            glPushMatrix();
            // The offsets of 0.37 and 30.21 and the fractional scales put edges off the pixel
            // grid, where the two ways may round differently; hence up to two differing pixels are
            // allowed.
            glTranslatef(kWidth / 2.0f + 0.37f, 30.21f, 0);
            if (way == 0) drawText(c.text, c.scale, c.lineWidth, c.centred);
            else drawTextInOneBatch(c.text, c.scale, c.lineWidth, c.centred);
            glPopMatrix();
            pictures[way] = windowPixels(kWidth, kHeight);
        }
        // Only the red byte of each pixel is counted and compared, since the text is drawn white;
        // more than 100 lit pixels keeps an empty picture from passing.
        int lit = 0, differing = 0;
        for (size_t i = 0; i < pictures[0].size(); i += 3) {
            lit += pictures[0][i] > 0 ? 1 : 0;
            differing += pictures[0][i] != pictures[1][i] ? 1 : 0;
        }
        EXPECT_GT(lit, 100) << c.text;
        EXPECT_LE(differing, 2) << c.text << ": " << differing << " of " << lit << " lit pixels differ";
    }
    // Both routines leave the line width at lineScale, 1.5 here.
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(width, 1.5f);
    deleteFont();
}

// A caret makes the stroke one line-width unit (times lineScale) wider: the stem of "1"
// (x 0.1) is as many pixels wide as the line width on a row through its middle.
TEST_F(TextDrawing, BoldStrokesAreOneUnitWider) {
    buildFont();
    ASSERT_NE(fontBase, 0u);
    setOrtho2D();
    glDisable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
    // The plain width is lineWidth x lineScale and the bold width is (lineWidth + 1) x lineScale.
    // The cases give 1 x 2 = 2 and 2 x 2 = 4, then 3 x 1 = 3 and 4 x 1 = 4, then 2 x 2 = 4 and 3 x
    // 2 = 6.
    struct Case { float lineScale, lineWidth; int plain, bold; } cases[] = {
        {2, 1, 2, 4},
        {1, 3, 3, 4},
        {2, 2, 4, 6},
    };
    // Lit pixels of row 40 between x0 and x1: the stem of one "1" at scale 40.
    auto litBetween = [](int x0, int x1) {
        const auto row = windowPixels(kWidth, kHeight);
        int lit = 0;
        // Row 40 lies between the stem's ends at y 20 and 60. Only a red byte above 128 counts, so
        // faint edge pixels do not.
        for (int x = x0; x < x1; ++x) lit += row[(40 * kWidth + x) * 3] > 128 ? 1 : 0;
        return lit;
    };
    for (const Case& c : cases) {
        for (int way = 0; way < 2; ++way) {
            lineScale = c.lineScale;
            glClear(GL_COLOR_BUFFER_BIT);
            glPushMatrix();
            glTranslatef(20, 20, 0);
            // Stems at x 24 and 36 (advance 0.3 x 40 = 12).
            if (way == 0) drawText("1^1", 40, c.lineWidth, false);
            else drawTextInOneBatch("1^1", 40, c.lineWidth, false);
            glPopMatrix();
            // The windows 14 to 30 and 30 to 46 each hold one stem, the plain one at x 24 and the
            // bold one at x 36, with room for the widest stroke of 6 pixels.
            EXPECT_EQ(litBetween(14, 30), c.plain) << "width " << c.lineWidth << " x " << c.lineScale << " way " << way;
            EXPECT_EQ(litBetween(30, 46), c.bold) << "width " << c.lineWidth << " x " << c.lineScale << " way " << way;
        }
    }
    deleteFont();
}

// The batch reports its text as drawText does, and gives the glyph-vertex hook each
// point with the pen added: the second glyph starts one advance along.
TEST_F(TextDrawing, OneBatchReportsItsTextAndPassesPenPlacedPointsToTheHook) {
    // The hook takes the place of the vertex call, so it must call glVertex2f itself for anything
    // to be drawn. Points reach it in glyph units with the pen added and without the scale of 2.
    // The first segment of 'a' ends at y 0.5, which comes through as 0.5, and 'b' starts 0.7
    // along.
    const FontTable& font = activeFontTable();
    std::vector<std::array<float, 2>> points;
    videoHooks.glyphVertex = [&points](float x, float y) {
        points.push_back({x, y});
        glVertex2f(x, y);
    };
    TextCapture capture;
    drawTextInOneBatch("ab", 2, 1, false);
    // Cleared before the ASSERTs because the hook refers to the local vector; an early return
    // would otherwise leave later tests calling into a destroyed vector.
    videoHooks.glyphVertex = nullptr;
    ASSERT_EQ(capture.texts.size(), 1u);
    EXPECT_EQ(capture.texts[0].text, "ab");
    EXPECT_EQ(capture.texts[0].scale, 2);
    const Segments a = segmentsOf(font, 'a'), b = segmentsOf(font, 'b');
    // Two points per segment, one for each endpoint.
    ASSERT_EQ(points.size(), 2 * (a.size() + b.size()));
    EXPECT_EQ(points[0][0], a[0][0]);
    EXPECT_EQ(points[1][1], a[0][3]);
    const std::array<float, 2> firstOfB = points[2 * a.size()];
    EXPECT_FLOAT_EQ(firstOfB[0], advanceOf(font, 'a') + b[0][0]);
    EXPECT_FLOAT_EQ(firstOfB[1], b[0][1]);
}
