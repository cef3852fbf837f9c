// Local to the engine; games use engine/audio/audio.h.
// The audio listener: where the positional voices are heard from. It follows
// sharedCamera slowly, one small step per output frame, so camera cuts do not click.
#pragma once
#include "engine/base/camera.h"
#include "engine/audio/shared_camera.h"
#include "engine/base/vec.h"

extern Camera listener;
// direction x up of the listener.
extern Vec3 listenerRight;

// from moved toward sharedCamera by factor.
Camera easeListener(const Camera& from, float factor);

// What a voice needs of the listener for one frame.
struct ListenerView {
    Vec3 position, direction, right;
};
inline ListenerView listenerView(const Camera& c, Vec3 right) {
    return {c.position, c.direction, right};
}
inline ListenerView currentListenerView() { return listenerView(listener, listenerRight); }

// listener, listenerRight and sharedCamera at the origin looking along x, y up.
void resetListener();
