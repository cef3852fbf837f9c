// ferrite's dat/: the node sphere, the "math" boards of its textured cubes, the bass notes
// of its scale, and the level it starts with.
#include <set>
#include <string>

#include "tools/assetgen/asset_lists.h"

namespace assetgen {

namespace {

// The first level: the Transportation Module lies under the start's crosshair; crystals
// for one teleport and more; each key behind or near a door of another colour; nine nodes,
// the teleporter's node 8 (beacon) the farthest.
const char kFirstLevel[] =
    "8\n"
    "1 3 -20 -20 -20\n"
    "0 2 10 -4 -12\n"
    "2 2.5 -8 6 -18\n"
    "1 1.5 -30 0 -2\n"
    "0 4 4 12 -30\n"
    "2 1.5 -18 -16 8\n"
    "1 2 12 -10 6\n"
    "0 1.5 -3 -14 -24\n"
    "9\n"
    "0 start 0 0 0\n"
    "1 ledge -12 -4 -14\n"
    "2 spire -22 -10 0\n"
    "3 hollow 6 -8 -20\n"
    "4 ridge -14 8 -28\n"
    "5 basin -4 -18 -8\n"
    "6 drift 14 2 -8\n"
    "7 vault -28 -20 -16\n"
    "8 beacon 20 -16 -30\n"
    "9\n"
    "0 -6 -6 -6\n"
    "1 -16 -6 -10\n"
    "1 -24 -14 2\n"
    "1 8 -12 -22\n"
    "1 -6 -20 -12\n"
    "1 16 4 -4\n"
    "2 -18 12 -30\n"
    "3 -30 -24 -14\n"
    "4 24 -18 -34\n"
    "4\n"
    "0 -25 -15 -8 -6 -10 -16\n"
    "1 13 -12 -25 14 -8 -10\n"
    "2 10 -2 -4 0 0 1\n"
    "3 5 5 8 1 1 1\n";

AssetList pick(AssetList all, const std::set<std::string>& paths) {
    AssetList chosen;
    for (Asset& a : all)
        if (paths.count(a.path)) chosen.push_back(std::move(a));
    return chosen;
}

}  // namespace

AssetList ferriteAssets() {
    AssetList list = pick(engineModels(), {"dat/models/sphere_s.ac"});
    std::set<std::string> frames;
    for (int i = 0; i < 20; ++i) frames.insert("dat/img/math" + std::to_string(i / 10) + std::to_string(i % 10) + ".jpg");
    for (Asset& a : pick(engineTextures(), frames)) list.push_back(std::move(a));
    std::set<std::string> basses;
    for (const char* name : {"bass1", "bass3", "bass4", "bass7", "bass8", "bassA", "bassB"})
        basses.insert(std::string("dat/samples/") + name + ".ogg");
    for (Asset& a : pick(engineSamples(), basses)) list.push_back(std::move(a));
    list.push_back({"dat/text/hfv.txt", [] { return Bytes(kFirstLevel, kFirstLevel + sizeof kFirstLevel - 1); }, true});
    return list;
}

}  // namespace assetgen
