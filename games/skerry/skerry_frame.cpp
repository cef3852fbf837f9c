/*
 * Runs the skerry program. skerryMain installs the profile, applies the options between platform
 * and video start, builds the first Game, runs the loop, then tears down. The one Game lives in a
 * file-level unique_ptr. Ticks step it with the current pointer, and each frame refills the noise,
 * then draws only when a tick ran. A game that asked to restart is replaced after its frame.
 * handleEvent routes input to the game and stores mouseY counted from the bottom.
 */
#include "games/skerry/skerry_frame.h"

#include <memory>

#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/frame/engine_profile.h"
#include "engine/gfx/gfx.h"
#include "games/skerry/skerry_draw.h"
#include "games/skerry/skerry_options.h"
#include "games/skerry/skerry_profile.h"

namespace skerry {

namespace {

std::unique_ptr<Game> game;

SkerryPointer pointer() { return {mouseX, mouseY, screenWidth, screenHeight}; }

void runSkerryLoop() {
    LoopSteps steps;
    steps.event = handleEvent;
    steps.ticksRun = [] { return !focusLost; };
    steps.ticks = [](int32_t n) {
        for (int32_t i = 0; i < n; ++i) game->step(pointer());
    };
    steps.frame = [](const FrameClock& clock) {
        if (!focusLost) {
            // The noise is refilled even in frames that draw nothing.
            fillNoise(noiseTexels(), game->tickCount, game->scene(), glitchJitter);
            // A frame in which no tick ran is not drawn.
            if (clock.n >= 1) {
                startFrame(game->scene());
                drawGame(*game);
                takePendingScreenshot();
                swapBuffers();
            }
        }
        // Outside the focus check, so a requested restart happens even while the window is
        // unfocused.
        if (game->restartRequested()) replaceGame();
    };
    runLoop(steps);
}

}  // namespace

Game* currentGame() { return game.get(); }

void endGame() {
    setCursorVisible(true);
    game.reset();
}

void replaceGame() {
    // endGame shows the cursor and the new game hides it again, so the net effect is a hidden
    // cursor.
    if (game) endGame();
    game = std::make_unique<Game>();
    setCursorVisible(false);
}

bool handleEvent(const InputEvent& e) {
    if (takeFocusEvent(e)) return true;
    switch (e.type) {
        case InputType::KeyDown:
            if (e.key == kKeyEscape) {
                // Escape quits only from the title or with no game; anywhere else it returns to a
                // fresh title.
                if (!game || game->scene() == kTitle) quitRequested = true;
                else replaceGame();
            } else if (e.key == kKeyPrint) {
                requestScreenshot();
            }
            break;
        case InputType::MouseMotion:
            if (game) game->mouseMove(static_cast<float>(e.dx), static_cast<float>(e.dy));
            mouseX = static_cast<float>(e.x);
            // Flips window y: at a height of 768, e.y = 0 becomes 768.
            mouseY = screenHeight - static_cast<float>(e.y);
            break;
        case InputType::MouseButtonDown:
            if (game) game->mouseDown(e.button);
            break;
        case InputType::MouseButtonUp:
            if (game) game->mouseUp(e.button);
            break;
        case InputType::Quit:
            return false;
        default:
            break;
    }
    return true;
}

int skerryMain() {
    EngineProfile p = skerryProfile();
    // Installed once with the profile's own values for initPlatform, then again below with the
    // options applied.
    installProfile(p);
    initPlatform();
    // The options file's values, after the platform opens and before initVideo and
    // initAudio read them.
    applyOptions(p, startupOptions());
    installProfile(p);
    initVideo();
    buildFont();
    createNoiseTexture();
    replaceGame();
    initAudio();
    runSkerryLoop();
    shutdownAudio();
    // The game left by the loop is ended only after audio has shut down.
    if (game) endGame();
    deleteFont();
    freeNoiseBuffer();
    // Empty working sets free every model and texture kept since start-up.
    useModels({});
    useTextures({});
    shutdownPlatform();
    return 0;
}

}  // namespace skerry
