// LanternDrone: a board of 30 x 20 neurons shaped as a brain of 18 named regions. Arrows
// at the centre fire signals; the other neurons pass, turn, mirror or absorb them by kind
// and by the bit the player flips with Z. The player walks the board with the cursor keys
// and lives off the sparks of signals passing close by. Milestones of the traffic raise
// the level from 0 to 9, each shown as a sentence screen; the ninth ends the game.
#pragma once
#include <atomic>
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "engine/frame/frame.h"
#include "games/lanterndrone/brain_map.h"

namespace lanterndrone {

constexpr int32_t kFullLife = 225;
constexpr int kStarCount = 999;
constexpr int kWandererCount = 7;
constexpr int32_t kFinalLevel = 9;
constexpr int32_t kKeyZ = 'z';

struct Neuron {
    int32_t region = 0;
    int32_t kind = kBlank;
    bool on = false;          // the bit the player flips
    bool signalled = false;   // a signal arrived since the neuron last acted
    float dirX = 0, dirY = 0;  // direction of the last signal that arrived
    int32_t signalType = 0;
    int32_t refractory = 0;   // beats before it can act again
};

struct BrainRegion {
    int32_t id = 0;
    int32_t cellCount = 0;
    int32_t charge = 0;  // only the libido bursts with it
    float centreX = 0, centreY = 0;
    bool discovered = false;
    bool lit = false;      // a soul signal has reached it
    int32_t activity = 0;  // beats of activity left
};

enum SignalType : int32_t {
    kOrdinarySignal = 0,
    kSoulSignal = 1,
    kBurstSignal = 2,
};

struct Signal {
    float x = 0, y = 0;            // centre of the cell it travels to
    float slideX = 0, slideY = 0;  // drawn offset from (x, y), shrinking to 0
    float dirX = 0, dirY = 0;
    int32_t countdown = 4;  // beats until it arrives
    bool dying = false;     // aimed off the board or at a blank cell
    bool dead = false;      // finished dying: arrives as nothing
    int32_t type = kOrdinarySignal;
};

enum ParticleType : int32_t {
    kArrivalRing = 0,   // a signal's arrival: a growing pentagon
    kPickupSpark = 1,   // flies to the player and gives life
    kTriangleBurst = 2, // a growing triangle that flips the cells under its edges
    kDeathDigit = 3,    // the player's death
    kBlockedFlash = 4,  // a signal reaching a neuron that is still refractory
};

struct DroneParticle {
    float x = 0, y = 0, life = 1, size = 0.1f, angle = 0;
    int32_t type = kArrivalRing;
    std::vector<std::pair<int32_t, int32_t>> visited;  // cells a triangle has flipped
    int32_t digit = 0;
};

struct DroneStar {
    float x = 0, y = 0;
    int32_t countdown = 0;  // ticks until it jumps
};

// 1 while the sentence screen of the current level is shown; the music reads it.
extern std::atomic<int32_t> interludeActive;

class LanternDrone : public GameState {
public:
    LanternDrone();
    ~LanternDrone() override;
    void update() override;
    void beat(int32_t beatIndex) override;
    void draw() override;
    void keyDown(int32_t key, int32_t unicode) override;
    void keyUp(int32_t key, int32_t unicode) override;
    int32_t beatsPerMinute() override;

    Neuron& neuron(int col, int row) { return neurons[row * kColumns + col]; }
    const Neuron& neuron(int col, int row) const { return neurons[row * kColumns + col]; }
    static bool onBoard(int col, int row) { return col >= 0 && col < kColumns && row >= 0 && row < kRows; }
    // The level (score), as the music on the audio thread reads it.
    int32_t level() const { return levelWord.load(); }
    void setLevel(int32_t level);

    void scheduleLevelUp();
    void arriveSignal(Signal& s);
    void stepSignal(Signal& s);
    void stepDroneParticle(DroneParticle& p);
    void stepDroneStar(DroneStar& star);
    static DroneParticle newDroneParticle(int32_t type, float x, float y);
    // Emits a signal from the neuron at (col, row); `counted` adds the stem deaths, the
    // optic shortcut and a burst's pass through relays.
    void emitSignal(int col, int row, float dx, float dy, int32_t type, bool counted = true);

    float playerX = 14.5f, playerY = 10.5f;
    float slideX = 0, slideY = 0;
    int32_t moveDelay = 0;
    std::atomic<int32_t> life{kFullLife};  // read by the warning tone of the music
    float facing = 0, targetFacing = 0;
    Neuron neurons[kCells];
    BrainRegion regions[kRegionCount];
    std::list<Signal> signals;
    std::list<DroneParticle> particles;
    std::vector<DroneStar> stars;
    Vec2 wanderers[kWandererCount];
    Vec2 wanderTargets[kWandererCount];
    bool triangleExpired = false;
    bool activityPassed[3] = {false, false, false};
    bool hasFlipped = false;
    int32_t stemDeaths[4] = {0, 0, 0, 0};  // type 0, type 1, types 0 and 1, type 2
    int32_t levelUpCountdown = 0;
    int32_t pendingLevelUps = 0;
    int32_t interludeLock = 0;
    int32_t starCount = 0;
    bool pickupNoteDone = false;
    uint32_t beatsSinceFlip = 0;

private:
    std::atomic<int32_t> levelWord{0};

    void flipUnderPlayer();
    void movePlayer();
    void die();
    void moveWanderers();
    void stepNeurons();
    void actOnSignal(int col, int row, Neuron& n);
    void burstLibido();
    void pickupBell();
    void blockedChordNote();
    void toggleTriangleEdges(DroneParticle& p);
    // The board, its sections in drawing order.
    void drawBoard() const;
    void drawBorders() const;
    void drawCells() const;
    void drawRegionNames() const;
    void drawPlayer() const;
    void drawSignals() const;
    void drawParticles() const;
    void drawHint() const;
};

// Whether a key moves the player, and the step it makes.
bool isDirectionKey(int32_t key);

}  // namespace lanterndrone
