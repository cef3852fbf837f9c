// vexillon's benchmark scene frame by frame, read back before each swap and hashed: a
// change to how the scene is drawn must leave every hash as it was. Prints one line per
// frame (index and FNV-1a 64 of the RGB rows); with a second argument also writes the raw
// frames there, one after another. With --time instead, nothing is read back and it prints
// the medians of frames 10-59: the main thread's CPU time up to the swap (what the drawing
// calls cost it, little swayed by the machine's load) and the whole frame's wall time.
// Run under the same X server as the benchmark:
//   xvfb-run -a -s "-screen 0 1280x720x24 -noreset" build/bench/vexillon_frames 400 [FILE|--time]
// The scene runs 60 typing frames, then a word kicked (the thick text), then the
// monster phase with its model, so every drawing path shows.
#include <GL/glew.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "bench/frame_floor.h"
#include "bench/frame_hash.h"
#include "bench/vexillon_scene.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"
#include "games/vexillon/vexillon_camera.h"
#include "games/vexillon/vexillon_draw.h"
#include "games/vexillon/vexillon_profile.h"
#include "games/vexillon/vexillon_sound.h"
#include "games/vexillon/vexillon_tower.h"

using namespace vexillon_scene;

namespace {

double milliseconds(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int words = argc > 1 ? std::atoi(argv[1]) : 400;
    const bool timing = argc > 2 && std::strcmp(argv[2], "--time") == 0;
    FILE* raw = argc > 2 && !timing ? std::fopen(argv[2], "wb") : nullptr;
    if (!openVexillonWindow()) {
        std::fprintf(stderr, "vexillon_frames: %s\n", windowProblem().c_str());
        return 1;
    }
    rng.seed(7);
    buildTallTower(words);
    std::vector<unsigned char> pixels;
    std::vector<double> cpu, wall;
    for (int frame = 0; frame < 90; ++frame) {
        const double cpu0 = milliseconds(CLOCK_THREAD_CPUTIME_ID), wall0 = milliseconds(CLOCK_MONOTONIC);
        if (frame == 60) {
            vexillon::currentWord = "kick";
            for (auto& b : vexillon::wordBlocks)
                if (b && b->index % 3 == 0) b->kickTimer = 24;
        }
        if (frame == 75) vexillon::setPhase(vexillon::kMonsters);
        vexillon::typingGameTick();
        keepSparks();
        vexillon::clearFrame();
        vexillon::drawTypingGame();
        if (timing) {
            const double drawn = milliseconds(CLOCK_THREAD_CPUTIME_ID);
            swapBuffers();
            if (frame >= 10 && frame < 60) {
                cpu.push_back(drawn - cpu0);
                wall.push_back(milliseconds(CLOCK_MONOTONIC) - wall0);
            }
            continue;
        }
        std::printf("%d %016" PRIx64 "\n", frame, hashBackBuffer(GL_RGB, pixels));
        if (raw) std::fwrite(pixels.data(), 1, pixels.size(), raw);
        swapBuffers();
    }
    if (raw) std::fclose(raw);
    if (timing) std::printf("main thread %.3f ms, frame %.3f ms\n", median(cpu), median(wall));
    return 0;
}
