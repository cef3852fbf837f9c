// Skerry's two built models, the dart and the slab, face by face: every corner where it
// stands and the normal its face lights with, read back through GL feedback. A corner or a
// normal out of place shows only as a slightly wrong shade or outline in a frame, so the
// frames cannot be trusted to catch it.
#include <GL/glew.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "shared/skerry_paint/skerry_paint.h"
#include "tests/album/album_gl_fixture.h"

namespace {

struct Corner {
    float x, y, z;
};
struct Face {
    Corner normal;
    std::vector<Corner> corners;
};

// A corner with the normal it was lit with, in hundredths, so that two readings compare.
using Lit = std::tuple<long, long, long, long, long, long>;

Lit lit(Corner at, Corner normal) {
    auto h = [](float v) { return std::lround(v * 100); };
    return {h(at.x), h(at.y), h(at.z), h(normal.x), h(normal.y), h(normal.z)};
}

std::set<Lit> expected(const std::vector<Face>& faces) {
    std::set<Lit> out;
    for (const Face& f : faces)
        for (const Corner& c : f.corners) out.insert(lit(c, f.normal));
    return out;
}

class SkerryModels : public AlbumGlTest {
protected:
    // The light a corner gets from one white directional light of strength 0.1 along `dir`:
    // 0.1 x (normal . dir), the normal as the face gives it (no normalising), so its length
    // shows as well as its direction. Corners in the order feedback returns them.
    static std::vector<std::pair<Corner, float>> lightFrom(void (*build)(), Corner dir) {
        // The light and material set here would otherwise shade the later tests' spheres.
        glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT | GL_TRANSFORM_BIT);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-4, 4, -4, 4, -4, 4);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glDisable(GL_CULL_FACE);
        glDisable(GL_NORMALIZE);
        glDisable(GL_RESCALE_NORMAL);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        const float none[] = {0, 0, 0, 1}, white[] = {1, 1, 1, 1}, weak[] = {0.1f, 0.1f, 0.1f, 1};
        const float position[] = {dir.x, dir.y, dir.z, 0};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
        glLightfv(GL_LIGHT0, GL_AMBIENT, none);
        glLightfv(GL_LIGHT0, GL_SPECULAR, none);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, weak);
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);

        std::vector<GLfloat> buffer(1 << 16);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
        glRenderMode(GL_FEEDBACK);
        build();
        const GLint used = glRenderMode(GL_RENDER);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glPopAttrib();

        std::vector<std::pair<Corner, float>> out;
        for (GLint i = 0; i < used;) {
            const GLint token = static_cast<GLint>(buffer[i++]);
            if (token != GL_POLYGON_TOKEN) {
                ADD_FAILURE() << "feedback token " << token;
                break;
            }
            const int n = static_cast<int>(buffer[i++]);
            for (int k = 0; k < n; ++k, i += 7) {
                const Corner at{(buffer[i] / kAlbumGlWidth * 2 - 1) * 4, (buffer[i + 1] / kAlbumGlHeight * 2 - 1) * 4,
                                (1 - 2 * buffer[i + 2]) * 4};
                out.push_back({at, buffer[i + 3]});  // red, as the light is white
            }
        }
        return out;
    }

    // Each corner with its face's normal, put together from six lights: the light along +x
    // less the one along -x is the normal's x, and so on.
    static std::set<Lit> read(void (*build)()) {
        const Corner dirs[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        std::vector<std::vector<std::pair<Corner, float>>> runs;
        for (const Corner& d : dirs) runs.push_back(lightFrom(build, d));
        std::set<Lit> out;
        for (size_t k = 0; k < runs[0].size(); ++k) {
            auto part = [&](int axis) { return (runs[2 * axis][k].second - runs[2 * axis + 1][k].second) / 0.1f; };
            out.insert(lit(runs[0][k].first, {part(0), part(1), part(2)}));
        }
        return out;
    }
};

TEST_F(SkerryModels, TheDartsFacesStandWhereTheyShouldAndLightByTheirNormals) {
    const std::vector<Face> dart = {
        {{0, 0, 1}, {{-2, 0, 0}, {1, 0.5f, 0.2f}, {1, -0.5f, 0.2f}}},
        {{-1, 1, 1}, {{-2, 0, 0}, {1, -0.5f, 0.2f}, {1, -1, 0}}},
        {{1, 1, 1}, {{-2, 0, 0}, {1, 1, 0}, {1, 0.5f, 0.2f}}},
        {{0, 1, 0}, {{1, 0.5f, -0.2f}, {1, -0.5f, -0.2f}, {1, -1, 0}, {1, -0.5f, 0.2f}, {1, 0.5f, 0.2f}, {1, 1, 0}}},
    };
    EXPECT_EQ(read(buildDartModel), expected(dart));
}

TEST_F(SkerryModels, TheSlabsFacesStandWhereTheyShouldAndLightByTheirNormals) {
    const std::vector<Face> slab = {
        {{0, 0, 1}, {{-1.8f, -2.8f, 0.4f}, {-1.8f, 2.8f, 0.4f}, {1.8f, 2.8f, 0.4f}, {1.8f, -2.8f, 0.4f}}},
        {{-4, 0, 1}, {{-1.9f, -2.9f, 0}, {-1.9f, 2.9f, 0}, {-1.8f, 2.8f, 0.4f}, {-1.8f, -2.8f, 0.4f}}},
        {{4, 0, 1}, {{1.9f, 2.9f, 0}, {1.9f, -2.9f, 0}, {1.8f, -2.8f, 0.4f}, {1.8f, 2.8f, 0.4f}}},
        {{0, -4, 1}, {{1.9f, -2.9f, 0}, {-1.9f, -2.9f, 0}, {-1.8f, -2.8f, 0.4f}, {1.8f, -2.8f, 0.4f}}},
        {{0, 4, 1}, {{-1.9f, 2.9f, 0}, {1.9f, 2.9f, 0}, {1.8f, 2.8f, 0.4f}, {-1.8f, 2.8f, 0.4f}}},
        {{0.6f, 0, 6}, {{-1.5f, -2.5f, 0.8f}, {-1.5f, 0.5f, 0.8f}, {0.5f, 0.5f, 0.6f}, {0.5f, -2.5f, 0.6f}}},
        {{-1, 0, 0}, {{-1.5f, -2.5f, 0.4f}, {-1.5f, 0.5f, 0.4f}, {-1.5f, 0.5f, 0.8f}, {-1.5f, -2.5f, 0.8f}}},
        {{1, 0, 0}, {{0.5f, 0.5f, 0.4f}, {0.5f, -2.5f, 0.4f}, {0.5f, -2.5f, 0.6f}, {0.5f, 0.5f, 0.6f}}},
        {{0, -1, 0}, {{0.5f, -2.5f, 0.4f}, {-1.5f, -2.5f, 0.4f}, {-1.5f, -2.5f, 0.8f}, {0.5f, -2.5f, 0.6f}}},
        {{0, 1, 0}, {{-1.5f, 0.5f, 0.4f}, {0.5f, 0.5f, 0.4f}, {0.5f, 0.5f, 0.6f}, {-1.5f, 0.5f, 0.8f}}},
        {{-1, 0, 1}, {{1.25f, -2.75f, 0.1f}, {1.25f, -2.25f, 0.1f}, {1.5f, -2.5f, 1.5f}}},
        {{0, 1, 1}, {{1.25f, -2.25f, 0.1f}, {1.75f, -2.25f, 0.1f}, {1.5f, -2.5f, 1.5f}}},
        {{1, 0, 1}, {{1.75f, -2.25f, 0.1f}, {1.75f, -2.75f, 0.1f}, {1.5f, -2.5f, 1.5f}}},
        {{0, -1, 1}, {{1.75f, -2.75f, 0.1f}, {1.25f, -2.75f, 0.1f}, {1.5f, -2.5f, 1.5f}}},
    };
    EXPECT_EQ(read(buildSlabModel), expected(slab));
}

}  // namespace
