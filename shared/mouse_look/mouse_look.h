// First-person mouse look: the view turns about the camera's up vector for horizontal
// motion and about its right vector for vertical motion. Shared by DriftLoom and ferrite,
// so it needs nothing of the album but the camera.
#pragma once

struct Camera;

// Radians the view turns per pixel of motion; negative, so moving right turns right and
// moving down looks down.
constexpr float kMouseLookRate = -0.005f;

// Turns the camera by the raw relative motion the engine passes (dy counted downward).
void mouseLook(Camera& camera, float dx, float dy);
