/*
 * Runs one typing game from start-up to exit on the engine's loop. programMain installs the
 * engine's hooks, starts the platform and video, begins the run, runs the loop, then tears
 * everything down and shows the log. Each input event goes through handleEvent to handleKey, which
 * lets word keys through only while typing or while monsters attack. The loop's tick step advances
 * the game only while a run is live and the window has the focus. The frame step updates the fade
 * on every frame.
 */
#include "games/vexillon/vexillon_frame.h"

#include <GL/glew.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/frame/main_loop.h"
#include "engine/frame/engine_profile.h"
#include "engine/gfx/gfx.h"
#include "games/vexillon/vexillon_draw.h"
#include "games/vexillon/vexillon_files.h"
#include "games/vexillon/vexillon_run.h"
#include "games/vexillon/vexillon_sound.h"
#include "games/vexillon/vexillon_tower.h"

namespace vexillon {

namespace {

bool typingAllowed() {
    // The phase is read through load() because the music step on the audio thread reads it too.
    const int32_t phase = gamePhase.load();
    return phase == kTyping || phase == kMonsters;
}

void runVexillonLoop() {
    LoopSteps steps;
    steps.event = handleEvent;
    // While the focus is lost the game's time stands still: no ticks, so no beats, drops or
    // monster moves.
    steps.ticksRun = [] { return typingRunning && !focusLost; };
    steps.ticks = [](int32_t n) {
        for (int32_t i = 0; i < n; ++i) typingGameTick();
    };
    steps.frame = [](const FrameClock& clock) {
        // The gain follows the phase even on frames that draw nothing, so the ending's fade never
        // stalls.
        applyFade();
        // A frame in which no tick ran shows nothing new: it is neither drawn nor swapped.
        if (!focusLost && clock.n >= 1) {
            clearFrame();
            if (typingRunning) drawTypingGame();
            // Taken between drawing and the swap, so the picture holds the frame just drawn.
            takePendingScreenshot();
            swapBuffers();
        }
    };
    runLoop(steps);
}

// Shared by the failed start and the normal exit: the font from buildFont and the model loaded by
// prepareVideo.
void releaseVideo() {
    deleteFont();
    deleteModel(monsterModel);
}

}  // namespace

void prepareVideo() {
    glDisable(GL_CULL_FACE);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Additive blending: overlapping text and sparks brighten instead of covering one another.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    monsterModel = loadAc3dModel("monster");
}

void handleKey(int32_t key, int32_t unicode) {
    switch (key) {
        case kKeyReturn:
            if (typingAllowed()) finishWord();
            return;
        case kKeyEscape:
            onEscapeKey();
            return;
        case kKeyPrint:
            requestScreenshot();
            return;
        default:
            break;
    }
    if (!typingAllowed()) return;
    // The low byte: a character beyond Latin-1 types whatever its low byte says.
    const int ch = unicode & 0xFF;
    if (ch == ' ') finishWord();
    else addLetter(ch);
}

bool handleEvent(const InputEvent& event) {
    // Focus changes are taken before keys, so a key that only gives the focus back types nothing.
    if (takeFocusEvent(event)) return true;
    switch (event.type) {
        case InputType::KeyDown:
            handleKey(event.key, event.unicode);
            break;
        case InputType::Quit:
            return false;
        default:
            break;
    }
    return true;
}

int programMain() {
    // The hooks are set before initVideo and initAudio so they are in place when those start.
    videoHooks.afterVideo = prepareVideo;
    audioHooks.stateMusicBeat = musicBeat;
    audioHooks.idleMusicBeat = musicBeat;

    initPlatform();
    initVideo();
    buildFont();
    // No audio has been started yet, so only the video and the platform are released before exit
    // status 1.
    if (!beginTyping(defaultRunPaths())) {
        releaseVideo();
        shutdownPlatform();
        return 1;
    }
    // The cursor is hidden only once a run exists, and it is shown again only when that run is
    // ended below.
    setCursorVisible(false);
    initAudio();

    runVexillonLoop();

    shutdownAudio();
    std::string log;
    // With no live run the log path stays empty, and openInViewer does nothing for an empty path.
    if (typingRunning) {
        log = endTyping();
        setCursorVisible(true);
    }
    releaseVideo();
    shutdownPlatform();
    // After the window is gone, so the viewer inherits none of its connections.
    openInViewer(log);
    return 0;
}

}  // namespace vexillon
