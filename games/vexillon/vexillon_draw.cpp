/*
 * Draws vexillon's frame in fixed-function OpenGL. clearFrame darkens the previous picture.
 * drawTypingGame sets wireframe, additive blending and the camera, then draws the grid, the
 * current word, the blocks, the links, the sparks and the monsters, in that order. Every placed
 * item goes through orientationMatrix, which turns a forward and an up vector into a column-major
 * rotation. Lines and sparks are batched into a single glBegin each. Colours for blocks come from
 * blockColour, which fades them by their height distance from the camera focus.
 */
#include "games/vexillon/vexillon_draw.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>

#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"
#include "games/vexillon/vexillon_camera.h"
#include "games/vexillon/vexillon_tower.h"

namespace vexillon {

namespace {

// Needs both the player's multisample option and the GL extension.
bool multisampleAvailable() { return multisampleEnabled && GLEW_ARB_multisample; }

void colour(const Rgba& c) { glColor4f(c.r, c.g, c.b, c.a); }

void drawFloorGrid() {
    glColor4f(0.4f, 0.2f, 0.9f, 0.15f);
    glLineWidth(lineScale);
    const float w = towerRange * towerScale;
    glBegin(GL_LINES);
    // Lines every towerScale from -w to w in both directions; v is accumulated in float.
    for (float v = -w; v <= w; v += towerScale) {
        glVertex3f(-w, v, 0);
        glVertex3f(w, v, 0);
        glVertex3f(v, -w, 0);
        glVertex3f(v, w, 0);
    }
    glEnd();
}

// The word being typed, placed as it will be when it becomes a block.
void drawCurrentWord() {
    glPushMatrix();
    glTranslatef(dropPoint.x, dropPoint.y, dropPoint.z);
    Vec3 f;
    if (gamePhase.load() == kTyping) {
        glColor4f(0.8f, 0.5f, 0.2f, 0.5f);
        // While typing, the word faces the eye. Afterwards it faces the tower's axis horizontally,
        // matching the far-side dropPoint.
        f = normalize3(cameraEye - dropPoint);
    } else {
        glColor4f(0.2f, 0.5f, 0.8f, 0.5f);
        f = normalize3({dropPoint.x, dropPoint.y, 0}) * -1.0f;
    }
    // (-f.y, f.x, 0) is horizontal and perpendicular to f, so the text lies level.
    applyOrientation(f, {-f.y, f.x, 0});
    // The same -1.5 shift that drawWord uses, so the word sits where its block will be drawn.
    glTranslatef(0, -1.5f, 0);
    drawText(currentWord.c_str(), 3, 4);
    glPopMatrix();
}

}  // namespace

// For v = (1, 1, 0) and axis = (2, 0, 0): aa = 4, dot = 2, and the result is v - (1, 0, 0) = (0,
// 1, 0).
Vec3 rejectFromAxis(Vec3 v, Vec3 axis) {
    const float aa = dot(axis, axis);
    if (aa == 0) return v;
    return v - axis * (dot(axis, v) / aa);
}

void orientationMatrix(Vec3 forward, Vec3 up, float out[16]) {
    const Vec3 x = normalize3(rejectFromAxis(up, forward));
    // forward × x completes a right-handed frame. forward is used as given, so the columns are
    // unit vectors only if forward is.
    const Vec3 y = cross(forward, x);
    const Vec3 z = forward;
    // Column-major: each group of four is one column, so the local x, y and z axes map onto x, y
    // and z.
    const float m[16] = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) out[i] = m[i];
}

void applyOrientation(Vec3 forward, Vec3 up) {
    float m[16];
    orientationMatrix(forward, up, m);
    glMultMatrixf(m);
}

Rgba blockColour(int32_t phase, bool corpus, float d, float height) {
    // t goes from 0 at d = 25 to 1 at d = 50. For example, d = 37.5 gives t = 0.5, and a
    // typed-phase corpus block then has alpha 0.25 - 0.06 = 0.19.
    const float t = (d - 25) / 25;
    switch (phase) {
        case kTyping:
            // A typed block resting at height 0 is drawn fainter.
            if (!corpus) return {0.8f, 0.5f, 0.2f, height > 0 ? 0.25f : 0.1f};
            if (d < 25) return {0.2f, 0.5f, 0.85f, 0.25f};
            if (d < 50) return {0.2f, 0.5f - 0.1f * t, 0.85f - 0.25f * t, 0.25f - 0.12f * t};
            return {0.2f, 0.4f, 0.6f, 0.1f};
        case kMonsters:
            if (corpus) return {0.2f, 0.5f, 0.85f, 0.2f};
            if (d < 25) return {0.8f, 0.5f, 0.2f, 0.25f};
            if (d < 50) return {0.8f - 0.2f * t, 0.5f - 0.1f * t, 0.2f, 0.25f - 0.12f * t};
            return {0.6f, 0.4f, 0.2f, 0.1f};
        default:
            return corpus ? Rgba{0.2f, 0.4f, 0.6f, 0.25f} : Rgba{0.8f, 0.5f, 0.2f, 0.25f};
    }
}

void clearFrame() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The matrices are still reset, but with no darkening quad the ending's frames build up on
    // each other.
    if (gamePhase.load() == kEnding) return;
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0, 0, 0, 0.15f);
    // Under identity matrices the clip cube spans -1 to 1, so a quad of half the screen size in
    // pixels covers the whole view.
    const float w = screenWidth / 2, h = screenHeight / 2;
    glBegin(GL_QUADS);
    glVertex2f(-w, -h);
    glVertex2f(-w, h);
    glVertex2f(w, h);
    glVertex2f(w, -h);
    glEnd();
    // Left additive for everything drawn after this in the frame.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void applyCamera() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The near plane at 1 and far plane at 500 bound what is visible.
    gluPerspective(90, aspectRatio, 1, 500);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(cameraEye.x, cameraEye.y, cameraEye.z, cameraFocus.x, cameraFocus.y, cameraFocus.z, 0, 0, 1);
}

void drawText(const char* text, float scale, float lineWidth) { ::drawText(text, scale, lineWidth, true); }

void drawTypingGame() {
    // Enabled only for this scene; the same test disables it at the end.
    if (multisampleAvailable()) glEnable(GL_MULTISAMPLE_ARB);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    applyCamera();
    drawFloorGrid();
    drawCurrentWord();
    for (const auto& block : wordBlocks) {
        if (block) drawWord(*block);
    }
    drawLinks();
    glLineWidth(3);
    drawSparks();
    for (const VexillonMonster& m : monsters) drawMonster(m);
    if (multisampleAvailable()) glDisable(GL_MULTISAMPLE_ARB);
}

void drawWord(const VexillonWord& b) {
    // The distance counts only height, so blocks level with the focus are drawn brightest.
    colour(blockColour(gamePhase.load(), b.corpus, std::fabs(cameraFocus.z - b.position.z), b.position.z));
    glPushMatrix();
    glTranslatef(b.position.x, b.position.y, b.position.z);
    applyOrientation(b.normal, b.right);
    glTranslatef(0, -1.5f, 0);
    // Hundreds of words a frame in a tall tower: a batch each, not a draw per letter.
    drawTextInOneBatch(b.text.c_str(), 3, static_cast<float>(3 + b.kickTimer), true);
    glPopMatrix();
}

void drawLinks() {
    // One batch for the whole tower: with additive blending the order of the lines does not
    // change the sum, and a batch per block cost more than the lines themselves.
    glColor4f(0.7f, 0.8f, 0.4f, 0.15f);
    glLineWidth(lineScale * 2);
    glBegin(GL_LINES);
    for (const auto& block : wordBlocks) {
        if (!block) continue;
        const VexillonWord& b = *block;
        // Each link once, from its higher slot.
        for (int32_t other : b.links) {
            // Skipping lower or equal indices draws each link once, from its higher-index block.
            if (other >= b.index) continue;
            const Vec3 o = wordBlocks[other]->position;
            glVertex3f(b.position.x, b.position.y, b.position.z);
            glVertex3f(o.x, o.y, o.z);
        }
    }
    glEnd();
}

void drawSparks() {
    // One batch for all of them, each square turned to its direction here: a matrix and a
    // draw per spark cost the driver more than the squares. The same colour for all.
    glColor4f(0.5f, 0.8f, 0.4f, 0.05f);
    glBegin(GL_QUADS);
    for (const VexillonSpark& s : sparks) {
        float m[16];
        // When no rotation is returned, the square stays in the local xy plane.
        const bool turned = directionRotation(s.direction.x, s.direction.y, s.direction.z, m);
        const float l = s.life;
        const float corners[4][2] = {{-l, -l}, {-l, l}, {l, l}, {l, -l}};
        for (const auto& c : corners) {
            Vec3 v{c[0], c[1], 0};
            // Uses the matrix's first two columns to carry the square's x and y corners into the
            // spark's frame.
            if (turned) v = {m[0] * c[0] + m[4] * c[1], m[1] * c[0] + m[5] * c[1], m[2] * c[0] + m[6] * c[1]};
            glVertex3f(s.position.x + v.x, s.position.y + v.y, s.position.z + v.z);
        }
    }
    glEnd();
}

void drawMonster(const VexillonMonster& m) {
    glColor4f(0.5f, 0.8f, 0.4f, 0.05f);
    glPushMatrix();
    glTranslatef(m.position.x, m.position.y, m.position.z);
    // The monster's local z follows its side vector, and its x follows the part of its velocity
    // across that.
    applyOrientation(m.side, m.velocity);
    glScalef(m.size, m.size, m.size);
    // A model with no display list is skipped.
    if (monsterModel.displayList) glCallList(monsterModel.displayList);
    glPopMatrix();
}

}  // namespace vexillon
