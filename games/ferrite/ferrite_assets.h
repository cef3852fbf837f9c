// What ferrite loads: one model, one texture set and the bass samples of its scale, all
// once after start-up and kept for the whole run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/frame/engine_profile.h"  // ModelInfo, TextureInfo

// Ids in ferrite's own tables.
constexpr int32_t kSphereModel = 0;  // "sphere_s": the nodes
constexpr int32_t kMathTexture = 0;  // "math", 20 JPEG frames: the faces of kind-1 cubes
constexpr int32_t kMathFrameCount = 20;

std::vector<ModelInfo> ferriteModelTable();
std::vector<TextureInfo> ferriteTextureTable();
// The album's sample table, of which ferrite plays only the basses below.
std::vector<std::string> ferriteSampleNames();
// "bass1", "bass3", "bass4", "bass7", "bass8", "bassA", "bassB": the notes of the scale.
extern const int32_t kFerriteSamples[7];

// The samples, the model and the texture set: main, after initEngine.
void loadFerriteAssets();
