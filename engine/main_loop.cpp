/*
 * Runs the program from start to exit. initEngine brings up SDL, the window, the font, audio and
 * noise. Each frame, runMainLoop then drains events into the current game state or the menu hooks,
 * runs 16 ms game ticks for the time elapsed, draws and sleeps. shutdownEngine then tears it all
 * down. appMode 0 is the menu and 1 a running state; focusLost and quitRequested are the flags the
 * loop and the dispatcher share.
 */
#include "main_loop.h"

#include <GL/glew.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "asset_caches.h"
#include "draw.h"
#include "engine.h"
#include "font.h"
#include "game_state.h"
#include "math.h"
#include "mixer.h"
#include "noise.h"
#include "profile.h"
#include "rng.h"
#include "scales.h"
#include "screen.h"
#include "screenshot.h"
#include "sdl_start.h"

// While ticks run, elapsed time builds up and n counts the whole 16 ms ticks, with the rest
// carried: 10 carried plus 40 elapsed gives 3 ticks and 2 carried. While paused, no ticks run and
// the carry is kept, but n still records at least 1 for pacingDelay.
int32_t FrameClock::advance(uint32_t elapsed, bool ticksRun) {
    if (ticksRun) {
        carriedMs += elapsed;
        n = static_cast<int32_t>(carriedMs / 16);
        carriedMs %= 16;
        return n;
    }
    n = static_cast<int32_t>(elapsed / 16);
    if (n < 1) n = 1;
    return 0;
}

// Sleeps longer only on a frame with at most one tick that follows one that did not: 8 ms with
// none, 5 with one, else 1. At one tick a frame this alternates 5, 1, 5; at none it stays 1 after
// the first 8 until a tick runs.
uint32_t FrameClock::pacingDelay() {
    if (!paced && n <= 1) {
        paced = true;
        return n == 0 ? 8 : 5;
    }
    if (n > 0) paced = false;
    return 1;
}

int programMain() {
    initEngine();
    runMainLoop();
    shutdownEngine();
    return 0;
}

// SDL must be started before the caption is set and before initVideo opens the window.
void initEngine() {
    rng.seed(static_cast<uint32_t>(time(nullptr)));
    buildSqrtTable();
    startSdlOrExit(profile.caption);
    SDL_WM_SetCaption(profile.caption.c_str(), profile.caption.c_str());
    SDL_ShowCursor(1);
    SDL_EnableUNICODE(1);
    initVideo();
    buildFont();
    initAudio();
    setScale(menuScale);
    createNoiseTexture();
    appMode = 0;
    playThrough = profile.playThrough;
    menuSelection = 0;
}

static SDL_Surface* setMode(int w, int h, bool multisample) {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, 1);
    if (multisample) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    } else {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    }
    Uint32 flags = SDL_OPENGL | (windowed ? 0 : SDL_FULLSCREEN);
    return SDL_SetVideoMode(w, h, 32, flags);
}

void initVideo() {
    clearMode = 0;
    windowed = profile.windowed;
    const char* env = std::getenv("ENGINE_WINDOWED");
    if (env && *env && *env != '0') windowed = true;
    multisampleEnabled = profile.multisample;
    setSqrtTableEnabled(false);

    // Before the first mode is set SDL reports the desktop's size.
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    // The desktop's size, or 1280 x 1024 when SDL reports none. When windowed, each side is capped
    // on its own, so a 1920 x 1080 desktop gives 640 x 480.
    int w = info && info->current_w > 0 ? info->current_w : 1280;
    int h = info && info->current_h > 0 ? info->current_h : 1024;
    if (windowed) {
        if (w > 640) w = 640;
        if (h > 480) h = 480;
    }
    setScreenSize(static_cast<float>(w), static_cast<float>(h));

    SDL_Surface* surface = setMode(w, h, multisampleEnabled);
    if (!surface && multisampleEnabled) {
        // No multisample visual here: run without it rather than not at all.
        multisampleEnabled = false;
        surface = setMode(w, h, false);
    }
    if (!surface) {
        std::fprintf(stderr, "%s: cannot open a %dx%d OpenGL video mode: %s\n",
                     profile.caption.c_str(), w, h, SDL_GetError());
        SDL_Quit();
        std::exit(1);
    }
    setVideoReady(true);
    resetAssetCaches();

    glShadeModel(GL_SMOOTH);
    // Cleared, swapped and cleared again so both buffers of the double-buffered visual start
    // blank.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapBuffers();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glewInit();
    if (multisampleEnabled && GLEW_ARB_multisample) glDisable(GL_MULTISAMPLE_ARB);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    trailAlpha = 0.15f;

    // A w of 0 makes light 0 directional, shining from the direction (3, 6, 20).
    const GLfloat position[] = {3, 6, 20, 0};
    const GLfloat ambient[] = {0.4f, 0.4f, 0.4f, 1};
    const GLfloat diffuse[] = {0.9f, 0.9f, 0.9f, 1};
    const GLfloat specular[] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glEnable(GL_LIGHT0);
    setSqrtTableEnabled(true);
}

static void escapePressed() {
    if (appMode == 0) {
        quitRequested = true;
        return;
    }
    if (!currentState->escape()) leaveState();
}

// Returns false only for SDL_QUIT. Escape and Print are handled before any state sees them, and
// whether a state gets input is fixed once, before the switch.
bool dispatchEvent(const SDL_Event& event) {
    const bool inState = appMode == 1 && currentState;
    switch (event.type) {
        case SDL_ACTIVEEVENT:
            focusLost = event.active.gain == 0;
            break;
        case SDL_KEYDOWN: {
            // The first key press after focus was lost only clears the flag and is not dispatched.
            if (focusLost) {
                focusLost = false;
                break;
            }
            int sym = event.key.keysym.sym;
            if (sym == SDLK_ESCAPE) {
                escapePressed();
            } else if (sym == SDLK_PRINT) {
                requestScreenshot();
            } else if (inState) {
                currentState->keyDown(sym, event.key.keysym.unicode);
            } else if (profile.menuKey) {
                profile.menuKey(sym, event.key.keysym.unicode);
            }
            break;
        }
        case SDL_KEYUP:
            if (inState) currentState->keyUp(event.key.keysym.sym, event.key.keysym.unicode);
            break;
        case SDL_MOUSEMOTION: {
            // SDL counts y from the top and the engine from the bottom, so on a 768-high screen
            // SDL's y 0 becomes 768.
            float x = event.motion.x, y = screenHeight - event.motion.y;
            if (inState) currentState->mouseMove(x, y, event.motion.xrel, event.motion.yrel);
            mouseX = x;
            mouseY = y;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (!inState) break;
            float x = event.button.x, y = screenHeight - event.button.y;
            if (event.type == SDL_MOUSEBUTTONDOWN) currentState->mouseDown(x, y, event.button.button);
            else currentState->mouseUp(x, y, event.button.button);
            break;
        }
        case SDL_QUIT:
            return false;
        default:
            break;
    }
    return true;
}

// Expects currentState to be set whenever appMode is not 0. The screenshot is taken before the
// swap, so it holds this frame.
void drawFrame() {
    clearFrame();
    if (appMode == 0) {
        if (profile.drawMenu) profile.drawMenu();
    } else {
        currentState->draw();
    }
    takePendingScreenshot();
    SDL_GL_SwapBuffers();
}

void runMainLoop() {
    previousFrameTime = SDL_GetTicks();
    FrameClock clock;
    focusLost = false;
    if (quitRequested) return;
    while (true) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (!dispatchEvent(event)) return;
        }
        frameTime = SDL_GetTicks();
        uint32_t elapsed = frameTime - previousFrameTime;
        const bool ticksRun = appMode == 1 && !focusLost;
        int32_t n = clock.advance(elapsed, ticksRun);
        if (ticksRun) runTicks(n);
        if (appMode == 1 && !focusLost && overlayMode != 2) updateNoiseTexture();
        drawFrame();
        SDL_Delay(clock.pacingDelay());
        previousFrameTime = frameTime;
        // Cleared every frame, so a focus loss stops ticks and the noise refill only in the frame
        // in which its event arrives.
        focusLost = false;
        if (quitRequested) return;
    }
}

// Audio stops first; SDL quits after the engine's GL resources are freed, and the sqrt table goes
// last.
void shutdownEngine() {
    shutdownAudio();
    if (appMode != 0 && currentState) leaveState();
    deleteFont();
    freeNoiseBuffer();
    freeAssetCaches();
    SDL_Quit();
    freeSqrtTable();
}
