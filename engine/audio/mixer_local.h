// Local to the audio engine: the voice pool, the delay line and the mixer's steps. The
// mixer renders from this state alone; the device callback is a thin wrapper around it,
// so tests drive it without a sound card. The audio thread reads and writes all of it
// under the audio lock; the main thread only under the lock too.
#pragma once
#include <cstdint>
#include <list>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/voice.h"

// The preset mixLevels ease toward, or null (the start levels stay).
extern const MixPreset* mixTarget;
// The levels in use.
extern MixPreset mixLevels;

// The fixed slots (the profile's count), then voices started while all were busy.
extern std::vector<Voice> voices;
extern std::list<Voice> overflowVoices;

extern std::vector<StereoFrame> delayLine;
extern int32_t forwardTap, doubleTap, reverseTap;

// Renders frames of output: the music hook at each beat, the voices, the delay line, the
// scope ring. Takes the audio lock.
void mixFrames(StereoFrame* out, int frames);
// Moves the mix levels 2% of the way to mixTarget (once per device buffer).
void easeMixLevels();

namespace audio_internal {
// Shared by resetAudioState and initAudio: everything but the running flag.
void prepareAudioState();
// The music beat, quantise grid and tempo as the profile starts them.
void applyProfileTiming();
void setRunning(bool running);
void releaseAudioState();
}  // namespace audio_internal
