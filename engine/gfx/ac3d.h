// AC3D text models: the file read into objects, and the grouping of their surfaces into
// GL primitives. No GL here, so both run without a window.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/vec.h"

struct ModelObject {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;  // one per vertex: normalised sum of its faces' normals
    std::vector<std::vector<int32_t>> surfaces;  // vertex indices, at least three each
};

// Models are outside input: files, vertices and surfaces beyond these (tens of times what
// the largest model needs) are refused rather than read, so a damaged or hostile file
// costs little time and memory.
constexpr size_t kMaxAc3dFileBytes = 512u << 10;
constexpr size_t kMaxAc3dVertices = 16384;  // in all objects of a model together
constexpr size_t kMaxAc3dSurfaces = 16384;

// Reads an AC3D text into objects (the hierarchy flattened, in file order). Returns false,
// with no objects, when the header is rejected or the model is beyond the caps above. Bad
// data never reads past the text: a surface with fewer than three references or one
// beyond its object's vertices is dropped, and the first token that is not a number where
// a number belongs ends the text, as the end of the file does.
bool parseAc3d(const std::string& text, std::vector<ModelObject>& objects);
// The same for a file; false when it cannot be read or parseAc3d refuses it.
bool readAc3dFile(const std::string& path, std::vector<ModelObject>& objects);

enum class PrimitiveKind { Triangles, Quads, Polygon };

// One glBegin/glEnd block: the surfaces it draws as (object index, surface index).
struct PrimitiveBatch {
    PrimitiveKind kind;
    std::vector<std::pair<int32_t, int32_t>> surfaces;
};

// Runs of consecutive triangles, or of consecutive quads, share one block even across
// objects; every larger polygon gets its own.
std::vector<PrimitiveBatch> batchSurfaces(const std::vector<ModelObject>& objects);
