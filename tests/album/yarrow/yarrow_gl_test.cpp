// Yarrow in a real GL context: the craft and its markers are never drawn, so a frame shows
// only the cleared background whatever the last picture was.
#include "album/yarrow/yarrow.h"
#include "tests/album/album_gl_fixture.h"

namespace {
class YarrowGl : public AlbumGlTest {};
}  // namespace

TEST_F(YarrowGl, AFrameShowsOnlyTheClearedBackground) {
    Yarrow game(false);
    for (int i = 0; i < 40; ++i) {
        game.tickCount += 1;
        game.update();
    }
    ASSERT_FALSE(game.markers.empty());
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    frame(game);
    EXPECT_EQ(litPixels(), 0);
}
