// The camera of vexillon: the eye circles the z axis at a slowly drifting height while
// the point it looks at follows the top of the typed words (phase 0) or climbs up and
// down the tower (phases 1 and 2). Stepped by the game's tick; read by the drawing.
#pragma once
#include <cstdint>

#include "engine/base/vec.h"

namespace vexillon {

extern Vec3 cameraFocus;    // the point looked at
extern Vec3 focusVelocity;  // the focus's drift in phase 0
extern Vec3 dropPoint;      // where the word being typed shows and becomes a block
extern Vec3 cameraEye;
extern float cameraAzimuth, azimuthVelocity;
extern bool azimuthDirection;  // the azimuth accelerates upward
extern float cameraElevation, elevationTarget, elevationVelocity;
extern float cameraZoom;  // added to the eye's distances once typing is over
extern bool climbDown;    // the focus is on its way down in the phase 1 and 2 climbs

// The start of a run: the eye at (24, 0, 2) looking at (0, 0, 6), nothing moving.
void resetCamera();
// Every tick, after the beat: the elevation drifts toward a target that is redrawn when
// reached or when the eye nears the ground, the azimuth swings one way or the other, and
// the eye is placed on its orbit. Reads sampleClock after this tick's advance.
void orbitStep();
// After the block loop, by phase, with H the height of the highest typed block.
void focusStep(int32_t phase, float highestTyped);

}  // namespace vexillon
