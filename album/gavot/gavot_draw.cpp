// Gavot's picture: the cloth as 80 columns of quads, one colour per stripe, stretched so
// that its 80 x 60 cells fill the screen.
#include <GL/glew.h>

#include "album/gavot/gavot.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

void Gavot::draw() {
    setOrtho2D();
    const bool multisample = multisampleEnabled && GLEW_ARB_multisample;
    if (multisample) glEnable(GL_MULTISAMPLE_ARB);
    glScalef(screenWidth / kColumns, screenHeight / kRows, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_QUADS);
    for (int i = 0; i < kColumns; ++i) {
        const GavotColour& c = gavotStripeColour(i);
        glColor4f(c.r, c.g, c.b, 1);
        for (int j = 0; j < kRows; ++j) {
            glVertex2f(grid[i][j].x, grid[i][j].y);
            glVertex2f(grid[i + 1][j].x, grid[i + 1][j].y);
            glVertex2f(grid[i + 1][j + 1].x, grid[i + 1][j + 1].y);
            glVertex2f(grid[i][j + 1].x, grid[i][j + 1].y);
        }
    }
    glEnd();
    if (multisample) glDisable(GL_MULTISAMPLE_ARB);
}
