/*
 * Runs DriftLoom's game logic in two clocks. update, each tick, moves the camera by a decaying
 * velocity, wraps it into the torus and updates the creatures. On contact, a creature captures the
 * camera. beat, on each music beat, drives the phase machine. While drifting, it counts idle beats
 * until the exit opens. A capture waits for an even beat to start narration, which shows one line
 * per eight beats and then releases the creature. Reaching the exit starts the ending, which
 * finishes after kEndingBeats beats. gamePhase, driftLoomIdleBeats, capturedCreature, phaseBeats
 * and lineIndex are the state both clocks share.
 */
#include "album/drift_loom/drift_loom.h"

#include <cmath>

#include "album/drift_loom/drift_loom_text.h"
#include "shared/mouse_look/mouse_look.h"
#include "album/game_opening.h"
#include "album/sound_port.h"
#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

const Vec3 driftLoomCreaturePositions[kDriftLoomCreatureCount] = {
    {0, -2, -4}, {-2, 4, 6}, {5, -6, 3}, {-6, -5, -2}, {7, 7, -7},
};
const float DRIFTLOOM_CREATURE_RADII[kDriftLoomCreatureCount] = {1.9f, 2.5f, 3.2f, 4.0f, 5.2f};
// Where each creature's narration starts in DRIFTLOOM_CREATURE_LINES. narrationBeat moves on from
// here until driftLoomLine yields an empty line.
const int32_t DRIFTLOOM_FIRST_LINES[kDriftLoomCreatureCount] = {0, 6, 11, 17, 24};

std::atomic<int32_t> driftLoomIdleBeats{0};

namespace {

const int32_t kSampleList[] = {14, 15, 22, 19, 20, 21, 66, 67, 69, 70, 72, 74, 75};
// Rows 7 to 11 are the creatures' models (modelId is index + 7). Row 17 is the exit cube and row 1
// the star sphere drawn by the draw code.
const int32_t kModelList[] = {7, 8, 9, 10, 11, 17, 1};
const int32_t kScale[] = {2, 4, 5, 7, 9, 10, 13};
const MixPreset kMix{{0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f}};

constexpr int32_t kSfxClockRestart = kSfxRestartMusic, kSfxPush = kSfxBreath,
                  kSfxRefusal = kSfxChordRoot;
constexpr int32_t kSampleDist0 = 19;
constexpr float kPushSpeed = 0.2f;
constexpr int32_t kBoostTicks = 80;
// These are counts of idle beats, one per eight drifting beats. The warning comes after 28 × 8 =
// 224 beats without a click, and the exit after 32 × 8 = 256.
constexpr int32_t kIdleWarning = 28, kIdleExit = 32;
constexpr int32_t kEndingBeats = 96;
// A released creature at scale 1 shrinks to the 0.001 limit in about 999 ticks, then is marked
// dead.
constexpr float kShrinkPerTick = 0.001f;
// Each tick a vertex keeps 60% of its glow and gains 3.1% of every other vertex it shares a
// surface with.
constexpr float kGlowKeep = 0.6f, kGlowSpread = 0.031f;
const Vec3 kSpark{250, 50, 100};

// rng() is unsigned: a centred draw is made signed before it is shifted down.
int32_t centredDraw(uint32_t span, int32_t half) {
    // For example, span 11 and half 5 give -5..5, and span 199 and half 99 give -99..99.
    return static_cast<int32_t>(rng() % span) - half;
}

float wrapCoordinate(float v) {
    if (v > 10) return -10;
    if (v < -10) return 10;
    return v;
}

float lengthSquared(Vec3 v) { return dot(v, v); }

}  // namespace

Vec3 wrapIntoTorus(Vec3 p) { return {wrapCoordinate(p.x), wrapCoordinate(p.y), wrapCoordinate(p.z)}; }

Vec3 driftDirection(float a, float b) {
    return {std::sin(a) * std::sin(b), std::cos(a) * std::sin(b), std::cos(b)};
}

// The result is 0 to 359 degrees, converted to radians.
float randomDriftAngle() { return static_cast<float>(rng() % 360) * kTwoPi / 360; }

Vec3 driftUpFor(Vec3 direction, Vec3 previousUp) {
    const Vec3 up = perpendicularXY(direction);
    // Below 1e-6 squared length the perpendicular has no usable direction, so the old up is kept.
    return lengthSquared(up) < 1e-6f ? previousUp : up;
}

const char* driftLoomLine(const char* const* table, int count, int32_t index) {
    return index >= 0 && index < count ? table[index] : "";
}

DriftLoomCreature::DriftLoomCreature(int32_t index, float x, float y, float z)
    : position{x, y, z}, index(index) {
    const float a = randomDriftAngle();
    // Both tumble angles start equal, so the facing begins at driftDirection(a, a).
    facing = driftDirection(a, a);
    tumbleA = tumbleB = a;
    const int32_t rateA = centredDraw(11, 5);
    const int32_t rateB = centredDraw(11, 5);
    // Rates of -5..5 thousandths of a radian per tick; a creature with 0 for both does not tumble.
    tumbleRateA = static_cast<float>(rateA) * 0.001f;
    tumbleRateB = static_cast<float>(rateB) * 0.001f;
}

float DriftLoomCreature::radius() const {
    // An index outside the table gets radius 1.
    return index >= 0 && index < kDriftLoomCreatureCount ? DRIFTLOOM_CREATURE_RADII[index] : 1;
}

const ModelObject* DriftLoomCreature::firstObject() const {
    const int32_t id = modelId();
    // Out-of-range ids and empty cache slots give null rather than indexing modelCache.
    if (id < 0 || id >= static_cast<int32_t>(modelCache.size()) || !modelCache[id]) return nullptr;
    const Model& model = *modelCache[id];
    if (model.objects.empty() || model.objects[0].vertices.empty()) return nullptr;
    return &model.objects[0];
}

void DriftLoomCreature::allocateGlow() {
    const ModelObject* object = firstObject();
    const size_t count = object ? object->vertices.size() : 0;
    glow.assign(count, Vec3{});
    glowNext.assign(count, Vec3{});
    hasGlow = true;
}

void DriftLoomCreature::freeGlow() {
    glow = {};
    glowNext = {};
    hasGlow = false;
}

void DriftLoomCreature::sparkGlow() {
    // A model without vertices (missing, or empty) has nowhere to glow.
    const ModelObject* object = firstObject();
    if (!object || glow.size() != object->vertices.size()) return;
    const uint32_t count = static_cast<uint32_t>(glow.size());
    // Each spark adds (250, 50, 100) to a random vertex; the same vertex may be hit twice. count
    // is not zero here because the first object has vertices and glow matches their number.
    for (int32_t i = 0; i < index + 3; ++i) {
        Vec3& g = glow[rng() % count];
        g = g + kSpark;
    }
}

void DriftLoomCreature::update(DriftLoom& game) {
    tumbleA += tumbleRateA;
    tumbleB += tumbleRateB;
    facing = driftDirection(tumbleA, tumbleB);

    // A creature shrinks only after it has been touched and released; glowing stays true during
    // capture, so a captured creature is never marked dead and erased.
    if (touched && !glowing) {
        scale -= kShrinkPerTick;
        if (scale <= 0.001f) dead = true;
    }

    // Contact is tested against the nearest image, so a creature across a joined face still
    // blocks. The camera is put back on the sphere of radius × scale and loses its boost. For
    // example, with radius 1.9 and the camera 1 unit in, it is moved out to 1.9.
    if (gamePhase == kDriftDrifting) {
        const Vec3 m = game.nearestImage(position);
        const Vec3 d = game.camera.position - m;
        const float r = radius() * scale;
        if (lengthSquared(d) < r * r) {
            game.camera.position = wrapIntoTorus(m + normalize3(d) * r);
            game.boostTicks = 0;
            // Only the first contact captures; a creature already touched only pushes the camera
            // out.
            if (!touched) {
                game.capturePending = true;
                game.velocity = {0, 0, 0};
                game.capturedCreature = this;
                glowing = touched = true;
                gamePhase = kDriftTouched;
            }
        }
    }

    if (!hasGlow) return;
    const ModelObject* object = firstObject();
    // Surfaces index the model's vertices: only a glow sized for this model may follow them.
    if (!object || glow.size() != object->vertices.size()) return;
    // The spreading reads only glow and writes only glowNext, so the result does not depend on the
    // order of the vertices.
    for (size_t v = 0; v < glow.size(); ++v) glowNext[v] = glow[v] * kGlowKeep;
    for (const std::vector<int32_t>& surface : object->surfaces) {
        for (size_t a = 0; a < surface.size(); ++a) {
            for (size_t b = 0; b < surface.size(); ++b) {
                if (a == b) continue;
                glowNext[surface[a]] = glowNext[surface[a]] + glow[surface[b]] * kGlowSpread;
            }
        }
    }
    // The swap makes the new levels current and keeps the old buffer as scratch for the next tick.
    glow.swap(glowNext);
}

DriftLoom::DriftLoom(bool titleCard) {
    openGame({"the loom of drift", {1, 1, 1}, {0, 0, 0}, kSampleList, kModelList, {},
              kOverlayOff, kClearAll, kScale, &kMix},
             titleCard);
    for (int32_t i = 0; i < kDriftLoomCreatureCount; ++i) {
        const Vec3 p = driftLoomCreaturePositions[i];
        creatures.push_back(std::make_unique<DriftLoomCreature>(i, p.x, p.y, p.z));
    }
    // The count is global and outlives a game, so a new game starts it from zero.
    driftLoomIdleBeats = 0;

    stars.reserve(kDriftLoomStarCount);
    for (int i = 0; i < kDriftLoomStarCount; ++i) {
        const int32_t x = centredDraw(199, 99);
        const int32_t y = centredDraw(199, 99);
        const int32_t z = centredDraw(199, 99);
        // Coordinates of -99..99 times 0.1 give -9.9..9.9, inside the torus.
        stars.push_back(Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)} * 0.1f);
    }
    const float a = randomDriftAngle();
    const float b = randomDriftAngle();
    starFacing = driftDirection(a, b);
    // A vertical facing has no perpendicular in the xy plane; any horizontal axis turns it.
    starSpinAxis = driftUpFor(starFacing, {1, 0, 0});

    // The camera starts at the centre, looking along +y with z up.
    camera.position = {0, 0, 0};
    camera.direction = {0, 1, 0};
    camera.up = {0, 0, 1};
}

DriftLoom::~DriftLoom() = default;

Vec3 DriftLoom::nearestImage(Vec3 p) const {
    // Offsets of ±20 are the torus period, so the 27 candidates cover every neighbouring copy.
    static const float offsets[3] = {-20, 0, 20};
    Vec3 best = p;
    float bestDistance = INFINITY;
    for (float i : offsets) {
        for (float j : offsets) {
            for (float k : offsets) {
                const Vec3 image = p + Vec3{i, j, k};
                const float d = lengthSquared(image - camera.position);
                // Strictly nearer: among equals the earliest candidate stays.
                if (d < bestDistance) {
                    bestDistance = d;
                    best = image;
                }
            }
        }
    }
    return best;
}

void DriftLoom::faceCaptured() {
    // Only valid while capturedCreature is set.
    const Vec3 m = nearestImage(capturedCreature->position);
    camera.direction = normalize3(m - camera.position);
    camera.up = driftUpFor(camera.direction, camera.up);
}

void DriftLoom::update() {
    camera.position = camera.position + velocity;
    // Speed decays by 0.95 per tick, 0.9 while ending, and 0.985 while boosted. A push of 0.2
    // keeps about 0.2 × 0.985^80 ≈ 0.06 when its 80 boosted ticks run out.
    float damping = gamePhase == kDriftEnding ? 0.9f : 0.95f;
    if (boostTicks > 0) {
        boostTicks -= 1;
        damping = 0.985f;
    }
    velocity = velocity * damping;
    camera.position = wrapIntoTorus(camera.position);

    if (gamePhase == kDriftNarration && capturedCreature) {
        const Vec3 m = nearestImage(capturedCreature->position);
        // During narration the camera circles the creature by 0.001 radian per tick about
        // orbitAxis, then turns to face it again.
        camera.position = wrapIntoTorus(m + rotateAboutAxis(camera.position - m, orbitAxis, 0.001f));
        faceCaptured();
    }

    // Dead creatures are erased before they can update again; the iterator from erase keeps the
    // walk valid.
    for (auto it = creatures.begin(); it != creatures.end();) {
        if ((*it)->dead) {
            it = creatures.erase(it);
            continue;
        }
        (*it)->update(*this);
        ++it;
    }

    // The exit counts as reached within one unit of its nearest image.
    if (gamePhase == kDriftExitOpen &&
        lengthSquared(camera.position - nearestImage(exitPosition)) < 1) {
        gamePhase = kDriftEnding;
        phaseBeats = 0;
    }

    // The stars spin faster as the idle count grows: 0.0006 radian per tick, plus 0.0012 per idle
    // count.
    starFacing = rotateAboutAxis(starFacing, starSpinAxis,
                                 static_cast<float>(driftLoomIdleBeats) * 0.0012f + 0.0006f);
}

void DriftLoom::push() {
    // A push replaces the velocity rather than adding to it.
    velocity = camera.direction * kPushSpeed;
    boostTicks = kBoostTicks;
    const Vec3 p = camera.position;
    soundPort.sfx(kSfxPush, 0, p.x, p.y, p.z, false);
}

void DriftLoom::idleBeat(int32_t beatIndex) {
    // Only every eighth beat counts toward idleness.
    if (beatIndex % 8 != 0) return;
    // fetch_add returns the old value, so idle is the new count.
    const int32_t idle = driftLoomIdleBeats.fetch_add(1) + 1;
    if (idle == kIdleWarning) {
        noteSink(musicNote(kSampleDist0, 0.2f, {500, 5000, 50000}));
    }
    // Once the phase leaves drifting, beat stops calling this. The count is set back to 0 when the
    // exit lines run out.
    if (idle < kIdleExit) return;
    gamePhase = kDriftExitOpen;
    const int32_t d1 = static_cast<int32_t>(rng() % 5);
    const int32_t d2 = static_cast<int32_t>(rng() % 5);
    const int32_t d3 = static_cast<int32_t>(rng() % 5);
    // Each axis lies 8 to 12 units from the camera before wrapping. The push that follows goes
    // along the view, not toward the exit.
    const Vec3 offset{static_cast<float>(d3 + 8), static_cast<float>(d2 + 8), static_cast<float>(d1 + 8)};
    exitPosition = wrapIntoTorus(camera.position + offset);
    lineIndex = 0;
    phaseBeats = 0;
    push();
}

void DriftLoom::startNarration() {
    soundPort.sfx(kSfxClockRestart, 0, 0, 0, 0, true);
    capturePending = false;
    lineIndex = DRIFTLOOM_FIRST_LINES[capturedCreature->index];
    phaseBeats = 0;
    // Glow buffers exist only from the start of narration until release.
    capturedCreature->allocateGlow();
    gamePhase = kDriftNarration;
    const float a = randomDriftAngle();
    const float b = randomDriftAngle();
    orbitAxis = driftDirection(a, b);
}

void DriftLoom::narrationBeat(int32_t beatIndex) {
    DriftLoomCreature& c = *capturedCreature;
    const Vec3 m = nearestImage(c.position);
    phaseBeats += 1;
    // On even beats the camera jumps to a random point radius + 0, 0.5, 1 or 1.5 from the
    // creature, with a new orbit axis.
    if (beatIndex % 2 == 0) {
        const float a = randomDriftAngle();
        const float b = randomDriftAngle();
        const int32_t k = static_cast<int32_t>(rng() & 3);
        const float r = c.radius() + 0.5f * static_cast<float>(k);
        camera.position = wrapIntoTorus(m + driftDirection(a, b) * r);
        const float a2 = randomDriftAngle();
        const float b2 = randomDriftAngle();
        orbitAxis = driftDirection(a2, b2);
    }
    // Each line stays for eight beats.
    if (phaseBeats < 8) return;
    lineIndex += 1;
    phaseBeats = 0;
    if (*driftLoomLine(DRIFTLOOM_CREATURE_LINES, kDriftLoomCreatureLineCount, lineIndex) != '\0') return;
    // The passage is over: step back from the creature and let it go.
    camera.position = wrapIntoTorus(m + normalize3(camera.position - m) * (c.radius() + 2));
    faceCaptured();
    c.glowing = false;
    c.freeGlow();
    capturedCreature = nullptr;
    gamePhase = kDriftDrifting;
}

void DriftLoom::beat(int32_t beatIndex) {
    switch (gamePhase.load()) {
        case kDriftEnding:
            phaseBeats += 1;
            if (phaseBeats >= kEndingBeats) finished = true;
            driftLoomIdleBeats = 0;
            break;
        case kDriftExitOpen:
            phaseBeats += 1;
            // Exit lines start at index 0 and change every eight beats. When they run out, the
            // game goes back to drifting with a fresh idle count.
            if (phaseBeats == 8) {
                lineIndex += 1;
                phaseBeats = 0;
                if (*driftLoomLine(DRIFTLOOM_EXIT_LINES, kDriftLoomExitLineCount, lineIndex) == '\0') {
                    gamePhase = kDriftDrifting;
                    driftLoomIdleBeats = 0;
                }
            }
            break;
        case kDriftDrifting:
            idleBeat(beatIndex);
            break;
        case kDriftNarration:
        case kDriftTouched:
            driftLoomIdleBeats = 0;
            break;
        default:
            break;
    }

    for (const auto& c : creatures) {
        // Every beat re-sparks each creature that has glow buffers, which the per-tick spreading
        // then fades.
        if (c->hasGlow) c->sparkGlow();
    }

    // A capture waits for an even beat. On that beat narration only starts; its first
    // narrationBeat comes on a later beat.
    if (capturePending && capturedCreature && beatIndex % 2 == 0) {
        startNarration();
    } else if (gamePhase == kDriftNarration && capturedCreature) {
        narrationBeat(beatIndex);
    }
}

void DriftLoom::mouseDown(float, float, uint8_t) {
    if (gamePhase == kDriftEnding) return;
    driftLoomIdleBeats = 0;
    // Clicks are refused while a push's 80 boosted ticks last or while a creature holds the
    // camera.
    if (boostTicks != 0 || capturedCreature) {
        soundPort.sfx(kSfxRefusal, 0, 0, 0, 0, true);
        return;
    }
    push();
}

void DriftLoom::mouseMove(float, float, float dx, float dy) { mouseLook(camera, dx, dy); }
