#include <gtest/gtest.h>

#include <GL/glew.h>
#include <SDL/SDL.h>

#include "engine/platform/window.h"
#include "tests/engine/gl_fixture.h"

namespace {

class VideoModeTest : public GlTest {};

}  // namespace

// The window the test fixture opened without multisampling: drawing goes to a back buffer
// that a swap shows (a single-buffered window would show every frame half drawn), and no
// sample buffers are asked for when multisampling is not wanted.
TEST_F(VideoModeTest, WindowIsDoubleBufferedAndSingleSampledWhenAskedSo) {
    GLboolean doubleBuffered = GL_FALSE;
    GLint sampleBuffers = -1;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    EXPECT_EQ(doubleBuffered, GL_TRUE);
    EXPECT_EQ(sampleBuffers, 0);
}

// The pointer is hidden on the window itself while a game runs and shown again for the
// menu: SDL's own cursor state reads 0 and then 1, not just the engine's record of it.
TEST_F(VideoModeTest, CursorIsHiddenAndShownOnTheWindow) {
    struct Case { bool visible; int shown; } cases[] = {{false, 0}, {true, 1}, {false, 0}};
    for (const Case& c : cases) {
        setCursorVisible(c.visible);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), c.shown) << c.visible;
    }
    setCursorVisible(true);
}

// Start-up has every key press carry the character it types, so a state's keyDown gets
// the letter the player pressed (names, typed answers) and not only the key's symbol.
TEST_F(VideoModeTest, StartUpHasKeyPressesCarryTheirCharacter) {
    const int before = SDL_EnableUNICODE(-1);  // -1 only asks
    SDL_EnableUNICODE(0);
    openPlatform("video mode test", true);
    EXPECT_EQ(SDL_EnableUNICODE(-1), 1);
    SDL_EnableUNICODE(before);
}
