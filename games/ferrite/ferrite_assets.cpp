/*
 * Supplies ferrite's model, texture and sample tables to the engine profile, and in
 * loadFerriteAssets asks the engine to load the chosen samples, the sphere model and the math
 * texture set by their table ids.
 */
#include "games/ferrite/ferrite_assets.h"

#include "shared/sample_table/album_samples.h"
#include "engine/audio/audio.h"
#include "engine/gfx/gfx.h"

const int32_t kFerriteSamples[7] = {66, 68, 69, 72, 73, 75, 76};

std::vector<ModelInfo> ferriteModelTable() { return {{"sphere_s", {}}}; }

std::vector<TextureInfo> ferriteTextureTable() { return {{"math", kMathFrameCount, kJpegFormat}}; }

std::vector<std::string> ferriteSampleNames() { return albumSampleNames(); }

void loadFerriteAssets() {
    useSamples(kFerriteSamples);
    useModels({kSphereModel});
    useTextures({kMathTexture});
}
