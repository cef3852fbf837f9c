// A reset engine on ferrite's profile whose asset root is a fresh temporary directory, so
// every test has a level file of its own (the game rewrites it whenever a state ends).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/frame/frame.h"
#include "engine/frame/frame_state.h"
#include "engine/base/paths.h"
#include "engine/frame/engine_profile.h"
#include "engine/base/rng.h"
#include "engine/gfx/asset_caches.h"
#include "engine/gfx/draw.h"
#include "engine/platform/window.h"
#include "games/ferrite/ferrite.h"
#include "games/ferrite/ferrite_profile.h"
#include "games/ferrite/level_file.h"
#include "tests/support/temp_dir.h"
#include "engine/frame/engine_reset.h"

namespace ferrite_test {

struct ProgramExit : std::runtime_error {
    explicit ProgramExit(int) : std::runtime_error("exit") {}
};

// Nine nodes on the x axis 10 apart (node k at x = 10 k), nothing else.
inline std::string nineNodes(const std::string& cubes = "0\n", const std::string& items = "0\n",
                             const std::string& gates = "0\n") {
    std::string text = cubes + "9\n";
    for (int k = 0; k < 9; ++k) text += std::to_string(k) + " n" + std::to_string(k) + " " + std::to_string(10 * k) + " 0 0\n";
    return text + items + gates;
}

class FerriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = scratch.path;
        savedRoot = assetRoot();
        setAssetRoot(root.string());
        installProfile(ferriteProfile());
        frameHooks.exitProgram = [](int status) { throw ProgramExit(status); };
        resetEngineState();
        resetDrawingState();
        resetWindowRequests();
        rng.seed(99);
    }
    void TearDown() override {
        owned.reset();
        delete currentState;
        currentState = nullptr;
        freeAssetCaches();
        installProfile(defaultProfile());
        resetEngineState();
        setAssetRoot(savedRoot);
    }

    std::filesystem::path levelPath() const { return root / kLevelFile; }
    void writeLevel(const std::string& text) { scratch.write(kLevelFile, text); }
    std::string levelOnDisk() const { return readFileBytes(levelPath()); }

    // A game on the level text, the eye turned to look along dir.
    Ferrite* game(const std::string& text, Vec3 dir = {1, 0, 0}) {
        writeLevel(text);
        auto* g = new Ferrite();
        g->camera.direction = normalize3(dir);
        owned.reset(g);
        return g;
    }
    // Deletes the game as the engine does when the player leaves: the file is written.
    void leave() { owned.reset(); }

    TempDir scratch;  // removed with the fixture, after TearDown
    std::filesystem::path root;
    std::string savedRoot;
    std::unique_ptr<Ferrite> owned;
};

}  // namespace ferrite_test
