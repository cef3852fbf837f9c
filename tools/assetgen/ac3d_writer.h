// Writes a mesh as an AC3D text model: one poly object, one material, smooth surfaces.
#pragma once
#include <string>

#include "tools/assetgen/asset.h"
#include "tools/assetgen/mesh.h"

namespace assetgen {

struct Colour3 {
    double r, g, b;
};

// name: a single token (no spaces or quotes), used for the object and its material.
Bytes writeAc3d(const std::string& name, const Mesh& mesh, Colour3 colour);

}  // namespace assetgen
