// Ferrite's tables as the game reads: the item and gate types, the music of a beat layer by
// layer and the title music at the tempo of the moment.
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/mixer_local.h"
#include "engine/audio/title_music.h"
#include "games/ferrite/ferrite_music.h"
#include "games/ferrite/level.h"
#include "tests/games/ferrite/ferrite_fixture.h"
#include "tests/support/music_rows.h"

using namespace ferrite_test;
using namespace music_rows;

namespace {

// The numbers level files write for item and gate types, which the code's names stand for.
TEST(FerriteTables, ItemAndGateTypesHaveTheirFileNumbers) {
    const std::pair<int32_t, int32_t> ids[] = {
        {kItemModule, 0}, {kItemCrystal, 1}, {kItemRedKey, 2}, {kItemGreenKey, 3}, {kItemBlueKey, 4},
        {kGateRed, 0},    {kGateGreen, 1},   {kGateBlue, 2},   {kGateTeleporter, 3},
    };
    for (const auto& [name, number] : ids) EXPECT_EQ(name, number);
}

TEST(FerriteTables, ItemsAndGatesAreNamedAndSized) {
    struct ItemRow {
        const char* name;
        int32_t ownedSlot, energy;
    };
    const ItemRow items[5] = {
        {"Transportation Module", 0, 0}, {"Energy Crystal", 4, 5}, {"Red Key", 1, 0},
        {"Green Key", 2, 0},             {"Blue Key", 3, 0},
    };
    for (int32_t t = 0; t < 5; ++t) {
        EXPECT_STREQ(ITEM_TYPES[t].name, items[t].name) << "item type " << t;
        EXPECT_EQ(ITEM_TYPES[t].ownedSlot, items[t].ownedSlot) << "item type " << t;
        EXPECT_EQ(ITEM_TYPES[t].energy, items[t].energy) << "item type " << t;
    }
    struct GateRow {
        float halfSize;
        bool teleporter;
        const char* label;
    };
    const GateRow gates[4] = {{3, false, ""}, {3, false, ""}, {3, false, ""}, {4, true, "Teleporter (20)"}};
    for (int32_t t = 0; t < 4; ++t) {
        EXPECT_FLOAT_EQ(GATE_TYPES[t].halfSize, gates[t].halfSize) << "gate type " << t;
        EXPECT_EQ(GATE_TYPES[t].isTeleporter, gates[t].teleporter) << "gate type " << t;
        EXPECT_STREQ(GATE_TYPES[t].label, gates[t].label) << "gate type " << t;
    }
}

std::vector<Note> tableNotes;
void recordTableNote(const Note& note) { tableNotes.push_back(note); }

class FerriteMusicTable : public FerriteTest {
protected:
    void SetUp() override {
        FerriteTest::SetUp();
        tableNotes.clear();
        noteSink = recordTableNote;
        buildNoteFrequencies();
        setScale({8, 10, 11, 13, 15, 16, 19});
    }
    void TearDown() override {
        noteSink = playNote;
        resetScales();
        FerriteTest::TearDown();
    }
};

// Which chord tone k a note plays, `up` octaves over the tone's own; -1 for none.
std::function<int(const Note&)> chordTone(int last, int up) {
    return [last, up](const Note& n) {
        for (int k = 0; k <= last; ++k)
            if (n.note == chordSemitone(k) && n.octave == chordOctave(k) + up) return k;
        return -1;
    };
}

TEST_F(FerriteMusicTable, ABeatPlaysTheBassAndTheChordToneOfItsRows) {
    Layer bass{"bass", [](const Note& n) { return n.instrument == 13; }, every(8)};
    bass.volume = 0.1f;
    bass.echoSend = 0.1f;
    bass.form = [](const Note& n) { return n.note == chordSemitone(0) && n.octave == 0 ? 0 : -1; };
    Layer tone{"chord tone", [](const Note& n) { return n.instrument == 2; }};
    tone.odds = 7 / 8.0;
    tone.volume = 0.08f;
    tone.echoSend = 2;
    tone.attack = 40000;
    tone.hold = 4000;
    tone.release = 400;
    tone.form = chordTone(3, 1);
    tone.forms = 4;
    for (int32_t chord : {7, 10, 11, 12, 5}) {
        currentChord = chord;
        checkLayers("chord " + std::to_string(chord), {bass, tone},
                    [](int b) {
                        tableNotes.clear();
                        ferriteMusicBeat(b);
                        return tableNotes;
                    },
                    0, 2047);
    }
}

// The voices a step started, read back from the mixer's slots (emptied before the step).
std::vector<Note> voicesStartedBy(const std::function<void()>& step) {
    for (Voice& v : voices) v.active = false;
    overflowVoices.clear();
    step();
    std::vector<Note> out;
    for (const Voice& v : voices) {
        if (!v.active) continue;
        Note n;
        n.instrument = v.instrument;
        n.volume = v.volume;
        n.echoSend = v.echoSend;
        n.attack = v.attack;
        n.hold = v.hold;
        n.release = v.release;
        n.note = v.note;
        n.octave = v.octave;
        out.push_back(n);
    }
    return out;
}

TEST_F(FerriteMusicTable, TheTitleMusicFollowsTheTempoOfTheMoment) {
    // A soft tone of a low scale degree on about half the beats, an octave up; attack
    // half a beat, hold a beat, release half a beat. The music clock stands on a beat, so
    // every tone starts at once at its full volume.
    resetAudioState();
    setScale({0, 2, 4, 7, 9});
    for (const int32_t tempo : {180, 200}) {
        setTempo(tempo);
        const uint32_t beat = 2646000 / static_cast<uint32_t>(tempo);
        Layer tone{"title tone", [](const Note& n) { return n.instrument == 2; }};
        tone.odds = 0.5;
        tone.volume = 0.05f;
        tone.echoSend = 1;
        tone.attack = beat / 2;
        tone.hold = beat;
        tone.release = beat / 2;
        tone.form = [](const Note& n) {
            const int scale[5] = {0, 2, 4, 7, 9};
            for (int d = 0; d < 5; ++d)
                if (n.note == scale[d] && n.octave == 1) return d;
            return -1;
        };
        tone.forms = 5;
        checkLayers("tempo " + std::to_string(tempo), {tone},
                    [](int b) { return voicesStartedBy([b] { playTitleMusic(b); }); }, 0, 4095);
    }
}

}  // namespace
