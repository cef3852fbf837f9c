/*
 * Tests a ray against triangles by first meeting the triangle's plane and then checking where that
 * point falls inside it. A box is tested as twelve triangles built from kBoxFaceCorners, and a
 * gate as two triangles that share its u diagonal. Each test shortens the shared range on a hit,
 * so calling them one after another keeps the nearest hit. sightClear uses the box test with a
 * normalized direction, so distances there are in world units.
 */
#include "games/ferrite/ray_tests.h"

#include <cmath>

#include "engine/base/math_util.h"
#include "games/ferrite/box_faces.h"

bool rayHitsTriangle(const Ray& ray, Vec3 p1, Vec3 p2, Vec3 p3, float& range) {
    const Vec3 e1 = p3 - p1, e2 = p2 - p1;
    const Vec3 n = cross(e2, e1);
    const float nd = dot(n, ray.direction);
    if (nd == 0) return false;
    const float t = (dot(n, p1) - dot(n, ray.origin)) / nd;
    // Also rejects a NaN t, because every comparison with NaN is false.
    if (!(t >= 0 && t <= range)) return false;
    const Vec3 w = (ray.origin + ray.direction * t) - p1;
    const float d00 = dot(e1, e1), d01 = dot(e1, e2), d11 = dot(e2, e2);
    const float d20 = dot(w, e1), d21 = dot(w, e2);
    const float area = d00 * d11 - d01 * d01;
    if (!(area > 0)) return false;  // too thin for its own plane to be trusted
    const float k = 1 / area;
    // u and v are the barycentric weights of e1 (towards p3) and e2 (towards p2); w = 0.25 e1 +
    // 0.25 e2 gives u = v = 0.25, inside.
    const float u = (d11 * d20 - d01 * d21) * k, v = (d00 * d21 - d01 * d20) * k;
    if (!(u >= 0 && v >= 0 && u + v <= 1)) return false;
    range = t;
    return true;
}

bool rayHitsBox(const Ray& ray, Vec3 c, float h, float& range) {
    // Each face is split along its first diagonal.
    auto corner = [&](float sx, float sy, float sz) { return Vec3{c.x + sx * h, c.y + sy * h, c.z + sz * h}; };
    bool hit = false;
    for (const auto& face : kBoxFaceCorners) {
        Vec3 p[4];
        for (int i = 0; i < 4; ++i) p[i] = corner(face[i][0], face[i][1], face[i][2]);
        // Uses |= and not ||, so every triangle is still tested after a hit and range ends at the
        // nearest one.
        hit |= rayHitsTriangle(ray, p[0], p[1], p[2], range);
        hit |= rayHitsTriangle(ray, p[0], p[2], p[3], range);
    }
    return hit;
}

GateSquare gateSquare(const LevelGate& gate) {
    const float h = gate.info().halfSize;
    Vec3 across = perpendicularXY(gate.facing);
    // A gate facing along z has no perpendicular in the x-y plane; the x axis is one.
    if (dot(across, across) == 0) across = {1, 0, 0};
    const Vec3 u = across * h;
    return {u, normalize3(cross(u, gate.facing)) * h};
}

bool rayHitsGate(const Ray& ray, const LevelGate& gate, float& range) {
    const GateSquare s = gateSquare(gate);
    const Vec3 c = gate.centre;
    // Both calls run before the ||, so the second triangle, with apex c - v, can still shorten
    // range after the first has hit.
    const bool first = rayHitsTriangle(ray, c + s.u, c - s.u, c + s.v, range);
    const bool second = rayHitsTriangle(ray, c + s.u, c - s.u, c - s.v, range);
    return first || second;
}

bool sightClear(const std::vector<LevelCube>& cubes, Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    const float distance = std::sqrt(dot(d, d));
    const Ray ray{from, normalize3(d)};
    for (const LevelCube& cube : cubes) {
        // Reset for each cube, so any box closer than the target blocks the sight line, not only
        // the nearest.
        float range = distance;
        if (rayHitsBox(ray, cube.position, cube.halfSize, range)) return false;
    }
    return true;
}
