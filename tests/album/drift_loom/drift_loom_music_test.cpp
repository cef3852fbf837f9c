// DriftLoom's music hook with a seeded rng and a recording note port: which layers play by
// phase, idle count and beat, their notes, and the order in which they draw.
#include <algorithm>
#include <cmath>
#include <random>

#include "album/drift_loom/drift_loom.h"
#include "album/drift_loom/drift_loom_music.h"
#include "engine/audio/scales.h"
#include "engine/audio/voice.h"
#include "tests/album/album_fixture.h"
#include "tests/support/music_rows.h"

namespace {

// Tallies of one beat's recorded notes per layer, filled by count() and compared against the
// expected layer counts in the tests below.
struct Layers {
    int drum = 0, bass = 0, bell = 0, pad = 0, run = 0, melody = 0, noise = 0, tone = 0, sweep = 0;
};

// Sorts each note by its instrument alone, except for instrument 2, which three layers share and
// which is told apart by attack: 40000 is the pad, 500 the run and 1000 the melody. A note on
// instrument 2 with any other attack is counted nowhere. An unknown instrument records a failure
// but the loop goes on, so one stray note doesn't hide the other tallies.
Layers count(const std::vector<NoteCall>& notes) {
    Layers k;
    for (const NoteCall& n : notes) {
        switch (n.instrument) {
            case 14: case 15: k.drum += 1; break;
            case 13: k.bass += 1; break;
            case 7: k.bell += 1; break;
            case 19: case 20: case 21: k.noise += 1; break;
            case 10: k.tone += 1; break;
            case 4: k.sweep += 1; break;
            case 2:
                // The attack values here must match the envelopes the music hook uses, or pads,
                // runs and melody notes drop out of every count.
                if (n.attack == 40000) k.pad += 1;
                else if (n.attack == 500) k.run += 1;
                else if (n.attack == 1000) k.melody += 1;
                break;
            // Drums (14, 15), bass, bell, noise (19 to 21), tone and sweep are the only other
            // instruments the hook is expected to play.
            default: ADD_FAILURE() << "unexpected instrument " << n.instrument;
        }
    }
    return k;
}

// The note the music should play: expected values written out in full.
Note wanted(int32_t instrument, float frequency, float volume, float echoSend, Envelope e,
            uint32_t delay, int32_t note, int32_t octave) {
    // Only the fields a test compares are set. quantise is always true here because every played
    // note is required to be quantised (see DrawsInTheOrderOfTheLayers).
    Note n;
    n.instrument = instrument;
    n.quantise = true;
    n.frequency = frequency;
    n.volume = volume;
    n.echoSend = echoSend;
    n.attack = e.attack;
    n.hold = e.hold;
    n.release = e.release;
    n.delay = delay;
    n.note = static_cast<int8_t>(note);
    n.octave = static_cast<int8_t>(octave);
    return n;
}

// The scale installed before each test. The comment in
// FrequenciesBelowTheBaseOctaveAreFractionsNotShifts ties chord 0's root to pitch class 2, its
// first entry.
const int32_t kGameScale[] = {2, 4, 5, 7, 9, 10, 13};

class DriftLoomMusic : public AlbumTest {
protected:
    // The scale and chord 3 give every test the same chord unless it sets currentChord itself. The
    // real frequency table is copied into saved before it is overwritten, so TearDown can put it
    // back.
    void SetUp() override {
        AlbumTest::SetUp();
        setScale(kGameScale);
        currentChord = 3;
        std::copy(noteFrequencies, noteFrequencies + 12, saved);
        // Each pitch class gets its own frequency, for example pitch class 2 becomes 102. A wrong
        // pitch class then shows up as a wrong number, not as a coincidental match.
        for (int k = 0; k < 12; ++k) noteFrequencies[k] = 100.0f + k;  // easy to recognise
    }
    // noteFrequencies and driftLoomIdleBeats are globals shared with every other test, so both
    // must be reset here or later suites would see this suite's values.
    void TearDown() override {
        std::copy(saved, saved + 12, noteFrequencies);
        driftLoomIdleBeats = 0;
        AlbumTest::TearDown();
    }
    // Recorded notes are cleared first, so after the call recordedNotes holds only this one beat's
    // output.
    void play(int32_t phase, int32_t idle, int32_t beat) {
        gamePhase = phase;
        driftLoomIdleBeats = idle;
        recordedNotes.clear();
        driftLoomMusicBeat(beat);
    }
    static float frequencyOf(int32_t k, int32_t m) {
        // ldexp scales the chord tone's base frequency by 2 to the power of its octave plus m.
        // With tone 0 on pitch class 2 at octave 0, m = 3 gives 102 × 8 = 816, and m = -2 gives
        // 25.5.
        return std::ldexp(noteFrequencies[chordSemitone(k)], chordOctave(k) + m);
    }
    float saved[12];
};

}  // namespace

// Idle 30 would fill the score in the drifting phase, yet these phases must stay silent. The chord
// must still be redrawn on every sixteenth beat.
TEST_F(DriftLoomMusic, TouchedAndEndingPhasesAreSilentButTheChordStillMoves) {
    for (int32_t phase : {int32_t{kDriftTouched}, int32_t{kDriftEnding}, 1}) {
        for (int32_t beat : {0, 1, 2, 8, 16, 24, 32}) {
            // replay is a second engine seeded like rng, so the test can recompute exactly the
            // draws the hook makes.
            std::mt19937 replay(beat + 10);
            rng.seed(beat + 10);
            // Resetting to 3 before each play proves that off beats leave the chord alone.
            currentChord = 3;
            play(phase, 30, beat);
            EXPECT_TRUE(recordedNotes.empty()) << phase << " " << beat;
            // On beats 0, 16 and 32 the chord becomes the first draw mod 21. On beats 1, 2, 8 and
            // 24 it stays at 3.
            EXPECT_EQ(currentChord, beat % 16 == 0 ? static_cast<int32_t>(replay() % 21) : 3);
        }
    }
}

// Each of 200 seeds is run on an odd beat and an even beat, so the drum choice is checked both
// ways and the bell's odds are measured over 400 beats.
TEST_F(DriftLoomMusic, NarrationPlaysDrumsBassAndSometimesABell) {
    int bells = 0;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        for (int32_t beat : {1, 2}) {
            std::mt19937 replay(seed);
            rng.seed(seed);
            play(kDriftNarration, 0, beat);
            const Layers k = count(recordedNotes);
            ASSERT_EQ(k.drum, 1);
            ASSERT_EQ(k.bass, 1);
            EXPECT_EQ(k.pad + k.run + k.melody + k.noise + k.tone + k.sweep, 0);
            const NoteCall& drum = recordedNotes[0];
            // An even beat plays instrument 14 and an odd beat plays 15. The first recorded note
            // is always the drum.
            EXPECT_EQ(drum.instrument, beat % 2 == 0 ? 14 : 15);
            EXPECT_FLOAT_EQ(drum.volume, 0.2f);
            EXPECT_FLOAT_EQ(drum.echoSend, 0.1f);
            // Bass tone, then the bell's test and its third draw.
            const int32_t bassTone = static_cast<int32_t>(replay() & 3);
            EXPECT_EQ(recordedNotes[1].note, chordSemitone(bassTone));
            EXPECT_EQ(recordedNotes[1].octave, 0);
            EXPECT_FLOAT_EQ(recordedNotes[1].volume, 0.1f);
            // The second draw's low bit decides whether the bell plays.
            const bool bell = (replay() & 1) == 1;
            ASSERT_EQ(k.bell, bell ? 1 : 0);
            if (!bell) continue;
            // The bell path takes two draws the test does not check, so they are only consumed to
            // keep replay in step.
            replay();
            replay();
            // The bell's tone comes from the fifth draw in total, that is, the third after its
            // test.
            const int32_t bellTone = static_cast<int32_t>(replay() & 3);
            const NoteCall& n = recordedNotes[2];
            // The bell carries its pitch in frequency, one octave above the chord tone, and leaves
            // note and octave at 0.
            EXPECT_FLOAT_EQ(n.frequency, frequencyOf(bellTone, 1));
            EXPECT_EQ(n.note, 0);
            EXPECT_EQ(n.octave, 0);
            EXPECT_EQ(n.attack, 40000u);
            bells += 1;
        }
    }
    // A one-in-two chance over 400 beats gives about 200 bells. ±40 allows for seed-to-seed
    // spread.
    EXPECT_NEAR(bells, 200, 40);
}

TEST_F(DriftLoomMusic, LayersThickenAsTheIdleCountRises) {
    // The columns are bass, noise, run, melody, tone and sweep counts for one beat. The pairs
    // straddle each idle threshold, for example at beat 8 idle 3 has no melody and idle 4 has one.
    struct Case { int32_t phase, idle, beat; int bass, noise, run, melody, tone, sweep; } cases[] = {
        {kDriftDrifting, 0, 1, 0, 0, 0, 0, 0, 0},   {kDriftDrifting, 0, 2, 1, 0, 0, 0, 0, 0},
        {kDriftDrifting, 3, 8, 1, 0, 0, 0, 0, 0},   {kDriftDrifting, 4, 8, 1, 0, 0, 1, 0, 0},
        {kDriftDrifting, 7, 4, 1, 0, 0, 0, 0, 0},   {kDriftDrifting, 8, 4, 1, 0, 0, 1, 0, 0},
        {kDriftDrifting, 11, 2, 1, 0, 0, 0, 0, 0},  {kDriftDrifting, 12, 2, 1, 0, 0, 1, 0, 0},
        {kDriftDrifting, 15, 1, 0, 0, 0, 0, 0, 0},  {kDriftDrifting, 16, 1, 0, 0, 0, 1, 0, 0},
        {kDriftDrifting, 16, 2, 1, 0, 0, 1, 1, 0},  {kDriftDrifting, 20, 1, 0, 0, 0, 2, 0, 0},
        {kDriftDrifting, 20, 2, 1, 0, 0, 2, 1, 0},  {kDriftDrifting, 20, 4, 1, 0, 0, 2, 1, 1},
        {kDriftDrifting, 22, 1, 0, 0, 0, 2, 1, 0},  {kDriftDrifting, 24, 1, 0, 0, 0, 4, 1, 0},
        {kDriftDrifting, 27, 2, 1, 0, 0, 4, 1, 0},  {kDriftDrifting, 28, 1, 0, 0, 0, 4, 1, 0},
        {kDriftDrifting, 28, 2, 1, 1, 0, 4, 1, 1},  {kDriftDrifting, 31, 6, 1, 1, 0, 4, 1, 1},
        {kDriftExitOpen, 32, 1, 0, 1, 8, 0, 2, 0},  {kDriftExitOpen, 32, 2, 1, 1, 8, 0, 1, 0},
        {kDriftExitOpen, 0, 4, 1, 1, 8, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // Three seeds per case require the counts not to depend on the random draws.
        for (uint32_t seed : {1u, 2u, 3u}) {
            rng.seed(seed);
            play(c.phase, c.idle, c.beat);
            const Layers k = count(recordedNotes);
            const std::string where = std::to_string(c.phase) + " idle " + std::to_string(c.idle) +
                                      " beat " + std::to_string(c.beat);
            EXPECT_EQ(k.bass, c.bass) << where;
            EXPECT_EQ(k.noise, c.noise) << where;
            EXPECT_EQ(k.run, c.run) << where;
            EXPECT_EQ(k.melody, c.melody) << where;
            EXPECT_EQ(k.tone, c.tone) << where;
            EXPECT_EQ(k.sweep, c.sweep) << where;
            // Drums and bell belong only to narration.
            EXPECT_EQ(k.drum + k.bell, 0) << where;
            // The pad is chance-driven (see the next tests), so only its upper bound is fixed
            // here.
            EXPECT_LE(k.pad, 1) << where;
        }
    }
}

TEST_F(DriftLoomMusic, ThePadComesMoreOftenTheLongerThePlayerIdles) {
    // One pad in q beats: q = 8 below idle 12, 6 from 12, 4 from 20, 2 from 28; each step's
    // last idle count still has the wider q.
    struct Case { int32_t idle; int expected; } cases[] = {
        {0, 100}, {11, 100}, {12, 133}, {19, 133}, {20, 200}, {27, 200}, {28, 400}, {40, 400},
    };
    // 800 beats at one pad in q beats gives the expected counts: 800 / 8 = 100, 800 / 6 ≈ 133, 800
    // / 4 = 200 and 800 / 2 = 400.
    for (const Case& c : cases) {
        int pads = 0;
        for (uint32_t seed = 0; seed < 800; ++seed) {
            rng.seed(seed);
            play(kDriftDrifting, c.idle, 1);
            pads += count(recordedNotes).pad;
        }
        // The tolerance grows with the count, for example 133 ± 43.
        EXPECT_NEAR(pads, c.expected, c.expected / 4 + 10) << c.idle;
    }
}

// The same chance seed by seed: the beat's first draw decides the pad, a pad exactly when
// it is a multiple of q.
TEST_F(DriftLoomMusic, ThePadPlaysWhenItsFirstDrawIsAMultipleOfItsDivisor) {
    // The same idle thresholds as above, with the divisor written out instead of the expected
    // count.
    struct Case { int32_t idle; uint32_t q; } cases[] = {
        {0, 8}, {11, 8}, {12, 6}, {19, 6}, {20, 4}, {27, 4}, {28, 2}, {40, 2},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 0; seed < 200; ++seed) {
            std::mt19937 replay(seed);
            rng.seed(seed);
            play(kDriftDrifting, c.idle, 1);
            // Only the first draw matters here. If it is divisible by q exactly one pad is
            // recorded, otherwise none.
            EXPECT_EQ(count(recordedNotes).pad, replay() % c.q == 0 ? 1 : 0) << "idle " << c.idle << " seed " << seed;
        }
    }
}

// From idle 22 the tone climbs the root by t octaves, t below min(idle / 2, 12): every
// such height is heard over a few hundred beats, and none above it.
TEST_F(DriftLoomMusic, TheIdleTonesHeightsReachHalfTheIdleCountUpToTwelve) {
    // The heights follow min(idle / 2, 12): 22 gives 11, 23 gives 11 (integer halving), and 24 and
    // 30 both give 12.
    struct Case { int32_t idle; int32_t heights; } cases[] = {{22, 11}, {23, 11}, {24, 12}, {30, 12}};
    for (const Case& c : cases) {
        // heard[t] marks each octave height t seen in any seed.
        std::vector<bool> heard(c.heights, false);
        for (uint32_t seed = 0; seed < 400; ++seed) {
            rng.seed(seed);
            play(kDriftDrifting, c.idle, 1);
            for (const NoteCall& n : recordedNotes) {
                if (n.instrument != 10) continue;
                int32_t t = 0;
                while (t < 16 && std::fabs(n.frequency - frequencyOf(0, t)) > frequencyOf(0, t) * 1e-4f) ++t;
                ASSERT_LT(t, c.heights) << "idle " << c.idle << " frequency " << n.frequency;
                heard[t] = true;
            }
        }
        for (int32_t t = 0; t < c.heights; ++t) EXPECT_TRUE(heard[t]) << "idle " << c.idle << " height " << t;
    }
}

TEST_F(DriftLoomMusic, DrawsInTheOrderOfTheLayers) {
    // Idle 20 on beat 4: pad test (and its three draws), root bass, two melody notes, the
    // tone's t, then the sweep's chord tone and t.
    int pads = 0;
    // Rebuilds every note the hook should play from the replayed draws and then compares field by
    // field, so any extra, missing or reordered draw shows up as a mismatch.
    for (uint32_t seed = 0; seed < 100; ++seed) {
        std::mt19937 replay(seed);
        rng.seed(seed);
        play(kDriftDrifting, 20, 4);
        std::vector<NoteCall> want;
        // At idle 20 the pad's divisor is 4.
        const bool pad = replay() % 4 == 0;
        if (pad) {
            // The pad's two unchecked draws are consumed so that its tone is the third.
            replay();
            replay();
            // The pad plays one octave above its chord tone, which is picked from the low two
            // bits.
            const int32_t k = static_cast<int32_t>(replay() & 3);
            want.push_back(wanted(2, 0, 0.1f, 2.0f, {40000, 4000, 400}, 0, chordSemitone(k),
                                  chordOctave(k) + 1));
            pads += 1;
        }
        // The drifting bass plays the root at octave 0 and takes no draw, so the melody's draws
        // follow straight on.
        want.push_back(wanted(13, 0, 0.09f, 1, {0, 0, 0}, 0, chordSemitone(0), 0));
        const float volumes[2] = {0.025f, 0.015f};
        // 5512 is half of 11025, the span the exit's run splits into eight steps.
        const uint32_t delays[2] = {0, 5512};
        for (int i = 0; i < 2; ++i) {
            const int32_t k = static_cast<int32_t>(replay() & 3);
            want.push_back(wanted(2, 0, volumes[i], 1, {1000, 5000, 10000}, delays[i],
                                  chordSemitone(k), chordOctave(k) + 2));
        }
        // t runs from 0 to 11 and the tone sits at t - 2, so it spans two octaves below the root's
        // up to nine above.
        const int32_t t = static_cast<int32_t>(replay() % 12);
        want.push_back(wanted(10, frequencyOf(0, t - 2), 0.01f, 1, {1378, 1378, 1378}, 0, 0, 0));
        const int32_t k = static_cast<int32_t>(replay() & 3);
        // The sweep takes its chord tone first, then its height mod 10.
        const int32_t t2 = static_cast<int32_t>(replay() % 10);
        want.push_back(wanted(4, frequencyOf(k, t2), 0.05f, 1, {11025, 0, 0}, 0, 0, 0));

        // An exact count rules out any note the script above did not predict.
        ASSERT_EQ(recordedNotes.size(), want.size()) << seed;
        for (size_t i = 0; i < want.size(); ++i) {
            const NoteCall &got = recordedNotes[i], &w = want[i];
            EXPECT_EQ(got.instrument, w.instrument) << seed << " note " << i;
            // Every music note must be both quantised and non-positional.
            EXPECT_TRUE(got.quantise && got.nonPositional) << seed << " note " << i;
            EXPECT_FLOAT_EQ(got.frequency, w.frequency) << seed << " note " << i;
            EXPECT_FLOAT_EQ(got.volume, w.volume) << seed << " note " << i;
            EXPECT_FLOAT_EQ(got.echoSend, w.echoSend) << seed << " note " << i;
            EXPECT_EQ(got.attack, w.attack) << seed << " note " << i;
            EXPECT_EQ(got.hold, w.hold) << seed << " note " << i;
            EXPECT_EQ(got.release, w.release) << seed << " note " << i;
            EXPECT_EQ(got.delay, w.delay) << seed << " note " << i;
            EXPECT_EQ(got.note, w.note) << seed << " note " << i;
            EXPECT_EQ(got.octave, w.octave) << seed << " note " << i;
        }
    }
    // At least one seed must take the pad branch, so the pad's draw order is really exercised.
    EXPECT_GT(pads, 0);
}

TEST_F(DriftLoomMusic, TheExitRunsEightNotesAcrossTheBeatOverTheTone) {
    // Exit open at idle 32 on odd beat 3, with a fixed seed so that delays and frequencies are
    // reproducible.
    rng.seed(5);
    play(kDriftExitOpen, 32, 3);
    std::vector<uint32_t> runDelays, toneDelays;
    std::vector<float> toneFrequencies;
    for (const NoteCall& n : recordedNotes) {
        if (n.instrument == 2 && n.attack == 500) runDelays.push_back(n.delay);
        if (n.instrument == 10) {
            toneDelays.push_back(n.delay);
            toneFrequencies.push_back(n.frequency);
        }
    }
    // Each delay is 11025 × i / 8, truncated, for i from 0 to 7. For example i = 1 gives 1378 and
    // i = 7 gives 9646.
    EXPECT_EQ(runDelays, (std::vector<uint32_t>{0, 1378, 2756, 4134, 5512, 6890, 8268, 9646}));
    EXPECT_EQ(toneDelays, (std::vector<uint32_t>{0, 5512}));
    // On an odd beat the tone plays at octave 4 and is echoed at octave 2 with delay 5512.
    EXPECT_EQ(toneFrequencies, (std::vector<float>{frequencyOf(0, 4), frequencyOf(0, 2)}));
    // On even beat 4 there is no echo, and the tone rises to octave 8.
    play(kDriftExitOpen, 32, 4);
    const auto tone = std::find_if(recordedNotes.begin(), recordedNotes.end(),
                                   [](const NoteCall& n) { return n.instrument == 10; });
    ASSERT_NE(tone, recordedNotes.end());
    EXPECT_FLOAT_EQ(tone->frequency, frequencyOf(0, 8));
}

TEST_F(DriftLoomMusic, TheMelodyClimbsAnOctaveFromIdleTwentyEight) {
    // At idle 24 the melody sits two octaves above its chord tone. From idle 28 it sits three
    // above.
    struct Case { int32_t idle; int octaveUp; } cases[] = {{24, 2}, {28, 3}};
    for (const Case& c : cases) {
        std::mt19937 replay(9);
        rng.seed(9);
        play(kDriftDrifting, c.idle, 1);
        std::vector<const NoteCall*> melody;
        for (const NoteCall& n : recordedNotes) {
            if (n.instrument == 2 && n.attack == 1000) melody.push_back(&n);
        }
        // Four melody notes per beat at both idle counts, each with the fixed delay and volume
        // below.
        ASSERT_EQ(melody.size(), 4u);
        const uint32_t delays[4] = {0, 5512, 2756, 8268};
        const float volumes[4] = {0.025f, 0.015f, 0.01f, 0.01f};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(melody[i]->delay, delays[i]);
            EXPECT_FLOAT_EQ(melody[i]->volume, volumes[i]);
        }
        // The first note's octave above its chord tone's: the tone is one of the four.
        bool found = false;
        // The chord tone is drawn, so any of the four tones is accepted as long as its octave is
        // raised by c.octaveUp.
        for (int32_t k = 0; k < 4; ++k) {
            found = found || (melody[0]->note == chordSemitone(k) &&
                              melody[0]->octave == chordOctave(k) + c.octaveUp);
        }
        EXPECT_TRUE(found) << c.idle;
    }
}

TEST_F(DriftLoomMusic, FrequenciesBelowTheBaseOctaveAreFractionsNotShifts) {
    // Idle 16 to 21 on even beats: the tone at o + t - 2, t from 0 to 11.
    bool belowBase = false;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        rng.seed(seed);
        // Fixing the chord makes the base frequency the same on every seed, so each tone's ratio
        // is a pure power of two.
        currentChord = 0;  // root degree 0: pitch class 2, octave 0
        play(kDriftDrifting, 18, 2);
        for (const NoteCall& n : recordedNotes) {
            if (n.instrument != 10) continue;
            // The ratio to the root's frequency is 2^(t - 2), so its log2 lies between -2 and 9.
            const float ratio = n.frequency / noteFrequencies[2];
            int exponent = 0;
            // frexp returns a mantissa of exactly 0.5 only for a power of two, and exponent - 1 is
            // then that power's log2.
            EXPECT_FLOAT_EQ(std::frexp(ratio, &exponent), 0.5f) << n.frequency;  // a power of two
            EXPECT_GE(exponent - 1, -2);
            EXPECT_LE(exponent - 1, 9);
            // A ratio below 1 (t of 0 or 1) must actually occur, so negative exponents are
            // exercised as fractional frequencies.
            belowBase = belowBase || ratio < 1;
        }
    }
    EXPECT_TRUE(belowBase);
}

namespace {

using music_rows::Layer;

// A layer told apart by its instrument, its attack and its delay.
Layer row(const char* name, std::function<bool(const Note&)> is, music_rows::Beats when, double odds, int perBeat,
          float volume, float send, Envelope e) {
    // form and forms are left at their defaults, and each caller sets them where a layer's notes
    // come in distinct variants.
    Layer l{name, std::move(is), std::move(when)};
    l.odds = odds;
    l.perBeat = perBeat;
    l.volume = volume;
    l.echoSend = send;
    l.attack = e.attack;
    l.hold = e.hold;
    l.release = e.release;
    return l;
}

std::function<bool(const Note&)> instrument(int32_t id, uint32_t attack, uint32_t delay = 0) {
    // The delay must match as well, so a delayed copy such as the tone's echo doesn't count toward
    // the undelayed layer.
    return [id, attack, delay](const Note& n) { return n.instrument == id && n.attack == attack && n.delay == delay; };
}

// Which chord tone a note plays by note and octave `up` above the chord's; -1 for none.
std::function<int(const Note&)> toneUp(int up) {
    // Matches notes that carry their pitch in note and octave with frequency 0. It returns the
    // first chord tone k whose octave, raised by up, fits the note.
    return [up](const Note& n) {
        for (int k = 0; k < 4; ++k)
            if (n.frequency == 0 && n.note == chordSemitone(k) && n.octave == chordOctave(k) + up) return k;
        return -1;
    };
}

}  // namespace

// The score phase by phase and idle count: each layer's instrument, beats, odds, notes a
// beat, volume, echo and envelope, over thousands of beats.
TEST_F(DriftLoomMusic, EachPhaseAndIdleCountPlaysItsRows) {
    using namespace music_rows;
    // These must be the same attack, hold and release triples the hook plays. The attacks also
    // serve as layer keys in instrument().
    const Envelope kSample{500, 5000, 50000}, kBass{0, 0, 0}, kLong{40000, 4000, 400}, kRun{500, 2000, 5000},
        kMelody{1000, 5000, 10000}, kTone{1378, 1378, 1378}, kSweep{11025, 0, 0};
    // Octave 0 whatever the chord's: any chord tone, or the root alone.
    auto bass = [&](Beats when, float volume, bool anyTone = false) {
        Layer l = row("bass", instrument(13, 0), std::move(when), 1, 1, volume, 1.0f, kBass);
        // Narration's bass draws any of the four chord tones, while the drifting bass is the root
        // alone, k = 0.
        l.form = [anyTone](const Note& n) {
            for (int k = 0; k < (anyTone ? 4 : 1); ++k)
                if (n.note == chordSemitone(k) && n.octave == 0) return k;
            return -1;
        };
        l.forms = anyTone ? 4 : 1;
        return l;
    };
    // The odds are one over the pad's divisor for that idle count.
    auto pad = [&](double odds) {
        Layer l = row("pad", instrument(2, 40000), everyBeat(), odds, 1, 0.1f, 2.0f, kLong);
        l.form = toneUp(1);
        l.forms = 4;
        return l;
    };
    auto melody = [&](uint32_t delay, float volume, Beats when) {
        return row("melody", instrument(2, 1000, delay), std::move(when), 1, 1, volume, 1.0f, kMelody);
    };
    struct Case {
        const char* what;
        int32_t phase, idle;
        std::vector<Layer> layers;
    };
    std::vector<Case> cases;
    {
        // The bell has even odds and carries its pitch in frequency, one octave above one of the
        // four chord tones.
        Layer bell = row("bell", instrument(7, 40000), everyBeat(), 0.5, 1, 0.12f, 1.0f, kLong);
        bell.form = [this](const Note& n) {
            for (int k = 0; k < 4; ++k)
                if (n.note == 0 && n.octave == 0 && std::fabs(n.frequency - frequencyOf(k, 1)) < 1e-3f) return k;
            return -1;
        };
        bell.forms = 4;
        Layer narrationBass = bass(everyBeat(), 0.1f, true);
        cases.push_back({"narration", kDriftNarration, 0,
                         {row("kick", instrument(14, 500), every(2), 1, 1, 0.2f, 0.1f, kSample),
                          row("snare", instrument(15, 500), oddBeats(), 1, 1, 0.2f, 0.1f, kSample), narrationBass,
                          bell}});
    }
    {
        // The three noise instruments form one layer, and form maps 19, 20 and 21 to 0, 1 and 2.
        Layer noise = row("noise", [](const Note& n) { return n.instrument >= 19 && n.instrument <= 21; }, everyBeat(),
                          1, 1, 0.2f, 1.0f, kSample);
        noise.form = [](const Note& n) { return n.instrument - 19; };
        noise.forms = 3;
        // Eight run notes per beat. Each must fall on its eighth of 11025 and sit three octaves
        // above a chord tone.
        Layer run = row("run", [](const Note& n) { return n.instrument == 2 && n.attack == 500; }, everyBeat(), 1, 8,
                        0.025f, 1.0f, kRun);
        run.form = [](const Note& n) {
            for (int i = 0; i < 8; ++i)
                if (n.delay == 11025u * i / 8 && toneUp(3)(n) >= 0) return i;
            return -1;
        };
        run.forms = 8;
        Layer tone = row("tone", instrument(10, 1378), everyBeat(), 1, 1, 0.01f, 1.0f, kTone);
        // Form 0 is the even-beat tone at octave 8, and form 1 is the odd-beat tone at octave 4.
        tone.form = [this](const Note& n) {
            if (std::fabs(n.frequency - frequencyOf(0, 8)) < 1e-2f) return 0;
            if (std::fabs(n.frequency - frequencyOf(0, 4)) < 1e-2f) return 1;
            return -1;
        };
        tone.forms = 2;
        // Only odd beats add the echo, delayed 5512, at octave 2.
        Layer echo = row("tone echo", instrument(10, 1378, 5512), oddBeats(), 1, 1, 0.01f, 1.0f, kTone);
        echo.form = [this](const Note& n) { return std::fabs(n.frequency - frequencyOf(0, 2)) < 1e-2f ? 0 : -1; };
        // At idle 32 the pad's divisor is 2, giving odds of 0.5. The exit's bass draws any chord
        // tone.
        cases.push_back({"exit open", kDriftExitOpen, 32, {pad(0.5), bass(every(2), 0.09f, true), noise, run, tone, echo}});
    }
    cases.push_back({"idle 0", kDriftDrifting, 0, {pad(1.0 / 8), bass(every(2), 0.09f)}});
    cases.push_back({"idle 5", kDriftDrifting, 5,
                     {pad(1.0 / 8), bass(every(2), 0.09f), melody(0, 0.025f, every(8))}});
    cases.push_back({"idle 13", kDriftDrifting, 13,
                     {pad(1.0 / 6), bass(every(2), 0.09f), melody(0, 0.025f, every(2))}});
    {
        Layer sweep = row("sweep", instrument(4, 11025), every(2), 1, 1, 0.05f, 1.0f, kSweep);
        // Idle 28 brings in the noise and sweep on every second beat, along with four melody notes
        // a beat.
        cases.push_back({"idle 28", kDriftDrifting, 28,
                         {pad(0.5), bass(every(2), 0.09f),
                          row("noise", instrument(19, 500), every(2), 1, 1, 0.2f, 1.0f, kSample),
                          melody(0, 0.025f, everyBeat()), melody(5512, 0.015f, everyBeat()),
                          melody(2756, 0.01f, everyBeat()), melody(8268, 0.01f, everyBeat()),
                          row("tone", instrument(10, 1378), everyBeat(), 1, 1, 0.01f, 1.0f, kTone), sweep}});
        // At idle 21 the sweep comes only every fourth beat and the tone every second.
        Layer sweep20 = row("sweep", instrument(4, 11025), every(4), 1, 1, 0.05f, 1.0f, kSweep);
        cases.push_back({"idle 21", kDriftDrifting, 21,
                         {pad(0.25), bass(every(2), 0.09f), melody(0, 0.025f, everyBeat()),
                          melody(5512, 0.015f, everyBeat()),
                          row("tone", instrument(10, 1378), every(2), 1, 1, 0.01f, 1.0f, kTone), sweep20}});
    }
    for (const Case& c : cases) {
        checkLayers(c.what, c.layers,
                    [&](int b) {
                        play(c.phase, c.idle, b);
                        return recordedNotes;
                    },
                    1, 4096);
    }
}
