#include <cmath>

#include "tools/assetgen/model_meshes.h"
#include "tools/assetgen/seeded_rng.h"

namespace assetgen {

Mesh sphereModel() { return uvSphere(12, 8, 2.0); }

Mesh smallSphereModel() {
    Mesh m = icosphere(2);  // 80 faces
    m.transform([](V3 p) { return p * 0.25; });
    return m;
}

Mesh spikesModel() {
    // At frequency 3 the spike tips are the twelve icosahedron corners (five faces around
    // them) and the twenty face centres (the vertices with no corner beside them); every
    // other vertex sinks to the core.
    Mesh m = icosphere(3);
    std::vector<int> valence(m.vertices.size(), 0);
    std::vector<std::vector<int>> neighbours(m.vertices.size());
    for (const auto& f : m.faces)
        for (size_t k = 0; k < f.size(); ++k) {
            ++valence[size_t(f[k])];
            neighbours[size_t(f[k])].push_back(f[(k + 1) % f.size()]);
        }
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        bool tip = valence[i] == 5;
        if (!tip) {
            tip = true;
            for (int j : neighbours[i]) tip &= valence[size_t(j)] != 5;
        }
        m.vertices[i] = m.vertices[i] * (tip ? 0.25 : 0.1);
    }
    return m;
}

Mesh cerealModel() {
    // A puffed ring, slightly lumpy so it reads as food rather than a washer.
    Mesh m = torus(16, 8, 0.165, 0.08);
    Rng rng("cereal");
    for (V3& p : m.vertices) p = p * (1.0 + 0.04 * rng.bipolar());
    return m;
}

Mesh mouseModel() {
    // Classic arrow pointer, tip at the origin, body toward +x and -y, 1.2 units long.
    const double s = 0.059;
    std::vector<std::pair<double, double>> outline = {
        {0, 0}, {0, -16 * s}, {4 * s, -12.5 * s}, {7 * s, -19 * s},
        {9.5 * s, -18 * s}, {6.5 * s, -11.5 * s}, {11.5 * s, -11.5 * s},
    };
    return extrude(outline, {{{0, 1, 2}}, {{0, 2, 5}}, {{0, 5, 6}}, {{2, 3, 4}}, {{2, 4, 5}}}, 0.04);
}

}  // namespace assetgen
