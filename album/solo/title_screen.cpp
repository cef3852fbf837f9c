#include <GL/glew.h>

#include "album/solo/solo.h"
#include "engine.h"
#include "font.h"

namespace {

void colour(const SoloColour& c) { glColor4f(c.r, c.g, c.b, c.a); }

void textAt(const char* text, float y, float scale, float width) {
    glPushMatrix();
    glTranslatef(0, y, 0);
    drawText(text, scale, width, true);
    glPopMatrix();
}

}  // namespace

void drawTitleScreen(const SoloBuild& build) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, screenWidth, 0, screenHeight, -40, 40);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(screenWidth / 2, screenHeight / 2, 0);
    const float unit = screenHeight / 768;
    glScalef(unit, unit, 1);

    colour(build.titleColour);
    textAt(build.title, 190, 42, 3);
    colour(build.creditColour);
    textAt("tam orrel", 110, 24, 0.8f);

    colour(build.figureColour);
    glLineWidth(5 * lineScale);
    glBegin(GL_LINE_STRIP);
    for (const Vec2& p : build.figure) glVertex2f(p.x, p.y - 90);
    glEnd();
    glLineWidth(lineScale);

    colour(build.promptColour);
    textAt("press key to start", -220, 24, 1);
}
