#include "shared/mouse_look/mouse_look.h"

#include "engine/frame/frame.h"

void mouseLook(Camera& camera, float dx, float dy) {
    camera.direction = rotateAboutAxis(camera.direction, camera.up, kMouseLookRate * dx);
    // The right vector of the already turned direction, so the pitch follows the yaw.
    const Vec3 right = cross(camera.direction, camera.up);
    camera.direction = rotateAboutAxis(camera.direction, right, kMouseLookRate * dy);
    camera.up = rotateAboutAxis(camera.up, right, kMouseLookRate * dy);
}
