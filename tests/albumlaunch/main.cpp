// albumlaunch: a test-only program, not a product. It starts the album engine with the
// album's profile straight into the game of the launch index given as its first argument,
// as if the menu had started it, so the games no menu entry reaches can be played and
// driven end to end. Escape in the game returns to the album menu, and Escape there
// quits, exactly as in quillorn.
//
//   albumlaunch LAUNCH_INDEX [SKERRY_SCENE]
//
// SKERRY_SCENE starts Skerry (index 8) in one of its later scenes, which play would take
// minutes to reach. Bad arguments end the program with status 2 before a window opens,
// and so does an index without a game, as the launcher does.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "album/launcher.h"
#include "album/skerry/skerry.h"
#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/frame/main_loop.h"
#include "engine/frame/engine_profile.h"

namespace {

constexpr int kSkerryIndex = 8;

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

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s LAUNCH_INDEX [SKERRY_SCENE]\n"
                 "  starts the album in the game of LAUNCH_INDEX (0 to %d), as its menu would;\n"
                 "  SKERRY_SCENE starts Skerry (launch index %d) in that scene\n",
                 program, kLaunchIndexCount - 1, kSkerryIndex);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const char* program = argc > 0 ? argv[0] : "albumlaunch";
    const int index = argc == 2 || argc == 3 ? parseNumber(argv[1]) : -1;
    const int scene = argc == 3 ? parseNumber(argv[2]) : -1;
    if (index < 0 || (argc == 3 && (index != kSkerryIndex || !isSkerryScene(scene)))) {
        return usage(program);
    }
    installProfile(albumProfile());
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
