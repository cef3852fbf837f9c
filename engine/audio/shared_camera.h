// The camera the audio listener follows: the running game's, which the frame (or a game
// with its own loop) copies here. Audio owns it because the audio thread reads it.
#pragma once
#include "engine/base/camera.h"

// Written under the audio lock, read by the audio thread.
extern Camera sharedCamera;
