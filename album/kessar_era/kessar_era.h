// KessarEra: a flat, endless toy on a 60 x 40 field whose edges wrap. Two crosses and a
// counting box drift; crosses near the box send it pulses that raise its counter; units
// that meet burst. The player grabs a unit under the wobbling cross-hair and flings it.
#pragma once
#include <cstdint>
#include <list>

#include "engine/frame/frame.h"

constexpr float kKessarWidth = 60, kKessarHeight = 40;
constexpr float kKessarSpeed = 0.04f;  // field units per tick of every moving unit

enum KessarKind : int32_t { kKessarCross = 0, kKessarBox = 1 };

struct KessarUnit {
    // At a random whole-number place with a random heading.
    explicit KessarUnit(int32_t kind);
    Vec2 position;
    Vec2 velocity;
    int32_t kind;
    int32_t counter = 0;  // pulses received (the box)
    bool dead = false;    // deleted at the next beat
};

struct KessarPulse {
    Vec2 position;
    KessarUnit* target;  // null once the target is gone
    bool arrived = false;
    int32_t wobblePhase;
    int32_t style;  // shifts the filled/outline alternation
};

struct KessarTraffic {
    float position;  // x of a vertical line, y of a horizontal one
    float speed;
    bool vertical;
    bool gone = false;
    float angleA, angleB;
};

struct KessarBurst {
    explicit KessarBurst(Vec2 at);
    void reshape();
    Vec2 position;
    float radii[9];
    int32_t age = 0;
    bool gone = false;
};

class KessarEra : public GameState {
public:
    explicit KessarEra(bool titleCard);
    ~KessarEra() override;
    void update() override;
    void beat(int32_t beatIndex) override;
    void draw() override;
    void mouseDown(float x, float y, uint8_t button) override;
    void mouseUp(float x, float y, uint8_t button) override;
    void mouseMove(float x, float y, float dx, float dy) override;

    // The cross-hair of the cursor at a tick count: two lines through it that tilt back
    // and forth with a period of about 628 ticks.
    static Vec2 crossHairAt(Vec2 cursor, uint32_t tick);
    void unitBeat(KessarUnit& unit);

    Vec2 cursor;
    Vec2 crossHair;
    std::list<KessarUnit> units;  // cross, cross, box
    std::list<KessarPulse> pulses;
    std::list<KessarTraffic> traffic;
    std::list<KessarBurst> bursts;
    KessarUnit* grabbedUnit = nullptr;
    KessarUnit* hoveredUnit = nullptr;

private:
    void addTraffic();
    void drawUnit(const KessarUnit& unit) const;
    void drawPulse(const KessarPulse& pulse) const;
    void drawGrab() const;
};
