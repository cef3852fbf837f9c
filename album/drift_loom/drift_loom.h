// DriftLoom: the player floats through a torus (the cube -10..10 with opposite faces
// joined) among 250 star spheres and five tumbling creatures. A click pushes along the
// view; flying into a creature captures the player while it narrates its passage. A player
// who stops clicking is led to an exit of nested cubes, and reaching it ends the game.
#pragma once
#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "engine/frame/frame.h"

struct ModelObject;

// The game's phases, kept in the engine's gamePhase word.
enum DriftLoomPhase : int32_t {
    kDriftDrifting = 0,
    kDriftExitOpen = 4,
    kDriftEnding = 5,
    kDriftNarration = 6,
    kDriftTouched = 7,
};

constexpr int kDriftLoomCreatureCount = 5;
constexpr int kDriftLoomStarCount = 250;

extern const Vec3 driftLoomCreaturePositions[kDriftLoomCreatureCount];
extern const float DRIFTLOOM_CREATURE_RADII[kDriftLoomCreatureCount];
extern const int32_t DRIFTLOOM_FIRST_LINES[kDriftLoomCreatureCount];

// Idle counts (one per eight beats of drifting without a click). The music hook reads it
// on the audio thread.
extern std::atomic<int32_t> driftLoomIdleBeats;

// Each coordinate beyond a face lands on the opposite face (10.3 becomes -10, not -9.7);
// the faces themselves stay.
Vec3 wrapIntoTorus(Vec3 p);
// Unit direction of two angles: (sin a sin b, cos a sin b, cos b).
Vec3 driftDirection(float a, float b);
// A whole number of degrees from rng, in radians.
float randomDriftAngle();
// The up vector for a view direction: perpendicularXY, or the given up where that has no
// length (a vertical view), so the camera frame never collapses.
Vec3 driftUpFor(Vec3 direction, Vec3 previousUp);
// An entry of a text table, or "" outside it.
const char* driftLoomLine(const char* const* table, int count, int32_t index);

class DriftLoom;

struct DriftLoomCreature {
    DriftLoomCreature(int32_t index, float x, float y, float z);

    void update(DriftLoom& game);
    // Zeroed glow levels for every vertex of the model's first object.
    void allocateGlow();
    void freeGlow();
    // (index + 3) random vertices light up; none on a model without vertices.
    void sparkGlow();
    void draw(const DriftLoom& game) const;

    // The first object of the creature's model, or null when the model is missing, failed
    // to load or holds no vertices.
    const ModelObject* firstObject() const;
    int32_t modelId() const { return index + 7; }
    float radius() const;

    Vec3 position;
    Vec3 facing;
    bool dead = false;
    bool glowing = false;
    bool touched = false;
    float tumbleA = 0, tumbleB = 0;
    float tumbleRateA = 0, tumbleRateB = 0;
    float scale = 1;
    int32_t index;
    // Red, green and blue glow per vertex of the first object, while hasGlow.
    bool hasGlow = false;
    std::vector<Vec3> glow, glowNext;
};

class DriftLoom : public GameState {
public:
    // The album shows a loading card while the game is built; the single-game build not.
    explicit DriftLoom(bool titleCard);
    ~DriftLoom() override;
    void update() override;
    void beat(int32_t beatIndex) override;
    void draw() override;
    void mouseDown(float x, float y, uint8_t button) override;
    void mouseMove(float x, float y, float dx, float dy) override;

    // Of the 27 images of p across the joined faces, the one nearest the camera.
    Vec3 nearestImage(Vec3 p) const;
    // The text line on screen now, "" for none.
    const char* shownLine() const;

    std::list<std::unique_ptr<DriftLoomCreature>> creatures;
    std::vector<Vec3> stars;
    Vec3 starFacing;
    Vec3 starSpinAxis;
    Vec3 velocity;
    int32_t boostTicks = 0;
    DriftLoomCreature* capturedCreature = nullptr;
    int32_t phaseBeats = 0;
    int32_t lineIndex = 0;
    Vec3 orbitAxis;
    bool capturePending = false;
    Vec3 exitPosition;

private:
    void push();
    // Direction toward the captured creature's nearest image, up from it.
    void faceCaptured();
    void idleBeat(int32_t beatIndex);
    void startNarration();
    void narrationBeat(int32_t beatIndex);
    void drawBackdrop(float level) const;
    void drawStars() const;
    void drawExit() const;
    void drawLine() const;
};
