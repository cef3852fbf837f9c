// The film-grain overlay as a game uses it: gfx's overlay, drawn at the loudness of the
// output, which only the frame sees beside the drawing.
#pragma once
#include "engine/audio/loudness.h"     // noiseLevelOf, noiseLevel
#include "engine/gfx/noise_overlay.h"  // the texture, its modes and colours

// A game's draw, in a pixel projection (setOrtho2D): the overlay over the whole screen.
void drawNoiseOverlay();
