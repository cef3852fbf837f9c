// The pictures of the engine's texture table.
#pragma once
#include "tools/assetgen/canvas.h"

namespace assetgen {

// Rings the Skerry game puts round its charge points (textures_rings.cpp), 128 x 128.
Canvas idleRingFrame(int frame, int frameCount);  // charging, loops
Canvas wandRing();                                // calm
Canvas waitRing();                                // armed: asks for a click

// Formula and diagram boards, 256 x 256 and opaque to the edges (textures_math.cpp).
Canvas mathBoard(int frame);

// Material swatches, 256 x 256, tiling (textures_materials.cpp).
Canvas materialSwatch(int frame);
int materialSwatchCount();

// Portraits with alpha, 128 x 128 (textures_portraits.cpp).
Canvas smestorpPortrait();
Canvas babyPortrait();

}  // namespace assetgen
