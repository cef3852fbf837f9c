// The model and texture caches as a whole.
#pragma once

// Empty slots for every model and texture set (start-up).
void resetAssetCaches();
// Deletes every cached model and texture set (shutdown).
void freeAssetCaches();
