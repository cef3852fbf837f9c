/*
 * Makes GL display lists for models, compiled either from parsed AC3D objects or from the calls a
 * builder function makes, and caches them by the ids of videoSettings.modelTable. useModels brings
 * the cache in line with a game's list: it creates entries that are missing and deletes cached
 * ones that are not listed. drawModel replays a cached list. setModelBuilder only edits the table
 * row, so a new builder takes effect only when useModels next loads an id that is not cached.
 */
#include "engine/gfx/models.h"

#include <GL/glew.h>

#include <string>

#include "engine/base/paths.h"
#include "engine/gfx/video_profile.h"

// A slot is null until its id is loaded, and useModels resizes the vector to the table on every
// call.
std::vector<std::unique_ptr<Model>> modelCache;

namespace {

// Polygon, and any value outside the enum, reaches the GL_POLYGON return.
GLenum glMode(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Triangles: return GL_TRIANGLES;
        case PrimitiveKind::Quads: return GL_QUADS;
        case PrimitiveKind::Polygon: break;
    }
    return GL_POLYGON;
}

// Records whatever GL calls the builder makes into a new list. An empty builder or a failed
// glGenLists leaves displayList 0, which drawModel skips.
Model buildModel(const std::function<void()>& builder) {
    Model model;
    if (!builder) return model;
    model.displayList = glGenLists(1);
    if (model.displayList == 0) return model;
    glNewList(model.displayList, GL_COMPILE);
    builder();
    glEndList();
    return model;
}

}  // namespace

// batchSurfaces groups the surfaces by primitive kind, so each group needs one glBegin/glEnd pair.
// Each surface index picks both the normal and the vertex from its own object.
uint32_t compileModel(const std::vector<ModelObject>& objects) {
    GLuint list = glGenLists(1);
    if (list == 0) return 0;
    glNewList(list, GL_COMPILE);
    for (const PrimitiveBatch& batch : batchSurfaces(objects)) {
        glBegin(glMode(batch.kind));
        for (auto [o, s] : batch.surfaces) {
            const ModelObject& object = objects[o];
            for (int32_t index : object.surfaces[s]) {
                const Vec3 n = object.normals[index], v = object.vertices[index];
                glNormal3f(n.x, n.y, n.z);
                glVertex3f(v.x, v.y, v.z);
            }
        }
        glEnd();
    }
    glEndList();
    return list;
}

Model loadAc3dModel(const char* name) {
    Model model;
    // If the file cannot be read, the model keeps displayList 0 and no objects.
    if (!readAc3dFile(assetPath("dat/models/" + std::string(name) + ".ac"), model.objects))
        return model;
    model.displayList = compileModel(model.objects);
    return model;
}

void deleteModel(Model& model) {
    if (model.displayList != 0) glDeleteLists(model.displayList, 1);
    model.displayList = 0;
    model.objects.clear();
}

void useModels(IdList ids) {
    const auto& table = videoSettings.modelTable;
    const int32_t end = static_cast<int32_t>(table.size());
    modelCache.resize(table.size());
    // A slot starts marked for deletion only if it holds a model; listing its id clears the mark.
    std::vector<bool> unlisted(modelCache.size());
    for (size_t id = 0; id < modelCache.size(); ++id) unlisted[id] = modelCache[id] != nullptr;
    for (const int32_t id : ids) {
        if (id < 0 || id >= end) continue;
        unlisted[id] = false;
        // A duplicate id finds its slot already filled and loads nothing more.
        if (modelCache[id]) continue;
        const ModelInfo& row = table[id];
        // A row with an empty name is built by its builder; a named row is read from its file.
        modelCache[id] = std::make_unique<Model>(
            row.name.empty() ? buildModel(row.builder) : loadAc3dModel(row.name.c_str()));
    }
    // Only models that were cached before this call and not listed now are freed here.
    for (size_t id = 0; id < modelCache.size(); ++id) {
        if (!unlisted[id]) continue;
        deleteModel(*modelCache[id]);
        modelCache[id].reset();
    }
}

void setModelBuilder(int32_t id, std::function<void()> builder) {
    auto& table = videoSettings.modelTable;
    if (id < 0 || id >= static_cast<int32_t>(table.size())) return;
    table[id].name.clear();
    table[id].builder = std::move(builder);
}

void drawModel(int32_t id) {
    // Ids outside the cache and empty slots are ignored, as is a model whose list is 0.
    if (id < 0 || id >= static_cast<int32_t>(modelCache.size()) || !modelCache[id]) return;
    if (modelCache[id]->displayList != 0) glCallList(modelCache[id]->displayList);
}

// Emits each face's normal once and then its four corners, as one GL_QUADS batch, so it can serve
// as a row builder.
void buildUnitCube() {
    struct Face {
        float normal[3];
        float corners[4][3];
    };
    static const Face faces[6] = {
        {{-1, 0, 0}, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}},
        {{0, -1, 0}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}},
        {{0, 0, -1}, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}},
        {{1, 0, 0}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}},
        {{0, 1, 0}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}},
        {{0, 0, 1}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}},
    };
    glBegin(GL_QUADS);
    for (const Face& f : faces) {
        glNormal3fv(f.normal);
        for (const auto& c : f.corners) glVertex3fv(c);
    }
    glEnd();
}
