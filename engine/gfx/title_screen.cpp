/*
 * Draws the title screen as three centred lines under the title projection, each with its own
 * height, grey level, scale and line width.
 */
#include "engine/gfx/title_screen.h"

#include <GL/glew.h>

#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"

namespace {
void line(const char* text, float y, float grey, float scale, float width) {
    // The push and pop give each line its offset from the same origin instead of adding them up.
    glPushMatrix();
    glTranslatef(0, y, 0);
    glColor4f(grey, grey, grey, 1);
    drawText(text, scale, width, true);
    glPopMatrix();
}
}  // namespace

void drawPressAnyKeyTitle(const char* title) {
    setTitleProjection();
    line(title, 200, 1.0f, 42, 3);
    line("Tam Orrel", 120, 0.5f, 24, 1);
    line("press any key", -180, 0.7f, 12, 1);
}
