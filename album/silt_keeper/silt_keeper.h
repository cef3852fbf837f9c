// SiltKeeper: two ants on a wrapping field of 70 x 50 units seen from above walk in
// straight lines and turn at right angles toward a crosshair that the mouse places; every
// stretch they finish stays behind as a trail that fades out over 512 beats. A bass note on
// the current chord's root sounds every eight beats.
#pragma once
#include <cstdint>
#include <list>

#include "engine/frame/frame.h"

struct SiltColour {
    float r, g, b;
};
extern const SiltColour siltColours[2];

enum SiltDirection : int32_t { kSiltDown = 0, kSiltLeft = 1, kSiltRight = 2, kSiltUp = 3 };

struct SiltAnt {
    float x, y;
    float turnX, turnY;  // where the current straight stretch began
    int32_t direction;
    int32_t colour;  // index into siltColours
};

struct SiltTrail {
    SiltTrail(int32_t colour, float x0, float y0, float x1, float y1)
        : x0(x0), y0(y0), x1(x1), y1(y1), colour(colour) {}
    float x0, y0, x1, y1;
    int32_t life = 512;  // beats left
    int32_t colour;
};

class SiltKeeper : public GameState {
public:
    static constexpr float kFieldWidth = 70, kFieldHeight = 50;

    // The album shows a loading card while the game is built; the single-game build not.
    explicit SiltKeeper(bool titleCard);
    void update() override;
    void beat(int32_t beatIndex) override;
    void draw() override;
    void mouseDown(float, float, uint8_t) override {}
    void mouseUp(float, float, uint8_t) override {}
    void mouseMove(float x, float y, float dx, float dy) override;

    void stepAnt(SiltAnt& ant);

    std::list<SiltAnt> ants;
    std::list<SiltTrail> trails;  // in the order made
    Vec2 crosshair{0, 0};

private:
    void leaveTrail(SiltAnt& ant);
};
