// The pictures of the frame benchmarks' scenes, frame by frame: runs a scene exactly as its
// benchmark does (same seed, same ticks, same mouse sweep) and prints a 64-bit FNV-1a hash
// of each finished back buffer, read before the swap. A change to how a scene is drawn that
// must not change what is drawn leaves every line the same: compare the output of a build
// before the change with one after it. With FILE the frames' RGBA bytes also go there, one
// after another, to see where and by how much two builds' pictures differ.
//
//   frame_pixels mirewold|lanterndrone [FRAMES [FILE]]   (under Xvfb 1280x720x24)
#include <GL/glew.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "album/launcher.h"
#include "album/sound_port.h"
#include "bench/frame_floor.h"  // openProgramWindow
#include "bench/frame_hash.h"
#include "bench/lanterndrone_scene.h"
#include "engine/base/paths.h"
#include "engine/base/rng.h"
#include "engine/frame/frame.h"
#include "engine/frame/main_loop.h"
#include "engine/gfx/draw.h"
#include "engine/platform/window.h"
#include "games/lanterndrone/drone_sound.h"
#include "games/lanterndrone/lantern_drone.h"
#include "games/lanterndrone/lanterndrone_profile.h"
#include "engine/gfx/screen.h"

namespace {

void silentNote(const Note&) {}
void silentSfx(int32_t, int32_t, float, float, float, bool) {}

// Where the raw frames go, if anywhere.
FILE* rawFrames = nullptr;

// The frame drawFrame draws, with the back buffer hashed before it is shown.
uint64_t drawAndHash() {
    static std::vector<unsigned char> pixels;
    clearFrame();
    currentState->draw();
    const uint64_t hash = hashBackBuffer(GL_RGBA, pixels);
    if (rawFrames) std::fwrite(pixels.data(), 1, pixels.size(), rawFrames);
    swapBuffers();
    return hash;
}

// Mirewold's benchmark tick: the mouse sweeping to and fro, then one tick.
void mirewoldTick(uint32_t& sweep) {
    sweep += 1;
    const float dx = (sweep / 60) % 2 == 0 ? 4.0f : -4.0f;
    const float x = static_cast<float>(sweep % 1000) * screenWidth / 1000;
    currentState->mouseMove(x, static_cast<float>(sweep * 3 % 700) * screenHeight / 720, dx, 0);
    GameState& game = *currentState;
    const uint32_t s = game.sampleClock;
    if (s / 11025 != (s + 705) / 11025) game.beat(static_cast<int32_t>((s + 705) / 11025));
    game.tickCount += 1;
    game.sampleClock = s + 705;
    game.update();
}

int runMirewold(int frames) {
    installProfile(albumProfile());
    if (!openProgramWindow()) return 1;
    noteSink = silentNote;
    soundPort = SoundPort{silentSfx};
    setAssetRoot(ALBUM_DIR);
    rng.seed(7);
    menuSelection = 3;
    startGame();
    uint32_t sweep = 0;
    for (int i = 0; i < frames; ++i) {
        mirewoldTick(sweep);
        std::printf("%d %016llx\n", i, static_cast<unsigned long long>(drawAndHash()));
    }
    return 0;
}

int runDrone(int frames) {
    using namespace lanterndrone;
    installProfile(droneProfile());
    if (!openProgramWindow()) return 1;
    noteSink = silentNote;
    rng.seed(7);
    auto game = lanterndrone_scene::busyBoard();
    currentState = game.get();
    setAppMode(kStateMode);
    for (int i = 0; i < frames; ++i) {
        lanterndrone_scene::tick(*game);
        std::printf("%d %016llx\n", i, static_cast<unsigned long long>(drawAndHash()));
    }
    currentState = nullptr;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: frame_pixels mirewold|lanterndrone [FRAMES [FILE]]\n");
        return 2;
    }
    const int frames = argc > 2 ? std::atoi(argv[2]) : 60;
    if (argc > 3 && !(rawFrames = std::fopen(argv[3], "wb"))) {
        std::fprintf(stderr, "frame_pixels: cannot write %s\n", argv[3]);
        return 1;
    }
    if (std::strcmp(argv[1], "mirewold") == 0) return runMirewold(frames);
    if (std::strcmp(argv[1], "lanterndrone") == 0) return runDrone(frames);
    std::fprintf(stderr, "frame_pixels: unknown scene %s\n", argv[1]);
    return 2;
}
