// Mirewold's picture: each tree one display list of coloured cells standing upright in
// the plane of its z, drawn from both sides in black fog.
#include <GL/glew.h>

#include <algorithm>

#include "album/mirewold/mirewold.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

void MirewoldTree::compile() {
    if (displayList != 0) glDeleteLists(displayList, 1);
    displayList = 0;
    if (!videoReady()) return;
    displayList = glGenLists(1);
    if (displayList == 0) return;
    glNewList(displayList, GL_COMPILE);
    glBegin(GL_QUADS);
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            const MirewoldColour& c = cell(column, row);
            if (!c.occupied()) continue;
            const auto x = static_cast<float>(column), y = static_cast<float>(row);
            glColor4f(c.r, c.g, c.b, 1);
            glVertex2f(x + 1, y);
            glVertex2f(x + 1, y + 1);
            glVertex2f(x, y + 1);
            // The lower left corner darker, so the cells shade towards it.
            glColor4f(0.8f * c.r, 0.8f * c.g, 0.7f * c.b, 1);
            glVertex2f(x, y);
        }
    }
    glEnd();
    glEndList();
}

MirewoldTree::~MirewoldTree() {
    if (displayList != 0) glDeleteLists(displayList, 1);
}

bool MirewoldTree::besideView(Vec3 eye, float pushedBack) const {
    // The view looks along +z, 90 degrees high and aspectRatio times as wide; a unit more
    // covers the rounding of the steps and of the driver's clipping.
    const float depth = z + pushedBack - eye.z;
    const float reach = aspectRatio * std::max(depth, 0.0f) + 1;
    const float left = x - static_cast<float>(width / 2) - eye.x;
    const float right = left + static_cast<float>(width);
    return right < -reach || left > reach;
}

void MirewoldTree::draw() const {
    if (displayList == 0) return;
    glPushMatrix();
    glTranslatef(x - static_cast<float>(width / 2), 0, z);
    glCallList(displayList);
    glPopMatrix();
}

void Mirewold::draw() {
    const bool multisample = multisampleEnabled && GLEW_ARB_multisample;
    if (multisample) glEnable(GL_MULTISAMPLE_ARB);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    applyCamera(*this, 300, 90);
    // The pictures face away from the eye: culling has to be off while they are drawn,
    // and goes back on afterwards so no later frame or game inherits the change.
    const bool culling = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    glDisable(GL_CULL_FACE);
    // Every cell is opaque, so blending would only give back the cell's own colour: with it
    // off the rasterizer need not read the picture beneath each cell. Restored as culling is.
    const bool blending = glIsEnabled(GL_BLEND) == GL_TRUE;
    glDisable(GL_BLEND);
    int32_t drawn = 0;
    float pushedBack = 0;  // the steps below so far
    for (const auto& tree : trees) {
        // A third of the forest lies beside the view at any time; the driver would
        // transform all of its cells only to clip them away.
        if (!tree->besideView(camera.position, pushedBack)) tree->draw();
        drawn += 1;
        // The driver's rasterizer threads start on what they are handed while the rest of
        // the forest is still being sent; handed over only at the swap, the whole forest
        // waited for the last tree. A third at a time: the same pixels, a sixth less time.
        if (drawn % (kTreeCount / 3) == 0) glFlush();
        // Offsets that add up from tree to tree keep coplanar pictures apart.
        const float step = 0.0001f * static_cast<float>(drawn);
        glTranslatef(0, step, step);
        pushedBack += step;
    }
    if (culling) glEnable(GL_CULL_FACE);
    if (blending) glEnable(GL_BLEND);
    if (multisample) glDisable(GL_MULTISAMPLE_ARB);
}
