/*
 * Sets once, right after the context exists, the GL state every frame assumes: it clears and swaps
 * so that both buffers start blank, then starts GLEW, then sets blending, depth, culling and one
 * light.
 */
#include "engine/gfx/gl_state.h"

#include <GL/glew.h>

#include <cstdint>
#include <type_traits>

#include "engine/platform/window.h"

// The drawing headers hold GL object names as uint32_t, so games need not include GL.
static_assert(std::is_same_v<GLuint, uint32_t>);

void prepareGlState(bool multisample) {
    glShadeModel(GL_SMOOTH);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    swapBuffers();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Must run before GLEW_ARB_multisample is read, since that flag is filled in here.
    glewInit();
    if (multisample && GLEW_ARB_multisample) glDisable(GL_MULTISAMPLE_ARB);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);

    // w = 0 makes LIGHT0 directional, from (3, 6, 20) under the current modelview matrix.
    const GLfloat position[] = {3, 6, 20, 0};
    const GLfloat ambient[] = {0.4f, 0.4f, 0.4f, 1};
    const GLfloat diffuse[] = {0.9f, 0.9f, 0.9f, 1};
    const GLfloat specular[] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glEnable(GL_LIGHT0);
}
