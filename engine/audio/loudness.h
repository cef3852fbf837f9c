// How loud the output has just been, read from the scope ring: what the film-grain
// overlay's brightness follows.
#pragma once

struct StereoFrame;

// The level L of a run of output frames: 0.12 for silence, about 1.72 at full scale.
float noiseLevelOf(const StereoFrame* frames, int count);
// L of the scope ring, read under the audio lock.
float noiseLevel();
