/*
 * Turns a mesh into the bytes of an AC3D text model: a header, one material named after the model
 * with the given colour and fixed ambient, emissive, specular, shininess and transparency values,
 * then one poly object listing every vertex and every face. Each face vertex also carries texture
 * coordinates from a planar projection of its x and y, and the object closes with no children.
 */
#include "tools/assetgen/ac3d_writer.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace assetgen {

namespace {

// Shortest round-trippable-enough text for a coordinate; never "-0".
std::string number(double v) {
    // Values nearer zero than %.6g resolves around unit sizes become 0, so -1e-9 prints as 0
    // rather than -1e-09, and -0.0 also ends up as 0.
    if (std::fabs(v) < 5e-7) v = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

void append(Bytes& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }

}  // namespace

Bytes writeAc3d(const std::string& name, const Mesh& mesh, Colour3 c) {
    // The name is written between double quotes and must stay one token, so whitespace and quotes
    // are refused, and so is an empty name.
    if (name.empty() || name.find_first_of(" \t\n\"") != std::string::npos)
        throw std::invalid_argument("model name must be one token: " + name);
    Bytes out;
    append(out, "AC3Db\n");
    append(out, "MATERIAL \"" + name + "\" rgb " + number(c.r) + " " + number(c.g) + " " + number(c.b) +
                    "  amb 0.2 0.2 0.2  emis 0 0 0  spec 0.5 0.5 0.5  shi 32  trans 0\n");
    append(out, "OBJECT poly\nname \"" + name + "\"\n");
    append(out, "numvert " + std::to_string(mesh.vertices.size()) + "\n");
    for (const V3& v : mesh.vertices) append(out, number(v.x) + " " + number(v.y) + " " + number(v.z) + "\n");
    append(out, "numsurf " + std::to_string(mesh.faces.size()) + "\n");
    for (const auto& f : mesh.faces) {
        // Flags 0x10 make each surface a smooth-shaded polygon, and every surface uses material 0,
        // the only one written.
        append(out, "SURF 0x10\nmat 0\nrefs " + std::to_string(f.size()) + "\n");
        for (int i : f) {
            // A planar projection gives texture coordinates a reader can use if it wants them.
            const V3& v = mesh.vertices[size_t(i)];
            // With u = 0.5 + 0.25x and v = 0.5 + 0.25y, a vertex at x = 1, y = -2 gets u 0.75, v
            // 0.
            append(out, std::to_string(i) + " " + number(0.5 + 0.25 * v.x) + " " + number(0.5 + 0.25 * v.y) + "\n");
        }
    }
    append(out, "kids 0\n");
    return out;
}

}  // namespace assetgen
