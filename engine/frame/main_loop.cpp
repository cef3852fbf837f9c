/*
 * Runs the engine's program: start-up of platform, video, font and audio, a frame loop that turns
 * elapsed milliseconds into 16 ms ticks, and shutdown. runLoop drives any LoopSteps, and
 * runMainLoop fills them with dispatchEvent, runTicks and drawFrame. Input and drawing therefore
 * go to the running GameState or to the menu hooks according to appMode. FrameClock carries
 * leftover milliseconds between frames and picks each frame's sleep. quitRequested and focusLost
 * are shared between the event handlers and the loop.
 */
#include "engine/frame/main_loop.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/base/audio_lock.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"
#include "engine/audio/samples.h"
#include "engine/audio/scales.h"
#include "engine/frame/game_state.h"
#include "engine/frame/frame_state.h"
#include "engine/gfx/screen.h"
#include "engine/base/math_util.h"
#include "engine/frame/engine_profile.h"
#include "engine/base/rng.h"
#include "engine/gfx/asset_caches.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/gfx/gl_state.h"
#include "engine/frame/noise_overlay.h"
#include "engine/gfx/screenshot.h"
#include "engine/platform/events.h"
#include "engine/platform/keys.h"
#include "engine/platform/timer.h"
#include "engine/platform/video_mode.h"
#include "engine/platform/window.h"

// While ticks run, time accumulates. For example, 10 ms carried plus a 40 ms frame gives 50 ms, so
// n is 3 and 2 ms are carried. Past maxTicks the carry is dropped as well, so the next frame does
// not inherit the backlog.
int32_t FrameClock::advance(uint32_t elapsed, bool ticksRun) {
    if (ticksRun) {
        carriedMs += elapsed;
        n = static_cast<int32_t>(carriedMs / 16);
        carriedMs %= 16;
        if (maxTicks > 0 && n > maxTicks) {
            n = maxTicks;
            carriedMs = 0;
        }
        return n;
    }
    // Without ticks, n still records the frame's length in ticks, at least 1, but 0 is returned
    // and nothing is carried, so a pause is never followed by a burst of ticks.
    n = static_cast<int32_t>(elapsed / 16);
    if (n < 1) n = 1;
    return 0;
}

// The long sleep is given only while paced is clear, and a frame with at least one tick clears it.
// Steady one-tick frames alternate 5 ms and 1 ms; steady tickless frames get 8 ms once, then 1 ms
// each frame.
uint32_t FrameClock::pacingDelay() {
    if (!paced && n <= 1) {
        paced = true;
        return n == 0 ? 8 : 5;
    }
    if (n > 0) paced = false;
    return 1;
}

// For the end-to-end tests, off unless ENGINE_MAX_FRAME_TICKS=K (1 to 1000) is in the
// environment: a frame runs at most K ticks. On a loaded machine a frame can take half a
// second, 30 ticks, and a mark that lives 40 ticks is gone before the next picture; with
// the limit every tick's state is drawn within K ticks, however slow the machine.
static int32_t frameTickLimit() {
    const char* value = std::getenv("ENGINE_MAX_FRAME_TICKS");
    if (!value) return 0;
    const int k = std::atoi(value);
    // Values below 1, including text atoi reads as 0, turn the limit off; values above 1000 are
    // clamped, so 5000 becomes 1000.
    return k < 1 ? 0 : k > 1000 ? 1000 : k;
}

int programMain() {
    initEngine();
    runMainLoop();
    shutdownEngine();
    return 0;
}

void initPlatform() {
    // Seeded with the wall clock in seconds, so two runs started in the same second share a
    // sequence.
    rng.seed(static_cast<uint32_t>(time(nullptr)));
    buildSqrtTable();
    openPlatform(videoSettings.caption, videoSettings.cursorShownAtStart);
    if (inputSettings.keyRepeatAtStart) {
        setKeyRepeat(inputSettings.keyRepeatAtStart->delayMs, inputSettings.keyRepeatAtStart->intervalMs);
    }
}

void shutdownPlatform() {
    closePlatform();
    freeSqrtTable();
}

WindowSize windowSizeFor(int desktopWidth, int desktopHeight, bool windowed) {
    const VideoSettings& video = videoSettings;
    // A desktop dimension of 0 or less falls back to 1280 or 1024. The cap applies only in a
    // window; fullscreen keeps the desktop size.
    WindowSize size{desktopWidth > 0 ? desktopWidth : 1280, desktopHeight > 0 ? desktopHeight : 1024};
    if (windowed) {
        if (size.width > video.windowedMaxWidth) size.width = video.windowedMaxWidth;
        if (size.height > video.windowedMaxHeight) size.height = video.windowedMaxHeight;
    }
    return size;
}

void initEngine() {
    initPlatform();
    // The samples decode while the window opens; initAudio waits for them.
    startPreloadingSampleTable();
    initVideo();
    buildFont();
    initAudio();
    if (videoSettings.noiseTexture) createNoiseTexture();
    // The same menu mode, playThrough and selection that resetFrameState sets.
    setAppMode(kMenuMode);
    playThrough = stateSettings.onFinished == OnFinished::PlayThrough;
    menuSelection = 0;
}

void initVideo() {
    const VideoSettings& video = videoSettings;
    clearMode = video.startClearMode;
    windowed = video.windowed;
    const char* env = std::getenv("ENGINE_WINDOWED");
    // Any value that is not empty and does not start with '0' forces a window over the profile's
    // choice; nothing here forces fullscreen.
    if (env && *env && *env != '0') windowed = true;
    multisampleEnabled = video.multisample;
    // The square-root table stays off through the video mode and the afterVideo hook and is
    // switched back on at the end.
    setSqrtTableEnabled(false);

    const DisplaySize desktop = desktopSize();
    const WindowSize size = windowSizeFor(desktop.width, desktop.height, windowed);
    const int w = size.width, h = size.height;
    setScreenSize(static_cast<float>(w), static_cast<float>(h));

    // Fullscreen is requested exactly when not windowed.
    bool opened = setVideoMode(w, h, !windowed, multisampleEnabled, video.swapControl);
    if (!opened && multisampleEnabled) {
        // No multisample visual here: run without it rather than not at all.
        multisampleEnabled = false;
        opened = setVideoMode(w, h, !windowed, false, video.swapControl);
    }
    // After both attempts fail, this prints the caption, the size and platformError's text, closes
    // the platform and exits with status 1, so initVideo does not return.
    if (!opened) {
        std::fprintf(stderr, "%s: cannot open a %dx%d OpenGL video mode: %s\n",
                     videoSettings.caption.c_str(), w, h, platformError());
        closePlatform();
        std::exit(1);
    }
    setVideoReady(true);
    resetAssetCaches();
    prepareGlState(multisampleEnabled);
    trailAlpha = video.startTrailAlpha;
    // Before the table is back: skerry loads its models here, as start-up always has
    // without the table.
    if (videoHooks.afterVideo) videoHooks.afterVideo();
    setSqrtTableEnabled(true);
}

// In a game, the game's escape decides, and false leaves it for the menu. Any other non-menu mode
// goes to the screenEscape hook if one is set. Otherwise, the menu included, Escape sets
// quitRequested, which ends runLoop after the frame.
static void escapePressed() {
    const int32_t mode = appMode;
    if (mode == kStateMode && currentState) {
        if (!currentState->escape()) leaveState();
    } else if (mode != kMenuMode && frameHooks.screenEscape) {
        frameHooks.screenEscape();
    } else {
        quitRequested = true;
    }
}

bool takeFocusEvent(const InputEvent& event) {
    if (event.type == InputType::Focus) {
        focusLost = !event.gained;
        return true;
    }
    if (event.type == InputType::KeyDown && focusLost) {
        focusLost = false;
        return true;
    }
    return false;
}

bool dispatchEvent(const InputEvent& event) {
    // Game input needs both state mode and a currentState; otherwise keys go to the menuKey hook
    // and button events are dropped.
    const bool inState = appMode == kStateMode && currentState;
    if (takeFocusEvent(event)) return true;
    switch (event.type) {
        case InputType::Focus:
            break;
        case InputType::KeyDown: {
            const int32_t key = event.key;
            // Escape and Print are taken before any game or menu key handling, so keyDown and
            // menuKey never receive them.
            if (key == kKeyEscape) {
                escapePressed();
            } else if (key == kKeyPrint) {
                requestScreenshot();
            } else if (inState) {
                currentState->keyDown(key, event.unicode);
            } else if (frameHooks.menuKey) {
                frameHooks.menuKey(key, event.unicode);
            }
            break;
        }
        case InputType::KeyUp:
            if (inState) currentState->keyUp(event.key, event.unicode);
            break;
        case InputType::MouseMotion: {
            // Window y counts from the top; subtracting from screenHeight gives y from the bottom,
            // so event y 0 on a 1024-high screen becomes 1024.
            float x = static_cast<float>(event.x), y = screenHeight - static_cast<float>(event.y);
            if (inState) {
                currentState->mouseMove(x, y, static_cast<float>(event.dx), static_cast<float>(event.dy));
            }
            // The pointer is recorded in every mode, after the game has seen the move.
            mouseX = x;
            mouseY = y;
            break;
        }
        case InputType::MouseButtonDown:
        case InputType::MouseButtonUp: {
            if (!inState) break;
            float x = static_cast<float>(event.x), y = screenHeight - static_cast<float>(event.y);
            if (event.type == InputType::MouseButtonDown) currentState->mouseDown(x, y, event.button);
            else currentState->mouseUp(x, y, event.button);
            break;
        }
        case InputType::Quit:
            // Returning false makes runLoop return at once, skipping the rest of that frame.
            return false;
        case InputType::None:
            break;
    }
    return true;
}

void drawFrame() {
    clearFrame();
    if (appMode == kStateMode && currentState) {
        currentState->draw();
    } else if (frameHooks.drawMenu) {
        frameHooks.drawMenu();
    }
    // Taken after drawing and before the swap, so the shot holds this frame's finished picture.
    takePendingScreenshot();
    swapBuffers();
}

void runLoop(const LoopSteps& steps) {
    // The clock starts now, so time spent in start-up is not owed as ticks.
    previousFrameTime = ticksMs();
    FrameClock clock;
    clock.maxTicks = frameTickLimit();
    focusLost = false;
    // A quit requested before the loop ends it before any frame.
    if (quitRequested) return;
    while (true) {
        InputEvent event;
        while (pollEvent(event)) {
            // A false from the event step returns mid-frame, with no ticks, drawing or
            // previousFrameTime update.
            if (!steps.event(event)) return;
        }
        frameTime = ticksMs();
        // Unsigned subtraction keeps the difference correct when the millisecond counter wraps.
        const uint32_t elapsed = frameTime - previousFrameTime;
        const bool ticksRun = steps.ticksRun();
        const int32_t n = clock.advance(elapsed, ticksRun);
        if (ticksRun) steps.ticks(n);
        steps.frame(clock);
        sleepMs(clock.pacingDelay());
        previousFrameTime = frameTime;
        // focusLost is cleared at the end of each frame, so it holds only through the frame in
        // which the focus event was handled.
        focusLost = false;
        if (quitRequested) return;
    }
}

bool noiseRefreshDue() {
    return appMode == kStateMode && !focusLost && overlayMode != kOverlayFrozen && videoSettings.noiseTexture;
}

void runMainLoop() {
    LoopSteps steps;
    steps.event = dispatchEvent;
    // Ticks run only in state mode and only while the frame has not seen a focus loss.
    steps.ticksRun = [] { return appMode == kStateMode && !focusLost; };
    steps.ticks = runTicks;
    steps.frame = [](const FrameClock&) {
        // Read again after the ticks, which may have left the game.
        if (noiseRefreshDue()) updateNoiseTexture();
        drawFrame();
    };
    runLoop(steps);
}

void shutdownEngine() {
    shutdownAudio();
    // A game still running at shutdown is left, which deletes it and records its score in
    // bestScore if higher; audio is already shut down by then.
    if (appMode != kMenuMode && currentState) leaveState();
    deleteFont();
    freeNoiseBuffer();
    freeAssetCaches();
    shutdownPlatform();
}
