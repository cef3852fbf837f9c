#include "mixer.h"

const MixPreset menuMixPreset{{0.1f, 0.15f, 0.15f, 0.1f, 0.15f, 0.15f, 0.1f, 0.15f, 0.15f}};
const MixPreset* mixTarget = nullptr;

void initAudio() {}
void shutdownAudio() {}
