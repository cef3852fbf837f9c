// The meshes of the engine's model table.
#pragma once
#include "tools/assetgen/mesh.h"

namespace assetgen {

// Markers and cursor (models_markers.cpp).
Mesh sphereModel();       // radius 2, facets that read in wireframe
Mesh smallSphereModel();  // radius 0.25, drawn hundreds of times a frame
Mesh spikesModel();       // spiky ball, extent 0.25
Mesh cerealModel();       // a ring, extent 0.25
Mesh mouseModel();        // pointer, hotspot at the origin, in the x-y plane

// Props (models_props.cpp).
Mesh boxModel();
Mesh edgeModel();
Mesh boatModel();
Mesh oarModel();
Mesh lighthouseModel();

// DriftLoom creatures (models_creatures.cpp): centred, front along +z, low valence.
Mesh headCreature();
Mesh globCreature();
Mesh fishCreature();
Mesh flowerCreature();

}  // namespace assetgen
