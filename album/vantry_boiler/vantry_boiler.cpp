/*
 * Runs VantryBoiler: runners cross the field from one edge, climbing or sinking by which side of a
 * mouse-shaped wall they are on. A runner scores on reaching the far edge beside a target of its
 * type and side, or dies on leaving the field. beat drives the script in vantryStages, moving one
 * row every 64 beats. Each row sets the spawn rate, the runner types and an event that adds
 * particles, fills the scope grid or sets the drum count. The stage and the counters are atomics,
 * and the end row, event −1, marks the game finished.
 */
#include "album/vantry_boiler/vantry_boiler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "album/game_opening.h"
#include "album/sound_port.h"
#include "album/vantry_boiler/vantry_boiler_draw.h"
#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

// The columns are spawn interval in beats, base type, type range and event. Example: row 6, {8, 0,
// 3, 2}, spawns a type 0 to 2 every 8 beats.
const VantryStage vantryStages[kVantryStageRows] = {
    {64, 0, 1, 0}, {64, 1, 1, 0}, {32, 0, 2, 0}, {16, 0, 2, 0}, {32, 0, 2, 1},
    {16, 0, 3, 0}, {8, 0, 3, 2},  {8, 2, 1, 2},  {4, 2, 1, 3},  {16, 0, 2, 4},
    {16, 0, 2, 5}, {8, 0, 3, 5},  {64, 2, 1, 6}, {-1, -1, -1, -1},
};

// The row is the runner type; column 0 is the score flash, column 1 the death flash.
const VantryColour vantryColours[3][3] = {
    {{0.24f, 0.92f, 0.51f}, {0.14f, 0.72f, 0.86f}, {0.33f, 0.39f, 0.72f}},
    {{0.96f, 0.36f, 0.86f}, {0.43f, 0.09f, 0.42f}, {0.74f, 0.23f, 0.42f}},
    {{0.92f, 0.83f, 0.43f}, {0.84f, 0.61f, 0.11f}, {0.58f, 0.14f, 0.47f}},
};

const float vantryBackgroundBumps[7] = {0.3f, 0.8f, 0.3f, 0.4f, 0.5f, 0.4f, 0.3f};

std::atomic<int32_t> vantryStage{0};
std::atomic<int32_t> vantryDrumBeats{0};
std::atomic<int32_t> vantryTraceTicks{0};

const int32_t vantryBoilerSamples[kVantryBoilerSampleCount] = {
    23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37,
    38, 39, 40, 41, 42, 43, 44, 45, 46, 65, 68, 70, 73, 75};

// Out-of-range stages give −1 like the end row, so a stage past the table still reads as finished.
int32_t vantryStageEvent(int32_t stage) {
    if (stage < 0 || stage >= kVantryStageRows) return -1;
    return vantryStages[stage].event;
}

namespace {

constexpr float kFieldWidth = 1280, kFieldHeight = 1024;

const int32_t kScale[] = {3, 5, 8, 10, 12};
const MixPreset kMix{{0.25f, 0.3f, 0.2f, 0.25f, 0.3f, 0.4f, 0.15f, 0.25f, 0.3f}};

constexpr int32_t kSfxHit = kSfxSquareBlip, kSfxDeath = kSfxExplosion, kSfxRunner = kSfxChordSample;
constexpr int32_t kSampleDist0 = 42;
constexpr int kTrailLength = 18;

// rng() is unsigned: a centred draw has to be made signed before it is shifted down.
int32_t drawBelow(uint32_t n) { return static_cast<int32_t>(rng() % n); }

// The main thread's share of a counter the music hook also changes: never below zero,
// and a value the hook writes in between is kept rather than overwritten.
void countDown(std::atomic<int32_t>& counter) {
    int32_t v = counter.load();
    if (v > 0) counter.compare_exchange_strong(v, v - 1);
}

}  // namespace

VantryRunner::VantryRunner(float x, float y, int32_t type)
    : x(x), y(y), type(type), fromLeft(x < 640), heading(fromLeft ? 3 * kPi / 4 : 7 * kPi / 4) {
    soundPort.sfx(kSfxRunner, 0, 0, 0, 0, false);
}

VantryBoiler::VantryBoiler(bool titleCard) {
    openGame({"stoke the vantry boilers", {0, 0, 0}, {0.35f, 0.86f, 0.36f},
              vantryBoilerSamples, {}, {}, kOverlayOff, kClearDepth, kScale, &kMix},
             titleCard);
    std::fill(std::begin(bands), std::end(bands), 640.0f);

    const bool left = (rng() & 1) == 0;
    // The first runner starts at y 512 to 923 from the left or 100 to 511 from the right; its
    // type-0 target on the same side lies anywhere from 100 to 923.
    if (left) runners.emplace_back(0.0f, 512.0f + drawBelow(412), 0);
    else runners.emplace_back(kFieldWidth, 100.0f + drawBelow(412), 0);
    targets.push_back({left, false, 100.0f + drawBelow(824), 0});

    camera.position = {640, 512, 0};
    camera.direction = {0, 0, -1};
    camera.up = {0, 1, 0};

    readBackTexture = createReadBackTexture();
    readBackPixels.assign(kReadBackSize * kReadBackSize * 4, 0);
    vantryStage = 0;
    vantryDrumBeats = 0;
    vantryTraceTicks = 0;

    noteSink(Note::of(kSampleDist0, 0.08f).onGrid());  // the opening chord
}

VantryBoiler::~VantryBoiler() {
    setClearMode(kClearAll);
    deleteReadBackTexture(readBackTexture);
}

void VantryBoiler::mouseMove(float x, float y, float, float) {
    // The pointer's height picks one of six bands, whose wall point takes the pointer's x in field
    // units. Example: on a 768-high screen, y = 300 gives band 2.
    int i = static_cast<int>(y / screenHeight * 6);
    i = std::clamp(i, 0, 5);
    bands[i] = x * kFieldWidth / screenWidth;
    pointerX = x / widthScale;
    pointerY = y / lineScale;
}

float VantryBoiler::wallX(float y) const {
    // Wall points sit every 204.8 units up the field, and the wall is straight between them.
    // Example: y = 300 gives t ≈ 1.46, 46% of the way from bands[1] to bands[2].
    float t = y / kFieldHeight * 5;
    int i = static_cast<int>(t);
    // Below the floor the wall carries on along the line through points 0 and 1.
    if (i < 0) i = 0;
    if (i >= 5) return bands[5];
    float f = t - static_cast<float>(i);
    return bands[i] * (1 - f) + bands[i + 1] * f;
}

bool VantryBoiler::findTargetNear(bool side, float y, int32_t tries) const {
    // The window narrows with each try, from 100 units at try 0 to 30 at try 7, and counts targets
    // of any type, hit or not.
    const float range = static_cast<float>(10 - tries) * 10;
    return std::any_of(targets.begin(), targets.end(), [&](const VantryTarget& t) {
        return t.side == side && std::fabs(t.y - y) < range;
    });
}

void VantryBoiler::readBackOrigin(float px, float py, int& x0, int& y0) {
    const float right = screenWidth - kReadBackSize, top = screenHeight - kReadBackSize;
    // The block starts 128 pixels left of and below the pointer and is clamped to the screen, or
    // to 0 if the screen is smaller than the block.
    x0 = static_cast<int>(std::max(std::min(px - 128, right), 0.0f));
    y0 = static_cast<int>(std::max(std::min(py - 128, top), 0.0f));
}

void VantryBoiler::relaxWall() {
    // In place and in index order; each end point stands in for its missing neighbour.
    bands[0] = bands[0] * 0.99f + bands[0] * 0.005f + bands[1] * 0.005f;
    // The weights sum to 1, so a straight wall stays straight; each point reads its lower
    // neighbour already relaxed in this call.
    for (int i = 1; i < 5; ++i) {
        bands[i] = bands[i] * 0.99f + bands[i - 1] * 0.005f + bands[i + 1] * 0.005f;
    }
    bands[5] = bands[5] * 0.99f + bands[4] * 0.005f + bands[5] * 0.005f;
}

void VantryBoiler::update() {
    relaxWall();

    for (auto it = runners.begin(); it != runners.end();) {
        updateRunner(*it);
        if (it->dead) it = runners.erase(it);
        else ++it;
    }
    targets.remove_if([](const VantryTarget& t) { return t.hit; });

    for (auto it = particles.begin(); it != particles.end();) {
        VantryParticle& p = *it;
        switch (p.kind) {
            // Life falls by 0.01, 0.008 or 0.004 per update by kind, so a life of 1 lasts 100, 125
            // or 250 updates.
            case kSpark:
                p.x += p.vx;
                p.y += p.vy;
                p.life -= 0.01f;
                break;
            case kInvertingTriangle: p.life -= 0.008f; break;
            default: p.life -= 0.004f; break;
        }
        if (p.life <= 0) p.dead = true;
        if (p.dead) it = particles.erase(it);
        else ++it;
    }

    // No clamp: the last step may leave a small negative value, as it always has.
    for (float& c : background) {
        if (c > 0) c -= 0.025f;
    }
    if (feedbackAlpha > 0) feedbackAlpha -= 0.025f;

    // A score sets this to 100, so two more blips follow 25 and 50 updates later, at degrees 1 and
    // 2.
    if (scoreFlash > 0) {
        scoreFlash -= 1;
        if (scoreFlash == 75) soundPort.sfx(kSfxHit, 1, 0, 0, 0, false);
        else if (scoreFlash == 50) soundPort.sfx(kSfxHit, 2, 0, 0, 0, false);
    }

    for (auto& column : scopeGrid) {
        for (float& cell : column) {
            if (cell > 0) cell -= 0.0125f;
        }
    }
    // During event 6 the rainbow fades in over 2000 updates, from 0 to 1.
    if (vantryStageEvent(vantryStage) == 6 && rainbowAlpha < 1) rainbowAlpha += 0.0005f;
    countDown(vantryTraceTicks);
}

void VantryBoiler::updateRunner(VantryRunner& r) {
    // Type 2 runners cross at 1.6 per update, others at 1.4; all rise or sink at 1.4.
    const float speed = r.type == 2 ? 1.6f : 1.4f;
    // Right of the wall runners climb, left of it they sink, whichever way they head.
    const float dy = wallX(r.y) <= r.x ? 1.4f : -1.4f;
    const float dx = r.fromLeft ? speed : -speed;
    const float nx = r.x + dx, ny = r.y + dy;
    turnTowards(r.heading, angleOf2({dx, dy}), 0.01f);

    // A trail point is kept only on entering a new 16-unit cell, at most 18 of them, with the
    // oldest dropped first.
    auto cell = [](float v) { return static_cast<int>(v) / 16; };
    if (cell(r.x) != cell(nx) || cell(r.y) != cell(ny)) {
        r.trail.push_back({r.x, r.y});
        if (r.trail.size() > kTrailLength) r.trail.pop_front();
    }
    r.x = nx;
    r.y = ny;

    // The goal lines at x 1260 and 20 lie inside the kill box, so a runner can score before it is
    // lost.
    if ((r.fromLeft && r.x > 1260) || (!r.fromLeft && r.x < 20)) {
        // The hit flag is not consulted: a target scored this tick still counts for a
        // second runner until the next update removes it.
        for (VantryTarget& t : targets) {
            if (t.type == r.type && t.side == r.fromLeft && std::fabs(r.y - t.y) < 80) {
                scoreRunner(r, t);
                break;
            }
        }
    }
    // The kill box is 10 units beyond each field edge; a runner that scored this tick is already
    // dead and is skipped.
    if (!r.dead && (r.x < -10 || r.x > 1290 || r.y < -10 || r.y > 1034)) killRunner(r);
}

void VantryBoiler::flashBackground(const VantryColour& c) {
    background[0] += c.r;
    background[1] += c.g;
    background[2] += c.b;
}

void VantryBoiler::scoreRunner(VantryRunner& r, VantryTarget& t) {
    t.hit = true;
    r.dead = true;
    // 17 rays, 0.3 radians apart and centred on the heading, with three sparks each: an angle
    // jitter of −0.05, 0 or 0.05 and a speed of 4 times 0.5 to 1.5.
    for (int i = 0; i <= 16; ++i) {
        for (int k = 0; k < 3; ++k) {
            const float a = r.heading + static_cast<float>(i - 8) * 0.3f +
                            static_cast<float>(drawBelow(3) - 1) * 0.05f;
            const float f = static_cast<float>(drawBelow(201) - 100) * 0.005f + 1;
            VantryParticle p{kSpark, r.x, r.y};
            p.vx = -4 * f * std::sin(a);
            p.vy = 4 * f * std::cos(a);
            p.type = r.type;
            particles.push_back(p);
        }
    }
    flashBackground(vantryColours[r.type][0]);
    score += 1;
    feedbackAlpha += 0.2f;
    scoreFlash = 100;
    soundPort.sfx(kSfxHit, 0, r.x, r.y, 0, false);
    vantryDrumBeats = 4;
}

void VantryBoiler::killRunner(VantryRunner& r) {
    r.dead = true;
    VantryParticle p{kEdgeFlash, r.x, r.y};
    p.type = r.type;
    // The flash opens into the field from the edge the runner left by.
    if (r.x < -10) p.angle = kPi / 2;
    else if (r.y < -10) p.angle = kPi;
    else if (r.x > 1290) p.angle = 3 * kPi / 2;
    else p.angle = 0;
    particles.push_back(p);
    flashBackground(vantryColours[r.type][1]);
    feedbackAlpha += 0.5f;
    soundPort.sfx(kSfxDeath, 0, r.x, r.y, 0, false);
}

void VantryBoiler::beat(int32_t b) {
    int x0, y0;
    readBackOrigin(pointerX, pointerY, x0, y0);
    readBackBlock(x0, y0, readBackPixels.data());

    // On beats divisible by 64, beat 0 included, the stage moves on before its row is read, so if
    // beats start at 0, row 0 is never used.
    if (b % 64 == 0) advanceStage();
    const int32_t stage = vantryStage;
    if (vantryStageEvent(stage) < 0) {
        // The script has ended: the beat that reaches the end row does nothing more.
        finished = true;
        return;
    }
    const VantryStage& row = vantryStages[stage];
    if (b % row.spawnInterval == 0) spawn(row);

    background[rng() % 3] += vantryBackgroundBumps[row.event];

    switch (row.event) {
        case 1:
            // Event 1: half the beats add an inverting triangle whose x, y, vx and vy are each
            // drawn across the field's width or height.
            if ((rng() & 1) == 0) {
                VantryParticle p{kInvertingTriangle, 0, 0};
                p.x = static_cast<float>(rng() % 1280);
                p.y = static_cast<float>(rng() & 1023);
                p.vx = static_cast<float>(rng() % 1280);
                p.vy = static_cast<float>(rng() & 1023);
                particles.push_back(p);
            }
            break;
        case 3: fillScopeGrid(1); break;
        case 4:
            // Event 4: about one beat in six adds a screen tile at a random point, with a whole
            // angle from −5 to 5.
            if (rng() % 6 == 0) {
                VantryParticle p{kScreenTile, 0, 0};
                p.x = static_cast<float>(rng() % 1280);
                p.y = static_cast<float>(rng() & 1023);
                p.angle = static_cast<float>(drawBelow(11) - 5);
                particles.push_back(p);
            }
            fillScopeGrid(1);
            break;
        case 5: vantryDrumBeats = 3; break;
        case 6:
            // A quarter of beats shift the rainbow by one; about one in 64 of the rest set it back
            // to 0.
            if ((rng() & 3) == 0) rainbowShift += 1;
            else if ((rng() & 63) == 0) rainbowShift = 0;
            fillScopeGrid((rainbowAlpha + 1) * 0.25f);
            vantryDrumBeats = 3;
            break;
        default: break;
    }
}

// Moves to the next stage row and runs the event of entering it.
void VantryBoiler::advanceStage() {
    // Read before the store, so event 5 can tell whether it follows event 4.
    const int32_t previousEvent = vantryStageEvent(vantryStage);
    const int32_t stage = vantryStage + 1;
    vantryStage = stage;
    switch (vantryStageEvent(stage)) {
        case 4: vantryDrumBeats = 32; break;
        case 5:
            if (previousEvent != 4) break;
            // Every target goes but the first that fits each runner.
            for (VantryTarget& t : targets) t.hit = true;
            // Marking every target hit and then clearing one per runner leaves at most one target
            // per runner; update removes the rest.
            for (const VantryRunner& r : runners) {
                for (VantryTarget& t : targets) {
                    if (t.hit && t.type == r.type && t.side == r.fromLeft) {
                        t.hit = false;
                        break;
                    }
                }
            }
            break;
        case 6: {
            vantryDrumBeats = 64;
            float frequency;
            {
                AudioLock lock;
                // The first scale degree, mod 12, picks a note frequency that is multiplied by 8,
                // three octaves up; the scale is read under the audio lock.
                frequency = 8 * noteFrequencies[currentScale[0] % 12];
            }
            noteSink(Note::of(kInstrumentRisingSine, 0.05f).pitched(frequency).shaped({705600, 0, 11025}));
            break;
        }
        default: break;
    }
}

void VantryBoiler::spawn(const VantryStage& row) {
    const bool left = (rng() & 1) == 0;
    const int32_t type = row.baseType + (row.typeRange != 0 ? drawBelow(row.typeRange) : 0);
    runners.emplace_back(left ? 0.0f : kFieldWidth, 100.0f + drawBelow(824), type);

    // The new runner is already counted; a target is added only when runners of this type and side
    // outnumber the unhit targets.
    const auto runnerCount = std::count_if(runners.begin(), runners.end(), [&](auto& r) {
        return r.type == type && r.fromLeft == left;
    });
    const auto targetCount = std::count_if(targets.begin(), targets.end(), [&](auto& t) {
        return !t.hit && t.type == type && t.side == left;
    });
    if (runnerCount - targetCount <= 0) return;
    float y = 100.0f + drawBelow(824);
    // Up to eight redraws try to keep the target away from others on its side; the last draw is
    // used even if it is still close.
    for (int32_t tries = 0; tries < 8 && findTargetNear(left, y, tries); ++tries) {
        y = 100.0f + drawBelow(824);
    }
    targets.push_back({left, false, y, type});
}

// A 32-column oscilloscope of the last 64 output frames, from the bottom and mirrored
// from the top.
void VantryBoiler::fillScopeGrid(float value) {
    StereoFrame frames[64];
    {
        AudioLock lock;
        const int32_t w = scopeIndex;
        for (int i = 0; i < 64; ++i) frames[i] = scopeRing[(w + i) % kScopeLength];
    }
    auto row = [](const StereoFrame& f) {
        // Integer math: |left + right| × 8 / 4096, wrapped to 0..31. Example: a sum of 3000 gives
        // 24000 / 4096 = 5.
        return std::abs((f.left + f.right) * 8 / 4096) % 32;
    };
    for (int i = 0; i < 32; ++i) scopeGrid[i][row(frames[i])] = value;
    for (int i = 0; i < 32; ++i) scopeGrid[i][31 - row(frames[32 + i])] = value;
}
