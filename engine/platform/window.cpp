#include "engine/platform/window.h"

#include <SDL/SDL.h>

namespace {
bool ready = false;
}

bool videoReady() { return ready; }
void setVideoReady(bool r) { ready = r; }

void swapBuffers() {
    if (ready) SDL_GL_SwapBuffers();
}

void setCursorVisible(bool visible) {
    if (ready) SDL_ShowCursor(visible ? 1 : 0);
}

void enableKeyRepeat() {
    if (ready) SDL_EnableKeyRepeat(500, 30);
}
