// The stroke font all text is drawn with: one display list per glyph, placed with the
// current GL matrix. A caret in the text toggles a bolder stroke.
#pragma once
#include <cstdint>
#include <vector>

// The first of the glyph display lists (0 until buildFont).
extern uint32_t fontBase;

// initEngine, once the GL context exists; shutdownEngine.
void buildFont();
void deleteFont();
// Width of text up to its end or first newline; bytes outside the font add nothing.
float measureText(const char* text, float scale);
// Draws text with its baseline on the x axis, optionally centred on its first line.
// The line width is lineScale x lineWidth (+1 while bold); afterwards it is lineScale.
// With the profile's glyphVertex hook each glyph is drawn from its strokes through it
// instead of its display list.
void drawText(const char* text, float scale, float lineWidth, bool centred);

// The picture of drawText in one batch of lines per run of plain or bold glyphs, the pen
// added to the vertices instead of a translation after each glyph: for text drawn hundreds
// of times a frame, where a draw per glyph costs the driver more than its lines. The sums
// round apart from the matrix path's in the last bit, which can move a stroke's edge by a
// sample. Reports to the textDrawn hook and goes through the glyphVertex hook as drawText.
void drawTextInOneBatch(const char* text, float scale, float lineWidth, bool centred);

// What drawText issues for each glyph: its index and whether the caret made it bold.
struct TextStroke {
    int32_t glyph;
    bool bold;
};
std::vector<TextStroke> layoutText(const char* text);
