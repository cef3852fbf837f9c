/*
 * Keeps the audio listener and the shared camera it follows. easeListener blends toward
 * sharedCamera, and resetListener restores all three globals to their defaults.
 */
#include "engine/audio/listener.h"

#include "engine/base/math_util.h"

Camera sharedCamera;
Camera listener;
Vec3 listenerRight{0, 0, 1};

// A factor of 0 returns from's pose, and 1 returns sharedCamera's pose, with direction and up
// renormalized.
Camera easeListener(const Camera& from, float factor) {
    const float keep = 1.0f - factor;
    Camera c;
    c.position = from.position * keep + sharedCamera.position * factor;
    c.direction = normalize3(from.direction * keep + sharedCamera.direction * factor);
    c.up = normalize3(from.up * keep + sharedCamera.up * factor);
    return c;
}

void resetListener() {
    sharedCamera = Camera{};
    listener = Camera{};
    listenerRight = cross(listener.direction, listener.up);
}
