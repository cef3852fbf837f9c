// The album games' drawing in the test process's one GL window, 640 x 512 (half the
// logical field): the window opened with the GL state the engine starts a frame from,
// and read-back of the back buffer. AlbumGlTest is the fixture; a fixture that derives from
// another album fixture calls startAlbumGl and stopAlbumGl itself.
#pragma once
#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"
#include "tests/album/album_fixture.h"
#include "tests/engine/gl_fixture.h"

constexpr int kAlbumGlWidth = 640, kAlbumGlHeight = 512;

// Opens the window on the first call (false without a display), makes it the screen the
// engine draws to, and puts back the state earlier tests may have changed: alpha blending,
// depth test, back-face culling, no fog, lighting, texture or smoothing, both buffers
// cleared to black.
inline bool startAlbumGl() {
    if (!openTestWindow(kAlbumGlWidth, kAlbumGlHeight)) return false;
    setScreenSize(kAlbumGlWidth, kAlbumGlHeight);
    setVideoReady(true);
    glViewport(0, 0, kAlbumGlWidth, kAlbumGlHeight);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_FOG);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_LINE_SMOOTH);  // Skerry turns it on for good, as its game does
    glDisable(GL_POINT_SMOOTH);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

inline void stopAlbumGl() { setVideoReady(false); }

// As the engine draws a frame of a running game: clearFrame (by the game's clear mode),
// then the game.
inline void drawGameFrame(GameState& game) {
    clearFrame();
    game.draw();
}

// The back buffer's RGBA bytes of a rectangle, rows from the bottom.
inline std::vector<uint8_t> readBackPixels(int x0, int y0, int width, int height) {
    std::vector<uint8_t> p(static_cast<size_t>(width * height) * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return p;
}

// The colour of the back buffer's pixel at (x, y), y from the bottom.
inline std::array<int, 3> pixelAt(int x, int y) {
    const std::vector<uint8_t> p = readBackPixels(x, y, 1, 1);
    return {p[0], p[1], p[2]};
}

// How many pixels of a rectangle (x0, y0 inclusive, x1, y1 exclusive, y from the bottom)
// have a colour (r, g, b) for which `count` holds.
template <typename Count>
int countPixels(int x0, int y0, int x1, int y1, Count count) {
    const std::vector<uint8_t> p = readBackPixels(x0, y0, x1 - x0, y1 - y0);
    int n = 0;
    for (size_t i = 0; i < p.size(); i += 4) n += count(p[i], p[i + 1], p[i + 2]) ? 1 : 0;
    return n;
}

class AlbumGlTest : public AlbumTest {
protected:
    static constexpr int kWidth = kAlbumGlWidth, kHeight = kAlbumGlHeight;

    void SetUp() override {
        AlbumTest::SetUp();
        if (!startAlbumGl()) GTEST_SKIP() << "no GL window: " << platformError();
    }

    void TearDown() override {
        AlbumTest::TearDown();
        stopAlbumGl();
    }

    static void frame(GameState& game) { drawGameFrame(game); }

    // Pixels of the whole window that are not (nearly) black.
    static int litPixels() {
        return countPixels(0, 0, kWidth, kHeight, [](int r, int g, int b) { return r + g + b > 30; });
    }
};
