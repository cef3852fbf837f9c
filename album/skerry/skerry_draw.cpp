// Skerry's frame in the album: the noise overlay, then the world in perspective from the
// game's camera, multisampled throughout when the window has it.
#include <GL/glew.h>

#include "shared/skerry_paint/skerry_paint.h"
#include "album/skerry/skerry.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

void Skerry::setTintColour(float factor) const { setSkerryTintColour(*world, factor); }

void Skerry::draw() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);

    setOrtho2D();
    if (world->scene != kSkerryFinale) drawNoiseOverlay();

    applyCamera(*this, 150, 90);
    const bool multisample = multisampleEnabled && GLEW_ARB_multisample;
    paintSkerryWorld(*world, {}, multisample);
    if (multisample) glDisable(GL_MULTISAMPLE_ARB);
}
