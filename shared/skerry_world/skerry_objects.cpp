// Rings, shots and slabs: the objects whose ticks reach into most other kinds and move
// the scene machine on.
#include <cmath>

#include "shared/skerry_world/skerry_world.h"
#include "engine/frame/frame.h"

namespace {

float distance2(float ax, float ay, float bx, float by) {
    const float dx = ax - bx, dy = ay - by;
    return dx * dx + dy * dy;
}

float distance3Squared(const SkerryShot& s, float x, float y) {
    const float dx = s.x - x, dy = s.y - y;
    return dx * dx + dy * dy + s.z * s.z;
}

}  // namespace

void SkerryWorld::updateRing(SkerryRing& r) {
    if (r.x < -20) r.vx += 0.02f;
    else if (r.x > 20) r.vx -= 0.02f;
    if (r.y < -15) r.vy += 0.02f;
    else if (r.y > 15) r.vy -= 0.02f;
    r.vx *= 0.97f;
    r.vy *= 0.97f;
    r.x += r.vx;
    r.y += r.vy;

    if (r.calm) {
        if (!r.armed) {
            // Drifts toward the point opposite the cursor through the origin.
            const Vec3 away = unitOrZero(r.x + cursorX, r.y + cursorY);
            r.vx -= 0.001f * away.x;
            r.vy -= 0.001f * away.y;
            if ((rng() & 63) == 0) r.charge -= 1;
            if (r.charge < 1) r.armed = true;
        }
        r.ticks += 1;
        return;
    }

    const Vec3 flee = unitOrZero(r.x - cursorX, r.y - cursorY);
    r.vx += 0.005f * flee.x;
    r.vy += 0.005f * flee.y;
    if (r.charge < 1) {
        if (!r.persistent) {
            r.spent = 1;
        } else {
            r.calm = true;
            r.armed = false;
            r.charge = 30;
            if (scene == kSkerryRingScene) {
                enterScene(gridCubes.size() < 200 ? kSkerryOpen : kSkerryMarks);
            }
        }
    }
    for (auto& [id, n] : graphNodes) {
        if (n.dead || distance2(n.x, n.y, r.x, r.y) >= 50) continue;
        n.dead = true;
        spheres.push_back(makeSphere(n.x, n.y));
    }
    r.ticks += 1;
}

void SkerryWorld::updateShot(SkerryShot& s) {
    s.x += 0.3f * s.dx;
    s.y += 0.3f * s.dy;
    s.z += 0.3f * s.dz;
    if ((s.dx < 0 && s.x < -30) || (s.dx > 0 && s.x > 30) || (s.dy < 0 && s.y < -20) ||
        (s.dy > 0 && s.y > 20)) {
        s.dead = true;
    }
    const Vec3 back = Vec3{s.dx, s.dy, s.dz} * -0.1f;
    for (SkerryRing& r : rings) {
        if (distance3Squared(s, r.x, r.y) >= 50) continue;
        s.dead = true;
        r.charge -= 1;
        addParticle(s.x, s.y, back);
    }
    for (SkerryWanderer& w : wanderers) {
        // A wanderer already hit or burst this tick is not hit again.
        if (w.special || w.dead || distance3Squared(s, w.x, w.y) >= 50) continue;
        s.dead = true;
        w.dead = true;
        gridCubes.emplace_back(*this, w.x, w.y, 0.0f);
        addNodeFrom(w);
        cues.sound(SkerrySound::ShotHitWanderer, {s.x, s.y, s.z});
    }
    for (SkerrySphere& sp : spheres) {
        if (distance2(s.x, s.y, sp.x, sp.y) >= 4 * sp.size * sp.size) continue;
        sp.colour = (sp.colour + 1) % 7;
        // Mirrors the direction about the line from the sphere's centre to the shot; a shot
        // exactly at the centre has no such line and flies on unchanged.
        const Vec3 d{s.x - sp.x, s.y - sp.y, s.z};
        const Vec3 dir{s.dx, s.dy, s.dz};
        const float dd = dot(d, d);
        if (dd <= 0) continue;
        const float k = dot(d, dir) / dd;
        const Vec3 m = d * (2 * k) - dir;
        s.dx = m.x;
        s.dy = m.y;
        s.dz = m.z;
    }
    for (auto& [id, n] : graphNodes) {
        if (n.dead || distance2(s.x, s.y, n.x, n.y) >= n.size * n.size) continue;
        n.size -= 0.1f;
        queueCreature(s.x, s.y, n.marked ? 1 : 0);
        s.dead = true;
    }
}

void SkerryWorld::updateSlab(SkerrySlab& s) {
    s.angle += 0.1f;
    if (!s.active || scene != kSkerryCatch) return;
    if (!gridCubes.empty()) {
        SkerryGridCube& c = gridCubes.back();
        if (c.b < 1) c.b += 0.05f;
        else if (c.r < 1) c.r += 0.05f;
        else if (c.g < 1) c.g += 0.05f;
        else {
            // Every active slab takes its step on the newest cube each tick: two slabs on
            // a cube that is already white take two marks.
            c.dead = true;
            if (!cubeMarks.empty()) cubeMarks.pop_back();
        }
        return;
    }
    bool colours[7] = {};
    for (SkerrySphere& sp : spheres) {
        if (!sp.special) continue;
        sp.x += 0.001f * (s.x - sp.x);
        sp.y += 0.001f * (s.y - sp.y);
        if (sp.colour >= 0 && sp.colour < 7) colours[sp.colour] = true;
    }
    for (bool present : colours) {
        if (!present) return;
    }
    if (!cubeMarks.empty()) {
        if ((rng() & 7) != 0) return;
        cubeMarks.pop_back();
        pathScale += 0.05f;
        if ((rng() & 7) != 0) return;
        SkerryWanderer w;
        w.x = s.x;
        w.y = s.y;
        wanderers.push_back(w);
        return;
    }
    s.dead = true;
    for (int i = 0; i < 10; ++i) gridCubes.emplace_back(*this, s.x, s.y, 0.0f);
    enterScene(kSkerryMarks);
}
