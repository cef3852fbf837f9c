#include "engine/platform/video_mode.h"

#include <SDL/SDL.h>

void openPlatform(const std::string& caption) {
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO);
    SDL_WM_SetCaption(caption.c_str(), caption.c_str());
    SDL_ShowCursor(1);
    SDL_EnableUNICODE(1);
}

bool openPlatformVideo() { return SDL_Init(SDL_INIT_VIDEO) == 0; }

void closePlatform() { SDL_Quit(); }

DisplaySize desktopSize() {
    // Before the first mode is set SDL reports the desktop's size.
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (!info) return {};
    return {info->current_w, info->current_h};
}

bool setVideoMode(int width, int height, bool fullscreen, bool multisample) {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    const Uint32 flags = SDL_OPENGL | (fullscreen ? SDL_FULLSCREEN : 0);
    return SDL_SetVideoMode(width, height, 32, flags) != nullptr;
}

const char* platformError() { return SDL_GetError(); }
