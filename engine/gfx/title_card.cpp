/*
 * Draws the loading card straight to the screen, outside the normal frame: it clears, fills the
 * window with the background colour, writes the title and a dimmer "loading..." line, then swaps
 * at once.
 */
#include "engine/gfx/title_card.h"

#include <GL/glew.h>

#include "engine/gfx/screen.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/platform/window.h"

void showTitleCard(const char* title, float br, float bg, float bb, float tr, float tg,
                   float tb) {
    if (!videoReady()) return;
    clearFrame();
    setOrtho2D();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glColor4f(br, bg, bb, 1);
    fullScreenQuad();
    glPushMatrix();
    centreTitleUnits();
    glTranslatef(0, 80, 0);
    glColor4f(tr, tg, tb, 1);
    drawText(title, 80 * lineScale, 8 * lineScale, true);
    // Relative to the title's offset, so the loading line sits 20 units above the card's centre.
    glTranslatef(0, -60, 0);
    glColor4f(tr, tg, tb, 0.7f);
    drawText("loading...", 30 * lineScale, 3 * lineScale, true);
    glPopMatrix();
    swapBuffers();
}
