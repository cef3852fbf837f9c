// VantryBoiler's picture: a flat 1280 x 1024 field of stripes meeting at the wall, an
// oscilloscope grid and traces fed from the output ring, the runners and targets, score
// digits inverted into the picture, and a video-feedback layer read back every beat.
#include "album/vantry_boiler/vantry_boiler_draw.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "album/vantry_boiler/vantry_boiler.h"
#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

namespace {

// Feedback alpha for each stage event 0 to 6, added to feedbackAlpha for the stretched read-back
// layer; draw reads it only when the event is not negative.
const float vantryFeedbackBase[7] = {0.15f, 0.35f, 0.25f, 0.5f, 0, 0.2f, 0.5f};

// Colours of the seven event-6 bands, laid left to right starting at rainbowShift modulo 7.
const VantryColour vantryRainbow[7] = {{1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0},   {0, 1, 0},
                              {0, 0, 1}, {0.5f, 0, 1}, {1, 0, 1}};

// Colour of a left stripe from its index 0 to 79 on the scrolling cycle; indices 50 to 66 have
// their own colours and every other index takes the default.
VantryColour leftStripeColour(int k) {
    switch (k) {
        case 50: case 52: case 57: case 61: return {1.0f, 0.71f, 0.29f};
        case 51: case 53: case 56: return {0.88f, 0.79f, 0.55f};
        case 54: case 55: case 60: case 62: return {0.05f, 0.05f, 0.25f};
        case 58: return {0.49f, 0.13f, 0};
        case 59: return {0.88f, 0.53f, 0.49f};
        case 63: return {0.78f, 0.79f, 0.99f};
        case 64: return {0, 0, 0.34f};
        case 65: return {0.07f, 0.06f, 0.43f};
        case 66: return {0.79f, 0.54f, 0.66f};
        default: return {0.7f, 0.1f, 0.35f};
    }
}

// Colour of a right stripe from its index 0 to 49; listed indices get their own colour and the
// rest share the default.
VantryColour rightStripeColour(int k) {
    switch (k) {
        case 2: case 9: case 21: case 44: return {0.29f, 0.07f, 0.37f};
        case 3: case 14: case 16: return {0.2f, 0, 0.28f};
        case 5: case 11: case 20: case 22: return {0.48f, 0.15f, 0.74f};
        case 7: case 26: return {0.58f, 0.13f, 0.38f};
        case 15: case 30: case 36: return {0.17f, 0, 0.5f};
        case 40: case 46: return {0.44f, 0.69f, 0.4f};
        case 41: return {0.59f, 0.53f, 0.7f};
        case 43: return {0.32f, 0.84f, 0.5f};
        case 48: case 49: return {0.35f, 0.86f, 0.36f};
        default: return {0.14f, 0, 0.36f};
    }
}

// The output ring as it stood when the frame began: the audio thread keeps writing it.
StereoFrame scope[kScopeLength];
// Copied together with the ring, so it marks where the copied ring stood being written.
int32_t scopeWrite = 0;

// Copies the whole ring and its index under the audio lock, so the traces and edge flashes of one
// frame read one consistent copy while the audio thread goes on writing.
void snapshotScope() {
    AudioLock lock;
    std::copy(std::begin(scopeRing), std::end(scopeRing), std::begin(scope));
    scopeWrite = scopeIndex;
}

// Both channels summed, n wrapped into the ring; with the 30 / 4096 scaling used by the callers, a
// sum of 4096 shifts a point by 30 units.
int32_t scopeSum(int32_t n) {
    const StereoFrame& f = scope[n % kScopeLength];
    return f.left + f.right;
}

void colour(const VantryColour& c, float a) { glColor4f(c.r, c.g, c.b, a); }

// Linear blend per channel: f = 0 gives a, f = 1 gives b, f = 0.5 their average.
VantryColour mix(const VantryColour& a, const VantryColour& b, float f) {
    return {a.r * (1 - f) + b.r * f, a.g * (1 - f) + b.g * f, a.b * (1 - f) + b.b * f};
}

// Only the four corners, for use inside an open glBegin(GL_QUADS); quad wraps one in its own begin
// and end.
void quadVertices(float x0, float y0, float x1, float y1) {
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
}

void quad(float x0, float y0, float x1, float y1) {
    glBegin(GL_QUADS);
    quadVertices(x0, y0, x1, y1);
    glEnd();
}

// Maps the whole texture once over the rectangle, texture (0, 0) at (x0, y0).
void texturedQuad(float x0, float y0, float x1, float y1) {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x0, y0);
    glTexCoord2f(1, 0);
    glVertex2f(x1, y0);
    glTexCoord2f(1, 1);
    glVertex2f(x1, y1);
    glTexCoord2f(0, 1);
    glVertex2f(x0, y1);
    glEnd();
}

// Called only when the driver provides the entry point; otherwise the equation stays as it was.
void blendEquation(GLenum mode) {
    if (glBlendEquation) glBlendEquation(mode);
}

// Software GL caps line widths well below the widest score digits: draw what it allows.
float maxLineWidth() {
    // Queried once, on the first call, which needs a current GL context; never below 1.
    static float widest = 0;
    if (widest == 0) {
        GLfloat range[2] = {1, 1};
        glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
        widest = std::max(range[1], 1.0f);
    }
    return widest;
}

// Widths above the driver's limit are drawn at the limit.
void lineWidth(float w) { glLineWidth(std::min(w, maxLineWidth())); }

// A width for drawText, which scales it by lineScale itself.
float textLineWidth(float w) { return std::min(w, maxLineWidth() / lineScale); }

// Ramp over 0 to 1 peaking at 0.5: tri(0.2) and tri(0.8) are both 0.2.
float tri(float v) { return std::min(v, 1 - v); }

// Cell corner of v on a grid of `size`, truncating toward zero as the game's cells do.
float cellOf(float v, int size) { return static_cast<float>(static_cast<int>(v) / size * size); }

}  // namespace

uint32_t createReadBackTexture() {
    // 0 without video, which deleteReadBackTexture then ignores.
    if (!videoReady()) return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    return texture;
}

void deleteReadBackTexture(uint32_t texture) {
    if (!videoReady() || texture == 0) return;
    GLuint name = texture;
    glDeleteTextures(1, &name);
}

void readBackBlock(int x0, int y0, uint8_t* pixels) {
    if (!videoReady()) return;
    const int size = VantryBoiler::kReadBackSize;
    // Alignment 4 fits RGBA rows of 256 * 4 bytes with no padding; pixels must hold kReadBackSize
    // * kReadBackSize * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x0, y0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

// Layers go back to front in one 1280 x 1024 space scaled by widthScale and lineScale: background,
// scope cells, stripes, runners and targets, score, particles, traces, rainbow, then the feedback
// layer over all of it.
void VantryBoiler::draw() {
    const bool multisample = multisampleEnabled && GLEW_ARB_multisample;
    if (multisample) glEnable(GL_MULTISAMPLE_ARB);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    setPixelProjection(40);
    glPushMatrix();
    glScalef(widthScale, lineScale, 1);
    // Taken before anything reads the scope, so every layer of this frame shares one copy.
    snapshotScope();
    // -1 on the end row, so each event-indexed table below is guarded.
    const int32_t event = vantryStageEvent(vantryStage);

    glColor4f(background[0], background[1], background[2], 1);
    quad(0, 0, 1280, 1024);

    // Live scope cells darken the background.
    glPushMatrix();
    // Reverse subtract takes source times alpha from the picture, so a cell valued 0.5 removes
    // half of white from the background there.
    blendEquation(GL_FUNC_REVERSE_SUBTRACT);
    // Each cell becomes 40 x 32 units, so the 32 x 32 grid covers 1280 x 1024 exactly; i is the
    // column, j the row.
    glScalef(40, 32, 1);
    glBegin(GL_QUADS);
    for (int i = 0; i < 32; ++i) {
        for (int j = 0; j < 32; ++j) {
            if (scopeGrid[i][j] <= 0) continue;
            glColor4f(1, 1, 1, scopeGrid[i][j]);
            quadVertices(static_cast<float>(i), static_cast<float>(j), i + 1.0f, j + 1.0f);
        }
    }
    glEnd();
    blendEquation(GL_FUNC_ADD);
    glPopMatrix();

    // Left stripes scroll up a stripe every 4 ticks, right ones down every 8; the wall is
    // where the two fields meet.
    lineWidth(2 * lineScale);
    glBegin(GL_LINES);
    // 256 lines, one every 4 units, from the left edge to the wall; at tickCount 8 the row u = 4
    // takes index (2 + 1) % 80 = 3.
    for (int u = 0; u <= 1020; u += 4) {
        colour(leftStripeColour(static_cast<int>(((tickCount >> 2) + (u >> 2)) % 80)), 1);
        glVertex2f(0, static_cast<float>(u));
        glVertex2f(wallX(static_cast<float>(u)), static_cast<float>(u));
    }
    glEnd();
    lineWidth(6 * lineScale);
    glBegin(GL_LINES);
    // 128 lines every 8 units; adding 50 before the modulo keeps the index non-negative, so row 0
    // at scroll 3 takes index 47.
    const int rightScroll = static_cast<int>((tickCount >> 3) % 50);
    for (int u = 0; u <= 1016; u += 8) {
        colour(rightStripeColour(((u >> 3) - rightScroll + 50) % 50), 1);
        glVertex2f(wallX(static_cast<float>(u)), static_cast<float>(u));
        glVertex2f(1280, static_cast<float>(u));
    }
    glEnd();

    // drawRunner switches to add for its glow and back to subtract itself, so the targets are
    // drawn subtracting too.
    blendEquation(GL_FUNC_REVERSE_SUBTRACT);
    for (const VantryRunner& r : runners) drawRunner(r);
    for (const VantryTarget& t : targets) drawTarget(t);
    blendEquation(GL_FUNC_ADD);

    if (scoreFlash > 0) drawScore();

    // The block last read back is uploaded every frame into the texture that screen tiles and the
    // feedback layer sample; NEAREST keeps its pixels hard-edged.
    glBindTexture(GL_TEXTURE_2D, readBackTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, kReadBackSize, kReadBackSize, 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, readBackPixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);

    // After the upload, since screen tiles sample readBackTexture.
    for (const VantryParticle& p : particles) drawParticle(p);

    // Only while the counter is positive; its value sets the traces' brightness.
    if (vantryTraceTicks > 0) drawTraces();

    if (event == 6) {
        // Additive source times alpha so the bands brighten the picture; the usual alpha blend is
        // restored right after.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glBegin(GL_QUADS);
        for (int i = 0; i < 7; ++i) {
            colour(vantryRainbow[(rainbowShift + i) % 7], rainbowAlpha);
            // Seven bands of 1280 / 7, about 183 units each.
            quadVertices(i * 1280.0f / 7, 0, (i + 1) * 1280.0f / 7, 1024);
        }
        glEnd();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    // The block under the pointer stretched over the screen feeds back on itself.
    const float base = event >= 0 ? vantryFeedbackBase[event] : 0;
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, base + feedbackAlpha);
    texturedQuad(0, 0, 1280, 1024);
    glDisable(GL_TEXTURE_2D);

    glPopMatrix();
    if (multisample) glDisable(GL_MULTISAMPLE_ARB);
}

// AND_REVERSE computes source AND NOT destination, so a white source inverts every pixel under the
// digits. Three tiers follow scoreFlash f, with widths from tri of each tier's offset: f = 100
// gives the one large copy 300 * tri(0.5) = 150; f = 40 gives the four middle copies 150 *
// tri(0.15) = 22.5 and the sixteen small ones 75 * tri(0.4) = 30.
void VantryBoiler::drawScore() const {
    char text[16];
    std::snprintf(text, sizeof text, "%d", score);
    const float f = scoreFlash;
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_AND_REVERSE);
    glColor4f(1, 1, 1, 1);
    // Each copy is centred by translation, and its width is capped so that drawText's own
    // lineScale factor stays within the driver's limit.
    auto at = [&](float x, float y, float scale, float width) {
        glPushMatrix();
        glTranslatef(x, y, 0);
        drawText(text, scale, textLineWidth(width), true);
        glPopMatrix();
    };
    if (f > 50) at(640, 112, 800, 300 * tri((f - 50) / 100));
    if (f > 25 && f < 75) {
        const float w = 150 * tri((f - 25) / 100);
        for (float x : {320.0f, 960.0f}) {
            for (float y : {56.0f, 568.0f}) at(x, y, 400, w);
        }
    }
    if (f < 50) {
        const float w = 75 * tri(f / 100);
        for (float x : {160.0f, 480.0f, 800.0f, 1120.0f}) {
            for (float y : {28.0f, 284.0f, 540.0f, 796.0f}) at(x, y, 200, w);
        }
    }
    glDisable(GL_COLOR_LOGIC_OP);
}

void VantryBoiler::drawTraces() const {
    const int32_t t = vantryTraceTicks;
    // Rises with t below 15, then follows 30 - t capped at 15: t = 20 gives 10 and t = 30 gives 0;
    // the alpha level / 30 is at most 0.5.
    const int32_t level = t < 15 ? t : std::min(30 - t, 15);
    glColor4f(1, 1, 0.5f, level * 0.5f / 15);
    const int32_t w = scopeWrite;
    for (int j = 0; j < 8; ++j) {
        // Column j's two traces sit 1280 / 17 apart, 75.3 and 150.6 for j = 0; each column reads
        // its own 625 frames after the write position, eight columns covering 5000.
        const float left = (2560.0f * (j + 1) - 1280) / 17, right = 2560.0f * (j + 1) / 17;
        glBegin(GL_LINE_STRIP);
        // 313 points run from y = 0 to about 1022, each strip alternating a point on the left
        // trace with one on the right.
        for (int i = 0; i <= 312; ++i) {
            const float y = 1024.0f * i * 16 / 5000;
            glVertex2f(left + scopeSum(w + 625 * j + i) * 30.0f / 4096, y);
            glVertex2f(right + scopeSum(w + 625 * j + 312 + i) * 30.0f / 4096, y);
        }
        glEnd();
    }
}

// Head and trail become 24-unit squares on 16-unit cells, overlapping by 8; the trail goes newest
// first, shifting from the second colour toward the third by n / 19.
void VantryBoiler::drawRunner(const VantryRunner& r) const {
    const VantryColour* c = vantryColours[r.type];
    glBegin(GL_QUADS);
    colour(c[1], 0.82f);
    float gx = cellOf(r.x, 16), gy = cellOf(r.y, 16);
    quadVertices(gx - 4, gy - 4, gx + 20, gy + 20);
    int n = 1;
    for (auto p = r.trail.rbegin(); p != r.trail.rend(); ++p, ++n) {
        colour(mix(c[1], c[2], n / 19.0f), 0.76f);
        gx = cellOf(p->x, 16);
        gy = cellOf(p->y, 16);
        quadVertices(gx - 4, gy - 4, gx + 20, gy + 20);
    }
    glEnd();

    // Glow lines trail behind the runner, fading toward the top and bottom edges.
    blendEquation(GL_FUNC_ADD);
    lineWidth(3 * widthScale);
    // Eight vertical lines step 5 units to the left when fromLeft is set and to the right
    // otherwise, their peak alpha at the runner's height falling by 0.1 per line from 0.5.
    const float step = r.fromLeft ? -5.0f : 5.0f;
    glBegin(GL_LINES);
    for (int k = 0; k < 8; ++k) {
        const float x = r.x + step * k, a = 0.5f - 0.1f * k;
        colour(c[0], 0);
        glVertex2f(x, 0);
        colour(c[0], a);
        glVertex2f(x, r.y);
        glVertex2f(x, r.y);
        colour(c[0], 0);
        glVertex2f(x, 1024);
    }
    glEnd();

    // Back to subtract, the mode draw expects after each runner.
    blendEquation(GL_FUNC_REVERSE_SUBTRACT);
    lineWidth(6 * lineScale);
    glBegin(GL_LINES);
    colour(c[0], 0.7f);
    glVertex2f(r.x, r.y);
    colour(c[0], 0.1f);
    glVertex2f(-5000 * std::cos(r.heading), -5000 * std::sin(r.heading));
    glEnd();
}

void VantryBoiler::drawTarget(const VantryTarget& t) const {
    const VantryColour* c = vantryColours[t.type];
    glPushMatrix();
    // Right-side targets are mirrored so the wedge opens inward from either edge: line i lies 6i *
    // widthScale + 2 from the edge and spans 4i above and below the target's y.
    glTranslatef(t.side ? 1280.0f : 0.0f, t.y, 0);
    if (t.side) glScalef(-1, 1, 1);
    lineWidth(4 * widthScale);
    glBegin(GL_LINES);
    for (int i = 0; i < 10; ++i) {
        // The wedge's colours step every half beat.
        const float f = static_cast<float>((sampleClock / 5512 + i) % 6) * 0.2f;
        const VantryColour m = mix(c[1], c[2], f);
        glColor4f(m.r * 0.7f, m.g * 0.7f, m.b * 0.7f, 1);
        const float x = 6.0f * i * widthScale + 2;
        glVertex2f(x, -4.0f * i);
        glVertex2f(x, 4.0f * i);
    }
    glEnd();
    glPopMatrix();
}

void VantryBoiler::drawParticle(const VantryParticle& p) const {
    switch (p.kind) {
        case kSpark: {
            // Sparks snap to a 32-unit cell and fade with life.
            const float x = cellOf(p.x, 32), y = cellOf(p.y, 32);
            colour(vantryColours[p.type][0], p.life);
            quad(x, y, x + 32, y + 32);
            break;
        }
        case kEdgeFlash: {
            // A half disc opening into the field, its rim shaken by the sound, growing as
            // it fades.
            const float L = p.life, m = std::min(L, 1 - L);
            Vec2 rim[156];
            for (int i = 0; i < 156; ++i) {
                // 156 steps of 32π / 5000 span just under half a turn; the negative radius puts
                // the rim on the far side of the rotated direction, its base 50 at life 1 and 100
                // at life 0.5.
                const float a = i * kPi * 32 / 5000;
                const float r = -((1.5f - L) * 100 + (m + 1) * 30 * scopeSum(scopeWrite + i) / 4096);
                rim[i] = {std::cos(a) * r, std::sin(a) * r};
            }
            glPushMatrix();
            glTranslatef(p.x, p.y, 0);
            glRotatef(p.angle * 180 / kPi, 0, 0, 1);
            // Alpha 4 * life: a full rim until life falls to 0.25.
            colour(vantryColours[p.type][0], 4 * L);
            lineWidth(6 * lineScale);
            glBegin(GL_LINE_STRIP);
            for (const Vec2& v : rim) glVertex2f(v.x, v.y);
            glEnd();
            colour(vantryColours[p.type][2], 4 * L);
            glBegin(GL_TRIANGLE_FAN);
            glVertex2f(0, 0);
            for (const Vec2& v : rim) glVertex2f(v.x, v.y);
            glEnd();
            glPopMatrix();
            break;
        }
        case kInvertingTriangle: {
            // An equilateral triangle: corners (x, y) and (vx, vy), the third found by turning
            // that edge 60 degrees about z; GL_INVERT flips each pixel inside whatever the colour.
            const Vec3 edge{p.vx - p.x, p.vy - p.y, 0};
            const Vec3 third = rotateAboutAxis(edge, zAxis, kPi / 3);
            glEnable(GL_COLOR_LOGIC_OP);
            glLogicOp(GL_INVERT);
            glBegin(GL_TRIANGLES);
            glVertex2f(p.x, p.y);
            glVertex2f(p.vx, p.vy);
            glVertex2f(p.x + third.x, p.y + third.y);
            glEnd();
            glDisable(GL_COLOR_LOGIC_OP);
            break;
        }
        case kScreenTile: {
            glPushMatrix();
            // A new shake every frame.
            const float sx = static_cast<float>(static_cast<int32_t>(rng() % 11) - 5);
            const float sy = static_cast<float>(static_cast<int32_t>(rng() % 11) - 5);
            glTranslatef(p.x + sx, p.y + sy, 0);
            glRotatef(p.angle, 0, 0, 1);
            // Shrinks over the last quarter of life: life 0.125 draws the 500-unit square at half
            // size.
            if (p.life < 0.25f) glScalef(4 * p.life, 4 * p.life, 1);
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, readBackTexture);
            glColor4f(1, 1, 1, 0.8f);
            texturedQuad(-250, -250, 250, 250);
            glDisable(GL_TEXTURE_2D);
            glPopMatrix();
            break;
        }
        default: break;
    }
}
