// The boxes of the arena. Each walks from cell to cell of the sight map along its own A*
// path (4-connected), wanders between random goals while calm, and once alerted a red box
// flees the player and a blue one chases while it sees the player. Boxes are born out of
// the player's sight as the phase wants more, and surplus ones that nobody sees leave.
#pragma once
#include <libtcod/path.h>

#include <cstdint>
#include <deque>

#include "games/scorchpile/arena.h"

namespace scorchpile {

class Scorchpile;

constexpr size_t kTrailPoints = 40;

class ScorchpileBox {
public:
    // Born calm with value 1 on a free cell out of the player's sight, counted as red or
    // blue, with a path toward a random goal.
    ScorchpileBox(Scorchpile& game, bool red);
    // Uncounts the box, gives its cell back and frees its path.
    ~ScorchpileBox();
    ScorchpileBox(const ScorchpileBox&) = delete;
    ScorchpileBox& operator=(const ScorchpileBox&) = delete;

    // One tick: radar fade, trail, contact with the player, walking.
    void update(Scorchpile& game);
    // A new goal: chase or flee when alerted and seen, else wander; then the first step.
    void retarget(Scorchpile& game);
    void computePath(Scorchpile& game);
    void recordTrail();
    // What the player touching this box does (the box's tick tests the contact).
    void touchPlayer(Scorchpile& game);
    void draw(Scorchpile& game);

    Cell cell() const { return cellAt(position); }
    bool seen(const Scorchpile& game) const;

    Vec2 position{0, 0};
    Vec2 stepTarget{0, 0};
    Vec2 goal{0, 0};
    bool red = false;
    bool leaving = false;
    bool dying = false;
    bool gone = false;
    TCOD_path_t path = nullptr;
    int32_t alert = 0;
    int32_t value = 1;
    int32_t boostTimer = 0;
    int32_t trailTimer = 0;
    float pulse = 0;
    std::deque<Vec2> trail;  // newest first
    float radarAlpha = 0;
    Vec2 lastSeen{0, 0};
    bool visible = false;

private:
    void walk(Scorchpile& game);
    Scorchpile* owner;
};

// Cell choosers, each giving a cell centre. A free cell anywhere; one out of the player's
// view (any free cell after 200 draws); a flight cell within `range` cells (Manhattan) of
// the box and on its side of the player (the limits fall away after 300 and 150 draws).
Vec2 randomFreeCell();
Vec2 randomFreeCellOutOfView(Scorchpile& game, Vec2 player);
Vec2 pickFleeCell(int32_t range, Vec2 box, Vec2 player);

}  // namespace scorchpile
