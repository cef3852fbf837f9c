/*
 * Draws scorchpile's title and game-over screens and handles their keys. drawScreen chooses by
 * appMode: the title lays out the fixed titleLines from 200 above the screen's middle. Game over
 * first draws the finished game's state and darkens it with a half-transparent black quad, then
 * lays out gameOverLines from 100 above the middle. Both go through drawLines, which walks each
 * line's drop down the screen. lastScore and gamesPlayed live here, feed the game-over lines, and
 * are zeroed together by resetScreenState.
 */
#include "games/scorchpile/scorchpile_screens.h"

#include <GL/glew.h>

#include <cstdio>

#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

namespace scorchpile {

int32_t lastScore = 0;
int32_t gamesPlayed = 0;

void resetScreenState() {
    lastScore = 0;
    gamesPlayed = 0;
}

const std::vector<ScreenLine>& titleLines() {
    static const std::vector<ScreenLine> lines = {
        {"Scorchpile Orrery", 0, {1, 1, 1, 1}, 36, 3},
        {"Tam Orrel", 50, {0.5f, 0.5f, 0.5f, 1}, 16, 1},
        {"Use arrow keys or WASD to move.", 120, {0.8f, 0.8f, 0.8f, 1}, 18, 2},
        {"Touch RED boxes to score points.", 40, {1, 0.2f, 0.3f, 1}, 18, 2},
        {"Avoid BLUE boxes.", 40, {0.1f, 0.4f, 1, 1}, 18, 2},
        {"Press (Z) to start game.", 60, {0.5f, 0.5f, 0.5f, 1}, 12, 1},
        {"Made for The Third Ember Circle Jam: G.R.I.T.", 180, {0.3f, 0.3f, 0.3f, 1}, 12, 1},
    };
    return lines;
}

std::vector<ScreenLine> gameOverLines(int32_t last, int32_t best, int32_t played) {
    const Colour white{1, 1, 1, 1};
    // One buffer serves both formatted lines; each ScreenLine's std::string takes its own copy, so
    // reusing the buffer leaves earlier lines intact.
    char text[64];
    std::vector<ScreenLine> lines{{"Game Over", 0, white, 36, 2}};
    std::snprintf(text, sizeof text, "Score: %d", last);
    lines.push_back({text, 80, white, 15, 1});
    float drop = 80;
    if (played >= 2) {
        std::snprintf(text, sizeof text, "%sBest: %d", last > best ? "Previous " : "", best);
        lines.push_back({text, 30, white, 15, 1});
        drop = 50;
    }
    lines.push_back({"Press [Z] to restart.", drop, {0.5f, 0.5f, 0.5f, 1}, 12, 1});
    return lines;
}

namespace {

// y is lowered before each line is drawn, so a line with drop 0 sits at top. Push and pop keep
// each line's translation from adding onto the next.
void drawLines(const std::vector<ScreenLine>& lines, float top) {
    float y = top;
    for (const ScreenLine& line : lines) {
        y -= line.drop;
        glColor4f(line.colour.r, line.colour.g, line.colour.b, line.colour.a);
        glPushMatrix();
        glTranslatef(screenWidth / 2, y, 0);
        drawText(line.text.c_str(), line.scale, line.lineWidth, true);
        glPopMatrix();
    }
}

void drawGameOver() {
    // currentState may be null; then only the dimmed quad and the text are drawn.
    if (currentState) currentState->draw();
    setOrtho2D();
    // With depth testing off, the quad and the text are not hidden behind the game's depth values.
    glDisable(GL_DEPTH_TEST);
    glColor4f(0, 0, 0, 0.5f);
    fullScreenQuad();
    drawLines(gameOverLines(lastScore, bestScore, gamesPlayed), screenHeight / 2 + 100);
}

}  // namespace

void drawScreen() {
    if (appMode == kGameOverMode) {
        drawGameOver();
        return;
    }
    setOrtho2D();
    drawLines(titleLines(), screenHeight / 2 + 200);
}

// Return starts a game only from the title; on game over only 'z' counts and every other key is
// ignored.
void screenKey(int32_t key, int32_t) {
    if (appMode == kGameOverMode) {
        if (key == 'z') leaveState();  // back to the title
        return;
    }
    if (key == kKeyReturn || key == 'z') startGame();
}

}  // namespace scorchpile
