// The album fixture in the test process's GL window, for the games' drawing: a fresh back
// buffer with the GL state the engine starts with, and pixel read-back.
#pragma once
#include <GL/glew.h>

#include <array>

#include "engine/core/globals.h"
#include "engine/gfx/draw.h"
#include "engine/platform/window.h"
#include "tests/album/album_fixture.h"
#include "tests/engine/gl_fixture.h"

class AlbumGlTest : public AlbumTest {
protected:
    // The size of the one window every album GL test shares.
    static constexpr int kWidth = 640, kHeight = 512;

    void SetUp() override {
        AlbumTest::SetUp();
        if (!openTestWindow(kWidth, kHeight)) GTEST_SKIP() << "no GL window: " << platformError();
        setScreenSize(kWidth, kHeight);
        setVideoReady(true);
        glViewport(0, 0, kWidth, kHeight);
        glEnable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glDisable(GL_FOG);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void TearDown() override {
        AlbumTest::TearDown();
        setVideoReady(false);
    }

    // As the engine draws a frame of a running game.
    static void frame(GameState& game) {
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

    static int litPixels() {
        static uint8_t pixels[kWidth * kHeight * 4];
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        int lit = 0;
        for (int i = 0; i < kWidth * kHeight; ++i) {
            lit += pixels[4 * i] + pixels[4 * i + 1] + pixels[4 * i + 2] > 30 ? 1 : 0;
        }
        return lit;
    }
};
