// An album game drawn in the test process's real GL window, with the engine's GL state
// as a frame starts.
#pragma once
#include <GL/glew.h>

#include <array>

#include "engine/gfx/draw.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"
#include "tests/album/album_fixture.h"
#include "tests/engine/gl_fixture.h"

class AlbumGlTest : public AlbumTest {
protected:
    static constexpr int kWidth = 640, kHeight = 512;

    void SetUp() override {
        AlbumTest::SetUp();
        if (!openTestWindow(kWidth, kHeight)) GTEST_SKIP() << "no GL window: " << platformError();
        setScreenSize(kWidth, kHeight);
        setVideoReady(true);
        glViewport(0, 0, kWidth, kHeight);
        glEnable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_LIGHTING);
        glClearColor(0, 0, 0, 0);
    }

    void TearDown() override {
        AlbumTest::TearDown();
        setVideoReady(false);
    }

    // As the engine draws a frame with clear mode 0.
    static void frame(GameState& game) {
        setClearMode(kClearAll);
        clearFrame();
        game.draw();
    }

    static std::array<int, 3> pixelAt(int x, int y) {
        uint8_t p[4] = {};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
};
