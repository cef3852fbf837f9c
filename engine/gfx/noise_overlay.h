// Film-grain overlay: a 64 x 64 texture of random greys refilled every frame while a game
// runs, laid over the screen with a brightness its caller gives (the frame passes the
// output's loudness, engine/frame/noise_overlay.h).
#pragma once
#include <array>
#include <cstdint>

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
// Whether drawNoiseOverlayAt draws anything: a mode other than off, and the texture made.
bool noiseOverlayShown();
// In a pixel projection (setOrtho2D): the overlay over the whole screen at a level L.
void drawNoiseOverlayAt(float level);
// A game adds one repeat across or up the screen (the Skerry game, as it grows).
void growNoiseTiling();
// shutdownEngine.
void freeNoiseBuffer();

// The overlay colour (r, g, b, a) of a mode at level L.
std::array<float, 4> overlayColour(int32_t mode, float level);
// The texel bytes (empty until createNoiseTexture).
const uint8_t* noiseTexels();
// Overlay mode, tiling and the texture back to their start (tests).
void resetNoiseOverlay();
