// Local to the engine; games use engine/gfx/gfx.h.
// The model and texture caches as a whole.
#pragma once

// Empty slots for every row of the profile's model and texture tables (start-up); frees
// whatever the caches held.
void resetAssetCaches();
// Deletes every cached model and texture set and empties both caches (shutdown).
void freeAssetCaches();
