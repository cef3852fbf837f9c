// Film-grain overlay: a 64 x 64 texture of random greys refilled every frame while a game
// runs, laid over the screen with a brightness that follows the loudness of the output.
#pragma once
#include <array>
#include <cstdint>

struct StereoFrame;

// The look of the overlay.
enum OverlayMode : int32_t {
    kOverlayGrey = 0,    // opaque grey of the level (also every number not named here)
    kOverlayWhite = 1,   // white, translucent by the level
    kOverlayFrozen = 2,  // the same grain every frame, grey of the level
    kOverlayOff = 3,     // neither refreshed nor drawn
    kOverlayTinted = 7,  // colours that swing with the level
};
// The look the running game chose (an OverlayMode); set with setOverlayMode.
extern int32_t overlayMode;
// A game's constructor chooses its overlay; it stays until the next game chooses. Takes
// the audio lock.
void setOverlayMode(OverlayMode mode);
// How many times the texture repeats across the width and up the height.
extern float noiseTilingX, noiseTilingY;
extern uint32_t noiseTexture;
constexpr int kNoiseSide = 64;

// initEngine: the texture, black.
void createNoiseTexture();
// The main loop, each frame a game runs and the overlay is neither frozen nor off: fresh
// grain.
void updateNoiseTexture();
// A game's draw, in a pixel projection (setOrtho2D): the overlay over the whole screen.
void drawNoiseOverlay();
// A game adds one repeat across or up the screen (the Skerry game, as it grows).
void growNoiseTiling();
// shutdownEngine.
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
