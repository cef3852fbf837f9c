// The Skerry world: a flat arena seen from above in which darts feed on food, wanderers
// cross from edge to edge, a deformable path hunts creatures, a graph of nodes links and
// bumps, rings charge and discharge, shots fly, and slabs gather grid cubes back. A scene
// machine decides which kinds appear and how clicks act.
//
// The rules live here once, without GL, SDL or engine globals, so every program that runs
// the piece shares them. What a program does about a rule's outcome (the scene number it
// publishes, its sounds, the noise tiling, how the piece ends) goes through SkerryCues;
// the few rules that differ between programs are values of SkerryRules.
#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "shared/skerry_world/skerry_records.h"
#include "engine/frame/frame.h"

// Scenes, in the numbering the album publishes in gamePhase.
enum SkerryScene : int32_t {
    kSkerryOpen = 0,     // wanderers come and go; clicks make nodes and food
    kSkerryCatch = 3,    // special spheres catch wanderers
    kSkerryRingScene = 4,  // the scene ring flees the cursor while shots fly
    kSkerryFinale = 5,   // the last scene: everything leaves trails
    kSkerryMarks = 9,    // grid cubes turn into cube marks and waves
    kSkerryCut = 10,     // the path was cut: sentences
    kSkerryGraph = 11,   // wanderers became nodes that can be linked
    // A program's own title in front of the piece: the world runs (darts drift, the
    // path hunts, particles follow the mouse) but no scene rule acts, so nothing spawns.
    // The program leaves it by setting the scene itself.
    kSkerryTitle = -1,
};

// Where the world makes a sound; the program picks the sound.
enum class SkerrySound {
    WaveReleased,     // at the wave centre (z 0)
    CubeMarked,       // at the cube
    ShotFired,        // at the first path point
    DartFed,          // at the dart (z 0)
    SceneRingMade,    // at the origin
    FoodRingMade,     // at the food (z 0)
    ShotHitWanderer,  // at the shot
};

// What the world tells the program that runs it. Every hook has a silent default.
class SkerryCues {
public:
    virtual ~SkerryCues() = default;
    // The scene just changed to `scene` (called before the scene's own entry actions).
    virtual void sceneEntered(int32_t /*scene*/) {}
    // A queued creature was released by the beat.
    virtual void creatureReleased() {}
    virtual void sound(SkerrySound /*sound*/, Vec3 /*at*/) {}
    // The last scene's timer ran out.
    virtual void finale() {}
    // A small visual offset, usually 0, for the heights of new particles.
    virtual float jitter() { return 0; }
};

// The rules in which programs that run the piece differ.
struct SkerryRules {
    // Beats of the graph scene's timer.
    int32_t graphSceneBeats = 48;
    // A click in the catch scene toggles a sphere's special flag; otherwise it sets it.
    bool clickTogglesSphere = true;
    // Sphere colours as the smaller of two draws, so low colour indexes come more often.
    bool lowSphereColours = false;
    // The sentences, ended by an empty string.
    const char* const* sentences = nullptr;  // null: skerrySentences
};

// The mouse and screen a tick reads the cursor from; y counts from the bottom.
struct SkerryPointer {
    float mouseX = 0, mouseY = 0;
    float screenWidth = 1280, screenHeight = 1024;
};

constexpr int kSkerryGridI = 15, kSkerryGridJ = 10, kSkerryGridLayers = 4;
constexpr int32_t kSkerryCubeCap = 600;
constexpr int kSkerryDarts = 9;

// The seven colours objects are drawn in, by colour index.
extern const float skerryPalette[7][3];
// The thirty sentences, ended by an empty string.
extern const char* const skerrySentences[31];

// The unit vector of v, or the zero vector when v is shorter than 1e-4: every direction in
// the world goes through here, so a zero-length difference never becomes NaN.
Vec3 unitOrZero(Vec3 v);
inline Vec3 unitOrZero(float x, float y) { return unitOrZero(Vec3{x, y, 0}); }
// rng() % n as a signed value, so a centred draw can be shifted below zero.
int32_t skerryDraw(uint32_t n);
// A random whole-unit point of the arena.
Vec2 randomArenaPoint();

class SkerryWorld {
public:
    // Draws the tint, the path and the darts, in that order.
    explicit SkerryWorld(SkerryCues& cues, SkerryRules rules = {});
    SkerryWorld(const SkerryWorld&) = delete;
    SkerryWorld& operator=(const SkerryWorld&) = delete;

    // One 16 ms tick; `ticks` is the owner's tick count (orbits and the path's height).
    void update(const SkerryPointer& pointer, uint32_t ticks);
    // One beat of the scene machine.
    void beat();
    void enterScene(int32_t scene);
    void mouseDown(uint8_t button);
    void mouseUp(uint8_t button);
    void mouseMove(float dx, float dy);

    int32_t addGraphNode(float size, bool pending, float x, float y);
    void queueCreature(float x, float y, uint8_t kind);
    void feedDart(SkerryDart& dart);
    void resetPath();
    void updatePath();
    void updateWanderer(SkerryWanderer& w);
    void updateGridCube(SkerryGridCube& cube);
    void updateFood(SkerryFood& f);
    void updateSphere(SkerrySphere& s);
    void updateRing(SkerryRing& r);
    void updateShot(SkerryShot& s);
    void updateSlab(SkerrySlab& s);
    void updateGraph();
    void updateGraphNode(SkerryGraphNode& n);
    void removeGraphNode(SkerryGraphNode& n);
    // Takes a free cell of the occupancy grid for a cube (giving back the one it held).
    void pickFreeCell(SkerryGridCube& cube);
    void releaseCell(SkerryGridCube& cube);
    // A new sphere with a colour drawn by the rules.
    SkerrySphere makeSphere(float x, float y);
    const char* sentence(uint32_t index) const;
    SkerryGraphNode* node(int32_t id);
    const SkerryGraphNode* node(int32_t id) const;
    // The number of sentences before the table's end.
    int32_t countSentences() const;

    SkerryCues& cues;
    SkerryRules rules;

    int32_t scene = kSkerryOpen;
    int32_t score = 0;
    uint32_t tickCount = 0;
    Vec3 cameraPosition{0, 0, 20};

    std::map<int32_t, SkerryGraphNode> graphNodes;
    int32_t nextNodeId = 1;
    std::vector<SkerryDart> darts;  // always kSkerryDarts, made after the path
    std::list<SkerryWave> waves;
    std::list<SkerryFloatingText> texts;
    std::list<SkerryCreature> creatures;
    std::list<SkerryFood> food;
    std::list<SkerrySpark> sparks;
    std::list<SkerrySlab> slabs;
    std::list<SkerryWanderer> wanderers;
    std::list<SkerryGridCube> gridCubes;
    std::list<SkerrySphere> spheres;
    std::list<SkerryCursorParticle> cursorParticles;
    std::list<SkerryShot> shots;
    std::list<SkerryRing> rings;
    std::vector<Vec3> cubeMarks;
    float pathScale = 1.0f;
    float cursorX = 0, cursorY = 0;
    int32_t selectedNodeId = 0;
    int32_t linkTargetNodeId = 0;
    std::vector<Vec3> pathPoints;
    std::vector<Vec3> pathVelocities;
    int32_t pendingGrowth = 0;
    int32_t growthCooldown = 0;
    int32_t sceneTimer = 0;
    int32_t remainingScenes = 9;
    uint8_t occupancyGrid[kSkerryGridI][kSkerryGridJ][kSkerryGridLayers] = {};
    int32_t occupiedCells = 0;
    bool buttonHeld = false;
    bool shotsArmed = false;
    int32_t objectCount = 0;
    bool motionParticleMade = false;
    int32_t sentenceCount = 0;
    std::array<float, 3> tint{};
    std::array<float, 3> tintTarget{};
    std::list<SkerryCreature> creatureQueue;
    std::list<SkerryWave> pendingWaves;

private:
    void driftTint();
    void updateLists();
    void updateWaves();
    void updateRings();
    void selectForLinking();
    void bumpNodes();
    void walkGraphNodes();
    void recountInLinks();
    void cutPath();
    void relaxPath();
    void beatScene();
    void marksBeat();
    void cutBeat();
    void clickScene();
    void linkSelected();
    void clickRings();
    void burst(const SkerryWanderer& w);
    void addText(float x, float y, const char* text, bool big);
    void addNodeFrom(const SkerryWanderer& w);
    void addParticle(float x, float y, Vec3 velocity);
};
