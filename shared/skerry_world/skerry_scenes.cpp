// The scene machine and the beat: scene entries, the per-beat releases of queued
// creatures and waves, the darts' feeding, shots while the button is held, and what each
// scene does on a beat.
#include <cmath>
#include <cstdlib>

#include "shared/skerry_world/skerry_world.h"
#include "engine/frame/frame.h"

void SkerryWorld::enterScene(int32_t s) {
    // remainingScenes may drop on any scene entry. From 5 or more it drops with chance one half,
    // from 3 or 4 with chance one in eight, and below 3 never.
    if (remainingScenes >= 5) {
        if ((rng() & 1) == 0) remainingScenes -= 1;
    } else if (remainingScenes >= 3) {
        if ((rng() & 7) == 0) remainingScenes -= 1;
    }
    scene = s;
    cues.sceneEntered(s);
    switch (s) {
        case kSkerryCatch:
            sceneTimer = 96;
            break;
        case kSkerryRingScene:
            shotsArmed = true;
            // The ring scene arms shots and adds a default-constructed ring.
            rings.emplace_back();
            cues.sound(SkerrySound::SceneRingMade, {0, 0, 0});
            break;
        case kSkerryFinale:
            sceneTimer = 128;
            break;
        case kSkerryCut:
            sceneTimer = 48;
            wanderers.clear();
            break;
        case kSkerryGraph:
            // Each wanderer becomes a node of size 1 that heads for the wanderer's target at speed
            // 0.1, before the list is cleared.
            for (const SkerryWanderer& w : wanderers) addNodeFrom(w);
            wanderers.clear();
            sceneTimer = rules.graphSceneBeats;
            break;
        default:
            break;
    }
}

void SkerryWorld::beat() {
    if (!creatureQueue.empty()) {
        // One queued creature and one pending wave are released per beat; splice moves the list
        // nodes without copying them.
        creatures.splice(creatures.end(), creatureQueue, creatureQueue.begin());
        cues.creatureReleased();
    }
    if (!pendingWaves.empty()) {
        const SkerryWave& w = pendingWaves.front();
        const Vec3 at{w.x, w.y, 0};
        waves.splice(waves.end(), pendingWaves, pendingWaves.begin());
        cues.sound(SkerrySound::WaveReleased, at);
    }
    for (SkerryDart& d : darts) {
        // Each dart is fed with chance one in four per beat.
        if ((rng() & 3) == 0) feedDart(d);
    }
    if (shotsArmed && buttonHeld && !pathPoints.empty()) {
        const Vec3 p0 = pathPoints.front();
        // The shot starts 5 units above the first path point, but its direction runs from the
        // point itself to the cursor at z 0.
        const Vec3 d = unitOrZero(Vec3{cursorX - p0.x, cursorY - p0.y, 0 - p0.z});
        shots.push_back({p0.x, p0.y, p0.z + 5, d.x, d.y, d.z, false});
        cues.sound(SkerrySound::ShotFired, p0);
    }
    beatScene();
}

void SkerryWorld::beatScene() {
    switch (scene) {
        case kSkerryOpen: {
            const int32_t n = remainingScenes;
            // With n = 4, a wanderer appears one beat in four. Once n is zero or less, one appears
            // every beat.
            if (n <= 0 || rng() % static_cast<uint32_t>(n) == 0) wanderers.emplace_back();
            break;
        }
        case kSkerryCatch:
            // A score of 7 goes straight to the finale. Otherwise the 96-beat timer runs out and
            // returns to the open scene.
            if (score >= 7) {
                enterScene(kSkerryFinale);
            } else {
                sceneTimer -= 1;
                if (sceneTimer <= 0) enterScene(kSkerryOpen);
            }
            break;
        case kSkerryFinale:
            sceneTimer -= 1;
            // The timer keeps falling past zero, so finale() is cued on every beat from then on.
            if (sceneTimer <= 0) cues.finale();
            break;
        case kSkerryMarks:
            marksBeat();
            break;
        case kSkerryCut:
            cutBeat();
            break;
        case kSkerryGraph:
            sceneTimer -= 1;
            if (sceneTimer <= 0) enterScene(kSkerryOpen);
            break;
        default:
            break;
    }
}

void SkerryWorld::marksBeat() {
    if (gridCubes.empty()) {
        enterScene(kSkerryOpen);
        return;
    }
    // Up to three cubes leave per beat, oldest first. Each frees its cell before removal and
    // leaves a mark and a full-circle wave with life 20, which updateWaves treats as still
    // spreading.
    for (int i = 0; i < 3 && !gridCubes.empty(); ++i) {
        SkerryGridCube& c = gridCubes.front();
        const Vec3 at{c.x, c.y, c.z};
        releaseCell(c);
        gridCubes.pop_front();
        cubeMarks.push_back(at);
        waves.push_back({at.x, at.y, 0, 20, 0, kTwoPi});
        cues.sound(SkerrySound::CubeMarked, at);
    }
}

void SkerryWorld::cutBeat() {
    const char* text = sentence(rng());
    const Vec2 at = randomArenaPoint();
    addText(at.x, at.y, text, true);
    // With the graph gone, the catch scene follows if shots were armed, otherwise the ring scene.
    if (graphNodes.empty()) enterScene(shotsArmed ? kSkerryCatch : kSkerryRingScene);
    // Counted whatever happened above: entering the catch scene sets its own timer, which
    // this beat then already counts down once; the ring scene sets none, so a cut scene
    // that runs out here leaves it again at once.
    sceneTimer -= 1;
    if (sceneTimer <= 0) {
        // When the timer ends, 220 or more grid cubes send the world to the marks scene.
        enterScene(gridCubes.size() >= 220 ? kSkerryMarks : kSkerryOpen);
    }
}

void SkerryWorld::feedDart(SkerryDart& dart) {
    if (dart.done) return;
    // Only the first live neighbour within 4 units nudges the drift. The nudge is 0.001 away from
    // that neighbour, or a small random amount when the two sit on the same spot.
    for (const SkerryDart& other : darts) {
        if (&other == &dart || other.done) continue;
        const float dx = dart.x - other.x, dy = dart.y - other.y;
        const float d2 = dx * dx + dy * dy;
        if (d2 >= 16) continue;
        if (d2 < 0.0001f) {
            const int jx = std::rand() % 11 - 5;
            const int jy = std::rand() % 11 - 5;
            dart.driftX += static_cast<float>(jx) * 0.001f;
            dart.driftY += static_cast<float>(jy) * 0.001f;
        } else {
            const Vec3 apart = unitOrZero(dx, dy);
            dart.driftX += 0.001f * apart.x;
            dart.driftY += 0.001f * apart.y;
        }
        break;
    }
    if (dart.seeking) return;
    for (SkerryFood& f : food) {
        if (f.size < 0.8f || f.dead) continue;
        const float dx = dart.x - f.x, dy = dart.y - f.y;
        const float d2 = dx * dx + dy * dy;
        // Food within 20 units sets the target to the midpoint between dart and food. Only food
        // within 10 units is fed on, so a farther food sets the target and the walk goes on; the
        // target ends at the last midpoint set.
        if (d2 >= 400) continue;
        dart.seeking = true;
        dart.targetX = (dart.x + f.x) / 2;
        dart.targetY = (dart.y + f.y) / 2;
        if (d2 >= 100) continue;
        sparks.push_back({dart.x, dart.y, dart.size, f.x, f.y, f.value, 0, false});
        cues.sound(SkerrySound::DartFed, {dart.x, dart.y, 0});
        const Vec3 push = unitOrZero(dx, dy);
        // push points from the food toward the dart, so subtracting it moves the food away from
        // the dart.
        f.vx -= 0.1f * push.x;
        f.vy -= 0.1f * push.y;
        // Food starts with 5 charges, so five feedings kill it and count one feed. After 32 feeds,
        // which is 160 feedings, the dart is done and leaves a slab.
        f.charges -= 1;
        if (f.charges <= 0) {
            f.dead = true;
            dart.feeds += 1;
            if (dart.feeds >= 32) {
                dart.done = true;
                slabs.push_back({dart.x, dart.y, false, false, 0});
            }
        }
        break;
    }
}
