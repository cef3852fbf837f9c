// A small program on the engine for the end-to-end tests: a state that paints a known
// picture and reports the keys it receives on standard output.
#include <GL/glew.h>

#include <cstdio>

#include "draw.h"
#include "engine.h"
#include "font.h"
#include "game_state.h"
#include "main_loop.h"
#include "profile.h"

namespace {

class ProbeState : public GameState {
public:
    void update() override {
        if (tickCount == 1) {
            std::printf("state running %dx%d\n", static_cast<int>(screenWidth),
                        static_cast<int>(screenHeight));
            std::fflush(stdout);
        }
    }
    void keyDown(int32_t key, int32_t unicode) override {
        std::printf("key %d %d\n", key, unicode);
        std::fflush(stdout);
        if (key == 'g') green = !green;
    }
    void draw() override {
        setOrtho2D();
        glDisable(GL_DEPTH_TEST);
        // Left half red (green after 'g'), right half blue: easy to probe from outside.
        setColour(green ? 0 : 1, green ? 1 : 0, 0, 1);
        quad(0, 0, screenWidth / 2, screenHeight);
        setColour(0, 0, 1, 1);
        quad(screenWidth / 2, 0, screenWidth, screenHeight);
        glEnable(GL_DEPTH_TEST);
    }

private:
    static void quad(float x0, float y0, float x1, float y1) {
        glBegin(GL_QUADS);
        glVertex2f(x0, y0);
        glVertex2f(x1, y0);
        glVertex2f(x1, y1);
        glVertex2f(x0, y1);
        glEnd();
    }
    bool green = false;
};

void drawMenu() {
    setOrtho2D();
    glDisable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
    glPushMatrix();
    glTranslatef(screenWidth / 2, screenHeight / 2, 0);
    drawText("MENU", 60 * lineScale, 4, true);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}

}  // namespace

int main() {
    profile.caption = "enginetest";
    profile.createGame = [](int index) -> GameState* {
        return index == 0 ? new ProbeState : nullptr;
    };
    profile.drawMenu = drawMenu;
    profile.playThrough = false;
    initEngine();
    startGame();
    std::printf("started\n");
    std::fflush(stdout);
    runMainLoop();
    shutdownEngine();
    std::printf("clean exit\n");
    return 0;
}
