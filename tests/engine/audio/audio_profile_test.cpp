// The audio engine's tempo, beat grid, title music and output gain, on test profiles. Each
// program's sample table, instrument mapping, pitches and tone buffers are tested on its own
// profile beside its own tests (tests/games/<program>/, tests/album/), on the fixture of
// audio_profile_fixture.h.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "tests/engine/audio/audio_profile_fixture.h"

namespace {

// The engine tests' profile at a tempo.
EngineSettings atTempo(int32_t bpm) {
    EngineSettings s = engine_test_profile::settings();
    s.audio.tempo = bpm;
    return s;
}

// The three formulas give the same pitches to a hundredth of a hertz but not the same
// float bits, which is why each program names its own.
TEST_F(AudioProfile, PitchFormulasDifferInTheirLastBits) {
    int differs = 0;
    for (int32_t k = -12; k <= 12; ++k) {
        const float a = pitchByPowerOfTwo(k), b = pitchByRatioPower(k), c = pitchByRepeatedRatio(k);
        EXPECT_NEAR(a, b, 0.01) << k;
        EXPECT_NEAR(a, c, 0.01) << k;
        differs += (a != b) + (b != c) + (a != c);
    }
    EXPECT_GT(differs, 0);
    EXPECT_EQ(pitchByPowerOfTwo(0), 440.0f);
    EXPECT_EQ(pitchByRepeatedRatio(0), 440.0f);
    EXPECT_EQ(pitchByPowerOfTwo(-12), 220.0f);
    // The repeated product of vexillon: r x r x r in float, not r^3.
    const float r = std::pow(2.0f, 1.0f / 12.0f);
    EXPECT_EQ(pitchByRepeatedRatio(3), 440.0f * ((1.0f * r) * r * r));
    EXPECT_EQ(pitchByRepeatedRatio(-2), 440.0f * (1.0f / ((1.0f * r) * r)));
}

TEST_F(AudioProfile, TempoSetsBeatGridAndRunnerTogether) {
    struct Case {
        int32_t bpm;
        uint32_t beat, grid;
    } cases[] = {{420, 6300, 3150}, {200, 13230, 6615}, {180, 14700, 7350}, {2646000, 2, 1}, {5000000, 2, 1}};
    for (const Case& c : cases) {
        setTempo(c.bpm);
        EXPECT_EQ(currentTempo(), c.bpm);
        EXPECT_EQ(musicBeatFrames(), c.beat) << c.bpm;
        EXPECT_EQ(quantiseFrames(), c.grid) << c.bpm;
        EXPECT_EQ(beatLength, c.beat) << c.bpm;
    }
    setTempo(0);
    setTempo(-5);
    EXPECT_EQ(musicBeatFrames(), 2u);  // unchanged
    use(engine_test_profile::settings());
    EXPECT_EQ(currentTempo(), 0);
    EXPECT_EQ(musicBeatFrames(), 11025u);
    EXPECT_EQ(quantiseFrames(), 5512u);
    use(atTempo(420));
    EXPECT_EQ(currentTempo(), 420);
    EXPECT_EQ(musicBeatFrames(), 6300u);
}

TEST_F(AudioProfile, QuantisedStartsFollowTheHalfBeatGrid) {
    use(atTempo(420));
    struct Case {
        uint32_t clock, delay;
        float volume;
    } cases[] = {
        {1, 3149, 0.75f},      // one frame past a grid point: an off-beat step
        {12599, 1, 1.0f},      // lands on step 4
        {3150, 0, 1.0f},       // on the grid at an odd step: at once, full volume
        {6301, 3149, 0.75f},
    };
    for (const Case& c : cases) {
        voices[0] = Voice{};
        musicClock = c.clock;
        Note n;
        n.instrument = kInstrumentTone;
        n.quantise = true;
        n.hold = 10;
        playNote(n);
        EXPECT_EQ(voices[0].delay, c.delay) << c.clock;
        EXPECT_FLOAT_EQ(voices[0].volume, c.volume) << c.clock;
    }
}

// A tempo changed in the middle of a run moves the next beats at once: beats fall where
// the clock is a multiple of the new beat.
TEST_F(AudioProfile, MusicBeatsFollowATempoChangedMidRun) {
    use(atTempo(180));
    std::vector<uint32_t> beatClocks;
    std::vector<int> beats;
    audioHooks.idleMusicBeat = [&](int beat) {
        beats.push_back(beat);
        beatClocks.push_back(musicClock.load());
    };
    render(14700 * 2 + 1);
    EXPECT_EQ(beatClocks, (std::vector<uint32_t>{0, 14700, 29400}));
    setTempo(200);  // a game starts
    render(40000);
    EXPECT_EQ(beatClocks, (std::vector<uint32_t>{0, 14700, 29400, 39690, 52920, 66150}));
    EXPECT_EQ(beats, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(AudioProfile, TitleMusicEnvelopeFollowsTheTempo) {
    struct Case {
        int32_t bpm;
        uint32_t attack, hold;
    } cases[] = {{0, 5512, 11025}, {200, 6615, 13230}, {420, 3150, 6300}};
    for (const Case& c : cases) {
        use(engine_test_profile::settings());
        if (c.bpm) setTempo(c.bpm);
        for (int beat = 0; activeVoices() == 0 && beat < 64; ++beat) playTitleMusic(beat);
        ASSERT_EQ(activeVoices(), 1) << c.bpm;
        EXPECT_EQ(voices[0].attack, c.attack) << c.bpm;
        EXPECT_EQ(voices[0].hold, c.hold) << c.bpm;
        EXPECT_EQ(voices[0].release, c.attack) << c.bpm;
    }
}

TEST_F(AudioProfile, OutputGainScalesTheMixAfterTheDelayLine) {
    auto run = [&](float gain) {
        resetAudioState();
        setOutputGain(gain);
        Note n;
        n.instrument = kInstrumentSquare;
        n.frequency = 441;
        n.volume = 0.9f;
        n.hold = 30000;
        playNote(n);
        n.frequency = 300;
        playNote(n);  // loud enough to wrap around
        return render(60000);
    };
    const auto full = run(1.0f);
    const auto half = run(0.5f);
    const auto none = run(0.0f);
    int echoes = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        ASSERT_EQ(half[i].left, truncWrap(full[i].left * 0.5f)) << i;
        ASSERT_EQ(half[i].right, truncWrap(full[i].right * 0.5f)) << i;
        ASSERT_EQ(none[i].left, 0) << i;
        echoes += i >= 30000 && full[i].left != 0;
    }
    EXPECT_GT(echoes, 0);  // the delay line sounds after the notes, and is scaled too
    EXPECT_EQ(scopeRing[scopeIndex].left, 0);  // the ring holds what was heard
    setOutputGain(1.0f);
}

}  // namespace
