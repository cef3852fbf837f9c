// The typing game headless: vexillon's font and note table, a seeded rng, a fresh tower
// and camera, corpus lines from a list, and the log and the notes recorded.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/frame/engine_profile.h"
#include "engine/gfx/gfx.h"
#include "games/vexillon/vexillon_camera.h"
#include "games/vexillon/vexillon_profile.h"
#include "games/vexillon/vexillon_sound.h"
#include "games/vexillon/vexillon_tower.h"
#include "engine/frame/engine_reset.h"

namespace vexillon_test {

// Corpus lines are served in list order; corpusNext is the index of the next line to hand out.
inline std::vector<std::string> corpusLines;
inline size_t corpusNext = 0;
inline std::string logText;
inline std::vector<Note> notes;

// Returns false once the list is used up and leaves line unchanged. Each successful call advances
// by exactly one line.
inline bool listCorpus(std::string& line) {
    if (corpusNext >= corpusLines.size()) return false;
    line = corpusLines[corpusNext++];
    return true;
}
// Words are logged in brackets and dividers as "|", so a finished word followed by a divider reads
// "[ab]|".
inline void recordWord(const std::string& word) { logText += "[" + word + "]"; }
inline void recordDivider() { logText += "|"; }
inline void recordNote(const Note& n) { notes.push_back(n); }

class VexillonTest : public ::testing::Test {
protected:
    // The vexillon profile is installed before the engine and audio resets so that they pick up
    // its settings. The rng is reseeded for every test, which lets draws be replayed with the same
    // seed.
    void SetUp() override {
        installProfile(vexillonProfile());
        resetEngineState();
        resetAudioState();  // the note table of vexillon's scale
        rng.seed(1234);
        vexillon::resetTower();
        vexillon::resetCamera();
        vexillon::monsterModel = Model{};
        corpusLines.clear();
        corpusNext = 0;
        logText.clear();
        notes.clear();
        // The tower's corpus, word and divider hooks, and the note sink, are routed to the
        // recorders above, so nothing is read or played.
        vexillon::towerIo = {listCorpus, recordWord, recordDivider};
        noteSink = recordNote;
        quitRequested = false;
    }
    void TearDown() override {
        vexillon::resetTower();
        // Puts back the real note output and the default profile so later tests see normal engine
        // state.
        noteSink = playNote;
        installProfile(defaultProfile());
        resetEngineState();
    }

    // A typed block (phase 0 rules) at a place, facing +x.
    static vexillon::VexillonWord* typed(const std::string& text, Vec3 at) {
        // The third and fourth vectors give this block the same orientation for every placement:
        // facing +x, with its right along +y.
        return vexillon::createWord(text, at, {0, 1, 0}, {1, 0, 0});
    }
    static vexillon::VexillonWord* corpusBlock(const std::string& text, Vec3 at) {
        auto* b = typed(text, at);
        b->corpus = true;
        return b;
    }
    static void type(const std::string& word) {
        // Each char is cast through unsigned char so bytes above 127 reach addLetter as 128 to 255
        // rather than as negative codes.
        for (char c : word) vexillon::addLetter(static_cast<unsigned char>(c));
        vexillon::finishWord();
    }
    // Counts only non-null entries, so slots emptied by removal are not counted.
    static int blockCount() {
        int n = 0;
        for (auto& b : vexillon::wordBlocks) n += b != nullptr;
        return n;
    }
    static void ticks(int n) {
        // Runs whole game ticks, including beats, spawns and the deletion of blocks marked for
        // removal.
        for (int i = 0; i < n; ++i) vexillon::typingGameTick();
    }
};

}  // namespace vexillon_test
