// A program on an older engine state for the end-to-end tests, scorchpile's shape: a
// title screen, a game whose update runs its own clock at a tempo, and a game-over screen
// that keeps the finished game drawn beneath it. It prints what happens on standard
// output; the screens are flat colours easy to probe in a screenshot: the title green,
// the game red, the game-over screen a blue panel over the game.
#include <GL/glew.h>

#include <cstdio>

#include "engine/frame/frame.h"
#include "engine/frame/main_loop.h"
#include "engine/frame/engine_profile.h"
#include "engine/gfx/gfx.h"
#include "engine/audio/mixer.h"

namespace {

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void fill(float x0, float y0, float x1, float y1, float r, float g, float b) {
    glColor4f(r, g, b, 1);
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

class Chase : public GameState {
public:
    // The clock runs in update, as the profile's runner leaves it to; 90 ticks make a game.
    void update() override {
        runClock();
        if (tickCount == 90) {
            score = 7;
            finished = true;
        }
    }
    void beat(int32_t) override { ++beats; }
    void keyDown(int32_t key, int32_t) override { std::printf("game key %d\n", key), std::fflush(stdout); }
    void draw() override {
        setOrtho2D();
        glDisable(GL_DEPTH_TEST);
        fill(0, 0, screenWidth, screenHeight, 1, 0, 0);
    }
    int32_t beatsPerMinute() override { return 240; }
    int beats = 0;
};

void drawScreen() {
    setOrtho2D();
    glDisable(GL_DEPTH_TEST);  // the panel lies in the game's plane
    if (appMode == 2 && currentState) {
        currentState->draw();
        fill(screenWidth / 4, screenHeight / 4, 3 * screenWidth / 4, 3 * screenHeight / 4, 0, 0, 1);
    } else {
        fill(0, 0, screenWidth, screenHeight, 0, 1, 0);
    }
}

void screenKey(int key, int) {
    if (appMode == 0 && (key == 'z' || key == kKeyReturn)) {
        startGame();
        std::printf("game started, noise texture %u\n", noiseTexture);
        std::fflush(stdout);
    } else if (appMode == 2 && key == 'z') {
        leaveState();
        say("back to the title");
    } else {
        std::printf("screen %d key %d\n", appMode.load(), key);
        std::fflush(stdout);
    }
}

}  // namespace

int main(int, char**) {
    videoSettings.caption = "olderstate";
    videoSettings.noiseTexture = false;
    videoSettings.clearEnablesBlend = false;
    stateSettings.tickRunner = TickRunnerMode::UpdateRunsClock;
    stateSettings.onFinished = OnFinished::Screen;
    stateSettings.start.tempoFromGame = true;
    stateSettings.start.musicRestart = MusicRestart::ClockOnly;
    stateSettings.leave.clear = false;
    stateSettings.leave.keyRepeat.reset();
    audioSettings.tempo = 180;
    videoHooks.afterVideo = [] {
        glDisable(GL_LIGHT0);
        say("after video");
    };
    frameHooks.createGame = [](int) -> GameState* { return new Chase; };
    frameHooks.drawMenu = drawScreen;
    frameHooks.menuKey = screenKey;
    frameHooks.stateFinished = [](GameState& s) {
        std::printf("game over score %d beats %d beat length %u\n", s.score, static_cast<Chase&>(s).beats,
                    beatLength);
        std::fflush(stdout);
    };
    const int status = programMain();
    say("clean exit");
    return status;
}
