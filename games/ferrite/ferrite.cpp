/*
 * Runs the Ferrite game state. The constructor sets the scale, mix, fog and clear mode, builds the
 * backdrop, loads the level file and puts the camera on node 0; the destructor writes the level
 * back. Each tick, update fades taken items, runs pick to find the targets under the crosshair,
 * then flies the editor or walks. mouseDown acts on the target pick left set, checking gates
 * first, then nodes, then items.
 */
#include "games/ferrite/ferrite.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "shared/mouse_look/mouse_look.h"
#include "engine/audio/audio.h"
#include "engine/gfx/gfx.h"
#include "games/ferrite/ferrite_draw.h"
#include "games/ferrite/ferrite_editor.h"
#include "games/ferrite/ferrite_music.h"
#include "games/ferrite/ferrite_assets.h"
#include "games/ferrite/level_file.h"

const char* const kFerriteTitle = "Hollow Ferrite Vault";

namespace {

const int32_t kFerriteScale[] = {8, 10, 11, 13, 15, 16, 19};
// Forward tap, double-speed tap, reverse tap: output, send, feedback.
const MixPreset kFerriteMix{{0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f}};

}  // namespace

Ferrite::Ferrite() {
    showTitleCard(kFerriteTitle, 0, 0, 0, 1, 1, 1);
    setScale(kFerriteScale);
    setMixTarget(&kFerriteMix);
    disableFog();
    setClearMode(kClearAll);
    digits = makeBackgroundDigits(kBackgroundDigitCount);

    const TextureSet* math = textureSet(kMathTexture);
    // Zero when the texture set is absent; loadLevelFile receives it.
    mathFrames = math ? math->frameCount : 0;
    levelPath = assetPath(kLevelFile);
    LevelRead read = loadLevelFile(levelPath, mathFrames);
    level = std::move(read.level);
    // Decides, at destruction, whether the read file is kept aside before saving.
    levelComplete = read.complete;
    if (!read.complete) {
        std::fprintf(stderr, "ferrite: %s: %s; playing what was read, and the file will be kept aside\n",
                     levelPath.c_str(), read.problem.c_str());
    } else if (read.missing) {
        std::fprintf(stderr, "ferrite: %s: no level file; starting an empty level\n", levelPath.c_str());
    }

    currentNode = 0;
    // With no node 0 the camera keeps its default position.
    if (const LevelNode* start = current()) camera.position = start->position;
    camera.direction = normalize3({-1, -1, -1});
    camera.up = {0, 1, 0};
    targetNode = targetCube = targetItem = targetGate = -1;
    energy = 0;
    flyInput = {0, 0, 0};
    // One keyDown per press: the editor's flight keys count presses and releases.
    setKeyRepeat(0, 0);
    shiftHeld = editMode = false;
    beatCount = 0;
}

Ferrite::~Ferrite() {
    // A file that did not read completely holds more than the level played: it is kept
    // beside the new one, and the run's play and edits are saved all the same.
    const FileReplace saved = saveLevelFile(levelPath, level, !levelComplete);
    if (!saved.written) {
        std::fprintf(stderr, "ferrite: the level was not saved: %s\n", saved.problem.c_str());
    } else if (!saved.keptAs.empty()) {
        std::fprintf(stderr, "ferrite: the level is saved; the file it was read from is kept as %s\n",
                     saved.keptAs.c_str());
    }
}

const LevelNode* Ferrite::current() const {
    // Null for a negative index or one past the node list, so walk then does nothing.
    if (currentNode < 0 || static_cast<size_t>(currentNode) >= level.nodes.size()) return nullptr;
    return &level.nodes[static_cast<size_t>(currentNode)];
}

void Ferrite::update() {
    stepBackgroundDigits(digits, digitDrift);
    for (LevelItem& item : level.items) {
        // Only taken items that are not yet gone fade, losing kItemFade of scale per tick until it
        // reaches 0 or below.
        if (!item.taken || item.gone) continue;
        item.scale -= kItemFade;
        if (item.scale <= 0) item.gone = true;
    }
    // Runs before flight or walking, so targets come from the camera as it stood at the start of
    // the tick.
    pick();
    if (editMode) flyEditor(*this);
    else walk();
}

void Ferrite::pick() {
    const Ray ray = viewRay();
    float range = kPickRange;
    targetCube = -1;
    for (const LevelCube& cube : level.cubes) {
        // Outside the editor cubes are never targets, but they still hide what lies behind.
        if (rayHitsBox(ray, cube.position, cube.halfSize, range) && editMode) targetCube = cube.index;
    }
    // Each later layer clears the targets of earlier ones, so gates outrank items, items outrank
    // nodes and nodes outrank cubes. Within a layer, the last hit in the list wins.
    targetNode = -1;
    for (const LevelNode& node : level.nodes) {
        // The node being stood on or walked to is never a target.
        if (node.index == currentNode) continue;
        if (rayHitsBox(ray, node.position, kPickBoxHalfSize, range)) {
            targetNode = node.index;
            targetCube = -1;
        }
    }
    targetItem = -1;
    for (const LevelItem& item : level.items) {
        if (item.taken || item.gone) continue;
        if (rayHitsBox(ray, item.position, kPickBoxHalfSize, range)) {
            targetItem = item.index;
            targetNode = targetCube = -1;
        }
    }
    targetGate = -1;
    for (const LevelGate& gate : level.gates) {
        // Open doors are skipped, so the ray passes through them.
        if (gate.isOpenDoor(owned)) continue;
        if (rayHitsGate(ray, gate, range)) {
            targetGate = gate.index;
            targetNode = targetCube = targetItem = -1;
        }
    }
}

void Ferrite::walk() {
    const LevelNode* node = current();
    if (!node) return;
    const Vec3 d = node->position - camera.position;
    const float distance = std::sqrt(dot(d, d));
    // At distance 1.2 the eye lands exactly on the node; at distance 3 it moves 1.5 along the way.
    if (distance <= kWalkStep) camera.position = node->position;
    else camera.position = camera.position + d * (kWalkStep / distance);
}

void Ferrite::beat(int32_t) {
    // Frozen in the editor, so the progression resumes where play paused.
    if (!editMode) beatCount += 1;
    // currentChord is changed under the audio lock, so the audio side never sees it mid-change.
    AudioLock lock;
    currentChord = progressionChord(beatCount);
}

void Ferrite::draw() { drawFerrite(*this); }

void Ferrite::keyDown(int32_t key, int32_t) {
    // Shift is tracked and Space toggles the editor in both modes; other keys reach the editor
    // only while editing.
    if (key == kKeyLeftShift || key == kKeyRightShift) shiftHeld = true;
    else if (key == kKeySpace) editMode = !editMode;
    else if (editMode) editorKeyDown(*this, key);
}

void Ferrite::keyUp(int32_t key, int32_t) {
    if (key == kKeyLeftShift || key == kKeyRightShift) shiftHeld = false;
    else if (editMode) editorKeyUp(*this, key);
}

void Ferrite::mouseDown(float, float, uint8_t) {
    const size_t nodeCount = level.nodes.size();
    if (targetGate >= 0 && static_cast<size_t>(targetGate) < level.gates.size()) {
        // A door does nothing; the teleporter needs its energy and a node 8 to go to: in a
        // level of fewer nodes the click is refused and the energy kept.
        if (level.gates[static_cast<size_t>(targetGate)].info().isTeleporter && energy >= TELEPORT_COST &&
            nodeCount > static_cast<size_t>(TELEPORT_NODE)) {
            energy -= TELEPORT_COST;
            currentNode = TELEPORT_NODE;
            camera.position = level.nodes[TELEPORT_NODE].position;
        }
        // Any gate click ends here, even a refused one, so a node or item behind it is not acted
        // on.
        return;
    }
    // Walking needs the module. In the editor the camera jumps to the node; in play, walk moves it
    // there over the next ticks.
    if (targetNode >= 0 && static_cast<size_t>(targetNode) < nodeCount && owned[kOwnedModule]) {
        currentNode = targetNode;
        if (editMode) camera.position = level.nodes[static_cast<size_t>(targetNode)].position;
        return;
    }
    if (targetItem >= 0 && static_cast<size_t>(targetItem) < level.items.size()) {
        takeItem(level.items[static_cast<size_t>(targetItem)]);
        targetItem = -1;
    }
}

void Ferrite::mouseMove(float, float, float dx, float dy) { mouseLook(camera, dx, dy); }

void Ferrite::takeItem(LevelItem& item) {
    if (item.taken || item.gone) return;
    const ItemType& type = item.info();
    // Items with kNoOwnedSlot give only energy.
    if (type.ownedSlot != kNoOwnedSlot) owned[type.ownedSlot] = true;
    energy += type.energy;
    item.taken = true;
}
