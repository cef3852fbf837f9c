// Mouse look: horizontal motion turns about the up vector, vertical motion pitches about
// the right vector of the turned view, and the camera frame stays orthonormal.
#include <gtest/gtest.h>

#include <cmath>

#include "shared/mouse_look/mouse_look.h"
#include "engine/frame/game_state.h"
#include "engine/base/math_util.h"

namespace {

Camera startCamera() {
    Camera c;
    c.position = {0, 0, 0};
    c.direction = {0, 1, 0};
    c.up = {0, 0, 1};
    return c;
}

void expectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

}  // namespace

TEST(MouseLook, TurnsByFiveThousandthsOfARadianPerPixel) {
    const float s = std::sin(0.5f), c = std::cos(0.5f);
    struct Case { float dx, dy; Vec3 direction, up; } cases[] = {
        {0, 0, {0, 1, 0}, {0, 0, 1}},
        {100, 0, {s, c, 0}, {0, 0, 1}},     // right turns right; up stays
        {-100, 0, {-s, c, 0}, {0, 0, 1}},
        {0, 100, {0, c, -s}, {0, s, c}},    // down (SDL counts y downward) looks down
        {0, -100, {0, c, s}, {0, -s, c}},
        // A quarter turn right, then the pitch about the new right vector (0, -1, 0): the
        // view still looks down instead of rolling about the old right vector.
        {kPi / 2 / 0.005f, 100, {c, 0, -s}, {s, 0, c}},
    };
    for (const Case& k : cases) {
        Camera cam = startCamera();
        mouseLook(cam, k.dx, k.dy);
        expectNear(cam.direction, k.direction, "direction");
        expectNear(cam.up, k.up, "up");
        expectNear(cam.position, {0, 0, 0}, "position");
    }
}

TEST(MouseLook, KeepsTheCameraFrameOrthonormal) {
    Camera cam = startCamera();
    for (int i = 0; i < 2000; ++i) {
        mouseLook(cam, static_cast<float>(i % 23 - 11), static_cast<float>(i % 17 - 8));
    }
    EXPECT_NEAR(dot(cam.direction, cam.direction), 1, 1e-3f);
    EXPECT_NEAR(dot(cam.up, cam.up), 1, 1e-3f);
    EXPECT_NEAR(dot(cam.direction, cam.up), 0, 1e-3f);
}
