// The board as faint, trembling line art on the trail: region borders, one glyph per
// neuron of the discovered regions, the region names, the player, signals and sparks; in
// an interlude only the level's sentence and, at the last level, the stars.
#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"
#include "games/lanterndrone/drone_draw.h"
#include "games/lanterndrone/wobble.h"
#include "games/lanterndrone/drone_sound.h"
#include "games/lanterndrone/lantern_drone.h"

namespace lanterndrone {

namespace {

constexpr float B = static_cast<float>(kBeatFrames);

using Segment = GlyphLine;

struct Glyph {
    const Segment* segments;
    int count;
};

// Neuron glyphs about the cell's centre; the turning and mirror neurons show their bit.
const Segment kArrowLeftGlyph[] = {{0.2f, -0.2f, -0.2f, 0}, {-0.2f, 0, 0.2f, 0.2f}, {0.2f, 0.2f, 0.2f, -0.2f}};
const Segment kArrowRightGlyph[] = {{-0.2f, -0.2f, 0.2f, 0}, {0.2f, 0, -0.2f, 0.2f}, {-0.2f, 0.2f, -0.2f, -0.2f}};
const Segment kArrowUpGlyph[] = {{-0.2f, -0.2f, 0, 0.2f}, {0, 0.2f, 0.2f, -0.2f}, {0.2f, -0.2f, -0.2f, -0.2f}};
const Segment kArrowDownGlyph[] = {{-0.2f, 0.2f, 0, -0.2f}, {0, -0.2f, 0.2f, 0.2f}, {0.2f, 0.2f, -0.2f, 0.2f}};
const Segment kRelayLeftGlyph[] = {{-0.1f, -0.3f, -0.4f, 0}, {-0.4f, 0, 0.4f, 0}, {-0.1f, 0.3f, -0.4f, 0}};
const Segment kRelayRightGlyph[] = {{0.1f, -0.3f, 0.4f, 0}, {0.4f, 0, -0.4f, 0}, {0.1f, 0.3f, 0.4f, 0}};
const Segment kRelayUpGlyph[] = {{-0.3f, 0.1f, 0, 0.4f}, {0, 0.4f, 0, -0.4f}, {0.3f, 0.1f, 0, 0.4f}};
const Segment kRelayDownGlyph[] = {{-0.3f, -0.1f, 0, -0.4f}, {0, -0.4f, 0, 0.4f}, {0.3f, -0.1f, 0, -0.4f}};
const Segment kSpiralOff[] = {{-0.5f, -0.5f, 0.4f, -0.4f}, {0.4f, -0.4f, 0.3f, 0.3f}, {0.3f, 0.3f, -0.2f, 0.2f},
                              {-0.2f, 0.2f, -0.1f, -0.1f}, {-0.1f, -0.1f, 0.1f, 0}};
const Segment kSpiralOn[] = {{-0.5f, -0.5f, -0.4f, 0.4f}, {-0.4f, 0.4f, 0.3f, 0.3f}, {0.3f, 0.3f, 0.2f, -0.2f},
                             {0.2f, -0.2f, -0.1f, -0.1f}, {-0.1f, -0.1f, 0, 0.1f}};
const Segment kMirrorOff[] = {{0.5f, -0.5f, -0.5f, 0.5f}};
const Segment kMirrorOn[] = {{-0.5f, -0.5f, 0.5f, 0.5f}};
const Segment kCrossGlyph[] = {{-0.4f, 0, 0.4f, 0},       {0, -0.4f, 0, 0.4f},       {-0.4f, 0, -0.3f, -0.1f},
                               {-0.4f, 0, -0.3f, 0.1f},   {0.4f, 0, 0.3f, -0.1f},    {0.4f, 0, 0.3f, 0.1f},
                               {0, -0.4f, -0.1f, -0.3f},  {0, -0.4f, 0.1f, -0.3f},   {0, 0.4f, -0.1f, 0.3f},
                               {0, 0.4f, 0.1f, 0.3f}};
const Segment kXGlyph[] = {{-0.4f, -0.4f, 0.4f, 0.4f}, {-0.4f, 0.4f, 0.4f, -0.4f}};

template <size_t N>
constexpr Glyph glyph(const Segment (&s)[N]) {
    return {s, static_cast<int>(N)};
}

Glyph glyphOf(const Neuron& n) {
    switch (n.kind) {
        case kArrowLeft: return glyph(kArrowLeftGlyph);
        case kArrowRight: return glyph(kArrowRightGlyph);
        case kArrowUp: return glyph(kArrowUpGlyph);
        case kArrowDown: return glyph(kArrowDownGlyph);
        case kRelayLeft: return glyph(kRelayLeftGlyph);
        case kRelayRight: return glyph(kRelayRightGlyph);
        case kRelayUp: return glyph(kRelayUpGlyph);
        case kRelayDown: return glyph(kRelayDownGlyph);
        case kTurn: return n.on ? glyph(kSpiralOn) : glyph(kSpiralOff);
        case kMirror: return n.on ? glyph(kMirrorOn) : glyph(kMirrorOff);
        case kStraight: return glyph(kCrossGlyph);
        case kTriangle: return glyph(kXGlyph);
        default: return {nullptr, 0};
    }
}

// Two ends to a segment, for the glyph with the most segments.
constexpr int kMostGlyphVertices = 2 * static_cast<int>(std::max(
    {std::size(kArrowLeftGlyph), std::size(kArrowRightGlyph), std::size(kArrowUpGlyph), std::size(kArrowDownGlyph),
     std::size(kRelayLeftGlyph), std::size(kRelayRightGlyph), std::size(kRelayUpGlyph), std::size(kRelayDownGlyph),
     std::size(kSpiralOff), std::size(kSpiralOn), std::size(kMirrorOff), std::size(kMirrorOn),
     std::size(kCrossGlyph), std::size(kXGlyph)}));

// A glyph's vertices, each shaken as wobblyVertex shakes it, kept to be drawn later.
using GlyphVertices = std::array<std::array<float, 2>, kMostGlyphVertices>;

void wobbleGlyph(Glyph g, GlyphVertices& out) {
    for (int i = 0; i < g.count; ++i) {
        const Segment& s = g.segments[i];
        const Wobble a = drawWobble();
        out[static_cast<size_t>(2 * i)] = {s.x1 + a.dx, s.y1 + a.dy};
        const Wobble b = drawWobble();
        out[static_cast<size_t>(2 * i + 1)] = {s.x2 + b.dx, s.y2 + b.dy};
    }
}

// One neuron's glyph as a frame draws it: its place, colour and width and its shaken
// vertices, and the same again for its glow.
struct CellStroke {
    Glyph glyph{nullptr, 0};
    BoardPlacement placement{0, 0, 0, 0, 0};
    float width = 1;
    std::array<float, 4> colour{};
    GlyphVertices thin{};
    bool glows = false;
    std::array<float, 4> glowColour{};
    GlyphVertices glow{};
};

// Kept from frame to frame, so that drawing the board allocates nothing once it has been
// drawn.
std::vector<CellStroke>& cellStrokes() {
    static std::vector<CellStroke> strokes;
    return strokes;
}

// A glyph's lines placed on the board, inside a batch of lines.
void emitStroke(const CellStroke& c, const std::array<float, 4>& colour, const GlyphVertices& vertices) {
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
    for (int i = 0; i < 2 * c.glyph.count; ++i) {
        float x, y;
        c.placement.place(vertices[static_cast<size_t>(i)][0], vertices[static_cast<size_t>(i)][1], x, y);
        glVertex2f(x, y);
    }
}

// A rising and falling ramp over `period` frames of the game clock: 0 at the start of each
// period, half the period at its middle.
float triangleWave(uint32_t clock, uint32_t period) {
    const uint32_t t = clock % period;
    return static_cast<float>(t < period / 2 ? t : period - t);
}

// A closed loop through n corners at angle + k 2 pi / n, measured from the y axis.
void cornerLoop(float x, float y, float angle, float radius, int n) {
    glBegin(GL_LINE_LOOP);
    for (int k = 0; k < n; ++k) {
        const float a = angle + static_cast<float>(k) * kTwoPi / static_cast<float>(n);
        wobblyVertex(x + std::sin(a) * radius, y + std::cos(a) * radius);
    }
    glEnd();
}

// Which borders a cell's side gets.
enum class Border { None, Outline, Stippled };

struct BorderSide {
    Border kind;
    float x1, y1, x2, y2;  // already wobbled
};

// The sides of one frame's borders, kept from frame to frame so that drawing the board
// allocates nothing once it has been drawn.
std::vector<BorderSide>& borderSides() {
    static std::vector<BorderSide> sides;
    return sides;
}

}  // namespace

std::vector<GlyphLine> neuronGlyph(int32_t kind, bool on) {
    Neuron n;
    n.kind = kind;
    n.on = on;
    const Glyph g = glyphOf(n);
    return {g.segments, g.segments + g.count};
}

const float kPlayerFigure[7][2] = {{-0.2f, -0.3f}, {-0.1f, -0.3f}, {-0.3f, 0.1f}, {0, 0.3f},
                                   {0.3f, 0.1f},   {0.1f, -0.3f},  {0.2f, -0.3f}};

BoardPlacement::BoardPlacement(float x, float y, float jitterX, float jitterY, float degrees)
    : x_(x + jitterX), y_(y + jitterY) {
    const float angle = degrees * (kPi / 180);
    cosine_ = std::cos(angle);
    sine_ = std::sin(angle);
}

void prepareDroneGlState() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void drawDroneParticle(const DroneParticle& p) {
    switch (p.type) {
        case kArrivalRing:
            glColor4f(1, 0.5f, 0.5f, p.life * 0.085f);
            glLineWidth(lineScale);
            cornerLoop(p.x, p.y, p.angle, p.size, 5);
            break;
        case kPickupSpark:
            glColor4f(0.7f, 1, 0.6f, p.life * 0.068f);
            glPointSize(4 * lineScale);
            glBegin(GL_POINTS);
            wobblyVertex(p.x, p.y);
            glEnd();
            break;
        case kTriangleBurst:
            // Source and not destination: a white stroke inverts whatever lies beneath it.
            glEnable(GL_COLOR_LOGIC_OP);
            glLogicOp(GL_AND_REVERSE);
            glLineWidth(10 * lineScale);
            glColor4f(1, 1, 1, 1);
            cornerLoop(p.x, p.y, p.angle, p.size, 3);
            glDisable(GL_COLOR_LOGIC_OP);
            break;
        case kDeathDigit: {
            glColor4f(1, 0.1f, 0.1f, 0.085f);
            char digit[16];
            std::snprintf(digit, sizeof digit, "%d", p.digit);
            glPushMatrix();
            glTranslatef(p.x, p.y, 0);
            drawText(digit, 0.4f, 1.0f, true);
            glPopMatrix();
            break;
        }
        case kBlockedFlash:
            glColor4f(1, 0.6f, 0.8f, p.life * 0.085f);
            cornerLoop(p.x, p.y, p.angle, 0.1f, 3);
            break;
        default:
            break;
    }
}

void drawDroneStar(const DroneStar& star) {
    const float s = static_cast<float>(star.countdown) / 120.0f;
    glColor4f(0.7f, 0.6f, 1, 0.0306f);
    glBegin(GL_QUADS);
    wobblyVertex(star.x - 0.4f * s, star.y - 0.1f * s);
    wobblyVertex(star.x + 0.4f * s, star.y - 0.1f * s);
    wobblyVertex(star.x + 0.4f * s, star.y + 0.1f * s);
    wobblyVertex(star.x - 0.4f * s, star.y + 0.1f * s);
    glEnd();
}

void LanternDrone::draw() {
    setWobbleStep(wobbleStepFor(level()));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    setPixelProjection(40);
    glScalef(screenWidth / kColumns, screenHeight / kRows, 1);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);

    if (interludeActive.load() != 0) {
        glPushMatrix();
        glColor4f(1, 0.8f, 0.9f, 0.085f);
        glTranslatef(15, 10, 0);
        drawText(levelSentences[std::min(level(), kFinalLevel)], 2.0f, 1.0f, true);
        glPopMatrix();
        if (level() >= kFinalLevel) {
            for (int i = 0; i < starCount && i < kStarCount; ++i) drawDroneStar(stars[static_cast<size_t>(i)]);
        }
        return;
    }
    drawBoard();
}

void LanternDrone::drawBoard() const {
    drawBorders();
    drawCells();
    drawRegionNames();
    drawPlayer();
    drawSignals();
    drawParticles();
    drawHint();
}

// Wobbled in board order and drawn in two passes, outline then stipple.
void LanternDrone::drawBorders() const {
    std::vector<BorderSide>& sides = borderSides();
    sides.clear();
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const Neuron& n = neuron(col, row);
            if (n.region == kRegionOutside) continue;
            const float x0 = static_cast<float>(col), y0 = static_cast<float>(row);
            struct {
                int dc, dr;
                float ax, ay, bx, by;
            } const across[4] = {
                {0, -1, x0, y0, x0 + 1, y0},          // bottom
                {-1, 0, x0, y0 + 1, x0, y0},          // left
                {0, 1, x0 + 1, y0 + 1, x0, y0 + 1},   // top
                {1, 0, x0 + 1, y0, x0 + 1, y0 + 1},   // right
            };
            for (const auto& side : across) {
                const int c = col + side.dc, r = row + side.dr;
                Border kind = Border::None;
                if (!onBoard(c, r) || neuron(c, r).region == kRegionOutside) {
                    kind = Border::Outline;
                } else {
                    const int32_t other = neuron(c, r).region;
                    if (other != n.region && regions[other].discovered) kind = Border::Stippled;
                }
                if (kind == Border::None) continue;
                BorderSide s{kind, 0, 0, 0, 0};
                const Wobble a = drawWobble();
                const Wobble b = drawWobble();
                s.x1 = side.ax + a.dx;
                s.y1 = side.ay + a.dy;
                s.x2 = side.bx + b.dx;
                s.y2 = side.by + b.dy;
                sides.push_back(s);
            }
        }
    }
    glLineWidth(lineScale);
    glLineStipple(5, 0xAAAA);
    for (const Border pass : {Border::Outline, Border::Stippled}) {
        if (pass == Border::Stippled) {
            glEnable(GL_LINE_STIPPLE);
            glColor4f(1, 1, 1, 0.085f);
        } else {
            glColor4f(1, 1, 1, 0.119f);
        }
        glBegin(GL_LINES);
        for (const BorderSide& s : sides) {
            if (s.kind != pass) continue;
            glVertex2f(s.x1, s.y1);
            glVertex2f(s.x2, s.y2);
        }
        glEnd();
    }
    glDisable(GL_LINE_STIPPLE);
}

// Taken in board order, so the shaking and the libido's jitter draw from the generator as
// they always have, then drawn in a few batches, thin glyphs by width and the glows
// together. Every stroke adds to the picture, so their order does not matter; a draw, a
// matrix and two line widths per cell cost more than the lines.
void LanternDrone::drawCells() const {
    std::vector<CellStroke>& strokes = cellStrokes();
    strokes.clear();
    const float lifeShare = 1.7f * static_cast<float>(life.load()) / kFullLife;
    const float glow = triangleWave(sampleClock, 16 * kBeatFrames) * 0.034f / (8 * B);
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const Neuron& n = neuron(col, row);
            const BrainRegion& region = regions[n.region];
            const float cx = static_cast<float>(col) + 0.5f, cy = static_cast<float>(row) + 0.5f;
            if (n.region == kRegionOutside) {
                // Grows out of nothing as life drains below 225 / 1.7. Drawn at any life,
                // so its shaken corners draw their numbers every frame; above that life
                // size and alpha are negative and nothing shows.
                const float h = (1 - lifeShare) * 0.5f;
                glColor4f(1, 0.1f, 0.1f, (1 - lifeShare) * 0.02f);
                glBegin(GL_QUADS);
                wobblyVertex(cx - h, cy - h);
                wobblyVertex(cx + h, cy - h);
                wobblyVertex(cx + h, cy + h);
                wobblyVertex(cx - h, cy + h);
                glEnd();
                continue;
            }
            if (!region.discovered || n.region == kRegionSubconscious) continue;
            CellStroke& c = strokes.emplace_back();
            c.glyph = glyphOf(n);
            c.width = region.activity > 0 ? (1.5f + 1.5f * static_cast<float>(region.activity) / 24) * lineScale
                                          : lineScale;
            const float r = static_cast<float>(n.refractory) / 32;
            if (n.region == kRegionTemporal) c.colour = {1, 0.7f, 0.8f, 0.085f};
            else if (n.region == kRegionMemory && n.refractory > 0)
                c.colour = {0.7f + 0.3f * r, 0.7f + 0.15f * (1 - r), 0.8f, 0.085f};
            else if (n.region == kRegionMemory) c.colour = {0.7f, 1, 0.8f, 0.085f};
            else if (n.refractory > 0) c.colour = {0.7f + 0.3f * r, 0.7f, 0.7f + 0.3f * (1 - r), 0.085f};
            else c.colour = {0.7f, 0.7f, 1, 0.085f};
            float jitterX = 0, jitterY = 0, degrees = 0;
            if (n.region == kRegionLibido) {
                const int32_t e1 = static_cast<int32_t>(rng() % 101);
                const int32_t e2 = static_cast<int32_t>(rng() % 101);
                const float charge = static_cast<float>(region.charge);
                jitterX = static_cast<float>(e2 - 50) * 0.000002f * charge;
                jitterY = static_cast<float>(e1 - 50) * 0.000002f * charge;
            }
            if (n.region == kRegionPsi && !triangleExpired) {
                const float turn = 2.0f * static_cast<float>(tickCount);
                degrees = n.on ? -turn : turn;
            }
            c.placement = BoardPlacement(cx, cy, jitterX, jitterY, degrees);
            wobbleGlyph(c.glyph, c.thin);
            c.glows = region.lit;
            if (c.glows) {
                if (n.refractory > 0) c.glowColour = {0.7f + 0.3f * r, 0.7f, 0.7f + 0.3f * (1 - r), glow};
                else c.glowColour = {0.7f, 0.7f, 1, glow};
                wobbleGlyph(c.glyph, c.glow);
            }
        }
    }
    // Thin glyphs a batch per width (a few regions are active), the glows one batch.
    float drawnWidth = -1;
    for (;;) {
        float width = -1;
        for (const CellStroke& c : strokes) {
            if (c.width > drawnWidth && (width < 0 || c.width < width)) width = c.width;
        }
        if (width < 0) break;
        glLineWidth(width);
        glBegin(GL_LINES);
        for (const CellStroke& c : strokes) {
            if (c.width == width) emitStroke(c, c.colour, c.thin);
        }
        glEnd();
        drawnWidth = width;
    }
    glLineWidth(48 * lineScale);
    glBegin(GL_LINES);
    for (const CellStroke& c : strokes) {
        if (c.glows) emitStroke(c, c.glowColour, c.glow);
    }
    glEnd();
}

// Active regions bolder.
void LanternDrone::drawRegionNames() const {
    glColor4f(1, 0.7f, 0.7f, 0.085f);
    for (const BrainRegion& region : regions) {
        if (!region.discovered) continue;
        glPushMatrix();
        glTranslatef(region.centreX, region.centreY - 0.25f, 0);
        drawText(regionNames[region.id], 0.5f, 1 + static_cast<float>(region.activity) * 3 / 24, true);
        glPopMatrix();
    }
    glPushMatrix();
    glTranslatef(26, 1, 0);
    drawText("the brain", 0.5f, 1.0f, true);
    glPopMatrix();
}

// A pulsing point and a figure that fades as life drains.
void LanternDrone::drawPlayer() const {
    glPushMatrix();
    glTranslatef(playerX + slideX, playerY + slideY, 0);
    glRotatef(facing * 180.0f / kPi, 0, 0, 1);
    glPointSize(10 * lineScale);
    glColor4f(0.4f, 1, 0.4f, triangleWave(sampleClock, 4 * kBeatFrames) * 0.34f / (2 * B));
    glBegin(GL_POINTS);
    wobblyVertex(0, 0);
    glEnd();
    glScalef(0.75f, 0.75f, 1);
    glColor4f(0.4f, 1, 0.4f, 0.425f * static_cast<float>(life.load()) / kFullLife);
    glLineWidth(lineScale);
    glBegin(GL_LINE_STRIP);
    for (const auto& p : kPlayerFigure) wobblyVertex(p[0], p[1]);
    glEnd();
    glPopMatrix();
}

// Pulsing with the beat; dead ones still in the list too.
void LanternDrone::drawSignals() const {
    const float pulse = triangleWave(sampleClock, kBeatFrames) / (0.5f * B);
    for (const Signal& s : signals) {
        const float x = s.x + s.slideX, y = s.y + s.slideY;
        if (s.type == kSoulSignal) {
            glColor4f(1, 0.6f, 0.8f, pulse * 0.68f);
            glLineWidth(lineScale);
            glBegin(GL_LINE_LOOP);
            wobblyVertex(x + 0.3f, y);
            wobblyVertex(x, y + 0.3f);
            wobblyVertex(x - 0.3f, y);
            wobblyVertex(x, y - 0.3f);
            glEnd();
            glPointSize(15 * lineScale);
        } else if (s.type == kBurstSignal) {
            glColor4f(1, 0.3f, 0.5f, pulse * 0.51f);
            glPointSize(4 * lineScale);
        } else {
            glColor4f(1, 0.6f, 0.8f, pulse * 0.51f);
            glPointSize(8 * lineScale);
        }
        glBegin(GL_POINTS);
        wobblyVertex(x, y);
        glEnd();
    }
}

void LanternDrone::drawParticles() const {
    for (const DroneParticle& p : particles) drawDroneParticle(p);
}

// Until the player flips.
void LanternDrone::drawHint() const {
    const Neuron& under = neuron(static_cast<int>(playerX), static_cast<int>(playerY));
    if (!hasFlipped && (under.kind == kTurn || under.kind == kMirror)) {
        glColor4f(1, 0.7f, 0.2f, 0.153f);
        glPushMatrix();
        glTranslatef(0.9f, 18.6f, 0);
        drawText("Press ^Z^ to flip neurons.", 0.6f, 1.0f, false);
        glPopMatrix();
    }
}

}  // namespace lanterndrone
