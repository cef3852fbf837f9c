// Film-grain overlay whose level follows the loudness of the output.
#pragma once
#include <cstdint>

extern int32_t overlayMode;
extern float noiseTilingX, noiseTilingY;

void createNoiseTexture();
void updateNoiseTexture();
void drawNoiseOverlay();
void growNoiseTiling();
void freeNoiseBuffer();
