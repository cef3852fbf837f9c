// Mirewold's rules without a window: walkers that wrap and stick, the signed placement
// draws in their order, the growth of a whole tree, and the forest that follows the eye.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "album/mirewold/mirewold.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixer_local.h"
#include "engine/audio/scales.h"
#include "tests/album/album_fixture.h"
#include "engine/gfx/screen.h"

namespace {

class MirewoldRules : public AlbumTest {
protected:
    // A small empty picture: no growth steps, so only the seed at the bottom centre.
    static std::unique_ptr<MirewoldTree> emptyTree(int32_t side = 9) {
        return std::make_unique<MirewoldTree>(side, side, 0, 0);
    }
    static int occupiedCells(const MirewoldTree& t) {
        int n = 0;
        for (const MirewoldColour& c : t.cells) n += c.occupied() ? 1 : 0;
        return n;
    }
    static constexpr MirewoldColour kRed{1, 0, 0};
};

}  // namespace

TEST_F(MirewoldRules, WrapBringsEveryCoordinateBackOntoThePicture) {
    auto tree = emptyTree();  // 9 x 9
    struct Case { float in, out; } cases[] = {
        {4.5f, 4.5f},   {-0.5f, -0.5f},  // integer part 0: already on the picture
        {-1.0f, 8.0f},  {-1.5f, 7.5f},  {9.0f, 0.0f},    {8.99f, 8.99f},
        {18.5f, 0.5f},  {-10.0f, 8.0f}, {-28.25f, 7.75f}, {-27.25f, -0.25f},
    };
    for (const Case& c : cases) {
        const Vec2 p = tree->wrap({c.in, c.in});
        EXPECT_FLOAT_EQ(p.x, c.out) << c.in;
        EXPECT_FLOAT_EQ(p.y, c.out) << c.in;
    }
    // Whatever a walker's position, the cell it reads lies on the picture.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> anywhere(-200, 200);
    for (int i = 0; i < 2000; ++i) {
        const Vec2 p = tree->wrap({anywhere(random), anywhere(random)});
        const int column = static_cast<int>(p.x), row = static_cast<int>(p.y);
        ASSERT_TRUE(column >= 0 && column < 9 && row >= 0 && row < 9) << p.x << ", " << p.y;
    }
}

TEST_F(MirewoldRules, AWalkerSticksBesideTheFirstOccupiedCellItMovesInto) {
    struct Case {
        const char* what;
        Vec2 start, v;
        int paintedColumn, paintedRow;
    } cases[] = {
        {"straight on", {0.5f, 4.5f}, {1, 0}, 4, 4},
        {"starts inside the cell: not stopped there", {5.5f, 4.5f}, {1, 0}, 4, 4},
        {"round the left edge", {3.5f, 4.5f}, {-1, 0}, 6, 4},
        {"round the top edge", {5.5f, 7.5f}, {0, 1}, 5, 3},
        {"round the bottom edge", {5.5f, 1.5f}, {0, -1}, 5, 5},
    };
    for (const Case& c : cases) {
        auto tree = emptyTree();
        tree->cell(4, 0) = {};  // no seed in the way
        tree->cell(5, 4) = kRed;
        EXPECT_TRUE(tree->walk(c.start, c.v, {0, 1, 0})) << c.what;
        EXPECT_EQ(tree->cell(c.paintedColumn, c.paintedRow).g, 1) << c.what;
        EXPECT_EQ(occupiedCells(*tree), 2) << c.what;
    }
}

TEST_F(MirewoldRules, AWalkThatMeetsNothingPaintsNothing) {
    auto tree = emptyTree();
    EXPECT_FALSE(tree->walk({0.5f, 4.5f}, {1, 0}, kRed));  // the seed is in row 0
    EXPECT_EQ(occupiedCells(*tree), 1);
    // The limit of moves for the game's trees.
    EXPECT_EQ(MirewoldTree(81, 81, 0, 0).walkLimit(), 2292);
}

TEST_F(MirewoldRules, ACellPaintedWithoutColourStaysEmptyAndLetsWalkersThrough) {
    for (const MirewoldColour dark : {MirewoldColour{0, 0, 0}, MirewoldColour{-0.2f, 0, -0.1f}}) {
        auto tree = emptyTree();
        tree->cell(5, 4) = kRed;
        tree->walk({0.5f, 4.5f}, {1, 0}, dark);
        EXPECT_FALSE(tree->cell(4, 4).occupied());
        // A later walker on the same line passes through it to the red cell again.
        tree->walk({0.5f, 4.5f}, {1, 0}, {0, 0, 1});
        EXPECT_EQ(tree->cell(4, 4).b, 1);
        EXPECT_FALSE(tree->cell(3, 4).occupied());
    }
}

TEST_F(MirewoldRules, GenomeRecordsCycleThroughTheSecondHalfAfterTheFirst450) {
    auto tree = emptyTree();
    struct Case { int32_t step, record; } cases[] = {
        {0, 0}, {449, 449}, {450, 225}, {499, 274}, {674, 449}, {675, 225},
    };
    for (const Case& c : cases) EXPECT_EQ(tree->record(c.step), tree->genome[c.record]) << c.step;
}

TEST_F(MirewoldRules, PlacementDrawsAreSignedAndComeAfterTheGenomeZFirst) {
    bool negative = false;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 expected(seed);
        rng.seed(seed);
        MirewoldTree tree(9, 9, 0, 0);
        int lowest = 0, highest = 0;
        for (const auto& record : tree.genome) {
            for (int8_t v : record) {
                ASSERT_EQ(v, static_cast<int32_t>(expected() % 11) - 5);
                lowest = std::min<int>(lowest, v);
                highest = std::max<int>(highest, v);
            }
        }
        EXPECT_EQ(lowest, -5);
        EXPECT_EQ(highest, 5);
        const float z = static_cast<float>(expected() % 300);
        const float x = static_cast<float>(static_cast<int32_t>(expected() % 800) - 400);
        EXPECT_EQ(tree.z, z);
        EXPECT_EQ(tree.x, x);
        EXPECT_TRUE(tree.x >= -400 && tree.x < 400) << tree.x;
        negative |= tree.x < 0;
    }
    EXPECT_TRUE(negative);
}

TEST_F(MirewoldRules, AGrownTreeIsOneAggregateAroundTheSeed) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        rng.seed(seed);
        MirewoldTree tree(81, 81, 500, 0);
        ASSERT_TRUE(tree.cell(40, 0).occupied());
        const int cells = occupiedCells(tree);
        EXPECT_GT(cells, 100) << seed;
        EXPECT_LE(cells, 501) << seed;
        // Each painted cell touches another occupied one, across the wrapped edges too.
        for (int row = 0; row < 81; ++row) {
            for (int column = 0; column < 81; ++column) {
                if (!tree.cell(column, row).occupied() || (column == 40 && row == 0)) continue;
                bool touches = false;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (dx == 0 && dy == 0) continue;
                        touches |= tree.cell((column + dx + 81) % 81, (row + dy + 81) % 81).occupied();
                    }
                }
                EXPECT_TRUE(touches) << "seed " << seed << " cell " << column << ", " << row;
            }
        }
    }
}

namespace {

// The walk-and-stick growth written out step by step: the grey seed at the bottom centre,
// each walker starting on the arc of 0.71 times the picture's size, nudged by up to 0.009
// units, and walking up to 20 diagonals before it gives up.
std::vector<MirewoldColour> walkAndStick(const MirewoldTree& tree, uint32_t seed) {
    const int w = tree.width, h = tree.height;
    std::vector<MirewoldColour> cells(static_cast<size_t>(w * h));
    auto at = [&](float x, float y) -> MirewoldColour& { return cells[static_cast<int>(y) * w + static_cast<int>(x)]; };
    auto wrap = [](float v, int size) {
        while (static_cast<int>(v) < 0) v += static_cast<float>(size);
        while (static_cast<int>(v) >= size) v -= static_cast<float>(size);
        return v;
    };
    std::mt19937 draw(seed);
    const float degree = 3.14159265358979f / 180;
    at(static_cast<float>(w / 2), 0) = {0.5f, 0.5f, 0.5f};
    float a = 0, b = 0;
    MirewoldColour colour{0.5f, 0.5f, 0.5f};
    const int limit = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(w * w + h * h)) * 20));
    for (int s = 0; s < tree.steps; ++s) {
        const int8_t* r = s < 450 ? tree.genome[s] : tree.genome[225 + (s - 450) % 225];
        a += 0.4f * r[0];
        b += 0.4f * r[1];
        colour.r += 0.01f * r[2];
        colour.g += 0.01f * r[3];
        colour.b += 0.01f * r[4];
        float x = static_cast<float>(w) * 0.5f + 0.71f * static_cast<float>(w) * std::sin(a * degree);
        float y = 0.71f * static_cast<float>(h) * std::cos(a * degree);
        const float theta = static_cast<float>(draw() % 360) * degree;
        const float k = static_cast<float>(draw() % 10) * 0.001f;
        x += k * std::sin(theta);
        y += k * std::cos(theta);
        const float vx = -std::sin((a + b) * degree), vy = -std::cos((a + b) * degree);
        for (int move = 0; move < limit; ++move) {
            x = wrap(x + vx, w);
            y = wrap(y + vy, h);
            if (!at(x, y).occupied()) continue;
            x = wrap(x - vx, w);
            y = wrap(y - vy, h);
            at(x, y) = colour;
            break;
        }
    }
    return cells;
}

}  // namespace

// A whole tree grows cell for cell as the walk-and-stick steps make it.
TEST_F(MirewoldRules, AGrownTreeIsTheWalkAndStickOfItsGenome) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        rng.seed(seed);
        MirewoldTree tree(81, 81, 0, 0);
        tree.steps = 500;
        const std::vector<MirewoldColour> expected = walkAndStick(tree, seed + 100);
        rng.seed(seed + 100);
        tree.grow();
        int differing = 0, painted = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            const MirewoldColour& got = tree.cells[i];
            differing += got.r != expected[i].r || got.g != expected[i].g || got.b != expected[i].b;
            painted += expected[i].occupied();
        }
        EXPECT_EQ(differing, 0) << "seed " << seed;
        EXPECT_GT(painted, 100) << "seed " << seed;
        const MirewoldColour& root = tree.cell(40, 0);
        EXPECT_TRUE(root.r == 0.5f && root.g == 0.5f && root.b == 0.5f) << "seed " << seed;
    }
}

class MirewoldGame : public MirewoldRules {
protected:
    void SetUp() override {
        MirewoldRules::SetUp();
        game = std::make_unique<Mirewold>();
    }
    void TearDown() override {
        game.reset();
        MirewoldRules::TearDown();
    }
    std::unique_ptr<Mirewold> game;
};

TEST_F(MirewoldGame, StartsWithSeventyTreesAheadOfTheEyeAndItsOwnSettings) {
    EXPECT_EQ(game->trees.size(), 70u);
    for (const auto& t : game->trees) {
        EXPECT_TRUE(t->z >= 0 && t->z < 300);
        EXPECT_EQ(t->width, 81);
        EXPECT_EQ(t->kind, 0);
    }
    EXPECT_EQ(game->camera.position.y, 10);
    EXPECT_EQ(game->camera.direction.z, 1);
    EXPECT_EQ(currentScale, (std::vector<int32_t>{5, 7, 9, 10, 12, 14, 15}));
    ASSERT_NE(mixTarget, nullptr);
    EXPECT_FLOAT_EQ(mixTarget->level[0], 0.3f);
    EXPECT_EQ(clearMode, 0);
}

TEST_F(MirewoldGame, TreesMoreThan400UnitsToASideMoveAcross) {
    struct Case { float eyeX, treeX, after; } cases[] = {
        {0, 401, -399}, {0, -401, 399}, {0, 400, 400}, {0, -400, -400}, {-1000, 300, -500},
    };
    for (const Case& c : cases) {
        game->camera.position.x = c.eyeX;
        MirewoldTree& t = *game->trees.back();
        t.x = c.treeX;
        t.z = 1e6f;  // not passed
        game->update();
        EXPECT_EQ(t.x, c.after) << c.eyeX << " " << c.treeX;
    }
}

TEST_F(MirewoldGame, TheMouseSlidesTheEyeSidewaysOnlyAndTheViewNeverEmpties) {
    game->mouseMove(500, 300, 20, 0);
    EXPECT_FLOAT_EQ(game->camera.position.x, -1);
    game->mouseMove(100, 10, 0, -300);
    EXPECT_FLOAT_EQ(game->camera.position.x, -1);
    EXPECT_EQ(game->camera.position.y, 10);

    for (int i = 0; i < 10; ++i) game->mouseMove(1270, 300, 2000, 0);  // far to the right
    for (int tick = 0; tick < 3; ++tick) game->update();
    const float eye = game->camera.position.x;
    EXPECT_FLOAT_EQ(eye, -1001);
    for (const auto& t : game->trees) EXPECT_LE(std::fabs(t->x - eye), 400) << t->x;
}

TEST_F(MirewoldGame, APassedTreeIsReplacedAtTheEndOf300UnitsFurtherOn) {
    MirewoldTree* first = game->trees.front().get();
    first->z = 0.5f;  // passed once the eye reaches z 1
    first->x = 123;
    for (auto it = std::next(game->trees.begin()); it != game->trees.end(); ++it) (*it)->z = 100;
    game->update();
    ASSERT_EQ(game->trees.size(), 70u);
    EXPECT_NE(game->trees.front().get(), first);
    const MirewoldTree& added = *game->trees.back();
    EXPECT_EQ(added.x, 123);
    EXPECT_FLOAT_EQ(added.z, 300.5f);
    EXPECT_EQ(added.width, 81);
    EXPECT_EQ(added.steps, 500);
    EXPECT_FLOAT_EQ(game->camera.position.z, 1);
}

// Growth with genomes whose walkers all fall straight down (the two angles cancel): each
// starts on the arc at 0.71 of the size around the bottom centre, at the angle the first
// record set (0.4 degrees a unit), and the tree becomes one column. Its place and height
// follow from the arc: 40.5 + 57.51 sin(0.4 degrees) lies in column 40, on the seed, and
// the column stops below 57.51 cos(0.4 degrees); at 4 degrees the walkers start in column
// 44 and never meet the seed.
TEST_F(MirewoldRules, StraightDownWalkersBuildAColumnUnderTheirStart) {
    struct Case {
        int8_t turn;  // record[0] of the first step; record[1] takes it back
        int column, top;  // -1: nothing grows beside the seed
        float grey;
    } cases[] = {{1, 40, 57, 0.5f}, {10, -1, -1, 0}, {0, 40, 57, 0.5f}};
    for (const Case& c : cases) {
        rng.seed(7);
        MirewoldTree tree(81, 81, 0, 0);
        std::fill(&tree.genome[0][0], &tree.genome[0][0] + sizeof tree.genome, int8_t{0});
        tree.genome[0][0] = c.turn;
        tree.genome[0][1] = static_cast<int8_t>(-c.turn);
        tree.genome[0][2] = 10;  // the colour's red grows by 0.1 once
        tree.steps = 500;
        tree.grow();
        for (int row = 0; row < 81; ++row) {
            for (int column = 0; column < 81; ++column) {
                const bool seed = column == 40 && row == 0;
                const bool inColumn = column == c.column && row >= 1 && row <= c.top;
                EXPECT_EQ(tree.cell(column, row).occupied(), seed || inColumn)
                    << "turn " << int(c.turn) << " cell " << column << ", " << row;
                if (inColumn) {
                    EXPECT_FLOAT_EQ(tree.cell(column, row).r, 0.6f);
                    EXPECT_FLOAT_EQ(tree.cell(column, row).g, c.grey);
                }
            }
        }
    }
}

// A picture 81 wide, 20 units ahead of an eye at x 7: the view reaches 1.25 x 20 units to
// each side there, and a unit more is kept for rounding. Only a picture wholly beyond that
// on one side counts as beside the view; what is pushed back further sees a wider view.
TEST_F(MirewoldRules, OnlyAPictureWhollyToOneSideOfTheViewIsBesideIt) {
    setScreenSize(1280, 1024);  // aspect 1.25
    const Vec3 eye{7, 10, 100};
    struct Case { float x, pushedBack; bool beside; } cases[] = {
        {7, 0, false},         // straight ahead
        {-60.5f, 0, true},     // right edge 26.5 units left of the eye's line
        {-59.5f, 0, false},    // right edge 25.5 units left: within the margin
        {73.5f, 0, true},      // left edge 26.5 units right
        {72.5f, 0, false},     // left edge 25.5 units right
        {73.5f, 4, false},     // 24 units ahead the view reaches 31
    };
    auto tree = emptyTree(81);
    tree->z = 120;
    for (const Case& c : cases) {
        tree->x = c.x;
        EXPECT_EQ(tree->besideView(eye, c.pushedBack), c.beside) << c.x << " pushed back " << c.pushedBack;
    }
}
