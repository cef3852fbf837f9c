/*
 * Draws Vorn's screen with fixed-function GL: the board's bevelled cells, the highlight and
 * outline of what a click would remove, every card with the face its kind's draw pointer names,
 * and the score panel. The small helpers in the unnamed namespace each push, translate and pop, so
 * icons and texts can be placed at an x along the current line without their transforms leaking
 * into the next element. Vorn::draw sets the projection, paints the backdrop in pixels, then
 * scales to the 22 x 14 layout units that all later drawing assumes. The board is drawn under a
 * further translation to kVornBoardX, kVornBoardY, which is popped before the cards.
 */
#include "games/vorn/vorn_draw.h"

#include <GL/glew.h>

#include <cstdio>

#include "engine/gfx/gfx.h"
#include "games/vorn/vorn.h"

namespace vorn {

namespace {

// Renders into a 48-byte buffer, so longer results are cut short. b is always passed, and a
// pattern with a single %d ignores it.
std::string format(const char* pattern, int32_t a, int32_t b = 0) {
    char text[48];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// The push and pop keep drawText's own transforms from shifting whatever is drawn next.
void textAt(float x, float y, const std::string& text, float scale, float lineWidth,
            bool centred = true) {
    glPushMatrix();
    glTranslatef(x, y, 0);
    drawText(text.c_str(), scale, lineWidth, centred);
    glPopMatrix();
}

void white(float alpha) { glColor4f(1, 1, 1, alpha); }

// A quad whose corners are given counter-clockwise, each with its shade.
struct ShadedCorner {
    float x, y, shade;
};

// Each corner sets its own colour before its vertex, so GL blends the shades across the quad. The
// caller must already be inside glBegin(GL_QUADS).
void cellQuad(int32_t colour, float dim, const ShadedCorner (&corners)[4]) {
    for (const ShadedCorner& c : corners) {
        setCellColour(colour, dim, c.shade, 1);
        glVertex2f(c.x, c.y);
    }
}

void iconAt(float x, int32_t colour, float alpha) {
    glPushMatrix();
    glTranslatef(x, 0, 0);
    drawCellIcon(colour, alpha);
    glPopMatrix();
}

void arrowAt(float x, float alpha) {
    glPushMatrix();
    glTranslatef(x, 0, 0);
    drawArrowIcon(alpha);
    glPopMatrix();
}

void pointerAt(float x, float grey) {
    glPushMatrix();
    glTranslatef(x, 0, 0);
    drawPointerIcon(grey);
    glPopMatrix();
}

// The stack of seven icons, "all" and the arrow of the fixed "every cell" cards.
void allCellsPrefix(const VornCard& card, float alpha) {
    // Seven icons 0.2 apart, from x -1.4 to -0.2, overlap into a stack. The arrow at 0.6 is where
    // the faces that call this place their value.
    for (int32_t i = 0; i < 7; ++i) iconAt(-1.4f + 0.2f * static_cast<float>(i), card.info().colour, alpha);
    white(alpha);
    textAt(-0.9f, 0.2f, "all", 0.25f, 2);
    arrowAt(0.6f, alpha);
}

// One icon per cell of the divisor and the arrow after them; returns where the arrow is.
float perCellsPrefix(const VornCard& card, float alpha) {
    // Row d - 1 holds the x of each of d icons; unused entries are zero and are never read. For a
    // divisor of 2 the icons sit at -1.1 and -0.5 and the arrow at 0.5. A divisor outside 1..3
    // draws no icons and puts the arrow at 1.
    static const float kIconX[3][3] = {{-0.9f}, {-1.1f, -0.5f}, {-1.3f, -0.9f, -0.5f}};
    const int32_t divisor = card.info().divisor;
    float last = 0;
    if (divisor >= 1 && divisor <= 3) {
        for (int32_t i = 0; i < divisor; ++i) iconAt(kIconX[divisor - 1][i], card.info().colour, alpha);
        last = kIconX[divisor - 1][divisor - 1];
    }
    const float arrow = last + 1;
    arrowAt(arrow, alpha);
    return arrow;
}

}  // namespace

// Colours 0, 1 and 2 light a single channel (blue, red, green); 3 and 4 light two (red with green,
// red with blue). Any other value sets nothing, so whatever colour was set last stays in effect.
void setCellColour(int32_t colour, float dim, float bright, float alpha) {
    switch (colour) {
        case 0: glColor4f(dim, dim, bright, alpha); break;
        case 1: glColor4f(bright, dim, dim, alpha); break;
        case 2: glColor4f(dim, bright, dim, alpha); break;
        case 3: glColor4f(bright, bright, dim, alpha); break;
        case 4: glColor4f(bright, dim, bright, alpha); break;
        default: break;
    }
}

void drawCell(const VornCell& cell, bool highlighted) {
    // Highlighting raises the dim channels, which makes the whole cell paler. The bevel and the
    // face each get their own floor.
    const float bevel = highlighted ? 0.3f : 0.1f, middle = highlighted ? 0.4f : 0.2f;
    glPushMatrix();
    // fallOffset shifts the cell up or down within its unit square, so cells can be drawn while
    // moving between rows.
    glTranslatef(0, cell.fallOffset, 0);
    glBegin(GL_QUADS);
    // Each of the four bevel quads shades from 0.2 at the inner square (0.15..0.85) to 0.8 at the
    // cell's outer edge. The fifth quad is the face, at shades 0.5 to 1.
    cellQuad(cell.colour, bevel, {{0.15f, 0.15f, 0.2f}, {0.15f, 0.85f, 0.2f}, {0, 1, 0.8f}, {0, 0, 0.8f}});
    cellQuad(cell.colour, bevel, {{0.15f, 0.85f, 0.2f}, {0.85f, 0.85f, 0.2f}, {1, 1, 0.8f}, {0, 1, 0.8f}});
    cellQuad(cell.colour, bevel, {{1, 0, 0.2f}, {1, 1, 0.2f}, {0.85f, 0.85f, 0.8f}, {0.85f, 0.15f, 0.8f}});
    cellQuad(cell.colour, bevel, {{0, 0, 0.2f}, {1, 0, 0.2f}, {0.85f, 0.15f, 0.8f}, {0.15f, 0.15f, 0.8f}});
    cellQuad(cell.colour, middle,
             {{0.15f, 0.85f, 0.5f}, {0.15f, 0.15f, 0.75f}, {0.85f, 0.15f, 1}, {0.85f, 0.85f, 0.75f}});
    glEnd();
    glPopMatrix();
}

void drawCard(const VornCard& card) {
    const VornCardKind& kind = card.info();
    // Inactive cards draw at half alpha, and the same value reaches the face as its alpha.
    const float a = card.active ? 1.0f : 0.5f;
    // Labelled cards are 4 by 2 units; unlabelled fixed cards are 4 by 1.5.
    const float h = kind.hasLabel() ? 1.0f : 0.75f;
    glPushMatrix();
    glTranslatef(card.x, card.y, 0);
    glColor4f(0, 0, 0, a);
    glBegin(GL_QUADS);
    glVertex2f(-2, -h);
    glVertex2f(2, -h);
    glVertex2f(2, h);
    glVertex2f(-2, h);
    glEnd();
    white(a);
    glLineWidth(card.active ? 4.0f : 1.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(-2, -h);
    glVertex2f(2, -h);
    glVertex2f(2, h);
    glVertex2f(-2, h);
    glEnd();
    glTranslatef(0, 0.5f, 0);
    if (kind.hasLabel()) drawText(kind.name, 0.25f, 1, true);
    // This leaves the face origin at y 0.5 - h: -0.5 on a labelled card and -0.25 on an unlabelled
    // one.
    glTranslatef(0, -h, 0);
    kind.draw(card, a);
    glPopMatrix();
}

void drawCellIcon(int32_t colour, float alpha) {
    static const float kCorners[4][2] = {{-0.3f, 0.6f}, {-0.3f, 0}, {0.3f, 0}, {0.3f, 0.6f}};
    static const float kShades[4] = {0.5f, 0.75f, 1, 0.75f};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        setCellColour(colour, 0.2f, kShades[i], alpha);
        glVertex2f(kCorners[i][0], kCorners[i][1]);
    }
    glEnd();
    glLineWidth(2);
    setCellColour(colour, 0.4f, 1, alpha);
    glBegin(GL_LINE_LOOP);
    for (const auto& c : kCorners) glVertex2f(c[0], c[1]);
    glEnd();
}

void drawArrowIcon(float alpha) {
    glLineWidth(3 * lineScale);
    // Alpha scales the grey while the alpha channel stays opaque, so a fading arrow darkens rather
    // than turning see-through.
    glColor4f(0.6f * alpha, 0.6f * alpha, 0.6f * alpha, 1);
    glBegin(GL_LINES);
    glVertex2f(-0.3f, 0.25f);
    glVertex2f(0.3f, 0.25f);
    glVertex2f(0.15f, 0.4f);
    glVertex2f(0.3f, 0.25f);
    glVertex2f(0.15f, 0.1f);
    glVertex2f(0.3f, 0.25f);
    glEnd();
}

void drawPointerIcon(float grey) {
    static const float kTriangles[4][3][2] = {
        {{-0.25f, 0.5f}, {-0.25f, 0.1f}, {-0.05f, 0.3f}},
        {{-0.05f, 0.3f}, {-0.15f, 0.2f}, {0.05f, 0.2f}},
        {{-0.15f, 0.2f}, {-0.1f, 0.1f}, {-0.1f, 0.2f}},
        {{-0.1f, 0.2f}, {-0.1f, 0.1f}, {-0.05f, 0.12f}},
    };
    glColor4f(grey, grey, grey, 1);
    glBegin(GL_TRIANGLES);
    for (const auto& triangle : kTriangles) {
        for (const auto& p : triangle) glVertex2f(p[0], p[1]);
    }
    glEnd();
}

// Only positive values get a "+"; negatives already carry to_string's minus sign.
std::string signedValue(int32_t value) { return (value > 0 ? "+" : "") + std::to_string(value); }

std::string previewText(int32_t score, int32_t clicks) {
    // For example, score 12 and clicks 2 give "12 <+2>", while clicks 0 gives plain "12".
    return clicks > 0 ? format("%d <+%d>", score, clicks) : format("%d", score);
}

std::string averageText(int32_t score, int32_t clicksMade) {
    char text[48];
    std::snprintf(text, sizeof text, "Average: %.1f", vornAverage(score, clicksMade));
    return text;
}

void drawFaceAllScore(const VornCard& card, float alpha) {
    allCellsPrefix(card, alpha);
    white(alpha);
    textAt(1.4f, 0, format("%d", card.info().value), 0.5f, 4);
}

void drawFaceAllClicks(const VornCard& card, float alpha) {
    allCellsPrefix(card, alpha);
    white(alpha);
    textAt(1.3f, 0, format("%d", card.info().value), 0.5f, 4);
    pointerAt(1.8f, alpha);
}

void drawFaceScore(const VornCard& card, float alpha) {
    const float arrow = perCellsPrefix(card, alpha);
    white(alpha);
    // With a divisor of 2 the arrow is at 0.5, so the signed value is centred at 1.4.
    textAt(arrow + 0.9f, 0, signedValue(card.info().value), 0.5f, 4);
}

void drawFaceClicks(const VornCard& card, float alpha) {
    // For a value above 1 the number sits at x - 0.2 and the pointer moves 0.3 right. A value of 1
    // shows the pointer alone.
    float x = perCellsPrefix(card, alpha) + 0.9f;
    const int32_t value = card.info().value;
    if (value > 1) {
        white(alpha);
        textAt(x - 0.2f, 0, format("%d", value), 0.5f, 4);
        x += 0.3f;
    }
    pointerAt(x, alpha);
}

void drawFaceClearRow(const VornCard& card, float alpha) {
    // effectAmount is the colour of the cell whose row gets collected, so it picks the icon's
    // colour.
    iconAt(-1.4f, card.info().effectAmount, alpha);
    arrowAt(-0.5f, alpha);
    white(alpha);
    textAt(0, 0.15f, "clear row", 0.3f, 2, false);
}

void drawFaceDiverse(const VornCard&, float alpha) {
    white(alpha);
    // The scores are written out in this string; it is not built from VORN_DIVERSITY_SCORES.
    textAt(0, 0.1f, "0/1/3/6/10", 0.5f, 2);
}

// The pointer takes alpha as its grey, so on an inactive card it is drawn at grey 0.5.
void drawFaceClick(const VornCard&, float alpha) { pointerAt(0.1f, alpha); }

void drawFaceResize(const VornCard& card, float alpha) {
    white(alpha);
    drawText(signedValue(card.info().effectAmount).c_str(), 0.5f, 2, true);
}

void drawFaceDouble(const VornCard&, float alpha) {
    white(alpha);
    drawText("x2", 0.5f, 2, true);
}

}  // namespace vorn

namespace {

using namespace vorn;

// Drawn before the layout scale, in pixels: black along y 0, shading to orange along screenHeight.
void drawBackdrop() {
    glBegin(GL_QUADS);
    glColor4f(0, 0, 0, 1);
    glVertex2f(0, 0);
    glVertex2f(screenWidth, 0);
    glColor4f(1, 0.5f, 0, 1);
    glVertex2f(screenWidth, screenHeight);
    glVertex2f(0, screenHeight);
    glEnd();
}

// Black fading from `alpha` at the board's edge to 0 two units out.
struct ShadowCorner {
    float x, y, alpha;
};

void drawBoardShadow() {
    // Each quad runs from alpha 0.3 at the board's edge to 0 two units out. The side quads drop to
    // 0.1 at their corner at y 10.
    static const ShadowCorner kQuads[5][4] = {
        {{10, 0, 0.3f}, {0, 0, 0.3f}, {0, -2, 0}, {10, -2, 0}},     // below
        {{0, 0, 0.3f}, {0, 10, 0.1f}, {-2, 10, 0}, {-2, 0, 0}},     // left
        {{0, 0, 0.3f}, {-2, 0, 0}, {-2, -2, 0}, {0, -2, 0}},        // lower left
        {{10, 0, 0.3f}, {12, 0, 0}, {12, 10, 0}, {10, 10, 0.1f}},   // right
        {{10, 0, 0.3f}, {10, -2, 0}, {12, -2, 0}, {12, 0, 0}},      // lower right
    };
    glBegin(GL_QUADS);
    for (const auto& quad : kQuads) {
        for (const ShadowCorner& c : quad) {
            glColor4f(0, 0, 0, c.alpha);
            glVertex2f(c.x, c.y);
        }
    }
    glEnd();
}

}  // namespace

void Vorn::draw() {
    setPixelProjection(40);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    setMultisampling(true);

    drawBackdrop();
    // Everything after this line is in layout units: 22 across and 14 up fill the screen.
    glScalef(screenWidth / kVornLayoutWidth, screenHeight / kVornLayoutHeight, 1);
    glPushMatrix();
    glTranslatef(kVornBoardX, kVornBoardY, 0);

    // A negative cursor column means no placed area, so there is nothing to highlight, outline or
    // preview.
    const bool placed = cursorCol >= 0;
    const VornArea a = area();
    for (int32_t row = 0; row < kVornRows; ++row) {
        for (int32_t col = 0; col < kVornColumns; ++col) {
            // A cell is lit either because it lies inside the area or because its whole row would
            // be collected.
            const bool lit = (placed && a.hasColumn(col) && a.hasRow(row)) || rowsToClear.count(row);
            glPushMatrix();
            glTranslatef(static_cast<float>(col), static_cast<float>(row), 0);
            drawCell(cells[vornSlot(col, row)], lit);
            glPopMatrix();
        }
    }

    if (placed) {
        // What the click would remove: the area, widened to the board's edges along the
        // rows it would collect.
        glLineWidth(5 * lineScale);
        glColor4f(1, 1, 1, 0.5f);
        glBegin(GL_LINE_LOOP);
        glVertex2f(static_cast<float>(a.c0), static_cast<float>(a.r0));
        // The loop climbs the left side one row at a time and then descends the right side. For
        // example, with c0 3, c1 5, rows 2..4 and row 3 collected, the left side goes (3,2),
        // (3,3), (0,3), (0,4), and the right side goes (10,4), (10,3), (5,3), (5,2).
        for (int32_t r = a.r0; r < a.r1; ++r) {
            const float x = rowsToClear.count(r) ? 0.0f : static_cast<float>(a.c0);
            glVertex2f(x, static_cast<float>(r));
            glVertex2f(x, static_cast<float>(r + 1));
        }
        for (int32_t r = a.r1 - 1; r >= a.r0; --r) {
            const float x = rowsToClear.count(r) ? 10.0f : static_cast<float>(a.c1);
            glVertex2f(x, static_cast<float>(r + 1));
            glVertex2f(x, static_cast<float>(r));
        }
        glEnd();

        glColor4f(0, 0, 0, 1);
        // An odd width puts the text at the middle of the cursor's column: width 3 with column 4
        // gives x 4.5. An odd height raises it by a quarter cell.
        const float x = static_cast<float>(cursorCol) + (areaWidth % 2 ? 0.5f : 0.0f);
        const float y = static_cast<float>(cursorRow) + (areaHeight % 2 ? 0.25f : 0.0f);
        textAt(x, y, previewText(previewScore, previewClicks), 0.5f, 5);
    }
    drawBoardShadow();
    glPopMatrix();

    // These are drawn after the pop, so card x and y are layout positions, not board positions.
    for (const VornCard& card : hand) drawCard(card);
    for (const VornCard& card : fixedCards) drawCard(card);
    // Multisampling is turned off before the panel texts.
    setMultisampling(false);

    glColor4f(0, 0, 0, 1);
    textAt(2.5f, 13, "Score", 0.5f, 1);
    textAt(2.5f, 11.6f, format("%d", score), 1, 5);
    // Level is stored from 0: it indexes VORN_LEVEL_TARGETS directly and is shown with 1 added.
    textAt(2.5f, 10.6f, format("Target: %d", VORN_LEVEL_TARGETS[level]), 0.25f, 1);
    textAt(2.5f, 9.6f, format("Level: %d", level + 1), 0.25f, 1);
    textAt(2.5f, 8.6f, format("Clicks: %d", clicksMade), 0.25f, 1);
    textAt(2.5f, 7.6f, averageText(score, clicksMade), 0.25f, 1);
    textAt(2.5f, 6.6f, format("Best click: %d", bestClick), 0.25f, 1);
    textAt(20, 13, "Clicks", 0.5f, 1);
    textAt(20, 11.6f, format("%d", clicksLeft), 1, 5);
}
