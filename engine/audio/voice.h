// Local to the audio engine: one playing note or sample, and the synthesized instruments.
// Every frame operation truncates its products and keeps the low 16 bits: loud sums wrap
// around rather than saturate, which is part of the sound.
#pragma once
#include <cstdint>

#include "engine/audio/listener.h"
#include "engine/audio/note.h"
#include "engine/audio/stereo_frame.h"
#include "engine/base/vec.h"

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

// Frames between two pan samples of a voice; the pan is interpolated in between.
constexpr uint32_t kPanBlock = 2048;

void startVoice(Voice& v, int32_t instrument, bool quantise, float frequency, float volume,
                float echoSend, bool nonPositional, float x, float y, float z, uint32_t attack,
                uint32_t hold, uint32_t release, uint32_t delay, int8_t note, int8_t octave);
// The voice's next frame against the current listener; advances its time by one frame.
StereoFrame renderVoice(Voice& v);

float voiceEnvelope(const Voice& v);
float voiceDistanceGain(const Voice& v);
float voicePanAngle(const Voice& v);

// The same against a given listener; the block renderer shares them.
StereoFrame renderVoiceFor(Voice& v, const ListenerView& l);
float voiceDistanceGainFrom(const Voice& v, Vec3 listenerPosition);
float voicePanAngleFrom(const Voice& v, const ListenerView& l);
// At the start of each pan block (frame n of the voice) the pan moves on toward a fresh
// sample; in between it is interpolated.
void advancePan(Voice& v, uint32_t n, const ListenerView& l);
float panAt(const Voice& v, uint32_t n);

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

// The instrument numbers that play a sample of the bank: the profile's first sample id
// on. Audio thread and main thread; the profile does not change while the mixer runs.
bool isSampleInstrument(int32_t instrument);
// The instrument a note starts as: the profile's instrument mapping applied (the album's
// key and bass samples by note), any other instrument as it is.
int32_t mappedInstrument(int32_t instrument, int32_t note);
