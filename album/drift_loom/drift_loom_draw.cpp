// DriftLoom's picture: a white (or flashing) backdrop with white fog, the lit creatures
// (face by face with glowing materials while one narrates), the star spheres, the exit's
// nested cubes and the text line.
#include "album/drift_loom/drift_loom_draw.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "album/drift_loom/drift_loom.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

namespace {

constexpr int32_t kSphereModel = 1, kCubeModel = 17;
// The view of applyCamera: its near plane, and the far plane and vertical field of view
// (degrees) the game asks for.
constexpr float kNearPlane = 0.05f, kFarPlane = 10, kFieldOfView = 60;
constexpr int kExitCubes = 24;
// Draws per vertex of a glowing face: ambient, diffuse and specular, red, green and blue.
constexpr size_t kGlowDrawsPerVertex = 9;

void orthographic() {
    setOrtho2D();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
}

void setMultisample(bool on) {
    if (!multisampleEnabled || !GLEW_ARB_multisample) return;
    if (on) glEnable(GL_MULTISAMPLE_ARB);
    else glDisable(GL_MULTISAMPLE_ARB);
}

void frontMaterial(GLenum which, float r, float g, float b) {
    const GLfloat v[4] = {r, g, b, 1};
    glMaterialfv(GL_FRONT, which, v);
}

void translate(Vec3 p) { glTranslatef(p.x, p.y, p.z); }

GLenum primitiveFor(size_t vertexCount) {
    if (vertexCount == 3) return GL_TRIANGLES;
    if (vertexCount == 4) return GL_QUADS;
    return GL_POLYGON;
}

// One glow channel: the base level raised by the clamped glow, scaled by a random
// percentage from `low` to 99.
float glowLevel(float base, float gain, float glow, uint32_t draw, uint32_t span, uint32_t low) {
    const float g = std::min(glow, 1.0f);
    return base + gain * g * static_cast<float>(draw % span + low) * 0.01f;
}

// The farthest vertex of a cached model from its origin; 0 without vertices.
float boundingRadius(int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(modelCache.size()) || !modelCache[id]) return 0;
    float r2 = 0;
    for (const ModelObject& o : modelCache[id]->objects) {
        for (const Vec3& v : o.vertices) r2 = std::max(r2, dot(v, v));
    }
    return std::sqrt(r2);
}

// The volume applyCamera shows.
struct ViewVolume {
    Vec3 eye, forward, right, up;
    float tanX, tanY;

    // False only for a sphere wholly outside: beyond the near or far plane, or a side.
    bool mayShow(Vec3 centre, float radius) const {
        const Vec3 d = centre - eye;
        const float z = dot(d, forward);
        if (z < kNearPlane - radius || z > kFarPlane + radius) return false;
        // A side plane passes through the eye with slope tan; the sphere's centre lies
        // (|offset| - z tan) / sqrt(1 + tan^2) beyond it.
        auto inside = [&](float offset, float tan) {
            return std::fabs(offset) - z * tan <= radius * std::sqrt(1 + tan * tan) * 1.01f;
        };
        return inside(dot(d, right), tanX) && inside(dot(d, up), tanY);
    }
};

// Without a usable up vector the side planes are unknown: right and up stay zero and
// only the depth culls.
ViewVolume viewVolume(const Camera& camera, float fovyDegrees) {
    ViewVolume v;
    v.eye = camera.position;
    v.forward = normalize3(camera.direction);
    v.right = normalize3(cross(v.forward, camera.up));
    v.up = cross(v.right, v.forward);
    v.tanY = std::tan(fovyDegrees * kPi / 360);
    v.tanX = v.tanY * aspectRatio;
    return v;
}

// Scratch for the glow's random values, drawn once per creature and frame.
std::vector<uint32_t> glowDraws;

}  // namespace

float driftBackdropLevel(int32_t phase, int32_t idle, uint32_t clock) {
    const bool exitOrEnding = phase == kDriftExitOpen || phase == kDriftEnding;
    if (exitOrEnding && (clock / 2756) % 2 == 0) return 0;
    if (idle >= 28 && idle <= 31 && (clock / 11025) % 2 == 0) return 0;
    return 1;
}

DriftStarColours driftStarColours(int32_t phase, int32_t idle, uint32_t clock, int star) {
    if (phase == kDriftExitOpen || phase == kDriftEnding) {
        if ((clock / 2756) % 2 == 1) return {{0, 0, 0, 0.5f}, {0, 0, 0, 1}};
        static const float tints[3][3] = {{1, 0.5f, 0.5f}, {0.5f, 1, 0.5f}, {0.5f, 0.5f, 1}};
        const float* t = tints[(clock / 11025 + static_cast<uint32_t>(star)) % 3];
        return {{t[0], t[1], t[2], 0.25f}, {t[0], t[1], t[2], 0.5f}};
    }
    if (idle >= 28 && (clock / 11025) % 2 == 0) return {{1, 1, 1, 0.02f}, {1, 1, 1, 0.05f}};
    return {{0, 0, 0, 0.01f}, {0, 0, 0, 0.03f}};
}

void DriftLoomCreature::draw(const DriftLoom& game) const {
    frontMaterial(GL_AMBIENT, 0.01f, 0.01f, 0.01f);
    frontMaterial(GL_DIFFUSE, 0.05f, 0.05f, 0.05f);
    frontMaterial(GL_SPECULAR, 0.1f, 0.1f, 0.1f);
    glMaterialf(GL_FRONT, GL_SHININESS, 10);
    glPushMatrix();
    translate(game.nearestImage(position));
    const int32_t idle = driftLoomIdleBeats;
    if (idle > 8) {
        const float s = static_cast<float>(idle / 4) * 0.07f;
        const float x = glitchJitter();
        const float y = glitchJitter();
        const float z = glitchJitter();
        glTranslatef(x * s, y * s, z * s);
    }
    rotateToDirection(facing.x, facing.y, facing.z);
    glScalef(scale, scale, scale);

    // Only the first object glows; a model with more objects draws that one alone.
    const ModelObject* object = glowing && hasGlow ? firstObject() : nullptr;
    if (!object || glow.size() != object->vertices.size()) {
        drawModel(modelId());
        glPopMatrix();
        return;
    }
    size_t corners = 0;
    for (const std::vector<int32_t>& surface : object->surfaces) corners += surface.size();
    glowDraws.resize(corners * kGlowDrawsPerVertex);
    rng.fill(glowDraws.data(), glowDraws.size());
    const uint32_t* r = glowDraws.data();

    size_t previous = 0;
    for (const std::vector<int32_t>& surface : object->surfaces) {
        if (previous == 0 || surface.size() != previous || previous > 4) {
            if (previous != 0) glEnd();
            glBegin(primitiveFor(surface.size()));
        }
        for (int32_t v : surface) {
            const Vec3 g = glow[v];
            const float ambient[3] = {glowLevel(0.01f, 0.01f, g.x, r[0], 10, 90),
                                      glowLevel(0.01f, 0.01f, g.y, r[1], 10, 90),
                                      glowLevel(0.01f, 0.01f, g.z, r[2], 10, 90)};
            const float diffuse[3] = {glowLevel(0.05f, 0.05f, g.x, r[3], 30, 70),
                                      glowLevel(0.05f, 0.05f, g.y, r[4], 30, 70),
                                      glowLevel(0.05f, 0.05f, g.z, r[5], 30, 70)};
            const float specular[3] = {glowLevel(0.1f, 0.3f, g.x, r[6], 50, 50),
                                       glowLevel(0.1f, 0.3f, g.y, r[7], 50, 50),
                                       glowLevel(0.1f, 0.3f, g.z, r[8], 50, 50)};
            r += kGlowDrawsPerVertex;
            frontMaterial(GL_AMBIENT, ambient[0], ambient[1], ambient[2]);
            frontMaterial(GL_DIFFUSE, diffuse[0], diffuse[1], diffuse[2]);
            frontMaterial(GL_SPECULAR, specular[0], specular[1], specular[2]);
            const Vec3 n = object->normals[v], p = object->vertices[v];
            glNormal3f(n.x, n.y, n.z);
            glVertex3f(p.x, p.y, p.z);
        }
        previous = surface.size();
    }
    if (previous != 0) glEnd();
    glPopMatrix();
}

void DriftLoom::drawBackdrop(float level) const {
    glDisable(GL_FOG);
    orthographic();
    glColor4f(level, level, level, 1);
    fullScreenQuad();
}

void DriftLoom::drawStars() const {
    const int32_t phase = gamePhase, idle = driftLoomIdleBeats;
    // A star wholly outside the view would be clipped away: skip its two draws, the
    // outlines above all (most of the frame's cost on a software renderer).
    const float reach = boundingRadius(kSphereModel);
    const ViewVolume volume = viewVolume(camera, kFieldOfView);
    glDepthMask(GL_FALSE);
    glLineWidth(lineScale * 4);
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        const Vec3 at = nearestImage(stars[i]);
        if (!volume.mayShow(at, reach)) continue;
        const DriftStarColours c = driftStarColours(phase, idle, sampleClock, i);
        glPushMatrix();
        translate(at);
        rotateToDirection(starFacing.x, starFacing.y, starFacing.z);
        glColor4fv(c.fill);
        drawModel(kSphereModel);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glColor4fv(c.wire);
        drawModel(kSphereModel);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glPopMatrix();
    }
}

void DriftLoom::drawExit() const {
    const bool odd = (sampleClock / 2756) % 2 == 1;
    glPushMatrix();
    translate(nearestImage(exitPosition));
    for (int i = 0; i < kExitCubes; ++i) {
        glScalef(1.25f, 1.25f, 1.25f);
        const float fade = 0.02f * static_cast<float>(i);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        if (i > 0) {
            const float grey = odd ? 1.0f : 0.0f;
            glColor4f(grey, grey, grey, 0.5f - fade);
        } else if (odd) {
            glColor4f(1, 0, 1, 0.5f);
        } else {
            glColor4f(0, 1, 0, 0.5f);
        }
        drawModel(kCubeModel);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        const float wire = odd ? 1.0f : 0.0f;
        glColor4f(wire, wire, wire, 1 - fade);
        drawModel(kCubeModel);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glPopMatrix();
}

void DriftLoom::drawLine() const {
    const int32_t phase = gamePhase;
    if (phase == kDriftEnding) {
        glColor4f(0, 0, 0, static_cast<float>(phaseBeats) / 56);
        fullScreenQuad();
        const float grey = (sampleClock / 1378) % 2 == 1 ? 1.0f : 0.0f;
        glColor4f(grey, grey, grey, 1);
    } else {
        glColor4f(0, 0, 0, 1);
    }
    const char* line = shownLine();
    if (*line == '\0') return;
    glPushMatrix();
    glTranslatef(screenWidth * 0.5f, lineScale * 100, 0);
    drawText(line, lineScale * 50, 6, true);
    glPopMatrix();
}

void DriftLoom::draw() {
    drawBackdrop(driftBackdropLevel(gamePhase, driftLoomIdleBeats, sampleClock));

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    setMultisample(true);
    applyCamera(*this, kFarPlane, kFieldOfView);
    setFog(0, 10, 1, 1, 1);

    glEnable(GL_LIGHTING);
    for (const auto& c : creatures) c->draw(*this);
    glDisable(GL_LIGHTING);

    drawStars();
    glDepthMask(GL_TRUE);
    if (gamePhase == kDriftExitOpen) drawExit();

    // The fog belongs to the world: in the flat pass it would wash the text out.
    disableFog();
    orthographic();
    drawLine();

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    setMultisample(false);
}
