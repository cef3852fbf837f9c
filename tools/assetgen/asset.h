// An asset is a file path under the output directory and the code that makes its bytes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

using Bytes = std::vector<uint8_t>;

struct Asset {
    std::string path;  // relative to the output directory, e.g. "dat/models/box.ac"
    std::function<Bytes()> make;
    // A file the player changes (ferrite's level): made only where there is none yet, so
    // a rebuild does not throw the player's edits away.
    bool keepExisting = false;
};

using AssetList = std::vector<Asset>;

}  // namespace assetgen
