// A Scorchpile game on a reset engine, with its notes recorded instead of played and the
// random generator seeded, so every case starts from the same arena.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/frame/frame.h"
#include "engine/frame/engine_profile.h"
#include "games/scorchpile/scorchpile.h"
#include "games/scorchpile/scorchpile_box.h"
#include "games/scorchpile/scorchpile_profile.h"
#include "games/scorchpile/scorchpile_screens.h"
#include "games/scorchpile/scorchpile_sound.h"
#include "engine/frame/engine_reset.h"

inline std::vector<Note> recordedNotes;
inline void recordNote(const Note& note) { recordedNotes.push_back(note); }

class ScorchpileTest : public ::testing::Test {
protected:
    void SetUp() override {
        installProfile(scorchpile::scorchpileProfile());
        frameHooks.exitProgram = [](int status) { FAIL() << "exit " << status; };
        resetEngineState();
        scorchpile::resetScreenState();
        setTempo(180);  // as a game's start sets it
        noteSink = recordNote;
        recordedNotes.clear();
        rng.seed(1234);
    }
    void TearDown() override {
        game.reset();
        delete currentState;
        currentState = nullptr;
        noteSink = ::playNote;
        installProfile(defaultProfile());
        resetEngineState();
    }

    // A new game; `empty` takes every box away, for cases that place their own.
    scorchpile::Scorchpile& newGame(bool empty = false) {
        game = std::make_unique<scorchpile::Scorchpile>();
        if (empty) game->boxes.clear();
        recordedNotes.clear();
        return *game;
    }

    // The player moved to a world point, its cell taken as a move would.
    void placePlayer(float x, float y, float heading = 0) {
        game->giveBackPlayerCell();
        game->camera.position.x = x;
        game->camera.position.y = y;
        game->heading = heading;
        game->takePlayerCell();
        game->computeFov();
    }

    // A box standing still at a world point, taken from the ones a new game made or added.
    scorchpile::ScorchpileBox& addBox(bool red, float x, float y) {
        auto box = std::make_unique<scorchpile::ScorchpileBox>(*game, red);
        game->giveBackCell(box->cell());
        box->position = box->stepTarget = box->goal = box->lastSeen = {x, y};
        box->trail.clear();
        game->takeCell(box->cell());
        game->boxes.push_back(std::move(box));
        return *game->boxes.back();
    }

    std::unique_ptr<scorchpile::Scorchpile> game;
};
