// Film-grain overlay: a 64 x 64 texture of random greys refilled every frame while a game
// runs, laid over the screen with a brightness that follows the loudness of the output.
#pragma once
#include <GL/glew.h>

#include <array>
#include <cstdint>

struct StereoFrame;

// The look the running game chose: 1 white translucent by the level, 2 frozen grain,
// 3 no overlay, 7 tinted, anything else opaque grey of the level.
extern int32_t overlayMode;
// How many times the texture repeats across the width and up the height.
extern float noiseTilingX, noiseTilingY;
extern GLuint noiseTexture;
constexpr int kNoiseSide = 64;

void createNoiseTexture();
void updateNoiseTexture();
void drawNoiseOverlay();
void growNoiseTiling();
void freeNoiseBuffer();

// The level L of a run of output frames: 0.12 for silence, about 1.72 at full scale.
float noiseLevelOf(const StereoFrame* frames, int count);
// L of the scope ring, read under the audio lock.
float noiseLevel();
// The overlay colour (r, g, b, a) of a mode at level L.
std::array<float, 4> overlayColour(int32_t mode, float level);
// The texel bytes (empty until createNoiseTexture).
const uint8_t* noiseTexels();
// Overlay mode, tiling and the texture back to their start (tests).
void resetNoiseOverlay();
