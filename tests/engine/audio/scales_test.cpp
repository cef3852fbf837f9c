#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/scales.h"
#include "engine/audio/title_music.h"
#include "engine/audio/voice.h"
#include "tests/engine/audio/audio_fixture.h"

namespace {

class ScalesTest : public AudioFixture {};

const int32_t skerryScale[] = {8, 10, 11, 13, 15, 16, 19, -1};

TEST_F(ScalesTest, SetScaleTakesEntriesUpToTheFirstNegative) {
    struct Case {
        std::vector<int32_t> list, scale;
    } cases[] = {
        {{2, 4, 7, 9, 11, -1}, {2, 4, 7, 9, 11}},
        {{0, 2, -5, 7, -1}, {0, 2}},
        {{0, 2, 4, 7, 9, -1}, {0, 2, 4, 7, 9}},
        {{12, 24, -1}, {12, 24}},
    };
    for (const Case& c : cases) {
        setScale(c.list);
        EXPECT_EQ(currentScale, c.scale);
    }
}

TEST_F(ScalesTest, DegreesGivePitchClassAndOctave) {
    struct Case {
        IdList scale;
        int32_t degree, semitone, octave;
    } cases[] = {
        {menuScale, 0, 0, 0},    {menuScale, 4, 9, 0},    {menuScale, 7, 4, 1},
        {menuScale, 13, 7, 2},   {skerryScale, 0, 8, 0},  {skerryScale, 3, 1, 1},
        {skerryScale, 9, 11, 1}, {skerryScale, 6, 7, 1},  {skerryScale, 13, 7, 2},
    };
    for (const Case& c : cases) {
        setScale(c.scale);
        EXPECT_EQ(scaleSemitone(c.degree), c.semitone) << "degree " << c.degree;
        EXPECT_EQ(scaleOctave(c.degree), c.octave) << "degree " << c.degree;
    }
}

TEST_F(ScalesTest, ChordTonesFollowTheCurrentChord) {
    setScale(menuScale);
    currentChord = 6;  // {6, 7, 10, 13}
    EXPECT_EQ(chordSemitone(3), 7);  // degree 13: menuScale[3]
    EXPECT_EQ(chordOctave(3), 2);    // 13 / 5 + 7 / 12
    EXPECT_EQ(chordSemitone(0), 2);  // degree 6: menuScale[1], octave 1
    EXPECT_EQ(chordOctave(0), 1);
    setScale(skerryScale);
    currentChord = 14;  // {0, 2, 4, 6}
    EXPECT_EQ(chordSemitone(1), 11);
    EXPECT_EQ(chordOctave(1), 0);
}

// Whatever chord the last title music or game left, audio starts again on the first row,
// {0, 1, 4, 7}: with the menu's scale 0, 2, 4, 7, 9 the tones 0, 2, 9 and 4 an octave up.
TEST_F(ScalesTest, AudioStartsOnTheFirstChord) {
    currentChord = 9;
    resetAudioState();
    EXPECT_EQ(currentChord, 0);
    setScale(menuScale);
    const int32_t semitones[4] = {0, 2, 9, 4}, octaves[4] = {0, 0, 0, 1};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(chordSemitone(k), semitones[k]) << "tone " << k;
        EXPECT_EQ(chordOctave(k), octaves[k]) << "tone " << k;
    }
}

TEST_F(ScalesTest, ChordTableRowsFollowTheirGroupPattern) {
    const int32_t steps[3][4] = {{0, 1, 4, 7}, {0, 2, 4, 7}, {0, 2, 4, 6}};
    for (int row = 0; row < 21; ++row) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(chordTable[row].degrees[k], row % 7 + steps[row / 7][k]) << "row " << row;
        }
        EXPECT_GE(chordRootNotes[row], 5);
        EXPECT_LE(chordRootNotes[row], 9);
    }
    EXPECT_EQ(chordRootNotes[0], 7);
    EXPECT_EQ(chordRootNotes[20], 8);
    const int32_t roots[21] = {7, 8, 9, 7, 8, 5, 6, 7, 8, 9, 7, 8, 5, 6, 6, 7, 8, 9, 6, 7, 8};
    for (int row = 0; row < 21; ++row) EXPECT_EQ(chordRootNotes[row], roots[row]) << "row " << row;
}

TEST_F(ScalesTest, OddInputsStayInBounds) {
    setScale(menuScale);
    EXPECT_EQ(scaleSemitone(-1), 9);  // the degree below 0: the top of the octave below
    EXPECT_EQ(scaleOctave(-1), -1);
    const int32_t empty[] = {-1};
    setScale(empty);
    EXPECT_EQ(scaleSemitone(3), 0);
    playTitleMusic(2);  // draws, plays nothing
    EXPECT_EQ(activeVoices(), 0);
    currentChord = 40;
    setScale(menuScale);
    EXPECT_EQ(chordSemitone(7), chordSemitone(3));
}

// With the rng's draws recorded first, each beat's note is known: a chord every 32 beats,
// a note when the next draw is even, at the smaller of two degree draws.
TEST_F(ScalesTest, TitleMusicPlaysTheDrawnNotes) {
    rng.seed(2024);
    std::vector<uint32_t> draws;
    for (int i = 0; i < 256; ++i) draws.push_back(rng());
    rng.seed(2024);
    size_t next = 0;
    int notes = 0;
    for (int beat = 0; beat < 70; ++beat) {
        for (Voice& v : voices) v.active = false;
        musicClock = static_cast<uint32_t>(beat) * 11025;
        currentChord = 99;  // a row no draw gives: kept unless the beat draws a chord
        playTitleMusic(beat);
        if (beat % 32 == 0) {
            EXPECT_EQ(currentChord, static_cast<int32_t>(draws[next++] % 21)) << "beat " << beat;
        } else {
            EXPECT_EQ(currentChord, 99) << "beat " << beat;
        }
        if (draws[next++] & 1) {
            EXPECT_EQ(activeVoices(), 0) << "beat " << beat;
            continue;
        }
        const int32_t degree = static_cast<int32_t>(std::min(draws[next] % 5, draws[next + 1] % 5));
        next += 2;
        ++notes;
        ASSERT_EQ(activeVoices(), 1) << "beat " << beat;
        const Voice& v = voices[0];
        EXPECT_EQ(v.instrument, 2);
        // The menu's scale 0, 2, 4, 7, 9: every degree below 5 lies in octave 0, played one up.
        const int32_t menu[5] = {0, 2, 4, 7, 9};
        EXPECT_EQ(v.note, menu[degree]);
        EXPECT_EQ(v.octave, 1);
        EXPECT_EQ(v.attack, 5512u);
        EXPECT_EQ(v.hold, 11025u);
        EXPECT_EQ(v.release, 5512u);
        EXPECT_EQ(v.echoSend, 1.0f);
        EXPECT_TRUE(v.nonPositional);
        // Beat 0 is on the grid; later beats move on to an odd grid step, softer.
        EXPECT_EQ(v.delay, beat == 0 ? 0u : 5512u - beat % 5512);
        EXPECT_FLOAT_EQ(v.volume, beat == 0 ? 0.05f : 0.0375f);
    }
    EXPECT_EQ(rng(), draws[next]);  // no draw more than the rule says
    EXPECT_GT(notes, 0);
}

}  // namespace
