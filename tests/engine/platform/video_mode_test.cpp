#include <gtest/gtest.h>

#include <GL/glew.h>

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
