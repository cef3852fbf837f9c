// Ferrite: the player stands on nodes floating in space among textured cubes, looks
// around with the mouse and clicks: a node to walk there (once the Transportation Module
// is taken), an item to take it, the teleporter to jump to node 8 for 20 energy. Keys
// open the doors of their colour to the crosshair. Space switches to the built-in level
// editor. The level is read from its file when the game starts and written back when it
// ends. There is no score, no winning and no losing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/frame/frame.h"
#include "games/ferrite/backdrop.h"
#include "games/ferrite/level.h"
#include "games/ferrite/ray_tests.h"

extern const char* const kFerriteTitle;  // "Hollow Ferrite Vault"

constexpr float kPickRange = 100.0f;
constexpr float kWalkStep = 1.5f;  // per tick; also how near the eye snaps onto its node
constexpr float kItemFade = 0.05f;
constexpr int32_t TELEPORT_COST = 20;
constexpr int32_t TELEPORT_NODE = 8;
constexpr float kPickBoxHalfSize = 1.0f;  // nodes and items
constexpr int32_t kFerriteTempo = 200;

// owned[] slots.
enum OwnedSlot : int32_t { kOwnedModule = 0, kOwnedRedKey = 1, kOwnedGreenKey = 2, kOwnedBlueKey = 3 };

class Ferrite : public GameState {
public:
    // Reads the level file under the asset root.
    Ferrite();
    // Writes the level back; a file that did not read completely is kept aside first.
    ~Ferrite() override;
    Ferrite(const Ferrite&) = delete;
    Ferrite& operator=(const Ferrite&) = delete;

    // One tick: the backdrop, item fading, picking, then the editor's flight or the walk.
    void update() override;
    // The chord progression: counted only outside the editor.
    void beat(int32_t beatIndex) override;
    void draw() override;
    void keyDown(int32_t key, int32_t unicode) override;
    void keyUp(int32_t key, int32_t unicode) override;
    // The click rules; the position and button do not matter.
    void mouseDown(float x, float y, uint8_t button) override;
    // DriftLoom's mouse look.
    void mouseMove(float x, float y, float dx, float dy) override;
    int32_t beatsPerMinute() override { return kFerriteTempo; }

    // Takes an item that still lies: its owned flag, its energy.
    void takeItem(LevelItem& item);
    // The targets under the crosshair, from the camera as it stands.
    void pick();
    // The view ray.
    Ray viewRay() const { return {camera.position, camera.direction}; }
    // The node the player stands on or walks to, when the level has it.
    const LevelNode* current() const;

    Level level;
    std::vector<BackgroundDigit> digits;
    Vec2 digitDrift{-0.1f, 0.0f};
    int32_t currentNode = 0;
    int32_t targetNode = -1, targetCube = -1, targetItem = -1, targetGate = -1;
    Vec3 flyInput;  // editor flight: forward, strafe, vertical
    bool shiftHeld = false;
    bool editMode = false;
    int32_t energy = 0;
    bool owned[4] = {false, false, false, false};
    int32_t beatCount = 0;  // beats heard in play, for the chord progression
    // Whether the file read completely; if not, it is kept aside when the level is saved.
    bool levelComplete = false;
    std::string levelPath;
    int32_t mathFrames = 0;  // frames of the "math" texture set when the game started

private:
    void walk();
};
