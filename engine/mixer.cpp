/*
 * Holds the mixer's shared state: no target preset, scope index 0 and a zeroed music clock. The
 * audio entry points take no action.
 */
#include "mixer.h"

const MixPreset menuMixPreset{{0.1f, 0.15f, 0.15f, 0.1f, 0.15f, 0.15f, 0.1f, 0.15f, 0.15f}};
const MixPreset* mixTarget = nullptr;
StereoFrame scopeRing[kScopeLength];
int32_t scopeIndex = 0;
std::atomic<uint32_t> musicClock{0};

void initAudio() {}
void shutdownAudio() {}
void playNote(int32_t, bool, float, float, float, bool, float, float, float, uint32_t, uint32_t,
              uint32_t, uint32_t, int8_t, int8_t) {}
