// Yarrow: an unseen craft steered by moving the mouse left and right drifts with damping
// across a wrapping field, drops markers during its first 500 ticks and afterwards marks
// each one it passes close by in the same or the opposite heading. Nothing is drawn; the
// game is heard through a chord tone every few beats.
#pragma once
#include <cstdint>
#include <list>

#include "engine/frame/frame.h"

struct YarrowMarker {
    float x, y;
    float heading;  // the craft's heading when it was dropped
    bool hit = false;
};

class Yarrow : public GameState {
public:
    static constexpr float kFieldWidth = 150, kFieldHeight = 100;
    static constexpr uint32_t kDropTicks = 500, kDropEvery = 15;

    // The album shows a loading card while the game is built; the single-game build not.
    explicit Yarrow(bool titleCard);
    void update() override;
    // Only the cleared background is seen, but the base draw would end the program.
    void draw() override {}
    void mouseMove(float x, float y, float dx, float dy) override;

    bool checkMarker(const YarrowMarker& marker) const;

    Vec2 position{75, 50};
    Vec2 velocity{0, 0};
    float heading = 0;  // radians; the thrust pushes against it
    std::list<YarrowMarker> markers;  // in the order dropped
};
