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
};

using AssetList = std::vector<Asset>;

}  // namespace assetgen
