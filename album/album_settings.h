// What the album programs (quillorn and the single-game builds) set of the engine: the
// caption, the six-entry menu with play-through, and the asset tables every album game
// names its models, texture sets and samples from.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/frame/engine_profile.h"
#include "shared/sample_table/album_samples.h"  // albumSampleNames, kAlbumSampleCount

// The album's engine settings; the launcher adds its hooks (album/launcher.h).
EngineSettings albumSettings();

// 18 model rows; rows 15 and 16 (the dart and the slab) are built by album code, which
// registers their builders (setModelBuilder), so they stay empty until it does.
std::vector<ModelInfo> albumModelTable();
// 7 texture rows.
std::vector<TextureInfo> albumTextureTable();
