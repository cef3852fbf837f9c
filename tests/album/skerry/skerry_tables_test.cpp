// Skerry's tables as the piece hears and reads them: the sentences that float up, word for
// word, the seven object colours, and the music scene by scene: which instrument on which
// beats and how often, how loud, with what echo, envelope and pitch. Thousands of beats per
// scene, every note recorded.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "album/skerry/skerry.h"
#include "album/skerry/skerry_music.h"
#include "engine/audio/scales.h"
#include "tests/album/album_fixture.h"
#include "tests/support/music_rows.h"

using namespace music_rows;

namespace {

// Thirty sentences compared word for word, then the entry after them must be empty.
TEST(SkerryTexts, TheSentencesReadAsWrittenAndEndWithAnEmptyOne) {
    const char* const written[30] = {
        "star condition",
        "vertex dispenser",
        "the keeper sits in but for pixel",
        "vector gate for metabolism sideways-embarras",
        "summit pharmacy be turned automaton",
        "plane surface of the gun",
        "the space ship where the earth has been attached",
        "the part where the problem",
        "which shoots the flying and thing is small",
        "as for chute of small thing and flight",
        "the infrastructure building and the ore material originates",
        "the factory assembles the robot and the space boat",
        "the power plant in order to provide to the building causes an energy",
        "force joint",
        "the force network ties the connection with respect to the high piece",
        "the rocket thu the engine pushed a conduct characteristic to circumference",
        "chute of small thing [space boat]",
        "space fighter plane of strength of class two and so on",
        "stand still the fact that it moves",
        "the motion faces the destination",
        "attempt destruction goal",
        "the new unit is drawn up",
        "manufactures one kind of new construction structure",
        "the force network ties the new building connection",
        "fall and terminate all force connections",
        "ore excavation on new with the high piece",
        "starts the engine moves the minor planet",
        "the engine it falls and it goes round",
        "north if church am laying smedstorps palace",
        "the edge of the abyss",
    };
    // EXPECT_STREQ compares the characters, not the pointers, and the index names the sentence
    // that differs.
    for (int i = 0; i < 30; ++i) EXPECT_STREQ(skerrySentences[i], written[i]) << "sentence " << i;
    EXPECT_STREQ(skerrySentences[30], "");
}

TEST(SkerryTexts, TheSevenObjectColours) {
    const float written[7][3] = {
        {0.2f, 0.2f, 1.0f}, {1.0f, 0.2f, 0.2f}, {0.2f, 1.0f, 0.2f}, {1.0f, 1.0f, 0.1f},
        {0.1f, 1.0f, 1.0f}, {1.0f, 0.1f, 1.0f}, {1.0f, 1.0f, 1.0f},
    };
    for (int c = 0; c < 7; ++c) {
        // Each of the seven colours is checked component by component, within EXPECT_FLOAT_EQ's
        // four-ULP tolerance.
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(skerryPalette[c][k], written[c][k]) << "colour " << c;
    }
}

// Beats per scene by default; the finale runs 32 times as many.
constexpr int kBeats = 4096;

// The tolerance is relative to b: for b = 200 it allows 0.02, and for b = 0 only an exact match
// passes.
bool near(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::fabs(b); }

// A note a tone instrument plays by its note and octave, with no frequency of its own.
bool byNote(const Note& n) { return n.frequency == 0; }

// Which chord tone k a note plays as its pitch class and the chord's octave + up; -1 else.
std::function<int(const Note&)> chordTone(int up) {
    // Chord tones are k = 0..3; up = 1 matches a voice one octave above the chord's own octave,
    // and up = 0 matches the chord's octave.
    return [up](const Note& n) {
        if (!byNote(n)) return -1;
        for (int k = 0; k < 4; ++k)
            if (n.note == chordSemitone(k) && n.octave == chordOctave(k) + up) return k;
        return -1;
    };
}

// Which chord tone's pitch class a bass note is (octave 0); -1 for none.
int bassTone(const Note& n) {
    // Bass notes sit in octave 0; if two chord tones share a pitch class, the lower k wins.
    if (!byNote(n) || n.octave != 0) return -1;
    for (int k = 0; k < 4; ++k)
        if (n.note == chordSemitone(k)) return k;
    return -1;
}

// A scale degree 0..6 in one of the two octaves above the base: 2 d + octave - 1.
int scaleTone(const Note& n) {
    // Octave 1 gives even forms and octave 2 odd ones: degree 3 in octave 2 gives 7, and degree 6
    // in octave 2 gives 13, hence the 14 forms used below.
    if (!byNote(n) || (n.octave != 1 && n.octave != 2)) return -1;
    for (int d = 0; d < 7; ++d)
        if (n.note == scaleSemitone(d)) return 2 * d + n.octave - 1;
    return -1;
}

// Which chord tone k sounds at the frequency rule(k), note and octave 0; -1 for none.
std::function<int(const Note&)> chordFrequency(std::function<float(int)> rule) {
    return [rule](const Note& n) {
        // These notes carry their pitch only in frequency, so note and octave must both be 0.
        if (n.note != 0 || n.octave != 0) return -1;
        for (int k = 0; k < 4; ++k)
            if (near(n.frequency, rule(k))) return k;
        return -1;
    };
}

// ldexp scales by 2 to the power octaves, and negative values halve: with this fixture's
// frequencies, pitch class 2 at octaves -3 gives 120 / 8 = 15.
float pitch(int32_t pitchClass, int32_t octaves) { return std::ldexp(noteFrequencies[pitchClass], octaves); }

class SkerryMusicRows : public AlbumTest {
protected:
    void SetUp() override {
        AlbumTest::SetUp();
        setScale({8, 10, 11, 13, 15, 16, 19});
        // The real frequencies are saved before being overwritten with 100, 110 … 210, so each
        // pitch class has its own frequency; TearDown copies them back because the table is
        // shared.
        std::copy(noteFrequencies, noteFrequencies + 12, saved_);
        for (int k = 0; k < 12; ++k) noteFrequencies[k] = 100.0f + 10.0f * k;  // easy to tell apart
        skerryDrumFlag = false;
    }
    void TearDown() override {
        std::copy(saved_, saved_ + 12, noteFrequencies);
        gamePhase = 0;
        skerryDrumFlag = false;
        AlbumTest::TearDown();
    }
    // Runs the same per-note checks as the other music test, then returns a copy of the beat's
    // notes.
    std::vector<Note> beat(int b) {
        recordedNotes.clear();
        skerryMusicBeat(b);
        for (const Note& n : recordedNotes) {
            EXPECT_TRUE(n.quantise);
            EXPECT_TRUE(n.nonPositional);
            EXPECT_EQ(n.delay, 0u);
        }
        return recordedNotes;
    }

private:
    float saved_[12] = {};
};

// With anyTone, any of the four chord tones is a form of its own; otherwise only the chord's first
// tone, k = 0, is accepted.
Layer bass(Beats when, double odds, bool anyTone, float volume, float send) {
    Layer l{"bass", [](const Note& n) { return n.instrument == kInstrumentBassSample; }, std::move(when)};
    l.odds = odds;
    l.volume = volume;
    l.echoSend = send;
    if (anyTone) {
        l.form = bassTone;
        l.forms = 4;
    } else {
        l.form = [](const Note& n) { return bassTone(n) == 0 ? 0 : -1; };
    }
    return l;
}

// A voice told apart from the scene's others by its instrument and attack.
Layer voice(const char* name, int32_t instrument, Envelope e, float volume, float send, double odds,
            std::function<int(const Note&)> form, int forms) {
    // Voices are matched by instrument and attack together, so the opening scene's two tone voices
    // are told apart by attacks of 1000 and 40000.
    Layer l{name, [instrument, e](const Note& n) { return n.instrument == instrument && n.attack == e.attack; }};
    l.attack = e.attack;
    l.hold = e.hold;
    l.release = e.release;
    l.volume = volume;
    l.echoSend = send;
    l.odds = odds;
    l.form = std::move(form);
    l.forms = forms;
    return l;
}

// Drums of the listed samples, at one volume on the accented beats and another elsewhere.
Layer drums(std::vector<int32_t> samples, int accentEvery, float accent, float other, float send, double odds) {
    Layer l{"drums", [](const Note& n) { return n.instrument >= 47 && n.instrument <= 52; }};
    l.odds = odds;
    // With accentEvery 4, beats 0, 4, 8 … get the accent volume and all others get the other one.
    l.volumeAt = [accentEvery, accent, other](int b) { return b % accentEvery == 0 ? accent : other; };
    l.echoSend = send;
    l.form = [samples](const Note& n) {
        // Drum notes must carry no frequency, note or octave; the form is the sample's index in
        // the list, so for {48, 50}, 48 is form 0 and 50 is form 1.
        if (n.frequency != 0 || n.note != 0 || n.octave != 0) return -1;
        for (size_t i = 0; i < samples.size(); ++i)
            if (n.instrument == samples[i]) return static_cast<int>(i);
        return -1;
    };
    l.forms = static_cast<int>(samples.size());
    return l;
}

TEST_F(SkerryMusicRows, EachScenePlaysItsRows) {
    const std::vector<int32_t> anyDrum{47, 48, 49, 50, 51};
    const Envelope kOpenShort{1000, 1000, 100}, kLong{40000, 4000, 400}, kStep{0, 2756, 2756},
        kHeld{0, 11025, 0}, kFinale{6000, 4000, 6000}, kBell{5000, 2000, 4000}, kCut{500, 500, 500};
    struct Scene {
        int32_t scene;
        std::vector<Layer> layers;
        int beats = kBeats;
    };
    std::vector<Scene> scenes;
    scenes.push_back({kSkerryOpen,
                      {bass(every(8), 1, false, 0.1f, 0.1f),
                       voice("short voice", kInstrumentTone, kOpenShort, 0.05f, 1.0f, 1, chordTone(1), 4),
                       voice("long voice", kInstrumentTone, kLong, 0.08f, 2.0f, 7.0 / 8, chordTone(1), 4),
                       drums(anyDrum, 4, 0.6f, 0.5f, 0.5f, 0.5)}});
    scenes.push_back({kSkerryCatch,
                      {voice("step", kInstrumentTone, kStep, 0.3f, 1.0f, 0.5, scaleTone, 14),
                       drums({48, 50}, 4, 0.5f, 0.3f, 0.6f, 0.5)}});
    {
        Layer square = voice("square", kInstrumentSquare, kHeld, 0.09f, 1.0f, 1, nullptr, 2);
        // Half the squares take the chord's own octave instead: both kinds show up.
        square.form = [](const Note& n) {
            if (n.note != 0 || n.octave != 0) return -1;
            for (int k = 0; k < 4; ++k) {
                const int32_t p = chordSemitone(k);
                // Form 0 uses octave p / 2 - 3: for p = 10 that is octave 2, or 200 × 4 = 800 with
                // this fixture's frequencies. Chord tones are tried in order, and the first match
                // decides.
                if (near(n.frequency, pitch(p, p / 2 - 3))) return 0;
                if (near(n.frequency, pitch(p, chordOctave(k) - 3))) return 1;
            }
            return -1;
        };
        Layer driven = voice("driven", kInstrumentDrivenTone, kHeld, 0.06f, 1.0f, 1, nullptr, 4);
        driven.form = [](const Note& n) {
            // The driven voice always carries a frequency of exactly 5 and gives its pitch as the
            // chord tone's note and octave.
            if (n.frequency != 5.0f) return -1;
            for (int k = 0; k < 4; ++k)
                if (n.note == chordSemitone(k) && n.octave == chordOctave(k)) return k;
            return -1;
        };
        // The bass may fall only on even beats and takes each even beat with odds of one half.
        scenes.push_back({kSkerryRingScene,
                          {bass(every(2), 0.5, true, 0.1f, 2.0f), driven, square,
                           drums({48, 50}, 4, 0.5f, 0.3f, 0.6f, 1)}});
    }
    scenes.push_back({kSkerryFinale,
                      {bass(every(8), 1, false, 0.1f, 0.1f),
                       voice("chord voice", kInstrumentTone, kFinale, 0.3f, 1.0f, 0.75, chordTone(0), 4),
                       voice("step", kInstrumentTone, kStep, 0.08f, 1.0f, 0.25 * 5 / 6, scaleTone, 14),
                       drums(anyDrum, 8, 0.7f, 0.6f, 0.5f, 1)},
                      // Enough beats to tell the step's odds of 5/24 from 4/20 or 6/28.
                      32 * kBeats});
    scenes.push_back({kSkerryMarks,
                      {bass(everyBeat(), 1, true, 0.05f, 0.1f),
                       voice("bell", kInstrumentFmSine, kBell, 0.2f, 1.5f, 7.0 / 8,
                             chordFrequency([](int k) { return pitch(chordSemitone(k), chordOctave(k) - 1); }), 4),
                       drums({49}, 4, 0.1f, 0.4f, 0.5f, 2.0 / 3)}});
    scenes.push_back({kSkerryCut,
                      {bass(everyBeat(), 0.25, false, 0.1f, 0.1f),
                       voice("square", kInstrumentSquare, kCut, 0.12f, 2.0f, 1, chordFrequency([](int k) {
                                 const int32_t p = chordSemitone(k);
                                 // For p = 11 this is octave 1, or 210 × 2 = 420.
                                 return pitch(p, p / 2 - 4);
                             }),
                             4),
                       drums(anyDrum, 4, 0.6f, 0.5f, 0.5f, 0.5)}});
    scenes.push_back({kSkerryGraph,
                      {bass(every(8), 1, false, 0.1f, 0.1f),
                       voice("long voice", kInstrumentTone, kLong, 0.05f, 2.0f, 0.5, chordTone(1), 4)}});
    for (const Scene& s : scenes) {
        // Each scene is selected before its beats are played, and beats 0 through beats - 1 are
        // checked.
        gamePhase = s.scene;
        checkLayers("scene " + std::to_string(s.scene), s.layers, [this](int b) { return beat(b); }, 0, s.beats - 1);
    }
}

TEST_F(SkerryMusicRows, AReleasedCreatureTakesTheBeatsDrumInEveryScene) {
    for (int32_t scene : {kSkerryOpen, kSkerryCatch, kSkerryRingScene, kSkerryFinale, kSkerryMarks, kSkerryCut,
                          kSkerryGraph}) {
        gamePhase = scene;
        // The scene's own bass and voices go on; only its drums are replaced.
        auto play = [this](int b) {
            // The flag is set again before every beat because the beat is expected to clear it.
            skerryDrumFlag = true;
            std::vector<Note> notes = beat(b);
            EXPECT_FALSE(skerryDrumFlag);
            // Notes below instrument 47 are removed so only drum-range notes are left; the layer
            // then demands exactly one sample 52 on every beat.
            notes.erase(std::remove_if(notes.begin(), notes.end(), [](const Note& n) { return n.instrument < 47; }),
                        notes.end());
            return notes;
        };
        // Sixty-four beats in each of the seven scenes, with the accent at 0.6 on every fourth
        // beat and 0.5 elsewhere.
        checkLayers("scene " + std::to_string(scene), {drums({52}, 4, 0.6f, 0.5f, 0.5f, 1)}, play, 0, 63);
    }
}

}  // namespace
