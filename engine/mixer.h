// Placeholder interface until the mixer lands: voice pool, mixer, delay line, listener.
#pragma once
#include <atomic>
#include <cstdint>

#include "voice.h"

struct MixPreset {
    float level[9];
};
extern const MixPreset* mixTarget;
extern const MixPreset menuMixPreset;

constexpr int kScopeLength = 5000;
// The last output frames; read by the main thread under the audio lock.
extern StereoFrame scopeRing[kScopeLength];
extern int32_t scopeIndex;
extern std::atomic<uint32_t> musicClock;

void initAudio();
void shutdownAudio();
void playNote(int32_t instrument, bool quantise, float frequency, float volume, float echoSend,
              bool nonPositional, float x, float y, float z, uint32_t attack, uint32_t hold,
              uint32_t release, uint32_t delay, int8_t note, int8_t octave);
