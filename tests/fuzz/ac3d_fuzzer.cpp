// AC3D model texts: the parser takes anything, keeps its caps, and every surface it keeps
// refers to vertices that exist.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/gfx/ac3d.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ModelObject> objects;
    const bool accepted = parseAc3d(std::string(reinterpret_cast<const char*>(data), size), objects);
    size_t vertices = 0, surfaces = 0;
    for (const ModelObject& o : objects) {
        // Each kept object must carry exactly one normal per vertex, whatever the text declared.
        if (o.normals.size() != o.vertices.size()) std::abort();
        for (const auto& surface : o.surfaces) {
            if (surface.size() < 3) std::abort();
            for (int32_t index : surface) {
                // Surfaces need at least three indices, and each one must fall inside its own
                // object's vertex list.
                if (index < 0 || static_cast<size_t>(index) >= o.vertices.size()) std::abort();
            }
        }
        vertices += o.vertices.size();
        surfaces += o.surfaces.size();
    }
    // A refused text must leave no objects behind, and the totals summed over all objects must
    // stay within the parser's caps.
    if ((!accepted && !objects.empty()) || vertices > kMaxAc3dVertices || surfaces > kMaxAc3dSurfaces)
        std::abort();
    size_t batched = 0;
    // Batching must neither drop nor duplicate a surface: the surface counts of all batches add up
    // to exactly the kept surfaces.
    for (const PrimitiveBatch& b : batchSurfaces(objects)) batched += b.surfaces.size();
    if (batched != surfaces) std::abort();
    return 0;
}
