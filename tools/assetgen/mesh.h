// Indexed polygon meshes and the shape builders the models are made from. Every builder
// gives a closed surface whose faces run counter-clockwise seen from outside.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "tools/assetgen/vec3.h"

namespace assetgen {

struct Mesh {
    std::vector<V3> vertices;
    std::vector<std::vector<int>> faces;

    int add(V3 p) {
        vertices.push_back(p);
        return int(vertices.size()) - 1;
    }
    void tri(int a, int b, int c) { faces.push_back({a, b, c}); }
    void quad(int a, int b, int c, int d) { faces.push_back({a, b, c, d}); }

    // Applies f to every vertex position.
    void transform(const std::function<V3(V3)>& f);
    double boundingRadius() const;
};

// Geodesic sphere of radius 1: an icosahedron whose faces are cut into frequency^2
// triangles. 10 f^2 + 2 vertices, each shared by five or six faces: no poles, no fans.
Mesh icosphere(int frequency);

// Rings of equal size joined by quads, optionally closed by an apex at either end.
// Each ring runs counter-clockwise about the direction from the first ring to the last.
Mesh loft(const std::vector<std::vector<V3>>& rings, std::optional<V3> startApex,
          std::optional<V3> endApex);

// Ring of n points at height y on the y axis, radius r, counter-clockwise about +y.
std::vector<V3> ringAboutY(int n, double y, double r);
// Ring of n points in the plane z, half-widths sx and sy, counter-clockwise about +z.
std::vector<V3> ringAboutZ(int n, double z, double sx, double sy);

// Latitude-longitude sphere with poles on the y axis.
Mesh uvSphere(int slices, int stacks, double radius);

// Torus about the z axis.
Mesh torus(int majorSegments, int minorSegments, double majorRadius, double minorRadius);

// Axis-aligned box between lo and hi.
Mesh box(V3 lo, V3 hi);

// A flat polygon in the x-y plane (counter-clockwise outline) extruded from z = -h to z = +h;
// the caps use the given triangles over outline indices.
Mesh extrude(const std::vector<std::pair<double, double>>& outline,
             const std::vector<std::array<int, 3>>& capTriangles, double h);

}  // namespace assetgen
