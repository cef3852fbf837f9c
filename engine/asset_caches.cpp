// Placeholder until models and textures land.
#include "asset_caches.h"

void resetAssetCaches() {}
void freeAssetCaches() {}
