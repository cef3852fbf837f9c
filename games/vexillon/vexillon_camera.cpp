/*
 * Moves vexillon's camera one tick at a time through globals that the drawing reads. orbitStep
 * swings the eye around the z axis with damped velocities for elevation and azimuth. focusStep
 * moves the looked-at point by phase and sets dropPoint, where the word being typed appears.
 * orbitStep places the eye using cameraFocus.z from the previous focusStep. resetCamera restores
 * the start values that both steps build on.
 */
#include "games/vexillon/vexillon_camera.h"

#include <cmath>

#include "engine/frame/frame.h"
#include "games/vexillon/vexillon_tower.h"

namespace vexillon {

Vec3 cameraFocus{0, 0, 6};
Vec3 focusVelocity;
Vec3 dropPoint{0, 0, 6};
Vec3 cameraEye{24, 0, 2};
float cameraAzimuth = 0, azimuthVelocity = 0;
bool azimuthDirection = false;
float cameraElevation = 0, elevationTarget = 0, elevationVelocity = 0;
float cameraZoom = 0;
bool climbDown = true;

void resetCamera() {
    cameraFocus = dropPoint = {0, 0, 6};
    focusVelocity = {};
    cameraEye = {24, 0, 2};
    cameraAzimuth = azimuthVelocity = 0;
    azimuthDirection = false;
    cameraElevation = elevationTarget = elevationVelocity = 0;
    cameraZoom = 0;
    climbDown = true;
}

void orbitStep() {
    // The target is redrawn once the elevation is within 0.1 of it. The new target lies uniformly
    // in [-π/2, π/2), in 1000 steps.
    if (cameraElevation > elevationTarget - 0.1f && cameraElevation < elevationTarget + 0.1f) {
        elevationTarget = static_cast<float>(rng() % 1000) * kPi / 1000.0f - kPi / 2.0f;
    }
    // A fixed push toward the target, with 0.95 damping, makes the elevation overshoot and settle
    // rather than stop dead.
    elevationVelocity += elevationTarget > cameraElevation ? 0.0002f : -0.0002f;
    cameraElevation += elevationVelocity;
    elevationVelocity *= 0.95f;

    // 0.02 per tick, so the full zoom of 16 takes 800 ticks after typing ends.
    if (gamePhase.load() != kTyping && cameraZoom < 16) cameraZoom += 0.02f;

    // Checked only on ticks where the clock is a multiple of 128, and then with a 1 in 16 chance.
    if (sampleClock % 128 == 0 && (rng() & 15) == 0) azimuthDirection = !azimuthDirection;
    azimuthVelocity += azimuthDirection ? 0.0005f : -0.0005f;
    cameraAzimuth += azimuthVelocity;
    // The orbit turns one way for long stretches; kept within one turn so the angle
    // keeps its precision in a long run.
    if (std::fabs(cameraAzimuth) > kTwoPi) cameraAzimuth = std::fmod(cameraAzimuth, kTwoPi);
    azimuthVelocity *= 0.92f;

    const float e = cameraElevation, a = cameraAzimuth;
    // e = 0, a = 0 and zoom 0 put the eye at (0, 24, focus height). The height uses a radius of
    // zoom + 18, which is 6 less than the horizontal one.
    cameraEye = {std::cos(e) * std::sin(a) * (cameraZoom + 24), std::cos(e) * std::cos(a) * (cameraZoom + 24),
                 cameraFocus.z + (cameraZoom + 18) * std::sin(e)};

    // Near the ground, the new target lies in [0, π/2), and a downward velocity is reversed at 80
    // %.
    if (cameraEye.z < 2) {
        elevationTarget = static_cast<float>(rng() % 500) * kPi / 1000.0f;
        if (elevationVelocity < 0) elevationVelocity *= -0.8f;
    }
}

void focusStep(int32_t phase, float highestTyped) {
    const float h = highestTyped;
    switch (phase) {
        case kTyping:
            // Keeps the focus between 0.5 and 1.5 above the highest typed block, but it never
            // pushes the focus down below 5.
            if (cameraFocus.z > h + 1.5f && cameraFocus.z > 5) focusVelocity.z -= 0.001f;
            else if (cameraFocus.z < h + 0.5f) focusVelocity.z += 0.001f;
            cameraFocus = cameraFocus + focusVelocity;
            dropPoint = cameraFocus;
            focusVelocity = focusVelocity * 0.95f;
            break;
        case kSinking:
            if (climbDown) {
                // Down fast (0.16) to the ground, then back up slowly (0.05) to a tenth of the
                // typed height.
                cameraFocus.z -= 0.16f;
                if (cameraFocus.z <= 0) climbDown = false;
            } else {
                cameraFocus.z += 0.05f;
                if (cameraFocus.z >= h / 10) climbDown = true;
            }
            break;
        case kMonsters: {
            // Faster in the upper half of the tower.
            const float speed = cameraFocus.z >= h * 0.5f ? 0.07f : 0.05f;
            if (climbDown) {
                cameraFocus.z -= speed;
                if (cameraFocus.z <= 0) climbDown = false;
            } else {
                cameraFocus.z += speed;
                if (cameraFocus.z >= h) climbDown = true;
            }
            // Words typed now hang on the far side of the tower, 32 out from the axis.
            const float l = std::sqrt(cameraEye.x * cameraEye.x + cameraEye.y * cameraEye.y);
            if (l > 0) dropPoint = {-32 * cameraEye.x / l, -32 * cameraEye.y / l, cameraFocus.z};
            else dropPoint = {-32, 0, cameraFocus.z};  // eye on the axis: any far side will do
            break;
        }
        default:
            break;
    }
}

}  // namespace vexillon
