// Double-precision vectors for building geometry.
#pragma once
#include <cmath>

namespace assetgen {

// Three doubles, zero by default, passed by value; length and normalized are both built on dot.
struct V3 {
    double x = 0, y = 0, z = 0;
};

inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double length(V3 a) { return std::sqrt(dot(a, a)); }
inline V3 normalized(V3 a) {
    double l = length(a);
    // A zero vector has no direction, so it comes back unchanged rather than divided by zero.
    return l > 0 ? a * (1.0 / l) : a;
}

}  // namespace assetgen
