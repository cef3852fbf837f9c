// Where a view is and where it looks: a game's camera, and the audio listener that follows
// the running game's.
#pragma once
#include "engine/base/vec.h"

struct Camera {
    Vec3 position{0, 0, 0};
    Vec3 direction{1, 0, 0};
    Vec3 up{0, 1, 0};
};
