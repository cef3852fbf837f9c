// A reset engine with a seeded generator for Vorn's headless tests, and helpers that set
// up a board and a hand exactly.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/frame/frame_state.h"
#include "engine/gfx/screen.h"
#include "engine/frame/engine_profile.h"
#include "engine/base/rng.h"
#include "engine/gfx/asset_caches.h"
#include "engine/gfx/draw.h"
#include "games/vorn/vorn.h"
#include "engine/frame/engine_reset.h"

// Percentages of blue, red, green, yellow and magenta new cells by level 0 to 11; the last
// row also serves the levels beyond it.
inline constexpr int32_t kColourOddsByLevel[12][5] = {
    {40, 30, 25, 5, 0},  {40, 35, 20, 5, 0},  {40, 35, 20, 5, 0},  {39, 30, 20, 10, 1},
    {38, 29, 20, 10, 3}, {37, 28, 20, 11, 4}, {35, 25, 20, 15, 5}, {37, 27, 20, 11, 5},
    {36, 27, 20, 12, 5}, {35, 27, 20, 13, 5}, {34, 27, 20, 14, 5}, {30, 25, 25, 15, 5},
};

struct VornExit : std::runtime_error {
    int status;
    explicit VornExit(int s) : std::runtime_error("exit " + std::to_string(s)), status(s) {}
};

class VornTest : public ::testing::Test {
protected:
    void SetUp() override {
        installProfile(defaultProfile());
        frameHooks.exitProgram = [](int status) { throw VornExit(status); };
        resetEngineState();
        resetDrawingState();
        setScreenSize(1280, 720);
        rng.seed(2024);
    }
    void TearDown() override {
        freeAssetCaches();
        installProfile(defaultProfile());
        resetEngineState();
        resetDrawingState();
    }

    // Every cell of the board one colour, at rest.
    static void paintBoard(Vorn& game, int32_t colour) {
        for (VornCell& cell : game.cells) cell = VornCell{};
        for (VornCell& cell : game.cells) cell.colour = colour;
    }

    // A hand of the given kinds, the middle four active, with the area their effects make.
    static void setHand(Vorn& game, std::initializer_list<int32_t> kinds) {
        game.hand.clear();
        game.areaWidth = game.areaHeight = 3;
        int32_t i = 0;
        for (int32_t kind : kinds) {
            VornCard card;
            card.kind = kind;
            card.active = i >= 1 && i <= 4;
            card.x = static_cast<float>(i) * 4.4f;
            card.y = 2;
            const VornCardKind& k = card.info();
            if (card.active && k.effectType == kEffectWidth) game.areaWidth += k.effectAmount;
            if (card.active && k.effectType == kEffectHeight) game.areaHeight += k.effectAmount;
            game.hand.push_back(card);
            ++i;
        }
    }

    // Moves the pointer to the centre of a board cell, as the engine passes it in pixels.
    static void pointAt(Vorn& game, int32_t column, int32_t row) {
        const float x = (6 + static_cast<float>(column) + 0.5f) * screenWidth / 22;
        const float y = (4 + static_cast<float>(row) + 0.5f) * screenHeight / 14;
        game.mouseMove(x, y, 0, 0);
    }
};
