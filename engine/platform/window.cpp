/*
 * Keeps the video-ready flag and the last cursor and key-repeat requests. Requests are always
 * recorded but reach SDL only while the platform is open, so tests can read them without a window.
 */
#include "engine/platform/window.h"

#include <SDL/SDL.h>

#include "engine/platform/video_mode.h"

namespace {
bool ready = false;
WindowRequests requests;
}  // namespace

bool videoReady() { return ready; }
void setVideoReady(bool r) { ready = r; }

void swapBuffers() {
    if (ready) SDL_GL_SwapBuffers();
}

void setCursorVisible(bool visible) {
    requests.cursorVisible = visible;
    if (platformOpen()) SDL_ShowCursor(visible ? 1 : 0);
}

void setKeyRepeat(int delayMs, int intervalMs) {
    requests.repeatDelayMs = delayMs;
    requests.repeatIntervalMs = intervalMs;
    if (platformOpen()) SDL_EnableKeyRepeat(delayMs, intervalMs);
}

const WindowRequests& windowRequests() { return requests; }
// Back to defaults: cursor shown, key repeat 0 and 0.
void resetWindowRequests() { requests = {}; }
