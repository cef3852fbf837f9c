// The game state: a timed first-person chase over the arena. The player walks at eye
// height with the arrow keys or W, A, S, D and turns with the mouse; red boxes score when
// touched and then flee, blue boxes cost points and chase once alerted. A game lasts 12000
// ticks; a blue box's hit runs the clock ten times as fast for 30 ticks.
#pragma once
#include <libtcod/fov.h>

#include <cstdint>
#include <list>
#include <memory>

#include "engine/frame/frame.h"
#include "games/scorchpile/arena.h"

namespace scorchpile {

class ScorchpileBox;

constexpr uint32_t kGameTicks = 12000;
constexpr int32_t kHurtTicks = 30;
constexpr int32_t kCollectTicks = 30;
// The player's square of contact with a box: the box's position +- this in x and y.
constexpr float kBoxHalfWidth = 0.375f;

class Scorchpile : public GameState {
public:
    Scorchpile();
    ~Scorchpile() override;
    void update() override;
    // Spawning by phase and the boxes' beat; the engine's beat number is not used.
    void beat(int32_t beatIndex) override;
    void draw() override;
    void keyDown(int32_t key, int32_t unicode) override;
    void keyUp(int32_t key, int32_t unicode) override;
    void mouseMove(float x, float y, float dx, float dy) override;
    // Every colour of the world and the in-game panel passes the hit and collect filter.
    void setColour(float r, float g, float b, float a) override;
    // The perspective of the player's eye: 90 degrees, near 0.003, far 200.
    void applyCamera();

    Vec2 playerPosition() const { return {camera.position.x, camera.position.y}; }
    Cell playerCell() const { return cellAt(playerPosition()); }
    // Field of view from the player's cell, and whether a cell is in it. Sight passes by
    // the blocks alone, which never change, so the view is recomputed only when the
    // player's cell has changed: the rules ask for it several times a tick, and every
    // call allocates a large work area inside libtcod.
    void computeFov();
    bool inFov(Cell c) const;
    // The sight map's cell properties: taken (sight passes on free cells, nothing walks
    // in) and given back (free cells walkable again).
    void takeCell(Cell c);
    void giveBackCell(Cell c);
    // The player takes part in walking: its cell is taken after every move.
    void takePlayerCell() { takeCell(playerCell()); }
    void giveBackPlayerCell() { giveBackCell(playerCell()); }

    // The current phase's targets of red and blue boxes.
    int32_t redTarget() const;
    int32_t blueTarget() const;

    std::list<std::unique_ptr<ScorchpileBox>> boxes;
    int32_t hurtTimer = 0;
    int32_t collectTimer = 0;
    int32_t redCount = 0, blueCount = 0;
    Vec2 lastFleeGoal{0, 0};
    Vec2 knockBack{0, 0};
    TCOD_Map* sightMap = nullptr;
    float heading = 0;

private:
    bool fovFresh = false;
    Cell fovCell{0, 0};
    void runGameClock();
    void movePlayer();
};

// The red and blue targets of each 1200-tick phase, and (0, 0) for the moment the clock
// has run out; later phases read that last row.
struct PhaseTarget {
    int32_t red, blue;
};
extern const PhaseTarget ARENA_PHASE_TARGETS[11];
PhaseTarget phaseTarget(uint32_t tickCount);

// Where the player ends up aiming at `aimed` from `from`: blocks stop the step at 0.02
// units inside the old block, sliding along walls.
Vec2 clampToBlocks(Vec2 from, Vec2 aimed);
// The first box whose square holds `aimed` pushes it out through its face nearest `from`.
Vec2 pushOutOfBoxes(const Scorchpile& game, Vec2 from, Vec2 aimed);

// The wall light: brightness 1 until tick 7200, then falling to 0.1 at 9600 and to 0 at
// the end, on a colour that wanders with the clock.
struct Colour {
    float r, g, b, a;
};
Colour wallLight(uint32_t tickCount);
// What the hit and collect filter makes of a colour.
Colour filterColour(int32_t hurtTimer, int32_t collectTimer, Colour c);

}  // namespace scorchpile
