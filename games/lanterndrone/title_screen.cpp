// The title screen, drawn every frame over the trail so that it builds up into a glow:
// the name, the dated credit, a shaken figure and the prompt.
#include "games/lanterndrone/title_screen.h"

#include <GL/glew.h>

#include <cstdint>
#include <string>

#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"
#include "games/lanterndrone/wobble.h"

namespace lanterndrone {

WallClock titleClock = [] { return std::time(nullptr); };

std::string creditText(int year, int month, int day) {
    const bool dated = year > 2010 || (month == 12 && day > 15);
    return dated ? "tam orrel" : "?????";
}

std::string creditNow() {
    const std::time_t now = titleClock ? titleClock() : std::time(nullptr);
    std::tm utc{};
    if (!gmtime_r(&now, &utc)) return creditText(0, 1, 1);
    return creditText(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
}

int32_t lowSkewedDraw() {
    uint32_t u = rng() % 20;
    for (int i = 0; i < 4; ++i) {
        const uint32_t v = rng() % 20;
        if (u >= v) u = rng() % 20;
    }
    return static_cast<int32_t>(u);
}



namespace {

// Points of the figure's single line strip, in title units, before the -90 shift. The first and
// fourth points are equal, so the stroke doubles back over itself.
const float kFigure[17][2] = {
    {90, 15},   {90, 50},  {55, 15},  {90, 15},  {50, 55},   {30, 105},  {-25, 120}, {-80, 95}, {-90, 50},
    {-70, 5},   {-25, 0},  {0, 15},   {5, 40},   {-10, 65},  {-30, 67},  {-38, 50},  {-27, 37},
};

// Each textAt keeps its translation inside a push and pop, so later draws keep the origin that
// setTitleProjection set.
void textAt(float y, const char* text, float scale, float lineWidth) {
    glPushMatrix();
    glTranslatef(0, y, 0);
    drawText(text, scale, lineWidth, true);
    glPopMatrix();
}

}  // namespace

void drawTitleScreen() {
    setWobbleStep(wobbleStepFor(0));
    setTitleProjection();

    // Alphas of 0.05 to 0.1 are faint in a single frame. Redrawn every frame over the trail, they
    // build up into the glow.
    glColor4f(1, 0.8f, 0.7f, 0.1f);
    textAt(190, "the drone of lanterns", 42, 3);
    glColor4f(0.9f, 0.7f, 1, 0.05f);
    const std::string credit = creditNow();
    textAt(110, credit.c_str(), 24, 1);

    glPushMatrix();
    glTranslatef(0, -90, 0);
    glColor4f(1, 0.8f, 0.7f, 0.08f);
    glLineWidth(5 * lineScale);
    glBegin(GL_LINE_STRIP);
    for (const auto& p : kFigure) {
        // Each vertex moves by up to 19 x 0.5 = 9.5 units on each axis. The low bit of a raw draw
        // picks the sign and lowSkewedDraw the size, and fresh draws every frame keep the figure
        // shaking.
        const uint32_t a = rng();
        const uint32_t b = rng();
        const float j1 = static_cast<float>(lowSkewedDraw());
        const float j2 = static_cast<float>(lowSkewedDraw());
        glVertex2f(p[0] + j2 * 0.5f * ((b & 1) ? 1.0f : -1.0f), p[1] + j1 * 0.5f * ((a & 1) ? 1.0f : -1.0f));
    }
    glEnd();
    glPopMatrix();

    glColor4f(0.9f, 0.7f, 1, 0.05f);
    textAt(-220, "press key to start", 24, 1);
}

void titleKey(int key, int) {
    // Returning early keeps the title screen up until some other key arrives.
    if (key == kKeyUp || key == kKeyDown) return;
    startGame();
}

}  // namespace lanterndrone
