// The world's construction and its fixed tick: the simple object kinds move here; the
// path, the graph, rings, shots and slabs have files of their own.
#include "shared/skerry_world/skerry_world.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/frame/frame.h"

namespace {

float tintDraw() { return static_cast<float>(skerryDraw(1000)) * 0.0005f + 0.5f; }

float distance2(float ax, float ay, float bx, float by) {
    const float dx = ax - bx, dy = ay - by;
    return dx * dx + dy * dy;
}

// Walks a list, removing the objects already flagged and stepping the others; the step may
// append to the list it walks.
template <typename T, typename Flag, typename Step>
void walk(std::list<T>& list, Flag flagged, Step step) {
    // Flags are checked before stepping, so an object flagged during its step is removed on the
    // next walk. Objects the step appends are visited in this same walk, because end() is compared
    // on each pass.
    for (auto it = list.begin(); it != list.end();) {
        if (flagged(*it)) {
            it = list.erase(it);
        } else {
            step(*it);
            ++it;
        }
    }
}

}  // namespace

SkerryWorld::SkerryWorld(SkerryCues& cues, SkerryRules rules) : cues(cues), rules(rules) {
    // A null sentence table falls back to skerrySentences. The count is taken once, here, and kept
    // in sentenceCount.
    if (!this->rules.sentences) this->rules.sentences = skerrySentences;
    sentenceCount = countSentences();
    for (int k = 0; k < 3; ++k) {
        tint[k] = tintDraw();
        tintTarget[k] = tintDraw();
    }
    resetPath();
    darts.reserve(kSkerryDarts);
    for (int i = 0; i < kSkerryDarts; ++i) darts.emplace_back();
}

int32_t SkerryWorld::countSentences() const {
    int32_t n = 0;
    while (rules.sentences[n] && rules.sentences[n][0] != '\0') ++n;
    return n;
}

const char* SkerryWorld::sentence(uint32_t draw) const {
    // With no sentences, the first entry is returned if it exists, otherwise an empty string.
    if (sentenceCount <= 0) return rules.sentences[0] ? rules.sentences[0] : "";
    // The draw picks an entry modulo the count; with 30 sentences, a draw of 65 gives entry 5.
    return rules.sentences[draw % static_cast<uint32_t>(sentenceCount)];
}

SkerryGraphNode* SkerryWorld::node(int32_t id) {
    auto it = graphNodes.find(id);
    return it == graphNodes.end() ? nullptr : &it->second;
}

const SkerryGraphNode* SkerryWorld::node(int32_t id) const {
    auto it = graphNodes.find(id);
    return it == graphNodes.end() ? nullptr : &it->second;
}

int32_t SkerryWorld::addGraphNode(float size, bool pending, float x, float y) {
    const int32_t id = nextNodeId;
    nextNodeId += 1;
    graphNodes.emplace(id, SkerryGraphNode(x, y, size, pending, id));
    return id;
}

void SkerryWorld::queueCreature(float x, float y, uint8_t kind) {
    creatureQueue.emplace_back(x, y, kind);
}

SkerrySphere SkerryWorld::makeSphere(float x, float y) {
    int32_t colour = skerryDraw(7);
    // With lowSphereColours, the lower of two draws is kept, which leans toward low rows; draws of
    // 5 then 2 give 2. The second draw is taken only under that rule.
    if (rules.lowSphereColours) colour = std::min(colour, skerryDraw(7));
    return SkerrySphere(x, y, colour);
}

void SkerryWorld::addText(float x, float y, const char* text, bool big) {
    texts.push_back({x, y, text, 0, big});
}

void SkerryWorld::addParticle(float x, float y, Vec3 velocity) {
    const int32_t r = skerryDraw(101) - 50;
    const float j = cues.jitter();
    // r runs -50..50, so z is 3 plus jitter within ±0.5. The rng draw comes before jitter().
    const float z = static_cast<float>(r) * 0.01f + j + 3;
    cursorParticles.emplace_back(Vec3{x, y, z}, velocity);
}

void SkerryWorld::addNodeFrom(const SkerryWanderer& w) {
    const int32_t id = addGraphNode(1.0f, false, w.x, w.y);
    const Vec3 v = unitOrZero(w.targetX - w.x, w.targetY - w.y) * 0.1f;
    SkerryGraphNode& n = graphNodes.at(id);
    n.vx = v.x;
    n.vy = v.y;
}

void SkerryWorld::pickFreeCell(SkerryGridCube& cube) {
    // Releasing first keeps the cube's own cell from counting as taken while it picks a new one.
    releaseCell(cube);
    // Cells are reserved while a cube holds one. The cap keeps live cubes at or below the
    // cell count; should every cell be taken anyway, cubes share.
    const bool reserve = occupiedCells < kSkerryGridI * kSkerryGridJ * kSkerryGridLayers;
    // While some cell is free, cells are redrawn until an empty one turns up. Once every cell is
    // taken, a single draw is kept without marking it.
    do {
        cube.cellI = skerryDraw(kSkerryGridI);
        cube.cellJ = skerryDraw(kSkerryGridJ);
        cube.layer = static_cast<int32_t>(rng() & 3);
    } while (reserve && occupancyGrid[cube.cellI][cube.cellJ][cube.layer] != 0);
    if (reserve) {
        occupancyGrid[cube.cellI][cube.cellJ][cube.layer] = 1;
        occupiedCells += 1;
    }
}

void SkerryWorld::releaseCell(SkerryGridCube& cube) {
    // cellI below zero means no cell is held. A cell is cleared and counted down only if it is
    // marked, so a cube placed without reserving never lowers occupiedCells.
    if (cube.cellI < 0) return;
    uint8_t& cell = occupancyGrid[cube.cellI][cube.cellJ][cube.layer];
    if (cell != 0) {
        cell = 0;
        occupiedCells -= 1;
    }
    cube.cellI = cube.cellJ = cube.layer = -1;
}

void SkerryWorld::update(const SkerryPointer& pointer, uint32_t ticks) {
    tickCount = ticks;
    motionParticleMade = false;
    driftTint();
    if (pointer.screenHeight > 0) {
        // Pixels scale by 2·camera z over the screen height; height 600 and camera z 30 give 0.1
        // units per pixel. The screen centre maps to the camera's x and y. With no height, the
        // cursor keeps its last value.
        const float s = 2 * cameraPosition.z / pointer.screenHeight;
        cursorX = (pointer.mouseX - pointer.screenWidth / 2) * s + cameraPosition.x;
        cursorY = (pointer.mouseY - pointer.screenHeight / 2) * s + cameraPosition.y;
    }
    updateLists();
    updateGraph();
    updatePath();
    updateRings();
    walk(food, [](const SkerryFood& f) { return f.dead; }, [this](SkerryFood& f) { updateFood(f); });
    // Every dart steps each tick, done or not; feedDart, not update, is where done darts are
    // skipped.
    for (SkerryDart& d : darts) d.update();
    for (auto it = texts.begin(); it != texts.end();) {
        it->age += 1;
        // Texts are aged before the check, so each one lives 40 ticks.
        it = it->age >= 41 ? texts.erase(it) : std::next(it);
    }
    for (auto it = spheres.begin(); it != spheres.end();) {
        updateSphere(*it);
        // Unlike walk, a sphere is stepped first and removed in the same tick it dies.
        it = it->dead ? spheres.erase(it) : std::next(it);
    }
    updateWaves();
}

void SkerryWorld::driftTint() {
    float apart = 0;
    // The gap is summed before the step. Each tick closes 10% of the gap, and a new target is
    // drawn once the summed gap falls below 0.1.
    for (int k = 0; k < 3; ++k) apart += std::fabs(tintTarget[k] - tint[k]);
    for (int k = 0; k < 3; ++k) tint[k] += (tintTarget[k] - tint[k]) * 0.1f;
    if (apart < 0.1f) {
        for (int k = 0; k < 3; ++k) tintTarget[k] = tintDraw();
    }
}

void SkerryWorld::updateLists() {
    walk(creatures, [](const SkerryCreature& c) { return c.dead; },
         [](SkerryCreature& c) { c.grow(); });
    walk(slabs, [](const SkerrySlab& s) { return s.dead; }, [this](SkerrySlab& s) { updateSlab(s); });
    walk(sparks, [](const SkerrySpark& s) { return s.done; }, [](SkerrySpark& s) {
        s.age += 1;
        // Sparks are flagged after 10 ticks and dropped on the next walk.
        if (s.age > 9) s.done = true;
    });
    walk(wanderers, [](const SkerryWanderer& w) { return w.dead; },
         [this](SkerryWanderer& w) { updateWanderer(w); });
    walk(cursorParticles, [](const SkerryCursorParticle& p) { return p.dead; },
         [](SkerryCursorParticle& p) {
             p.x += p.vx;
             p.y += p.vy;
             p.z += p.vz;
             p.age += 1;
             if (p.age > 49) p.dead = true;
         });
    walk(shots, [](const SkerryShot& s) { return s.dead; }, [this](SkerryShot& s) { updateShot(s); });
    for (auto it = gridCubes.begin(); it != gridCubes.end();) {
        // A dead cube gives back its grid cell before it is erased.
        if (it->dead) {
            releaseCell(*it);
            it = gridCubes.erase(it);
        } else {
            updateGridCube(*it);
            ++it;
        }
    }
}

void SkerryWorld::updateRings() {
    for (auto it = rings.begin(); it != rings.end();) {
        updateRing(*it);
        if (it->spent == 0) {
            ++it;
            continue;
        }
        // A spent ring leaves a special wanderer where it was, bound for its own target.
        SkerryWanderer w;
        w.x = it->x;
        w.y = it->y;
        w.special = true;
        wanderers.push_back(w);
        it = rings.erase(it);
    }
}

void SkerryWorld::updateWaves() {
    for (auto it = waves.begin(); it != waves.end();) {
        SkerryWave& w = *it;
        // Life 20 marks a wave that is still spreading. counter is compared with squared distance,
        // so at counter 25, food with d² between 20 and 30 starts growing. At 109 the wave fades
        // over about 20 ticks and is then erased.
        if (w.life == 20) {
            for (SkerryFood& f : food) {
                if (f.growing) continue;
                const float d2 = distance2(f.x, f.y, w.x, w.y);
                if (std::fabs(static_cast<float>(w.counter) - d2) < 5) f.growing = true;
            }
            w.counter += 1;
            if (w.counter >= 109) w.life = 19;
            ++it;
        } else if (w.life <= 0) {
            it = waves.erase(it);
        } else {
            w.life -= 1;
            ++it;
        }
    }
}

void SkerryWorld::updateWanderer(SkerryWanderer& w) {
    const Vec3 step = unitOrZero(w.targetX - w.x, w.targetY - w.y);
    w.x += 0.1f * step.x;
    w.y += 0.1f * step.y;
    // Moving 0.1 a tick, the wanderer bursts once it is within about 0.71 units of its target
    // (squared distance below 0.5).
    if (distance2(w.x, w.y, w.targetX, w.targetY) < 0.5f) {
        w.dead = true;
        burst(w);
    }
}

void SkerryWorld::burst(const SkerryWanderer& w) {
    const Vec3 away = unitOrZero(w.x - w.targetX, w.y - w.targetY) * 0.25f;
    // All twelve particles share one velocity, 0.25 along the line from target to wanderer. Twelve
    // food appear at the same spot.
    for (int i = 0; i < 12; ++i) {
        addParticle(w.x, w.y, away);
        food.emplace_back(w.x, w.y);
    }
}

void SkerryWorld::updateGridCube(SkerryGridCube& c) {
    if (c.wait > 0) {
        c.wait -= 1;
        // A parked cube waits 1000 ticks, then picks a new cell.
        if (c.wait == 0) pickFreeCell(c);
        return;
    }
    if (c.cellI < 0) return;  // born dead: waits for removal
    // Cell (0,0) on layer 0 is centred at (-30,-20,0), and each index step is 4 units.
    const Vec3 centre{(static_cast<float>(c.cellI) - 7.5f) * 4, (static_cast<float>(c.cellJ) - 5) * 4,
                      static_cast<float>(c.layer) * 4};
    const Vec3 d = centre - Vec3{c.x, c.y, c.z};
    const float length = std::sqrt(dot(d, d));
    if (length < 0.1f) {
        c.x = centre.x;
        c.y = centre.y;
        c.z = centre.z;
        c.wait = 1000;
        return;
    }
    // The cube moves 0.1 a tick and snaps into place once it is closer than 0.1.
    c.x += d.x * 0.1f / length;
    c.y += d.y * 0.1f / length;
    c.z += d.z * 0.1f / length;
}

void SkerryWorld::updateFood(SkerryFood& f) {
    const int rx = std::rand() % 101 - 50;
    const int ry = std::rand() % 101 - 50;
    f.vx += static_cast<float>(rx) * 5e-5f;
    f.vy += static_cast<float>(ry) * 5e-5f;
    f.x += f.vx;
    f.y += f.vy;
    f.vx *= 0.9995f;
    f.vy *= 0.9995f;
    const Vec3 away = unitOrZero(f.x - cursorX, f.y - cursorY);
    f.vx += 1e-5f * away.x;
    f.vy += 1e-5f * away.y;
    // Food that leaves the arena wraps to the opposite edge.
    if (f.x < -30) f.x = 30;
    else if (f.x > 30) f.x = -30;
    if (f.y < -20) f.y = 20;
    else if (f.y > 20) f.y = -20;
    // Growing food reaches size 1 in 40 ticks; darts can feed on it from size 0.8.
    if (f.growing && f.size < 1) f.size += 0.025f;
    if (!f.special) return;

    int32_t close = 0;
    for (SkerryFood& g : food) {
        if (&g == &f || g.dead) continue;
        const float dx = f.x - g.x, dy = f.y - g.y;
        const float d2 = dx * dx + dy * dy;
        // Beyond 3 units, a special food pulls the others toward it with a force that falls as
        // 1/distance. Within 3 units it damps them and counts them.
        if (d2 >= 9) {
            g.vx += dx * 0.002f / d2;
            g.vy += dy * 0.002f / d2;
        } else {
            close += 1;
            g.vx *= 0.995f;
            g.vy *= 0.995f;
        }
    }
    // When more than 512 food lie within 3 units, the special food and all of them die and are
    // replaced by a ring at its spot.
    if (close <= 512) return;
    f.dead = true;
    for (SkerryFood& g : food) {
        if (!g.dead && distance2(f.x, f.y, g.x, g.y) < 9) g.dead = true;
    }
    rings.emplace_back(f.x, f.y);
    cues.sound(SkerrySound::FoodRingMade, {f.x, f.y, 0});
}

void SkerryWorld::updateSphere(SkerrySphere& s) {
    float grow = 0.001f, shrink = 0.001f;
    if (scene == kSkerryCatch) {
        if (s.special) {
            for (SkerryWanderer& w : wanderers) {
                // A wanderer already caught or burst counts once.
                if (w.dead) continue;
                const float d2 = distance2(w.x, w.y, s.x, s.y);
                // A far wanderer is retargeted by the first special sphere to see it and keeps
                // that target. Within 2 units any wanderer is caught, so one sphere can score
                // several in a tick.
                if (d2 >= 4 && !w.attracted) {
                    w.targetX = s.x;
                    w.targetY = s.y;
                    w.attracted = true;
                } else if (d2 < 4) {
                    w.dead = true;
                    s.dead = true;
                    score += 1;
                }
            }
        }
        grow = 0.005f;
        shrink = 0.0025f;
    } else if (scene == kSkerryRingScene || scene == kSkerryFinale) {
        grow = shrink = 0.02f;
    }
    // Size swings between 0 and 1. It moves faster in the catch scene and fastest in the ring and
    // finale scenes.
    if (s.growing) {
        s.size += grow;
        if (s.size >= 1) s.growing = false;
    } else {
        s.size -= shrink;
        if (s.size <= 0) s.growing = true;
    }
}
