// The album's profile on a reset engine, with the album games' notes and sound effects
// recorded instead of played.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "album/launcher.h"
#include "album/sound_port.h"
#include "album/vantry_boiler/vantry_boiler.h"
#include "album/vantry_boiler/vantry_boiler_music.h"
#include "engine/audio/mixer_local.h"
#include "engine/base/rng.h"
#include "engine/platform/events.h"
#include "tests/engine/engine_fixture.h"
#include "engine/frame/engine_reset.h"

// A recorded note is the Note itself.
using NoteCall = Note;

struct SfxCall {
    int32_t id, degree;
    float x, y;
};

inline std::vector<NoteCall> recordedNotes;
inline std::vector<SfxCall> recordedSfx;

inline void recordNote(const Note& note) { recordedNotes.push_back(note); }

inline void recordSfx(int32_t id, int32_t degree, float x, float y, float, bool) {
    recordedSfx.push_back({id, degree, x, y});
}

// A key press as the platform hands it to the main loop.
inline InputEvent keyDown(int32_t key, int32_t unicode) {
    InputEvent e;
    e.type = InputType::KeyDown;
    e.key = key;
    e.unicode = unicode;
    return e;
}

class AlbumTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installProfile(albumProfile());
        frameHooks.exitProgram = [](int status) { throw ExitCalled(status); };
        resetEngineState();
        noteSink = recordNote;
        soundPort = {recordSfx};
        recordedNotes.clear();
        recordedSfx.clear();
        rng.seed(1234);
        vantryStage = 0;
        vantryDrumBeats = 0;
        vantryTraceTicks = 0;
    }
    void TearDown() override {
        EngineTest::TearDown();
        noteSink = playNote;
        soundPort = engineSoundPort();
        // The samples a game loaded: the next test starts, as a new process would, without
        // a bank (tests run one after another in one process must not leak them).
        audio_internal::releaseAudioState();
    }
};
