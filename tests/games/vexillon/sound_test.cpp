// The sequencer by phase, the hit sound and the fade, with a recording note port.
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "tests/games/vexillon/vexillon_fixture.h"
#include "engine/frame/frame_state.h"

using namespace vexillon;
using vexillon_test::VexillonTest;

namespace {

using vexillon_test::notes;

// One count per kind of note that sortNotes tells apart; other collects every note that matches
// none of the earlier tests.
struct Played {
    int bass = 0, bassDrum = 0, snare = 0, hiHat = 0, offbeatHiHat = 0;
    int quick = 0, lowSquare = 0, pad = 0, fallingSine = 0, driven = 0, endingTone = 0, other = 0;
};

// Sorts the notes of a run of beats by what they are: instruments 12 to 14 the drums "bd",
// "sd" and "hh", 15 to 22 the bass notes "bass0" to "bass7"; 2 the tone buffer, 9 the
// square, 5 the falling sine and 3 the driven tone.
Played sortNotes(const std::vector<Note>& played) {
    Played p;
    for (const Note& n : played) {
        // The tests run in order and the first match wins. A hi-hat (14) with delay 7350 counts as
        // offbeat before the plain hi-hat test sees it. Instrument 2 counts as quick when at
        // octave 2 under volume 0.1, before it can count as a pad with attack 40000.
        if (n.instrument >= 15 && n.instrument <= 22) {
            ++p.bass;
            // Every bass sample note, in any phase, is expected at volume 0.09.
            EXPECT_FLOAT_EQ(n.volume, 0.09f);
        } else if (n.instrument == 14 && n.delay == 7350) {
            ++p.offbeatHiHat;
        } else if (n.instrument == 12) {
            ++p.bassDrum;
        } else if (n.instrument == 13) {
            ++p.snare;
        } else if (n.instrument == 14) {
            ++p.hiHat;
        } else if (n.instrument == 2 && n.octave == 2 && n.volume < 0.1f) {
            ++p.quick;
        } else if (n.instrument == 9) {
            ++p.lowSquare;
        } else if (n.instrument == 2 && n.attack == 40000) {
            ++p.pad;
        } else if (n.instrument == 5) {
            ++p.fallingSine;
        } else if (n.instrument == 3) {
            ++p.driven;
        } else {
            ++p.other;
        }
        // Each sample instrument, 12 and up, must send 0.1 to the echo whatever kind it was sorted
        // as; tones below 12 are not checked for it here.
        if (n.instrument >= 12) {
            EXPECT_FLOAT_EQ(n.echoSend, 0.1f) << n.instrument;
        }
        EXPECT_TRUE(n.nonPositional);
    }
    return p;
}

// The shared recording port is cleared first, so the counts cover only these beats. For example,
// playBeats(kEnding, 1, 64) plays beats 1 to 64 under the ending phase.
Played playBeats(int32_t phase, int first, int count) {
    notes.clear();
    gamePhase.store(phase);
    for (int b = first; b < first + count; ++b) musicBeat(b);
    return sortNotes(notes);
}

TEST_F(VexillonTest, TheScaleRunsFromE4ToD5) {
    const float expected[7] = {329.63f, 369.99f, 415.30f, 440.00f, 493.88f, 554.37f, 587.33f};
    for (int k = 0; k < 7; ++k) EXPECT_NEAR(noteFrequencies[k], expected[k], 0.01f) << k;
    EXPECT_FLOAT_EQ(degreeFrequency(2, 0), noteFrequencies[2]);
    // A degree splits into degree % 7 and whole octaves degree / 7. So 9 at -3 is degree 2 shifted
    // by 1 - 3 = -2 octaves, a quarter; 13 at +1 is degree 6 shifted by 1 + 1 = 2 octaves, four
    // times.
    EXPECT_FLOAT_EQ(degreeFrequency(9, -3), noteFrequencies[2] / 4);
    EXPECT_FLOAT_EQ(degreeFrequency(13, 1), noteFrequencies[6] * 4);
    EXPECT_FLOAT_EQ(degreeFrequency(0, -2), noteFrequencies[0] / 4);
}

TEST_F(VexillonTest, ChordTonesPickTheirBassSample) {
    // Degrees 0 to 7 take samples 15 to 22, and 8 to 13 wrap back to 16 to 21.
    const int32_t expected[14] = {15, 16, 17, 18, 19, 20, 21, 22, 16, 17, 18, 19, 20, 21};
    for (int d = 0; d < 14; ++d) EXPECT_EQ(bassSampleFor(d), expected[d]) << d;
}

TEST_F(VexillonTest, TypingPhasePlaysDrumsQuickNotesAndALowSquare) {
    const Played p = playBeats(kTyping, 0, 64);
    EXPECT_EQ(p.bass, 16) << "every fourth beat";
    EXPECT_EQ(p.bassDrum, 32);
    EXPECT_EQ(p.snare, 32);
    // Four quick notes a beat: 64 × 4 = 256, the four delayed tones that beat zero shows in
    // detail.
    EXPECT_EQ(p.quick, 256);
    EXPECT_EQ(p.lowSquare, 16);
    EXPECT_GT(p.pad, 0);
    EXPECT_LT(p.pad, 24) << "one beat in eight";
    EXPECT_EQ(p.hiHat + p.offbeatHiHat + p.fallingSine + p.driven + p.other, 0);
}

TEST_F(VexillonTest, BeatZeroOfTypingInDetail) {
    playBeats(kTyping, 0, 1);
    ASSERT_GE(notes.size(), 7u);
    EXPECT_GE(notes[0].instrument, 15) << "the bass first";
    EXPECT_EQ(notes[1].instrument, 12) << "bass drum on even beats";
    const float volumes[4] = {0.06f, 0.03f, 0.04f, 0.03f};
    for (int i = 0; i < 4; ++i) {
        const Note& n = notes[2 + i];
        EXPECT_EQ(n.instrument, 2);
        EXPECT_LE(n.note, 3) << "among the first four degrees, whatever the chord";
        EXPECT_GE(n.note, 0);
        EXPECT_EQ(n.octave, 2);
        // The quick tones stand a quarter of a 14700-sample beat apart: delays 0, 3675, 7350 and
        // 11025.
        EXPECT_EQ(n.delay, static_cast<uint32_t>(i) * 3675);
        EXPECT_FLOAT_EQ(n.volume, volumes[i]);
        EXPECT_FLOAT_EQ(n.echoSend, 1.0f);
    }
    const Note& square = notes[6];
    EXPECT_EQ(square.instrument, 9);
    // The square is held for two whole beats, 2 × 14700.
    EXPECT_EQ(square.hold, 29400u);
    EXPECT_GT(square.frequency, 41);  // two or three octaves below the scale
    // The bounds come from the scale's ends: 329.63 / 8 ≈ 41.2 and 587.33 / 4 ≈ 146.8.
    EXPECT_LT(square.frequency, 147);
}

TEST_F(VexillonTest, SinkingPhasePlaysFallingSinesAndDrivenTones) {
    const Played p = playBeats(kSinking, 0, 32);
    EXPECT_EQ(p.bass, 8);
    EXPECT_EQ(p.bassDrum, 32);
    EXPECT_EQ(p.offbeatHiHat, 32);
    EXPECT_EQ(p.fallingSine, 32);
    EXPECT_EQ(p.driven, 32);
    EXPECT_EQ(p.snare + p.hiHat + p.quick + p.lowSquare + p.pad + p.other, 0);
    for (const Note& n : notes) {
        if (n.instrument == 5) {
            // Bounds from the scale's ends: 329.63 × 2 ≈ 659 and 587.33 × 4 ≈ 2349.
            EXPECT_GT(n.frequency, 650);  // one or two octaves above the scale
            EXPECT_LT(n.frequency, 2350);
            // The falling sine's attack lasts one full beat.
            EXPECT_EQ(n.attack, 14700u);
        }
        if (n.instrument == 3) {
            EXPECT_FLOAT_EQ(n.frequency, 6.0f);
            EXPECT_GE(n.octave, 1);
            EXPECT_LE(n.octave, 2);
        }
    }
}

TEST_F(VexillonTest, MonsterPhasePlaysAFourBeatDrumPattern) {
    const Played p = playBeats(kMonsters, 0, 64);
    // 16 of 64 beats is one beat in four; the offbeat hi-hat count of 64 means one on every beat.
    EXPECT_EQ(p.bassDrum, 16);
    EXPECT_EQ(p.snare, 16);
    EXPECT_EQ(p.hiHat, 32);
    EXPECT_EQ(p.offbeatHiHat, 64);
    EXPECT_GT(p.bass, 16) << "on about half the beats";
    EXPECT_LT(p.bass, 48);
    EXPECT_EQ(p.quick + p.lowSquare + p.pad + p.fallingSine + p.driven + p.other, 0);
}

TEST_F(VexillonTest, EndingPhasePlaysLooseDrumsAndChordTones) {
    const Played p = playBeats(kEnding, 1, 64);
    EXPECT_EQ(p.bass, 16);
    EXPECT_GT(p.bassDrum, 16);
    EXPECT_GT(p.snare, 8);
    EXPECT_LT(p.bassDrum + p.snare, 64) << "some beats have no drum";
    EXPECT_EQ(p.pad, 64);
    EXPECT_EQ(p.hiHat + p.offbeatHiHat + p.quick + p.lowSquare + p.other, 0);
}

TEST_F(VexillonTest, TheChordChangesEverySixteenBeats) {
    gamePhase.store(kTyping);
    std::map<int, int> changes;
    for (int b = 0; b < 160; ++b) {
        // The chord is set back to 5 before each beat, so any change the beat makes shows. If the
        // only key is 0, changes come on multiples of 16. At least 8 of those 10 beats must
        // change, since a fresh draw can land on 5 again.
        currentChord = 5;
        musicBeat(b);
        if (currentChord != 5) ++changes[b % 16];
    }
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_GE(changes[0], 8);
}

// The new chord is the first draw of its beat, any of the 21 rows of the chord table.
TEST_F(VexillonTest, TheChordIsDrawnFromAllTwentyOneRows) {
    std::set<int32_t> drawn;
    for (uint32_t seed = 0; seed < 400; ++seed) {
        rng.seed(seed);
        // The twin starts from the same seed as rng, so its first draw % 21 is the row that the
        // chord-change beat must pick. The beats 0, 16, 32 and 48 all fall on a change.
        std::mt19937 twin(seed);
        gamePhase.store(seed % 2 ? kTyping : kMonsters);
        musicBeat(static_cast<int32_t>(seed % 4) * 16);
        ASSERT_EQ(currentChord, static_cast<int32_t>(twin() % 21)) << "seed " << seed;
        drawn.insert(currentChord);
    }
    EXPECT_EQ(drawn.size(), 21u);
    EXPECT_EQ(*drawn.rbegin(), 20);
}

TEST_F(VexillonTest, TheHitSoundWaitsForTheNextHalfBeat) {
    struct Case {
        uint32_t clock;
        uint32_t delay;
    } cases[] = {{0, 0}, {1836, 0}, {1837, 5513}, {7349, 1}, {7350 * 5 + 100, 0}, {7350 * 5 + 7000, 350}};
    for (const Case& c : cases) {
        notes.clear();
        musicClock.store(c.clock);
        playSfx(kSfxHit, 1, 2, 3);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].delay, c.delay) << c.clock;
    }
}

TEST_F(VexillonTest, TheHitSoundIsASquareChordToneTwoOctavesDown) {
    for (int32_t chord : {0, 7, 20}) {
        currentChord = chord;
        rng.seed(chord + 11u);
        std::mt19937 twin(chord + 11u);
        notes.clear();
        playSfx(kSfxHit, 5, 6, 7);
        // The twin's first draw & 3 picks one of the chord row's first four degrees, the same draw
        // playSfx is expected to make.
        const int32_t d = chordTable[chord].degrees[twin() & 3];
        ASSERT_EQ(notes.size(), 1u);
        const Note& n = notes[0];
        EXPECT_EQ(n.instrument, 9);
        EXPECT_FLOAT_EQ(n.frequency, degreeFrequency(d, -2));
        EXPECT_FLOAT_EQ(n.frequency, noteFrequencies[d % 7] * std::ldexp(1.0f, d / 7 - 2));
        EXPECT_FLOAT_EQ(n.volume, 0.15f);
        EXPECT_FLOAT_EQ(n.echoSend, 1);
        EXPECT_EQ(n.attack, 500u);
        EXPECT_EQ(n.hold, 5000u);
        EXPECT_EQ(n.release, 40000u);
        EXPECT_TRUE(n.nonPositional) << "a position changes nothing here";
    }
}

TEST_F(VexillonTest, OtherSoundEventsOnlyDrawTheirNumber) {
    rng.seed(8);
    std::mt19937 twin(8);
    playSfx(2, 0, 0, 0);
    playSfx(0, 0, 0, 0);
    EXPECT_TRUE(notes.empty());
    // The two events each used one draw, so the twin skips two before both generators should agree
    // again.
    twin();
    twin();
    EXPECT_EQ(rng(), twin());
}

TEST_F(VexillonTest, TheEndingFadesTheOutputOut) {
    struct Case {
        int32_t phase, timer;
        float gain;
    } cases[] = {{kTyping, 150, 1},  {kMonsters, 0, 1},    {kEnding, 300, 1}, {kEnding, 150, 0.5f},
                 {kEnding, 3, 0.01f}, {kEnding, 0, 0},     {kEnding, -4, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(fadeGain(c.phase, c.timer), c.gain) << c.phase << " " << c.timer;
}

}  // namespace
