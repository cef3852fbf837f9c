// albumlaunch: a test tool, not a product. It starts the album engine with the album's
// profile straight into the game of the launch index given as its first argument, so the
// games no menu entry reaches can be played and driven end to end. Escape in the game
// returns to the album menu, and Escape there quits, exactly as in quillorn.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "audio_lock.h"
#include "engine.h"
#include "game_state.h"
#include "launcher.h"
#include "main_loop.h"

namespace {

// The launch index of a decimal argument, or -1 when it is not one.
int parseIndex(const char* text) {
    if (!text || !*text) return -1;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || v < 0 || v > 1000) return -1;
    return static_cast<int>(v);
}

}  // namespace

int main(int argc, char** argv) {
    const int index = argc == 2 ? parseIndex(argv[1]) : -1;
    if (index < 0) {
        std::fprintf(stderr, "usage: %s LAUNCH_INDEX\n", argc > 0 ? argv[0] : "albumlaunch");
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
    runMainLoop();
    shutdownEngine();
    return 0;
}
