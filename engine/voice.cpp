// Placeholder until voices land.
#include "voice.h"

// All twelve entries stay zero.
float noteFrequencies[12] = {};

// Leaves the voice untouched; renderVoice always returns a silent frame.
void startVoice(Voice&, int32_t, bool, float, float, float, bool, float, float, float, uint32_t,
                uint32_t, uint32_t, uint32_t, int8_t, int8_t) {}
StereoFrame renderVoice(Voice&) { return {}; }
