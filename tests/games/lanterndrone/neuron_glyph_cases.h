#pragma once
// What each neuron kind shows: its glyph's lines in board units about the cell's centre,
// in drawing order. The headless table test and the close-up pixel test read the same
// cases, so a glyph is written down once.
#include <array>
#include <cstdint>
#include <vector>

struct NeuronGlyphCase {
    int32_t kind;
    bool on;  // the bit the glyph is drawn with; only the turning and mirror kinds differ by it
    std::vector<std::array<float, 4>> lines;  // x1, y1, x2, y2
};

inline const std::vector<NeuronGlyphCase>& neuronGlyphCases() {
    static const std::vector<NeuronGlyphCase> cases = {
        {0, false, {}},
        {1, false, {{0.2f, -0.2f, -0.2f, 0}, {-0.2f, 0, 0.2f, 0.2f}, {0.2f, 0.2f, 0.2f, -0.2f}}},
        {2, false, {{-0.2f, -0.2f, 0.2f, 0}, {0.2f, 0, -0.2f, 0.2f}, {-0.2f, 0.2f, -0.2f, -0.2f}}},
        {3, false, {{-0.2f, -0.2f, 0, 0.2f}, {0, 0.2f, 0.2f, -0.2f}, {0.2f, -0.2f, -0.2f, -0.2f}}},
        {4, false, {{-0.2f, 0.2f, 0, -0.2f}, {0, -0.2f, 0.2f, 0.2f}, {0.2f, 0.2f, -0.2f, 0.2f}}},
        {5, false, {{-0.1f, -0.3f, -0.4f, 0}, {-0.4f, 0, 0.4f, 0}, {-0.1f, 0.3f, -0.4f, 0}}},
        {6, false, {{0.1f, -0.3f, 0.4f, 0}, {0.4f, 0, -0.4f, 0}, {0.1f, 0.3f, 0.4f, 0}}},
        {7, false, {{-0.3f, 0.1f, 0, 0.4f}, {0, 0.4f, 0, -0.4f}, {0.3f, 0.1f, 0, 0.4f}}},
        {8, false, {{-0.3f, -0.1f, 0, -0.4f}, {0, -0.4f, 0, 0.4f}, {0.3f, -0.1f, 0, -0.4f}}},
        {9, false,
         {{-0.5f, -0.5f, 0.4f, -0.4f}, {0.4f, -0.4f, 0.3f, 0.3f}, {0.3f, 0.3f, -0.2f, 0.2f},
          {-0.2f, 0.2f, -0.1f, -0.1f}, {-0.1f, -0.1f, 0.1f, 0}}},
        {9, true,
         {{-0.5f, -0.5f, -0.4f, 0.4f}, {-0.4f, 0.4f, 0.3f, 0.3f}, {0.3f, 0.3f, 0.2f, -0.2f},
          {0.2f, -0.2f, -0.1f, -0.1f}, {-0.1f, -0.1f, 0, 0.1f}}},
        {10, false, {{0.5f, -0.5f, -0.5f, 0.5f}}},
        {10, true, {{-0.5f, -0.5f, 0.5f, 0.5f}}},
        {11, false,
         {{-0.4f, 0, 0.4f, 0}, {0, -0.4f, 0, 0.4f}, {-0.4f, 0, -0.3f, -0.1f}, {-0.4f, 0, -0.3f, 0.1f},
          {0.4f, 0, 0.3f, -0.1f}, {0.4f, 0, 0.3f, 0.1f}, {0, -0.4f, -0.1f, -0.3f}, {0, -0.4f, 0.1f, -0.3f},
          {0, 0.4f, -0.1f, 0.3f}, {0, 0.4f, 0.1f, 0.3f}}},
        {12, false, {{-0.4f, -0.4f, 0.4f, 0.4f}, {-0.4f, 0.4f, 0.4f, -0.4f}}},
    };
    return cases;
}
