// Placeholder until the noise overlay lands.
#include "noise.h"

int32_t overlayMode = 0;
float noiseTilingX = 0, noiseTilingY = 0;

void createNoiseTexture() {}
void updateNoiseTexture() {}
void drawNoiseOverlay() {}
void growNoiseTiling() {}
void freeNoiseBuffer() {}
