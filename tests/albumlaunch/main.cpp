// albumlaunch: a test-only program that starts the album engine directly in the launch
// index given as its first argument, with the album profile, as if the menu had started
// it; Escape in the game returns to the menu as in quillorn. It reaches the games that no
// menu entry selects.
#include <cstdio>
#include <cstdlib>

#include "album/launcher.h"
#include "engine/audio/audio_lock.h"
#include "engine/core/game_state.h"
#include "engine/core/globals.h"
#include "engine/core/main_loop.h"
#include "engine/core/profile.h"

int main(int argc, char** argv) {
    char* end = nullptr;
    const long index = argc == 2 ? std::strtol(argv[1], &end, 10) : -1;
    if (argc != 2 || end == argv[1] || *end != '\0' || index < 0 || index > 99) {
        std::fprintf(stderr, "usage: %s LAUNCH_INDEX\n", argv[0]);
        return 2;
    }
    profile = albumProfile();
    initEngine();
    {
        AudioLock lock;
        menuSelection = static_cast<int32_t>(index);
    }
    startGame();
    runMainLoop();
    shutdownEngine();
    return 0;
}
