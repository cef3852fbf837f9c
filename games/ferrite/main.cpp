// ferrite: the node-walk game with its level editor, on its title screen.
#include "engine/frame/main_loop.h"
#include "engine/frame/engine_profile.h"
#include "games/ferrite/ferrite_assets.h"
#include "games/ferrite/ferrite_profile.h"

int main(int, char**) {
    installProfile(ferriteProfile());
    initEngine();
    // Nothing changes these working sets later: the one game uses them all.
    loadFerriteAssets();
    runMainLoop();
    shutdownEngine();
    return 0;
}
