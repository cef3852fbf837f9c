// One playing note or sample, and the synthesized instruments.
#pragma once
#include <cstdint>

#include "vec.h"

// One left and right sample pair; the default is silence.
struct StereoFrame {
    int16_t left = 0, right = 0;
};

// useSamples keeps a bank sample loaded while any active voice's instrument refers to it, in
// voices or overflowVoices.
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

extern float noteFrequencies[12];

void startVoice(Voice& v, int32_t instrument, bool quantise, float frequency, float volume,
                float echoSend, bool nonPositional, float x, float y, float z, uint32_t attack,
                uint32_t hold, uint32_t release, uint32_t delay, int8_t note, int8_t octave);
StereoFrame renderVoice(Voice& v);
