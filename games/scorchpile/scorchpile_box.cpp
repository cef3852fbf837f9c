/*
 * Runs each box's life on the shared sight map. Each tick, update fades the radar marker, lays
 * trail points, tests contact with the player and walks toward stepTarget. When a box reaches
 * stepTarget it recomputes its A* path to goal and takes the next cell. When the path is spent,
 * the box either leaves (it is surplus, calm and unseen) or retargets. A box gives its cell back
 * before moving and takes its new cell after, so the other paths route around it.
 */
#include "games/scorchpile/scorchpile_box.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/base/rng.h"
#include "games/scorchpile/scorchpile.h"
#include "games/scorchpile/scorchpile_sound.h"

namespace scorchpile {

namespace {

// Uniform over the kCells by kCells grid, taken from rng modulo kCells on each axis.
Cell randomCell() {
    const int cx = static_cast<int>(rng() % kCells);
    const int cy = static_cast<int>(rng() % kCells);
    return {cx, cy};
}

}  // namespace

// Keeps drawing until a free cell comes up, so it relies on the arena having at least one.
Vec2 randomFreeCell() {
    for (;;) {
        const Cell c = randomCell();
        if (cellFree(c.x, c.y)) return centreOf(c);
    }
}

Vec2 randomFreeCellOutOfView(Scorchpile& game, Vec2) {
    // Refreshes the view first, so inFov answers for the player's current cell.
    game.computeFov();
    for (int draws = 1;; ++draws) {
        const Cell c = randomCell();
        if (cellFree(c.x, c.y) && (!game.inFov(c) || draws >= 200)) return centreOf(c);
    }
}

// While draws is below 300 the candidate must lie within `range` Manhattan cells. While draws is
// below 150 the dot test keeps only cells on the box's side. Example: with the player at (0,0) and
// the box at (3,0), a centre at (-2,0) gives -6, which is rejected.
Vec2 pickFleeCell(int32_t range, Vec2 box, Vec2 player) {
    const Cell from = cellAt(box);
    for (int draws = 1;; ++draws) {
        const Cell c = randomCell();
        if (!cellFree(c.x, c.y)) continue;
        const int manhattan = std::abs(c.x - from.x) + std::abs(c.y - from.y);
        if (draws < 300 && manhattan > range) continue;
        const Vec2 centre = centreOf(c);
        // On the box's side of the player, so the flight does not run past the player.
        if (draws < 150 && dot2(centre - player, box - player) <= 1) continue;
        return centre;
    }
}

// The box is counted before it is placed. Its own cell is taken only after the first path is
// computed from it.
ScorchpileBox::ScorchpileBox(Scorchpile& game, bool isRed) : red(isRed), owner(&game) {
    if (red) {
        game.redCount += 1;
    } else {
        game.blueCount += 1;
    }
    position = randomFreeCellOutOfView(game, game.playerPosition());
    lastSeen = position;
    stepTarget = position;
    goal = randomFreeCell();
    path = TCOD_path_new_using_map(game.sightMap, 0.0f);
    computePath(game);
    game.takeCell(cell());
}

ScorchpileBox::~ScorchpileBox() {
    // A dying box has lost its red flag but was uncounted when it died: it is no blue box.
    if (red) {
        owner->redCount -= 1;
    } else if (!dying) {
        owner->blueCount -= 1;
    }
    owner->giveBackCell(cell());
    TCOD_path_delete(path);
}

bool ScorchpileBox::seen(const Scorchpile& game) const { return game.inFov(cell()); }

// Example: at 6 units the truncated 3 gives n = 11 and volume 0.0525. From 28 units on, n is 0.
void ScorchpileBox::computePath(Scorchpile& game) {
    if (!red && !dying && alert > 0 && seen(game)) {
        // A chasing box announces itself: the nearer, the higher and louder.
        const float distance = length2(position - game.playerPosition());
        const int32_t n = std::max(0, 14 - static_cast<int32_t>(distance * 0.5f));
        scorchpile::playNote(Note::of(kInstrumentSquare, 0.025f + 0.0025f * static_cast<float>(n))
                                 .pitched(squarePitch(n))
                                 .sent(1)
                                 .shaped({500, 500, 500}));
    }
    const Cell from = cell();
    const Cell to = cellAt(goal);
    TCOD_path_compute(path, from.x, from.y, to.x, to.y);
    // Every path computation also lays a trail point and resets trailTimer.
    recordTrail();
}

void ScorchpileBox::recordTrail() {
    trail.push_front(position);
    // A leaving box records every tick. While it stands still, its position replaces the oldest
    // points, and update ends it once the oldest point is within 1 unit.
    trailTimer = leaving ? 1 : 8;
    if (trail.size() > kTrailPoints) trail.pop_back();
    // A leaving box eats its trail from the far end until it reaches itself.
    if (leaving && !trail.empty()) trail.pop_back();
}

void ScorchpileBox::retarget(Scorchpile& game) {
    // Taken before goal changes, so the player's cell is taken back only after a chase.
    const bool chase = !red && alert > 0 && seen(game);
    if (alert > 0 && seen(game)) {
        if (!red) {
            goal = game.playerPosition();
            // The path may end on the player.
            game.giveBackPlayerCell();
            game.computeFov();
        } else {
            // The flight range shrinks as alert grows. For example, alert 3 gives 13 cells.
            goal = pickFleeCell(16 - alert, position, game.playerPosition());
            game.lastFleeGoal = goal;
        }
    } else if (!red && (rng() & 7) == 0) {
        goal = game.lastFleeGoal;  // where a red box last fled
    } else {
        goal = randomFreeCell();
    }
    computePath(game);
    int x = 0, y = 0;
    // Pops the first cell of the new path. With no path, stepTarget stays on position, so the next
    // walk arrives at once and plans again.
    if (TCOD_path_walk(path, &x, &y, true)) {
        stepTarget = centreOf({x, y});
    } else {
        stepTarget = position;
    }
    if (chase) {
        game.takePlayerCell();
        game.computeFov();
    }
}

void ScorchpileBox::touchPlayer(Scorchpile& game) {
    if (game.hurtTimer != 0) {
        // Mid-hit: a blue box only calms down, a red box does nothing.
        if (!red) alert = 0;
        return;
    }
    if (!red) {
        const uint32_t k = rng() & 3;
        scorchpile::playNote(
            Note::of(kInstrumentSquare, 0.07f).pitched(squarePitch(chordDegree(k))).sent(1).shaped({5000, 500, 8000}));
        // Example: value 3 costs 3 points and knocks the player 0.3 units away. The next hit from
        // this box costs 4.
        game.hurtTimer = kHurtTicks;
        game.score = std::max(0, game.score - value);
        // Pushed away from the box; a box standing exactly on the eye gives no direction.
        const Vec2 away = game.playerPosition() - position;
        const float length = length2(away);
        if (length > 0) game.knockBack = game.knockBack + away * (0.3f / length);
        value += 1;
        boostTimer = 50;
        alert = 0;
        return;
    }
    game.score += 10 * value;
    // At value 10 the red box turns dying. It stays in the list but is no longer counted as red.
    if (value == 10) {
        scorchpile::playNote(Note::of(kInstrumentTone, 0.15f).sent(1.5f).shaped({5000, 10000, 20000}).tone(3, 3));
        dying = true;
        red = false;
        game.redCount -= 1;
        return;
    }
    scorchpile::playNote(
        Note::of(kInstrumentTone, 0.15f).sent(1).shaped({5000, 500, 8000}).tone(value % 7, value / 7 + 2));
    // Example: value 4 with alert 1 gives alert 3 and value 5.
    alert += 1;
    if (alert < value) alert += 1;
    value += 1;
    // While collectTimer is nonzero, update skips the contact test for every box.
    game.collectTimer = kCollectTicks;
    // Every seen, active blue box grows more alert and replans at once.
    for (auto& other : game.boxes) {
        if (other->red || other->dying || other->leaving || !other->seen(game)) continue;
        other->alert += 1;
        other->retarget(game);
    }
    retarget(game);
    boostTimer = 25;
}

void ScorchpileBox::update(Scorchpile& game) {
    // 0.04 a tick fades a marker in or out over 25 ticks. The radar sets visible.
    if (visible && radarAlpha < 1) radarAlpha += 0.04f;
    if (!visible && radarAlpha > 0) radarAlpha -= 0.04f;
    trailTimer -= 1;
    if (trailTimer < 1) recordTrail();
    if (dying) {
        // A dying box stands without holding its cell.
        game.giveBackCell(cell());
        pulse += 0.1f;
        // Every 400 ticks, a seen dying box alerts the seen blue boxes.
        if (game.tickCount % 400 == 0 && seen(game)) {
            for (auto& other : game.boxes) {
                if (other->red || other->dying || other->leaving || !other->seen(game)) continue;
                other->alert += 1;
            }
        }
        return;
    }
    pulse += 0.02f;
    if (leaving) {
        if (trail.empty()) {
            gone = true;
        } else {
            const Vec2 d = trail.back() - position;
            if (dot2(d, d) < 1) gone = true;
        }
        return;
    }
    if (boostTimer > 0) boostTimer -= 1;
    if (game.collectTimer == 0) {
        const Vec2 d = position - game.playerPosition();
        const float eyeHeight = game.camera.position.z;
        // The distance from the box's base to the eye must be under 2. For example, at eye height
        // 1 the horizontal distance must be under about 1.73.
        if (dot2(d, d) + eyeHeight * eyeHeight < 4.0f) touchPlayer(game);
    }
    walk(game);
}

void ScorchpileBox::walk(Scorchpile& game) {
    game.giveBackCell(cell());
    // Example: a red box with alert 3 under boost moves 0.027 + 0.08 = 0.107 units a tick.
    const float speed =
        static_cast<float>(alert) * (red ? 0.009f : 0.006f) + (boostTimer >= 1 ? 0.08f : 0.05f);
    const Vec2 toStep = stepTarget - position;
    const float distance = length2(toStep);
    if (distance >= speed) {
        position = position + toStep * (speed / distance);
    } else {
        position = stepTarget;
        computePath(game);
        const Cell here = cell();
        int x = 0, y = 0;
        // (x, y) is the next cell. The one after it is compared with here, so a diagonal skips
        // straight over (x, y).
        if (!TCOD_path_is_empty(path) && TCOD_path_walk(path, &x, &y, true)) {
            if (!TCOD_path_is_empty(path)) {
                int nx = 0, ny = 0;
                TCOD_path_get(path, 0, &nx, &ny);
                // Cut the corner when the step after next is diagonal and both corner
                // cells are open floor.
                int cx = 0, cy = 0;
                if (std::abs(nx - here.x) == 1 && std::abs(ny - here.y) == 1 &&
                    cellFree(here.x, ny) && cellFree(nx, here.y) &&
                    TCOD_path_walk(path, &cx, &cy, true)) {
                    x = cx;
                    y = cy;
                }
            }
            stepTarget = centreOf({x, y});
        } else {
            const int32_t target = red ? game.redTarget() : game.blueTarget();
            const int32_t count = red ? game.redCount : game.blueCount;
            // Only a calm, unseen box beyond its phase's target leaves. Any other box gets a new
            // goal.
            if (count > target && alert == 0 && !seen(game)) {
                leaving = true;
            } else {
                retarget(game);
            }
        }
    }
    // The cell is taken again even when the box did not move.
    game.takeCell(cell());
}

}  // namespace scorchpile
