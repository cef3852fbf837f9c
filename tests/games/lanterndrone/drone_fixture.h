// lanterndrone's profile on a reset engine, with every note the game, its presets and its
// music start recorded instead of played, and a fixed rng seed.
#pragma once
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"
#include "games/lanterndrone/drone_music.h"
#include "games/lanterndrone/drone_sound.h"
#include "games/lanterndrone/lantern_drone.h"
#include "games/lanterndrone/lanterndrone_profile.h"
#include "engine/frame/engine_reset.h"

namespace drone_test {

struct Exited : std::runtime_error {
    int status;
    explicit Exited(int s) : std::runtime_error("exit"), status(s) {}
};

inline std::vector<Note> notes;
inline void recordNote(const Note& n) { notes.push_back(n); }

class DroneTest : public ::testing::Test {
protected:
    void SetUp() override {
        installProfile(lanterndrone::droneProfile());
        frameHooks.exitProgram = [](int status) { throw Exited(status); };
        resetEngineState();
        resetDrawingState();
        noteSink = recordNote;
        notes.clear();
        rng.seed(1234);
        setScale(lanterndrone::kDroneScale);
        currentChord = 0;
        buildNoteFrequencies();
        lanterndrone::interludeActive = 0;
    }
    void TearDown() override {
        delete currentState;
        currentState = nullptr;
        resetSampleBank(0);
        noteSink = ::playNote;
        installProfile(defaultProfile());
        resetEngineState();
        resetScales();
    }

    // Gives every listed sample a short clip of silence-free frames in the bank.
    static void loadFakeSamples(int32_t from, int32_t to, uint32_t frames = 100) {
        if (sampleBank.empty()) resetSampleBank(static_cast<int32_t>(audioSettings.sampleNames.size()));
        for (int32_t id = from; id <= to; ++id) {
            Sample& s = sampleBank.at(static_cast<size_t>(id - kFirstSampleId));
            freeSample(s);
            s.frames = frames;
            s.data = new StereoFrame[frames];
            for (uint32_t i = 0; i < frames; ++i) s.data[i] = {1000, 1000};
        }
    }
    static std::vector<Note> notesOf(int32_t instrument) {
        std::vector<Note> out;
        for (const Note& n : notes)
            if (n.instrument == instrument) out.push_back(n);
        return out;
    }
};

// A game out of its opening interlude, with nothing else started.
class BoardTest : public DroneTest {
protected:
    void SetUp() override {
        DroneTest::SetUp();
        game = new lanterndrone::LanternDrone();
        currentState = game;
        lanterndrone::interludeActive = 0;
        notes.clear();
    }
    // The player on the centre of a cell.
    void placePlayer(int col, int row) {
        game->playerX = static_cast<float>(col) + 0.5f;
        game->playerY = static_cast<float>(row) + 0.5f;
        game->slideX = game->slideY = 0;
    }
    lanterndrone::LanternDrone* game = nullptr;
};

}  // namespace drone_test
