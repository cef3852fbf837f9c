/*
 * Holds a fixed table of lit materials and makes one of them current for both faces through the
 * fixed-function lighting state.
 */
#include "engine/gfx/materials.h"

#include <GL/glew.h>


// Each row is ambient, diffuse and specular RGBA and then shininess, and its position is the index
// a game passes to setMaterial.
const Material materialPalette[kMaterialCount] = {
    {{0, 0, 0.2f, 1}, {0, 0, 0.7f, 1}, {0.1f, 0.1f, 1, 1}, 50},
    {{0.2f, 0, 0, 1}, {0.7f, 0, 0, 1}, {1, 0.1f, 0.1f, 1}, 50},
    {{0, 0.2f, 0, 1}, {0, 0.7f, 0, 1}, {0.1f, 1, 0.1f, 1}, 50},
    {{0.2f, 0.2f, 0, 1}, {0.6f, 0.6f, 0, 1}, {1, 1, 0.1f, 1}, 50},
    {{0, 0.2f, 0.2f, 1}, {0, 0.6f, 0.6f, 1}, {0.1f, 1, 1, 1}, 50},
    {{0.2f, 0, 0.2f, 1}, {0.6f, 0, 0.6f, 1}, {1, 0.1f, 1, 1}, 50},
    {{0.2f, 0.2f, 0.2f, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, 50},
    {{0.1f, 0.1f, 0.1f, 1}, {0.4f, 0.4f, 0.4f, 1}, {0.8f, 0.8f, 0.8f, 1}, 30},
    {{0.18f, 0.17f, 0.12f, 1}, {0.45f, 0.3f, 0.25f, 1}, {0.55f, 0.5f, 0.3f, 1}, 30},
    {{0.04f, 0.04f, 0.04f, 1}, {0.15f, 0.1f, 0.13f, 1}, {0.2f, 0.2f, 0.2f, 1}, 20},
    {{0.2f, 0, 0, 1}, {0.4f, 0.2f, 0.2f, 1}, {0.6f, 0.3f, 0.3f, 1}, 20},
    {{0.01f, 0.01f, 0.01f, 1}, {0.05f, 0.05f, 0.05f, 1}, {0.1f, 0.1f, 0.1f, 1}, 10},
    {{0, 0, 0, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.2f, 0.2f, 0.2f, 1}, 50},
};

void setMaterial(int32_t index) {
    // An out-of-range index returns before any GL call, so the material already current stays in
    // effect.
    if (index < 0 || index >= kMaterialCount) return;
    const Material& m = materialPalette[index];
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
}
