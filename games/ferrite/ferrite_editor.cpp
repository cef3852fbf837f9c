/*
 * Handles the editor's keys and flight. A key press either adds to one axis of game.flyInput or
 * creates or changes level records, and its release takes back what the press added. flyEditor
 * moves the camera by that input each tick. New records are appended at the eye, each with its
 * index equal to the list size. Keys that act on targets look up each list's own target index
 * separately, so one key can change a cube, node, item and gate at once.
 */
#include "games/ferrite/ferrite_editor.h"

#include "games/ferrite/ferrite.h"

namespace {

template <typename List>
int32_t nextIndex(const List& list) {
    return static_cast<int32_t>(list.size());
}

template <typename List>
auto* targeted(List& list, int32_t index) {
    // Null for a negative target index or one past the end of the list, so the callers below
    // simply skip that list.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

// 0.5 units away from the eye along the line to p, or toward it with Shift.
void moveAlongSight(Vec3& p, const Ferrite& game) {
    const Vec3 d = normalize3(p - game.camera.position);
    // d points from the eye to p, so adding it moves p away and subtracting brings it closer.
    p = game.shiftHeld ? p - d * kMoveStep : p + d * kMoveStep;
}

// The flight axis a key drives and its sign on press; 0 for other keys.
float* flightAxis(Ferrite& game, int32_t key, float& sign) {
    switch (key) {
        case 'w': sign = 1; return &game.flyInput.x;
        case 's': sign = -1; return &game.flyInput.x;
        case 'd': sign = 1; return &game.flyInput.y;
        case 'a': sign = -1; return &game.flyInput.y;
        case 'e': sign = 1; return &game.flyInput.z;
        case 'q': sign = -1; return &game.flyInput.z;
        default: return nullptr;
    }
}

}  // namespace

void editorKeyDown(Ferrite& game, int32_t key) {
    float sign = 0;
    if (float* axis = flightAxis(game, key, sign)) {
        *axis += sign;
        return;
    }
    Level& level = game.level;
    const Vec3 eye = game.camera.position;
    LevelCube* cube = targeted(level.cubes, game.targetCube);
    switch (key) {
        case '1':
        case '2':
        case '3':
            // Keys '1' to '3' give kinds 0 to 2.
            level.cubes.emplace_back(nextIndex(level.cubes), key - '1', eye, kNewCubeHalfSize, game.mathFrames);
            break;
        case '4': level.nodes.emplace_back(nextIndex(level.nodes), 0, eye, std::string()); break;
        case '5': level.items.emplace_back(nextIndex(level.items), kItemCrystal, eye); break;
        case '6': level.gates.emplace_back(nextIndex(level.gates), kGateGreen, eye, game.camera.direction); break;
        case 'o':
            // Shrinking stops at one step: 1.0 becomes 0.5, and then 0.5 is not above 0.5, so it
            // stays.
            if (cube && cube->halfSize > kResizeStep) cube->halfSize -= kResizeStep;
            break;
        case 'p':
            if (cube) cube->halfSize += kResizeStep;
            break;
        case 't':
            // The kind cycles 0, 1, 2, 0; the face frames drawn at creation stay as they were.
            if (cube) cube->kind = (cube->kind + 1) % kCubeKindCount;
            if (LevelItem* item = targeted(level.items, game.targetItem)) item->type = (item->type + 1) % kItemTypeCount;
            if (LevelGate* gate = targeted(level.gates, game.targetGate)) gate->type = (gate->type + 1) % kGateTypeCount;
            break;
        case 'm':
            if (cube) moveAlongSight(cube->position, game);
            if (LevelNode* node = targeted(level.nodes, game.targetNode)) moveAlongSight(node->position, game);
            if (LevelItem* item = targeted(level.items, game.targetItem)) moveAlongSight(item->position, game);
            if (LevelGate* gate = targeted(level.gates, game.targetGate)) moveAlongSight(gate->centre, game);
            break;
        default: break;
    }
}

void editorKeyUp(Ferrite& game, int32_t key) {
    float sign = 0;
    if (float* axis = flightAxis(game, key, sign)) *axis -= sign;
}

void flyEditor(Ferrite& game) {
    Camera& c = game.camera;
    const float s = game.shiftHeld ? kFastFlySpeed : kFlySpeed;
    c.position = c.position + c.direction * (s * game.flyInput.x);
    // cross(direction, up) is the sideways axis driven by d and a.
    c.position = c.position + cross(c.direction, c.up) * (s * game.flyInput.y);
    c.position = c.position + c.up * (s * game.flyInput.z);
}
