// Placeholder interface until the mixer lands.
#pragma once

struct MixPreset {
    float level[9];
};
extern const MixPreset* mixTarget;
extern const MixPreset menuMixPreset;

void initAudio();
void shutdownAudio();
