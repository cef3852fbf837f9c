#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/base/math_util.h"
#include "engine/base/rng.h"
#include "engine/frame/frame_drawing.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/gl_state.h"
#include "engine/gfx/materials.h"
#include "tests/engine/gl_fixture.h"
#include "engine/gfx/screen.h"

namespace {

// Column-major 4 x 4 times a direction.
Vec3 apply(const float m[16], Vec3 v) {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

void expectVec(Vec3 v, Vec3 want, float tolerance = 1e-5f) {
    EXPECT_NEAR(v.x, want.x, tolerance);
    EXPECT_NEAR(v.y, want.y, tolerance);
    EXPECT_NEAR(v.z, want.z, tolerance);
}

}  // namespace

TEST(RotateToDirection, SpecialDirections) {
    float m[16];
    EXPECT_FALSE(directionRotation(0, 0, 1, m));      // already along +z
    EXPECT_FALSE(directionRotation(5e-5f, -5e-5f, 2, m));
    // Just beyond the dead zone of 0.0001 in x or y the general rotation applies (an angle
    // too small for a float to show); pointing back it is not the turn about x.
    for (Vec3 d : {Vec3{2e-4f, 0, 1}, Vec3{0, -2e-4f, 1}}) {
        ASSERT_TRUE(directionRotation(d.x, d.y, d.z, m));
        expectVec(apply(m, {0, 0, 1}), d * (1 / std::sqrt(dot(d, d))), 1e-3f);
    }
    ASSERT_TRUE(directionRotation(2e-4f, 0, -1, m));
    expectVec(apply(m, {0, 0, 1}), {0, 0, -1}, 1e-3f);
    expectVec(apply(m, {0, 1, 0}), {0, 1, 0}, 1e-3f);  // about y, not x: up stays up
    ASSERT_TRUE(directionRotation(0, 0, -1, m));      // 180 degrees about x
    expectVec(apply(m, {1, 0, 0}), {1, 0, 0});
    expectVec(apply(m, {0, 1, 0}), {0, -1, 0});
    expectVec(apply(m, {0, 0, 1}), {0, 0, -1});
    ASSERT_TRUE(directionRotation(1, 0, 0, m));       // -90 degrees about (0, -1, 0)
    expectVec(apply(m, {0, 0, 1}), {1, 0, 0});
    expectVec(apply(m, {1, 0, 0}), {0, 0, -1});
    expectVec(apply(m, {0, 1, 0}), {0, 1, 0});
}

TEST(RotateToDirection, TurnsPlusZOntoAnyDirectionWithARotation) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> coord(-3, 3);
    for (int i = 0; i < 200; ++i) {
        Vec3 d{coord(gen), coord(gen), coord(gen)};
        float m[16];
        ASSERT_TRUE(directionRotation(d.x, d.y, d.z, m));
        const float length = std::sqrt(dot(d, d));
        expectVec(apply(m, {0, 0, 1}), d * (1 / length), 1e-4f);
        // Orthonormal columns: a rotation, no scale or shear.
        Vec3 x = apply(m, {1, 0, 0}), y = apply(m, {0, 1, 0}), z = apply(m, {0, 0, 1});
        EXPECT_NEAR(dot(x, x), 1, 1e-4f);
        EXPECT_NEAR(dot(x, y), 0, 1e-4f);
        EXPECT_NEAR(dot(y, z), 0, 1e-4f);
        EXPECT_NEAR(dot(cross(x, y), z), 1, 1e-4f);
    }
}

TEST(Billboard, ColumnsAreRightUpAndBackTowardTheViewer) {
    float m[16];
    computeBillboardMatrix({0, 0, -2}, {0, 1, 0}, m);  // looking down -z, up +y
    const float want[16] = {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};  // not normalised
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m[i], want[i]) << i;
    computeBillboardMatrix({1, 0, 0}, {0, 1, 0}, m);
    expectVec(apply(m, {1, 0, 0}), {0, 0, 1});
    expectVec(apply(m, {0, 1, 0}), {0, 1, 0});
    expectVec(apply(m, {0, 0, 1}), {-1, 0, 0});
}

class Jitter : public EngineTest {};

TEST_F(Jitter, ZeroUnlessTheSineRisesAbove095) {
    GameState state;
    currentState = &state;
    rng.seed(11);
    std::mt19937 reference(11);
    // sin(1) = 0.84: nothing, and no draw from rng.
    EXPECT_EQ(glitchJitter(), 0);
    EXPECT_EQ(jitterCounter, 1);
    // sin(8) = 0.989: a draw scaled by (s - 0.95) * 20.
    jitterCounter = 7;
    const float s = std::sin(8.0f);
    const float want = (static_cast<int32_t>(reference() % 2001) - 1000) * 0.001f * ((s - 0.95f) * 20);
    EXPECT_FLOAT_EQ(glitchJitter(), want);
    EXPECT_NE(want, 0);
    // The tick count shifts the sine: sin(7 + 1.0) at tick 10000.
    jitterCounter = 6;
    state.tickCount = 10000;
    const float shifted = (static_cast<int32_t>(reference() % 2001) - 1000) * 0.001f * ((s - 0.95f) * 20);
    EXPECT_NEAR(glitchJitter(), shifted, 1e-5f);
    currentState = nullptr;
}

TEST_F(Jitter, AboutOneCallInTenMovesAndNeverBeyondOne) {
    GameState state;
    currentState = &state;
    int moved = 0;
    for (int i = 0; i < 10000; ++i) {
        const float j = glitchJitter();
        EXPECT_LE(std::fabs(j), 1.0f);
        if (j != 0) ++moved;
    }
    EXPECT_GT(moved, 700);
    EXPECT_LT(moved, 1300);
    currentState = nullptr;
    EXPECT_NO_FATAL_FAILURE(glitchJitter());  // no state: taken as tick 0, no crash
}

class DrawServices : public GlTest {};

TEST_F(DrawServices, ClearModes) {
    struct Case { int mode; int red; GLint blendDst; } cases[] = {
        {0, 0, GL_ONE_MINUS_SRC_ALPHA},   // cleared
        {1, 217, GL_ONE},                 // faded by 15 %, then additive
        {2, 255, GL_ONE_MINUS_SRC_ALPHA}, // colour kept
        {5, 255, GL_ONE_MINUS_SRC_ALPHA}, // nothing cleared
    };
    for (const auto& c : cases) {
        setOrtho2D();
        glColor4f(1, 1, 1, 1);
        fillRect(0, 0, kWidth, kHeight);
        clearMode = c.mode;
        clearFrame();
        // The trail's quad reaches every edge, not only the middle of the screen.
        const int points[][2] = {{kWidth / 2, kHeight / 2}, {0, 0}, {kWidth - 1, 0},
                                 {kWidth - 1, kHeight - 1}, {0, kHeight - 1}};
        for (const auto& p : points) {
            EXPECT_NEAR(pixelAt(p[0], p[1])[0], c.red, 1) << c.mode << " at " << p[0] << "," << p[1];
        }
        GLint dst = 0;
        glGetIntegerv(GL_BLEND_DST, &dst);
        EXPECT_EQ(dst, c.blendDst) << c.mode;
    }
}

TEST_F(DrawServices, OrthoDepthComesFromTheProfile) {
    for (float depth : {40.0f, 10.0f}) {
        videoSettings.orthoDepth = depth;
        setOrtho2D();
        GLfloat p[16];
        glGetFloatv(GL_PROJECTION_MATRIX, p);
        EXPECT_FLOAT_EQ(p[0], 2.0f / kWidth);
        EXPECT_FLOAT_EQ(p[10], -2.0f / (2 * depth));
    }
}

// Title screens lay out in units of the window's height over 768, from its centre.
TEST_F(DrawServices, TitleUnitsAreTheHeightOver768FromTheCentre) {
    struct Case { float width, height, unit; } cases[] = {
        {1024, 768, 1}, {1280, 720, 0.9375f}, {800, 600, 0.78125f}, {1920, 1080, 1.40625f}};
    for (const Case& c : cases) {
        setScreenSize(c.width, c.height);
        setTitleProjection();
        GLfloat mv[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, mv);
        EXPECT_FLOAT_EQ(mv[0], c.unit) << c.height;
        EXPECT_FLOAT_EQ(mv[5], c.unit) << c.height;
        EXPECT_FLOAT_EQ(mv[10], 1) << c.height;
        EXPECT_FLOAT_EQ(mv[12], c.width / 2) << c.height;
        EXPECT_FLOAT_EQ(mv[13], c.height / 2) << c.height;
    }
    setScreenSize(kWidth, kHeight);
}

TEST_F(DrawServices, CameraSetsTheViewAndTheBillboard) {
    GameState state;
    state.camera.position = {1, 2, 3};
    state.camera.direction = {0, 0, -4};
    state.camera.up = {0, 1, 0};
    applyCamera(state, 100, 60);
    GLfloat mv[16], proj[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    glGetFloatv(GL_PROJECTION_MATRIX, proj);
    // Looking down -z from (1, 2, 3): the view is a translation by (-1, -2, -3).
    EXPECT_NEAR(mv[12], -1, 1e-5f);
    EXPECT_NEAR(mv[13], -2, 1e-5f);
    EXPECT_NEAR(mv[14], -3, 1e-5f);
    const float f = 1 / std::tan(30 * kPi / 180);
    EXPECT_NEAR(proj[5], f, 1e-4f);
    EXPECT_NEAR(proj[0], f / aspectRatio, 1e-4f);
    EXPECT_NEAR(proj[10], -(100 + 0.05f) / (100 - 0.05f), 1e-5f);
    float want[16];
    computeBillboardMatrix({0, 0, -4}, {0, 1, 0}, want);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(billboardMatrix[i], want[i]);
}

TEST_F(DrawServices, RotateToDirectionMatchesGlRotate) {
    const Vec3 directions[] = {{1, 0, 0}, {0, 2, 0.5f}, {-1, -1, -1}, {0.3f, -2, 4}, {0, 0, -1}};
    for (Vec3 d : directions) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        rotateToDirection(d.x, d.y, d.z);
        GLfloat got[16], want[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, got);
        glLoadIdentity();
        if (std::fabs(d.x) < 0.0001f && std::fabs(d.y) < 0.0001f) {
            glRotatef(180, 1, 0, 0);
        } else {
            const Vec3 axis = cross(d, zAxis);
            glRotatef(-angleBetween(d) * 180 / kPi, axis.x, axis.y, axis.z);
        }
        glGetFloatv(GL_MODELVIEW_MATRIX, want);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << i;
    }
    glLoadIdentity();
    rotateToDirection(0, 0, 1);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m[i], i % 5 == 0 ? 1 : 0);
}

TEST_F(DrawServices, FogAndMaterials) {
    setFog(2, 30, 0.1f, 0.2f, 0.3f);
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    GLint mode = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    EXPECT_EQ(mode, GL_LINEAR);
    GLfloat v[4];
    glGetFloatv(GL_FOG_START, v);
    EXPECT_FLOAT_EQ(v[0], 2);
    glGetFloatv(GL_FOG_END, v);
    EXPECT_FLOAT_EQ(v[0], 30);
    glGetFloatv(GL_FOG_COLOR, v);
    EXPECT_FLOAT_EQ(v[2], 0.3f);
    EXPECT_FLOAT_EQ(v[3], 1);
    disableFog();
    EXPECT_FALSE(glIsEnabled(GL_FOG));

    // The palette as written for the games: ambient, diffuse, specular (alpha 1), shininess.
    struct Row { float ambient[3], diffuse[3], specular[3], shininess; };
    const Row palette[13] = {
        {{0, 0, 0.2f}, {0, 0, 0.7f}, {0.1f, 0.1f, 1}, 50},
        {{0.2f, 0, 0}, {0.7f, 0, 0}, {1, 0.1f, 0.1f}, 50},
        {{0, 0.2f, 0}, {0, 0.7f, 0}, {0.1f, 1, 0.1f}, 50},
        {{0.2f, 0.2f, 0}, {0.6f, 0.6f, 0}, {1, 1, 0.1f}, 50},
        {{0, 0.2f, 0.2f}, {0, 0.6f, 0.6f}, {0.1f, 1, 1}, 50},
        {{0.2f, 0, 0.2f}, {0.6f, 0, 0.6f}, {1, 0.1f, 1}, 50},
        {{0.2f, 0.2f, 0.2f}, {0.5f, 0.5f, 0.5f}, {1, 1, 1}, 50},
        {{0.1f, 0.1f, 0.1f}, {0.4f, 0.4f, 0.4f}, {0.8f, 0.8f, 0.8f}, 30},
        {{0.18f, 0.17f, 0.12f}, {0.45f, 0.3f, 0.25f}, {0.55f, 0.5f, 0.3f}, 30},
        {{0.04f, 0.04f, 0.04f}, {0.15f, 0.1f, 0.13f}, {0.2f, 0.2f, 0.2f}, 20},
        {{0.2f, 0, 0}, {0.4f, 0.2f, 0.2f}, {0.6f, 0.3f, 0.3f}, 20},
        {{0.01f, 0.01f, 0.01f}, {0.05f, 0.05f, 0.05f}, {0.1f, 0.1f, 0.1f}, 10},
        {{0, 0, 0}, {0.1f, 0.1f, 0.1f}, {0.2f, 0.2f, 0.2f}, 50},
    };
    for (int i = 0; i < 13; ++i) {
        setMaterial(i);
        const Row& m = palette[i];
        // Both faces get the row: read one colour from each side.
        GLfloat a[4], d[4], s[4], backDiffuse[4], shine = 0;
        glGetMaterialfv(GL_BACK, GL_AMBIENT, a);
        glGetMaterialfv(GL_FRONT, GL_DIFFUSE, d);
        glGetMaterialfv(GL_BACK, GL_DIFFUSE, backDiffuse);
        glGetMaterialfv(GL_FRONT, GL_SPECULAR, s);
        glGetMaterialfv(GL_BACK, GL_SHININESS, &shine);
        for (int c = 0; c < 3; ++c) {
            EXPECT_FLOAT_EQ(a[c], m.ambient[c]) << "row " << i << " channel " << c;
            EXPECT_FLOAT_EQ(d[c], m.diffuse[c]) << "row " << i << " channel " << c;
            EXPECT_FLOAT_EQ(backDiffuse[c], m.diffuse[c]) << "row " << i << " channel " << c;
            EXPECT_FLOAT_EQ(s[c], m.specular[c]) << "row " << i << " channel " << c;
        }
        EXPECT_FLOAT_EQ(a[3], 1) << i;
        EXPECT_FLOAT_EQ(d[3], 1) << i;
        EXPECT_FLOAT_EQ(s[3], 1) << i;
        EXPECT_FLOAT_EQ(shine, m.shininess) << i;
    }
    setMaterial(13);  // outside the palette: the last material stays
    GLfloat d[4];
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, d);
    EXPECT_FLOAT_EQ(d[0], 0.1f);
}

// The one light every lit model is seen by: directional from (3, 6, 20), grey ambient,
// bright diffuse, white specular; lighting itself stays off until a game turns it on.
TEST_F(DrawServices, LightZeroAsTheContextStarts) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    prepareGlState(false);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    struct Case { GLenum name; float want[4]; } cases[] = {
        {GL_POSITION, {3, 6, 20, 0}},
        {GL_AMBIENT, {0.4f, 0.4f, 0.4f, 1}},
        {GL_DIFFUSE, {0.9f, 0.9f, 0.9f, 1}},
        {GL_SPECULAR, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        GLfloat got[4];
        glGetLightfv(GL_LIGHT0, c.name, got);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(got[k], c.want[k]) << c.name << " " << k;
    }
    // Models are depth-tested with their back faces (clockwise seen from the viewer) culled.
    for (GLenum cap : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE}) EXPECT_TRUE(glIsEnabled(cap)) << cap;
    GLint front = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(front, GL_CCW);
    // A face turned to the viewer in the dark row 11, lit: ambient 0.01 x 0.4 plus the
    // scene's ambient 0.01 x 0.2, diffuse 0.05 x 0.9 x cos of the light's angle
    // (20 / |(3, 6, 20)|), and the highlight 0.1 x 1 x (n.h)^10 with h halfway to +z.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_LIGHTING);
    setMaterial(11);
    glNormal3f(0, 0, 1);
    glBegin(GL_QUADS);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
    glDisable(GL_LIGHTING);
    const double length = std::sqrt(3.0 * 3 + 6 * 6 + 20 * 20);
    const double hz = 20 / length + 1, hLength = std::sqrt(std::pow(3 / length, 2) + std::pow(6 / length, 2) + hz * hz);
    const double lit = 0.01 * 0.4 + 0.01 * 0.2 + 0.05 * 0.9 * 20 / length + 0.1 * std::pow(hz / hLength, 10);
    EXPECT_NEAR(pixelAt(kWidth / 2, kHeight / 2)[0], lit * 255, 3) << lit;
}
