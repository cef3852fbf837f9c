// Skerry's music hook with a seeded generator and the notes recorded: chord changes, the
// bass, voices and drums of each scene, and the drum hit for every released creature.
#include <set>

#include "album/skerry/skerry.h"
#include "album/skerry/skerry_music.h"
#include "engine/audio/scales.h"
#include "engine/base/rng.h"
#include "tests/album/album_fixture.h"

namespace {

// Instrument numbers that play() sorts by: kBass marks the bass notes, and kAccent is the only
// drum sample a flagged beat may play.
constexpr int32_t kBass = 13, kAccent = 52;

// Instruments 47 through 52 count as drums, which covers the scene samples 47..51 and the accent
// 52.
bool isDrum(const NoteCall& n) { return n.instrument >= 47 && n.instrument <= 52; }

class SkerryMusic : public AlbumTest {
protected:
    void SetUp() override {
        AlbumTest::SetUp();
        // The same seven semitones the pitch-class test below expects, taken mod 12.
        setScale({8, 10, 11, 13, 15, 16, 19});
        // Cleared so a flag left by an earlier test cannot turn this test's first drum into the
        // accent.
        skerryDrumFlag = false;
    }
    void TearDown() override {
        // The scene and the flag are shared, so both are put back before the next test runs.
        gamePhase = 0;
        skerryDrumFlag = false;
        AlbumTest::TearDown();
    }

    // bass and drums are note counts, so a doubled note shows as 2; the sets hold instrument
    // numbers, and drumVolume keeps the volume of the last drum seen.
    struct Beat {
        int bass = 0, drums = 0;
        std::set<int32_t> voices, drumSamples;
        float drumVolume = 0;
    };

    // The notes of one beat, sorted into bass, voices and drums.
    Beat play(int32_t b) {
        // recordedNotes collects every note played, so it is emptied first to hold only this
        // beat's notes.
        recordedNotes.clear();
        skerryMusicBeat(b);
        Beat out;
        for (const NoteCall& n : recordedNotes) {
            EXPECT_TRUE(n.quantise);
            EXPECT_TRUE(n.nonPositional);
            EXPECT_EQ(n.delay, 0u);
            if (n.instrument == kBass) {
                out.bass += 1;
            } else if (isDrum(n)) {
                out.drums += 1;
                out.drumSamples.insert(n.instrument);
                out.drumVolume = n.volume;
            } else {
                out.voices.insert(n.instrument);
            }
        }
        return out;
    }
};

TEST_F(SkerryMusic, TheChordChangesEverySixteenBeatsFromBeatZero) {
    for (int32_t b : {0, 1, 15, 16, 17, 31, 32, 48}) {
        // 99 lies outside the chord rows 0..20, so a beat that leaves the chord alone shows: beats
        // 0, 16, 32 and 48 must replace it, and beats 1, 15, 17 and 31 must not.
        currentChord = 99;
        play(b);
        if (b % 16 == 0) {
            EXPECT_GE(currentChord, 0) << b;
            EXPECT_LT(currentChord, 21) << b;
        } else {
            EXPECT_EQ(currentChord, 99) << b;
        }
    }
    // The new chord is the beat's first draw, taken mod 21: every row of the chord table
    // can come up, and no other.
    for (uint32_t s = 1; s <= 40; ++s) {
        // Seeding twice lets the test take the first value the generator gives and then hand that
        // same first draw to the beat; if it were 47, the chord must be 47 % 21 = 5.
        rng.seed(s);
        const uint32_t first = rng();
        rng.seed(s);
        play(0);
        EXPECT_EQ(currentChord, static_cast<int32_t>(first % 21)) << "seed " << s;
    }
}

TEST_F(SkerryMusic, EachSceneHasItsOwnBassVoicesAndDrums) {
    struct Case {
        int32_t scene;
        // Bass: 0 never, 8 on every eighth beat, 2 on some even beats, 1 every beat, 4 on
        // about a quarter of the beats.
        int bass;
        std::set<int32_t> voices, drumSamples;
        bool drumEveryBeat;
    } cases[] = {
        {kSkerryOpen, 8, {2}, {47, 48, 49, 50, 51}, false},
        {kSkerryCatch, 0, {2}, {48, 50}, false},
        {kSkerryRingScene, 2, {3, 9}, {48, 50}, true},
        {kSkerryFinale, 8, {2}, {47, 48, 49, 50, 51}, true},
        {kSkerryMarks, 1, {7}, {49}, false},
        {kSkerryCut, 4, {9}, {47, 48, 49, 50, 51}, false},
        {kSkerryGraph, 8, {2}, {}, false},
    };
    // 512 beats keep the random counts within their tolerance: bass codes 2 and 4 expect 128 ± 32.
    constexpr int kBeats = 512;
    for (const Case& c : cases) {
        gamePhase = c.scene;
        int bassBeats = 0, drumBeats = 0;
        std::set<int32_t> voices, drums;
        for (int32_t b = 0; b < kBeats; ++b) {
            const Beat beat = play(b);
            EXPECT_LE(beat.bass, 1);
            EXPECT_LE(beat.drums, 1);
            bassBeats += beat.bass;
            drumBeats += beat.drums;
            voices.insert(beat.voices.begin(), beat.voices.end());
            drums.insert(beat.drumSamples.begin(), beat.drumSamples.end());
            if (c.bass == 8) {
                // Code 8 means a bass note exactly on beats 0, 8, 16 and so on, which the default
                // case below totals to 512 / 8 = 64.
                EXPECT_EQ(beat.bass, b % 8 == 0 ? 1 : 0) << c.scene << " beat " << b;
            }
            // Code 2 never sounds on odd beats; its total of about 128 is roughly half of the 256
            // even beats.
            if (c.bass == 2 && b % 2 == 1) {
                EXPECT_EQ(beat.bass, 0);
            }
            if (c.drumEveryBeat) {
                EXPECT_EQ(beat.drums, 1) << c.scene << " beat " << b;
            }
            if (c.scene == kSkerryFinale) {
                // The finale accents every eighth beat at 0.7 and plays 0.6 elsewhere.
                EXPECT_FLOAT_EQ(beat.drumVolume, b % 8 == 0 ? 0.7f : 0.6f);
            }
            if (c.scene == kSkerryRingScene) {
                EXPECT_EQ(beat.voices, (std::set<int32_t>{3, 9}));
            }
        }
        EXPECT_EQ(voices, c.voices) << c.scene;
        EXPECT_EQ(drums, c.drumSamples) << c.scene;
        switch (c.bass) {
            case 0: EXPECT_EQ(bassBeats, 0); break;
            case 1: EXPECT_EQ(bassBeats, kBeats); break;
            case 2: EXPECT_NEAR(bassBeats, kBeats / 4, kBeats / 16); break;
            case 4: EXPECT_NEAR(bassBeats, kBeats / 4, kBeats / 16); break;
            default: EXPECT_EQ(bassBeats, kBeats / 8); break;
        }
        // Scenes whose drums are random, neither every beat nor absent, must drum on more than 128
        // and fewer than 384 of the 512 beats; the graph scene's empty set skips this.
        if (!c.drumEveryBeat && !c.drumSamples.empty()) {
            EXPECT_LT(drumBeats, kBeats * 3 / 4) << c.scene;
            EXPECT_GT(drumBeats, kBeats / 4) << c.scene;
        }
    }
}

TEST_F(SkerryMusic, EachReleasedCreatureReplacesTheBeatsDrumWithOneAccent) {
    // The graph scene has no drums of its own and the finale drums every beat, so both show that
    // the accent replaces the beat's drum rather than adding to it.
    for (int32_t scene : {kSkerryOpen, kSkerryRingScene, kSkerryFinale, kSkerryGraph}) {
        gamePhase = scene;
        for (int32_t b = 0; b < 16; ++b) {
            skerryDrumFlag = true;
            const Beat beat = play(b);
            EXPECT_FALSE(skerryDrumFlag);
            EXPECT_EQ(beat.drums, 1);
            EXPECT_EQ(beat.drumSamples, std::set<int32_t>{kAccent});
            // Accent volume is 0.6 on beats 0, 4, 8 and 12 and 0.5 on the rest.
            EXPECT_FLOAT_EQ(beat.drumVolume, b % 4 == 0 ? 0.6f : 0.5f);
        }
    }
}

TEST_F(SkerryMusic, BassNotesAreChordTonesOfTheScale) {
    // The scale's pitch classes: 8, 10, 11, 1, 3, 4, 7.
    const std::set<int32_t> scale{8, 10, 11, 1, 3, 4, 7};
    gamePhase = kSkerryMarks;
    for (int32_t b = 0; b < 200; ++b) {
        recordedNotes.clear();
        skerryMusicBeat(b);
        for (const NoteCall& n : recordedNotes) {
            // Only bass notes and instrument 2 notes are checked here; every other note is
            // skipped.
            if (n.instrument != kBass && n.instrument != 2) continue;
            // The cast makes a failure print the note as a number.
            EXPECT_EQ(scale.count(n.note), 1u) << int(n.note);
        }
    }
}

}  // namespace
