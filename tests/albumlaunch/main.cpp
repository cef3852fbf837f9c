// albumlaunch: a test tool, not a product. It starts the album engine with the album's
// profile straight into the game of the launch index given as its first argument, so the
// games no menu entry reaches can be played and driven end to end. Escape in the game
// returns to the album menu, and Escape there quits, exactly as in quillorn.
//
//   albumlaunch INDEX [SCENE]
//
// SCENE starts Skerry (index 8) in one of its later scenes, which play would take minutes
// to reach.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "album/launcher.h"
#include "album/skerry/skerry.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/core/main_loop.h"

namespace {

// The number of a decimal argument, or -1 when it is not one.
int parseNumber(const char* text) {
    if (!text || !*text) return -1;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || v < 0 || v > 1000) return -1;
    return static_cast<int>(v);
}

bool isSkerryScene(int scene) {
    for (int s : {kSkerryOpen, kSkerryCatch, kSkerryRingScene, kSkerryFinale, kSkerryMarks, kSkerryCut,
                  kSkerryGraph}) {
        if (s == scene) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const int index = argc == 2 || argc == 3 ? parseNumber(argv[1]) : -1;
    const int scene = argc == 3 ? parseNumber(argv[2]) : -1;
    if (index < 0 || (argc == 3 && (index != 8 || !isSkerryScene(scene)))) {
        std::fprintf(stderr, "usage: %s LAUNCH_INDEX [SKERRY_SCENE]\n", argc > 0 ? argv[0] : "albumlaunch");
        return 2;
    }
    profile = albumProfile();
    initEngine();
    {
        AudioLock lock;
        menuSelection = index;
    }
    // An index without a game ends the program with status 2, as the launcher does.
    startGame();
    if (scene >= 0) {
        if (auto* game = dynamic_cast<Skerry*>(currentState)) game->world->enterScene(scene);
    }
    runMainLoop();
    shutdownEngine();
    return 0;
}
