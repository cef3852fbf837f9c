#include <gtest/gtest.h>

#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/paths.h"
#include "engine/base/vec.h"
#include "engine/gfx/models.h"
#include "tests/engine/gl_fixture.h"
#include "tests/support/gl_feedback.h"
#include "tests/support/temp_dir.h"

namespace {

std::string triangleFile(int triangles) {
    std::string s = "AC3Db\nOBJECT poly\nnumvert 3\n0 0 0\n1 0 0\n0 1 0\nnumsurf " +
                    std::to_string(triangles) + "\n";
    for (int i = 0; i < triangles; ++i) s += "SURF 0\nrefs 3\n0 0 0\n1 0 0\n2 0 0\n";
    return s + "kids 0\n";
}

// Models read from a scratch dat/ directory.
class ModelCache : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedRoot = assetRoot();
        setAssetRoot(dir.path);
        dir.write("dat/models/sphere.ac", triangleFile(1));
        dir.write("dat/models/dl_head.ac", triangleFile(2));
    }
    void TearDown() override {
        EngineTest::TearDown();
        setAssetRoot(savedRoot);
    }
    static std::vector<Model*> slots() {
        std::vector<Model*> s;
        for (auto& m : modelCache) s.push_back(m.get());
        return s;
    }
    TempDir dir;
    std::string savedRoot;
};

}  // namespace

TEST_F(ModelCache, LoadsListedModelsAndFreesTheRest) {
    const int32_t first[] = {0, 7, 10, 2, 15, 18};
    useModels(first);
    ASSERT_EQ(modelCache.size(), 18u);
    for (int id : {0, 7, 10, 2, 15}) EXPECT_NE(modelCache[id], nullptr) << id;
    EXPECT_EQ(modelCache[1], nullptr);
    // Ids 7 and 10 name the same file but hold separate copies.
    EXPECT_NE(modelCache[7], modelCache[10]);
    EXPECT_EQ(modelCache[7]->objects[0].surfaces.size(), 2u);
    EXPECT_EQ(modelCache[10]->objects[0].surfaces.size(), 2u);
    EXPECT_EQ(modelCache[0]->objects[0].surfaces.size(), 1u);
    // A missing file and a built row without a builder give empty models.
    EXPECT_TRUE(modelCache[2]->objects.empty());
    EXPECT_EQ(modelCache[2]->displayList, 0u);
    EXPECT_EQ(modelCache[15]->displayList, 0u);

    const auto before = slots();
    useModels(first);  // the running game's own list: nothing loaded, nothing freed
    EXPECT_EQ(slots(), before);

    const int32_t second[] = {10, -1, 99, 18};  // unknown ids are ignored
    useModels(second);
    for (int id = 0; id < 18; ++id) EXPECT_EQ(modelCache[id] != nullptr, id == 10) << id;
    EXPECT_EQ(modelCache[10].get(), before[10]);

    const int32_t none[] = {18};
    useModels(none);
    for (auto& m : modelCache) EXPECT_EQ(m, nullptr);
}

TEST_F(ModelCache, FollowsTheProfileTable) {
    videoSettings.modelTable = {{"sphere", {}}};  // a one-row program: id 1 is outside it
    const int32_t ids[] = {0, 1};
    useModels(ids);
    ASSERT_EQ(modelCache.size(), 1u);
    ASSERT_NE(modelCache[0], nullptr);
    EXPECT_EQ(modelCache[0]->objects.size(), 1u);
}

class ModelLists : public GlTest {};

TEST_F(ModelLists, FileAndBuiltModelsCompileToListsThatDraw) {
    TempDir dir;
    const std::string saved = assetRoot();
    setAssetRoot(dir.path);
    // A big triangle over the lower-left of a [0, 1] view.
    dir.write("dat/models/sphere.ac",
              "AC3Db\nOBJECT poly\nnumvert 3\n0 0 0\n0.9 0 0\n0 0.9 0\nnumsurf 1\n"
              "SURF 0\nrefs 3\n0 0 0\n1 0 0\n2 0 0\nkids 0\n");
    int dartBuilds = 0;
    setModelBuilder(15, [&] {
        ++dartBuilds;
        buildUnitCube();
    });
    const int32_t ids[] = {0, 15, 17, 1, 18};
    useModels(ids);
    setAssetRoot(saved);
    EXPECT_EQ(dartBuilds, 1);
    for (int id : {0, 15, 17}) EXPECT_NE(modelCache[id]->displayList, 0u) << id;
    EXPECT_EQ(modelCache[1]->displayList, 0u);  // sphere_s is missing

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
    drawModel(0);
    EXPECT_EQ(pixelAt(10, 10)[0], 255);               // inside the triangle
    EXPECT_EQ(pixelAt(kWidth - 5, kHeight - 5)[0], 0);  // beyond its hypotenuse

    glClear(GL_COLOR_BUFFER_BIT);
    glScalef(0.5f, 0.5f, 1);
    drawModel(17);  // the unit cube's front face covers [0, 1]^2, scaled to the lower left
    EXPECT_EQ(pixelAt(kWidth / 4, kHeight / 4)[0], 255);
    EXPECT_EQ(pixelAt(3 * kWidth / 4, 3 * kHeight / 4)[0], 0);
    glClear(GL_COLOR_BUFFER_BIT);
    drawModel(1);   // empty: draws nothing and does not fail
    drawModel(99);  // no such slot
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(pixelAt(kWidth / 4, kHeight / 4)[0], 0);
    EXPECT_EQ(pixelAt(10, 10)[0], 0);
}

// The unit cube seen straight at each of its faces, with back faces culled: the face in
// front covers the whole square [0, 1]^2 of its side, wound counter-clockwise as seen from
// outside, and nothing beyond the square is drawn.
TEST_F(ModelLists, UnitCubeShowsAWholeFaceFromEverySide) {
    struct View { float axis[3], up[3]; } views[] = {
        {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
        {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
    };
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
    for (const View& v : views) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-0.6, 0.6, -0.6, 0.6, 0.1, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0.5 + 3 * v.axis[0], 0.5 + 3 * v.axis[1], 0.5 + 3 * v.axis[2], 0.5, 0.5, 0.5, v.up[0],
                  v.up[1], v.up[2]);
        buildUnitCube();
        GLdouble model[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        // Points of the face plane (the side toward the eye), on a grid across the square
        // and just outside it.
        const float side[3] = {v.axis[0] > 0 ? 1.0f : 0.0f, v.axis[1] > 0 ? 1.0f : 0.0f,
                               v.axis[2] > 0 ? 1.0f : 0.0f};
        const int normal = v.axis[0] != 0 ? 0 : v.axis[1] != 0 ? 1 : 2;
        const int a = (normal + 1) % 3, b = (normal + 2) % 3;
        for (float s : {-0.1f, 0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.1f}) {
            for (float t : {-0.1f, 0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.1f}) {
                double p[3];
                p[normal] = side[normal];
                p[a] = s;
                p[b] = t;
                double wx, wy, wz;
                gluProject(p[0], p[1], p[2], model, projection, viewport, &wx, &wy, &wz);
                const bool inside = s > 0 && s < 1 && t > 0 && t < 1;
                EXPECT_EQ(pixelAt(static_cast<int>(wx), static_cast<int>(wy))[0], inside ? 255 : 0)
                    << "face toward (" << v.axis[0] << ", " << v.axis[1] << ", " << v.axis[2] << ") at " << s
                    << ", " << t;
            }
        }
    }
}

namespace {

// One polygon as GL feedback reports it, turned back into model coordinates, with the
// normal each corner was lit by.
struct FedBackPolygon {
    std::vector<Vec3> corners, normals;
};

// The polygons the unit cube hands to GL. Three directional lights along +x, +y, +z (red,
// green, blue) and then three along -x, -y, -z light each corner by the positive and the
// negative parts of its normal; the two colours give the normal back.
std::vector<FedBackPolygon> unitCubeAsFedBack() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 2, -1, 2, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glDisable(GL_CULL_FACE);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    const GLfloat black[] = {0, 0, 0, 1}, white[] = {1, 1, 1, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
    for (int i = 0; i < 8; ++i) glDisable(GL_LIGHT0 + i);

    std::vector<std::vector<gl_feedback::Primitive>> passes;
    for (const float sign : {1.0f, -1.0f}) {
        for (int axis = 0; axis < 3; ++axis) {
            GLfloat position[4] = {0, 0, 0, 0}, colour[4] = {0, 0, 0, 1};
            position[axis] = sign;
            colour[axis] = 1;
            glLightfv(GL_LIGHT0 + axis, GL_POSITION, position);
            glLightfv(GL_LIGHT0 + axis, GL_DIFFUSE, colour);
            glLightfv(GL_LIGHT0 + axis, GL_AMBIENT, black);
            glLightfv(GL_LIGHT0 + axis, GL_SPECULAR, black);
            glEnable(GL_LIGHT0 + axis);
        }
        passes.push_back(gl_feedback::capture(buildUnitCube, 4096));
    }
    glPopAttrib();

    std::vector<FedBackPolygon> polygons;
    if (passes[0].size() != passes[1].size()) return polygons;
    for (size_t k = 0; k < passes[0].size(); ++k) {
        const gl_feedback::Primitive& lit = passes[0][k];
        const gl_feedback::Primitive& litFromBehind = passes[1][k];
        if (lit.kind != GL_POLYGON_TOKEN || litFromBehind.vertices.size() != lit.vertices.size()) return {};
        FedBackPolygon p;
        for (size_t v = 0; v < lit.vertices.size(); ++v) {
            const gl_feedback::Vertex& a = lit.vertices[v];
            const gl_feedback::Vertex& b = litFromBehind.vertices[v];
            GLdouble x, y, z;
            gluUnProject(a.x, a.y, a.z, model, projection, viewport, &x, &y, &z);
            p.corners.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
            p.normals.push_back({a.rgba[0] - b.rgba[0], a.rgba[1] - b.rgba[1], a.rgba[2] - b.rgba[2]});
        }
        polygons.push_back(p);
    }
    return polygons;
}

bool near(Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f && std::fabs(a.z - b.z) < 0.01f;
}

}  // namespace

// Every face of the unit cube: its outward normal and its four corners, wound
// counter-clockwise seen from outside. GL may hand a quad on as two triangles, so a face
// is checked as the corners its polygons cover and the way each of them turns.
TEST_F(ModelLists, UnitCubeFacesHaveTheirNormalsAndCorners) {
    struct Face {
        Vec3 normal;
        Vec3 corners[4];
    };
    const Face faces[] = {
        {{-1, 0, 0}, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}},
        {{0, -1, 0}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}},
        {{0, 0, -1}, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}},
        {{1, 0, 0}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}},
        {{0, 1, 0}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}},
        {{0, 0, 1}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}},
    };
    const std::vector<FedBackPolygon> polygons = unitCubeAsFedBack();
    ASSERT_FALSE(polygons.empty());
    size_t claimed = 0;
    for (const Face& face : faces) {
        const std::string name = "face of normal (" + std::to_string(face.normal.x) + ", " +
                                 std::to_string(face.normal.y) + ", " + std::to_string(face.normal.z) + ")";
        bool covered[4] = {};
        int area = 0;
        for (const FedBackPolygon& p : polygons) {
            if (p.normals.empty() || !near(p.normals[0], face.normal)) continue;
            ++claimed;
            ASSERT_GE(p.corners.size(), 3u) << name;
            for (size_t v = 0; v < p.corners.size(); ++v) {
                EXPECT_TRUE(near(p.normals[v], face.normal)) << name << " corner " << v;
                bool known = false;
                for (int c = 0; c < 4; ++c) {
                    if (near(p.corners[v], face.corners[c])) covered[c] = known = true;
                }
                EXPECT_TRUE(known) << name << ": corner (" << p.corners[v].x << ", " << p.corners[v].y << ", "
                                   << p.corners[v].z << ") is not one of the face's";
            }
            // Twice the polygon's area along the normal: positive when it turns
            // counter-clockwise seen from outside.
            Vec3 twiceArea{0, 0, 0};
            for (size_t v = 0; v < p.corners.size(); ++v)
                twiceArea = twiceArea + cross(p.corners[v], p.corners[(v + 1) % p.corners.size()]);
            const float turn = dot(twiceArea, face.normal);
            EXPECT_GT(turn, 0.5f) << name << " is wound clockwise or degenerate";
            area += static_cast<int>(std::lround(turn));
        }
        for (int c = 0; c < 4; ++c) EXPECT_TRUE(covered[c]) << name << " misses corner " << c;
        EXPECT_EQ(area, 2) << name << " does not cover exactly its unit square";
    }
    EXPECT_EQ(claimed, polygons.size()) << "a polygon with a normal no face has";
}
