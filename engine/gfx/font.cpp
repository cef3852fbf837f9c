/*
 * Builds and draws the stroke font from the active FontTable. buildFont compiles one display list
 * per glyph that draws its segments and then translates by its advance, so calling lists in a row
 * lays out a line. builtGlyphCount records how many lists exist, so drawText never calls past
 * them. layoutText turns text into glyph indices, with bold toggled by the caret. Both draw
 * functions walk that list and switch the line width when bold changes. They either call the lists
 * or send the vertices through the profile's glyphVertex hook; the batched form instead offsets
 * each vertex by a running pen.
 */
#include "engine/gfx/font.h"

#include <GL/glew.h>

#include "engine/gfx/screen.h"
#include "engine/gfx/video_profile.h"
#include "engine/gfx/font_glyphs.h"

// 0 means no lists exist, and drawText then calls none.
uint32_t fontBase = 0;

namespace {
// Kept so that deleteFont frees the same range and drawText can bound the glyph indices.
int32_t builtGlyphCount = 0;
}

void buildFont() {
    // Deleting first lets a second call replace the old range instead of keeping both.
    deleteFont();
    const FontTable& font = activeFontTable();
    const int32_t count = font.glyphCount();
    fontBase = glGenLists(count);
    // glGenLists returns 0 when it cannot allocate; the font then stays unbuilt and drawText draws
    // glyphs only through the hook.
    if (fontBase == 0) return;
    builtGlyphCount = count;
    glListBase(fontBase);
    for (int32_t i = 0; i < count; ++i) {
        glNewList(fontBase + i, GL_COMPILE);
        glBegin(GL_LINES);
        for (int32_t s = 0; s < font.glyphSegmentCounts[i]; ++s) {
            const GlyphSegment& segment = font.glyphSegments[i][s];
            glVertex2f(segment[0], segment[1]);
            glVertex2f(segment[2], segment[3]);
        }
        glEnd();
        // The translation is compiled into the list, so each call leaves the pen at the next
        // glyph's origin.
        glTranslatef(font.glyphAdvances[i], 0, 0);
        glEndList();
    }
}

void deleteFont() {
    if (fontBase != 0) glDeleteLists(fontBase, builtGlyphCount);
    fontBase = 0;
    builtGlyphCount = 0;
}

float measureText(const char* text, float scale) {
    if (!text) return 0;
    const FontTable& font = activeFontTable();
    float width = 0;
    // e.g. two glyphs with advance 0.6 at scale 10 give 12; anything after the first newline is
    // not measured.
    for (const char* p = text; *p && *p != '\n'; ++p) {
        int i = font.glyphIndex(static_cast<unsigned char>(*p));
        if (i >= 0) width += font.glyphAdvances[i];
    }
    return width * scale;
}

std::vector<TextStroke> layoutText(const char* text) {
    std::vector<TextStroke> strokes;
    if (!text) return strokes;
    const FontTable& font = activeFontTable();
    bool bold = false;
    for (const char* p = text; *p; ++p) {
        // The caret itself draws nothing, and two carets in a row cancel each other.
        if (*p == '^') {
            bold = !bold;
            continue;
        }
        int i = font.glyphIndex(static_cast<unsigned char>(*p));
        if (i >= 0) strokes.push_back({i, bold});
    }
    return strokes;
}

namespace {
// A glyph stroke by stroke, each end point through the profile's vertex hook, then the
// pen moved on as the glyph's display list would.
void drawGlyphThroughHook(const FontTable& font, int32_t glyph,
                          const std::function<void(float, float)>& vertex) {
    glBegin(GL_LINES);
    for (int32_t s = 0; s < font.glyphSegmentCounts[glyph]; ++s) {
        const GlyphSegment& segment = font.glyphSegments[glyph][s];
        vertex(segment[0], segment[1]);
        vertex(segment[2], segment[3]);
    }
    glEnd();
    glTranslatef(font.glyphAdvances[glyph], 0, 0);
}
}  // namespace

void drawText(const char* text, float scale, float lineWidth, bool centred) {
    if (videoHooks.textDrawn) videoHooks.textDrawn(text, scale, lineWidth, centred);
    glPushMatrix();
    // The shift comes before glScalef, so it is in screen units, matching measureText's already
    // scaled width.
    if (centred) glTranslatef(-0.5f * measureText(text, scale), 0, 0);
    glScalef(scale, scale, 1);
    bool bold = false;
    glLineWidth(lineScale * lineWidth);
    const auto& vertex = videoHooks.glyphVertex;
    const FontTable& font = activeFontTable();
    for (const TextStroke& stroke : layoutText(text)) {
        if (stroke.bold != bold) {
            bold = stroke.bold;
            // Bold adds one to the width before lineScale multiplies it.
            glLineWidth(lineScale * (bold ? lineWidth + 1 : lineWidth));
        }
        if (vertex) {
            drawGlyphThroughHook(font, stroke.glyph, vertex);
        } else if (fontBase != 0 && stroke.glyph < builtGlyphCount) {
            // Lists of a font built for another table would draw the wrong glyphs.
            glCallList(fontBase + stroke.glyph);
        }
    }
    // Pushing and popping the matrix undoes the per-glyph translations; only the line width needs
    // resetting.
    glLineWidth(lineScale);
    glPopMatrix();
}

void drawTextInOneBatch(const char* text, float scale, float lineWidth, bool centred) {
    if (videoHooks.textDrawn) videoHooks.textDrawn(text, scale, lineWidth, centred);
    glPushMatrix();
    if (centred) glTranslatef(-0.5f * measureText(text, scale), 0, 0);
    glScalef(scale, scale, 1);
    const auto& hook = videoHooks.glyphVertex;
    const FontTable& font = activeFontTable();
    bool bold = false;
    glLineWidth(lineScale * lineWidth);
    glBegin(GL_LINES);
    // The pen is in glyph units and is scaled with the vertices; e.g. with advances 0.6 and 0.5,
    // the second glyph is offset by 0.6 and the third by 1.1.
    float pen = 0;
    for (const TextStroke& stroke : layoutText(text)) {
        if (stroke.bold != bold) {
            // The width cannot change inside a batch.
            bold = stroke.bold;
            glEnd();
            glLineWidth(lineScale * (bold ? lineWidth + 1 : lineWidth));
            glBegin(GL_LINES);
        }
        for (int32_t s = 0; s < font.glyphSegmentCounts[stroke.glyph]; ++s) {
            const GlyphSegment& segment = font.glyphSegments[stroke.glyph][s];
            if (hook) {
                // The hook gets pen-offset coordinates here, while under drawText it gets raw
                // glyph coordinates on a translated matrix.
                hook(pen + segment[0], segment[1]);
                hook(pen + segment[2], segment[3]);
            } else {
                glVertex2f(pen + segment[0], segment[1]);
                glVertex2f(pen + segment[2], segment[3]);
            }
        }
        pen += font.glyphAdvances[stroke.glyph];
    }
    glEnd();
    glLineWidth(lineScale);
    glPopMatrix();
}
