#include "engine/frame/noise_overlay.h"

void drawNoiseOverlay() {
    // The level is read only for an overlay that shows: reading it takes the audio lock.
    if (noiseOverlayShown()) drawNoiseOverlayAt(noiseLevel());
}
