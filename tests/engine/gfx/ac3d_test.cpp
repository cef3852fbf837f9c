/*
 * Tests the AC3D model reader and the batching that follows it. parseAc3d turns text into a flat
 * list of ModelObject with vertices, surfaces and per-vertex normals, readAc3dFile does the same
 * from a path, and batchSurfaces groups the parsed surfaces into draw batches by primitive kind.
 * Small helpers build the files: object wraps vertex and surface text in an OBJECT block with
 * counts that may disagree with the data, and surf writes one well-formed surface. The cases cover
 * the header check, skipped settings, how normals are averaged, dropping of bad surfaces, recovery
 * from damaged data, number syntax, size caps and batch order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/ac3d.h"
#include "tests/support/temp_dir.h"

namespace {

// A unit square in the x-y plane as one quad, facing +z.
const char* kSquare =
    "AC3Db\n"
    "MATERIAL \"grey\" rgb 0.5 0.5 0.5  amb 0.2 0.2 0.2  emis 0 0 0  spec 0.1 0.1 0.1  shi 10  trans 0\n"
    "OBJECT world\n"
    "kids 1\n"
    "OBJECT poly\n"
    "name \"square\"\n"
    "data 4\nabcd\n"
    "texture \"tex.png\"\n"
    "texrep 1 1\n"
    "rot 1 0 0 0 1 0 0 0 1\n"
    "loc 0 0 0\n"
    "url http://example\n"
    "crease 30.0\n"
    "numvert 4\n"
    "0 0 0\n1 0 0\n1 1 0\n0 1 0\n"
    "numsurf 1\n"
    "SURF 0x10\nmat 0\nrefs 4\n0 0 0\n1 1 0\n2 1 1\n3 0 1\n"
    "kids 0\n";

// Returns whatever objects were produced even when the text is refused, so a test can check that a
// refused model leaves the list empty; the accepted flag is written only when a pointer is given.
std::vector<ModelObject> parse(const std::string& text, bool* accepted = nullptr) {
    std::vector<ModelObject> objects;
    bool ok = parseAc3d(text, objects);
    if (accepted) *accepted = ok;
    return objects;
}

// No header is written, so callers prepend one. The counts are separate arguments so a test can
// declare more or fewer vertices or surfaces than the text holds. The block ends with kids 0, so
// the object has no children.
std::string object(const std::string& vertices, const std::string& surfaces, int numvert,
                   int numsurf) {
    return "OBJECT poly\nnumvert " + std::to_string(numvert) + "\n" + vertices + "numsurf " +
           std::to_string(numsurf) + "\n" + surfaces + "kids 0\n";
}

// Each reference is written as the index and two texture coordinates of 0, and the refs count
// always matches the list, so only the indices can make the surface bad.
std::string surf(const std::vector<int>& refs) {
    std::string s = "SURF 0x10\nrefs " + std::to_string(refs.size()) + "\n";
    for (int r : refs) s += std::to_string(r) + " 0 0\n";
    return s;
}

void expectVec(Vec3 v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}

}  // namespace

// The cases accept "XXXXa" and "AC3Db2" but refuse "AC3Dc", "AC3Dz", a high byte and a bare
// "AC3D". So the first four characters are not compared, text after the fifth is ignored, and the
// fifth character decides.
TEST(Ac3dParse, HeaderVersionLetterDecides) {
    struct Case { const char* header; bool accepted; } cases[] = {
        {"AC3Db", true}, {"XXXXa", true}, {"AC3Db2", true}, {"AC3Dc", false},
        {"AC3D", false}, {"AC3Dz", false}, {"AC3D\xff", false},
    };
    for (const auto& c : cases) {
        bool accepted = false;
        auto objects = parse(std::string(c.header) + "\n" + object("0 0 0\n", "", 1, 0), &accepted);
        EXPECT_EQ(accepted, c.accepted) << c.header;
        EXPECT_EQ(objects.size(), c.accepted ? 1u : 0u) << c.header;
    }
    // The flag starts true so the test can see a whitespace-only text set it to false.
    bool accepted = true;
    EXPECT_TRUE(parse(" \n\t", &accepted).empty());
    EXPECT_FALSE(accepted);
}

TEST(Ac3dParse, ReadsAFullFileSkippingMaterialsAndObjectSettings) {
    auto objects = parse(kSquare);
    // The world object comes first with no vertices of its own; its child follows it in the same
    // flat list.
    ASSERT_EQ(objects.size(), 2u);  // the world and its child, flattened
    EXPECT_TRUE(objects[0].vertices.empty());
    const ModelObject& square = objects[1];
    ASSERT_EQ(square.vertices.size(), 4u);
    expectVec(square.vertices[2], 1, 1, 0);
    ASSERT_EQ(square.surfaces.size(), 1u);
    EXPECT_EQ(square.surfaces[0], (std::vector<int32_t>{0, 1, 2, 3}));
    ASSERT_EQ(square.normals.size(), 4u);
    // The quad runs 0-1-2-3 counter-clockwise in the x-y plane, so every corner's normal is +z.
    for (Vec3 n : square.normals) expectVec(n, 0, 0, 1);

    // A material line is the keyword and 21 tokens, whatever they say: a keyword in a
    // number's place is skipped with the line, one token fewer or more loses the object.
    const std::string odd = "AC3Db\nMATERIAL \"m\" rgb 1 1 1 amb 1 1 1 emis 0 0 0 spec 0 0 0 shi 10 trans MATERIAL\n";
    objects = parse(odd + object("0 0 0\n", "", 1, 0));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].vertices.size(), 1u);

    // So is each of an object's own settings, with its own count of tokens.
    const struct {
        const char* keyword;
        int tokens;
    } settings[] = {{"name", 1}, {"data", 2}, {"texture", 1}, {"texrep", 2}, {"rot", 9}, {"loc", 3}, {"url", 1}};
    for (const auto& setting : settings) {
        std::string line = setting.keyword;
        // Each argument is the word kids. The object survives only if its arguments are skipped by
        // count rather than read as keywords.
        for (int i = 0; i < setting.tokens; ++i) line += " kids";
        objects = parse("AC3Db\nOBJECT poly\n" + line + "\nnumvert 1\n0 0 0\nnumsurf 0\nkids 0\n");
        ASSERT_EQ(objects.size(), 1u) << setting.keyword;
        EXPECT_EQ(objects[0].vertices.size(), 1u) << setting.keyword;
    }
}

// Face 0-1-2 has edges (1,0,0) and (0,1,0), giving +z. Face 0-1-4-3 has edges (1,0,0) and
// (1,0,-5), whose cross product is (0,5,0), i.e. +y. Vertices 0 and 1 sum the two unit normals to
// (0,1,1), which normalises to (0,h,h).
TEST(Ac3dParse, NormalsAreTheNormalisedSumOfUnitFaceNormals) {
    // Two faces meeting at the edge 0-1: one facing +z, one (larger) facing +y.
    // Vertex 5 is used by no face; face 0-1-6 is degenerate (collinear).
    const std::string vertices =
        "0 0 0\n1 0 0\n0 1 0\n0 0 -5\n1 0 -5\n9 9 9\n2 0 0\n";
    const std::string surfaces = surf({0, 1, 2}) + surf({0, 1, 4, 3}) + surf({0, 1, 6});
    auto objects = parse("AC3Db\n" + object(vertices, surfaces, 7, 3));
    ASSERT_EQ(objects.size(), 1u);
    const auto& n = objects[0].normals;
    // h is sqrt(0.5), about 0.7071, the y and z of (0,1,1)/sqrt(2).
    const float h = std::sqrt(0.5f);
    expectVec(n[0], 0, h, h);  // shared: equal weight despite different face sizes
    expectVec(n[1], 0, h, h);
    expectVec(n[2], 0, 0, 1);
    expectVec(n[3], 0, 1, 0);
    expectVec(n[5], 0, 0, 0);
    expectVec(n[6], 0, 0, 0);  // only in the degenerate face, which adds nothing
    EXPECT_EQ(objects[0].surfaces.size(), 3u);
}

TEST(Ac3dParse, BadSurfacesAreDroppedAndTheRestKept) {
    const std::string vertices = "0 0 0\n1 0 0\n0 1 0\n";
    // Every bad surface comes before a good triangle and numsurf is 2. Reading must stay in step
    // after the bad one, so the good triangle is still found and still sets the normals.
    struct Case { const char* what; std::string surface; } cases[] = {
        {"two references", surf({0, 1})},
        {"no references", "SURF 0x10\nrefs 0\n"},
        {"reference past the vertices", surf({0, 1, 3})},
        {"negative reference", surf({0, -1, 2})},
        {"reference beyond int32", "SURF 0x10\nrefs 3\n0 0 0\n1 0 0\n99999999999 0 0\n"},
        {"no refs keyword", "SURF 0x10\nmat 0\nnorefs\n"},
    };
    for (const auto& c : cases) {
        auto objects = parse("AC3Db\n" + object(vertices, c.surface + surf({0, 1, 2}), 3, 2));
        ASSERT_EQ(objects.size(), 1u) << c.what;
        ASSERT_EQ(objects[0].surfaces.size(), 1u) << c.what;
        EXPECT_EQ(objects[0].surfaces[0], (std::vector<int32_t>{0, 1, 2})) << c.what;
        // Vertex 1 is in the dropped surface too, yet its normal is +z: only kept surfaces add to
        // the normals.
        expectVec(objects[0].normals[1], 0, 0, 1);
    }
}

// Text after a correct header is still accepted when it is damaged, and the expected counts show
// what was read before the damage is kept. In the first case two whole vertices survive and the
// cut third is lost. Vertices written on one line still count, so they are read as a stream of
// tokens rather than by line. A surface left with only one whole reference, as in the cut case, is
// dropped.
TEST(Ac3dParse, DamagedFilesEndWhereTheDataEnds) {
    struct Case {
        const char* what;
        std::string text;
        size_t vertices, surfaces;
    } cases[] = {
        {"vertex count beyond the file", "AC3Db\nOBJECT poly\nnumvert 2000000000\n0 0 0\n1 0 0\n0 1", 2, 0},
        {"negative vertex count", "AC3Db\nOBJECT poly\nnumvert -5\nnumsurf 0\nkids 0\n", 0, 0},
        {"surface count beyond the file",
         "AC3Db\nOBJECT poly\nnumvert 3\n0 0 0 1 0 0 0 1 0\nnumsurf 999999999\n" + surf({0, 1, 2}), 3, 1},
        {"reference count beyond the file",
         "AC3Db\nOBJECT poly\nnumvert 3\n0 0 0 1 0 0 0 1 0\nnumsurf 1\nSURF 0\nrefs 2147483647\n0 0 0 1 0 0 2 0 0\n", 3, 1},
        {"cut inside a surface",
         "AC3Db\nOBJECT poly\nnumvert 3\n0 0 0 1 0 0 0 1 0\nnumsurf 1\nSURF 0\nrefs 3\n0 0 0 1 0", 3, 0},
        {"a word where a number belongs", "AC3Db\nOBJECT poly\nnumvert 3\n0 0 0\n1 x 0\n0 1 0\n", 1, 0},
        {"a number too large for a float", "AC3Db\nOBJECT poly\nnumvert 2\n0 0 0\n1e99 0 0\n", 1, 0},
        {"a count too large for any integer",
         "AC3Db\nOBJECT poly\nnumvert 99999999999999999999999\n0 0 0\n", 0, 0},
        {"binary junk", std::string("AC3Db\nOBJECT \x01\xff\0\x7f numvert\0 3 \xfe", 27), 0, 0},
        {"header only", "AC3Db", 0, 0},
    };
    for (const auto& c : cases) {
        bool accepted = false;
        auto objects = parse(c.text, &accepted);
        EXPECT_TRUE(accepted) << c.what;
        size_t vertices = 0, surfaces = 0;
        for (const auto& o : objects) {
            vertices += o.vertices.size();
            surfaces += o.surfaces.size();
            // Even an object cut short has exactly one normal per vertex it kept.
            EXPECT_EQ(o.normals.size(), o.vertices.size()) << c.what;
        }
        EXPECT_EQ(vertices, c.vertices) << c.what;
        EXPECT_EQ(surfaces, c.surfaces) << c.what;
    }
}

// Numbers in every form a stream reads are numbers; other forms end the text there.
TEST(Ac3dParse, NumbersAreReadAsAStreamReadsThem) {
    // The x of the first vertex is the number under test. In the failing cases the object, begun
    // on an earlier line, is still returned but with no vertices, since the broken number comes
    // before any complete vertex.
    struct Case { const char* number; bool read; float value; } cases[] = {
        {"+0", true, 0},     {".5", true, 0.5f},   {"1.", true, 1},     {"1E+0", true, 1},
        {"-.25", true, -0.25f}, {"+2e-1", true, 0.2f}, {"7e2", true, 700},  {"-3", true, -3},
        {"++1", false, 0},   {"+-1", false, 0},    {"+", false, 0},     {".", false, 0},
        {"1e", false, 0},    {"1e+", false, 0},    {"inf", false, 0},   {"nan", false, 0},
        {"0x10", false, 0},  {"1.5.", false, 0},
    };
    for (const auto& c : cases) {
        // The number stands as x of the first vertex, and the counts carry a plus sign.
        const std::string text = std::string("AC3Db\nOBJECT poly\nnumvert +2\n") + c.number +
                                 " 0 0\n0 1 0\nnumsurf +0\nkids +0\n";
        bool accepted = false;
        auto objects = parse(text, &accepted);
        EXPECT_TRUE(accepted) << c.number;
        ASSERT_EQ(objects.size(), 1u) << c.number;
        ASSERT_EQ(objects[0].vertices.size(), c.read ? 2u : 0u) << c.number;
        if (c.read) {
            EXPECT_FLOAT_EQ(objects[0].vertices[0].x, c.value) << c.number;
        }
    }
}

// Models beyond the caps are refused whole, however they reach the parser; a model at the
// caps is read.
TEST(Ac3dParse, ModelsBeyondTheCapsAreRefused) {
    // Both lambdas repeat identical lines. The triangles use a one-line surface form so that
    // models near the surface cap stay small.
    auto vertices = [](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += "0 0 0\n";
        return s;
    };
    auto triangles = [](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += "S 0 refs 3 0 0 0 1 0 0 2 0 0\n";
        return s;
    };
    // The last two cases pad this small valid model with trailing spaces to exactly
    // kMaxAc3dFileBytes and to one byte more, so only the file's length decides.
    const std::string model = "AC3Db\n" + object(vertices(3), triangles(1), 3, 1);
    struct Case { const char* what; std::string text; bool accepted; } cases[] = {
        {"vertices at the cap", "AC3Db\n" + object(vertices(kMaxAc3dVertices), "", kMaxAc3dVertices, 0), true},
        {"one vertex more", "AC3Db\n" + object(vertices(kMaxAc3dVertices + 1), "", kMaxAc3dVertices + 1, 0), false},
        {"vertices over the cap in two objects",
         "AC3Db\n" + object(vertices(kMaxAc3dVertices), "", kMaxAc3dVertices, 0) + object(vertices(1), "", 1, 0), false},
        {"surfaces at the cap", "AC3Db\n" + object(vertices(3), triangles(kMaxAc3dSurfaces), 3, kMaxAc3dSurfaces), true},
        {"one surface more", "AC3Db\n" + object(vertices(3), triangles(kMaxAc3dSurfaces + 1), 3, kMaxAc3dSurfaces + 1), false},
        {"a file at the cap", model + std::string(kMaxAc3dFileBytes - model.size(), ' '), true},
        {"a byte more", model + std::string(kMaxAc3dFileBytes - model.size() + 1, ' '), false},
    };
    TempDir dir;
    for (const auto& c : cases) {
        // Keeps every case at most one byte past the file cap, so the vertex and surface cases are
        // refused for their counts and not for their length.
        ASSERT_LE(c.text.size(), kMaxAc3dFileBytes + 1) << c.what;
        bool accepted = false;
        auto objects = parse(c.text, &accepted);
        EXPECT_EQ(accepted, c.accepted) << c.what;
        EXPECT_EQ(objects.empty(), !c.accepted) << c.what;
        // The file reader must give the same verdict as the string parser for the same text.
        EXPECT_EQ(readAc3dFile(dir.write("model.ac", c.text), objects), c.accepted) << c.what;
    }
}

// numsurf is 1 but two surfaces follow and no kids line closes the object. The triangle's legs are
// 2 long, so the raw cross product is (0,0,4), yet the normal comes out as unit +z.
TEST(Ac3dParse, ObjectCutOffBeforeKidsStillGetsUnitNormals) {
    auto objects = parse("AC3Db\nOBJECT poly\nnumvert 3\n0 0 0 2 0 0 0 2 0\nnumsurf 1\n" +
                         surf({0, 1, 2}) + surf({0, 1, 2}));
    ASSERT_EQ(objects.size(), 1u);
    expectVec(objects[0].normals[0], 0, 0, 1);
}

TEST(Ac3dFile, ReadsAFileAndRefusesAMissingOne) {
    TempDir dir;
    std::vector<ModelObject> objects;
    EXPECT_TRUE(readAc3dFile(dir.write("square.ac", kSquare), objects));
    EXPECT_EQ(objects.size(), 2u);
    // The list still held two objects from the line above, so a failed read clears it rather than
    // leaving earlier results.
    EXPECT_FALSE(readAc3dFile(dir.file("missing.ac"), objects));
    EXPECT_TRUE(objects.empty());
    EXPECT_FALSE(readAc3dFile(dir.write("newer.ac", "AC3Dc\nOBJECT poly\n"), objects));
}

// Runs of 3-reference surfaces form one Triangles batch and runs of 4-reference surfaces one Quads
// batch. Larger surfaces each get a Polygon batch of their own. Runs continue across object
// boundaries: in the second case the first two objects give 3 triangles and the 4,4 give 2 quads.
// Objects without surfaces give no batches.
TEST(Ac3dBatches, TrianglesAndQuadsShareABlockPolygonsDoNot) {
    auto objectWith = [](std::vector<size_t> counts) {
        ModelObject o;
        for (size_t k : counts) o.surfaces.push_back(std::vector<int32_t>(k, 0));
        return o;
    };
    using K = PrimitiveKind;
    struct Case {
        std::vector<std::vector<size_t>> objects;
        // Each expected batch is its primitive kind and the number of surfaces it must hold.
        std::vector<std::pair<K, size_t>> batches;  // kind, surfaces in it
    } cases[] = {
        {{{3, 3, 4, 4, 5, 5}}, {{K::Triangles, 2}, {K::Quads, 2}, {K::Polygon, 1}, {K::Polygon, 1}}},
        {{{3, 3}, {3}, {4}, {4, 3}}, {{K::Triangles, 3}, {K::Quads, 2}, {K::Triangles, 1}}},
        {{{6, 3, 6}}, {{K::Polygon, 1}, {K::Triangles, 1}, {K::Polygon, 1}}},
        {{{}, {}}, {}},
    };
    for (const auto& c : cases) {
        std::vector<ModelObject> objects;
        for (const auto& counts : c.objects) objects.push_back(objectWith(counts));
        auto batches = batchSurfaces(objects);
        ASSERT_EQ(batches.size(), c.batches.size());
        for (size_t i = 0; i < batches.size(); ++i) {
            EXPECT_EQ(batches[i].kind, c.batches[i].first) << i;
            EXPECT_EQ(batches[i].surfaces.size(), c.batches[i].second) << i;
        }
    }
}

TEST(Ac3dBatches, SurfacesKeepFileOrderAcrossObjects) {
    auto objects = parse("AC3Db\n" +
                         object("0 0 0\n1 0 0\n0 1 0\n", surf({0, 1, 2}) + surf({2, 1, 0}), 3, 2) +
                         object("0 0 0\n1 0 0\n0 1 0\n", surf({0, 1, 2}), 3, 1));
    auto batches = batchSurfaces(objects);
    ASSERT_EQ(batches.size(), 1u);
    // Entries are (object index, surface index) pairs in file order. The reversed triangle 2-1-0
    // stays in the same batch, since only the reference count sets the kind.
    EXPECT_EQ(batches[0].surfaces,
              (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {0, 1}, {1, 0}}));
}
