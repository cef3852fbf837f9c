#include <cmath>

#include "tools/assetgen/model_meshes.h"

namespace assetgen {

Mesh boxModel() { return box({-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}); }

Mesh edgeModel() {
    // A thin hexagonal rod of unit length along +z, to be scaled between two points.
    return loft({ringAboutZ(6, 0, 0.05, 0.05), ringAboutZ(6, 1, 0.05, 0.05)}, V3{0, 0, 0}, V3{0, 0, 1});
}

Mesh boatModel() {
    // A decked rowing boat, bow along +z: hull sections lofted from stern to bow, the deck
    // line rising toward both ends.
    const int n = 12, stations = 11;
    const double halfLength = 1.5;
    std::vector<std::vector<V3>> rings;
    for (int s = 0; s < stations; ++s) {
        double z = -halfLength + 2 * halfLength * s / (stations - 1);
        double t = z / halfLength;
        double width = 0.6 * std::sqrt(1.0 - 0.88 * t * t);
        double deck = 0.25 + 0.12 * t * t;
        double depth = 0.35 * (1.0 - 0.45 * t * t);
        std::vector<V3> ring;
        for (int j = 0; j < n; ++j) {
            double a = 2 * M_PI * j / n;
            double sa = std::sin(a);
            double y = sa > 0 ? deck + 0.04 * sa : -depth * std::pow(-sa, 0.7) + deck * 0.25 * (1 + sa);
            ring.push_back({width * std::cos(a), y, z});
        }
        rings.push_back(ring);
    }
    return loft(rings, V3{0, 0.28, -halfLength - 0.15}, V3{0, 0.36, halfLength + 0.25});
}

Mesh oarModel() {
    // Handle at z = 0, blade at the far end, about 2.3 long.
    struct Section { double z, sx, sy; };
    const Section sections[] = {
        {0.02, 0.035, 0.035}, {0.25, 0.035, 0.035}, {0.3, 0.045, 0.045}, {1.45, 0.04, 0.04},
        {1.6, 0.07, 0.022}, {2.0, 0.13, 0.018}, {2.22, 0.12, 0.015},
    };
    std::vector<std::vector<V3>> rings;
    for (const Section& s : sections) rings.push_back(ringAboutZ(8, s.z, s.sx, s.sy));
    return loft(rings, V3{0, 0, 0}, V3{0, 0, 2.3});
}

Mesh lighthouseModel() {
    // Profile from the plinth up: tapering tower, gallery, lantern room, roof.
    struct Section { double y, r; };
    const Section profile[] = {
        {0.0, 0.6}, {0.2, 0.6}, {0.2, 0.5}, {2.6, 0.32}, {2.6, 0.5},
        {2.72, 0.5}, {2.72, 0.26}, {3.1, 0.26}, {3.1, 0.36}, {3.16, 0.36},
    };
    std::vector<std::vector<V3>> rings;
    for (const Section& s : profile) rings.push_back(ringAboutY(12, s.y, s.r));
    return loft(rings, V3{0, 0, 0}, V3{0, 3.55, 0});
}

}  // namespace assetgen
