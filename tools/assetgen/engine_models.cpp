/*
 * Lists one AC3D model asset for each row of a fixed table of name, mesh builder and colour,
 * written to dat/models/<name>.ac. Each make lambda copies its row, so a mesh is built and encoded
 * only when that asset's make is called, not when the list is made.
 */
#include "tools/assetgen/ac3d_writer.h"
#include "tools/assetgen/asset_lists.h"
#include "tools/assetgen/model_meshes.h"

namespace assetgen {

AssetList engineModels() {
    struct Row {
        const char* name;
        Mesh (*build)();
        Colour3 colour;
    };
    static const Row rows[] = {
        {"sphere", sphereModel, {0.8, 0.8, 0.8}},
        {"sphere_s", smallSphereModel, {1, 1, 1}},
        {"boat", boatModel, {0.55, 0.35, 0.2}},
        {"oar", oarModel, {0.7, 0.55, 0.35}},
        {"edge", edgeModel, {0.6, 0.6, 0.6}},
        {"box", boxModel, {0.5, 0.5, 0.5}},
        {"lighthouse", lighthouseModel, {0.9, 0.9, 0.85}},
        {"dl_head", headCreature, {0.8, 0.7, 0.6}},
        {"dl_glob", globCreature, {0.6, 0.8, 0.6}},
        {"dl_fish", fishCreature, {0.6, 0.7, 0.9}},
        {"dl_flower", flowerCreature, {0.9, 0.6, 0.8}},
        {"spikes", spikesModel, {1, 1, 1}},
        {"mouse", mouseModel, {1, 1, 1}},
        {"cereal", cerealModel, {0.9, 0.75, 0.4}},
    };
    AssetList list;
    for (const Row& row : rows) {
        // The row name is both part of the file path and the model name given to writeAc3d, which
        // throws unless it is a single token.
        list.push_back({std::string("dat/models/") + row.name + ".ac",
                        [row] { return writeAc3d(row.name, row.build(), row.colour); }});
    }
    return list;
}

}  // namespace assetgen
