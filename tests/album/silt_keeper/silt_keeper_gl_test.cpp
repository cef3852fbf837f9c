// SiltKeeper in a real GL context: the crosshair's lines, the ants and their stretches,
// and trails that fade with their life.
#include <algorithm>
#include <vector>

#include "album/silt_keeper/silt_keeper.h"
#include "tests/album/album_gl_fixture.h"

namespace {
class SiltKeeperGl : public AlbumGlTest {};
}  // namespace

TEST_F(SiltKeeperGl, CrosshairAntsAndTrailsShowInTheirColours) {
    SiltKeeper game(false);
    // One field unit is 640 / 70 by 512 / 50 pixels.
    game.crosshair = {35, 25};
    game.ants.front() = {10, 10, 10, 40, kSiltDown, 0};
    game.ants.back() = {60, 40, 50, 40, kSiltRight, 1};
    game.trails.emplace_back(1, 20, 45, 50, 45);
    game.trails.back().life = 256;
    frame(game);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // The brightest pixel around a field point: thin lines fall on pixel boundaries.
    const auto px = [](float x, float y) {
        const int cx = static_cast<int>(x * kWidth / 70), cy = static_cast<int>(y * kHeight / 50);
        std::array<int, 3> best{};
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const auto p = pixelAt(cx + dx, cy + dy);
                if (p[0] + p[1] + p[2] > best[0] + best[1] + best[2]) best = p;
            }
        }
        return best;
    };
    struct Case {
        const char* what;
        float x, y;
        std::array<int, 3> rgb;
    } cases[] = {
        {"crosshair across", 5, 25, {153, 153, 153}},
        {"crosshair up", 35, 5, {153, 153, 153}},
        {"first ant", 10, 10, {255, 204, 127}},
        {"its open stretch", 10, 30, {255, 204, 127}},
        {"second ant's stretch", 55, 40, {204, 127, 255}},
        {"half-faded trail", 30, 45, {102, 64, 127}},
        {"empty field", 20, 15, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto p = px(c.x, c.y);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], c.rgb[k], 3) << c.what;
    }
}

// The widths the field is drawn with, read across each stroke (lineScale 2 here): the
// crosshair one unit, the ants 16-pixel points whatever the scale, open stretches and
// trails 7 units.
TEST_F(SiltKeeperGl, StrokeWidthsAndAntSize) {
    SiltKeeper game(false);
    game.crosshair = {35, 25};
    game.ants.front() = {10, 10, 10, 40, kSiltDown, 0};    // stretch up x 10 from y 10 to 40
    game.ants.back() = {60, 40, 50, 40, kSiltRight, 1};     // stretch along y 40
    game.trails.emplace_back(1, 20, 45, 50, 45);
    lineScale = 2;
    frame(game);
    // Pixels of one row (or column) at least half as bright as the brightest among them.
    auto wide = [](bool row, int at, int from, int to) {
        const auto p = row ? readBackPixels(from, at, to - from, 1) : readBackPixels(at, from, 1, to - from);
        std::vector<int> level;
        for (size_t i = 0; i < p.size(); i += 4) level.push_back(std::max({p[i], p[i + 1], p[i + 2]}));
        const int peak = *std::max_element(level.begin(), level.end());
        return peak < 30 ? 0 : static_cast<int>(std::count_if(level.begin(), level.end(), [peak](int v) { return 2 * v >= peak; }));
    };
    // A field unit is 640 / 70 by 512 / 50 pixels.
    struct Case { const char* what; bool row; int at, from, to; int pixels; } cases[] = {
        {"crosshair", true, 153, 300, 340, 2},    // x 35 (pixel 320), read at y 15
        {"ant", true, 97, 60, 125, 16},           // the first ant at (10, 10), pixel (91, 102), below its stretch
        {"open stretch", true, 307, 60, 125, 14}, // up x 10 from y 10, read at y 30
        {"trail", false, 274, 430, 490, 14},      // along y 45 (pixel 461), read at x 30
    };
    for (const Case& c : cases) EXPECT_NEAR(wide(c.row, c.at, c.from, c.to), c.pixels, 1) << c.what;
}
