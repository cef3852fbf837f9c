// The stroke font's glyph tables as data: the album's 82 glyphs, and the older 81- and
// 79-glyph sets of the other programs.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "profile.h"

constexpr int kMaxGlyphSegments = 6;

// Segments are (x1, y1, x2, y2) in glyph units: baseline y 0, capitals and digits reach
// 1, lower case 0.7, descenders -0.1; x from 0 to below the advance.
struct Glyph {
    float advance;
    int32_t segmentCount;
    float segments[kMaxGlyphSegments][4];
};

struct FontTable {
    std::string alphabet;  // glyph order, Latin-1 bytes (0xE4 is a-umlaut)
    std::vector<Glyph> glyphs;
    std::array<int16_t, 256> indexOfByte;  // -1 for bytes the font does not know

    int glyphIndex(unsigned char c) const { return indexOfByte[c]; }
};

const FontTable& fontTable(FontVariant variant);
// The table of the running program's profile.
const FontTable& activeFontTable();
