/*
 * Keeps a 64 by 64 grey texture together with its CPU copy, refills the copy with random bytes and
 * uploads it each frame, and draws it stretched over the screen. The draw colour comes from the
 * overlay mode and a level. The mode, the tiling factors and the texture handle are globals shared
 * with game code. Updates do nothing until createNoiseTexture has filled the buffer, and draws do
 * nothing until it has made the texture; freeNoiseBuffer and resetNoiseOverlay stop both again.
 */
#include "engine/gfx/noise_overlay.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/audio_lock.h"
#include "engine/gfx/screen.h"
#include "engine/base/math_util.h"
#include "engine/base/rng.h"

int32_t overlayMode = 0;
float noiseTilingX = 0, noiseTilingY = 0;
uint32_t noiseTexture = 0;

namespace {
std::vector<uint8_t> noiseBuffer;
}

void setOverlayMode(OverlayMode mode) {
    AudioLock lock;
    overlayMode = mode;
}

void createNoiseTexture() {
    noiseBuffer.assign(kNoiseSide * kNoiseSide, 0);
    // Deleting an existing texture first lets this run again without leaking a texture name.
    if (noiseTexture != 0) glDeleteTextures(1, &noiseTexture);
    noiseTexture = 0;
    glGenTextures(1, &noiseTexture);
    glBindTexture(GL_TEXTURE_2D, noiseTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, kNoiseSide, kNoiseSide, 0, GL_LUMINANCE,
                 GL_UNSIGNED_BYTE, noiseBuffer.data());
}

void updateNoiseTexture() {
    if (overlayMode == kOverlayOff || noiseBuffer.empty()) return;
    // The runtime's generator, not rng: the grain needs no reproducible sequence.
    for (uint8_t& texel : noiseBuffer) texel = static_cast<uint8_t>(std::rand() % 255);
    glBindTexture(GL_TEXTURE_2D, noiseTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kNoiseSide, kNoiseSide, GL_LUMINANCE,
                    GL_UNSIGNED_BYTE, noiseBuffer.data());
}

std::array<float, 4> overlayColour(int32_t mode, float level) {
    const float L = level;
    switch (mode) {
        case kOverlayWhite: return {1, 1, 1, L};
        // At L = 0.25 this gives about (0.21, 0.14, 0.1, 1).
        case kOverlayTinted: return {0.3f * std::sin(kPi * L), 0.2f * std::cos(kPi * L), 0.1f * std::tan(kPi * L), 1};
        // Grey, frozen and every unnamed mode draw opaque grey at the level.
        default: return {L, L, L, 1};
    }
}

bool noiseOverlayShown() { return overlayMode != kOverlayOff && noiseTexture != 0; }

void drawNoiseOverlayAt(float level) {
    if (!noiseOverlayShown()) return;
    // Depth writes stay off while the full-screen quad is drawn, so it does not hide geometry
    // drawn after it, and they are turned back on at the end.
    glDepthMask(GL_FALSE);
    glEnable(GL_TEXTURE_2D);
    const std::array<float, 4> c = overlayColour(overlayMode, level);
    glBindTexture(GL_TEXTURE_2D, noiseTexture);
    glColor4f(c[0], c[1], c[2], c[3]);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    // With GL_REPEAT, coordinates up to noiseTilingX repeat the grain that many times across; at
    // tiling 0 the whole screen samples a single texel.
    glTexCoord2f(noiseTilingX, 0);
    glVertex2f(screenWidth, 0);
    glTexCoord2f(noiseTilingX, noiseTilingY);
    glVertex2f(screenWidth, screenHeight);
    glTexCoord2f(0, noiseTilingY);
    glVertex2f(0, screenHeight);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glDepthMask(GL_TRUE);
}

void growNoiseTiling() {
    // Half the draws widen X and a quarter widen Y. In the last quarter X grows only while it is
    // under 1.5 times Y; for example, X = 2 and Y = 2 grows X.
    switch (rng() % 4) {
        case 0:
        case 1: noiseTilingX += 1; break;
        case 2: noiseTilingY += 1; break;
        default:
            if (noiseTilingX < 1.5f * noiseTilingY) noiseTilingX += 1;
            else noiseTilingY += 1;
            break;
    }
}

void freeNoiseBuffer() {
    noiseBuffer.clear();
    // shrink_to_fit gives back the memory, and the empty buffer also makes updateNoiseTexture
    // return early.
    noiseBuffer.shrink_to_fit();
    if (noiseTexture != 0) glDeleteTextures(1, &noiseTexture);
    noiseTexture = 0;
}

const uint8_t* noiseTexels() { return noiseBuffer.empty() ? nullptr : noiseBuffer.data(); }

void resetNoiseOverlay() {
    freeNoiseBuffer();
    // The mode goes back to grey, not off, and a fresh createNoiseTexture is needed before
    // anything is drawn.
    overlayMode = kOverlayGrey;
    noiseTilingX = noiseTilingY = 0;
}
