/*
 * Draws a build's title screen in menu units: the title, credit and prompt text in their own
 * colours, with the figure as a thick line strip lowered by 90.
 */
#include "album/solo/title_screen.h"

#include <GL/glew.h>

#include "album/album_menu.h"
#include "engine/frame/frame.h"
#include "engine/gfx/screen.h"

namespace {

void colour(const SoloColour& c) { glColor4f(c.r, c.g, c.b, c.a); }

}  // namespace

void drawTitleScreen(const SoloBuild& build) {
    applyMenuUnits();

    colour(build.titleColour);
    menuTextAt(build.title, 0, 190, 42, 3, true);
    colour(build.creditColour);
    menuTextAt("tam orrel", 0, 110, 24, 0.8f, true);

    colour(build.figureColour);
    glLineWidth(5 * lineScale);
    glBegin(GL_LINE_STRIP);
    for (const Vec2& p : build.figure) glVertex2f(p.x, p.y - 90);
    glEnd();
    // Resets the width so later lines are not drawn thick.
    glLineWidth(lineScale);

    colour(build.promptColour);
    menuTextAt("press key to start", 0, -220, 24, 1, true);
}
