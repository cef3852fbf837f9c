// Local to the engine; games use engine/gfx/gfx.h.
// The stroke font's glyph tables as data: the album's 82 glyphs, and the older 81- and
// 79-glyph sets of the other programs.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/video_profile.h"

constexpr int kMaxGlyphSegments = 6;

// (x1, y1, x2, y2) in glyph units: baseline y 0, capitals and digits reach 1, lower case
// 0.7, descenders -0.1; x from 0 to below the glyph's advance.
using GlyphSegment = std::array<float, 4>;

struct FontTable {
    std::string fontAlphabet;  // glyph order, Latin-1 bytes (0xE4 is a-umlaut)
    std::vector<std::array<GlyphSegment, kMaxGlyphSegments>> glyphSegments;
    std::vector<int32_t> glyphSegmentCounts;  // the used segments of each glyph
    std::vector<float> glyphAdvances;         // pen advance after each glyph
    std::array<int16_t, 256> indexOfByte;     // -1 for bytes the font does not know

    int32_t glyphCount() const { return static_cast<int32_t>(fontAlphabet.size()); }
    int glyphIndex(unsigned char c) const { return indexOfByte[c]; }
};

const FontTable& fontTable(FontVariant variant);
// The table of the running program's profile.
const FontTable& activeFontTable();
