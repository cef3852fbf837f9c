// SiltKeeper's picture: the field seen from above stretched over the window, the
// crosshair's two lines, the ants as points, their open stretches and the fading trails.
#include <GL/glew.h>

#include "album/silt_keeper/silt_keeper.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

namespace {

// Masking the index with 1 keeps any colour number inside the two-entry siltColours table; alpha
// is passed through, so trails can fade while ants stay opaque.
void colour(int32_t index, float alpha) {
    const SiltColour& c = siltColours[index & 1];
    glColor4f(c.r, c.g, c.b, alpha);
}

void line(float x0, float y0, float x1, float y1) {
    glVertex2f(x0, y0);
    glVertex2f(x1, y1);
}

}  // namespace

void SiltKeeper::draw() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    const bool multisample = multisampleEnabled && GLEW_ARB_multisample;
    if (multisample) glEnable(GL_MULTISAMPLE_ARB);

    setOrtho2D();
    // These are the inverse of the factors mouseMove divides by, so everything below is drawn in
    // field units (0 to 70 across, 0 to 50 up) and the crosshair lines meet where the crosshair
    // was stored.
    glScalef(screenWidth / kFieldWidth, screenHeight / kFieldHeight, 1);

    glLineWidth(lineScale);
    glColor4f(1, 1, 1, 0.6f);
    glBegin(GL_LINES);
    line(crosshair.x, 0, crosshair.x, kFieldHeight);
    line(0, crosshair.y, kFieldWidth, crosshair.y);
    glEnd();

    glPointSize(16);
    glBegin(GL_POINTS);
    for (const SiltAnt& a : ants) {
        colour(a.colour, 1);
        glVertex2f(a.x, a.y);
    }
    glEnd();

    // Seven times the crosshair's width: the open stretches and trails are the thick marks.
    glLineWidth(7 * lineScale);
    glBegin(GL_LINES);
    for (const SiltAnt& a : ants) {
        colour(a.colour, 1);
        line(a.turnX, a.turnY, a.x, a.y);
    }
    for (const SiltTrail& t : trails) {
        // Opacity follows the beats left: a new trail (512) is opaque, one at 128 beats is a
        // quarter visible, and beat erases it at 0.
        colour(t.colour, static_cast<float>(t.life) / 512);
        line(t.x1, t.y1, t.x0, t.y0);
    }
    glEnd();

    // Only multisampling is undone here; blending stays on and depth testing stays off.
    if (multisample) glDisable(GL_MULTISAMPLE_ARB);
}
