/*
 * Checks the sound-effect presets of playSfx by predicting each voice they start. The expected
 * pitches are worked out from the chord table and the menu scale by the helpers, independently of
 * the engine. Each case first records the rng draws the preset will see, so the chord tones it
 * picks are known in advance. Each test then checks that the preset consumed exactly its count of
 * draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/audio/scales.h"
#include "engine/audio/sfx.h"
#include "tests/engine/audio/audio_fixture.h"

namespace {

class SfxTest : public AudioFixture {
protected:
    // The rng's next draws, left as they were.
    static std::vector<uint32_t> peekDraws(uint32_t seed, int n) {
        // Reseeding after reading makes the very next playSfx see the recorded draws from the
        // first one on.
        rng.seed(seed);
        std::vector<uint32_t> d;
        for (int i = 0; i < n; ++i) d.push_back(rng());
        rng.seed(seed);
        return d;
    }
    static std::vector<Voice> started() {
        // Voices come back in slot order, which is also the order of each case's expected list.
        std::vector<Voice> list;
        for (const Voice& v : voices) {
            if (v.active) list.push_back(v);
        }
        return list;
    }
};

// Pitches as the tables define them, with the menu's scale 0, 2, 4, 7, 9: chord row r
// holds the degrees r mod 7 plus {0, 1, 4, 7}, {0, 2, 4, 7} or {0, 2, 4, 6} by its group of
// seven; degree d sounds pitch class scale[d mod 5] mod 12 in octave d / 5; pitch class s
// is 440 x 2^((s - 12) / 12) Hz.
struct Tone {
    int semitone, octave;
};
Tone menuChordTone(int row, int k) {
    const int steps[3][4] = {{0, 1, 4, 7}, {0, 2, 4, 7}, {0, 2, 4, 6}};
    const int scale[5] = {0, 2, 4, 7, 9};
    const int d = row % 7 + steps[row / 7][k];
    // Example: row 6, tone 3 gives degree 6 + 7 = 13, scale[3] = 7, octave 13 / 5 = 2. The second
    // octave term stays 0 here because every menu scale entry is below 12.
    return {scale[d % 5] % 12, d / 5 + scale[d % 5] / 12};
}
// s = 12 gives 440 Hz and s = 0 gives 220 Hz, the range of noteFrequencies.
float pitchClassHz(int s) { return 440.0f * std::pow(2.0f, (s - 12) / 12.0f); }

struct Expected {
    int32_t instrument;
    float volume;
    bool positional;
    uint32_t attack, hold, release, delay;
    int note, octave;
    float frequency;
};

TEST_F(SfxTest, PresetsStartTheirVoicesFromTheChordAndScale) {
    // These lengths come back as the hold of the sample voices of presets 22, 25 and 26, since a
    // sample voice takes its length from the bank.
    putSample(22, std::vector<StereoFrame>(50));
    putSample(23, std::vector<StereoFrame>(60));
    putSample(24, std::vector<StereoFrame>(70));
    setScale(menuScale);
    const uint32_t clock = 1000;
    struct Case {
        int32_t id;
        int draws;
        // Receives the first three draws masked with & 3, each a chord tone index from 0 to 3.
        std::function<std::vector<Expected>(int k1, int k2, int r)> voices;
    } cases[] = {
        {6, 2, [](int k1, int, int) {
             const Tone t = menuChordTone(currentChord, k1);
             // 11025 - clock = 10025 frames: the note waits for the next beat at frame 11025.
             return std::vector<Expected>{{2, 0.25f, true, 500, 5000, 5000, 11025 - clock,
                                           t.semitone, t.octave + 1, 0}};
         }},
        {7, 3, [](int k1, int, int r) {
             const Tone t = menuChordTone(currentChord, std::max(k1, r));
             return std::vector<Expected>{
                 {3, 0.03f, true, 1500, 0, 500, 0, t.semitone, t.octave + 1, 4}};
         }},
        {8, 2, [](int k1, int, int) {
             const Tone t = menuChordTone(currentChord, k1);
             // ldexp multiplies by 2^(octave - 3), so the square sits three octaves below the
             // tone's pitch class times its octave.
             const float square = std::ldexp(pitchClassHz(t.semitone), t.octave - 3);
             return std::vector<Expected>{
                 {3, 0.2f, true, 75000, 0, 7500, 0, t.semitone, t.octave, 3},
                 {9, 0.5f, true, 75000, 0, 7500, 0, 0, 0, square}};
         }},
        {10, 3, [](int k1, int k2, int r) {
             const Tone to = menuChordTone(currentChord, std::min(r, k2));
             const Tone from = menuChordTone(currentChord, k1);
             // The glide target is the pitch class at 2^octave, reached from the chord tone of the
             // first draw.
             const float glide = std::ldexp(pitchClassHz(to.semitone), to.octave);
             return std::vector<Expected>{{6, 0.05f, true, 1000, 1000, 1000, 11025 - clock,
                                           from.semitone, from.octave, glide}};
         }},
        {11, 2, [](int, int, int) {
             return std::vector<Expected>{{8, 0.1f, true, 500, 0, 6000, 0, 0, 0, 0}};
         }},
        {22, 2, [](int, int, int) {
             return std::vector<Expected>{{22, 0.04f, true, 0, 50, 0, 0, 0, 0, 0}};
         }},
        {23, 2, [](int, int, int) {
             // The root note of each chord row the loop below plays.
             const int root = currentChord == 0 ? 7 : currentChord == 5 ? 5 : currentChord == 10 ? 7 : currentChord == 19 ? 7 : -1;
             // The second voice starts 6000 frames later, an octave lower and louder.
             return std::vector<Expected>{{2, 0.025f, false, 1000, 3000, 0, 0, root, 2, 0},
                                          {2, 0.035f, false, 1000, 3000, 1000, 6000, root, 1, 0}};
         }},
        {24, 2, [](int, int, int) {
             return std::vector<Expected>{
                 {9, 0.05f, false, 689, 4134, 689, 0, 0, 0, 8 * pitchClassHz(4)}};
         }},
        {25, 2, [](int k1, int, int) {
             // The tone is always quantised: clock 1000 moves on to 5512, step 1.
             const Tone t = menuChordTone(currentChord, k1);
             return std::vector<Expected>{
                 {23, 0.15f, false, 0, 60, 0, 0, 0, 0, 0},
                 {2, 0.075f, false, 22050, 22050, 88200, 4512, t.semitone, t.octave + 1, 0}};
         }},
        {26, 2, [](int, int, int) {
             return std::vector<Expected>{{24, 0.2f, false, 0, 70, 0, 0, 0, 0, 0}};
         }},
    };
    // These rows cover all three groups of seven: 0 and 5 in the first, 10 in the second, 19 in
    // the third.
    for (int32_t chord : {0, 5, 10, 19}) {
        for (const Case& c : cases) {
            for (Voice& v : voices) v.active = false;
            currentChord = chord;
            musicClock = clock;
            // The seed differs per preset and chord, so the tone indices vary across cases.
            const auto d = peekDraws(static_cast<uint32_t>(c.id * 31 + chord), 4);
            playSfx(c.id, 2, 3, 4, 5, false);
            const auto expected = c.voices(d[0] & 3, d[1] & 3, d[2] & 3);
            const auto got = started();
            ASSERT_EQ(got.size(), expected.size()) << "preset " << c.id;
            for (size_t i = 0; i < got.size(); ++i) {
                const Voice& v = got[i];
                const Expected& e = expected[i];
                SCOPED_TRACE("preset " + std::to_string(c.id) + " chord " + std::to_string(chord) +
                             " voice " + std::to_string(i));
                EXPECT_EQ(v.instrument, e.instrument);
                EXPECT_FLOAT_EQ(v.volume, e.volume);
                EXPECT_EQ(v.nonPositional, !e.positional);
                EXPECT_EQ(v.attack, e.attack);
                EXPECT_EQ(v.hold, e.hold);
                EXPECT_EQ(v.release, e.release);
                EXPECT_EQ(v.delay, e.delay);
                EXPECT_EQ(v.note, e.note);
                EXPECT_EQ(v.octave, e.octave);
                EXPECT_FLOAT_EQ(v.frequency, e.frequency);
                EXPECT_EQ(v.echoSend, 1.0f);
                if (e.positional) {
                    EXPECT_EQ(v.position.y, 4.0f);
                }
            }
            // If the preset drew more or fewer values than c.draws, the next draw would not match.
            EXPECT_EQ(rng(), d[c.draws]) << "preset " << c.id << " draws";
        }
    }
}

TEST_F(SfxTest, PresetZeroRestartsTheMusicClock) {
    musicClock = 77777;
    // Preset 0 uses two draws even though it starts no voice.
    const auto d = peekDraws(5, 3);
    playSfx(0, 0, 0, 0, 0, true);
    EXPECT_EQ(musicClock.load(), 0u);
    EXPECT_EQ(activeVoices(), 0);
    EXPECT_EQ(rng(), d[2]);
}

TEST_F(SfxTest, UnusedIdsDrawAndPlayNothing) {
    // Every unused id still takes two draws, so the rng sequence after a call does not depend on
    // whether the id exists.
    for (int32_t id : {-1, 1, 2, 3, 4, 5, 9, 12, 15, 21, 27, 100}) {
        const auto d = peekDraws(9, 3);
        playSfx(id, 0, 0, 0, 0, true);
        EXPECT_EQ(activeVoices(), 0) << id;
        EXPECT_EQ(rng(), d[2]) << id;
    }
}

TEST_F(SfxTest, BeatPresetOnABeatWaitsAWholeBeat) {
    musicClock = 11025;
    playSfx(6, 0, 1, 0, 0, false);
    // Starting exactly on a beat waits one full beat rather than zero frames.
    EXPECT_EQ(voices[0].delay, 11025u);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.25f);
    // Quantised, it then moves on to the grid: 22050 is 2 past step 4, so on to step 5.
    playSfx(6, 0, 1, 0, 0, true);
    EXPECT_EQ(voices[1].delay, 11025u + 5510u);
    // Step 5 is an odd grid step, so the volume is scaled by 0.75.
    EXPECT_FLOAT_EQ(voices[1].volume, 0.25f * 0.75f);
}

TEST_F(SfxTest, BlipOfPreset24IsASquareOfTheScaleDegree) {
    setScale(menuScale);
    dryOnly();
    playSfx(24, 2, 0, 0, 0, false);
    // Degree 2 of the menu scale is 4, which gives 277.18 Hz; eight times that is about 2217.46
    // Hz.
    EXPECT_NEAR(voices[0].frequency, 2217.46f, 0.01f);
    // The stages add up to one grid step, so rendering 5513 frames runs the voice to its end.
    EXPECT_EQ(voices[0].attack + voices[0].hold + voices[0].release, 5512u);
    const auto out = render(5513);
    EXPECT_EQ(out[0].left, 0);  // the attack starts from silence
    // Frame 1000 is past the 689-frame attack, so the level is full. 2217 × 1000 mod 44100 =
    // 12000, which lies in the negative half, so the frame is -819.
    EXPECT_EQ(out[1000].left, truncWrap(16383 * 0.05f) * (2217 * 1000 % 44100 < 22050 ? -1 : 1));
    EXPECT_EQ(activeVoices(), 0);
}

TEST_F(SfxTest, ChordToneInOctaveZeroLeavesOnlyTheSquare) {
    setScale(menuScale);
    currentChord = 0;  // degrees 0, 1, 4 lie in octave 0
    uint32_t seed = 1;
    while ((peekDraws(seed, 1)[0] & 3) == 3) ++seed;
    rng.seed(seed);
    playSfx(8, 0, 5, 0, 0, false);  // in front of the listener
    ASSERT_EQ(activeVoices(), 2);
    EXPECT_EQ(voices[0].octave, 0);
    // Copies are rendered one at a time, so each voice's output is counted alone.
    Voice tone = voices[0], square = voices[1];
    int toneAudible = 0, squareAudible = 0;
    for (int i = 0; i < 20000; ++i) {
        toneAudible += renderVoice(tone).left != 0;
        squareAudible += renderVoice(square).left != 0;
    }
    EXPECT_EQ(toneAudible, 0);
    // The square is still inside its 75000-frame attack, yet only its first frames round to zero.
    EXPECT_GT(squareAudible, 19000);
}

}  // namespace
