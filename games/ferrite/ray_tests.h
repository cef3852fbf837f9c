// What the view ray meets: triangles, the boxes of cubes, nodes and items, and the square
// of a gate. Each test takes the range so far and, on a hit nearer than it, shortens it
// to the hit's distance, so a run of tests over a level leaves the nearest hit.
#pragma once
#include <vector>

#include "engine/base/vec.h"
#include "games/ferrite/level.h"

struct Ray {
    Vec3 origin;
    Vec3 direction;
};

// Hit at distance t with 0 <= t <= range: range = t, true. A triangle edge-on to the ray,
// or of no area, is never hit.
bool rayHitsTriangle(const Ray& ray, Vec3 p1, Vec3 p2, Vec3 p3, float& range);
// The six faces of the box of half-size h around centre (two triangles each); a ray from
// inside hits where it leaves.
bool rayHitsBox(const Ray& ray, Vec3 centre, float halfSize, float& range);

// The half-diagonals of a gate's square: u across the facing in the x-y plane, v across
// both; the corners are centre + u, centre + v, centre - u, centre - v.
struct GateSquare {
    Vec3 u, v;
};
GateSquare gateSquare(const LevelGate& gate);
bool rayHitsGate(const Ray& ray, const LevelGate& gate, float& range);

// Whether no cube's box lies on the straight line between two points (the editor's sight
// lines).
bool sightClear(const std::vector<LevelCube>& cubes, Vec3 from, Vec3 to);
