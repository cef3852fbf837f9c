// Ferrite's music and its engine state: the chord progression that only play moves on,
// the notes of a beat, the backdrop, the energy readout and the tempo the game sets.
#include <algorithm>
#include <random>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/mixer_local.h"
#include "engine/audio/scales.h"
#include "engine/gfx/gfx.h"
#include "games/ferrite/backdrop.h"
#include "games/ferrite/ferrite_draw.h"
#include "games/ferrite/ferrite_music.h"
#include "tests/games/ferrite/ferrite_fixture.h"
#include "engine/frame/frame_state.h"

using namespace ferrite_test;

namespace {

std::vector<Note> heard;
void record(const Note& note) { heard.push_back(note); }

}  // namespace

class FerriteMusic : public FerriteTest {
protected:
    void SetUp() override {
        FerriteTest::SetUp();
        heard.clear();
        noteSink = record;
    }
    void TearDown() override {
        noteSink = playNote;
        FerriteTest::TearDown();
    }
};

// A new game plays in its own scale and asks for its own mix of the echo taps: forward
// output, send and feedback 0.3, 0.2, 0.25; double speed 0.15, 0.3, 0.35; reverse 0.15,
// 0.25, 0.25.
TEST_F(FerriteMusic, TheGameSetsItsScaleAndItsMix) {
    game(nineNodes());
    EXPECT_EQ(currentScale, (std::vector<int32_t>{8, 10, 11, 13, 15, 16, 19}));
    ASSERT_NE(mixTarget, nullptr);
    const float levels[9] = {0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f};
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(mixTarget->level[i], levels[i]) << "level " << i;
}

TEST_F(FerriteMusic, TheProgressionMovesEverySixteenBeatsOfPlayOnly) {
    Ferrite* g = game(nineNodes());
    std::vector<int32_t> chords;
    for (int b = 1; b <= 48; ++b) {
        g->beat(b);
        if (b % 16 == 15 || b % 16 == 0) chords.push_back(currentChord);
    }
    // Counts 15, 16, 31, 32, 47, 48: rows 0, 1, 1, 2, 2, 3.
    EXPECT_EQ(chords, (std::vector<int32_t>{7, 7, 7, 10, 10, 10}));
    g->keyDown(kKeySpace, ' ');
    for (int b = 0; b < 100; ++b) g->beat(b);
    EXPECT_EQ(g->beatCount, 48) << "the editor freezes the count";
    EXPECT_EQ(currentChord, 10);
    g->keyDown(kKeySpace, ' ');
    for (int b = 0; b < 512 - 48; ++b) g->beat(b);
    EXPECT_EQ(currentChord, 7) << "512 beats make the whole progression";
    const int32_t rows[] = {7, 7, 10, 10, 11, 11, 12, 5};
    for (int row = 0; row < 32; ++row) EXPECT_EQ(progressionChord(row * 16 + 3), rows[row % 8]);
}

TEST_F(FerriteMusic, ABeatPlaysABassEveryEighthAndMostlyAChordTone) {
    rng.seed(5);
    int tones = 0;
    for (int b = 0; b < 800; ++b) {
        heard.clear();
        ferriteMusicBeat(b);
        size_t next = 0;
        if (b % 8 == 0) {
            ASSERT_FALSE(heard.empty());
            const Note& bass = heard[0];
            EXPECT_EQ(bass.instrument, 13);
            EXPECT_FLOAT_EQ(bass.volume, 0.1f);
            EXPECT_FLOAT_EQ(bass.echoSend, 0.1f);
            EXPECT_EQ(bass.note, chordSemitone(0));
            next = 1;
        }
        ASSERT_LE(heard.size(), next + 1);
        if (heard.size() == next + 1) {
            ++tones;
            const Note& tone = heard[next];
            EXPECT_EQ(tone.instrument, 2);
            EXPECT_FLOAT_EQ(tone.volume, 0.08f);
            EXPECT_FLOAT_EQ(tone.echoSend, 2.0f);
            EXPECT_EQ(tone.attack, 40000u);
            EXPECT_EQ(tone.hold, 4000u);
            EXPECT_EQ(tone.release, 400u);
        }
        for (const Note& n : heard) {
            EXPECT_TRUE(n.quantise) << "every voice starts on the half-beat grid";
            EXPECT_TRUE(n.nonPositional) << "every voice is heard the same everywhere";
        }
    }
    // Seven beats in eight.
    EXPECT_GT(tones, 650);
    EXPECT_LT(tones, 750);
}

TEST_F(FerriteMusic, TheTempoIs180UntilTheFirstGameAnd200FromThenOn) {
    std::filesystem::create_directories(levelPath().parent_path());
    writeLevel(nineNodes());
    resetAudioState();
    EXPECT_EQ(currentTempo(), 180);
    startGame();
    ASSERT_NE(currentState, nullptr);
    EXPECT_EQ(currentTempo(), 200);
    EXPECT_EQ(appMode, kStateMode);
    runTicks(19);  // 19 x 705 = 13395 crosses the 13230 of a beat at 200 once
    EXPECT_EQ(static_cast<Ferrite*>(currentState)->beatCount, 1);
    leaveState();
    EXPECT_EQ(currentState, nullptr);
    EXPECT_EQ(currentTempo(), 200) << "nothing resets it";
    EXPECT_EQ(windowRequests().repeatDelayMs, 0) << "key repeat stays off on the title";
    EXPECT_EQ(levelOnDisk(), nineNodes()) << "leaving wrote the level back";
}

TEST(FerriteBackdrop, DigitsDriftLeftAndWrapBeyondTheRightEdge) {
    setScreenSize(1280, 720);
    std::vector<BackgroundDigit> digits(3);
    digits[0] = {-9.99f, 100, 3, 0, 50};     // drifts past -10: comes back at 1290
    digits[1] = {500, 700, 9, 199, 40};      // its timer rolls over
    digits[2] = {1300, -5, 1, 10, 30};       // past the right edge already: to -10
    rng.seed(2);
    stepBackgroundDigits(digits, {-0.1f, 0});
    EXPECT_FLOAT_EQ(digits[0].x, 1290);
    EXPECT_FLOAT_EQ(digits[0].y, 100) << "no vertical drift";
    EXPECT_FLOAT_EQ(digits[1].x, 499.96f);
    EXPECT_EQ(digits[1].timer, 0);
    EXPECT_TRUE(digits[1].digit == 9 || digits[1].digit == 0);
    EXPECT_FLOAT_EQ(digits[2].x, -10);
    for (const BackgroundDigit& d : makeBackgroundDigits(200)) {
        EXPECT_TRUE(d.x >= 0 && d.x < 1280);
        EXPECT_TRUE(d.y >= 0 && d.y < 720);
        EXPECT_TRUE(d.size >= 25 && d.size <= 74.95f + 1e-3f);
        EXPECT_TRUE(d.digit >= 0 && d.digit <= 9);
    }
    setScreenSize(0, 0);
    for (const BackgroundDigit& d : makeBackgroundDigits(5)) EXPECT_EQ(d.x, 0);
}

// Each digit takes five draws in a fixed order, so a seeded run can be replayed by hand:
// size from a draw below 1000, the figure, y, x, then a timer below 200.
TEST(FerriteBackdrop, EachDigitComesFromFiveDrawsInOrder) {
    setScreenSize(1280, 720);
    rng.seed(77);
    const std::vector<BackgroundDigit> digits = makeBackgroundDigits(300);
    ASSERT_EQ(digits.size(), 300u);
    rng.seed(77);
    float largest = 0;
    int32_t latestTimer = 0;
    for (const BackgroundDigit& d : digits) {
        const uint32_t s = rng() % 1000;
        const uint32_t digit = rng() % 10;
        const uint32_t y = rng() % 720;
        const uint32_t x = rng() % 1280;
        const uint32_t timer = rng() % 200;
        EXPECT_FLOAT_EQ(d.size, s * 0.05f + 25);
        EXPECT_EQ(d.digit, static_cast<int32_t>(digit));
        EXPECT_FLOAT_EQ(d.y, static_cast<float>(y));
        EXPECT_FLOAT_EQ(d.x, static_cast<float>(x));
        EXPECT_EQ(d.timer, static_cast<int32_t>(timer));
        largest = std::max(largest, d.size);
        latestTimer = std::max(latestTimer, d.timer);
    }
    EXPECT_GT(largest, 70) << "sizes reach up to 74.95";
    EXPECT_GE(latestTimer, 150) << "timers spread over 0..199";

    // The count-on comes every 200 ticks: a timer at 99 or 198 only moves on.
    std::vector<BackgroundDigit> ticking = {{100, 100, 4, 99, 30}, {200, 100, 4, 198, 30}};
    stepBackgroundDigits(ticking, {0, 0});
    EXPECT_EQ(ticking[0].timer, 100);
    EXPECT_EQ(ticking[1].timer, 199);
    EXPECT_EQ(ticking[0].digit, 4);
    EXPECT_EQ(ticking[1].digit, 4);

    // At 200 the timer starts over and one draw each decides: an even one moves the figure
    // on by one, 9 round to 0; an odd one keeps it.
    std::vector<BackgroundDigit> rolling;
    for (int k = 0; k < 40; ++k) rolling.push_back({100, 100, k % 10, 199, 30});
    rng.seed(5);
    std::mt19937 twin(5);
    stepBackgroundDigits(rolling, {0, 0});
    int movedOn = 0;
    for (int k = 0; k < 40; ++k) {
        const bool even = twin() % 2 == 0;
        EXPECT_EQ(rolling[static_cast<size_t>(k)].digit, even ? (k + 1) % 10 : k % 10) << "digit " << k;
        EXPECT_EQ(rolling[static_cast<size_t>(k)].timer, 0);
        movedOn += even;
    }
    EXPECT_GT(movedOn, 5);
    EXPECT_LT(movedOn, 35);
}

TEST(FerriteReadout, TheEnergyTextEndsTenPixelsFromTheRightEdge) {
    setScreenSize(1280, 720);
    for (int32_t energy : {0, 5, 12345}) {
        const std::string text = energyText(energy);
        EXPECT_EQ(text, "energy: " + std::to_string(energy));
        EXPECT_FLOAT_EQ(energyTextX(text) + measureText(text.c_str(), 32), 1270);
    }
}
