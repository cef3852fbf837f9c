/*
 * Defines the item and gate type tables and the record constructors. A new cube draws each of its
 * six face frames from rng in the range 0 to mathFrames - 1.
 */
#include "games/ferrite/level.h"

#include <utility>

#include "engine/base/rng.h"

const ItemType ITEM_TYPES[kItemTypeCount] = {
    {"Transportation Module", 0, 0},
    {"Energy Crystal", kNoOwnedSlot, 5},
    {"Red Key", 1, 0},
    {"Green Key", 2, 0},
    {"Blue Key", 3, 0},
};

const GateType GATE_TYPES[kGateTypeCount] = {
    {3.0f, false, ""},
    {3.0f, false, ""},
    {3.0f, false, ""},
    {4.0f, true, "Teleporter (20)"},
};

LevelCube::LevelCube(int32_t index, int32_t kind, Vec3 position, float halfSize, int32_t mathFrames)
    : position(position), index(index), kind(kind), halfSize(halfSize) {
    // With no frames, faceFrames keeps its all-zero default and rng is not called at all.
    if (mathFrames <= 0) return;
    for (int32_t& frame : faceFrames) frame = static_cast<int32_t>(rng() % static_cast<uint32_t>(mathFrames));
}

LevelNode::LevelNode(int32_t index, int32_t value, Vec3 position, std::string word)
    : position(position), index(index), value(value), word(std::move(word)) {}

LevelItem::LevelItem(int32_t index, int32_t type, Vec3 position) : position(position), index(index), type(type) {}

LevelGate::LevelGate(int32_t index, int32_t type, Vec3 centre, Vec3 facing)
    : centre(centre), facing(facing), index(index), type(type) {}
