// The deformable path: a chain of points whose head hunts creatures (or follows the
// cursor), grows a point for every creature it eats, and past fifty points is cut back,
// which scatters grid cubes and starts the cut scene.
#include <cmath>
#include <cstdlib>
#include <utility>

#include "shared/skerry_world/skerry_world.h"
#include "engine/frame/frame.h"

// The path is rebuilt as six points. The head sits at a drawn x,y on z = -5, and each next point
// is one higher in z with a small x,y offset (a draw of 15 gives no offset).
void SkerryWorld::resetPath() {
    pathPoints.clear();
    pathVelocities.clear();
    // Clearing the growth counters keeps a fresh path from growing with the old path's meals.
    pendingGrowth = 0;
    growthCooldown = 0;
    const int32_t r1 = skerryDraw(41);
    const int32_t r2 = skerryDraw(61);
    Vec3 p{static_cast<float>(r2 - 30), static_cast<float>(r1 - 20), -5};
    pathPoints.push_back(p);
    for (int i = 0; i < 5; ++i) {
        const int32_t s1 = skerryDraw(31);
        const int32_t s2 = skerryDraw(31);
        p = p + Vec3{static_cast<float>(s2 - 15) * 0.1f, static_cast<float>(s1 - 15) * 0.1f, 1};
        pathPoints.push_back(p);
    }
    // pathVelocities must stay the same length as pathPoints, because relaxPath indexes both by
    // the same i.
    pathVelocities.assign(pathPoints.size(), Vec3{});
}

void SkerryWorld::updatePath() {
    if (pathPoints.empty()) return;
    const Vec3 p0 = pathPoints.front();
    float tx = cursorX, ty = cursorY, gain = 0.005f;
    // In the ring scene the head aims 10 units from the origin, opposite the first ring. For a
    // ring at (3, 4), away is (0.6, 0.8) and the target is (-6, -8). A ring within 1 of the origin
    // leaves the target at the cursor.
    if (scene == kSkerryRingScene) {
        if (!rings.empty()) {
            const SkerryRing& r = rings.front();
            if (r.x * r.x + r.y * r.y > 1) {
                const Vec3 away = unitOrZero(r.x, r.y);
                tx = -10 * away.x;
                ty = -10 * away.y;
            }
        }
    } else {
        // A best of 2500 means only creatures within 50 units in x,y can be chosen by distance.
        float best = 2500;
        bool chosen = false;
        uint8_t chosenKind = 0;
        for (SkerryCreature& q : creatures) {
            if (q.dead) continue;
            const float dx = q.x - p0.x, dy = q.y - p0.y, dz = 0 - p0.z;
            // Creatures lie at z = 0, so the head must be within √3 of them in 3-D to eat one.
            // Eaten creatures are skipped as targets.
            if (dx * dx + dy * dy + dz * dz < 3) {
                q.dead = true;
                pendingGrowth += 1;
                pendingWaves.push_back({q.x, q.y, 0, 20, 0, kTwoPi});
                if (q.kind == 1) spheres.push_back(makeSphere(q.x, q.y));
                continue;
            }
            // A kind-1 creature overrides a kind-0 choice at any distance, and after that only
            // nearer kind-1 creatures replace it.
            if (q.kind == 0 && chosenKind == 1) continue;
            const float e = dx * dx + dy * dy;
            if (e < best || (q.kind == 1 && chosenKind == 0)) {
                tx = q.x;
                ty = q.y;
                best = e;
                chosenKind = q.kind;
                chosen = true;
            }
        }
        if (!chosen) {
            tx = cursorX;
            ty = cursorY;
        }
        // The head steers more weakly toward kind-0 creatures or the cursor than toward kind 1.
        gain = chosenKind == 1 ? 0.005f : 0.003f;
    }
    // The target z swings between -3 and 3 over about 188 ticks.
    const float tz = 3 * std::sin(static_cast<float>(tickCount) / 30);
    // Only the head is steered; the rest of the chain follows through the springs in relaxPath.
    pathVelocities.front() = pathVelocities.front() + unitOrZero(Vec3{tx - p0.x, ty - p0.y, tz - p0.z}) * gain;

    if (growthCooldown > 0) growthCooldown -= 1;
    // Meals queue up in pendingGrowth and are turned into points no faster than one every 50
    // ticks.
    if (pendingGrowth > 0 && growthCooldown == 0) {
        pendingGrowth -= 1;
        const int32_t a = skerryDraw(101);
        const int32_t b = skerryDraw(101);
        const int32_t e = skerryDraw(101);
        const Vec3 step = unitOrZero(Vec3{static_cast<float>(e) - 0.5f, static_cast<float>(b) - 0.5f,
                                          static_cast<float>(a) - 0.5f});
        pathPoints.push_back(pathPoints.back() + step * 2);
        pathVelocities.push_back(Vec3{});
        growthCooldown = 50;
    } else if (pathPoints.size() > 50) {
        cutPath();
    }
    relaxPath();
}

void SkerryWorld::cutPath() {
    const Vec3 p0 = pathPoints.front();
    // A shuffle of the darts array itself: the order stays for later feeding.
    for (int i = kSkerryDarts - 1; i > 0; --i) {
        const int32_t j = skerryDraw(static_cast<uint32_t>(i + 1));
        std::swap(darts[static_cast<size_t>(i)], darts[static_cast<size_t>(j)]);
    }
    for (int i = 0; i < kSkerryDarts; ++i) {
        SkerryDart& d = darts[static_cast<size_t>(i)];
        // Each unfinished dart takes the spiral slot of its shuffled index around the head.
        if (!d.done) d.moveToSpiralSlot(p0.x, p0.y, i);
    }
    // The first k points are kept, and every point past them leaves two grid cubes. For example 52
    // points with k = 10 leave 84 cubes.
    const size_t k = static_cast<size_t>(skerryDraw(20) + 6);
    for (size_t j = k; j < pathPoints.size(); ++j) {
        const Vec3 p = pathPoints[j];
        gridCubes.emplace_back(*this, p.x, p.y, p.z);
        gridCubes.emplace_back(*this, p.x, p.y, p.z);
    }
    pathPoints.resize(k);
    pathVelocities.resize(k);
    enterScene(kSkerryCut);
}

// Point i moves at the end of its own pass, but the velocities of later points are already changed
// by the pairs they share with i.
void SkerryWorld::relaxPath() {
    const size_t n = pathPoints.size();
    for (size_t i = 0; i < n; ++i) {
        Vec3& pi = pathPoints[i];
        Vec3& vi = pathVelocities[i];
        pi.z -= 0.001f;
        for (size_t j = i + 1; j < n; ++j) {
            const Vec3 d = pathPoints[j] - pi;
            const float d2 = dot(d, d);
            Vec3& vj = pathVelocities[j];
            if (j == i + 1) {
                vj = vj - d * 0.001f;
                vi = vi + d * 0.001f;
                vi = vi + (vj - vi) * 0.005f;
            }
            // Two points on top of each other have no direction to push apart along.
            if (d2 < 3 && d2 > 0 && !(i == 0 && j == n - 1)) {
                vj = vj + d * (0.01f / d2);
                vi = vi - d * (0.01f / d2);
            }
        }
        // The jitter draws from std::rand, not from the world's own draws, and adds at most 0.0005
        // per axis.
        const int jx = std::rand() % 101 - 50;
        const int jy = std::rand() % 101 - 50;
        const int jz = std::rand() % 101 - 50;
        vi = vi + Vec3{static_cast<float>(jx), static_cast<float>(jy), static_cast<float>(jz)} * 1e-5f;
        pi = pi + vi;
        // Damping comes after the move, so this tick's full velocity is used before it is reduced.
        vi = vi * 0.997f;
    }
}
