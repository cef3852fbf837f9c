// The pieces asset sets are put together from.
#pragma once
#include "tools/assetgen/asset.h"

namespace assetgen {

AssetList engineModels();    // every name of the engine's model table
AssetList engineTextures();  // every set of the engine's texture table
AssetList engineSamples();   // every name of the engine's sample table
AssetList ferriteAssets();   // ferrite's sphere, math boards, bass notes and first level

}  // namespace assetgen
