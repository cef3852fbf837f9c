/*
 * Sizes the model and texture caches to the profile's tables, freeing every held entry first;
 * empty slots are skipped when freeing.
 */
#include "engine/gfx/asset_caches.h"

#include "engine/gfx/video_profile.h"
#include "engine/gfx/models.h"
#include "engine/gfx/textures.h"

void resetAssetCaches() {
    freeAssetCaches();
    modelCache.resize(videoSettings.modelTable.size());
    textureCache.resize(videoSettings.textureTable.size());
}

void freeAssetCaches() {
    for (auto& model : modelCache)
        if (model) deleteModel(*model);
    modelCache.clear();
    for (auto& set : textureCache)
        if (set) deleteTextureSet(*set);
    textureCache.clear();
}
