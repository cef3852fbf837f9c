// One playing note or sample, and the synthesized instruments. Every frame operation
// truncates its products and keeps the low 16 bits: loud sums wrap around rather than
// saturate, which is part of the sound.
#pragma once
#include <cstdint>

#include "engine/core/vec.h"

struct StereoFrame {
    int16_t left = 0, right = 0;
};

struct Voice {
    bool active = false;
    uint32_t renderedFrames = 0;
    uint32_t delay = 0, attack = 0, hold = 0, release = 0;
    float frequency = 0, volume = 0, echoSend = 0, time = 0, panFrom = 0, panTo = 0;
    int32_t instrument = 0;
    Vec3 position;
    bool nonPositional = true;
    int8_t note = 0;
    int8_t octave = 0;
};

constexpr int32_t kOutputRate = 44100;
// Frames between two pan samples of a voice; the pan is interpolated in between.
constexpr uint32_t kPanBlock = 2048;
// Instrument numbers from here on play a bank sample.
constexpr int32_t kFirstSampleInstrument = 14;
// The first key sample and the first bass sample (one per pitch class).
constexpr int32_t kFirstKeySample = 53;
constexpr int32_t kFirstBassSample = 65;

// Pitch classes 0..11 (or fewer in a program with a shorter pitch table).
extern float noteFrequencies[12];

void startVoice(Voice& v, int32_t instrument, bool quantise, float frequency, float volume,
                float echoSend, bool nonPositional, float x, float y, float z, uint32_t attack,
                uint32_t hold, uint32_t release, uint32_t delay, int8_t note, int8_t octave);
// The voice's next frame against the current listener; advances its time by one frame.
StereoFrame renderVoice(Voice& v);

float voiceEnvelope(const Voice& v);
float voiceDistanceGain(const Voice& v);
float voicePanAngle(const Voice& v);

// trunc(x) in the low 16 bits; NaN and values beyond the 32-bit range give 0, as the
// hardware conversion does.
inline int16_t truncWrap(float x) {
    // A select rather than a branch, so loops over frames vectorise.
    const bool inRange = (x > -2147483648.0f) & (x < 2147483648.0f);
    const int32_t i = static_cast<int32_t>(inRange ? x : 0.0f);
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(i)));
}
inline int16_t wrapAdd(int16_t a, int16_t b) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(a) + static_cast<uint16_t>(b)));
}
inline StereoFrame addFrames(StereoFrame a, StereoFrame b) {
    return {wrapAdd(a.left, b.left), wrapAdd(a.right, b.right)};
}
inline StereoFrame scaleFrame(StereoFrame f, float gain) {
    return {truncWrap(f.left * gain), truncWrap(f.right * gain)};
}
StereoFrame clipFrame(StereoFrame f);
StereoFrame panFrame(StereoFrame& f, float pan);

inline bool isSampleInstrument(int32_t instrument) { return instrument >= kFirstSampleInstrument; }
