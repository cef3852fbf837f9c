// A real GL context for the tests that need one: a small window under the X server
// the test command provides. Without a display the test is skipped. The window stays open
// until the process ends: closing it unloads the GL driver, whose allocations then show
// as leaks from an unknown module that no suppression can name.
#pragma once
#include <GL/glew.h>

#include <array>
#include <cstdlib>

#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"
#include "tests/engine/engine_fixture.h"
#include "engine/gfx/screen.h"

// Opens the process's one GL window on the first call; later calls report that result.
inline bool openTestWindow(int width, int height) {
    static const bool open = [width, height] {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display || !openPlatformVideo()) return false;
        if (!setVideoMode(width, height, false, false)) return false;
        glewInit();
        return true;
    }();
    return open;
}

class GlTest : public EngineTest {
protected:
    static constexpr int kWidth = 128, kHeight = 96;

    void SetUp() override {
        EngineTest::SetUp();
        if (!openGlWindow()) GTEST_SKIP() << "no GL window: " << platformError();
        setScreenSize(kWidth, kHeight);
        setVideoReady(true);
        // What earlier tests in this process may have left on.
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        glLineWidth(1);
        glDepthMask(GL_TRUE);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void TearDown() override {
        EngineTest::TearDown();  // frees cached GL objects while the context lives
        setVideoReady(false);
    }

    static bool openWindow() { return openTestWindow(kWidth, kHeight); }
    // The process's window, which its first opening sizes for every later test; a
    // program's tests that share the process with its drawing tests open it at their size.
    virtual bool openGlWindow() { return openWindow(); }

    // The back buffer's pixel at (x, y), y from the bottom.
    static std::array<uint8_t, 4> pixelAt(int x, int y) {
        std::array<uint8_t, 4> p{};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }

    static void fillRect(float x0, float y0, float x1, float y1) {
        glBegin(GL_QUADS);
        glVertex2f(x0, y0);
        glVertex2f(x1, y0);
        glVertex2f(x1, y1);
        glVertex2f(x0, y1);
        glEnd();
    }
};
