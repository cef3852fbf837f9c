// Mirewold in a real GL context: the forest shows, and the face culling its pictures need
// off is on again after every frame and after the game is left.
#include <memory>

#include "album/mirewold/mirewold.h"
#include "tests/album/album_gl_fixture.h"
#include "engine/frame/frame_state.h"

namespace {
class MirewoldGl : public AlbumGlTest {};
}  // namespace

TEST_F(MirewoldGl, TheForestShowsAndFaceCullingIsOnAgainAfterwards) {
    menuSelection = 3;
    startGame();
    ASSERT_NE(dynamic_cast<Mirewold*>(currentState), nullptr);
    for (int i = 0; i < 3; ++i) {
        runTicks(1);
        frame(*currentState);
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << "after frame " << i;
    }
    EXPECT_GT(litPixels(), 2000);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    leaveState();
    setAppMode(0);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
}

TEST_F(MirewoldGl, APictureStraightAheadShowsItsCellsThroughTheFog) {
    Mirewold game;
    game.trees.clear();
    auto tree = std::make_unique<MirewoldTree>(81, 81, 0, 0);
    tree->x = 0;
    tree->z = 20;
    // A green band at the eye's height across the whole picture.
    for (int column = 0; column < 81; ++column) tree->cell(column, 10) = {0, 1, 0};
    tree->compile();
    game.trees.push_back(std::move(tree));
    frame(game);
    // 20 units ahead one unit is 12.8 pixels; the black fog takes a fifteenth at 20 units.
    const auto band = pixelAt(kWidth / 2, kHeight / 2 + 6);
    EXPECT_LT(band[0], 10);
    EXPECT_NEAR(band[1], 238, 12);
    const auto below = pixelAt(kWidth / 2, kHeight / 2 - 20);
    EXPECT_EQ(below[1], 0);
    // With the 90-degree view the band's one unit ends 12.8 pixels above the centre.
    EXPECT_GT(pixelAt(kWidth / 2, kHeight / 2 + 11)[1], 200);
    EXPECT_EQ(pixelAt(kWidth / 2, kHeight / 2 + 14)[1], 0);
}

// The view reaches 300 units, as far as the fog: a picture 150 units ahead shows at half
// its colour (a unit is 1.7 pixels there), one 310 units ahead not at all.
TEST_F(MirewoldGl, PicturesShowUpToThreeHundredUnitsAhead) {
    struct Case { float z; int green; } cases[] = {{150, 128}, {310, 0}};
    for (const Case& c : cases) {
        Mirewold game;
        game.trees.clear();
        auto tree = std::make_unique<MirewoldTree>(81, 81, 0, 0);
        tree->x = 0;
        tree->z = c.z;
        for (int row = 10; row < 16; ++row) {
            for (int column = 0; column < 81; ++column) tree->cell(column, row) = {0, 1, 0};
        }
        tree->compile();
        game.trees.push_back(std::move(tree));
        frame(game);
        EXPECT_NEAR(pixelAt(kWidth / 2, kHeight / 2 + 4)[1], c.green, 12) << c.z;
    }
}

// Each picture drawn moves the next ones up and back by 0.0001 x the number drawn so far:
// the last of 70 is raised by 0.0001 x (1 + ... + 69) = 0.2415 units, so its band at the
// eye's height, 20.24 units ahead (12.65 pixels a unit), runs from 3.1 to 15.7 pixels above
// the middle instead of 0 to 12.8.
TEST_F(MirewoldGl, EachPictureDrawnLiftsTheNextOnes) {
    Mirewold game;
    game.trees.clear();
    for (int i = 0; i < 69; ++i) {
        auto aside = std::make_unique<MirewoldTree>(81, 81, 0, 0);
        aside->x = 300;  // wholly beside the view
        aside->z = 20;
        game.trees.push_back(std::move(aside));
    }
    auto tree = std::make_unique<MirewoldTree>(81, 81, 0, 0);
    tree->x = 0;
    tree->z = 20;
    for (int column = 0; column < 81; ++column) tree->cell(column, 10) = {0, 1, 0};
    tree->compile();
    game.trees.push_back(std::move(tree));
    frame(game);
    EXPECT_EQ(pixelAt(kWidth / 2, kHeight / 2 + 1)[1], 0);
    EXPECT_GT(pixelAt(kWidth / 2, kHeight / 2 + 5)[1], 200);
    EXPECT_GT(pixelAt(kWidth / 2, kHeight / 2 + 14)[1], 200);
    EXPECT_EQ(pixelAt(kWidth / 2, kHeight / 2 + 17)[1], 0);
}

// The opaque pictures are drawn without blending, and the frame leaves blending as it found
// it, on or off, so what the engine or the next game draws blends as before.
TEST_F(MirewoldGl, BlendingIsAsItWasAfterTheForest) {
    Mirewold game;
    for (const bool before : {true, false}) {
        if (before) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        game.draw();
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, before) << "blending " << (before ? "on" : "off") << " before";
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Pictures that reach just into the view at its left and right edges still show there:
// those that lie beside the view are left out of the frame, these must not be.
TEST_F(MirewoldGl, PicturesReachingJustIntoTheViewShowAtItsEdges) {
    Mirewold game;
    game.trees.clear();
    game.camera.position.x = 7;
    // 20 units ahead the view spans 25 units to each side of x 7; the eye looks along +z,
    // so +x is to the left. Each picture's one green cell straddles an edge by half a unit.
    struct Edge { float treeX; int column, screenX; } edges[] = {
        {-8.5f, 80, 3},           // its last column spans x 31.5 to 32.5
        {21.5f, 0, kWidth - 4},   // its first column spans x -18.5 to -17.5
    };
    for (const Edge& e : edges) {
        auto tree = std::make_unique<MirewoldTree>(81, 81, 0, 0);
        tree->cells.assign(tree->cells.size(), MirewoldColour{});
        tree->x = e.treeX;
        tree->z = 20;
        tree->cell(e.column, 10) = {0, 1, 0};
        tree->compile();
        game.trees.push_back(std::move(tree));
    }
    frame(game);
    for (const Edge& e : edges) EXPECT_GT(pixelAt(e.screenX, kHeight / 2 + 6)[1], 150) << "at x " << e.screenX;
    EXPECT_EQ(pixelAt(kWidth / 2, kHeight / 2 + 6)[1], 0);  // nothing between them
}

// Each cell shades toward its lower left corner, drawn in (0.8 r, 0.8 g, 0.7 b): a white
// cell straight ahead at 20 units (12.8 pixels a unit, a fifteenth taken by the fog) is
// yellowish at its lower left corner (x 0, y 10).
TEST_F(MirewoldGl, CellsShadeTowardTheirLowerLeftCorner) {
    Mirewold game;
    game.trees.clear();
    auto tree = std::make_unique<MirewoldTree>(81, 81, 0, 0);
    tree->x = 0;
    tree->z = 20;
    // World x 0 to 1, y 10 to 11; looking along +z, x runs to the left: pixels 320 down to
    // 307.2 across, 256 to 268.8 up.
    tree->cell(40, 10) = {1, 1, 1};
    tree->compile();
    game.trees.push_back(std::move(tree));
    frame(game);
    const float fog = (300 - 20) / 300.0f;
    // The pixel centre (318.5, 256.5) lies 1.5 / 12.8 of a unit in from the corner and
    // 0.5 / 12.8 above it, close to the bottom edge, along which the corner's colour blends
    // with its neighbour's: it keeps about 1 - 0.117 - 0.02 of the corner's colour, however
    // the quad is split into triangles.
    const float corner = 1 - 1.5f / 12.8f - 0.25f / 12.8f;
    const float shade[3] = {0.8f, 0.8f, 0.7f};
    const auto low = pixelAt(318, 256);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(low[k], 255 * fog * (shade[k] * corner + (1 - corner)), 5) << "channel " << k;
}
