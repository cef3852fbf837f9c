/*
 * Draws each frame through the player's eye. The room is drawn with depth off so it lies behind
 * everything. Blocks and boxes follow with depth on, then the panel in pixel projection. Every
 * colour but the dial's start mark goes through setColour and filterColour. drawRadar also writes
 * each box's visible and lastSeen, which ScorchpileBox::update reads to fade radarAlpha.
 */
#include "games/scorchpile/scorchpile_draw.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdio>

#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"
#include "games/scorchpile/scorchpile.h"
#include "games/scorchpile/scorchpile_box.h"

namespace scorchpile {

PanelScale panelScale(float height) {
    // A height of zero or less counts as 1.
    const float h = height > 0 ? height : 1;
    const float radius = 66560 / h;
    const float perUnit = 2560 / h;
    // Example: a height of 1024 gives radius 65, 2.5 pixels per unit, reach (65 - 2) / 2.5 = 25.2
    // units, and dial 35.
    return {radius, perUnit, (radius - 2) / perUnit, 35840 / h};
}

std::string boxLabel(const ScorchpileBox& box) {
    char text[16];
    // Example: a red box of value 3 reads "30", a blue one reads "-3".
    std::snprintf(text, sizeof text, "%d", box.red ? 10 * box.value : -box.value);
    return text;
}

float radarTurn(float heading) {
    const Vec2 direction{std::sin(heading), std::cos(heading)};
    return 270 - angleOf2(direction) * 180 / kPi;
}

void Scorchpile::setColour(float r, float g, float b, float a) {
    const Colour c = filterColour(hurtTimer, collectTimer, {r, g, b, a});
    glColor4f(c.r, c.g, c.b, c.a);
}

void Scorchpile::applyCamera() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90, aspectRatio, 0.003, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const Vec3 eye = camera.position;
    const Vec3 centre = eye + camera.direction;
    gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, camera.up.x, camera.up.y,
              camera.up.z);
    // Labels use billboardMatrix, so it must be set before the boxes draw.
    computeBillboardMatrix(camera.direction, camera.up, billboardMatrix);
}

namespace {

struct FaceColours {
    // A fixed shade per side, darkest on +y. Only the top differs in hue.
    float minusY[3], minusX[3], plusX[3], plusY[3], top[3];
};
const FaceColours kRedBox{{1, 0.2f, 0.3f}, {0.8f, 0.16f, 0.24f}, {0.6f, 0.12f, 0.18f},
                          {0.4f, 0.08f, 0.12f}, {1, 0.1f, 0.2f}};
const FaceColours kBlueBox{{0.1f, 0.4f, 1}, {0.08f, 0.32f, 0.8f}, {0.06f, 0.24f, 0.6f},
                           {0.04f, 0.16f, 0.4f}, {0, 0.3f, 1}};
const FaceColours kDyingBox{{0.8f, 0.2f, 0.3f}, {0.6f, 0.16f, 0.24f}, {0.4f, 0.12f, 0.18f},
                            {0.2f, 0.08f, 0.12f}, {0.8f, 0.1f, 0.2f}};

// Emits four vertices only, so the caller must be inside glBegin(GL_QUADS).
void quad(float x0, float y0, float z0, float x1, float y1, float z1, float x2, float y2,
          float z2, float x3, float y3, float z3) {
    glVertex3f(x0, y0, z0);
    glVertex3f(x1, y1, z1);
    glVertex3f(x2, y2, z2);
    glVertex3f(x3, y3, z3);
}

// A disc of 24 segments, counter-clockwise on the screen.
void disc(float radius) {
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(0, 0);
    for (int i = 0; i <= 24; ++i) {
        const float a = static_cast<float>(i) * kTwoPi / 24;
        glVertex2f(radius * std::cos(a), radius * std::sin(a));
    }
    glEnd();
}

// A closed outline of `points` vertices. No centre vertex, unlike disc.
void loop(float radius, int points) {
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < points; ++i) {
        const float a = static_cast<float>(i) * kTwoPi / static_cast<float>(points);
        glVertex2f(radius * std::cos(a), radius * std::sin(a));
    }
    glEnd();
}

}  // namespace

void drawBlocks(Scorchpile& game) {
    glBegin(GL_QUADS);
    for (int bx = 0; bx < kBlocks; ++bx) {
        for (int by = 0; by < kBlocks; ++by) {
            const int h = blockHeight(bx, by);
            if (h == 0) continue;
            // Blocks are 4 units square on a grid starting at -48, and each height step adds 4
            // units.
            const float x0 = 4.0f * bx - 48, x1 = x0 + 4, y0 = 4.0f * by - 48, y1 = y0 + 4;
            const float zh = 4.0f * h;
            // Outside the map there is no face, and zl is left untouched.
            auto lower = [&](int nx, int ny, float& zl) {
                if (nx < 0 || ny < 0 || nx >= kBlocks || ny >= kBlocks) return false;
                const int n = blockHeight(nx, ny);
                zl = 4.0f * n;
                return n < h;
            };
            float zl = 0;
            // The face spans from the neighbour's top to this block's top. Block tops are never
            // drawn.
            if (lower(bx, by - 1, zl)) {
                game.setColour(0.5f, 0.5f, 0.5f, 1);
                quad(x0, y0, zl, x1, y0, zl, x1, y0, zh, x0, y0, zh);
            }
            if (lower(bx - 1, by, zl)) {
                game.setColour(0.4f, 0.4f, 0.4f, 1);
                quad(x0, y1, zl, x0, y0, zl, x0, y0, zh, x0, y1, zh);
            }
            if (lower(bx + 1, by, zl)) {
                game.setColour(0.3f, 0.3f, 0.3f, 1);
                quad(x1, y0, zl, x1, y1, zl, x1, y1, zh, x1, y0, zh);
            }
            if (lower(bx, by + 1, zl)) {
                game.setColour(0.2f, 0.2f, 0.2f, 1);
                quad(x1, y1, zl, x0, y1, zl, x0, y1, zh, x1, y1, zh);
            }
        }
    }
    glEnd();
}

void drawRoom(Scorchpile& game) {
    game.setColour(0.1f, 0.1f, 0.1f, 1);
    glBegin(GL_QUADS);
    // Floor, four walls and ceiling span -48..48, with the ceiling at 32.
    quad(-48, -48, 0, 48, -48, 0, 48, 48, 0, -48, 48, 0);
    const Colour wall = wallLight(game.tickCount);
    game.setColour(wall.r, wall.g, wall.b, wall.a);
    quad(-48, -48, 0, -48, 48, 0, -48, 48, 32, -48, -48, 32);
    quad(48, 48, 0, 48, -48, 0, 48, -48, 32, 48, 48, 32);
    quad(48, -48, 0, -48, -48, 0, -48, -48, 32, 48, -48, 32);
    quad(-48, 48, 0, 48, 48, 0, 48, 48, 32, -48, 48, 32);
    quad(-48, -48, 32, -48, 48, 32, 48, 48, 32, 48, -48, 32);
    glEnd();
}

namespace {

void drawRadar(Scorchpile& game, const PanelScale& s) {
    const Vec2 player = game.playerPosition();
    glPushMatrix();
    // The radar centre sits at mid-screen, its radius plus 5 pixels from the origin edge.
    glTranslatef(screenWidth / 2, s.radarRadius + 5, 0);
    glRotatef(radarTurn(game.heading), 0, 0, 1);
    game.setColour(0, 0, 0, 1);
    disc(s.radarRadius);
    glPointSize(5);
    glLineWidth(lineScale);
    game.setColour(1, 1, 1, 1);
    glBegin(GL_POINTS);
    glVertex2f(0, 0);
    glEnd();

    // Needed before the inFov tests below.
    game.computeFov();
    const uint32_t u0 = game.tickCount % 50;
    // A triangle wave with a 50-tick period: u0 of 10 or 40 both give 0.4.
    const float pulse = static_cast<float>(u0 >= 25 ? 50 - u0 : u0) / 25;
    for (auto& box : game.boxes) {
        const Vec2 offset = box->position - player;
        box->visible = length2(offset) < s.radarReach && game.inFov(box->cell());
        if (box->visible) box->lastSeen = box->position;
        // An unseen box's marker stays where it was last seen while radarAlpha fades it.
        const Vec2 at = (box->lastSeen - player) * s.pixelsPerUnit;
        if (box->radarAlpha > 0) {
            if (box->dying) {
                game.setColour(0.3f, 0, 0, box->radarAlpha);
            } else if (box->red) {
                game.setColour(1, 0, 0, box->radarAlpha);
            } else {
                game.setColour(0, 0, 1, box->radarAlpha);
            }
            glBegin(GL_POINTS);
            glVertex2f(at.x, at.y);
            glEnd();
            // Dying boxes have red cleared, so they get a red ring here.
            if (!box->red && box->alert > 0) {
                const float alpha = box->radarAlpha * pulse;
                if (box->dying) {
                    game.setColour(1, 0, 0, alpha);
                } else {
                    game.setColour(0, 0, 1, alpha);
                }
                glPushMatrix();
                glTranslatef(at.x, at.y, 0);
                loop(5, 12);
                glPopMatrix();
            }
        }
        // A dying box has red false, so this test keeps its trail red.
        const bool blue = !box->red && !box->dying;
        const float r = blue ? 0.1f : 1, g = blue ? 0.4f : 0.2f, b = blue ? 1 : 0.3f;
        const float fade = box->radarAlpha * 0.5f + 0.3f;
        float a = 0.5f;
        glBegin(GL_LINES);
        // Alpha drops 0.0125 per segment: 40 points make 39 segments, ending near 0.0125.
        for (size_t i = 0; i + 1 < box->trail.size(); ++i, a -= 0.0125f) {
            const Vec2 newer = box->trail[i] - player;
            const Vec2 older = box->trail[i + 1] - player;
            // Segments whose older end is beyond reach or out of sight are skipped.
            if (length2(older) >= s.radarReach || !game.inFov(cellAt(box->trail[i + 1]))) continue;
            game.setColour(r, g, b, fade * a);
            glVertex2f(newer.x * s.pixelsPerUnit, newer.y * s.pixelsPerUnit);
            game.setColour(r, g, b, fade * (a - 0.0125f));
            glVertex2f(older.x * s.pixelsPerUnit, older.y * s.pixelsPerUnit);
        }
        glEnd();
    }
    game.setColour(1, 1, 1, 1);
    glLineWidth(lineScale);
    loop(s.radarRadius, 24);
    glPopMatrix();
}

void drawDial(Scorchpile& game, const PanelScale& s) {
    const float r = s.dialRadius;
    glPushMatrix();
    glTranslatef(screenWidth - r - 5, r + 5, 0);
    game.setColour(0, 0, 0, 1);
    disc(r);
    game.setColour(1, 1, 1, 1);
    glLineWidth(2 * lineScale);
    loop(r, 24);
    glLineWidth(lineScale);
    // A full turn per 12000 ticks, clockwise from up. Tick 3000 points right.
    const float t = static_cast<float>(game.tickCount) * kTwoPi / kGameTicks;
    glBegin(GL_LINES);
    glVertex2f(0, 0);
    glVertex2f(r * std::sin(t), r * std::cos(t));
    glEnd();
    // The mark of the start stays as it is under the filter.
    glColor4f(1, 1, 1, 0.3f);
    glBegin(GL_LINES);
    glVertex2f(0, 0);
    glVertex2f(0, r);
    glEnd();
    glPopMatrix();
}

void drawPanel(Scorchpile& game) {
    // Depth 40 matches orthoDepth in the profile. Depth is off so the panel covers the world.
    setPixelProjection(40);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);

    char text[32];
    std::snprintf(text, sizeof text, "Score: %d", game.score);
    game.setColour(1, 1, 1, 1);
    glPushMatrix();
    glTranslatef(5, 10, 0);
    drawText(text, 20, 1, false);
    glPopMatrix();

    const PanelScale s = panelScale(screenHeight);
    drawRadar(game, s);
    drawDial(game, s);
}

}  // namespace

void drawShadedCube(Scorchpile& game, bool red, bool dying) {
    const FaceColours& c = dying ? kDyingBox : red ? kRedBox : kBlueBox;
    // The model is centred on its base: about 0.2 units from centre to side, 1.6 units high, with
    // no bottom face.
    const float h = 0.40375f * 0.5f, top = 1.6f;
    auto colour = [&game](const float* rgb) { game.setColour(rgb[0], rgb[1], rgb[2], 1); };
    glBegin(GL_QUADS);
    colour(c.minusY);
    quad(-h, -h, 0, h, -h, 0, h, -h, top, -h, -h, top);
    colour(c.minusX);
    quad(-h, h, 0, -h, -h, 0, -h, -h, top, -h, h, top);
    colour(c.plusX);
    quad(h, -h, 0, h, h, 0, h, h, top, h, -h, top);
    colour(c.plusY);
    quad(h, h, 0, -h, h, 0, -h, h, top, h, h, top);
    colour(c.top);
    quad(-h, -h, top, h, -h, top, h, h, top, -h, h, top);
    glEnd();
}

void ScorchpileBox::draw(Scorchpile& game) {
    glPushMatrix();
    glTranslatef(position.x, position.y, 0);
    const float k = dying ? 0.08f : 0.02f;
    // pulse grows 0.02 a tick, about 314 ticks a wobble. A dying box grows 0.1 a tick at four
    // times the swell.
    const float wobble = 1 + k * std::sin(pulse);
    glPushMatrix();
    glScalef(wobble, wobble, 1);
    drawShadedCube(game, red, dying);
    glPopMatrix();
    if (!dying) {
        if (red) {
            game.setColour(1, 0, 0, 1);
        } else {
            game.setColour(0, 0, 1, 1);
        }
        // The label hangs 0.1 above the top. The billboard matrix turns it to face the camera.
        glTranslatef(0, 0, 1.7f);
        glMultMatrixf(billboardMatrix);
        drawText(boxLabel(*this).c_str(), 0.3f, 2, true);
    }
    glPopMatrix();

    // The trail is drawn after the pop, in world coordinates, just above the floor.
    const bool blue = !red && !dying;
    const float r = blue ? 0.1f : 1, g = blue ? 0.4f : 0.2f, b = blue ? 1 : 0.3f;
    glLineWidth(2 * lineScale);
    glBegin(GL_LINE_STRIP);
    float a = 0.5f;
    game.setColour(r, g, b, a);
    glVertex3f(position.x, position.y, 0.025f);
    for (const Vec2& p : trail) {
        a -= 0.0125f;
        game.setColour(r, g, b, a);
        glVertex3f(p.x, p.y, 0.025f);
    }
    glEnd();
    glLineWidth(lineScale);
}

void Scorchpile::draw() {
    setMultisampling(true);
    // With depth writes off, the room leaves the depth buffer free, so blocks and boxes draw over
    // it.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    applyCamera();
    drawRoom(*this);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    drawBlocks(*this);
    for (auto& box : boxes) box->draw(*this);
    drawPanel(*this);
    glDepthMask(GL_TRUE);
    setMultisampling(false);
}

}  // namespace scorchpile
