// TolvaneGlyph drawn in a real GL context: the terrain below the horizon in its height
// colours, the strokes cutting through it to the stars behind, the stars, and the marker
// with its rays and pulses.
#include <algorithm>
#include <memory>
#include <vector>

#include "album/tolvane_glyph/tolvane_glyph.h"
#include "tests/album/album_gl_fixture.h"

#include <GL/glu.h>

namespace {

class TolvaneGl : public AlbumGlTest {
protected:
    void SetUp() override {
        AlbumGlTest::SetUp();
        if (IsSkipped()) return;
        game = std::make_unique<TolvaneGlyph>(false);
        // A flat field seen from (75, 50) looking north at eye height 1, the marker far off.
        for (auto& row : game->heights) std::fill(std::begin(row), std::end(row), 0.0f);
        game->camera.position = {75, 50, 1};
        game->marker = {75, -1000, 0};
        game->strokes.clear();
        game->stars.clear();
    }
    void TearDown() override {
        game.reset();
        AlbumGlTest::TearDown();
    }
    std::unique_ptr<TolvaneGlyph> game;
};

bool grey(const std::array<int, 3>& p) { return p[0] > 80 && p[1] > 80 && p[2] > 80; }

// The window pixel of a world point, through the matrices the last frame left (the camera's).
bool projectToWindow(const Vec3& p, int& x, int& y) {
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx, wy, wz;
    if (gluProject(p.x, p.y, p.z, model, projection, viewport, &wx, &wy, &wz) != GL_TRUE) return false;
    x = static_cast<int>(wx);
    y = static_cast<int>(wy);
    return x >= 1 && y >= 1 && x < kAlbumGlWidth - 1 && y < kAlbumGlHeight - 1 && wz > 0 && wz < 1;
}

// The brightest red of the 3 x 3 pixels around a window pixel: a one-pixel line that passes
// there, wherever the rasteriser puts it.
int brightestNear(int x, int y) {
    const std::vector<uint8_t> p = readBackPixels(x - 1, y - 1, 3, 3);
    int top = 0;
    for (size_t i = 0; i < p.size(); i += 4) top = std::max<int>(top, p[i]);
    return top;
}

}  // namespace

TEST_F(TolvaneGl, AStrokeCutsThroughTheTerrainToTheStarBehind) {
    // A star a quarter of the screen below the centre, where the ground is seen.
    TolvaneStar star;
    star.x = kWidth / 2;
    star.y = kHeight / 2 - 60;
    star.depth = 0;
    game->stars.push_back(star);
    frame(*game);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const auto ground = pixelAt(kWidth / 2, kHeight / 2 - 60);
    EXPECT_FALSE(grey(ground)) << ground[0] << " " << ground[1] << " " << ground[2];
    EXPECT_GT(ground[0] + ground[1] + ground[2], 30);  // the lit terrain, not black
    const auto sky = pixelAt(kWidth / 2, kHeight - 20);
    EXPECT_EQ(sky[0] + sky[1] + sky[2], 0);

    // Two units ahead a stroke across the view, a unit high: the ground just below the
    // horizon gives way to what was drawn before it.
    TolvaneStroke s;
    const float g[6] = {60, 52, 0, 90, 52, 0};
    std::copy(g, g + 6, s.segment);
    game->strokes.push_back(s);
    frame(*game);
    const auto through = pixelAt(kWidth / 2, kHeight / 2 - 60);
    EXPECT_TRUE(grey(through)) << through[0] << " " << through[1] << " " << through[2];
    EXPECT_EQ(pixelAt(60, kHeight / 2 - 60), (std::array<int, 3>{0, 0, 0}));

    // From two units up the stroke's top edge, one unit over the ground two units ahead, is
    // 128 pixels below the horizon: the field beyond shows above it.
    game->stars.clear();
    game->camera.position.z = 2;
    frame(*game);
    const auto beyond = pixelAt(kWidth / 2, kHeight / 2 - 100);
    EXPECT_GT(beyond[0] + beyond[1] + beyond[2], 30);
    EXPECT_EQ(pixelAt(kWidth / 2, kHeight / 2 - 180), (std::array<int, 3>{0, 0, 0}));
}

// The marker seen from above, its tip 10 units over its ground point: the rays fade from
// half white at the tip to nothing at their ends, and each pulse is the funnel's square
// section at the height of its age, fading as it rises. From the side its black faces hide
// the terrain behind them and darken a star behind them by their alpha, 1 at the tip and
// 0.5 at the rim.
TEST_F(TolvaneGl, TheMarkerItsRaysAndItsPulsesAtTheirAlphas) {
    // A ground that draws black: k = (h / 2 + 0.5)^2 is 0 at h = -1.
    for (auto& row : game->heights) std::fill(std::begin(row), std::end(row), -1.0f);
    game->marker = {75, 80, -3};
    game->pulses = {5, 15, 30};
    game->camera.position = {75, 80, 100};
    game->camera.direction = {0, 0, -1};
    game->camera.up = {0, 1, 0};
    frame(*game);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    struct Probe {
        const char* what;
        Vec3 local;  // from the tip
        float alpha;
    } probes[] = {
        {"pulse 5", {0, 5, 5}, (1 - 5 / 35.0f) * 0.5f},   {"pulse 5, other side", {-5, 0, 5}, (1 - 5 / 35.0f) * 0.5f},
        {"pulse 15", {0, -15, 15}, (1 - 15 / 35.0f) * 0.5f}, {"pulse 30", {30, 0, 30}, (1 - 30 / 35.0f) * 0.5f},
        {"inside pulse 15", {0, 12, 15}, 0},             {"ray at a fifth", {7, 7, 7}, 0.4f},
        {"ray at a fifth, south-west", {-7, -7, 7}, 0.4f}, {"ray half way, north-west", {-17.5f, 17.5f, 17.5f}, 0.25f},
        {"ray half way, north-east", {17.5f, 17.5f, 17.5f}, 0.25f}, {"ray half way, south-east", {17.5f, -17.5f, 17.5f}, 0.25f},
        {"ray half way, south-west", {-17.5f, -17.5f, 17.5f}, 0.25f}, {"ray near its end", {31.5f, 31.5f, 31.5f}, 0.05f},
        {"beyond the ray's end", {-45, 45, 45}, 0},
    };
    const Vec3 tip = game->marker + Vec3{0, 0, 10};
    for (const Probe& p : probes) {
        const Vec3 at = tip + p.local;
        int x, y;
        ASSERT_TRUE(projectToWindow(at, x, y)) << p.what;
        const int got = brightestNear(x, y);
        if (p.alpha == 0) {
            EXPECT_EQ(got, 0) << p.what;
        } else {
            EXPECT_NEAR(got, p.alpha * 255, 3) << p.what;
        }
    }

    // From the south, low: a point of the near face (y = -z from the tip) close to the tip,
    // with the field behind it, and one 0.8 of the way to the rim, with the sky behind it.
    for (auto& row : game->heights) std::fill(std::begin(row), std::end(row), 1.0f);
    game->pulses.clear();
    struct View {
        Vec3 marker, eye, face;  // the face point from the tip
        bool starBehind;
        float alpha;              // of the face there
    } views[] = {
        {{75, 40, 3}, {75, 10, 23}, {0, -4, 4}, false, 1},
        {{75, 80, 0}, {75, 20, 30}, {0, -40, 40}, true, 0.2f * 1 + 0.8f * 0.5f},
        // Near the south-east corner: the face reaches its rim corner (50, -50, 50).
        {{75, 80, 0}, {75, 20, 30}, {36, -40, 40}, true, 0.2f * 1 + 0.8f * 0.5f},
    };
    for (const View& v : views) {
        game->stars.clear();
        game->marker = v.marker;
        const Vec3 face = v.marker + Vec3{0, 0, 10} + v.face;
        game->camera.position = v.eye;
        game->camera.direction = normalize3(face - v.eye);
        game->camera.up = {0, 0, 1};
        frame(*game);
        int fx, fy;
        ASSERT_TRUE(projectToWindow(face, fx, fy));
        EXPECT_EQ(pixelAt(fx, fy), (std::array<int, 3>{0, 0, 0}));
        if (!v.starBehind) {
            // Without the marker the field shows there.
            game->marker = {75, -1000, 0};
            frame(*game);
            const auto field = pixelAt(fx, fy);
            EXPECT_GT(field[0] + field[1] + field[2], 200);
            continue;
        }
        TolvaneStar star;
        star.x = static_cast<float>(fx) + 0.5f;
        star.y = static_cast<float>(fy) + 0.5f;
        star.depth = 0;
        game->stars.push_back(star);
        frame(*game);
        EXPECT_NEAR(pixelAt(fx, fy)[0], 0.4f * 255 * (1 - v.alpha), 3);
    }
}

// Stars are white points at alpha 0.4, (40 - depth) / 8 pixels wide, behind everything.
TEST_F(TolvaneGl, StarsAreFaintPointsSizedByTheirDepth) {
    game->camera.position = {75, 50, 1};
    game->camera.direction = {0, 0, 1};  // looking up into the empty sky
    game->camera.up = {0, 1, 0};
    struct Case { float depth; int width; } cases[] = {{0, 5}, {8, 4}, {24, 2}, {32, 1}};
    int column = 40;
    for (const Case& c : cases) {
        TolvaneStar s;
        s.x = static_cast<float>(column) + 0.5f;
        s.y = 100.5f;
        s.depth = c.depth;
        game->stars.push_back(s);
        column += 60;
    }
    frame(*game);
    column = 40;
    for (const Case& c : cases) {
        EXPECT_NEAR(pixelAt(column, 100)[0], 0.4f * 255, 2) << c.depth;
        const int across = countPixels(column - 10, 100, column + 10, 101, [](int r, int, int) { return r > 0; });
        EXPECT_EQ(across, c.width) << c.depth;
        column += 60;
    }
}

// The terrain from straight above, every point at one height h: a point of a triangle
// close to one of its corners takes mostly that corner's colour, k = (h / 2 + 0.5)^2 in
// its channel order.
TEST_F(TolvaneGl, TerrainCornersTakeTheirChannelOrderScaledByHeight) {
    struct Corner {
        int triangle, di, dj;
        float r, g, b;
    };
    const Corner corners[2][3] = {
        {{1, 0, 0, 1, 0.4f, 0.1f}, {1, 1, 0, 1, 0.1f, 0.4f}, {1, 0, 1, 0.4f, 1, 0.1f}},
        {{2, 1, 0, 0.1f, 0.4f, 1}, {2, 1, 1, 0.4f, 0.1f, 1}, {2, 0, 1, 0.1f, 1, 0.4f}},
    };
    // A cell inside and the four corner cells: i and j run from 0 to 48.
    const struct { int i, j; } cells[] = {{20, 16}, {0, 0}, {48, 0}, {0, 48}, {48, 48}};
    for (const auto& cell : cells) {
        const int ci = cell.i, cj = cell.j;
        for (float h : {1.0f, 0.2f}) {
            const float k = (h / 2 + 0.5f) * (h / 2 + 0.5f);
            for (auto& row : game->heights) std::fill(std::begin(row), std::end(row), h);
            const Vec3 middle = tolvanePoint(game->heights, ci, cj) + Vec3{2.25f, 1.5f, 0};
            game->camera.position = middle + Vec3{0, 0, 8};
            game->camera.direction = {0, 0, -1};
            game->camera.up = {0, 1, 0};
            frame(*game);
            if (h == 1) {
                // The view: 90 degrees high, reaching 150 units.
                GLfloat m[16];
                glGetFloatv(GL_PROJECTION_MATRIX, m);
                EXPECT_NEAR(m[5], 1, 1e-4f);
                EXPECT_NEAR(m[14] / (m[10] + 1), 150, 0.5f);
            }
            for (const auto& triangle : corners) {
                for (int v = 0; v < 3; ++v) {
                    // 0.8 of this corner, 0.1 of each other one.
                    Vec3 at{0, 0, 0};
                    float rgb[3] = {0, 0, 0};
                    for (int o = 0; o < 3; ++o) {
                        const float w = o == v ? 0.8f : 0.1f;
                        const Corner& c = triangle[o];
                        at = at + tolvanePoint(game->heights, ci + c.di, cj + c.dj) * w;
                        rgb[0] += w * c.r * k;
                        rgb[1] += w * c.g * k;
                        rgb[2] += w * c.b * k;
                    }
                    int x, y;
                    ASSERT_TRUE(projectToWindow(at, x, y));
                    const auto got = pixelAt(x, y);
                    for (int ch = 0; ch < 3; ++ch) {
                        EXPECT_NEAR(got[ch], rgb[ch] * 255, 4)
                            << "cell " << ci << ", " << cj << " h " << h << " triangle " << triangle[v].triangle << " corner " << v << " channel " << ch;
                    }
                }
            }
        }
    }
}

// The marker's rays and pulses are drawn 2 units of lineScale wide: at lineScale 2 a
// pulse's straight side, seen from above, is four pixels across.
TEST_F(TolvaneGl, TheMarkersLinesAreTwoUnitsWide) {
    for (auto& row : game->heights) std::fill(std::begin(row), std::end(row), -1.0f);  // black ground
    game->marker = {75, 80, -3};
    game->pulses = {15};
    game->camera.position = {75, 80, 100};
    game->camera.direction = {0, 0, -1};
    game->camera.up = {0, 1, 0};
    lineScale = 2;
    frame(*game);
    const Vec3 tip = game->marker + Vec3{0, 0, 10};
    // The pulse's east side, read along the row through its middle.
    int x, y;
    ASSERT_TRUE(projectToWindow(tip + Vec3{15, 0, 15}, x, y));
    const std::vector<uint8_t> row = readBackPixels(x - 8, y, 17, 1);
    int peak = 0, wide = 0;
    for (size_t i = 0; i < row.size(); i += 4) peak = std::max<int>(peak, row[i]);
    for (size_t i = 0; i < row.size(); i += 4) wide += 2 * row[i] >= peak ? 1 : 0;
    ASSERT_GT(peak, 30);
    EXPECT_EQ(wide, 4);
}

// The marker's four black faces, seen from straight below the tip: each face, near each of
// its two rim corners (±50, ±50, 50) from the tip, darkens a star behind it by its alpha
// there (1 at the tip, 0.5 at the rim; 0.55 at height 45); beyond the rim's corners and
// sides the stars show whole.
TEST_F(TolvaneGl, TheMarkersFacesReachTheirRimCorners) {
    for (auto& row : game->heights) std::fill(std::begin(row), std::end(row), -1.0f);  // below the eye
    game->marker = {75, 80, 50};
    game->pulses.clear();
    const Vec3 tip = game->marker + Vec3{0, 0, 10};
    game->camera.position = tip + Vec3{0, 0, -60};
    game->camera.direction = {0, 0, 1};
    game->camera.up = {0, 1, 0};
    frame(*game);  // the matrices to place the stars by
    const struct { const char* what; Vec3 local; float alpha; } probes[] = {
        {"east face by the north-east corner", {45, 40, 45}, 0.55f},
        {"north face by the north-east corner", {40, 45, 45}, 0.55f},
        {"east face by the south-east corner", {45, -40, 45}, 0.55f},
        {"south face by the south-east corner", {40, -45, 45}, 0.55f},
        {"south face by the south-west corner", {-40, -45, 45}, 0.55f},
        {"west face by the south-west corner", {-45, -40, 45}, 0.55f},
        {"west face by the north-west corner", {-45, 40, 45}, 0.55f},
        {"north face by the north-west corner", {-40, 45, 45}, 0.55f},
        {"beyond the north-east corner", {56, 56, 50}, 0},
        {"beyond the south-west corner", {-56, -56, 50}, 0},
        {"beyond the east side", {60, 0, 50}, 0},
        {"beyond the north side", {0, 60, 50}, 0},
    };
    struct At { int x, y; };
    std::vector<At> at;
    for (const auto& p : probes) {
        int x, y;
        ASSERT_TRUE(projectToWindow(tip + p.local, x, y)) << p.what;
        at.push_back({x, y});
        TolvaneStar star;
        star.x = static_cast<float>(x) + 0.5f;
        star.y = static_cast<float>(y) + 0.5f;
        star.depth = 0;
        game->stars.push_back(star);
    }
    frame(*game);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (size_t i = 0; i < at.size(); ++i) {
        EXPECT_NEAR(pixelAt(at[i].x, at[i].y)[0], 0.4f * 255 * (1 - probes[i].alpha), 3) << probes[i].what;
    }
}
