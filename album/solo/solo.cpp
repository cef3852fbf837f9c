/*
 * Builds a one-game program on the album's engine. soloProfile swaps the menu for the build's
 * title screen and lets createGame make only the build's game. soloMain installs that profile
 * before initEngine, then pins the menu selection and loads the samples before the main loop.
 */
#include "album/solo/solo.h"

#include "album/launcher.h"
#include "album/solo/title_screen.h"
#include "album/vantry_boiler/vantry_boiler.h"
#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/frame/main_loop.h"

EngineProfile soloProfile(const SoloBuild& build) {
    EngineProfile p = albumProfile();
    const SoloBuild* b = &build;
    p.settings.states.onFinished = OnFinished::BackToTitle;
    p.hooks.frame.drawMenu = [b] { drawTitleScreen(*b); };
    // The arrow keys, Return and z mean nothing here: every key the engine passes on
    // starts the game.
    p.hooks.frame.menuKey = [](int, int) { startGame(); };
    p.hooks.frame.createGame = [b](int launchIndex) {
        // Any other launch index gets nullptr, so no other game can start.
        return launchIndex == b->launchIndex ? b->create() : nullptr;
    };
    return p;
}

void soloStartUp(const SoloBuild& build) {
    {
        AudioLock lock;
        menuSelection = build.launchIndex;
    }
    useSamples(vantryBoilerSamples);
}

int soloMain(const SoloBuild& build) {
    installProfile(soloProfile(build));
    initEngine();
    soloStartUp(build);
    runMainLoop();
    shutdownEngine();
    return 0;
}
