/*
 * Runs KessarEra on two clocks: update, each tick, moves the cross-hair, units, pulses and
 * traffic, reshapes bursts and finds the hovered unit; beat erases dead units, runs unitBeat for
 * meetings and pulses, delivers arrived pulses, ages bursts and adds a traffic line. The mouse
 * grabs the hovered unit and flings it toward the cross-hair on release. std::list elements keep
 * their addresses when others are erased, so pulse targets and the grab and hover pointers hold
 * until their own unit goes.
 */
#include "album/kessar_era/kessar_era.h"

#include <cmath>

#include "album/game_opening.h"
#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

namespace {

// "bass0", "bass2", "bass5", "bass7", "bass9", "bassA": loaded, though nothing plays them.
const int32_t kSampleList[] = {65, 67, 70, 72, 74, 75};
const int32_t kScale[] = {0, 2, 5, 7, 9, 10};
const MixPreset kMix{{0.1f, 0.15f, 0.1f, 0.25f, 0.15f, 0.15f, 0.2f, 0.15f, 0.1f}};

// Samples per beat, used with sampleClock to tell even beats from odd.
constexpr uint32_t kBeatSamples = 11025;
constexpr float kBurstReach2 = 4;    // squared distance at which two units meet
constexpr float kPulseReach2 = 256;  // squared distance within which a cross sends pulses
constexpr float kHoverReach2 = 4;
// A pulse arrives within 0.16 of its target, twice the 0.08 it moves per tick.
constexpr float kArrival = 0.16f;
constexpr float kPulseStep = 0.08f;

float randomAngle() { return static_cast<float>(rng() % 360) * kTwoPi / 360; }

float distance2(Vec2 a, Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

KessarUnit::KessarUnit(int32_t kind) : kind(kind) {
    const uint32_t y = rng() % 40;
    const uint32_t x = rng() % 60;
    position = {static_cast<float>(x), static_cast<float>(y)};
    const float h = randomAngle();
    // The minus on the sine flips the y part; in any heading the unit moves kKessarSpeed per tick.
    velocity = {std::cos(h) * kKessarSpeed, -std::sin(h) * kKessarSpeed};
}

KessarBurst::KessarBurst(Vec2 at) : position(at) { reshape(); }

void KessarBurst::reshape() {
    for (float& r : radii) r = static_cast<float>(rng() % 100) * 0.01f;
}

KessarEra::KessarEra(bool titleCard) {
    openGame({"welcome to the kessar era", {0, 0, 0}, {1, 1, 1}, kSampleList, {}, {},
              kOverlayOff, kClearAll, kScale, &kMix},
             titleCard);
    noiseTilingX = noiseTilingY = 10;
    units.emplace_back(kKessarCross);
    units.emplace_back(kKessarCross);
    units.emplace_back(kKessarBox);
}

KessarEra::~KessarEra() = default;

Vec2 KessarEra::crossHairAt(Vec2 c, uint32_t tick) {
    const float t = static_cast<float>(tick) * 0.01f;
    const float s = 2 * std::sin(t), k = 2 * std::cos(t);
    // Example: at tick 0, s = 0 and k = 2, so the first line is x = c.x and the second falls 4
    // over the 60 units; with the cursor at x = 30 they meet at the cursor itself, at x = 0 they
    // meet at y = c.y + 2.
    return lineIntersection({c.x + s, 0}, {c.x - s, kKessarHeight}, {0, c.y + k},
                            {kKessarWidth, c.y - k});
}

void KessarEra::update() {
    crossHair = crossHairAt(cursor, tickCount);

    for (KessarUnit& u : units) {
        u.position = wrapToField(u.position.x + u.velocity.x, u.position.y + u.velocity.y,
                                 kKessarWidth, kKessarHeight);
    }

    for (KessarPulse& p : pulses) {
        // A pulse whose target is gone was already marked arrived and only waits for beat to erase
        // it.
        if (!p.target) continue;
        const float dx = p.target->position.x - p.position.x;
        const float dy = p.target->position.y - p.position.y;
        const float l = std::sqrt(dx * dx + dy * dy);
        if (l < kArrival) {
            p.arrived = true;
        } else {
            p.position.x += dx * kPulseStep / l;
            p.position.y += dy * kPulseStep / l;
        }
    }

    for (auto it = traffic.begin(); it != traffic.end();) {
        it->position += it->speed;
        const float far = it->vertical ? kKessarWidth + 5 : kKessarHeight + 5;
        // Erased once more than 5 units past either edge; the far edge is the width for a vertical
        // line, the height for a horizontal one.
        it->gone = it->position < -5 || it->position > far;
        if (it->gone) it = traffic.erase(it);
        else ++it;
    }

    if (tickCount % 8 == 0) {
        for (KessarBurst& b : bursts) b.reshape();
    }

    hoveredUnit = nullptr;
    // Only units closer than 2 units count; on a tie the one earlier in the list stays hovered.
    float nearest = kHoverReach2;
    for (KessarUnit& u : units) {
        const float d2 = distance2(u.position, crossHair);
        if (d2 < nearest) {
            nearest = d2;
            hoveredUnit = &u;
        }
    }
}

void KessarEra::beat(int32_t) {
    for (auto it = units.begin(); it != units.end();) {
        KessarUnit& u = *it;
        if (!u.dead) {
            unitBeat(u);
            ++it;
            continue;
        }
        // Nothing may point at a unit once it is gone.
        for (KessarPulse& p : pulses) {
            if (p.target != &u) continue;
            p.target = nullptr;
            p.arrived = true;
        }
        if (grabbedUnit == &u) grabbedUnit = nullptr;
        if (hoveredUnit == &u) hoveredUnit = nullptr;
        it = units.erase(it);
    }

    for (auto it = pulses.begin(); it != pulses.end();) {
        if (!it->arrived) {
            ++it;
            continue;
        }
        // Only a surviving target counts the pulse; one whose target was erased is dropped with no
        // effect.
        if (it->target) it->target->counter += 1;
        it = pulses.erase(it);
    }

    for (auto it = bursts.begin(); it != bursts.end();) {
        if (it->gone) {
            it = bursts.erase(it);
            continue;
        }
        it->age += 1;
        // A burst ages to 6, is flagged gone then and erased one beat later, so it is drawn with
        // ages 0 to 6.
        if (it->age >= 6) it->gone = true;
        ++it;
    }

    addTraffic();
}

void KessarEra::addTraffic() {
    KessarTraffic t{};
    t.vertical = (rng() & 1) == 0;
    t.angleA = randomAngle();
    t.angleB = randomAngle();
    t.speed = static_cast<float>(rng() % 6 + 1) * 0.007f;
    if ((rng() & 1) != 0) {
        // From the far side, moving back.
        t.position = t.vertical ? kKessarWidth + 5 : kKessarHeight + 5;
        t.speed = -t.speed;
    } else {
        t.position = -5;
    }
    traffic.push_back(t);
}

void KessarEra::unitBeat(KessarUnit& unit) {
    // A counter of 100 or more drops by 100 at the start of this unit's beat: 103 becomes 3.
    if (unit.counter >= 100) unit.counter -= 100;
    // The clock advances after the beat, so this holds on odd beat numbers.
    const bool pulseBeat = (sampleClock / kBeatSamples) % 2 == 0;
    for (KessarUnit& s : units) {
        if (&s == &unit || s.dead) continue;
        const float d2 = distance2(unit.position, s.position);
        if (d2 < kBurstReach2) {
            // Of two units that meet, only the one earlier in the list is marked, since the later
            // one skips dead units; it is erased on the next beat.
            unit.dead = true;
            bursts.emplace_back(unit.position);
        } else if (unit.kind == kKessarCross && s.kind != kKessarCross && pulseBeat &&
                   d2 < kPulseReach2) {
            KessarPulse p{};
            p.position = unit.position;
            p.target = &s;
            p.wobblePhase = static_cast<int32_t>(rng() & 15);
            p.style = static_cast<int32_t>(rng() & 1);
            pulses.push_back(p);
        }
    }
}

void KessarEra::mouseMove(float x, float y, float, float) {
    cursor = {x * kKessarWidth / screenWidth, y * kKessarHeight / screenHeight};
}

void KessarEra::mouseDown(float, float, uint8_t) {
    // Only a hovered unit can be grabbed; it stops while held.
    grabbedUnit = hoveredUnit;
    if (grabbedUnit) grabbedUnit->velocity = {0, 0};
}

void KessarEra::mouseUp(float, float, uint8_t) {
    if (!grabbedUnit) return;
    const float dx = crossHair.x - grabbedUnit->position.x;
    const float dy = crossHair.y - grabbedUnit->position.y;
    const float d2 = dx * dx + dy * dy;
    // With the cross-hair right on the unit there is no direction: it stays where it was
    // dropped.
    if (d2 > 0) {
        const float l = std::sqrt(d2);
        grabbedUnit->velocity = {dx / l * kKessarSpeed, dy / l * kKessarSpeed};
    }
    grabbedUnit = nullptr;
}
