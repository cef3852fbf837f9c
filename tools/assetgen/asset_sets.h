// Named sets of assets: what one program's dat/ holds. Sets share their pieces; a program
// with sounds or pictures of its own gets a set that adds its own list to shared ones.
#pragma once
#include <string>
#include <vector>

#include "tools/assetgen/asset.h"

namespace assetgen {

struct AssetSet {
    std::string name;
    std::string description;
    std::vector<AssetList (*)()> pieces;
};

const std::vector<AssetSet>& assetSets();
// The assets of the named set, or nothing when there is no such set.
const AssetSet* findAssetSet(const std::string& name);
AssetList collect(const AssetSet& set);

}  // namespace assetgen
