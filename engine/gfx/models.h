// The model cache: each model one GL display list, compiled from an AC3D file under
// dat/models/ or from a builder function. A game names the models it needs when it starts.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/id_list.h"
#include "engine/gfx/ac3d.h"

struct Model {
    uint32_t displayList = 0;            // 0 for a missing or rejected file: draws nothing
    std::vector<ModelObject> objects;  // empty for built models
};

// One slot per row of videoSettings.modelTable, indexed by model id.
extern std::vector<std::unique_ptr<Model>> modelCache;

// Loads the listed models that are not cached and frees every other cached model. Ids
// outside the table are ignored. Main thread, usually from a game's constructor.
void useModels(IdList ids);
// Reads "dat/models/<name>.ac" and compiles its display list.
Model loadAc3dModel(const char* name);
// Compiles the display list of parsed objects (0 when there is nothing to draw).
uint32_t compileModel(const std::vector<ModelObject>& objects);
// Deletes the model's display list and objects.
void deleteModel(Model& model);
// The builder of the unit cube [0, 1]^3.
void buildUnitCube();
// Lets program code supply the builder of a table row (the album's dart and slab).
void setModelBuilder(int32_t id, std::function<void()> builder);
// Calls the display list of a cached model; nothing when the slot is empty.
void drawModel(int32_t id);
