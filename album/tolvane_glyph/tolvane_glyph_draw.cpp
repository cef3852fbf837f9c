// TolvaneGlyph's picture: stars behind everything, the marker with its pulses, the
// strokes as depth-only quads that cut holes through the terrain to the stars, and the
// terrain mesh coloured by height.
#include <GL/glew.h>

#include "album/tolvane_glyph/tolvane_glyph.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

namespace {

// Terrain colour of a vertex at height h, in one of six channel orders.
void heightColour(float h, int order) {
    const float k = (h / 2 + 0.5f) * (h / 2 + 0.5f);
    switch (order) {
        case 0: glColor4f(k, 0.4f * k, 0.1f * k, 1); break;
        case 1: glColor4f(k, 0.1f * k, 0.4f * k, 1); break;
        case 2: glColor4f(0.4f * k, k, 0.1f * k, 1); break;
        case 3: glColor4f(0.1f * k, 0.4f * k, k, 1); break;
        case 4: glColor4f(0.4f * k, 0.1f * k, k, 1); break;
        default: glColor4f(0.1f * k, k, 0.4f * k, 1); break;
    }
}

}  // namespace

void TolvaneGlyph::draw() {
    const bool multisample = multisampleEnabled && GLEW_ARB_multisample;
    if (multisample) glEnable(GL_MULTISAMPLE_ARB);
    glEnable(GL_DEPTH_TEST);
    drawStars();
    applyCamera(*this, 150, 90);
    drawMarker();
    drawStrokes();
    drawTerrain();
    if (multisample) glDisable(GL_MULTISAMPLE_ARB);
}

void TolvaneGlyph::drawStars() const {
    setPixelProjection(40);
    glDepthMask(GL_FALSE);
    glColor4f(1, 1, 1, 0.4f);
    for (const TolvaneStar& s : stars) {
        glPointSize((40 - s.depth) * 0.125f);
        glBegin(GL_POINTS);
        glVertex3f(s.x, s.y, s.depth);
        glEnd();
    }
    glDepthMask(GL_TRUE);
}

void TolvaneGlyph::drawMarker() const {
    glPushMatrix();
    glTranslatef(marker.x, marker.y, marker.z + 10);
    // Four black sides of a square funnel standing on its tip.
    glBegin(GL_TRIANGLE_FAN);
    glColor4f(0, 0, 0, 1);
    glVertex3f(0, 0, 0);
    glColor4f(0, 0, 0, 0.5f);
    glVertex3f(50, 50, 50);
    glVertex3f(50, -50, 50);
    glVertex3f(-50, -50, 50);
    glVertex3f(-50, 50, 50);
    glVertex3f(50, 50, 50);
    glEnd();
    glEnable(GL_BLEND);
    glLineWidth(2 * lineScale);
    glBegin(GL_LINES);
    static const float rays[4][2] = {{35, 35}, {35, -35}, {-35, -35}, {-35, 35}};
    for (const auto& ray : rays) {
        glColor4f(1, 1, 1, 0.5f);
        glVertex3f(0, 0, 0);
        glColor4f(1, 1, 1, 0);
        glVertex3f(ray[0], ray[1], 35);
    }
    glEnd();
    // Each pulse is the funnel's section at the height of its age.
    for (float a : pulses) {
        glColor4f(1, 1, 1, (1 - a / 35) * 0.5f);
        glBegin(GL_LINE_LOOP);
        glVertex3f(-a, -a, a);
        glVertex3f(-a, a, a);
        glVertex3f(a, a, a);
        glVertex3f(a, -a, a);
        glEnd();
    }
    glPopMatrix();
}

void TolvaneGlyph::drawStrokes() const {
    // Invisible in colour, but they fill the depth buffer: the terrain drawn next is
    // hidden behind them and the glyphs show the stars.
    glDisable(GL_CULL_FACE);
    glColor4f(0, 0, 0, 0);
    glBegin(GL_QUADS);
    for (const TolvaneStroke& s : strokes) {
        const float* g = s.segment;
        glVertex3f(g[0], g[1], g[2]);
        glVertex3f(g[0], g[1], g[2] + 1);
        glVertex3f(g[3], g[4], g[5] + 1);
        glVertex3f(g[3], g[4], g[5]);
    }
    glEnd();
    glEnable(GL_CULL_FACE);
}

void TolvaneGlyph::drawTerrain() const {
    glPushMatrix();
    glScalef(3, 3, 3);
    auto vertex = [&](int p, int q, int order) {
        heightColour(heights[p][q], order);
        glVertex3f(static_cast<float>(p) + static_cast<float>(q) / 2, static_cast<float>(q),
                   heights[p][q]);
    };
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < kTolvaneCells; ++i) {
        for (int j = 0; j < kTolvaneCells; ++j) {
            vertex(i, j, 0);
            vertex(i + 1, j, 1);
            vertex(i, j + 1, 2);
            vertex(i + 1, j, 3);
            vertex(i + 1, j + 1, 4);
            vertex(i, j + 1, 5);
        }
    }
    glEnd();
    glPopMatrix();
}
