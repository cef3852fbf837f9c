// skerry's picture: its own frame start, camera and light, its noise pattern laid over the
// arena by scene, the shared Skerry world drawing in its style, and the title card over
// the title scene. Main thread.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "games/skerry/skerry_game.h"

namespace skerry {

constexpr int kNoiseSide = 64;
using NoiseTexels = std::array<uint8_t, kNoiseSide * kNoiseSide>;

// Start-up, after the window: fog for the whole run, the models and ring textures kept
// until exit (the profile's afterVideo hook).
void prepareSkerryGl();

// The noise pattern of a tick count in a scene: a moving interference figure that the
// jitter scrambles. `jitter` is called once for the frame and once per texel (the engine's
// glitchJitter in the program); the texel noise comes from the runtime's rand.
void fillNoise(NoiseTexels& texels, uint32_t tickCount, int32_t scene, const std::function<float()>& jitter);
// The texels the program lays over the screen, refilled once per loop while the window
// has focus.
NoiseTexels& noiseTexels();
// The overlay's grey level in a scene for an output loudness level L (0.12 in silence).
float overlayLevel(int32_t scene, float level);

// Starts a frame: matrices reset, blending on, colour and depth cleared, or only depth in
// the last scene so that everything leaves trails.
void startFrame(int32_t scene);
// The whole frame of a game after startFrame.
void drawGame(const Game& game);

}  // namespace skerry
