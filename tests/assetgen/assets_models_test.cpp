// The generated models, read with the engine's own AC3D reader from the dat/ beside the
// test binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/ac3d.h"

namespace {

struct ModelCase {
    const char* name;
    size_t vertices, faces;
    float minRadius, maxRadius;  // bounding radius about the origin
};

// Every name of the model table (dl_head serves two rows).
const ModelCase kModels[] = {
    {"sphere", 86, 96, 1.999f, 2.001f},     {"sphere_s", 42, 80, 0.249f, 0.251f},
    {"boat", 134, 144, 1.0f, 2.5f},         {"oar", 58, 64, 1.5f, 3.0f},
    {"edge", 14, 18, 0.9f, 1.1f},           {"box", 8, 6, 0.8f, 0.9f},
    {"lighthouse", 122, 132, 2.5f, 4.0f},   {"dl_head", 252, 500, 1.2f, 1.8f},
    {"dl_glob", 252, 500, 1.6f, 2.5f},      {"dl_fish", 362, 720, 2.0f, 3.2f},
    {"dl_flower", 362, 720, 3.5f, 5.2f},    {"spikes", 92, 180, 0.2f, 0.3f},
    {"mouse", 14, 17, 1.1f, 1.3f},          {"cereal", 128, 128, 0.2f, 0.3f},
};

std::string modelPath(const std::string& name) { return "dat/models/" + name + ".ac"; }

double length(Vec3 v) { return std::sqrt(double(dot(v, v))); }

}  // namespace

TEST(AssetModels, EveryModelIsOneClosedOutwardFacingMesh) {
    for (const ModelCase& m : kModels) {
        SCOPED_TRACE(m.name);
        std::vector<ModelObject> objects;
        ASSERT_TRUE(readAc3dFile(modelPath(m.name), objects));
        // Games take the first object as the mesh: there must be no wrapper object.
        ASSERT_EQ(objects.size(), 1u);
        const ModelObject& o = objects[0];
        EXPECT_EQ(o.vertices.size(), m.vertices);
        EXPECT_EQ(o.surfaces.size(), m.faces);

        std::map<std::pair<int32_t, int32_t>, int> directedEdges;
        std::vector<int> uses(o.vertices.size(), 0);
        double volume = 0;
        for (const auto& s : o.surfaces) {
            ASSERT_TRUE(s.size() == 3 || s.size() == 4) << s.size();
            Vec3 p = o.vertices[size_t(s[0])], q = o.vertices[size_t(s[1])], r = o.vertices[size_t(s[2])];
            EXPECT_GT(length(cross(q - p, r - p)), 1e-7) << "collinear start of a face";
            for (size_t k = 0; k < s.size(); ++k) {
                ++directedEdges[{s[k], s[(k + 1) % s.size()]}];
                ++uses[size_t(s[k])];
            }
            for (size_t k = 1; k + 1 < s.size(); ++k)
                volume += dot(p, cross(o.vertices[size_t(s[k])], o.vertices[size_t(s[k + 1])])) / 6.0;
        }
        // Closed and consistently wound: each edge runs once each way.
        int unmatched = 0;
        for (const auto& [edge, count] : directedEdges) {
            auto reverse = directedEdges.find({edge.second, edge.first});
            if (count != 1 || reverse == directedEdges.end() || reverse->second != 1) ++unmatched;
        }
        EXPECT_EQ(unmatched, 0);
        // Counter-clockwise seen from outside encloses a positive volume.
        EXPECT_GT(volume, 0.0);

        float radius = 0;
        for (size_t v = 0; v < o.vertices.size(); ++v) {
            EXPECT_GT(uses[v], 0) << "unused vertex " << v;
            EXPECT_NEAR(length(o.normals[v]), 1.0, 1e-4) << "vertex " << v;
            radius = std::max(radius, float(length(o.vertices[v])));
        }
        EXPECT_GE(radius, m.minRadius);
        EXPECT_LE(radius, m.maxRadius);
    }
}

TEST(AssetModels, CreatureGlowStaysBoundedAndBodiesAreCentred) {
    // The creature glow keeps 0.6 of a vertex's value and adds 0.031 of it to every other
    // vertex of every face it shares: the total handed on must stay below 1.
    for (const char* name : {"dl_head", "dl_glob", "dl_fish", "dl_flower"}) {
        SCOPED_TRACE(name);
        std::vector<ModelObject> objects;
        ASSERT_TRUE(readAc3dFile(modelPath(name), objects));
        ASSERT_FALSE(objects.empty());
        const ModelObject& o = objects[0];
        EXPECT_LE(o.vertices.size(), 400u);
        std::vector<double> spread(o.vertices.size(), 0.6);
        for (const auto& s : o.surfaces)
            for (int32_t v : s) spread[size_t(v)] += 0.031 * double(s.size() - 1);
        EXPECT_LT(*std::max_element(spread.begin(), spread.end()), 1.0);

        Vec3 lo = o.vertices[0], hi = o.vertices[0];
        for (Vec3 v : o.vertices) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        Vec3 centre = (lo + hi) * 0.5f;
        EXPECT_LT(length(centre), 0.25 * length(hi - lo)) << centre.x << " " << centre.y << " " << centre.z;
    }
}

TEST(AssetModels, MousePointsFromItsHotspotInTheXYPlane) {
    std::vector<ModelObject> objects;
    ASSERT_TRUE(readAc3dFile(modelPath("mouse"), objects));
    ASSERT_EQ(objects.size(), 1u);
    bool tipAtOrigin = false;
    float reach = 0, thickness = 0;
    for (Vec3 v : objects[0].vertices) {
        EXPECT_GE(v.x, -1e-6f);  // the body lies to the right of and below the hotspot
        EXPECT_LE(v.y, 1e-6f);
        tipAtOrigin |= std::fabs(v.x) < 1e-6f && std::fabs(v.y) < 1e-6f;
        reach = std::max(reach, std::hypot(v.x, v.y));
        thickness = std::max(thickness, 2 * std::fabs(v.z));
    }
    EXPECT_TRUE(tipAtOrigin);
    EXPECT_NEAR(reach, 1.2f, 0.1f);
    EXPECT_LT(thickness, 0.15f);
}

TEST(AssetModels, SmallMarkersStayCheapAndDistinct) {
    std::vector<ModelObject> star, spikes, cereal;
    ASSERT_TRUE(readAc3dFile(modelPath("sphere_s"), star));
    ASSERT_TRUE(readAc3dFile(modelPath("spikes"), spikes));
    ASSERT_TRUE(readAc3dFile(modelPath("cereal"), cereal));
    EXPECT_LT(star[0].surfaces.size(), 100u);  // drawn hundreds of times a frame
    // Spikes reach out from a small core; the cereal ring has no vertex near its centre.
    float spikeCore = 1e9f, ringHole = 1e9f;
    for (Vec3 v : spikes[0].vertices) spikeCore = std::min(spikeCore, float(length(v)));
    for (Vec3 v : cereal[0].vertices) ringHole = std::min(ringHole, std::hypot(v.x, v.y));
    EXPECT_LT(spikeCore, 0.15f);
    EXPECT_GT(ringHole, 0.06f);
}
