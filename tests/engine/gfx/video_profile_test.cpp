// The video values and drawing hooks of a profile, on test profiles: how the frame clear
// treats depth and blending, text drawn through a per-vertex hook, the jitter's tick
// source, and the "press any key" title screen. Each program's window size, cursor and key
// repeat at start and title screen are tested on its own profile beside its own tests
// (tests/games/<program>/, tests/album/), on the fixture of video_profile_fixture.h.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/rng.h"
#include "engine/frame/title_screen.h"
#include "engine/gfx/font_glyphs.h"
#include "tests/engine/gfx/video_profile_fixture.h"
#include "tests/support/text_capture.h"
#include "tests/support/title_lines.h"

namespace {

// The engine's own window size, which a program keeps unless it sets its own: the
// desktop's, or capped at 640 x 480 in a window.
TEST_F(VideoProfile, WindowSizeOnTheEnginesOwnValues) {
    const WindowSizeCase cases[] = {
        {"full screen", engine_test_profile::settings(), 1920, 1080, false, 1920, 1080, 1080 / 1024.0f, 1.5f},
        {"windowed", engine_test_profile::settings(), 1920, 1080, true, 640, 480, 480 / 1024.0f, 0.5f},
        {"windowed on a small desktop", engine_test_profile::settings(), 600, 400, true, 600, 400, 400 / 1024.0f, 0},
    };
    for (const auto& c : cases) expectWindowSize(c);
}

// The tick count glitchJitter follows: the running state's, or the profile's source in a
// program without GameState.
TEST_F(VideoProfile, JitterFollowsTheProfilesTickSource) {
    auto run = [](int calls) {
        std::vector<float> out;
        jitterCounter = 0;
        rng.seed(5);
        for (int i = 0; i < calls; ++i) out.push_back(glitchJitter());
        return out;
    };
    GameState state;
    state.tickCount = 40000;
    currentState = &state;
    const auto fromState = run(400);
    currentState = nullptr;
    uint32_t ticks = 40000;
    videoHooks.jitterTicks = [&ticks] { return ticks; };
    EXPECT_EQ(run(400), fromState);
    ticks = 0;
    EXPECT_NE(run(400), fromState);
    videoHooks.jitterTicks = nullptr;
    EXPECT_EQ(run(400), run(400));  // no state, no source: tick 0
}

TEST_F(VideoProfileGl, TrailClearAlsoClearsDepthWhereTheProfileSays) {
    for (bool clears : {false, true}) {
        videoSettings.trailClearsDepth = clears;
        glClearDepth(0.25);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepth(1.0);
        clearMode = kClearTrail;
        clearFrame();
        EXPECT_FLOAT_EQ(depthAt(10, 10), clears ? 1.0f : 0.25f) << clears;
    }
}

TEST_F(VideoProfileGl, FrameClearSwitchesBlendingOnUnlessTheProfileLeavesIt) {
    for (bool enables : {true, false}) {
        videoSettings.clearEnablesBlend = enables;
        glDisable(GL_BLEND);
        clearFrame();
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, enables) << enables;
    }
}

// With the glyph hook every end point of every stroke goes through it, in order, and the
// text is drawn from the strokes even where no display list was built.
TEST_F(VideoProfileGl, GlyphVertexHookDrawsEveryStrokeEnd) {
    deleteFont();
    const FontTable& font = activeFontTable();
    std::vector<std::pair<float, float>> ends;
    videoHooks.glyphVertex = [&](float x, float y) {
        ends.push_back({x, y});
        glVertex2f(x + 0.05f, y);  // a wobble of its own
    };
    setOrtho2D();
    lineScale = 2;  // strokes wide enough to hit pixel centres
    glColor4f(1, 1, 1, 1);
    glTranslatef(20, 30, 0);
    drawText("A-", 40, 3, false);
    std::vector<std::pair<float, float>> want;
    for (char c : std::string("A-")) {
        const int g = font.glyphIndex(static_cast<unsigned char>(c));
        for (int s = 0; s < font.glyphSegmentCounts[g]; ++s) {
            const GlyphSegment& seg = font.glyphSegments[g][s];
            want.push_back({seg[0], seg[1]});
            want.push_back({seg[2], seg[3]});
        }
    }
    EXPECT_EQ(ends, want);
    // The left stroke of A, at x 0 of the glyph moved by the wobble: 20 + 0.05 x 40 = 22.
    EXPECT_GT(pixelAt(22, 50)[0], 128);
    videoHooks.glyphVertex = nullptr;
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(width, lineScale);
}

TEST_F(VideoProfileGl, PressAnyKeyTitleShowsTitleAndPrompt) {
    // A taller window's worth of title units: 768 units over 96 pixels.
    clearMode = kClearAll;
    lineScale = 2;
    buildFont();
    clearFrame();
    drawPressAnyKeyTitle("MMMM");
    deleteFont();
    auto litRows = [](int from, int to) {
        int lit = 0;
        for (int y = from; y < to; ++y) {
            for (int x = 0; x < kWidth; ++x) lit += pixelAt(x, y)[0] > 100;
        }
        return lit;
    };
    // Title at 200 units up (25 px above the centre), prompt 180 down (22.5 px below).
    EXPECT_GT(litRows(48 + 24, 48 + 32), 0);
    EXPECT_GT(litRows(48 - 24, 48 - 20), 0);
    EXPECT_EQ(litRows(0, 12), 0);
    int started = 0;
    frameHooks.createGame = [&](int) -> GameState* {
        ++started;
        return new GameState;
    };
    pressAnyKeyToStart('q', 'q');
    EXPECT_EQ(started, 1);
    EXPECT_EQ(appMode, kStateMode);
}


// The title screen's three lines, each at its height in units of a 768-high screen above
// or below the middle, in its grey at full alpha, at its size and line width, centred.
TEST_F(VideoProfileGl, PressAnyKeyTitleLinesHaveTheirPlacesGreysAndSizes) {
    TextCapture texts;
    drawPressAnyKeyTitle("MMMM");
    expectTitleLines(texts,
                     {
                         {"MMMM", 200, 1, 42, 3},
                         {"Tam Orrel", 120, 0.5f, 24, 1},
                         {"press any key", -180, 0.7f, 12, 1},
                     },
                     kWidth, kHeight);
}

// A window takes the desktop's size, or at most 640 x 480 when windowed; its lines then
// scale with its height over 1024.
TEST_F(VideoProfile, WindowSizeIsTheDesktopsOrAtMost640By480WhenWindowed) {
    const EngineSettings s = defaultProfile().settings;
    const WindowSizeCase cases[] = {
        {"windowed", s, 1920, 1080, true, 640, 480, 480.0f / 1024, 0},
        {"windowed on a small desktop", s, 600, 400, true, 600, 400, 400.0f / 1024, 0},
        {"windowed on a wide, low desktop", s, 1000, 300, true, 640, 300, 300.0f / 1024, 0},
        {"windowed on a narrow, tall desktop", s, 500, 900, true, 500, 480, 480.0f / 1024, 0},
        {"full screen", s, 1920, 1080, false, 1920, 1080, 1080.0f / 1024, 0},
    };
    for (const auto& c : cases) expectWindowSize(c);
}

// Line widths scale with the screen: by the height over 1024, by the width over 1024 where
// the profile says so, or not at all.
TEST_F(VideoProfile, LineScaleFollowsTheHeightTheWidthOrNothing) {
    const struct {
        LineScaleFrom from;
        float w, h, lineScale;
    } cases[] = {
        {LineScaleFrom::Height, 1280, 1024, 1},       {LineScaleFrom::Height, 1920, 1080, 1080.0f / 1024},
        {LineScaleFrom::Height, 800, 512, 0.5f},      {LineScaleFrom::Width, 1920, 1080, 1.875f},
        {LineScaleFrom::Width, 1024, 768, 1},         {LineScaleFrom::Width, 640, 2048, 0.625f},
        {LineScaleFrom::One, 1920, 1080, 1},          {LineScaleFrom::One, 320, 200, 1},
    };
    for (const auto& c : cases) {
        videoSettings.lineScaleFrom = c.from;
        setScreenSize(c.w, c.h);
        EXPECT_FLOAT_EQ(lineScale, c.lineScale) << c.w << " x " << c.h << " from " << static_cast<int>(c.from);
    }
}

}  // namespace
