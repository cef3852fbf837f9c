// skerry's sound events and music: the random numbers each event draws (none with sound
// off), where and when their notes start, and what the music plays by scene.
#include <algorithm>
#include <set>

#include "engine/audio/samples.h"
#include "engine/base/paths.h"
#include "games/skerry/skerry_profile.h"
#include "tests/games/skerry/skerry_fixture.h"

namespace {

using skerry::SoundEvent;

using Sound = SkerryTest;

// The next value of rng after `draws` draws from a seed.
uint32_t afterDraws(uint32_t seed, int draws) {
    // Reseeds the shared rng, so a caller that still needs a seeded state must seed it again
    // afterwards. It throws away `draws` values and returns the next one: afterDraws(99, 2) is the
    // third value drawn after seeding with 99.
    rng.seed(seed);
    for (int i = 0; i < draws; ++i) rng();
    return rng();
}

// With sound on each event draws its numbers; with sound off it does nothing at all, so
// the game's random sequence runs differently.
TEST_F(Sound, EachEventDrawsItsNumbersOnlyWithSoundOn) {
    // Per event: the draws it takes and the notes it records with sound on. With sound off both
    // are expected to be zero.
    struct Case {
        SoundEvent event;
        int draws;
        size_t notes;
    } cases[] = {
        {SoundEvent::DrumHit, 2, 0},    {SoundEvent::MusicRestart, 2, 0}, {SoundEvent::BeatNote, 2, 1},
        {SoundEvent::DrivenBlip, 3, 1}, {SoundEvent::Swell, 2, 2},        {SoundEvent::GlideNote, 3, 1},
        {SoundEvent::NoiseBurst, 2, 1},
    };
    for (const Case& c : cases) {
        for (bool soundOn : {true, false}) {
            audioSettings.enabled = soundOn;
            notes.clear();
            skerry::drumHitPending = false;
            // A clock of 5000 makes MusicRestart's reset to 0 visible. The other events must leave
            // it at 5000.
            musicClock = 5000;
            rng.seed(99);
            skerry::playSoundEvent(c.event, {1, 2, 3});
            // Compares the first value after the event with afterDraws(99, n) to count exactly how
            // many draws the event used. With sound off this value must be the very first one from
            // seed 99.
            const uint32_t next = rng();
            EXPECT_EQ(next, afterDraws(99, soundOn ? c.draws : 0)) << static_cast<int>(c.event) << " sound " << soundOn;
            EXPECT_EQ(notes.size(), soundOn ? c.notes : 0u) << static_cast<int>(c.event);
            EXPECT_EQ(skerry::drumHitPending.load(), soundOn && c.event == SoundEvent::DrumHit);
            EXPECT_EQ(musicClock.load(), soundOn && c.event == SoundEvent::MusicRestart ? 0u : 5000u);
        }
    }
}

TEST_F(Sound, PlacedEventsSoundWhereTheyHappen) {
    for (SoundEvent e : {SoundEvent::BeatNote, SoundEvent::DrivenBlip, SoundEvent::Swell, SoundEvent::GlideNote,
                         SoundEvent::NoiseBurst}) {
        notes.clear();
        // Each of the five events passes this position unchanged into every note it records. The
        // notes are not non-positional and not quantised.
        skerry::playSoundEvent(e, {4, -2, 1.5f});
        ASSERT_FALSE(notes.empty());
        for (const Note& n : notes) {
            EXPECT_FALSE(n.nonPositional);
            EXPECT_EQ(n.x, 4);
            EXPECT_EQ(n.y, -2);
            EXPECT_EQ(n.z, 1.5f);
            EXPECT_FALSE(n.quantise);
        }
    }
}

TEST_F(Sound, BeatNotesAndGlidesWaitForTheNextBeat) {
    struct Case {
        uint32_t clock, delay;
    } cases[] = {{0, 7350}, {1, 7349}, {7349, 1}, {7350, 7350}, {7351, 7349}, {14699, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(skerry::framesToNextBeat(c.clock), c.delay) << c.clock;
        for (SoundEvent e : {SoundEvent::BeatNote, SoundEvent::GlideNote}) {
            notes.clear();
            musicClock = c.clock;
            skerry::playSoundEvent(e, {});
            ASSERT_EQ(notes.size(), 1u);
            EXPECT_EQ(notes[0].delay, c.delay) << c.clock;
        }
    }
}

TEST_F(Sound, DrumHitWaitsForTheMusicAndRestartZeroesItsClock) {
    musicClock = 12345;
    // The restart zeroes the clock whatever value it held.
    skerry::playSoundEvent(SoundEvent::MusicRestart);
    EXPECT_EQ(musicClock.load(), 0u);

    // DrumHit only sets the flag; the drum itself sounds at the next musicBeat.
    skerry::playSoundEvent(SoundEvent::DrumHit);
    EXPECT_TRUE(skerry::drumHitPending.load());
    // Beats 4 and 5 reach both accent volumes: 4 % 4 == 0 gives 0.6, and 5 gives 0.5.
    for (int32_t b : {4, 5}) {
        gamePhase = skerry::kOpen;
        // Raised again each pass because musicBeat clears it.
        skerry::drumHitPending = true;
        notes.clear();
        skerry::musicBeat(b);
        EXPECT_FALSE(skerry::drumHitPending.load());
        // Instruments 12 to 17 are the six drum samples from the first sample id. Exactly one drum
        // sounds, and the find below shows it is 17.
        const auto drums = std::count_if(notes.begin(), notes.end(), [](const Note& n) {
            return n.instrument >= 12 && n.instrument <= 17;
        });
        EXPECT_EQ(drums, 1);
        const auto accent = std::find_if(notes.begin(), notes.end(), [](const Note& n) { return n.instrument == 17; });
        ASSERT_NE(accent, notes.end());
        EXPECT_FLOAT_EQ(accent->volume, b % 4 == 0 ? 0.6f : 0.5f);
    }
}

// What the music plays in each scene over many beats: which instruments ever sound.
TEST_F(Sound, MusicPlaysEachScenesInstruments) {
    struct Case {
        int32_t scene;
        bool bass, drums;
        std::set<int32_t> voices;  // synthesized instruments
    } cases[] = {
        {skerry::kTitle, true, false, {kInstrumentTone}},
        {skerry::kOpen, true, true, {kInstrumentTone}},
        {skerry::kCut, true, true, {kInstrumentSquare}},
        {skerry::kRings, true, true, {kInstrumentDrivenTone, kInstrumentSquare}},
        {skerry::kGraph, true, false, {kInstrumentTone}},
        {skerry::kMarks, true, true, {kInstrumentFmSine}},
        {skerry::kCatch, false, true, {kInstrumentTone}},
        {skerry::kFinale, true, true, {kInstrumentTone}},
    };
    for (const Case& c : cases) {
        gamePhase = c.scene;
        notes.clear();
        // 400 beats give the scene's random choices enough chances to reach every instrument it
        // uses.
        for (int32_t b = 0; b < 400; ++b) skerry::musicBeat(b);
        bool bass = false, drums = false;
        std::set<int32_t> voices;
        for (const Note& n : notes) {
            EXPECT_TRUE(n.nonPositional);
            EXPECT_EQ(n.delay, 0u);
            // Ids 18 to 24 are the seven bass samples that follow the six drums.
            if (n.instrument >= 18 && n.instrument <= 24) bass = true;
            else if (n.instrument >= 12 && n.instrument <= 17) drums = true;
            else voices.insert(n.instrument);
            // Tone notes stay within the seven scale degrees and octaves 0 to 2.
            if (n.instrument == kInstrumentTone) {
                EXPECT_GE(n.note, 0);
                EXPECT_LE(n.note, 6);
                EXPECT_GE(n.octave, 0);
                EXPECT_LE(n.octave, 2);
            }
        }
        EXPECT_EQ(bass, c.bass) << c.scene;
        EXPECT_EQ(drums, c.drums) << c.scene;
        EXPECT_EQ(voices, c.voices) << c.scene;
    }
}

TEST_F(Sound, TheChordChangesOnlyEverySixteenBeats) {
    gamePhase = skerry::kCatch;
    int changes = 0;
    // 640 beats are 40 spans of sixteen beats.
    for (int32_t b = 0; b < 16 * 40; ++b) {
        const int32_t before = currentChord;
        skerry::musicBeat(b);
        if (currentChord != before) {
            changes += 1;
            EXPECT_EQ(b % 16, 0) << b;
        }
        EXPECT_GE(currentChord, 0);
        EXPECT_LT(currentChord, 21);
    }
    // A new draw can land on the chord already playing, so fewer than 40 changes is allowed.
    EXPECT_GT(changes, 30);
    // The chord is the beat's first draw, modulo all 21 chords.
    std::set<int32_t> chords;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        const int32_t want = static_cast<int32_t>(afterDraws(seed, 0) % 21);
        rng.seed(seed);
        // Beat 32 is a multiple of 16, so this beat chooses a chord.
        skerry::musicBeat(32);
        EXPECT_EQ(currentChord, want) << "seed " << seed;
        chords.insert(currentChord);
    }
    // 200 seeds reach all 21 residues.
    EXPECT_EQ(chords.size(), 21u);
}

TEST_F(Sound, BassOnTheBeatsEachSceneGivesIt) {
    struct Case {
        int32_t scene;
        int32_t beats;  // of 800
        float volume;
    } cases[] = {
        {skerry::kOpen, 100, 0.1f},  // every eighth beat
        {skerry::kMarks, 800, 0.05f},
    };
    for (const Case& c : cases) {
        gamePhase = c.scene;
        notes.clear();
        // Of 800 beats, kOpen gives 100 bass notes at 0.1, one every eighth beat; kMarks gives one
        // at 0.05 on every beat. The exact volume match keeps other notes out of the count.
        for (int32_t b = 0; b < 800; ++b) skerry::musicBeat(b);
        const auto bass = std::count_if(notes.begin(), notes.end(), [&](const Note& n) {
            return n.instrument >= 18 && n.instrument <= 24 && n.volume == c.volume;
        });
        EXPECT_EQ(bass, c.beats) << c.scene;
    }
}

TEST_F(Sound, DegreePitchesAreWholeOctavesOfTheScale) {
    // Degree d becomes 100 + d, so every pitch below can be traced.
    for (int32_t d = 0; d < 7; ++d) noteFrequencies[d] = 100.0f + static_cast<float>(d);
    EXPECT_FLOAT_EQ(skerry::degreePitch(3, 0), 103);
    // The degree wraps modulo 7 with no octave of its own, and the second argument doubles per
    // octave: 10 gives degree 3, 103 × 2 = 206. Likewise 13 gives degree 6, 106 / 4 = 26.5.
    EXPECT_FLOAT_EQ(skerry::degreePitch(10, 1), 206);
    EXPECT_FLOAT_EQ(skerry::degreePitch(13, -2), 26.5f);
}

// The profile's table against the generated dat/: instruments 12 to 24 are the six drums
// and the seven bass notes, every one loaded from its WAV file as 16-bit stereo.
TEST_F(Sound, TheSampleTableLoadsThirteenWavFilesAsInstruments12To24) {
    // The profile supplies the thirteen sample names that size the bank.
    installProfile(skerry::skerryProfile());
    const std::string root = assetRoot();
    // The root is restored before any ASSERT, so an early return still leaves it as it was.
    setAssetRoot(SKERRY_DIR);
    resetSampleBank(static_cast<int32_t>(audioSettings.sampleNames.size()));
    preloadSampleTable();
    setAssetRoot(root);
    ASSERT_EQ(sampleBank.size(), 13u);
    const std::string names[] = {"RX5bd01", "RX5bd02", "RX5bd03", "RX5bd04", "RX5bd05", "RX5bd06", "bass0",
                                 "bass1",   "bass2",   "bass3",   "bass4",   "bass5",   "bass6"};
    for (int32_t id = 12; id <= 24; ++id) {
        EXPECT_EQ(sampleName(id), names[id - 12]) << id;
        const Sample* s = bankSample(id);
        ASSERT_NE(s, nullptr) << id;
        // More than 1000 frames, with over 100 of them beyond ±1000 on the left, show a real sound
        // rather than silence.
        EXPECT_GT(s->frames, 1000u) << id;
        const auto loud = std::count_if(s->data, s->data + s->frames,
                                        [](const StereoFrame& f) { return f.left > 1000 || f.left < -1000; });
        EXPECT_GT(loud, 100) << id;
    }
    // Ids just outside 12 to 24 have no sample.
    EXPECT_EQ(bankSample(11), nullptr);
    EXPECT_EQ(bankSample(25), nullptr);
    freeSampleBank();
}

}  // namespace
