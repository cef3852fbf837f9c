/*
 * Builds meshes by appending vertices with add and faces with tri or quad, whose ints index into
 * vertices. icosphere subdivides an icosahedron found by searching vertex triples, and uvSphere
 * joins latitude rings through loft with apex fans at the poles. torus, box and extrude lay out
 * their vertices in a fixed order that their face lists rely on.
 */
#include "tools/assetgen/mesh.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen {

void Mesh::transform(const std::function<V3(V3)>& f) {
    for (V3& v : vertices) v = f(v);
}

// This is measured from the origin, not from the mesh's centre, and is 0 for a mesh with no
// vertices.
double Mesh::boundingRadius() const {
    double r = 0;
    for (const V3& v : vertices) r = std::max(r, length(v));
    return r;
}

namespace {

Mesh icosahedron() {
    // The golden ratio: (0, ±1, ±p) and its cyclic shifts are the twelve corners of an icosahedron
    // with edge length 2.
    const double p = (1.0 + std::sqrt(5.0)) / 2.0;
    Mesh m;
    for (double s1 : {-1.0, 1.0})
        for (double s2 : {-1.0, 1.0}) {
            m.add({0, s1, s2 * p});
            m.add({s1, s2 * p, 0});
            m.add({s2 * p, 0, s1});
        }
    // Faces are the vertex triples at mutual distance 2, turned to face outwards.
    int n = int(m.vertices.size());
    auto edge = [&](int a, int b) { return std::fabs(length(m.vertices[a] - m.vertices[b]) - 2.0) < 1e-9; };
    // All 220 triples of the twelve corners are tried, and the 20 whose three sides are all edges
    // become faces.
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            for (int c = b + 1; c < n; ++c) {
                if (!edge(a, b) || !edge(b, c) || !edge(a, c)) continue;
                V3 normal = cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
                // The solid is centred on the origin, so a normal that points along a corner
                // points outward. Otherwise, swapping b and c makes the winding counter-clockwise
                // from outside.
                if (dot(normal, m.vertices[a]) > 0)
                    m.tri(a, b, c);
                else
                    m.tri(a, c, b);
            }
    return m;
}

}  // namespace

Mesh icosphere(int frequency) {
    const int n = frequency;
    Mesh base = icosahedron();
    Mesh out;
    // A point is keyed by its integer weights over the base vertices, so the points on an
    // edge shared by two faces are the same point whichever face makes them.
    std::map<std::vector<std::pair<int, int>>, int> index;
    // Point (i, j) of a face has weights n-i-j, i and j over its corners. Zero weights are dropped
    // and the pairs sorted, so with n = 3, i = 2 on face [A, B, C] and i = 1 on face [B, A, D]
    // both give the key {(A,1),(B,2)} and share one vertex.
    auto point = [&](const std::vector<int>& f, int i, int j) {
        std::vector<std::pair<int, int>> key;
        int w[3] = {n - i - j, i, j};
        for (int k = 0; k < 3; ++k)
            if (w[k] > 0) key.push_back({f[k], w[k]});
        std::sort(key.begin(), key.end());
        auto it = index.find(key);
        if (it != index.end()) return it->second;
        V3 p;
        // The weights sum to n, so p lies inside the face, and normalizing it pushes it out onto
        // the unit sphere.
        for (auto& [v, weight] : key) p = p + base.vertices[v] * double(weight);
        int id = out.add(normalized(p));
        index.emplace(key, id);
        return id;
    };
    for (const auto& f : base.faces)
        for (int i = 0; i < n; ++i)
            for (int j = 0; i + j < n; ++j) {
                // Each step adds the upward triangle at (i, j) and, off the last diagonal, the
                // downward one beside it. That gives n^2 triangles per base face, wound like the
                // base face.
                out.tri(point(f, i, j), point(f, i + 1, j), point(f, i, j + 1));
                if (i + j < n - 1) out.tri(point(f, i + 1, j), point(f, i + 1, j + 1), point(f, i, j + 1));
            }
    return out;
}

Mesh loft(const std::vector<std::vector<V3>>& rings, std::optional<V3> startApex,
          std::optional<V3> endApex) {
    Mesh m;
    const int n = int(rings.front().size());
    std::vector<std::vector<int>> ids;
    for (const auto& ring : rings) {
        ids.emplace_back();
        for (const V3& p : ring) ids.back().push_back(m.add(p));
    }
    for (size_t r = 0; r + 1 < ids.size(); ++r)
        for (int j = 0; j < n; ++j) {
            int k = (j + 1) % n;
            m.quad(ids[r][j], ids[r][k], ids[r + 1][k], ids[r + 1][j]);
        }
    if (startApex) {
        int a = m.add(*startApex);
        // This fan is wound opposite to the end fan, because the start cap is seen from the other
        // side.
        for (int j = 0; j < n; ++j) m.tri(a, ids.front()[(j + 1) % n], ids.front()[j]);
    }
    if (endApex) {
        int a = m.add(*endApex);
        for (int j = 0; j < n; ++j) m.tri(a, ids.back()[j], ids.back()[(j + 1) % n]);
    }
    return m;
}

std::vector<V3> ringAboutY(int n, double y, double r) {
    std::vector<V3> ring;
    for (int j = 0; j < n; ++j) {
        double a = 2 * M_PI * j / n;
        ring.push_back({r * std::sin(a), y, r * std::cos(a)});
    }
    return ring;
}

std::vector<V3> ringAboutZ(int n, double z, double sx, double sy) {
    std::vector<V3> ring;
    for (int j = 0; j < n; ++j) {
        double a = 2 * M_PI * j / n;
        ring.push_back({sx * std::cos(a), sy * std::sin(a), z});
    }
    return ring;
}

Mesh uvSphere(int slices, int stacks, double radius) {
    std::vector<std::vector<V3>> rings;
    for (int i = 1; i < stacks; ++i) {
        // Only i = 1 to stacks - 1 make rings, since the poles at i = 0 and i = stacks are the
        // apexes; stacks 8 gives 7 rings.
        double polar = M_PI * i / stacks;  // from the bottom pole up
        rings.push_back(ringAboutY(slices, -radius * std::cos(polar), radius * std::sin(polar)));
    }
    return loft(rings, V3{0, -radius, 0}, V3{0, radius, 0});
}

Mesh torus(int majorSegments, int minorSegments, double majorRadius, double minorRadius) {
    Mesh m;
    // Vertex (u, v) sits at u * minorSegments + v, the order of the loop below, and the modulo
    // joins the last segment back to the first.
    auto id = [&](int u, int v) { return (u % majorSegments) * minorSegments + (v % minorSegments); };
    for (int u = 0; u < majorSegments; ++u)
        for (int v = 0; v < minorSegments; ++v) {
            double a = 2 * M_PI * u / majorSegments, b = 2 * M_PI * v / minorSegments;
            double r = majorRadius + minorRadius * std::cos(b);
            m.add({r * std::cos(a), r * std::sin(a), minorRadius * std::sin(b)});
        }
    for (int u = 0; u < majorSegments; ++u)
        for (int v = 0; v < minorSegments; ++v) m.quad(id(u, v), id(u + 1, v), id(u + 1, v + 1), id(u, v + 1));
    return m;
}

Mesh box(V3 lo, V3 hi) {
    Mesh m;
    for (int i = 0; i < 8; ++i)
        m.add({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    m.quad(0, 4, 6, 2);  // -x
    m.quad(1, 3, 7, 5);  // +x
    m.quad(0, 1, 5, 4);  // -y
    m.quad(2, 6, 7, 3);  // +y
    m.quad(0, 2, 3, 1);  // -z
    m.quad(4, 5, 7, 6);  // +z
    return m;
}

Mesh extrude(const std::vector<std::pair<double, double>>& outline,
             const std::vector<std::array<int, 3>>& capTriangles, double h) {
    Mesh m;
    const int n = int(outline.size());
    for (auto [x, y] : outline) m.add({x, y, h});
    for (auto [x, y] : outline) m.add({x, y, -h});
    for (auto t : capTriangles) {
        m.tri(t[0], t[1], t[2]);
        // The back cap repeats each triangle with two indices swapped, so it faces -z. Vertices n
        // to 2n-1 are the back copies.
        m.tri(n + t[0], n + t[2], n + t[1]);
    }
    for (int j = 0; j < n; ++j) {
        int k = (j + 1) % n;
        m.quad(j + n, k + n, k, j);
    }
    return m;
}

}  // namespace assetgen
