#include <gtest/gtest.h>

#include <GL/glew.h>

#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/title_card.h"
#include "tests/engine/gl_fixture.h"

namespace {

class TitleCard : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        buildFont();
    }
    void TearDown() override {
        if (!IsSkipped()) deleteFont();
        glClearDepth(1);
        GlTest::TearDown();
    }
};

// A game that leaves the trail mode on does not clear the depth buffer, so whatever its
// last frame left nearest is still there when the next game's card is drawn. The card
// must cover the whole window in its background colour all the same, and leave depth
// testing and depth writes off for the constructor's own drawing.
TEST_F(TitleCard, CoversTheWindowWhateverTheDepthBufferHolds) {
    struct Case { int mode; float depth; } cases[] = {{0, 1}, {1, 0}, {2, 0}};
    for (const Case& c : cases) {
        glClearDepth(c.depth);
        glDepthMask(GL_TRUE);  // the last card left depth writes off, and with them depth clears
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        clearMode = c.mode;
        lineScale = 1;
        showTitleCard("kessar", 0.4f, 0.2f, 0.6f, 1, 1, 1);
        // A corner, away from the two centred lines of text.
        for (auto [x, y] : {std::pair{2, 2}, std::pair{kWidth - 3, kHeight - 3}}) {
            const auto p = pixelAt(x, y);
            EXPECT_NEAR(p[0], 102, 2) << "clear mode " << c.mode << " at " << x << "," << y;
            EXPECT_NEAR(p[1], 51, 2) << "clear mode " << c.mode << " at " << x << "," << y;
            EXPECT_NEAR(p[2], 153, 2) << "clear mode " << c.mode << " at " << x << "," << y;
        }
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << "clear mode " << c.mode;
        GLboolean writes = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
        EXPECT_EQ(writes, GL_FALSE) << "clear mode " << c.mode;
    }
    clearMode = 0;
}

}  // namespace
