/*
 * Runs the brain-board game: a grid of neurons grouped into regions, a player who walks it and
 * flips some neurons, and signals that hop between neurons. update runs every tick to handle
 * movement, slides, sparks, particles and life. beat runs on each music beat to discharge the
 * libido, count active regions, let each neuron act, deliver due signals and advance the level-up
 * countdown. Milestones call scheduleLevelUp, and a level-up waits four beats and then opens an
 * interlude that a keypress ends. interludeActive is shared with the music code and freezes most
 * of both loops.
 */
#include "games/lanterndrone/lantern_drone.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/gfx/gfx.h"
#include "games/lanterndrone/drone_sound.h"

namespace lanterndrone {

// Read by the music and sound code too; while it is nonzero the board stands still and an
// interlude is shown.
std::atomic<int32_t> interludeActive{0};

namespace {

// Ticks between player steps.
constexpr int32_t kMoveDelay = 24;
// Beats a region counts as active after a signal.
constexpr int32_t kRegionActivity = 24;
// Beats a signal travels before it arrives, or kOpticSignalBeats toward a mirror.
constexpr int32_t kSignalBeats = 4;
constexpr int32_t kOpticSignalBeats = 2;
constexpr int32_t kBurstCharge = 1000;
// Ticks between a star's jumps.
constexpr int32_t kStarJumpTicks = 120;
// The longest a star looks for a place: a point is accepted once the attempts reach its
// distance to the nearest wanderer, and no distance counts for more than this.
constexpr float kStarReach = 50;

// Gives whole-degree angles in radians: a draw of 450 yields 90 degrees, kTwoPi / 4.
float degreesToAngle(uint32_t draw) { return static_cast<float>(draw % 360) * kTwoPi / 360.0f; }

// A random point of the board, the y coordinate drawn first.
Vec2 randomPointYFirst() {
    // The two variants differ only in draw order, which changes the point produced from the same
    // sequence. Points lie on a 0.1 grid, with x in 0..29.9 and y in 0..19.9.
    Vec2 p;
    p.y = static_cast<float>(rng() % 200) * 0.1f;
    p.x = static_cast<float>(rng() % 300) * 0.1f;
    return p;
}

Vec2 randomPointXFirst() {
    Vec2 p;
    p.x = static_cast<float>(rng() % 300) * 0.1f;
    p.y = static_cast<float>(rng() % 200) * 0.1f;
    return p;
}

// A drawn offset shrinks by 0.05 a tick until it is gone.
void shrinkSlide(float& x, float& y) {
    // An offset of (0.3, 0.4), length 0.5, is scaled by 0.45 / 0.5 = 0.9 to (0.27, 0.36). Under
    // 0.05 it snaps to zero, which also avoids dividing by a zero length.
    const float length = std::sqrt(x * x + y * y);
    if (length >= 0.05f) {
        const float k = (length - 0.05f) / length;
        x *= k;
        y *= k;
    } else {
        x = 0;
        y = 0;
    }
}

int signOf(float v) { return (v > 0) - (v < 0); }

// A direction of travel as a whole-cell step.
int cellStep(float d) { return static_cast<int>(std::lround(d)); }

}  // namespace

bool isDirectionKey(int32_t key) {
    return key == kKeyUp || key == kKeyDown || key == kKeyRight || key == kKeyLeft;
}

// Every particle starts at life 1 and size 0.1. Each call uses two draws, angle first.
DroneParticle LanternDrone::newDroneParticle(int32_t type, float x, float y) {
    DroneParticle p;
    p.type = type;
    p.x = x;
    p.y = y;
    p.life = 1;
    p.size = 0.1f;
    p.angle = degreesToAngle(rng());
    p.digit = static_cast<int32_t>(rng() % 10);
    return p;
}

LanternDrone::LanternDrone() {
    useModels({});
    clearBuffers();
    trailAlpha = 0.1f;
    setClearMode(kClearTrail);

    // Region ids equal their indices, so regions[n.region] finds a neuron's region.
    for (int32_t i = 0; i < kRegionCount; ++i) regions[i].id = i;
    float sumX[kRegionCount] = {}, sumY[kRegionCount] = {};
    // In the table's order: the top row first.
    for (int row = kRows - 1; row >= 0; --row) {
        for (int col = 0; col < kColumns; ++col) {
            const CellLayout cell = brainMap(col, row);
            Neuron& n = neuron(col, row);
            n.region = cell.region;
            n.kind = cell.kind;
            // One coin per cell, in table order.
            n.on = (rng() & 1) == 1;
            // Cell centres are summed so that each region's centre becomes the mean of its cells;
            // the player spawns at the ego centre.
            sumX[cell.region] += static_cast<float>(col) + 0.5f;
            sumY[cell.region] += static_cast<float>(row) + 0.5f;
            regions[cell.region].cellCount += 1;
        }
    }
    // These two always start different.
    neuron(26, 8).on = !neuron(27, 8).on;
    for (int32_t i = 0; i < kRegionCount; ++i) {
        // Empty regions keep their default centre instead of dividing by zero.
        if (regions[i].cellCount == 0) continue;
        regions[i].centreX = sumX[i] / static_cast<float>(regions[i].cellCount);
        regions[i].centreY = sumY[i] / static_cast<float>(regions[i].cellCount);
    }

    playerX = regions[kRegionEgo].centreX;
    playerY = regions[kRegionEgo].centreY;
    // Three regions start lit, which arriveSignal's lit count includes.
    regions[kRegionEgo].lit = true;
    regions[kRegionPsi].lit = true;
    regions[kRegionSoul].lit = true;
    regions[kRegionEgo].discovered = true;

    // The game opens on the level-0 sentence.
    interludeActive = 1;

    stars.resize(kStarCount);
    for (DroneStar& star : stars) {
        // Countdowns of 1..120 stagger the stars' first jumps.
        star.countdown = static_cast<int32_t>(rng() % kStarJumpTicks) + 1;
        star.y = static_cast<float>(rng() % 200) * 0.1f;
        star.x = static_cast<float>(rng() % 300) * 0.1f;
    }
    for (int i = 0; i < kWandererCount; ++i) {
        wanderers[i] = randomPointXFirst();
        wanderTargets[i] = randomPointXFirst();
    }
    // force starts the clip chain whatever appMode says.
    playNextMonoClip(true);
}

LanternDrone::~LanternDrone() = default;

int32_t LanternDrone::beatsPerMinute() { return kTempo; }

void LanternDrone::setLevel(int32_t level) {
    score = level;
    levelWord = level;
}

void LanternDrone::keyDown(int32_t key, int32_t) {
    // A key ends the interlude only once interludeLock has counted down. Below the final level,
    // play resumes and one queued level-up restarts the four-beat countdown; at the final level
    // the game is marked finished.
    if (interludeActive.load() != 0) {
        if (interludeLock > 0) return;
        if (level() < kFinalLevel) {
            interludeActive = 0;
            if (pendingLevelUps > 0) {
                pendingLevelUps -= 1;
                levelUpCountdown = 4;
            }
        } else {
            finished = true;
        }
        clearBuffers();
        return;
    }
    // Keys other than Z are stored for movePlayer, which skips any that are not directions.
    if (key != kKeyZ) {
        heldKeys.push_back(key);
        return;
    }
    flipUnderPlayer();
}

void LanternDrone::keyUp(int32_t key, int32_t) { heldKeys.remove(key); }

void LanternDrone::flipUnderPlayer() {
    // The player's cell is the integer part of its position. Only turn and mirror neurons flip,
    // and a memory neuron flips the whole memory region.
    const int col = static_cast<int>(playerX), row = static_cast<int>(playerY);
    Neuron& n = neuron(col, row);
    if (n.kind != kTurn && n.kind != kMirror) {
        playSfx(kSfxRefuse, 0, 0, 0);
        return;
    }
    if (n.region == kRegionMemory) {
        for (Neuron& other : neurons) {
            if (other.region == kRegionMemory) other.on = !other.on;
        }
    } else {
        n.on = !n.on;
    }
    // At levels 0 and 1, beat clears hasFlipped after 128 beats without a flip.
    hasFlipped = true;
    beatsSinceFlip = 0;
    playSfx(kSfxFlip, 0, 0, 0);
}

void LanternDrone::moveWanderers() {
    for (int i = 0; i < kWandererCount; ++i) {
        Vec2& w = wanderers[i];
        Vec2& target = wanderTargets[i];
        // The distance is measured before any retarget, so a wanderer within about 0.22 of its
        // target still steps 0.05 toward the old one this tick.
        const float dx = target.x - w.x, dy = target.y - w.y;
        const float d2 = dx * dx + dy * dy;
        if (d2 < 0.05f) target = randomPointYFirst();
        // A wanderer already on its target has no direction to move in.
        if (d2 == 0) continue;
        const float length = std::sqrt(d2);
        w.x += 0.05f * dx / length;
        w.y += 0.05f * dy / length;
    }
}

void LanternDrone::stepDroneStar(DroneStar& star) {
    star.countdown -= 1;
    if (star.countdown > 0) return;
    star.countdown = kStarJumpTicks;
    // Near a wanderer a point is accepted after few attempts, far away only after many, so
    // the stars gather around the wanderers. The attempt bound holds even if a distance is
    // not a number.
    float attempts = 1;
    while (true) {
        const Vec2 p = randomPointYFirst();
        star.x = p.x;
        star.y = p.y;
        float nearest = kStarReach;
        for (const Vec2& w : wanderers) {
            const float d = std::sqrt((w.x - p.x) * (w.x - p.x) + (w.y - p.y) * (w.y - p.y));
            if (d < nearest) nearest = d;
        }
        // Each loop takes two draws. A point 3 units from the nearest wanderer is accepted from
        // the second try on; a point 10 units away needs the ninth try.
        attempts += 1;
        if (attempts >= nearest || attempts >= kStarReach) break;
    }
}

void LanternDrone::update() {
    // In an interlude the board is frozen; only the final interlude animates wanderers and stars.
    if (interludeActive.load() != 0) {
        if (level() >= kFinalLevel) {
            moveWanderers();
            for (DroneStar& star : stars) stepDroneStar(star);
        }
        return;
    }
    movePlayer();
    shrinkSlide(slideX, slideY);
    for (Signal& s : signals) stepSignal(s);
    for (auto it = particles.begin(); it != particles.end();) {
        stepDroneParticle(*it);
        if (it->life > 0) {
            ++it;
            continue;
        }
        // The first expired triangle burst schedules a level-up, and only once.
        if (it->type == kTriangleBurst && !triangleExpired) {
            scheduleLevelUp();
            triangleExpired = true;
        }
        it = particles.erase(it);
    }
    // fetch_sub returns the old value, so subtracting 1 gives the new life; zero or below calls
    // die, which refills it.
    if (life.fetch_sub(1) - 1 <= 0) die();

    // Wrapping facing, and shifting the target by a full turn when it is over half a turn away,
    // makes the tenth-per-tick easing take the short way. Facing 3.0 toward -3.0 gets a target of
    // about 3.28.
    if (facing > kPi) facing -= kTwoPi;
    if (facing < -kPi) facing += kTwoPi;
    if (std::fabs(facing - targetFacing) > kPi) targetFacing += facing <= targetFacing ? -kTwoPi : kTwoPi;
    facing += (targetFacing - facing) * 0.1f;
}

void LanternDrone::movePlayer() {
    // One step per kMoveDelay ticks. Each held direction key, in held order, sets the facing and
    // plays a step. The first one that leads onto an inside cell moves the player and ends the
    // scan. A blocked one restores the position and clears the delay so the next key can try.
    if (moveDelay != 0) {
        moveDelay -= 1;
        return;
    }
    float x = playerX, y = playerY;
    for (const int32_t key : heldKeys) {
        switch (key) {
            case kKeyUp: y += 1; targetFacing = 0; break;
            case kKeyDown: y -= 1; targetFacing = kPi; break;
            case kKeyRight: x += 1; targetFacing = -kPi / 2; break;
            case kKeyLeft: x -= 1; targetFacing = kPi / 2; break;
            default: continue;
        }
        moveDelay = kMoveDelay;
        playSample(kStepSample, 0.05f, 1);
        const bool inside = y > 0 && y < kRows && x > 0 && x < kColumns;
        if (inside && neuron(static_cast<int>(x), static_cast<int>(y)).region != kRegionOutside) {
            // The slide holds the old position relative to the new one; shrinkSlide eases it out,
            // which takes 20 ticks for a one-cell step.
            slideX = playerX - x;
            slideY = playerY - y;
            playerX = x;
            playerY = y;
            BrainRegion& r = regions[neuron(static_cast<int>(x), static_cast<int>(y)).region];
            if (!r.discovered) {
                r.discovered = true;
                bool all = true;
                // Discovery counts regions from index 1 up.
                for (int32_t i = 1; i < kRegionCount; ++i) all = all && regions[i].discovered;
                if (all) scheduleLevelUp();
            }
            return;
        }
        x = playerX;
        y = playerY;
        moveDelay = 0;
    }
}

void LanternDrone::die() {
    playSample(kDeathSample, 0.1f, 1);
    life = kFullLife;
    // Digits burst from where the player is drawn, and any pending sparks lose half their
    // remaining life.
    const float x = playerX + slideX, y = playerY + slideY;
    for (int i = 0; i < 32; ++i) particles.push_back(newDroneParticle(kDeathDigit, x, y));
    playerX = regions[kRegionEgo].centreX;
    playerY = regions[kRegionEgo].centreY;
    slideX = slideY = 0;
    moveDelay = 0;
    for (DroneParticle& p : particles) {
        if (p.type == kPickupSpark) p.life *= 0.5f;
    }
}

void LanternDrone::stepSignal(Signal& s) {
    if (s.dead) return;
    shrinkSlide(s.slideX, s.slideY);
    // A dying signal dies once its slide is shorter than 0.5. Dead signals stop making sparks.
    if (s.dying && s.slideX * s.slideX + s.slideY * s.slideY < 0.25f) {
        s.dead = true;
        s.countdown = 0;
    }
    const float dx = s.x - playerX, dy = s.y - playerY;
    const float d2 = dx * dx + dy * dy;
    // Within two cells a spark always flies off; a little further only on a coin, which is
    // tossed for every signal beyond the two cells.
    if (d2 >= 4) {
        const bool heads = (rng() & 1) == 0;
        if (!(d2 < 6.25f && heads)) return;
    }
    const float x = s.x + s.slideX, y = s.y + s.slideY;
    particles.push_back(newDroneParticle(kPickupSpark, x, y));
    if (s.type != kSoulSignal) return;
    // Soul signals add two more sparks, at 0.1 and 0.2 in random directions.
    for (const float distance : {0.1f, 0.2f}) {
        const float a = degreesToAngle(rng());
        particles.push_back(newDroneParticle(kPickupSpark, x + distance * std::cos(a), y - distance * std::sin(a)));
    }
}

void LanternDrone::stepDroneParticle(DroneParticle& p) {
    // Lifetimes: a ring lasts 250 ticks, a death digit 25, a flash 100 and a spark at most about
    // 133. A spark within 0.04 of the player adds 4 life up to kFullLife, and only the first catch
    // per beat rings the bell. Unknown types die at once.
    switch (p.type) {
        case kArrivalRing:
            p.life -= 0.004f;
            p.size += 0.01f;
            break;
        case kPickupSpark: {
            const float dx = playerX - p.x, dy = playerY - p.y;
            if (dx * dx + dy * dy < 0.0016f) {
                p.life = 0;
                int32_t l = life.load() + 4;
                life = std::min(l, kFullLife);
                if (!pickupNoteDone) {
                    pickupBell();
                    pickupNoteDone = true;
                }
            } else {
                const Vec2 d = normalize2({dx, dy});
                p.x += 0.03f * d.x;
                p.y += 0.03f * d.y;
                p.life -= 0.0075f;
            }
            break;
        }
        case kTriangleBurst:
            p.life -= 0.004f;
            p.size += 0.03f;
            toggleTriangleEdges(p);
            break;
        case kDeathDigit:
            p.x += 0.05f * std::cos(p.angle);
            p.y -= 0.05f * std::sin(p.angle);
            p.life -= 0.04f;
            break;
        case kBlockedFlash:
            p.x += 0.01f * std::cos(p.angle);
            p.y -= 0.01f * std::sin(p.angle);
            p.life -= 0.01f;
            break;
        default:
            p.life = 0;
            break;
    }
}

void LanternDrone::pickupBell() {
    rng();
    rng();
    // The lower of two indices makes chord tone 0 the likeliest (7 in 16) and tone 3 the rarest (1
    // in 16). currentChord is read under the audio lock because the music code rewrites it.
    const uint32_t k1 = rng() & 3, k2 = rng() & 3;
    int32_t d;
    {
        AudioLock lock;
        d = chordTable[currentChord].degrees[std::min(k1, k2)];
    }
    playSample(kFirstBell + d % kBellCount, 0.22f, 0);
}

void LanternDrone::toggleTriangleEdges(DroneParticle& p) {
    // The fourth corner repeats the first at angle plus kTwoPi, which closes the loop. Each edge
    // is walked about one cell per unit of length. p.visited makes each cell flip only once per
    // burst even as the growing triangle sweeps back over it. Zero-length edges are skipped.
    Vec2 corners[4];
    for (int k = 0; k < 4; ++k) {
        const float a = p.angle + static_cast<float>(k) * kTwoPi / 3.0f;
        corners[k] = {p.x + std::sin(a) * p.size, p.y + std::cos(a) * p.size};
    }
    for (int k = 0; k < 3; ++k) {
        const Vec2 from = corners[k], to = corners[k + 1];
        float ux = to.x - from.x, uy = to.y - from.y;
        float n = std::sqrt(ux * ux + uy * uy);
        if (!(n > 0)) continue;
        ux /= n;
        uy /= n;
        int cx = static_cast<int>(from.x), cy = static_cast<int>(from.y);
        float fx = from.x - static_cast<float>(cx), fy = from.y - static_cast<float>(cy);
        const int sx = signOf(ux), sy = signOf(uy);
        while (n > 0) {
            if (onBoard(cx, cy)) {
                const std::pair<int32_t, int32_t> cell{cx, cy};
                if (std::find(p.visited.begin(), p.visited.end(), cell) == p.visited.end()) {
                    p.visited.push_back(cell);
                    Neuron& flipped = neuron(cx, cy);
                    flipped.on = !flipped.on;
                }
            }
            fx += ux;
            fy += uy;
            if (std::fabs(fx) <= std::fabs(fy)) {
                cy += sy;
                fy -= static_cast<float>(sy);
            } else {
                cx += sx;
                fx -= static_cast<float>(sx);
            }
            n -= 1;
        }
    }
}

void LanternDrone::scheduleLevelUp() {
    // Starts the four-beat countdown, or queues behind one already running; keyDown releases one
    // queued level-up per interlude.
    if (levelUpCountdown > 0) pendingLevelUps += 1;
    else levelUpCountdown = 4;
}

void LanternDrone::emitSignal(int col, int row, float dx, float dy, int32_t type, bool counted) {
    Signal s;
    // The signal starts one step from the source centre, with a slide back to it, so it is drawn
    // leaving the source. It is dying if its target is off the board or blank.
    s.x = static_cast<float>(col) + 0.5f + dx;
    s.y = static_cast<float>(row) + 0.5f + dy;
    s.slideX = -dx;
    s.slideY = -dy;
    s.dirX = dx;
    s.dirY = dy;
    s.countdown = kSignalBeats;
    s.type = type;
    const int tc = col + cellStep(dx), tr = row + cellStep(dy);
    const bool targetOnBoard = onBoard(tc, tr);
    s.dying = !targetOnBoard || neuron(tc, tr).kind == kBlank;
    signals.push_back(s);
    if (!counted) return;

    Neuron& from = neuron(col, row);
    // In the stem region, the first dying signal of each type schedules a level-up, and so does
    // the 128th ordinary or soul death, counted in stemDeaths[2]. Uncounted libido bursts skip
    // this and keep their source's refractory.
    if (s.dying && from.region == kRegionStem) {
        if (type == kBurstSignal) {
            if (stemDeaths[3] == 0) scheduleLevelUp();
            stemDeaths[3] += 1;
        } else if (type == kOrdinarySignal || type == kSoulSignal) {
            if (stemDeaths[type] == 0) scheduleLevelUp();
            stemDeaths[type] += 1;
            stemDeaths[2] += 1;
            if (stemDeaths[2] == 128) scheduleLevelUp();
        }
    }
    if (targetOnBoard && neuron(tc, tr).kind == kMirror) signals.back().countdown = kOpticSignalBeats;
    if (type == kBurstSignal) from.refractory = 0;
}

// Marks the neuron so that actOnSignal handles it on a later beat. Lighting while 6, 11 or 16
// regions are already lit, which is the 7th, 12th or 17th region, levels up. Every 20 charge is
// one fiftieth of a burst.
void LanternDrone::arriveSignal(Signal& s) {
    if (s.dead || s.x < 0 || s.y < 0) return;
    const int col = static_cast<int>(s.x), row = static_cast<int>(s.y);
    // A dying signal can only arrive off the board if it outlived its slide; it has no cell.
    if (!onBoard(col, row)) return;
    Neuron& n = neuron(col, row);
    n.signalled = true;
    n.dirX = s.dirX;
    n.dirY = s.dirY;
    n.signalType = s.type;
    BrainRegion& r = regions[n.region];
    r.activity = kRegionActivity;
    if (s.type == kSoulSignal && !r.lit) {
        int32_t litCount = 0;
        for (const BrainRegion& other : regions) litCount += other.lit ? 1 : 0;
        if (litCount == 6 || litCount == 11 || litCount == 16) scheduleLevelUp();
        r.lit = true;
    }
    if ((s.type == kOrdinarySignal || s.type == kSoulSignal) && n.region == kRegionLibido) r.charge += 20;
    particles.push_back(newDroneParticle(kArrivalRing, s.x + s.slideX, s.y + s.slideY));
}

void LanternDrone::burstLibido() {
    BrainRegion& libido = regions[kRegionLibido];
    // Below kBurstCharge the charge leaks one per beat. A burst spends 1000 and sends each libido
    // neuron one uncounted signal in a random axis and sign, using two draws per cell.
    if (libido.charge < kBurstCharge) {
        if (libido.charge > 0) libido.charge -= 1;
        return;
    }
    libido.charge -= kBurstCharge;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            if (neuron(col, row).region != kRegionLibido) continue;
            const bool horizontal = (rng() & 1) == 1;
            const float sign = (rng() & 1) == 1 ? 1.0f : -1.0f;
            emitSignal(col, row, horizontal ? sign : 0.0f, horizontal ? 0.0f : sign, kBurstSignal, false);
        }
    }
}

void LanternDrone::blockedChordNote() {
    Note n = Note::of(kInstrumentTone, 0.07f).onGrid().sent(1).shaped({kBeatFrames / 2, kBeatFrames / 2, 2 * kBeatFrames});
    {
        // The draw and the chord read both happen under the audio lock, which shared state with
        // the music thread requires.
        AudioLock lock;
        const auto k = static_cast<int32_t>(rng() & 3);
        n = n.tone(chordSemitone(k), chordOctave(k) + 1);
    }
    playDroneNote(n);
}

void LanternDrone::actOnSignal(int col, int row, Neuron& n) {
    // Arrows fire whenever they are ready, with no signal needed, and then rest 32 beats. Other
    // kinds act only on an arrived signal. A turn that is on sends a rightward signal (1,0) out as
    // (0,-1), and off as (0,1); a mirror that is on sends it out as (0,1). Signals leaving the
    // soul region become soul signals.
    const float s = n.on ? 1.0f : -1.0f;
    if (n.kind >= kArrowLeft && n.kind <= kArrowDown) {
        static const float dirs[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
        n.refractory = 32;
        regions[n.region].activity = kRegionActivity;
        emitSignal(col, row, dirs[n.kind - kArrowLeft][0], dirs[n.kind - kArrowLeft][1], kOrdinarySignal);
        return;
    }
    if (n.kind == kBlank || !n.signalled) return;
    n.signalled = false;
    const int32_t type = n.region == kRegionSoul ? kSoulSignal : n.signalType;
    float dx = 0, dy = 0;
    switch (n.kind) {
        case kRelayLeft: case kRelayRight: case kRelayUp: case kRelayDown: {
            static const float dirs[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
            dx = dirs[n.kind - kRelayLeft][0];
            dy = dirs[n.kind - kRelayLeft][1];
            n.refractory = 16;
            break;
        }
        case kTurn:
            dx = s * n.dirY;
            dy = -s * n.dirX;
            if (n.region == kRegionTemporal) {
                n.refractory = 1;
                n.on = !n.on;
            } else {
                n.refractory = 32;
            }
            break;
        case kMirror:
            dx = s * n.dirY;
            dy = s * n.dirX;
            n.refractory = 1;
            break;
        case kStraight:
            dx = n.dirX;
            dy = n.dirY;
            n.refractory = 1;
            break;
        case kTriangle: {
            DroneParticle p = newDroneParticle(kTriangleBurst, static_cast<float>(col) + 0.5f,
                                               static_cast<float>(row) + 0.5f);
            // While no burst has yet expired, the angle is fixed by the column instead of drawn.
            if (!triangleExpired) p.angle = col == 24 ? 0.0f : kPi / 16;
            particles.push_back(std::move(p));
            n.refractory = 8;
            return;
        }
        default:
            return;
    }
    emitSignal(col, row, dx, dy, type);
}

void LanternDrone::stepNeurons() {
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            Neuron& n = neuron(col, row);
            // A neuron still resting when a signal reaches it swallows the signal with 15 flash
            // particles and a chord note.
            if (n.refractory == 0) {
                actOnSignal(col, row, n);
                continue;
            }
            if (n.signalled) {
                const float cx = static_cast<float>(col) + 0.5f, cy = static_cast<float>(row) + 0.5f;
                for (int i = 0; i < 15; ++i) particles.push_back(newDroneParticle(kBlockedFlash, cx, cy));
                n.signalled = false;
                blockedChordNote();
            }
            n.refractory -= 1;
        }
    }
}

void LanternDrone::beat(int32_t) {
    // Order matters: neurons act before signals are delivered, so a signal emitted with countdown
    // 4 is counted down this same beat, arrives four beats later and is acted on the beat after
    // that. A mirror-bound signal arrives after two beats.
    pickupNoteDone = false;
    if (interludeActive.load() != 0) {
        if (interludeLock > 0) interludeLock -= 1;
        // Stars are revealed three per beat.
        if (starCount < kStarCount) starCount += 3;
        return;
    }
    burstLibido();

    int32_t active = 0;
    for (BrainRegion& r : regions) {
        if (r.activity > 0) {
            r.activity -= 1;
            active += 1;
        }
    }
    // More than 6, 11 or 15 regions active at once each level up a single time.
    const int32_t thresholds[3] = {6, 11, 15};
    for (int i = 0; i < 3; ++i) {
        if (active > thresholds[i] && !activityPassed[i]) {
            scheduleLevelUp();
            activityPassed[i] = true;
        }
    }

    stepNeurons();

    for (auto it = signals.begin(); it != signals.end();) {
        if (it->countdown == 0) {
            arriveSignal(*it);
            it = signals.erase(it);
        } else {
            it->countdown -= 1;
            ++it;
        }
    }

    if (levelUpCountdown > 0) {
        levelUpCountdown -= 1;
        if (levelUpCountdown == 0) {
            setLevel(level() + 1);
            interludeActive = 1;
            // A key can end the interlude after two beats, or after 16 at the final level, which
            // also gets an accent.
            interludeLock = 2;
            if (level() == kFinalLevel) {
                interludeLock = 16;
                playSample(kAccentDrum, 0.6f, 0.5f);
                playSample(kFirstDist + 7, 0.24f, 1);
            }
        }
    }

    if (level() <= 1) {
        beatsSinceFlip += 1;
        if (beatsSinceFlip > 128) hasFlipped = false;
    }
}

}  // namespace lanterndrone
