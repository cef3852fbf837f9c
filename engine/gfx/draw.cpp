/*
 * Holds the GL helpers a frame uses. clearFrame resets the matrices and blending and applies the
 * clear mode, and the projection setters load fresh matrices. applyCamera sets the perspective and
 * the view and refreshes the shared billboardMatrix, which is current only after applyCamera has
 * run. The rotation and billboard matrices are built by hand in column-major order, then
 * multiplied in with glMultMatrixf or copied out to the caller. The title-screen layout is a pixel
 * projection followed by centreTitleUnits.
 */
#include "engine/gfx/draw.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>
#include <cstring>

#include "engine/base/camera.h"
#include "engine/gfx/screen.h"
#include "engine/base/math_util.h"
#include "engine/gfx/video_profile.h"
#include "engine/base/rng.h"
#include "engine/gfx/screenshot.h"
#include "engine/gfx/textures.h"
#include "engine/platform/window.h"

// The identity until the first applyCamera.
float billboardMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};


void clearBuffers() {
    if (videoReady()) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void clearFrame() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // This line only enables blending; with the setting off, whatever state came before stays.
    if (videoSettings.clearEnablesBlend) glEnable(GL_BLEND);
    switch (clearMode) {
        case kClearAll: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
        case kClearTrail: {
            // Both matrices are identity here, so for any screen over two pixels this quad of half
            // the screen size reaches past the -1..1 clip range. It covers the view and darkens
            // the old pixels by trailAlpha instead of erasing them.
            float hw = 0.5f * screenWidth, hh = 0.5f * screenHeight;
            glColor4f(0, 0, 0, trailAlpha);
            glBegin(GL_QUADS);
            glVertex2f(-hw, -hh);
            glVertex2f(hw, -hh);
            glVertex2f(hw, hh);
            glVertex2f(-hw, hh);
            glEnd();
            if (videoSettings.trailClearsDepth) glClear(GL_DEPTH_BUFFER_BIT);
            // Additive blending stays set for the frame's drawing, so new pixels brighten over the
            // fading trail.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        }
        case kClearDepth: glClear(GL_DEPTH_BUFFER_BIT); break;
        // Any other mode clears nothing, and the previous frame stays.
        default: break;
    }
}

void setPixelProjection(float depth) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // (0,0) is the lower-left pixel.
    glOrtho(0, screenWidth, 0, screenHeight, -depth, depth);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void setOrtho2D() { setPixelProjection(videoSettings.orthoDepth); }

// r = d x u is the right axis, and up = r x d re-derives up perpendicular to d; e.g. d=(0,0,-1),
// u=(0,1,0) gives r=(1,0,0), up=(0,1,0) and the identity matrix.
void computeBillboardMatrix(Vec3 d, Vec3 u, float m[16]) {
    const Vec3 r = cross(d, u);
    const Vec3 up = cross(r, d);
    const float columns[16] = {r.x,  r.y,  r.z,  0, up.x, up.y, up.z, 0,
                               -d.x, -d.y, -d.z, 0, 0,    0,    0,    1};
    std::memcpy(m, columns, sizeof columns);
}

void applyCamera(const Camera& c, float far, float fovy) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fovy, aspectRatio, 0.05, far);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // gluLookAt takes a point, so the centre is one direction step ahead of the eye; any non-zero
    // length of direction gives the same view.
    const Vec3 centre = c.position + c.direction;
    gluLookAt(c.position.x, c.position.y, c.position.z, centre.x, centre.y, centre.z, c.up.x,
              c.up.y, c.up.z);
    computeBillboardMatrix(c.direction, c.up, billboardMatrix);
}

void setFog(float start, float end, float r, float g, float b) {
    const GLfloat colour[4] = {r, g, b, 1};
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, colour);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glFogf(GL_FOG_START, start);
    glFogf(GL_FOG_END, end);
    glEnable(GL_FOG);
}

void disableFog() { glDisable(GL_FOG); }

void setMultisampling(bool on) {
    // Needs both the window's multisample flag and the extension; otherwise GL state is left
    // unchanged.
    if (!multisampleEnabled || !GLEW_ARB_multisample) return;
    if (on) {
        glEnable(GL_MULTISAMPLE_ARB);
    } else {
        glDisable(GL_MULTISAMPLE_ARB);
    }
}

void drawTextureFrame(const TextureSet& set, float halfSize, int32_t frame) {
    const int32_t count = static_cast<int32_t>(set.textures.size());
    if (count == 0) return;
    // In C++ the remainder keeps the sign of frame, so negatives are shifted up: frame -1 with 4
    // textures gives -1, then 3.
    int32_t i = frame % count;
    if (i < 0) i += count;
    glBindTexture(GL_TEXTURE_2D, set.textures[i]);
    glEnable(GL_TEXTURE_2D);
    const float h = halfSize;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-h, -h);
    // The texture coordinates run from 0 to set.u and set.v rather than to 1.
    glTexCoord2f(set.u, 0);
    glVertex2f(h, -h);
    glTexCoord2f(set.u, set.v);
    glVertex2f(h, h);
    glTexCoord2f(0, set.v);
    glVertex2f(-h, h);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

// A direction almost on the z axis has no usable cross product with it, so +z, zero or NaN returns
// false and -z is a half turn about x. Otherwise the axis is d x z, normalised, and the angle is
// the negated angleBetween(d) in degrees.
bool directionRotation(float dx, float dy, float dz, float m[16]) {
    float degrees, x, y, z;
    if (std::fabs(dx) < 0.0001f && std::fabs(dy) < 0.0001f) {
        if (!(dz < 0)) return false;
        degrees = 180;
        x = 1, y = 0, z = 0;
    } else {
        const Vec3 d{dx, dy, dz};
        const Vec3 axis = cross(d, zAxis);
        degrees = -angleBetween(d) * (180 / kPi);
        const float length = std::sqrt(dot(axis, axis));
        x = axis.x / length, y = axis.y / length, z = axis.z / length;
    }
    // The matrix glRotatef builds for this angle and axis.
    const float a = degrees * (kPi / 180);
    const float c = std::cos(a), s = std::sin(a), t = 1 - c;
    // Column-major for glMultMatrixf; e.g. a half turn about x gives c=-1, t=2 and the diagonal 1,
    // -1, -1.
    const float columns[16] = {
        x * x * t + c,     y * x * t + z * s, x * z * t - y * s, 0,
        x * y * t - z * s, y * y * t + c,     y * z * t + x * s, 0,
        x * z * t + y * s, y * z * t - x * s, z * z * t + c,     0,
        0,                 0,                 0,                 1,
    };
    std::memcpy(m, columns, sizeof columns);
    return true;
}

void fullScreenQuad() {
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(screenWidth, 0);
    glVertex2f(screenWidth, screenHeight);
    glVertex2f(0, screenHeight);
    glEnd();
}

void centreTitleUnits() {
    glTranslatef(screenWidth / 2, screenHeight / 2, 0);
    // e.g. a window 1536 pixels high gives 2 pixels per unit, so a layout made for 768 lines
    // scales with the height.
    const float s = screenHeight / 768;
    glScalef(s, s, 1);
}

void setTitleProjection() {
    setPixelProjection(40);
    centreTitleUnits();
}

void rotateToDirection(float dx, float dy, float dz) {
    float m[16];
    if (directionRotation(dx, dy, dz, m)) glMultMatrixf(m);
}

