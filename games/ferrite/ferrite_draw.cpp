/*
 * Draws one ferrite frame in three passes. First comes a 2D backdrop, black with faint digits,
 * drawn with depth off. Then the level is drawn from the camera with depth on: every cube, then
 * every node, item and gate. Last come the 2D crosshair and energy readout. Each helper pushes and
 * pops its own matrix and turns lighting, culling or texturing on only for its own geometry, so
 * the next record starts from the same GL state; the targeted record of each list also gets a
 * labelled marker, and in edit mode nodes and items draw sight lines.
 */
#include "games/ferrite/ferrite_draw.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdio>

#include "engine/gfx/gfx.h"
#include "games/ferrite/box_faces.h"
#include "games/ferrite/ferrite.h"
#include "games/ferrite/ferrite_assets.h"

namespace {

constexpr float kFarPlane = 150;
constexpr float kFieldOfView = 90;
constexpr float kMarkerRadius = 2;
constexpr float kLabelDrop = 5;

void vertex(Vec3 p) { glVertex3f(p.x, p.y, p.z); }

void drawBackdrop(const Ferrite& game) {
    setOrtho2D();
    glColor4f(0, 0, 0, 1);
    fullScreenQuad();
    glColor4f(0.2f, 0.5f, 0.9f, 0.1f);
    // A two-byte buffer reused for every digit: byte 0 is rewritten each time and byte 1 stays the
    // terminator, so drawText always gets a one-character string.
    char figure[2] = {'0', 0};
    for (const BackgroundDigit& d : game.digits) {
        figure[0] = static_cast<char>('0' + d.digit);
        glPushMatrix();
        glTranslatef(d.x, d.y, 0);
        drawText(figure, d.size, 10, true);
        glPopMatrix();
    }
}

// The targeted record's marker: an octagon facing the viewer, its label below, both over
// everything in front of it.
void drawMarker(Vec3 at, float r, float g, float b, float a, const char* label) {
    glPushMatrix();
    glTranslatef(at.x, at.y, at.z);
    // The octagon is drawn in the local XY plane, so this matrix is what turns it toward the
    // viewer; it comes after the translate so the turn is about the marker's own centre.
    glMultMatrixf(billboardMatrix);
    glColor4f(r, g, b, a);
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_LINE_LOOP);
    for (int k = 0; k < 8; ++k) {
        // Eight equal steps round the circle: k = 0 gives (0, 2) at the top, and k = 2 gives angle
        // pi/2 and the vertex (2, 0).
        const float angle = static_cast<float>(k) * kTwoPi / 8;
        glVertex2f(kMarkerRadius * std::sin(angle), kMarkerRadius * std::cos(angle));
    }
    glEnd();
    glTranslatef(0, -kLabelDrop, 0);
    drawText(label, 2, 1, true);
    // Depth testing goes back on before returning, because drawFerrite enables it once for the
    // whole level pass and the records drawn after this one need it.
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}

// Which texture, if any, face i of a cube shows.
uint32_t faceTexture(const LevelCube& cube, int face, bool targetedCube) {
    // A targeted cube shows no texture, so only its target material colours it.
    if (targetedCube) return 0;
    if (cube.kind == 2) return noiseTexture;
    if (cube.kind != 1) return 0;
    // Without its images the set is not loaded: the faces stay plain grey.
    const TextureSet* math = textureSet(kMathTexture);
    if (!math || math->textures.empty()) return 0;
    const int32_t count = static_cast<int32_t>(math->textures.size());
    // C++ remainder keeps the dividend's sign, so a negative frame is wrapped: -3 with 20 frames
    // stays -3 here and becomes 17 below.
    int32_t frame = cube.faceFrames[static_cast<size_t>(face)] % count;
    if (frame < 0) frame += count;
    return math->textures[static_cast<size_t>(frame)];
}

void drawCube(const Ferrite& game, const LevelCube& cube) {
    const bool targetedCube = game.targetCube == cube.index;
    const float h = cube.halfSize;
    glPushMatrix();
    glTranslatef(cube.position.x, cube.position.y, cube.position.z);
    glEnable(GL_LIGHTING);
    // The targeted material wins; otherwise kind 0 gets the dark material and every other kind the
    // faced one.
    setMaterial(targetedCube ? kTargetCubeMaterial : cube.kind == 0 ? kDarkCubeMaterial : kFacedCubeMaterial);
    // Corner i of each face in kBoxFaceCorners takes texture coordinate i.
    static const float kTexCoords[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int f = 0; f < 6; ++f) {
        const uint32_t texture = faceTexture(cube, f, targetedCube);
        // A texture of 0 means none: texturing is disabled so the face shows only its lit
        // material.
        if (texture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            glEnable(GL_TEXTURE_2D);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        glBegin(GL_QUADS);
        glNormal3fv(kBoxFaceNormals[f]);
        for (int i = 0; i < 4; ++i) {
            glTexCoord2fv(kTexCoords[i]);
            const float* s = kBoxFaceCorners[f][i];
            glVertex3f(s[0] * h, s[1] * h, s[2] * h);
        }
        glEnd();
    }
    // The edges are drawn unlit and untextured, in whatever GL colour is current.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glLineWidth(4 * lineScale);
    glBegin(GL_LINES);
    // The twelve edges: along each axis, at the four sign pairs of the other two.
    for (int axis = 0; axis < 3; ++axis) {
        for (int k = 0; k < 4; ++k) {
            float a[3], b[3];
            a[axis] = -h;
            b[axis] = h;
            // Bits 0 and 1 of k pick the signs of the other two axes; for axis 0 and k = 3 the
            // edge runs from (-h, h, h) to (h, h, h).
            a[(axis + 1) % 3] = b[(axis + 1) % 3] = (k & 1) ? h : -h;
            a[(axis + 2) % 3] = b[(axis + 2) % 3] = (k & 2) ? h : -h;
            glVertex3fv(a);
            glVertex3fv(b);
        }
    }
    glEnd();
    glPopMatrix();
}

// Sight lines of the editor: from `from` to each node of the list from `first` on that no
// cube hides.
void drawSightLines(const Ferrite& game, Vec3 from, size_t first) {
    const auto& nodes = game.level.nodes;
    glBegin(GL_LINES);
    for (size_t j = first; j < nodes.size(); ++j) {
        if (!sightClear(game.level.cubes, from, nodes[j].position)) continue;
        vertex(from);
        vertex(nodes[j].position);
    }
    glEnd();
}

void drawNode(const Ferrite& game, const LevelNode& node) {
    glEnable(GL_LIGHTING);
    setMaterial(kNodeMaterial);
    glPushMatrix();
    glTranslatef(node.position.x, node.position.y, node.position.z);
    drawModel(kSphereModel);
    glPopMatrix();
    glDisable(GL_LIGHTING);
    if (game.targetNode == node.index) {
        // The marker is opaque magenta once the module slot is owned, and half-transparent red
        // before that.
        if (game.owned[kOwnedModule]) drawMarker(node.position, 1, 0, 1, 1, node.word.c_str());
        else drawMarker(node.position, 1, 0, 0, 0.5f, node.word.c_str());
    }
    if (game.editMode) {
        glColor4f(0, 1, 0, 0.5f);
        // Starting after this node's own index draws each pair once: node 2 covers nodes 3, 4 and
        // on, and node 3 never draws back to 2.
        drawSightLines(game, node.position, static_cast<size_t>(node.index) + 1);
    }
}

void drawItem(const Ferrite& game, const LevelItem& item) {
    // A gone item skips both its shape and its marker.
    if (item.gone) return;
    glPushMatrix();
    glTranslatef(item.position.x, item.position.y, item.position.z);
    rotateToDirection(item.direction.x, item.direction.y, item.direction.z);
    glScalef(item.scale, item.scale, item.scale);
    glColor4f(0, 1, 1, 1);
    // Culling is off so the flat hexagon shows from both sides.
    glDisable(GL_CULL_FACE);
    static const float kHexagon[6][2] = {{-1, 0}, {-0.3f, 1}, {0.3f, 1}, {1, 0}, {0.3f, -1}, {-0.3f, -1}};
    glBegin(GL_POLYGON);
    for (const auto& corner : kHexagon) glVertex3f(corner[0], corner[1], 0);
    glEnd();
    glEnable(GL_CULL_FACE);
    glPopMatrix();
    if (game.targetItem == item.index) drawMarker(item.position, 1, 0, 1, 1, item.info().name);
    if (game.editMode) {
        glColor4f(0, 0, 1, 0.5f);
        drawSightLines(game, item.position, static_cast<size_t>(item.index) + 1);
    }
}

void drawGate(const Ferrite& game, const LevelGate& gate) {
    static const float kGateColours[kGateTypeCount][4] = {
        {1, 0, 0, 0.4f}, {0, 1, 0, 0.4f}, {0, 0, 1, 0.4f}, {1, 1, 1, 1}};
    const GateSquare s = gateSquare(gate);
    const Vec3 c = gate.centre;
    // The same four corners in the same order feed both the filled quad and its black outline.
    const Vec3 corners[4] = {c + s.u, c + s.v, c - s.u, c - s.v};
    // gate.type picks the row: the three door colours are 0.4 alpha and the teleporter row is
    // opaque white.
    glColor4fv(kGateColours[gate.type]);
    glDisable(GL_CULL_FACE);
    glBegin(GL_QUADS);
    for (const Vec3& p : corners) vertex(p);
    glEnd();
    glColor4f(0, 0, 0, 1);
    glLineWidth(lineScale);
    glBegin(GL_LINE_LOOP);
    for (const Vec3& p : corners) vertex(p);
    glEnd();
    glEnable(GL_CULL_FACE);
    if (game.targetGate == gate.index && gate.info().isTeleporter) drawMarker(c, 1, 0, 1, 1, gate.info().label);
}

void drawCrosshairAndEnergy(const Ferrite& game) {
    setOrtho2D();
    glColor4f(1, 1, 1, 0.2f);
    glLineWidth(2 * lineScale);
    const float cx = screenWidth / 2, cy = screenHeight / 2;
    glBegin(GL_LINES);
    glVertex2f(cx - 5, cy - 5);
    glVertex2f(cx + 5, cy + 5);
    glVertex2f(cx - 5, cy + 5);
    glVertex2f(cx + 5, cy - 5);
    glEnd();
    const std::string text = energyText(game.energy);
    glPushMatrix();
    glTranslatef(energyTextX(text), 50, 0);
    drawText(text.c_str(), 32, 1, false);
    glPopMatrix();
}

}  // namespace

std::string energyText(int32_t energy) {
    char text[32];
    // "energy: " plus any int32, at most 19 characters, fits the 32-byte buffer.
    std::snprintf(text, sizeof text, "energy: %d", energy);
    return text;
}

// With a screen 800 wide and text measuring 150 at size 32, the text starts at 800 - 10 - 150 =
// 640.
float energyTextX(const std::string& text) { return screenWidth - 10 - measureText(text.c_str(), 32); }

void drawFerrite(const Ferrite& game) {
    if (multisampleEnabled) glEnable(GL_MULTISAMPLE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The backdrop neither tests nor writes depth, so its full-screen quad cannot hide the level
    // drawn after it.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    drawBackdrop(game);

    // Depth testing and depth writes are on again for the level pass.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    applyCamera(game, kFarPlane, kFieldOfView);
    glEnable(GL_LINE_SMOOTH);
    glColor4f(0, 0, 0, 1);
    for (const LevelCube& cube : game.level.cubes) drawCube(game, cube);
    for (const LevelNode& node : game.level.nodes) drawNode(game, node);
    for (const LevelItem& item : game.level.items) drawItem(game, item);
    for (const LevelGate& gate : game.level.gates) drawGate(game, gate);
    glDisable(GL_LINE_SMOOTH);

    drawCrosshairAndEnergy(game);
    // Multisampling is turned off again only if it was turned on at the start.
    if (multisampleEnabled) glDisable(GL_MULTISAMPLE);
}
