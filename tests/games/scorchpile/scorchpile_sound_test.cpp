// What scorchpile plays, through a recording note port: the music in play and on the
// screens without a game, and the game's own notes for hits, collects and a dying box.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <set>
#include <thread>
#include <utility>

#include "tests/games/scorchpile/scorchpile_fixture.h"

using namespace scorchpile;

namespace {

void expectQuantisedEverywhere(const std::vector<Note>& notes) {
    for (const Note& n : notes) {
        EXPECT_TRUE(n.quantise);
        EXPECT_TRUE(n.nonPositional);
    }
}

}  // namespace

TEST_F(ScorchpileTest, PlayMusicKeysEveryEighthBeatAndTonesOneBeatInFour) {
    // The same generator the music draws from, to know its chord choices.
    std::mt19937 draws(1234);
    scorchpileMusicBeat(0);
    const int32_t chord = static_cast<int32_t>(draws() % 21);
    EXPECT_EQ(currentChord, chord);
    ASSERT_FALSE(recordedNotes.empty());
    const Note key = recordedNotes[0];
    EXPECT_EQ(key.instrument, 12);
    EXPECT_EQ(key.note, chordTable[chord].degrees[draws() & 3] % 7);
    EXPECT_FLOAT_EQ(key.volume, 0.05f);
    EXPECT_FLOAT_EQ(key.echoSend, 0.1f);
    EXPECT_EQ(key.octave, 0);

    recordedNotes.clear();
    int keys = 0, tones = 0;
    for (int32_t b = 1; b < 256; ++b) {
        const int32_t before = currentChord;
        const size_t notes = recordedNotes.size();
        scorchpileMusicBeat(b);
        if (b % 16 != 0) {
            EXPECT_EQ(currentChord, before) << b;
        }
        for (size_t i = notes; i < recordedNotes.size(); ++i) {
            const Note& n = recordedNotes[i];
            if (n.instrument == kKeySampleInstrument) {
                EXPECT_EQ(b % 8, 0) << b;
                EXPECT_GE(n.note, 0);
                EXPECT_LE(n.note, 6);
                ++keys;
            } else {
                EXPECT_EQ(n.instrument, 2);
                EXPECT_GE(n.note, 0);
                EXPECT_LE(n.note, 3);
                EXPECT_EQ(n.octave, 1);
                EXPECT_FLOAT_EQ(n.volume, 0.1f);
                EXPECT_EQ(n.attack, 14700u);  // a beat at 180 per minute
                EXPECT_EQ(n.hold, 29400u);
                EXPECT_EQ(n.release, 14700u);
                ++tones;
            }
        }
    }
    EXPECT_EQ(keys, 31);
    EXPECT_GT(tones, 40);
    EXPECT_LT(tones, 90);
    expectQuantisedEverywhere(recordedNotes);
}

TEST_F(ScorchpileTest, TitleMusicChangesChordEvery32BeatsAndLeansLow) {
    int counts[4] = {};
    for (int32_t b = 0; b < 1024; ++b) {
        const int32_t before = currentChord;
        playTitleMusic(b);
        if (b % 32 != 0) {
            EXPECT_EQ(currentChord, before) << b;
        }
    }
    for (const Note& n : recordedNotes) {
        EXPECT_EQ(n.instrument, 2);
        ASSERT_GE(n.note, 0);
        ASSERT_LE(n.note, 3);
        EXPECT_EQ(n.octave, 1);
        EXPECT_EQ(n.hold, 29400u);
        ++counts[n.note];
    }
    EXPECT_GT(recordedNotes.size(), 180u);  // one beat in four of 1024
    EXPECT_LT(recordedNotes.size(), 330u);
    // The smaller of two draws: 7 in 16 notes are 0, 1 in 16 is 3.
    EXPECT_GT(counts[0], 3 * counts[3]);
    expectQuantisedEverywhere(recordedNotes);
}

TEST_F(ScorchpileTest, SquarePitchesClimbByOctaveEverySevenSteps) {
    for (int i = 0; i < 7; ++i) noteFrequencies[i] = 100.0f * static_cast<float>(i + 1);
    struct Case {
        int32_t n;
        float hz;
    } cases[] = {{0, 25}, {6, 175}, {7, 50}, {13, 350}, {14, 100}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(squarePitch(c.n), c.hz) << c.n;
}

TEST_F(ScorchpileTest, HitsCollectsAndDeathsSoundTheirNotes) {
    for (int i = 0; i < 7; ++i) noteFrequencies[i] = 100.0f * static_cast<float>(i + 1);
    struct Case {
        const char* what;
        bool red;
        int32_t value;
        int32_t instrument;
        int8_t octave, note;
        float volume, echo;
        uint32_t attack, hold, release;
    } cases[] = {
        // Instrument 9 is the square wave, 2 the tone buffer of the note.
        {"blue hit", false, 1, 9, 0, 0, 0.07f, 1, 5000, 500, 8000},
        {"collect at 1", true, 1, 2, 2, 1, 0.15f, 1, 5000, 500, 8000},
        {"collect at 8", true, 8, 2, 3, 1, 0.15f, 1, 5000, 500, 8000},
        {"death at 10", true, 10, 2, 3, 3, 0.15f, 1.5f, 5000, 10000, 20000},
    };
    for (const Case& c : cases) {
        newGame(true);
        placePlayer(0.5f, 0.5f);
        ScorchpileBox& box = addBox(c.red, 0.5f, 1.5f);
        box.value = c.value;
        recordedNotes.clear();
        box.touchPlayer(*game);
        ASSERT_FALSE(recordedNotes.empty()) << c.what;
        const Note& n = recordedNotes[0];
        EXPECT_EQ(n.instrument, c.instrument) << c.what;
        EXPECT_EQ(n.octave, c.octave) << c.what;
        EXPECT_EQ(n.note, c.note) << c.what;
        EXPECT_FLOAT_EQ(n.volume, c.volume) << c.what;
        EXPECT_FLOAT_EQ(n.echoSend, c.echo) << c.what;
        EXPECT_EQ(n.attack, c.attack) << c.what;
        EXPECT_EQ(n.hold, c.hold) << c.what;
        EXPECT_EQ(n.release, c.release) << c.what;
        if (c.instrument == 9) {
            // A degree of the current chord, as a square-wave pitch.
            bool fromChord = false;
            for (int32_t d : chordTable[currentChord].degrees) fromChord |= n.frequency == squarePitch(d);
            EXPECT_TRUE(fromChord) << n.frequency;
        }
        expectQuantisedEverywhere(recordedNotes);
    }
}

TEST_F(ScorchpileTest, AHitReadsTheChordTheMusicLeftUnderTheAudioLock) {
    // The music changes the chord on the audio thread while it holds the audio lock; a hit
    // on the main thread in the middle of that must wait and sound the chord it leaves.
    for (int i = 0; i < 7; ++i) noteFrequencies[i] = 100.0f * static_cast<float>(i + 1);
    newGame(true);
    placePlayer(0.5f, 0.5f);
    ScorchpileBox& box = addBox(false, 0.5f, 1.5f);
    currentChord = 0;
    const int32_t nextChord = 20;  // no square pitch in common with chord 0
    std::atomic<bool> holding{false};
    std::thread music([&] {
        AudioLock lock;
        holding = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        currentChord = nextChord;
    });
    while (!holding) std::this_thread::yield();
    box.touchPlayer(*game);
    music.join();
    ASSERT_EQ(recordedNotes.size(), 1u);
    bool fromNext = false;
    for (int32_t d : chordTable[nextChord].degrees) {
        fromNext |= recordedNotes[0].frequency == squarePitch(d);
    }
    EXPECT_TRUE(fromNext) << recordedNotes[0].frequency << " Hz is not of the chord the music set";
}

// Both tunes replayed draw by draw from the seed. On the title screen: a new chord, the
// next draw mod 21, on every 32nd beat; then on one draw in four (AND 3 is 0) a long tone
// on the smaller of the next two draws AND 3. In play: the chord on every 16th beat, on
// every 8th beat a key on degree (draw AND 3) of that chord mod 7, then the long tone on
// one draw in four, its note the next draw AND 3.
TEST_F(ScorchpileTest, BothTunesReplayTheirDrawsFromTheSeed) {
    std::mt19937 draws(1234);
    int32_t chord = currentChord;
    for (int32_t b = 0; b < 160; ++b) {
        if (b % 32 == 0) chord = static_cast<int32_t>(draws() % 21);
        int32_t tone = -1;
        if ((draws() & 3) == 0) {
            const uint32_t first = draws() & 3, second = draws() & 3;
            tone = static_cast<int32_t>(std::min(first, second));
        }
        recordedNotes.clear();
        playTitleMusic(b);
        EXPECT_EQ(currentChord, chord) << "title beat " << b;
        ASSERT_EQ(recordedNotes.size(), tone < 0 ? 0u : 1u) << "title beat " << b;
        if (tone >= 0) {
            EXPECT_EQ(recordedNotes[0].note, tone) << "title beat " << b;
        }
    }
    for (int32_t b = 0; b < 160; ++b) {
        if (b % 16 == 0) chord = static_cast<int32_t>(draws() % 21);
        std::vector<std::pair<int32_t, int32_t>> want;  // instrument, note
        if (b % 8 == 0) want.push_back({12, chordTable[chord].degrees[draws() & 3] % 7});
        if ((draws() & 3) == 0) want.push_back({2, static_cast<int32_t>(draws() & 3)});
        recordedNotes.clear();
        scorchpileMusicBeat(b);
        EXPECT_EQ(currentChord, chord) << "game beat " << b;
        ASSERT_EQ(recordedNotes.size(), want.size()) << "game beat " << b;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(recordedNotes[i].instrument, want[i].first) << "game beat " << b;
            EXPECT_EQ(recordedNotes[i].note, want[i].second) << "game beat " << b;
        }
    }
}

// A hit's note is the chord tone that the hit's first draw AND 3 picks, replayed from the
// seed. The scale is set to 100, 200, ... 700 Hz so that the pitch names the degree.
TEST_F(ScorchpileTest, ABlueHitSoundsTheChordToneOfItsFirstDraw) {
    for (int i = 0; i < 7; ++i) noteFrequencies[i] = 100.0f * static_cast<float>(i + 1);
    // Chord row 9: i = 9 mod 7 = 2 and the rows 7 to 13 are {i, i + 2, i + 4, i + 7}.
    const int32_t row9[4] = {2, 4, 6, 9};
    std::set<uint32_t> drawn;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        newGame(true);
        placePlayer(0.5f, 0.5f);
        ScorchpileBox& box = addBox(false, 0.5f, 1.5f);
        currentChord = 9;
        rng.seed(seed);
        std::mt19937 draws(seed);
        const uint32_t k = draws() & 3;
        drawn.insert(k);
        recordedNotes.clear();
        box.touchPlayer(*game);
        ASSERT_EQ(recordedNotes.size(), 1u) << "seed " << seed;
        const int32_t d = row9[k];
        // 2 to the power (d / 7 - 2), on integers, times the scale note d mod 7.
        const float hz = 100.0f * static_cast<float>(d % 7 + 1) * std::ldexp(1.0f, d / 7 - 2);
        EXPECT_FLOAT_EQ(recordedNotes[0].frequency, hz) << "seed " << seed << ", tone " << k;
    }
    EXPECT_EQ(drawn.size(), 4u) << "the seeds reach every tone of the chord";
}
