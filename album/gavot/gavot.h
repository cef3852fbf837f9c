// Gavot: a piece to watch. A cloth of 80 coloured vertical stripes fills the screen and
// five invisible swirls, each living a random span, twist it about their centres while a
// smoothing pass keeps it supple. No input, no sound, no end.
#pragma once
#include <cstdint>

#include "engine/frame/frame.h"

struct GavotColour {
    float r, g, b;
};

// Stripe i has colour i mod 5.
extern const GavotColour gavotColours[5];
const GavotColour& gavotStripeColour(int32_t stripe);

struct GavotSwirl {
    // A new random place and span, starting at age 0.
    void reset();
    // How far a point is moved this tick (zero outside the reach and at the centre).
    Vec2 push(Vec2 point) const;

    Vec2 centre;
    int32_t age = 0;
    int32_t direction = 0;  // +1 or -1: the sense of the twist
    int32_t radius = 0;
    int32_t life = 0;
};

class Gavot : public GameState {
public:
    static constexpr int kColumns = 80, kRows = 60, kSwirls = 5;

    Gavot();
    void update() override;
    void draw() override;

    // Moves every inner point by the swirls, then smooths; the border never moves.
    void twist(const GavotSwirl& swirl);
    void smooth();

    GavotSwirl swirls[kSwirls];
    Vec2 grid[kColumns + 1][kRows + 1];  // [column][row]; point (i, j) starts at (i, j)
};
