// skerry's game on a reset engine, headless: the generators seeded, the notes its sound
// would start recorded instead, and helpers that put the cursor on the arena.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/frame/frame_state.h"
#include "engine/frame/engine_profile.h"
#include "engine/base/rng.h"
#include "engine/gfx/draw.h"
#include "games/skerry/skerry_game.h"
#include "games/skerry/skerry_sound.h"
#include "engine/frame/engine_reset.h"

class SkerryTest : public ::testing::Test {
protected:
    static constexpr float kWidth = 1024, kHeight = 768;

    void SetUp() override {
        installProfile(defaultProfile());
        resetEngineState();
        resetDrawingState();
        rng.seed(1234);
        std::srand(1);
        skerry::score = 0;
        skerry::drumHitPending = false;
        notes.clear();
        noteSink = [this](const Note& n) { notes.push_back(n); };
    }

    void TearDown() override {
        game.reset();
        noteSink = playNote;
        skerry::score = 0;
        installProfile(defaultProfile());
        resetEngineState();
    }

    void newGame() {
        game.reset();
        game = std::make_unique<skerry::Game>();
    }

    // The pointer that puts the cursor on (x, y) of the arena.
    static SkerryPointer pointerAt(float x, float y) {
        const float s = 2 * 20 / kHeight;
        return {x / s + kWidth / 2, y / s + kHeight / 2, kWidth, kHeight};
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) game->step(pointer);
    }

    void placeCursor(float x, float y) {
        pointer = pointerAt(x, y);
        game->world->cursorX = x;
        game->world->cursorY = y;
    }

    // Darts done and far off, so they neither feed nor sound into a case.
    void parkDarts() {
        for (SkerryDart& d : game->world->darts) {
            d.done = true;
            d.x = d.y = d.targetX = d.targetY = 1000;
        }
    }

    std::unique_ptr<skerry::Game> game;
    SkerryPointer pointer = pointerAt(0, 0);
    std::vector<Note> notes;
};
