/*
 * Draws a skerry frame. startFrame resets the matrices and clears the buffers. drawGame lays the
 * noise overlay in 2D (except in the finale), sets the camera and light, paints the shared world
 * in kStyle, and adds the title card while titleAlpha is above zero. The frame refills the one
 * buffer that noiseTexels returns through fillNoise, and every overlay draw uploads it into
 * noiseTexture. sceneTexel and overlayLevel reshape the bytes and the grey level by scene.
 */
#include "games/skerry/skerry_draw.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdlib>

#include "shared/skerry_paint/skerry_paint.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

namespace skerry {

namespace {

// The world as this program draws it.
constexpr SkerryPaintStyle kStyle{true, true, true, false, false};

// A byte of the pattern, as this scene shows it.
uint8_t sceneTexel(uint8_t v, int32_t scene) {
    // Examples: in kCut, v = 20 gives 400 % 256 = 144. In kRings, bytes run 64 to 191. In kMarks,
    // 0 to 127.
    switch (scene) {
        case kCut: return static_cast<uint8_t>(v * v % 256);
        case kRings: return static_cast<uint8_t>(v / 2 + 64);
        // v / 16 - 17 is negative, and the cast wraps it modulo 256.
        case kGraph: return static_cast<uint8_t>(v / 16 - 17);  // 239 to 254
        case kMarks: return static_cast<uint8_t>(v / 2);
        case kCatch: {
            const float wave = 32 * std::sin(static_cast<float>(v));
            // The integer part 3 * v / 4 + 32 runs from 32 to 223 and the sine adds at most 32
            // either way, so the sum stays within 0 to 255.
            return static_cast<uint8_t>(static_cast<int32_t>(wave + static_cast<float>(3 * v / 4 + 32)));
        }
        default: return v;
    }
}

void drawNoiseOverlay(const Game& game) {
    // A zero name means no texture has been made yet, so there is nothing to draw.
    if (noiseTexture == 0) return;
    const int32_t scene = game.scene();
    // Depth writes are off, so the flat overlay cannot hide the world drawn after it; they are
    // turned back on at the end.
    glDepthMask(GL_FALSE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, noiseTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The whole 64 x 64 pattern is uploaded on every draw, from the buffer fillNoise last wrote.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kNoiseSide, kNoiseSide, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                    noiseTexels().data());
    const float L = overlayLevel(scene, noiseLevel());
    const auto c = scene == kCatch ? overlayColour(kOverlayTinted, L) : std::array<float, 4>{L, L, L, 1};
    glColor4f(c[0], c[1], c[2], c[3]);
    // Texture coordinates run to tx and ty, so the pattern spans tx repeats across the screen and
    // ty up it.
    const auto tx = static_cast<float>(game.noiseTilingX), ty = static_cast<float>(game.noiseTilingY);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(tx, 0);
    glVertex2f(screenWidth, 0);
    glTexCoord2f(tx, ty);
    glVertex2f(screenWidth, screenHeight);
    glTexCoord2f(0, ty);
    glVertex2f(0, screenHeight);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glDepthMask(GL_TRUE);
}

// The view straight down on the arena, and the light, set anew every frame.
void applyCamera(const SkerryWorld& world) {
    const Vec3 c = world.cameraPosition;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A 90 degree view with near 1 and far 50. gluLookAt aims straight down the z axis at z = 0
    // from the camera's own x and y, with +y up.
    gluPerspective(90, aspectRatio, 1, 50);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(c.x, c.y, c.z, c.x, c.y, 0, 0, 1, 0);
    // A w of 0 makes LIGHT0 directional.
    const GLfloat position[] = {10, 20, 30, 0};
    const GLfloat ambient[] = {0.4f, 0.4f, 0.4f, 1};
    const GLfloat diffuse[] = {0.9f, 0.9f, 0.9f, 1};
    const GLfloat specular[] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glEnable(GL_LIGHT0);
}

// A black line under a core whose colour flickers, drawn anew every frame.
void cardLine(const char* text, float scale, float width, float alpha) {
    glColor4f(0, 0, 0, alpha);
    drawText(text, scale, width, true);
    const float c1 = static_cast<float>(rng() % 101) * 0.01f;
    const float c2 = static_cast<float>(rng() % 101) * 0.01f;
    const float c3 = static_cast<float>(rng() % 101) * 0.01f;
    glColor4f(c3, c2, c1, alpha);
    drawText(text, scale, width - 2, true);
}

// Laid out on a screen of 1024 x 768 units, whatever the window's size.
void drawTitleCard(float alpha) {
    setOrtho2D();
    // At 1920 x 1080, for example, units scale by 1.875 across and 1.40625 up.
    glScalef(screenWidth / 1024, screenHeight / 768, 1);
    glPushMatrix();
    glTranslatef(512, 460.8f, 0);
    cardLine("Quarn-Velligrade Skerry J", 40, 7, alpha);
    glTranslatef(0, -60, 0);
    cardLine("Tam Orrel", 20, 5, alpha);
    glPopMatrix();
}

}  // namespace

void prepareSkerryGl() {
    setFog(10, 50, 0, 0, 0);
    useModels({kSkerrySphereModel, kSkerrySpikesModel, kSkerryMouseModel, kSkerryCerealModel, kSkerryDartModel,
               kSkerrySlabModel, kSkerryCubeModel});
    useTextures({kSkerryIdleRings, kSkerryWandRings, kSkerryWaitRings});
}

NoiseTexels& noiseTexels() {
    // Zero-filled once and kept for the run: fillNoise writes it and drawNoiseOverlay uploads it.
    static NoiseTexels texels{};
    return texels;
}

void fillNoise(NoiseTexels& texels, uint32_t tickCount, int32_t scene, const std::function<float()>& jitter) {
    const auto J = static_cast<int32_t>(32 * jitter());
    const int32_t Q = J / 4;
    // One full cycle of dx and dy takes about 6283 ticks; dx stays within 15 and dy within 16.
    const auto s = static_cast<float>(static_cast<double>(tickCount) * 0.001);
    const auto dx = static_cast<int32_t>(15 * std::sin(s));
    const auto dy = static_cast<int32_t>(16 * std::cos(s));
    for (int32_t y = 0; y < kNoiseSide; ++y) {
        // Rows up to 32 shift by dy, and later rows mirror: y = 40 gives b = 24. Columns follow
        // the same rule.
        const int32_t b = y <= 32 ? y + dy : 64 - y;
        for (int32_t x = 0; x < kNoiseSide; ++x) {
            const int32_t a = x <= 32 ? x + dx : 64 - x;
            const int32_t r1 = static_cast<int32_t>(32 * jitter()) % 4;
            const int32_t r2 = std::rand() % 2;
            const int32_t r3 = std::rand() % 2;
            // With J, dx and dy all 0 at x = y = 0, a and b are 0, so m = 0 and v = rand() % 32 +
            // 96, between 96 and 127.
            const int32_t m = ((((x + y) % 8) * J + r3 + a) * (r1 + r2 + Q + b)) % 128;
            const int32_t v = (std::rand() % 32 + m + 96) % 256;
            // Row-major: texel (x, y) sits at y * 64 + x.
            texels[static_cast<size_t>(y * kNoiseSide + x)] = sceneTexel(static_cast<uint8_t>(v), scene);
        }
    }
}

float overlayLevel(int32_t scene, float level) {
    switch (scene) {
        // In silence (0.12): title 0.096, open 0.084, rings 0.24. The graph scene stays at 1
        // whatever the level.
        case kTitle: return level * 0.8f;
        case kOpen: return level * 0.7f;
        case kRings: return 2 * level;
        case kGraph: return 1;
        default: return level;
    }
}

void startFrame(int32_t scene) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClear(scene == kFinale ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// The overlay is drawn under the 2D projection first; applyCamera then replaces both matrices for
// the world.
void drawGame(const Game& game) {
    const int32_t scene = game.scene();
    glEnable(GL_DEPTH_TEST);
    setOrtho2D();
    if (scene != kFinale) drawNoiseOverlay(game);
    applyCamera(*game.world);
    // Multisampling needs both the option and the extension. The same flag decides whether
    // GL_MULTISAMPLE_ARB is turned off after the paint.
    const bool multisample = multisampleEnabled && GLEW_ARB_multisample;
    paintSkerryWorld(*game.world, kStyle, multisample);
    if (game.titleAlpha > 0) drawTitleCard(game.titleAlpha);
    glEnable(GL_DEPTH_TEST);
    if (multisample) glDisable(GL_MULTISAMPLE_ARB);
}

}  // namespace skerry
