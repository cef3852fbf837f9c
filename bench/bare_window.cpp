// The floor of start-up for startup_bench: a window opened as the programs open theirs
// (the desktop's size, full screen, the 4-sample visual or none when there is none), then
// cleared and swapped every frame until it is closed, with nothing else behind it.
#include <GL/gl.h>

#include <cstdio>

#include "engine/platform/events.h"
#include "engine/platform/timer.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"

int main() {
    if (!openPlatformVideo()) {
        std::fprintf(stderr, "bare_window: %s\n", platformError());
        return 1;
    }
    const DisplaySize desktop = desktopSize();
    const int w = desktop.width > 0 ? desktop.width : 1280, h = desktop.height > 0 ? desktop.height : 1024;
    if (!setVideoMode(w, h, true, true) && !setVideoMode(w, h, true, false)) {
        std::fprintf(stderr, "bare_window: cannot open a %dx%d OpenGL video mode: %s\n", w, h, platformError());
        return 1;
    }
    setVideoReady(true);
    for (;;) {
        InputEvent event;
        while (pollEvent(event)) {
            if (event.type == InputType::Quit) return 0;
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        swapBuffers();
        sleepMs(8);
    }
}
