/*
 * Keeps one model cache slot and one texture cache slot per entry of the profile's tables, and
 * deletes every cached entry before clearing.
 */
#include "asset_caches.h"

#include "models.h"
#include "profile.h"
#include "textures.h"

void resetAssetCaches() {
    // Freed first, so every slot starts empty.
    freeAssetCaches();
    modelCache.resize(profile.modelTable.size());
    textureCache.resize(profile.textureTable.size());
}

void freeAssetCaches() {
    for (auto& model : modelCache)
        if (model) deleteModel(*model);
    modelCache.clear();
    for (auto& set : textureCache)
        if (set) deleteTextureSet(*set);
    textureCache.clear();
}
