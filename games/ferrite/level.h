// The records a Ferrite level is made of (floating cubes, nodes to stand on, items to
// pick up, gates) and the two tables that give item and gate types their meaning. Every
// record knows its position in its own list as `index`, which always equals that
// position: the reader and the editor both append, and nothing removes a record.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/vec.h"

constexpr int32_t kCubeKindCount = 3;  // 0 dark, 1 "math" faces, 2 noise faces
constexpr int32_t kItemTypeCount = 5;
constexpr int32_t kGateTypeCount = 4;

// Item types; ownedSlot indexes Ferrite's `owned`, kNoOwnedSlot for none.
enum ItemTypeId : int32_t {
    kItemModule = 0,  // the Transportation Module: walking needs it
    kItemCrystal = 1,
    kItemRedKey = 2,
    kItemGreenKey = 3,
    kItemBlueKey = 4,
};
constexpr int32_t kNoOwnedSlot = 4;

struct ItemType {
    const char* name;
    int32_t ownedSlot;
    int32_t energy;  // added when taken
};
extern const ItemType ITEM_TYPES[kItemTypeCount];

enum GateTypeId : int32_t {
    kGateRed = 0,  // doors 0..2 open with the key of their colour (owned[type + 1])
    kGateGreen = 1,
    kGateBlue = 2,
    kGateTeleporter = 3,
};

struct GateType {
    float halfSize;  // half the square's diagonal
    bool isTeleporter;
    const char* label;  // shown on the targeted teleporter
};
extern const GateType GATE_TYPES[kGateTypeCount];

struct LevelCube {
    // mathFrames is the frame count of the "math" texture set: each face draws its frame
    // from rng when the cube is made (every load anew; frames are not stored), all 0 when
    // the set has no frames.
    LevelCube(int32_t index, int32_t kind, Vec3 position, float halfSize, int32_t mathFrames);

    Vec3 position;
    int32_t index;
    int32_t kind;
    std::array<int32_t, 6> faceFrames{};  // faces -Z, +Z, -Y, +Y, -X, +X
    float halfSize;
};

struct LevelNode {
    LevelNode(int32_t index, int32_t value, Vec3 position, std::string word);

    Vec3 position;  // where the eye stands on it
    int32_t index;
    int32_t value;  // kept for the file; nothing else reads it
    std::string word;  // its label; empty for the nodes the editor adds
};

struct LevelItem {
    LevelItem(int32_t index, int32_t type, Vec3 position);

    Vec3 position;
    Vec3 direction{0, 0, 1};  // the drawing turns +Z toward it
    int32_t index;
    int32_t type;
    float scale = 1;  // shrinks once taken
    bool taken = false;
    bool gone = false;  // shrunk to nothing: no longer drawn

    const ItemType& info() const { return ITEM_TYPES[type]; }
};

struct LevelGate {
    LevelGate(int32_t index, int32_t type, Vec3 centre, Vec3 facing);

    Vec3 centre;
    Vec3 facing;  // the normal of the square's plane
    int32_t index;
    int32_t type;

    const GateType& info() const { return GATE_TYPES[type]; }
    // A door (not the teleporter) whose key is among the owned slots.
    bool isOpenDoor(const bool owned[4]) const { return type < kGateTeleporter && owned[type + 1]; }
};

// The four lists, in file order.
struct Level {
    std::vector<LevelCube> cubes;
    std::vector<LevelNode> nodes;
    std::vector<LevelItem> items;
    std::vector<LevelGate> gates;

    size_t recordCount() const { return cubes.size() + nodes.size() + items.size() + gates.size(); }
};
