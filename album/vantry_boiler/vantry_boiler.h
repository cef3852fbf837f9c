// VantryBoiler: the player bends a wall across the screen with the mouse; runners climb
// on its right and sink on its left and score at targets of their colour on the far edge.
// Thirteen stages of 64 beats set the pace, the colours and the visual and musical events.
#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <list>
#include <vector>

#include "engine/frame/frame.h"

struct VantryRunner {
    VantryRunner(float x, float y, int32_t type);
    float x, y;
    int32_t type;
    bool fromLeft;
    bool dead = false;
    std::deque<Vec2> trail;  // oldest first
    float heading;
};

struct VantryTarget {
    bool side;  // true: at the right edge
    bool hit;
    float y;
    int32_t type;
};

enum VantryParticleKind : int32_t {
    kSpark = 0,
    kEdgeFlash = 1,
    kInvertingTriangle = 2,
    kScreenTile = 3,
};

struct VantryParticle {
    int32_t kind;
    float x, y;
    float vx = 0, vy = 0;  // velocity of a spark; the second corner of a triangle
    bool dead = false;
    float life = 1;
    float angle = 0;  // radians for an edge flash, degrees for a screen tile
    int32_t type = 0;
};

struct VantryStage {
    int32_t spawnInterval;  // negative: the end of the script
    int32_t baseType;
    int32_t typeRange;
    int32_t event;
};

struct VantryColour {
    float r, g, b;
};

constexpr int kVantryStageRows = 14;
extern const VantryStage vantryStages[kVantryStageRows];
extern const VantryColour vantryColours[3][3];  // [type][first, second, third]
extern const float vantryBackgroundBumps[7];

// The game's samples; the single-game build loads them before its title.
constexpr int kVantryBoilerSampleCount = 29;
extern const int32_t vantryBoilerSamples[kVantryBoilerSampleCount];

// Music state shared with the audio thread's music hook.
extern std::atomic<int32_t> vantryStage;
extern std::atomic<int32_t> vantryDrumBeats;
extern std::atomic<int32_t> vantryTraceTicks;

// The event of a stage row; -1 on the end row and outside the table, which no per-event
// table may be indexed with.
int32_t vantryStageEvent(int32_t stage);

class VantryBoiler : public GameState {
public:
    static constexpr int kReadBackSize = 256;

    // The album shows a loading card while the game is built; the single-game build not.
    explicit VantryBoiler(bool titleCard);
    ~VantryBoiler() override;
    void update() override;
    void beat(int32_t beatIndex) override;
    void draw() override;
    void mouseMove(float x, float y, float dx, float dy) override;

    float wallX(float y) const;
    bool findTargetNear(bool side, float y, int32_t tries) const;
    void updateRunner(VantryRunner& runner);
    // Lower-left pixel of the block read back around the pointer, kept on screen.
    static void readBackOrigin(float pointerX, float pointerY, int& x0, int& y0);

    float bands[6];
    std::list<VantryRunner> runners;
    std::list<VantryTarget> targets;
    std::list<VantryParticle> particles;
    float background[3] = {0, 0, 0};
    float pointerX = 0, pointerY = 0;
    std::vector<uint8_t> readBackPixels;
    uint32_t readBackTexture = 0;
    float feedbackAlpha = 0;
    float scoreFlash = 0;
    float rainbowAlpha = 0;
    float scopeGrid[32][32] = {};
    int32_t rainbowShift = 0;

private:
    void relaxWall();
    void scoreRunner(VantryRunner& runner, VantryTarget& target);
    void killRunner(VantryRunner& runner);
    // Hits and deaths flare the background with one of the runner's colours.
    void flashBackground(const VantryColour& colour);
    void advanceStage();
    void spawn(const VantryStage& row);
    void fillScopeGrid(float value);
    void drawRunner(const VantryRunner& runner) const;
    void drawTarget(const VantryTarget& target) const;
    void drawParticle(const VantryParticle& particle) const;
    void drawScore() const;
    void drawTraces() const;
};
