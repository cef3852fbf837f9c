// The checks each program's tests run on its own profile's video values: the window size it
// asks for, its cursor and key repeat at start, and its "press any key" title screen laid
// out line by line.
#pragma once
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <string>
#include <vector>

#include "engine/base/math_util.h"
#include "engine/frame/main_loop.h"
#include "engine/gfx/font.h"
#include "engine/gfx/screen.h"
#include "engine/platform/window.h"
#include "tests/engine/gl_fixture.h"

class VideoProfile : public EngineTest {
protected:
    struct WindowSizeCase {
        const char* program;
        EngineSettings settings;
        int desktopW, desktopH;
        bool windowed;
        int w, h;
        // What the window's size makes of the screen values: lines scale with the height
        // over 1024 (skerry's do not scale), widths with the width over 1280 (0: none).
        float lineScale, widthScale;
    };
    static void expectWindowSize(const WindowSizeCase& c) {
        installSettings(c.settings);
        const WindowSize size = windowSizeFor(c.desktopW, c.desktopH, c.windowed);
        EXPECT_EQ(size.width, c.w) << c.program;
        EXPECT_EQ(size.height, c.h) << c.program;
        setScreenSize(static_cast<float>(size.width), static_cast<float>(size.height));
        EXPECT_FLOAT_EQ(aspectRatio, static_cast<float>(c.w) / c.h) << c.program;
        EXPECT_FLOAT_EQ(lineScale, c.lineScale) << c.program;
        if (c.widthScale != 0) {
            EXPECT_FLOAT_EQ(widthScale, c.widthScale) << c.program;
        }
    }
};

class VideoProfileGl : public GlTest {
protected:
    static float depthAt(int x, int y) {
        float d = -1;
        glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
        return d;
    }

    // The program's title screen, compared pixel for pixel with its lines laid out by
    // hand: the title at 200 units above the centre in white, the credit at 120 in grey,
    // the prompt at 180 below in light grey (units of a 768-high screen). The font is
    // built.
    static void expectPressAnyKeyTitleLayout(const EngineProfile& program) {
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

    // Start-up's cursor and key repeat, as the profile has them.
    struct CursorCase {
        const char* program;
        EngineSettings settings;
        bool cursor;
        int delay, interval;
    };
    static void expectCursorAndKeyRepeat(const CursorCase& c) {
        installSettings(c.settings);
        resetWindowRequests();
        setKeyRepeat(-1, -1);  // something initPlatform must overwrite, or leave alone
        initPlatform();
        EXPECT_EQ(windowRequests().cursorVisible, c.cursor) << c.program;
        EXPECT_EQ(windowRequests().repeatDelayMs, c.delay) << c.program;
        EXPECT_EQ(windowRequests().repeatIntervalMs, c.interval) << c.program;
    }
    // What initPlatform left that the next test must not meet.
    static void afterStartUp() {
        setKeyRepeat(0, 0);
        freeSqrtTable();
    }
};

// A program's tests share their process, and so its one window, with the program's drawing
// tests: these open it at the size those draw at (at least kWidth x kHeight) and give the
// whole window back to them.
template <int Width, int Height>
class ProgramVideoProfileGl : public VideoProfileGl {
protected:
    bool openGlWindow() override { return openTestWindow(Width, Height); }
    void TearDown() override {
        VideoProfileGl::TearDown();
        glViewport(0, 0, Width, Height);
    }
};
