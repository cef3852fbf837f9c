/*
 * Paints a SkerryWorld in fixed-function GL through a Painter built for one call. Painter reads
 * the world and style by reference, and the scene value picks colours and variants throughout.
 * paint runs the passes in a fixed order: shots, graph nodes, path, waves, selection, darts, food,
 * creatures, slabs, wanderers, sparks, texts, grid cubes, spheres, marks, the cursor shadow,
 * particles, rings and the cursor. Between passes it switches lighting, polygon mode, blending,
 * depth testing and multisampling, and each pass relies on the state left by the ones before it.
 * Positions and sizes are shaken with glitchJitter. The file also exports the tint colour and two
 * builders that emit the dart and slab geometry.
 */
#include "shared/skerry_paint/skerry_paint.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

namespace {

constexpr int32_t kSphereModel = kSkerrySphereModel, kSpikesModel = kSkerrySpikesModel,
                  kMouseModel = kSkerryMouseModel, kCerealModel = kSkerryCerealModel,
                  kDartModel = kSkerryDartModel, kSlabModel = kSkerrySlabModel, kCubeModel = kSkerryCubeModel;
constexpr int32_t kIdleSet = kSkerryIdleRings, kWandSet = kSkerryWandRings, kWaitSet = kSkerryWaitRings;

// Each call gives a new jitter value. Callers store the values in named constants before using
// them, because C++ leaves the order of argument evaluation unspecified, and this way the x, y and
// z values always come in the same order.
float j() { return glitchJitter(); }

float distance2(float ax, float ay, float bx, float by) {
    const float dx = ax - bx, dy = ay - by;
    return dx * dx + dy * dy;
}

void palette(int32_t colour, float alpha) {
    // Wraps any colour, negatives included, into the palette's 7 rows: -1 becomes 6 and 9 becomes
    // 2.
    const float* c = skerryPalette[((colour % 7) + 7) % 7];
    glColor4f(c[0], c[1], c[2], alpha);
}

void lighting(bool on) {
    if (on) glEnable(GL_LIGHTING);
    else glDisable(GL_LIGHTING);
}

void jitterTranslate() {
    const float a = j(), b = j(), c = j();
    glTranslatef(a, b, c);
}

// All vertices share a single normal, so each face is lit flat. The caller passes the vertex count
// n.
void polygon(const Vec3* v, int n, Vec3 normal) {
    glBegin(GL_POLYGON);
    glNormal3f(normal.x, normal.y, normal.z);
    for (int i = 0; i < n; ++i) glVertex3f(v[i].x, v[i].y, v[i].z);
    glEnd();
}

// Draws a frame of a texture set when it is loaded.
void textureFrame(int32_t set, float halfSize, int32_t frame) {
    // A set that is not loaded draws nothing.
    if (const TextureSet* s = textureSet(set)) drawTextureFrame(*s, halfSize, frame);
}

// Holds references to the world and the style, so it must not outlive them; paintSkerryWorld
// creates and uses it within a single expression.
class Painter {
public:
    Painter(const SkerryWorld& world, const SkerryPaintStyle& style, bool multisample)
        : w(world), style(style), multisample(multisample), scene(world.scene) {}

    void paint();

private:
    const SkerryWorld& w;
    const SkerryPaintStyle& style;
    const bool multisample;
    const int32_t scene;

    void tint(float factor) const { setSkerryTintColour(w, factor); }
    // Multisampling for the passes that use it, when the frame has it.
    void multisampling(bool on) const {
        // When the frame has no multisampling, both calls do nothing and GL state is left alone.
        if (!multisample) return;
        if (on) glEnable(GL_MULTISAMPLE_ARB);
        else glDisable(GL_MULTISAMPLE_ARB);
    }

    bool cursorWithin(float x, float y, float d2) const {
        return distance2(x, y, w.cursorX, w.cursorY) < d2;
    }

    void shots() const;
    void node(const SkerryGraphNode& n) const;
    void nodeSphere(const SkerryGraphNode& n) const;
    void nodeBurst(const SkerryGraphNode& n) const;
    void path() const;
    void pathOutline() const;
    void pathPass(float z, bool shadow) const;
    void waves() const;
    void selection() const;
    void burstLines(const SkerryGraphNode& n, int32_t id, bool blue) const;
    void dart(const SkerryDart& d) const;
    void food() const;
    void creatures() const;
    void part(const SkerryCreaturePart& p) const;
    void slabs() const;
    void wanderer(const SkerryWanderer& v) const;
    void wandererBody(const SkerryWanderer& v, int32_t model) const;
    void spark(const SkerrySpark& s) const;
    void text(const SkerryFloatingText& t) const;
    void gridCube(const SkerryGridCube& c) const;
    void sphere(const SkerrySphere& s) const;
    void cubeMarks() const;
    void cursorParticle(const SkerryCursorParticle& p) const;
    void ring(const SkerryRing& r) const;
    void cursor() const;
};

void Painter::paint() {
    // plainShotsDartsFood keeps shots, darts and food without multisampling; every other pass
    // turns it back on.
    multisampling(!style.plainShotsDartsFood);
    shots();

    multisampling(true);
    lighting(true);
    if (scene != kSkerryMarks) {
        for (const auto& entry : w.graphNodes) node(entry.second);
    }
    lighting(false);

    if (!w.pathPoints.empty()) path();

    // Line smoothing is off for the waves except in the ring scene, and it is always turned back
    // on afterwards.
    if (scene != kSkerryRingScene) glDisable(GL_LINE_SMOOTH);
    waves();
    glEnable(GL_LINE_SMOOTH);

    selection();

    multisampling(!style.plainShotsDartsFood);
    for (const SkerryDart& d : w.darts) dart(d);
    food();
    multisampling(true);
    creatures();
    slabs();

    for (const SkerryWanderer& v : w.wanderers) wanderer(v);
    for (const SkerrySpark& s : w.sparks) spark(s);
    for (const SkerryFloatingText& t : w.texts) text(t);

    // Grid cubes are drawn additively (GL_ONE), with no depth test and no culling, so overlapping
    // translucent cubes add up whatever their order. Normal blending and culling come back before
    // the spheres.
    glDisable(GL_CULL_FACE);
    glLineWidth(0.5f * lineScale);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDisable(GL_DEPTH_TEST);
    for (const SkerryGridCube& c : w.gridCubes) gridCube(c);
    lighting(scene != kSkerryMarks);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    for (const SkerrySphere& s : w.spheres) sphere(s);
    lighting(false);
    glEnable(GL_DEPTH_TEST);

    cubeMarks();

    glPushMatrix();
    glTranslatef(w.cursorX, w.cursorY, 0);
    glColor4f(0, 0, 0, 0.7f);
    // Flattening the mouse model onto z 0 turns it into a dark shadow under the cursor.
    glScalef(1, 1, 0.001f);
    drawModel(kMouseModel);
    glPopMatrix();

    for (const SkerryCursorParticle& p : w.cursorParticles) cursorParticle(p);
    for (const SkerryRing& r : w.rings) ring(r);

    cursor();
}

void Painter::shots() const {
    tint(0.7f);
    // The width changes from frame to frame with the jitter, and it is reset to lineScale once the
    // shots are drawn.
    glLineWidth((5 * j() + 9) * lineScale);
    glBegin(GL_LINES);
    for (const SkerryShot& s : w.shots) {
        glVertex3f(s.x, s.y, s.z);
        glVertex3f(s.x + s.dx, s.y + s.dy, s.z + s.dz);
    }
    glEnd();
    glLineWidth(lineScale);
}

void Painter::node(const SkerryGraphNode& n) const {
    // The first draw is a wireframe sphere at z 3, scaled by the node's size. Pending nodes are
    // drawn unlit in translucent orange; other nodes are lit except in the ring scene.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glLineWidth(4 * lineScale);
    glPushMatrix();
    glTranslatef(n.x, n.y, 3);
    glScalef(n.size, n.size, n.size);
    if (n.pending) {
        lighting(false);
        glColor4f(1, 0.8f, 0.4f, 0.4f);
    } else if (scene != kSkerryRingScene) {
        lighting(true);
    }
    if (n.marked) glColor4f(0, 0.1f, 0.4f, 0.5f);
    drawModel(kSphereModel);
    if (n.marked) glColor4f(0, 0.1f, 1, 1);
    else glColor4f(1, 1, 1, 0.8f);
    lighting(false);
    const float jx = j(), jy = j();
    glTranslatef(jx, jy, 0);
    glScalef(0.95f, 0.95f, (n.size + 1) * 0.45f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // For the inner filled sphere the winding is flipped, then set back to GL_CCW, so models drawn
    // later are not affected.
    glFrontFace(GL_CW);
    drawModel(kSphereModel);
    glFrontFace(GL_CCW);
    glPopMatrix();

    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor4f(0, 0, 0, 0.5f);
    glPushMatrix();
    glTranslatef(n.x, n.y, 0);
    // The z scale of 0.001 squashes the wire sphere flat at z 0 as the node's shadow.
    glScalef(n.size, n.size, 0.001f);
    drawModel(kSphereModel);
    glPopMatrix();

    glColor4f(0.5f, 0.3f, 0.1f, 0.4f);
    glBegin(GL_LINES);
    for (int32_t id : n.links) {
        // Links are drawn at z 2.5, and ids that w.node cannot find are skipped.
        if (const SkerryGraphNode* m = w.node(id)) {
            glVertex3f(n.x, n.y, 2.5f);
            glVertex3f(m->x, m->y, 2.5f);
        }
    }
    glEnd();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    // Only in the cut scene, and only while the cursor is within about 3.16 units of the node.
    if (scene == kSkerryCut && cursorWithin(n.x, n.y, 10)) nodeBurst(n);
}

void Painter::nodeBurst(const SkerryGraphNode& n) const {
    if (n.marked) glColor4f(1, 0, 0, 1);
    else glColor4f(0, 1, 0, 1);
    nodeSphere(n);
    glLineWidth((2 * j() + 4) * lineScale);
    glPushMatrix();
    glTranslatef(n.x, n.y, 0);
    glBegin(GL_LINES);
    for (int k = 0; k < 30; ++k) {
        // The angle in radians is (id + 4) * (k + 3) and is never wrapped, which scatters the
        // rays; for id 0 and k 0 it is 12. Each k adds two lines: a ray from the centre, and a
        // chord between two points at radius 20, 45 degrees to either side.
        const float a = static_cast<float>((n.id + 4) * (k + 3));
        const float f = static_cast<float>(k);
        if (n.marked) glColor4f(f / 30, 0.5f, 0.5f, 0.8f);
        else glColor4f(0.6f, 0.5f + 0.5f * (1 - f / 30), 0.5f + f / 60, 0.9f);
        glVertex2f(0, 0);
        glVertex2f(35 * std::sin(a), 30 * std::cos(a));
        glVertex2f(20 * std::sin(a + kPi / 4), 20 * std::cos(a + kPi / 4));
        glVertex2f(20 * std::sin(a - kPi / 4), 20 * std::cos(a - kPi / 4));
    }
    glEnd();
    glPopMatrix();
}

// The caller sets the colour. The sphere is drawn slightly inside the node at z 3, jittered, with
// flipped winding restored afterwards.
void Painter::nodeSphere(const SkerryGraphNode& n) const {
    glPushMatrix();
    const float jx = j(), jy = j();
    glTranslatef(n.x + jx, n.y + jy, 3);
    glScalef(0.95f * n.size, 0.95f * n.size, (n.size + 1) * 0.45f);
    glFrontFace(GL_CW);
    drawModel(kSphereModel);
    glFrontFace(GL_CCW);
    glPopMatrix();
}

void Painter::path() const {
    glPushMatrix();
    glTranslatef(0, 0, 5);
    glScalef(w.pathScale, w.pathScale, w.pathScale);
    // Depth writes are on and culling is off, so the strip shows from both sides.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);

    // The style chooses whether the outline goes under the fill or over it.
    if (!style.pathOutlineOverFill) pathOutline();
    if (scene == kSkerryRingScene) glColor4f(0.4f, 0.8f, 0.5f, 0.7f);
    else glColor4f(0.8f, 0.4f, 0.5f, 0.2f);
    pathPass(0, false);
    if (style.pathOutlineOverFill) pathOutline();

    glColor4f(0, 0, 0, 0.5f);
    // The shadow pass puts every vertex at z -5 in the scaled frame instead of at the point's own
    // z.
    pathPass(-5, true);
    glPopMatrix();
}

void Painter::pathOutline() const {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glLineWidth(6 * lineScale);
    if (scene == kSkerryRingScene) glColor4f(0.6f, 1.0f, 0.7f, 1.0f);
    else if (scene == kSkerryMarks) glColor4f(1.0f, 0.5f, 0.6f, 0.1f);
    else glColor4f(1.0f, 0.5f, 0.6f, 0.8f);
    pathPass(0, false);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void Painter::pathPass(float z, bool shadow) const {
    const std::vector<Vec3>& p = w.pathPoints;
    const size_t n = p.size();
    glBegin(GL_QUAD_STRIP);
    for (size_t i = 0; i < n; ++i) {
        // The points form a loop: the point before the first is the last one, and the point after
        // the last is the first.
        const Vec3& prev = p[i == 0 ? n - 1 : i - 1];
        const Vec3& next = p[i + 1 == n ? 0 : i + 1];
        const Vec3 t = unitOrZero(prev - next);
        // s is the tangent turned a quarter and halved, so the strip is one unit wide before
        // pathScale. When prev equals next, unitOrZero yields zero and both vertices of that pair
        // land on the point.
        const Vec3 s{0.5f * t.y, -0.5f * t.x, 0};
        const float vz = shadow ? z : p[i].z;
        glVertex3f(p[i].x + s.x, p[i].y + s.y, vz);
        glVertex3f(p[i].x - s.x, p[i].y - s.y, vz);
    }
    glEnd();
}

void Painter::waves() const {
    for (const SkerryWave& v : w.waves) {
        glPushMatrix();
        glTranslatef(v.x, v.y, 0);
        const float step = (v.endAngle - v.startAngle) / 50;
        glBegin(GL_LINES);
        // At most life rings are drawn, at radii 0.1 * i. With life 10 and counter 15, i runs from
        // 5 to 14, and alpha climbs from 0 on the oldest ring to 0.18 on the newest.
        for (int32_t i = std::max(0, v.counter - v.life); i < v.counter; ++i) {
            const float r = 0.1f * static_cast<float>(i);
            if (scene == kSkerryMarks) glColor4f(0.2f, 0.2f, 0.7f, 0.5f);
            else glColor4f(0.2f, 1.0f, 0.2f, 0.02f * static_cast<float>(v.life - v.counter + i));
            for (int k = 0; k < 50; ++k) {
                const float a0 = v.startAngle + static_cast<float>(k) * step;
                const float a1 = v.startAngle + static_cast<float>(k + 1) * step;
                glVertex2f(r * std::cos(a0), r * std::sin(a0));
                glVertex2f(r * std::cos(a1), r * std::sin(a1));
            }
        }
        glEnd();
        glPopMatrix();
    }
}

void Painter::selection() const {
    // Nothing is drawn without a selection, and without one the link target is skipped as well.
    const SkerryGraphNode* selected = w.node(w.selectedNodeId);
    if (!selected) return;
    glColor4f(0, 0, 1, 1);
    nodeSphere(*selected);
    tint(1.0f);
    glLineWidth(5 * lineScale);
    glBegin(GL_LINES);
    glVertex3f(selected->x, selected->y, 0);
    glVertex3f(w.cursorX, w.cursorY, 0);
    glEnd();
    glLineWidth(lineScale);
    burstLines(*selected, w.selectedNodeId, false);

    const SkerryGraphNode* target = w.node(w.linkTargetNodeId);
    if (!target) return;
    // A negative factor draws the inverse tint, 1 - t.
    tint(-1);
    nodeSphere(*target);
    glLineWidth(lineScale);
    burstLines(*target, w.linkTargetNodeId, true);
}

void Painter::burstLines(const SkerryGraphNode& n, int32_t id, bool blue) const {
    glPushMatrix();
    glTranslatef(n.x, n.y, 0);
    glBegin(GL_LINES);
    for (int k = 0; k < 50; ++k) {
        // Fifty rays of length 100 at angles (k + 1) * (id + 1) radians. Their colour shifts from
        // the start colour to the end colour as k rises.
        const float a = static_cast<float>((k + 1) * (id + 1));
        const float f = static_cast<float>(k) / 50;
        if (blue) glColor4f(f, 0, 1 - f, 0.6f);
        else glColor4f(f, 1 - f, 0, 0.6f);
        glVertex2f(0, 0);
        glVertex2f(100 * std::sin(a), 100 * std::cos(a));
    }
    glEnd();
    glPopMatrix();
}

void Painter::dart(const SkerryDart& d) const {
    // Darts marked done are not drawn.
    if (d.done) return;
    const GLfloat ambient[] = {0.3f, 0.2f, 0.1f, 1};
    const GLfloat diffuse[] = {0.6f, 0.5f, 0.3f, 1};
    const float j1 = j(), j2 = j(), j3 = j();
    // The specular colour is jittered for each dart, and the material is set again before every
    // dart.
    const GLfloat specular[] = {0.8f + j1, 0.6f + j2, 0.4f + j3, 1};
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 20);
    if (scene != kSkerryRingScene) lighting(true);
    glPushMatrix();
    glTranslatef(d.x, d.y, d.size);
    // The heading is converted from radians to degrees for glRotatef (57.29578 is 180 / pi).
    glRotatef(d.heading * 57.29578f, 0, 0, 1);
    drawModel(kDartModel);
    lighting(false);
    // Moving back down by size puts the shadow triangle at z 0, still turned to the heading.
    glTranslatef(0, 0, -d.size);
    glColor4f(0, 0, 0, 0.5f);
    glBegin(GL_POLYGON);
    glVertex3f(-2, 0, 0);
    glVertex3f(1, 1, 0);
    glVertex3f(1, -1, 0);
    glEnd();
    glPopMatrix();
}

void Painter::food() const {
    glPointSize(10 * lineScale);
    if (scene != kSkerryRingScene) glEnable(GL_POINT_SMOOTH);
    const int32_t blink = static_cast<int32_t>(w.tickCount % 60);
    // A triangle wave over 60 ticks: blink 0 gives 0, blink 30 gives 1, and blink 45 gives 0.5.
    const float specialRed = static_cast<float>(blink <= 30 ? blink : 60 - blink) / 30;
    glBegin(GL_POINTS);
    for (const SkerryFood& f : w.food) {
        if (!f.growing) continue;
        const float alpha = scene == kSkerryMarks ? 0.1f : f.size * 0.7f;
        glColor4f(f.special ? specialRed : 1.0f, 0.1f, 0.1f, alpha);
        const float jx = j(), jy = j();
        // The food's height is its value. A shadow point without jitter follows at z 0, inside the
        // same GL_POINTS block.
        glVertex3f(f.x + jx, f.y + jy, f.value);
        glColor4f(0, 0, 0, f.size * 0.3f);
        glVertex3f(f.x, f.y, 0);
    }
    glEnd();
    glDisable(GL_POINT_SMOOTH);
}

void Painter::creatures() const {
    for (const SkerryCreature& c : w.creatures) {
        // Not undone: in the ring scene the offsets add up over the rest of the frame.
        if (scene == kSkerryRingScene) jitterTranslate();
        for (const SkerryCreaturePart& p : c.parts) part(p);
    }
}

void Painter::part(const SkerryCreaturePart& p) const {
    palette(p.colour, scene == kSkerryRingScene || scene == kSkerryMarks ? 0.4f : 1.0f);
    glPushMatrix();
    const float jx = j(), jy = j(), jz = j();
    glTranslatef(p.x + jx, p.y + jy, p.z + jz);
    rotateToDirection(p.direction.x, p.direction.y, p.direction.z);
    const float L = p.length, W = p.width;
    // The apex is at the origin, followed by six rim points; k 5 repeats k 0, which closes the
    // fan. Kind 1 uses radius L and depth L * L, and other kinds divide both by W.
    glBegin(scene == kSkerryRingScene ? GL_TRIANGLE_STRIP : GL_TRIANGLE_FAN);
    glVertex3f(0, 0, 0);
    for (int k = 0; k <= 5; ++k) {
        const float a = kTwoPi * static_cast<float>(k) / 5;
        if (p.kind == 1) glVertex3f(std::sin(a) * L, std::cos(a) * L, L * L);
        else glVertex3f(std::sin(a) * L / W, std::cos(a) * L / W, L * L / W);
    }
    glEnd();
    glPopMatrix();
}

void Painter::slabs() const {
    lighting(true);
    for (const SkerrySlab& s : w.slabs) {
        glPushMatrix();
        glTranslatef(s.x, s.y, 0);
        glRotatef(s.angle, 0.05f, 0.01f, 0.9f);
        // In the catch scene, a slab within about 3.16 units of the cursor is drawn at a jittered
        // scale.
        if (scene == kSkerryCatch && distance2(s.x, s.y, w.cursorX, w.cursorY) <= 10) {
            const float a = 1 + j(), b = 1 + j(), c = 1 + j();
            glScalef(a, b, c);
        }
        drawModel(kSlabModel);
        glPopMatrix();
        if (!s.active) continue;
        lighting(false);
        glLineWidth(5 * lineScale);
        tint(0.8f);
        glBegin(GL_LINES);
        // Each active slab draws lines to every other active slab, so every pair is drawn twice.
        // The lines are unlit, and lighting is turned back on for the next slab.
        for (const SkerrySlab& o : w.slabs) {
            if (&o == &s || !o.active) continue;
            glVertex3f(s.x, s.y, 0);
            glVertex3f(o.x, o.y, 0);
        }
        glEnd();
        lighting(true);
    }
    lighting(false);
}

void Painter::wanderer(const SkerryWanderer& v) const {
    const int32_t model = v.special ? kCerealModel : kSpikesModel;
    glPushMatrix();
    glTranslatef(v.x, v.y, 3);
    glScalef(7, 7, 7);
    // With outlineOnTop the body is drawn first and the white wire over it. This path pops and
    // restores fill mode itself before returning early.
    if (style.wandererOutlineOnTop) {
        glLineWidth(lineScale);
        wandererBody(v, model);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glColor4f(1, 1, 1, 1);
        drawModel(model);
        glPopMatrix();
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        return;
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor4f(1, 1, 1, 0.8f);
    glLineWidth(lineScale);
    drawModel(model);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    wandererBody(v, model);
    glPopMatrix();
}

void Painter::wandererBody(const SkerryWanderer& v, int32_t model) const {
    // In the open scene the body turns yellowish while the cursor is within about 3.16 units.
    if (scene == kSkerryOpen && cursorWithin(v.x, v.y, 10)) glColor4f(0.5f, 0.5f, 0, 1);
    else if (scene == kSkerryMarks) glColor4f(0, 0, 0, 0.2f);
    else glColor4f(0, 0, 0, 1);
    drawModel(model);
}

void Painter::spark(const SkerrySpark& s) const {
    glLineWidth((j() + 2) * lineScale);
    // Three separate statements keep the draws in the fixed order blue, green, red.
    const float blue = static_cast<float>(skerryDraw(1000)) * 0.0005f + 0.5f;
    const float green = static_cast<float>(skerryDraw(1000)) * 0.0005f + 0.5f;
    const float red = static_cast<float>(skerryDraw(1000)) * 0.0005f + 0.5f;
    glColor4f(red, green, blue, scene == kSkerryMarks ? 0.1f : 0.5f);
    // This translation has no push or pop around it, so in the ring scene it stays in place for
    // everything drawn after it.
    if (scene == kSkerryRingScene) jitterTranslate();
    glBegin(GL_LINES);
    glVertex3f(s.x0, s.y0, s.z0);
    glVertex3f(s.x1, s.y1, s.z1);
    glEnd();
}

void Painter::text(const SkerryFloatingText& t) const {
    glLineWidth((t.big ? 3 : 1) * lineScale);
    // Fades over 40 ages: age 0 gives 1, and age 20 gives 0.5.
    const float fade = static_cast<float>(40 - t.age) / 40;
    if (scene == kSkerryRingScene) glColor4f(1, 0.3f, 0, fade);
    else glColor4f(1, 1, 1, 0.5f * fade);
    glPushMatrix();
    const float jx = j(), jy = j();
    glTranslatef(t.x + jx, t.y + jy, 0);
    drawText(t.text, t.big ? 3 : 1, 1, false);
    glPopMatrix();
}

void Painter::gridCube(const SkerryGridCube& c) const {
    glPushMatrix();
    glTranslatef(c.x, c.y, c.z);
    if (scene == kSkerryRingScene) {
        // In the ring scene both position and colour are jittered; the position moves by 4 times
        // each jitter value.
        const float a = 4 * j(), b = 4 * j(), d = 4 * j();
        glTranslatef(a, b, d);
        const float jr = j(), jg = j(), jb = j(), ja = j();
        glColor4f(c.r + 0.5f * jr, c.g + 0.5f * jg, c.b + 0.5f * jb, 0.1f + 0.1f * ja);
    } else {
        glColor4f(c.r, c.g, c.b, scene == kSkerryMarks ? 0.8f : 0.07f);
    }
    glScalef(4, 4, 4);
    drawModel(kCubeModel);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // The edges use a lighter colour, c / 3 + 0.65, so a channel of 0.3 becomes 0.75. They are
    // opaque in the marks scene and faint in every other scene.
    glColor4f(c.r / 3 + 0.65f, c.g / 3 + 0.65f, c.b / 3 + 0.65f, scene == kSkerryMarks ? 1.0f : 0.1f);
    drawModel(kCubeModel);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glPopMatrix();
}

void Painter::sphere(const SkerrySphere& s) const {
    glPushMatrix();
    glTranslatef(s.x, s.y, 0);
    // GL_RESCALE_NORMAL keeps normals at unit length under the uniform scale, so lighting stays
    // correct whatever the sphere's size.
    glEnable(GL_RESCALE_NORMAL);
    glScalef(s.size, s.size, s.size);
    // Special spheres are unlit, in palette colour, and jittered, and lighting is turned back on
    // afterwards. In the marks scene spheres get a palette colour at alpha 0.2. Every other sphere
    // uses a material.
    if (s.special) {
        lighting(false);
        palette(s.colour, 1);
        jitterTranslate();
        drawModel(kSphereModel);
        lighting(true);
    } else if (scene == kSkerryMarks) {
        palette(s.colour, 0.2f);
        drawModel(kSphereModel);
    } else {
        setMaterial(s.colour);
        drawModel(kSphereModel);
    }
    // The highlight appears within 2 * size of the cursor; for size 3 that is within 6 units. It
    // is a shell 1.1 times larger in the next colour, drawn with flipped winding.
    if (style.sphereHighlight && distance2(s.x, s.y, w.cursorX, w.cursorY) <= 4 * s.size * s.size) {
        glScalef(1.1f, 1.1f, 1.1f);
        setMaterial((s.colour + 1) % 7);
        glFrontFace(GL_CW);
        drawModel(kSphereModel);
        glFrontFace(GL_CCW);
    }
    glDisable(GL_RESCALE_NORMAL);
    glPopMatrix();
}

void Painter::cubeMarks() const {
    if (scene == kSkerryCatch) glLineWidth(5 * lineScale);
    glBegin(GL_LINES);
    uint32_t m = 1;
    for (const Vec3& mark : w.cubeMarks) {
        // Mark m pulses with period 2000 / m ticks. t rises from 0 to 1000 and falls back; with
        // tickCount 99 and m 3, u and t are both 300, giving an alpha of 0.14 outside the catch
        // scene.
        const uint32_t u = ((w.tickCount + 1) * m) % 2000;
        const float t = static_cast<float>(u < 1000 ? u : std::min<uint32_t>(2000 - u, 1000));
        if (scene == kSkerryCatch) glColor4f(0.9f, 0.8f, 0.7f, 0.2f + 0.3f * t / 1000);
        else glColor4f(1, 1, 1, 0.08f + 0.2f * t / 1000);
        glVertex3f(0, 0, -5);
        glVertex3f(mark.x, mark.y, mark.z);
        ++m;
    }
    glEnd();
}

void Painter::cursorParticle(const SkerryCursorParticle& p) const {
    glPushMatrix();
    glTranslatef(p.x, p.y, p.z);
    glScalef(0.5f, 0.5f, 0.5f);
    // Alpha falls from 0.3 at age 0 to 0 at age 50; age 25 gives 0.15.
    palette(p.colour, (1 - static_cast<float>(p.age) / 50) * 0.3f);
    drawModel(kMouseModel);
    glPopMatrix();
}

void Painter::ring(const SkerryRing& r) const {
    glPushMatrix();
    glTranslatef(r.x, r.y, 2);
    glColor4f(1, 1, 1, 1);
    // The animation advances one frame every 4 ticks. armed takes precedence over calm, and an
    // idle persistent ring is drawn with a half size of 5 instead of 2.
    const int32_t frame = r.ticks / 4;
    if (r.armed) textureFrame(kWaitSet, 3, frame);
    else if (r.calm) textureFrame(kWandSet, 3, frame);
    else textureFrame(kIdleSet, r.persistent ? 5.0f : 2.0f, frame);
    glPopMatrix();
}

void Painter::cursor() const {
    glPushMatrix();
    glTranslatef(w.cursorX, w.cursorY, 3);
    // Depth testing is off so the cursor shows over everything. The style decides whether it is
    // turned back on afterwards.
    glDisable(GL_DEPTH_TEST);
    tint(1.0f);
    drawModel(kMouseModel);
    tint(0.4f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    drawModel(kMouseModel);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (style.depthTestAfterCursor) glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}

}  // namespace

void setSkerryTintColour(const SkerryWorld& world, float factor) {
    const auto& t = world.tint;
    // A factor of 0 or more scales the tint. A negative factor gives 1 + t * factor: tint (0.2,
    // 0.5, 1) with factor -1 gives (0.8, 0.5, 0).
    if (factor >= 0) glColor4f(t[0] * factor, t[1] * factor, t[2] * factor, 1);
    else glColor4f(1 + t[0] * factor, 1 + t[1] * factor, 1 + t[2] * factor, 1);
}

void paintSkerryWorld(const SkerryWorld& world, const SkerryPaintStyle& style, bool multisample) {
    Painter(world, style, multisample).paint();
}

void buildDartModel() {
    // The tip is at (-2, 0, 0) and the back is a hexagon in the plane x 1. The underside is not
    // drawn.
    const Vec3 f1[] = {{-2, 0, 0}, {1, 0.5f, 0.2f}, {1, -0.5f, 0.2f}};
    const Vec3 f2[] = {{-2, 0, 0}, {1, -0.5f, 0.2f}, {1, -1, 0}};
    const Vec3 f3[] = {{-2, 0, 0}, {1, 1, 0}, {1, 0.5f, 0.2f}};
    const Vec3 f4[] = {{1, 0.5f, -0.2f}, {1, -0.5f, -0.2f}, {1, -1, 0},
                       {1, -0.5f, 0.2f}, {1, 0.5f, 0.2f},   {1, 1, 0}};
    polygon(f1, 3, {0, 0, 1});
    polygon(f2, 3, {-1, 1, 1});
    polygon(f3, 3, {1, 1, 1});
    polygon(f4, 6, {0, 1, 0});
}

void buildSlabModel() {
    struct Face {
        Vec3 normal;
        int n;
        Vec3 v[4];
    };
    // The slab's top sits at z 0.4 with sloped edges down to z 0. A raised block covers part of
    // the top, and a small pyramid stands near one corner. Normals need not be unit length.
    static const Face faces[] = {
        {{0, 0, 1}, 4, {{-1.8f, -2.8f, 0.4f}, {-1.8f, 2.8f, 0.4f}, {1.8f, 2.8f, 0.4f}, {1.8f, -2.8f, 0.4f}}},
        {{-4, 0, 1}, 4, {{-1.9f, -2.9f, 0}, {-1.9f, 2.9f, 0}, {-1.8f, 2.8f, 0.4f}, {-1.8f, -2.8f, 0.4f}}},
        {{4, 0, 1}, 4, {{1.9f, 2.9f, 0}, {1.9f, -2.9f, 0}, {1.8f, -2.8f, 0.4f}, {1.8f, 2.8f, 0.4f}}},
        {{0, -4, 1}, 4, {{1.9f, -2.9f, 0}, {-1.9f, -2.9f, 0}, {-1.8f, -2.8f, 0.4f}, {1.8f, -2.8f, 0.4f}}},
        {{0, 4, 1}, 4, {{-1.9f, 2.9f, 0}, {1.9f, 2.9f, 0}, {1.8f, 2.8f, 0.4f}, {-1.8f, 2.8f, 0.4f}}},
        {{0.6f, 0, 6}, 4, {{-1.5f, -2.5f, 0.8f}, {-1.5f, 0.5f, 0.8f}, {0.5f, 0.5f, 0.6f}, {0.5f, -2.5f, 0.6f}}},
        {{-1, 0, 0}, 4, {{-1.5f, -2.5f, 0.4f}, {-1.5f, 0.5f, 0.4f}, {-1.5f, 0.5f, 0.8f}, {-1.5f, -2.5f, 0.8f}}},
        {{1, 0, 0}, 4, {{0.5f, 0.5f, 0.4f}, {0.5f, -2.5f, 0.4f}, {0.5f, -2.5f, 0.6f}, {0.5f, 0.5f, 0.6f}}},
        {{0, -1, 0}, 4, {{0.5f, -2.5f, 0.4f}, {-1.5f, -2.5f, 0.4f}, {-1.5f, -2.5f, 0.8f}, {0.5f, -2.5f, 0.6f}}},
        {{0, 1, 0}, 4, {{-1.5f, 0.5f, 0.4f}, {0.5f, 0.5f, 0.4f}, {0.5f, 0.5f, 0.6f}, {-1.5f, 0.5f, 0.8f}}},
        {{-1, 0, 1}, 3, {{1.25f, -2.75f, 0.1f}, {1.25f, -2.25f, 0.1f}, {1.5f, -2.5f, 1.5f}}},
        {{0, 1, 1}, 3, {{1.25f, -2.25f, 0.1f}, {1.75f, -2.25f, 0.1f}, {1.5f, -2.5f, 1.5f}}},
        {{1, 0, 1}, 3, {{1.75f, -2.25f, 0.1f}, {1.75f, -2.75f, 0.1f}, {1.5f, -2.5f, 1.5f}}},
        {{0, -1, 1}, 3, {{1.75f, -2.75f, 0.1f}, {1.25f, -2.75f, 0.1f}, {1.5f, -2.5f, 1.5f}}},
    };
    // n tells how many of the four vertex slots each face uses; the triangles leave the fourth
    // unused.
    for (const Face& f : faces) polygon(f.v, f.n, f.normal);
}
