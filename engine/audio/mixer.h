// The voice pool, the mixer with its effect delay line, the scope ring and the music
// clock. The mixer renders from the engine's audio state alone; the device callback is a
// thin wrapper around it, so tests drive it without a sound card.
#pragma once
#include <atomic>
#include <cstdint>
#include <list>
#include <vector>

#include "engine/audio/voice.h"

// Three levels per delay-line tap (forward, double-speed, reverse): output, send, feedback.
struct MixPreset {
    float level[9];
};
// The preset mixLevels ease toward, or null: set by games (under the audio lock).
extern const MixPreset* mixTarget;
extern const MixPreset menuMixPreset;
// The levels in use.
extern MixPreset mixLevels;

constexpr int kScopeLength = 5000;
// The last output frames; read by the main thread under the audio lock.
extern StereoFrame scopeRing[kScopeLength];
extern int32_t scopeIndex;
// Output frames since the last reset.
extern std::atomic<uint32_t> musicClock;

// The fixed slots (the profile's count), then voices started while all were busy.
extern std::vector<Voice> voices;
extern std::list<Voice> overflowVoices;

extern std::vector<StereoFrame> delayLine;
extern int32_t forwardTap, doubleTap, reverseTap;

// Starts a voice in the first free slot, or on the overflow list. Takes the audio lock;
// starts nothing while the mixer is not running.
void playNote(int32_t instrument, bool quantise, float frequency, float volume, float echoSend,
              bool nonPositional, float x, float y, float z, uint32_t attack, uint32_t hold,
              uint32_t release, uint32_t delay, int8_t note, int8_t octave);

// Puts every piece of audio state to its start value and marks the mixer running, with
// no device: what tests and offline renderers start from.
void resetAudioState();
bool audioRunning();

// Renders frames of output, as the device callback does for one buffer: mixFrames for
// the frames, then the mix levels eased once. Takes the audio lock.
void renderAudio(StereoFrame* out, int frames);
void mixFrames(StereoFrame* out, int frames);
void easeMixLevels();

namespace audio_internal {
// Shared by resetAudioState and initAudio: everything but the running flag.
void prepareAudioState();
void setRunning(bool running);
void releaseAudioState();
}  // namespace audio_internal
