// The creatures are geodesic spheres pushed into shape. Moving vertices keeps the sphere's
// connectivity: five or six faces round every vertex, so a glow that spreads from each
// vertex to its face neighbours stays bounded.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/model_meshes.h"
#include "tools/assetgen/seeded_rng.h"

namespace assetgen {

namespace {

// exp(-(angle between unit vectors)^2 / width^2), a soft bump around a direction.
double bump(V3 d, V3 centre, double width) {
    double c = std::clamp(dot(d, normalized(centre)), -1.0, 1.0);
    double a = std::acos(c);
    return std::exp(-(a * a) / (width * width));
}

// Smooth value noise on the unit sphere's surroundings, seeded.
class SmoothNoise3 {
public:
    explicit SmoothNoise3(const std::string& seed) {
        Rng rng(seed);
        for (double& v : table_) v = rng.bipolar();
    }
    double operator()(V3 p) const {
        int x0 = int(std::floor(p.x)), y0 = int(std::floor(p.y)), z0 = int(std::floor(p.z));
        double fx = smooth(p.x - x0), fy = smooth(p.y - y0), fz = smooth(p.z - z0);
        double v = 0;
        for (int c = 0; c < 8; ++c) {
            int dx = c & 1, dy = (c >> 1) & 1, dz = (c >> 2) & 1;
            double w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy) * (dz ? fz : 1 - fz);
            v += w * at(x0 + dx, y0 + dy, z0 + dz);
        }
        return v;
    }

private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    double at(int x, int y, int z) const {
        unsigned h = unsigned(x * 73856093) ^ unsigned(y * 19349663) ^ unsigned(z * 83492791);
        return table_[h % 256];
    }
    double table_[256];
};

}  // namespace

Mesh headCreature() {
    Mesh m = icosphere(5);
    m.transform([](V3 d) {
        double r = 1.25;
        r += 0.42 * bump(d, {0, -0.02, 1}, 0.16);      // nose
        r -= 0.3 * bump(d, {0.4, 0.25, 0.88}, 0.17);   // eye sockets
        r -= 0.3 * bump(d, {-0.4, 0.25, 0.88}, 0.17);
        r += 0.16 * bump(d, {0, 0.42, 0.9}, 0.28);     // brow
        r += 0.2 * bump(d, {0, -0.62, 0.78}, 0.22);    // chin
        r -= 0.14 * bump(d, {0, -0.33, 0.94}, 0.09);   // mouth
        r -= 0.1 * bump(d, {0.6, -0.25, 0.76}, 0.2);   // hollow cheeks
        r -= 0.1 * bump(d, {-0.6, -0.25, 0.76}, 0.2);
        r += 0.22 * bump(d, {1, 0.05, -0.1}, 0.14);    // ears
        r += 0.22 * bump(d, {-1, 0.05, -0.1}, 0.14);
        r += 0.18 * bump(d, {0, 0.75, -0.65}, 0.55);   // high back of the skull
        r -= 0.18 * bump(d, {0, -1, -0.2}, 0.5);       // neck
        return V3{d.x * 0.92, d.y * 1.12, d.z} * r;
    });
    return m;
}

Mesh globCreature() {
    Mesh m = icosphere(5);
    SmoothNoise3 noise("dl_glob");
    m.transform([&](V3 d) {
        double r = 1.65 * (1.0 + 0.22 * noise(d * 1.7 + V3{3.1, 1.7, 4.3}) + 0.08 * noise(d * 4.1));
        r += 0.35 * bump(d, {0.3, 0.5, 0.8}, 0.35);  // lobes
        r += 0.3 * bump(d, {-0.7, -0.3, 0.3}, 0.4);
        r += 0.25 * bump(d, {0.2, -0.8, -0.5}, 0.4);
        return d * r;
    });
    return m;
}

Mesh fishCreature() {
    Mesh m = icosphere(6);
    m.transform([](V3 d) {
        V3 p{0.55 * d.x, 0.85 * d.y, 2.0 * d.z};
        // Behind the body the back cap of the sphere becomes a tail fin: thin across,
        // spread upward and downward by how far up or down round the axis a vertex sits,
        // with the fin's two tips swept further back than its middle.
        double t = std::clamp((-d.z - 0.45) / 0.55, 0.0, 1.0);
        t = t * t * (3 - 2 * t);
        double rho = std::sqrt(d.x * d.x + d.y * d.y);
        double s = d.y / std::sqrt(rho * rho + 0.01);
        p.x *= 1.0 - 0.88 * t;
        p.y = p.y * (1 - t) + 1.35 * s * t;
        p.z -= t * (0.5 + 0.45 * std::fabs(s));
        // Dorsal fin along the back, a smaller one below.
        p.y += 0.55 * bump(d, {0, 1, -0.1}, 0.25) - 0.3 * bump(d, {0, -1, -0.3}, 0.22);
        // A blunt mouth at the front.
        p.z -= 0.15 * bump(d, {0, -0.1, 1}, 0.15);
        return p;
    });
    return m;
}

Mesh flowerCreature() {
    Mesh m = icosphere(6);
    m.transform([](V3 d) {
        // A flattened bloom facing +z: five petals in the x-y plane and a domed heart in front.
        double phi = std::atan2(d.y, d.x);
        double petal = 0.5 + 0.5 * std::cos(5 * phi);
        double spread = std::sqrt(d.x * d.x + d.y * d.y);  // 0 at the front and back, 1 at the rim
        double radial = 1.1 + 3.1 * petal * std::pow(spread, 3.0);
        double z = d.z >= 0 ? 0.8 * d.z + 0.6 * std::pow(d.z, 8.0) : 0.45 * d.z;  // the heart bulges
        // Petal tips curl slightly forward.
        z += 0.6 * petal * std::pow(spread, 6.0);
        return V3{d.x * radial, d.y * radial, z};
    });
    return m;
}

}  // namespace assetgen
