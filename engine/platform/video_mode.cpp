/*
 * Starts and stops SDL for the engine and sets the GL video mode. A file-local flag records
 * whether SDL is running. openPlatform sets it after startSdlOrExit, which ends the program if SDL
 * fails. openPlatformVideo sets it only when video started, and closePlatform clears it.
 */
#include "engine/platform/video_mode.h"

#include <SDL/SDL.h>

#include "engine/platform/memory_reuse.h"
#include "engine/platform/sdl_start.h"
#include "engine/platform/window.h"

namespace {
bool open = false;
}  // namespace

void openPlatform(const std::string& caption, bool cursorShown) {
    keepFreedMemory();
    startSdlOrExit(caption);
    // Must be true before setCursorVisible below, which only reaches SDL while platformOpen holds.
    open = true;
    SDL_WM_SetCaption(caption.c_str(), caption.c_str());
    setCursorVisible(cursorShown);
    SDL_EnableUNICODE(1);
}

bool openPlatformVideo() {
    keepFreedMemory();
    const std::string problem = startSdlVideo(SDL_INIT_VIDEO);
    open = problem.empty();
    // Stores the one-line cause as SDL's error, so platformError returns it afterwards.
    if (!open) SDL_SetError("%s", problem.c_str());
    return open;
}

bool platformOpen() { return open; }

void closePlatform() {
    SDL_Quit();
    open = false;
}

DisplaySize desktopSize() {
    // Before the first mode is set SDL reports the desktop's size.
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (!info) return {};
    return {info->current_w, info->current_h};
}

bool setVideoMode(int width, int height, bool fullscreen, bool multisample, bool swapControl) {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // -1 is SDL's "not asked": the driver's own choice, as when the attribute is never set.
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, swapControl ? 1 : -1);
    // multisample asks for one buffer of 4 samples; otherwise neither is requested.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    const Uint32 flags = SDL_OPENGL | (fullscreen ? SDL_FULLSCREEN : 0);
    // Always asks for 32 bits per pixel; a null surface means the mode was refused.
    return SDL_SetVideoMode(width, height, 32, flags) != nullptr;
}

const char* platformError() { return SDL_GetError(); }
