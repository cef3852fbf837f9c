/*
 * Runs a timed chase. Each frame advances the clock, moves the player through block and box
 * collisions, refreshes the field of view and updates the boxes. Each beat tops the boxes up to
 * the targets of the current 1200-tick phase and cools their alert. A libtcod map mirrors the free
 * cells; cells taken through takeCell stop being walkable but stay see-through.
 */
#include "games/scorchpile/scorchpile.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "games/scorchpile/scorchpile_box.h"
#include "games/scorchpile/scorchpile_sound.h"
#include "engine/gfx/screen.h"

namespace scorchpile {

const PhaseTarget ARENA_PHASE_TARGETS[11] = {
    {5, 2}, {6, 5}, {9, 8}, {3, 4}, {4, 5}, {5, 7}, {3, 8}, {6, 5}, {8, 9}, {10, 10}, {0, 0},
};

// The row is chosen by whole 1200-tick phases: tick 2500 gives index 2, the third row, and tick
// 11999 gives index 9.
PhaseTarget phaseTarget(uint32_t tickCount) {
    // A hit near the end runs the clock past 12000; every later tick is the last row's.
    const uint32_t last = sizeof ARENA_PHASE_TARGETS / sizeof ARENA_PHASE_TARGETS[0] - 1;
    return ARENA_PHASE_TARGETS[std::min(tickCount / 1200, last)];
}

// The sight map starts with every free cell see-through and walkable. The player's cell is taken
// before any box is built. Five boxes are built with true and two with false.
Scorchpile::Scorchpile() {
    setClearMode(kClearAll);
    setMixTarget(&scorchpileMixPreset);
    hurtTimer = 0;
    collectTimer = 0;
    knockBack = {0, 0};
    heading = 0;
    score = 0;
    camera.position = {0, 0, 1};
    camera.direction = {0, 1, 0};
    camera.up = {0, 0, 1};
    sightMap = TCOD_map_new(kCells, kCells);
    for (int cx = 0; cx < kCells; ++cx) {
        for (int cy = 0; cy < kCells; ++cy) {
            const bool free = cellFree(cx, cy);
            TCOD_map_set_properties(sightMap, cx, cy, free, free);
        }
    }
    takePlayerCell();
    redCount = 0;
    blueCount = 0;
    for (int i = 0; i < 5; ++i) boxes.push_back(std::make_unique<ScorchpileBox>(*this, true));
    for (int i = 0; i < 2; ++i) boxes.push_back(std::make_unique<ScorchpileBox>(*this, false));
}

Scorchpile::~Scorchpile() {
    boxes.clear();
    TCOD_map_delete(sightMap);
}

// An occupied cell keeps its transparency but is marked unwalkable, so it blocks paths but not
// sight.
void Scorchpile::takeCell(Cell c) {
    TCOD_map_set_properties(sightMap, c.x, c.y, cellFree(c.x, c.y), false);
}

void Scorchpile::giveBackCell(Cell c) {
    const bool free = cellFree(c.x, c.y);
    TCOD_map_set_properties(sightMap, c.x, c.y, free, free);
}

// The field of view is recomputed only when fovFresh has been cleared or the player is in a new
// cell. A radius of kCells reaches the whole map, and walls are lit.
void Scorchpile::computeFov() {
    const Cell p = playerCell();
    if (fovFresh && p == fovCell) return;
    TCOD_map_compute_fov(sightMap, p.x, p.y, kCells, true, FOV_PERMISSIVE_8);
    fovFresh = true;
    fovCell = p;
}

bool Scorchpile::inFov(Cell c) const { return TCOD_map_is_in_fov(sightMap, c.x, c.y); }

int32_t Scorchpile::redTarget() const { return phaseTarget(tickCount).red; }
int32_t Scorchpile::blueTarget() const { return phaseTarget(tickCount).blue; }

namespace {

// W, A, S and D walk as the arrow keys do.
int32_t arrowFor(int32_t key) {
    switch (key) {
        case 'w': return kKeyUp;
        case 'a': return kKeyLeft;
        case 's': return kKeyDown;
        case 'd': return kKeyRight;
        default: return key;
    }
}

}  // namespace

void Scorchpile::keyDown(int32_t key, int32_t) {
    key = arrowFor(key);
    // Only codes from kKeyUp through kKeyLeft are kept. A repeated press is not stored twice, so
    // it cannot double the step.
    if (key < kKeyUp || key > kKeyLeft) return;
    if (std::find(heldKeys.begin(), heldKeys.end(), key) == heldKeys.end()) {
        heldKeys.push_back(key);
    }
}

void Scorchpile::keyUp(int32_t key, int32_t) { heldKeys.remove(arrowFor(key)); }

void Scorchpile::mouseMove(float, float, float dx, float) { heading += dx * 0.005f; }

void Scorchpile::runGameClock() {
    // The beat at the engine's tempo, tickCount + 1 and sampleClock + 705.
    runClock();
    // A hit runs the clock ten times as fast while it lasts; the game ends on the tick
    // that reaches or passes its length.
    if (hurtTimer != 0) {
        // Nine extra ticks plus the one from runClock make ten per frame.
        tickCount += 9;
        hurtTimer -= 1;
    }
    if (collectTimer != 0) collectTimer -= 1;
    if (tickCount >= kGameTicks) {
        finished = true;
        hurtTimer = 0;
        collectTimer = 0;
    }
}

// Stops a step at the edge of a solid block it would enter. From x = 3.9 (block 12) to 4.1 (block
// 13) with y in the same block, x becomes (12 + 0.995 - 12) x 4 = 3.98.
Vec2 clampToBlocks(Vec2 from, Vec2 aimed) {
    const int bx0 = blockOf(from.x), by0 = blockOf(from.y);
    const int bx1 = blockOf(aimed.x), by1 = blockOf(aimed.y);
    // Just inside the old block's edge on the side the step was heading.
    auto inside = [](int b0, int b1) {
        return (static_cast<float>(b0) + (b1 < b0 ? 0.005f : 0.995f) - 12) * 4;
    };
    Vec2 p = aimed;
    if (bx0 == bx1 && by0 == by1) return p;
    if (!blockSolid(bx1, by1)) return p;
    bool clampX = false, clampY = false;
    if (bx0 == bx1) {
        clampY = true;
    } else if (by0 == by1) {
        clampX = true;
    } else {
        // On a diagonal, a and b are the two blocks beside the corner. If they agree, both axes
        // clamp; otherwise only the axis whose neighbour is solid clamps.
        const bool a = blockSolid(bx0, by1), b = blockSolid(bx1, by0);
        clampX = a == b || b;
        clampY = a == b || a;
    }
    if (clampX) p.x = inside(bx0, bx1);
    if (clampY) p.y = inside(by0, by1);
    return p;
}

// Only the first box whose square holds the aimed point counts. The point moves to that box's face
// nearest the old position, and the strict < keeps the earlier face on ties.
Vec2 pushOutOfBoxes(const Scorchpile& game, Vec2 from, Vec2 aimed) {
    for (const auto& box : game.boxes) {
        const Vec2 b = box->position;
        if (std::fabs(aimed.x - b.x) > kBoxHalfWidth || std::fabs(aimed.y - b.y) > kBoxHalfWidth) {
            continue;
        }
        // In the order that wins ties: the y faces before the x faces, -y before +y,
        // -x before +x.
        const Vec2 faces[4] = {{aimed.x, b.y - kBoxHalfWidth},
                               {aimed.x, b.y + kBoxHalfWidth},
                               {b.x - kBoxHalfWidth, aimed.y},
                               {b.x + kBoxHalfWidth, aimed.y}};
        Vec2 best = faces[0];
        float bestDistance = dot2(faces[0] - from, faces[0] - from);
        for (int i = 1; i < 4; ++i) {
            const float d = dot2(faces[i] - from, faces[i] - from);
            if (d < bestDistance) {
                bestDistance = d;
                best = faces[i];
            }
        }
        return best;
    }
    return aimed;
}

void Scorchpile::movePlayer() {
    // At heading 0, forward is +y and right is +x. Backing up moves 0.07 against 0.08 forward, so
    // holding Up and Down together nets 0.01 forward.
    const Vec2 dir{std::sin(heading), std::cos(heading)};
    const Vec2 right{std::cos(heading), -std::sin(heading)};
    const Vec2 old = playerPosition();
    Vec2 p = old + knockBack;
    for (int32_t key : heldKeys) {
        switch (key) {
            case kKeyUp: p = p + dir * 0.08f; break;
            case kKeyDown: p = p - dir * 0.07f; break;
            case kKeyRight: p = p + right * 0.08f; break;
            case kKeyLeft: p = p - right * 0.08f; break;
            default: break;
        }
    }
    // Blocks are resolved before boxes, and the old cell is given back before the new one is
    // taken, so the player's mark in the sight map follows the move.
    p = clampToBlocks(old, p);
    p = pushOutOfBoxes(*this, old, p);
    giveBackPlayerCell();
    camera.position.x = p.x;
    camera.position.y = p.y;
    camera.direction = {dir.x, dir.y, 0};
    takePlayerCell();
}

void Scorchpile::update() {
    runGameClock();
    movePlayer();
    knockBack = knockBack * 0.9f;
    computeFov();
    for (auto it = boxes.begin(); it != boxes.end();) {
        (*it)->update(*this);
        if ((*it)->gone) {
            it = boxes.erase(it);
        } else {
            ++it;
        }
    }
}

void Scorchpile::beat(int32_t) {
    while (redCount < redTarget()) boxes.push_back(std::make_unique<ScorchpileBox>(*this, true));
    while (blueCount < blueTarget()) {
        boxes.push_back(std::make_unique<ScorchpileBox>(*this, false));
    }
    computeFov();
    for (auto& box : boxes) {
        if (box->dying) continue;
        // An alerted box that is out of sight calms by one with chance 1 in 12 if red and 1 in 2
        // otherwise. A non-red alerted box that does not calm picks a new target.
        if (box->alert > 0 && !box->seen(*this) && randomInt(box->red ? 12 : 2) == 0) {
            box->alert -= 1;
        } else if (!box->red && box->alert > 0) {
            box->retarget(*this);
        }
    }
}

Colour wallLight(uint32_t tickCount) {
    const float t = static_cast<float>(tickCount);
    float f = 1;
    // Brightness f is 1 until tick 7200, falls linearly to 0.1 by tick 9600, then to 0 by 12000.
    // At tick 8400, f = 1200 x 0.9 / 2400 + 0.1 = 0.55.
    if (tickCount >= 9600) {
        f = (12000 - t) * 0.1f / 2400;
    } else if (tickCount >= 7200) {
        f = (9600 - t) * 0.9f / 2400 + 0.1f;
    }
    return {f * (0.5f + 0.5f * std::cos(3 * kPi * (0.82f * t / 8000 + 0.08f))),
            f * 0.7f * std::cos(0.6f * kPi * t / 12000), f * std::sin(kPi * (0.75f * t / 8000 + 0.25f)),
            1};
}

Colour filterColour(int32_t hurtTimer, int32_t collectTimer, Colour c) {
    if (hurtTimer > 0) {
        // The inversion weight ramps in, then out. Above 14 it counts down from kHurtTicks;
        // otherwise it is the timer itself, capped at 15. A hurtTimer of 6 gives w = 6 / 15 = 0.4,
        // and a hit overrides the collect tint.
        const int32_t u = std::min(hurtTimer > 14 ? kHurtTicks - hurtTimer : hurtTimer, 15);
        const float w = static_cast<float>(u) / 15;
        auto invert = [w](float v) { return v * (1 - w) + (1 - v) * w; };
        return {invert(c.r), invert(c.g), invert(c.b), c.a};
    }
    if (collectTimer >= 1) {
        // The warm tint fades as collectTimer runs down to 0.
        const float w = static_cast<float>(collectTimer) / kCollectTicks;
        return {c.r + 0.3f * w, c.g + 0.1f * w, c.b + 0.1f * w, c.a};
    }
    return c;
}

}  // namespace scorchpile
