// The "press any key" title screen read back from a TextCapture: each line centred, at its
// height in units of a 768-high screen from the middle, in its grey at full alpha, at its
// size and line width. The engine's own title and every program that shows it check it so.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

#include "tests/support/text_capture.h"

struct TitleLine {
    const char* text;
    float y, grey, scale, width;
};

inline void expectTitleLines(const TextCapture& capture, std::initializer_list<TitleLine> wanted, int width,
                             int height) {
    const std::vector<TitleLine> lines(wanted);
    ASSERT_EQ(capture.texts.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const DrawnText& t = capture.texts[i];
        EXPECT_EQ(t.text, lines[i].text);
        EXPECT_FLOAT_EQ(t.scale, lines[i].scale) << lines[i].text;
        EXPECT_FLOAT_EQ(t.lineWidth, lines[i].width) << lines[i].text;
        EXPECT_TRUE(t.centred) << lines[i].text;
        EXPECT_NEAR(t.x, width / 2.0f, 1e-3) << lines[i].text;
        EXPECT_NEAR(t.y, height / 2.0f + lines[i].y * height / 768, 1e-3) << lines[i].text;
        const std::array<float, 4> colour{lines[i].grey, lines[i].grey, lines[i].grey, 1};
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(t.colour[c], colour[c], 1e-6) << lines[i].text << " channel " << c;
    }
}
