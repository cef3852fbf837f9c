// KessarEra's picture: everything in field units, added onto black: the cross-hair, the
// units with the box's counter, the pulses, faint traffic, bursts and the grab arrow.
#include <GL/glew.h>

#include <cmath>
#include <cstdio>

#include "album/kessar_era/kessar_era.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

namespace {

// Two vertices of one segment, so it belongs between glBegin(GL_LINES) and glEnd.
void line(float x0, float y0, float x1, float y1) {
    glVertex2f(x0, y0);
    glVertex2f(x1, y1);
}

}  // namespace

void KessarEra::draw() {
    const bool multisample = multisampleEnabled && GLEW_ARB_multisample;
    setPixelProjection(40);
    if (multisample) glEnable(GL_MULTISAMPLE_ARB);
    // Everything below is drawn in field units, 60 across and 40 down the screen.
    glScalef(screenWidth / kKessarWidth, screenHeight / kKessarHeight, 1);
    // Additive blending: overlapping lines brighten instead of covering each other.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);

    // The same tilt as crossHairAt, so for the same tickCount these lines meet at the cross-hair
    // update computed.
    const float t = static_cast<float>(tickCount) * 0.01f;
    const float s = 2 * std::sin(t), k = 2 * std::cos(t);
    glLineWidth(lineScale);
    glColor4f(1, 1, 1, 0.6f);
    glBegin(GL_LINES);
    line(cursor.x + s, 0, cursor.x - s, kKessarHeight);
    line(0, cursor.y + k, kKessarWidth, cursor.y - k);
    glEnd();

    for (const KessarUnit& u : units) drawUnit(u);

    glLineWidth(lineScale);
    for (const KessarPulse& p : pulses) drawPulse(p);

    glColor4f(1, 1, 1, 0.015f);
    glBegin(GL_LINES);
    for (const KessarTraffic& l : traffic) {
        // Each end sways up to 5 units with its own phase.
        const float a = 5 * std::sin(l.angleA + t), b = 5 * std::sin(t + l.angleB);
        if (l.vertical) line(l.position + a, 0, l.position + b, kKessarHeight);
        else line(0, l.position + a, kKessarWidth, l.position + b);
    }
    glEnd();

    for (const KessarBurst& b : bursts) {
        glPushMatrix();
        glTranslatef(b.position.x, b.position.y, 0);
        // Alpha falls from 0.7 at age 0 to 0.1 at age 6, while rings grow from one to seven, ring
        // n at n times the radii.
        glColor4f(1, 1, 1, static_cast<float>(7 - b.age) * 0.1f);
        for (int ring = 1; ring <= b.age + 1; ++ring) {
            glBegin(GL_LINE_LOOP);
            for (int j = 0; j < 9; ++j) {
                const float a = static_cast<float>(j) * kTwoPi / 9;
                const float r = b.radii[j] * static_cast<float>(ring);
                glVertex2f(r * std::sin(a), r * std::cos(a));
            }
            glEnd();
        }
        glPopMatrix();
    }

    if (grabbedUnit) drawGrab();
    if (multisample) glDisable(GL_MULTISAMPLE_ARB);
}

void KessarEra::drawUnit(const KessarUnit& u) const {
    // A hovered unit gets a second, wider and fainter pass unless something is grabbed.
    const bool glow = &u == hoveredUnit && !grabbedUnit;
    glPushMatrix();
    glTranslatef(u.position.x, u.position.y, 0);
    for (int pass = 0; pass < (glow ? 2 : 1); ++pass) {
        const float width = pass == 0 ? 1.0f : 5.0f;
        glLineWidth(lineScale * width);
        glColor4f(1, 1, 1, pass == 0 ? 0.8f : 0.2f);
        if (u.kind == kKessarCross) {
            glBegin(GL_LINES);
            line(-1, -1, 1, 1);
            line(-1, 1, 1, -1);
            glEnd();
            // A cross is done; the rest draws the box and its counter.
            continue;
        }
        glBegin(GL_LINE_LOOP);
        glVertex2f(-0.6f, -1);
        glVertex2f(-0.6f, 1);
        glVertex2f(0.6f, 1);
        glVertex2f(0.6f, -1);
        glEnd();
        // 16 bytes hold any int32_t in decimal.
        char text[16];
        std::snprintf(text, sizeof text, "%d", u.counter);
        glPushMatrix();
        glTranslatef(1.1f, -0.3f, 0);
        drawText(text, 0.8f, width, false);
        glPopMatrix();
    }
    glPopMatrix();
}

void KessarEra::drawPulse(const KessarPulse& p) const {
    glColor4f(1, 1, 1, 0.8f);
    glPushMatrix();
    glTranslatef(p.position.x, p.position.y, 0);
    // Whole seconds of the clock: each pulse keeps the shape its phase gives it.
    const float seconds = static_cast<float>(sampleClock / 44100);
    // Wobble within 0.07 either way, each wobblePhase step offsetting it by a sixteenth of a
    // cycle.
    const float w = 0.07f * std::sin(kTwoPi * (seconds + static_cast<float>(p.wobblePhase) * 0.0625f));
    // Filled and outline alternate every 5512 samples of the clock; style 1 swaps which half is
    // filled.
    const bool filled = (sampleClock / 5512 + static_cast<uint32_t>(p.style)) % 2 == 1;
    glBegin(filled ? GL_QUADS : GL_LINE_LOOP);
    glVertex2f(-0.3f - w, 0);
    glVertex2f(0, w - 0.3f);
    glVertex2f(0.3f + w, 0);
    glVertex2f(0, 0.3f - w);
    glEnd();
    glPopMatrix();
    // A faint line ties the pulse to its target while one remains.
    if (p.target) {
        glColor4f(1, 1, 1, 0.015f);
        glBegin(GL_LINES);
        line(p.position.x, p.position.y, p.target->position.x, p.target->position.y);
        glEnd();
    }
}

void KessarEra::drawGrab() const {
    const Vec2 u = grabbedUnit->position, c = crossHair;
    glColor4f(1, 1, 1, 0.7f);
    glBegin(GL_LINES);
    line(u.x, u.y, c.x, c.y);
    const float dx = u.x - c.x, dy = u.y - c.y, d2 = dx * dx + dy * dy;
    // Within 0.01 of the cross-hair there is no direction, so only the shaft is drawn.
    if (d2 > 0.0001f) {
        const float l = std::sqrt(d2), ux = dx / l, uy = dy / l;
        // (ux, uy) points from the cross-hair back to the unit; the two strokes are it turned 45
        // degrees each way and lengthened by root two, an arrowhead at the cross-hair pointing
        // away from the unit.
        line(c.x, c.y, c.x + ux + uy, c.y + uy - ux);
        line(c.x, c.y, c.x + ux - uy, c.y + uy + ux);
    }
    glEnd();
}
