/*
 * Fixed-function OpenGL frame setup. clearFrame resets both matrices and alpha blending, then
 * clears as clearMode says. setOrtho2D gives one unit per pixel, and GameState::setColour sets the
 * current GL colour.
 */
#include "draw.h"

#include <GL/glew.h>

#include "engine.h"
#include "game_state.h"

float billboardMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
int32_t jitterCounter = 0;

void GameState::setColour(float r, float g, float b, float a) { glColor4f(r, g, b, a); }

void clearFrame() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    // Mode 1 does not clear: a black quad at trailAlpha fades the last frame into trails, and
    // additive blending stays on afterwards. Mode 2 clears depth only, and any other value clears
    // nothing.
    switch (clearMode) {
        case 0: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
        case 1: {
            float hw = 0.5f * screenWidth, hh = 0.5f * screenHeight;
            glColor4f(0, 0, 0, trailAlpha);
            glBegin(GL_QUADS);
            glVertex2f(-hw, -hh);
            glVertex2f(hw, -hh);
            glVertex2f(hw, hh);
            glVertex2f(-hw, hh);
            glEnd();
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        }
        case 2: glClear(GL_DEPTH_BUFFER_BIT); break;
        default: break;
    }
}

void setOrtho2D() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Origin at the bottom-left, with depth -40..40.
    glOrtho(0, screenWidth, 0, screenHeight, -40, 40);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void disableFog() { glDisable(GL_FOG); }
