// The video values and drawing hooks of the older engine states, switched by profile:
// window size, cursor and key repeat at start, how the frame clear treats depth and
// blending, text drawn through a per-vertex hook, the jitter's tick source, and the
// "press any key" title screen.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <string>
#include <vector>

#include "engine/frame/main_loop.h"
#include "engine/base/math_util.h"
#include "engine/base/rng.h"
#include "engine/gfx/font.h"
#include "engine/gfx/font_glyphs.h"
#include "engine/frame/title_screen.h"
#include "engine/platform/window.h"
#include "tests/engine/gl_fixture.h"
#include "tests/engine/program_profiles.h"
#include "engine/gfx/screen.h"

namespace {

class VideoProfile : public EngineTest {};

TEST_F(VideoProfile, WindowSizeIsTheDesktopsOrCappedWhenWindowed) {
    struct Case {
        const char* program;
        EngineSettings settings;
        int desktopW, desktopH;
        bool windowed;
        int w, h;
    } cases[] = {
        {"album full screen", albumSettings(), 1920, 1080, false, 1920, 1080},
        {"album windowed", albumSettings(), 1920, 1080, true, 640, 480},
        {"skerry windowed", test_profiles::skerry(), 1920, 1080, true, 1024, 768},
        {"skerry on a small desktop", test_profiles::skerry(), 800, 600, true, 800, 600},
        {"unknown desktop", albumSettings(), 0, 0, false, 1280, 1024},
    };
    for (const Case& c : cases) {
        installSettings(c.settings);
        const WindowSize size = windowSizeFor(c.desktopW, c.desktopH, c.windowed);
        EXPECT_EQ(size.width, c.w) << c.program;
        EXPECT_EQ(size.height, c.h) << c.program;
    }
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

class VideoProfileGl : public GlTest {
protected:
    static float depthAt(int x, int y) {
        float d = -1;
        glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
        return d;
    }
};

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

// The "press any key" title screens of ferrite and vorn, compared pixel for pixel with
// their lines laid out by hand: the title at 200 units above the centre in white, the
// credit at 120 in grey, the prompt at 180 below in light grey (units of a 768-high
// screen).
TEST_F(VideoProfileGl, PressAnyKeyTitleLayout) {
    buildFont();
    auto picture = [](auto draw) {
        clearMode = kClearAll;
        clearFrame();
        draw();
        std::vector<uint8_t> p(kWidth * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    };
    struct Line {
        const char* text;
        float y, grey, scale, width;
    };
    for (const EngineProfile& program : {ferriteProfile(), vornProfile()}) {
        const std::string title = program.settings.video.caption;
        const Line lines[] = {
            {title.c_str(), 200, 1, 42, 3}, {"Tam Orrel", 120, 0.5f, 24, 1}, {"press any key", -180, 0.7f, 12, 1}};
        const auto drawn = picture([&] { program.hooks.frame.drawMenu(); });
        const auto expected = picture([&] {
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(0, screenWidth, 0, screenHeight, -40, 40);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glTranslatef(screenWidth / 2, screenHeight / 2, 0);
            glScalef(screenHeight / 768, screenHeight / 768, 1);
            for (const Line& l : lines) {
                glPushMatrix();
                glTranslatef(0, l.y, 0);
                glColor4f(l.grey, l.grey, l.grey, 1);
                drawText(l.text, l.scale, l.width, true);
                glPopMatrix();
            }
        });
        int differing = 0, lit = 0;
        for (size_t i = 0; i < drawn.size(); i += 4) {
            differing += drawn[i] != expected[i] || drawn[i + 1] != expected[i + 1] || drawn[i + 2] != expected[i + 2];
            lit += drawn[i] > 20;
        }
        EXPECT_EQ(differing, 0) << title;
        EXPECT_GT(lit, 20) << title;
    }
    EXPECT_EQ(ferriteProfile().settings.video.caption, "Hollow Ferrite Vault");
    EXPECT_EQ(vornProfile().settings.video.caption, "The Crooked Lamp of Vorn");
    deleteFont();
}

// Start-up's cursor and key repeat, as the profile has them (lanterndrone hides the
// cursor from the start; its key repeat is off, given here as a value the test can see).
TEST_F(VideoProfileGl, CursorAndKeyRepeatAtStart) {
    struct Case {
        const char* program;
        EngineSettings settings;
        bool cursor;
        int delay, interval;
    } cases[] = {
        {"album", albumSettings(), true, -1, -1},
        {"lanterndrone", test_profiles::lanterndrone(), false, 0, 0},
    };
    for (const Case& c : cases) {
        installSettings(c.settings);
        resetWindowRequests();
        setKeyRepeat(-1, -1);  // something initPlatform must overwrite, or leave alone
        initPlatform();
        EXPECT_EQ(windowRequests().cursorVisible, c.cursor) << c.program;
        EXPECT_EQ(windowRequests().repeatDelayMs, c.delay) << c.program;
        EXPECT_EQ(windowRequests().repeatIntervalMs, c.interval) << c.program;
    }
    setKeyRepeat(0, 0);
    freeSqrtTable();
}

}  // namespace
