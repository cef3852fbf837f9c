// A program without GameState that composes its own frame loop from the engine's pieces,
// as skerry and vexillon do: start-up, the 16 ms ticks of a FrameClock, frames drawn only
// when a tick ran and the window has focus, Print Screen, shutdown. Only the public
// headers a game's program may use. It prints its ticks and keys on standard output; the
// screen is green, turning blue once a key was typed.
#include <GL/glew.h>

#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/frame/main_loop.h"
#include "engine/frame/engine_profile.h"
#include "engine/gfx/gfx.h"

namespace ownloop {

uint32_t ticks = 0;
bool typed = false;

void draw() {
    setOrtho2D();
    glDisable(GL_DEPTH_TEST);
    glColor4f(0, typed ? 0 : 1, typed ? 1 : 0, 1);
    fullScreenQuad();
}

// Returns false when the loop ends at once.
bool handle(const InputEvent& e) {
    if (e.type == InputType::Quit) return false;
    if (e.type == InputType::Focus) focusLost = !e.gained;
    if (e.type != InputType::KeyDown) return true;
    if (focusLost) {
        focusLost = false;
    } else if (e.key == kKeyEscape) {
        quitRequested = true;
    } else if (e.key == kKeyPrint) {
        requestScreenshot();
    } else {
        typed = true;
        std::printf("typed %d after %u ticks\n", e.unicode & 0xff, ticks);
        std::fflush(stdout);
    }
    return true;
}

void run() {
    uint32_t previous = ticksMs();
    FrameClock clock;
    while (!quitRequested) {
        InputEvent e;
        while (pollEvent(e)) {
            if (!handle(e)) return;
        }
        const uint32_t now = ticksMs();
        const int32_t n = clock.advance(now - previous, !focusLost);
        ticks += static_cast<uint32_t>(n);
        if (!focusLost && clock.n >= 1) {
            clearFrame();
            draw();
            takePendingScreenshot();
            swapBuffers();
        }
        sleepMs(clock.pacingDelay());
        previous = now;
        focusLost = false;
    }
}

}  // namespace ownloop

int main(int, char**) {
    videoSettings.caption = "ownloop";
    videoSettings.swapControl = false;
    videoSettings.lineScaleFrom = LineScaleFrom::One;
    audioSettings.musicBeatLength = 7350;
    initPlatform();
    initVideo();
    buildFont();
    initAudio();
    std::printf("started, beat %u\n", musicBeatFrames());
    std::fflush(stdout);
    ownloop::run();
    shutdownAudio();
    deleteFont();
    shutdownPlatform();
    std::printf("clean exit after %u ticks\n", ownloop::ticks);
    return 0;
}
