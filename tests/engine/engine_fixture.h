// Puts the engine back to a known start before each test: the engine's defaults with the
// engine tests' own settings and asset tables, an exit hook that throws instead of
// exiting, and every engine global at its start value.
#pragma once
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/frame/game_state.h"
#include "engine/frame/frame_state.h"
#include "engine/frame/engine_profile.h"
#include "engine/gfx/asset_caches.h"
#include "engine/frame/frame_drawing.h"
#include "engine/gfx/draw.h"
#include "engine/frame/engine_reset.h"
#include "tests/engine/engine_test_profile.h"

struct ExitCalled : std::runtime_error {
    int status;
    explicit ExitCalled(int s) : std::runtime_error("exit"), status(s) {}
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        installProfile(defaultProfile());
        installSettings(engine_test_profile::settings());
        frameHooks.exitProgram = [](int status) { throw ExitCalled(status); };
        resetEngineState();
        resetDrawingState();
    }
    void TearDown() override {
        delete currentState;
        currentState = nullptr;
        freeAssetCaches();
        installProfile(defaultProfile());
        resetEngineState();
        resetDrawingState();
    }
};
