// lanterndrone's sounds headless: the two presets, the mono clip chain and the music of
// the title screen and the game, each note recorded.
#include <cmath>
#include <map>
#include <set>

#include "tests/games/lanterndrone/drone_fixture.h"
#include "engine/frame/frame_state.h"

using namespace lanterndrone;

namespace drone_test {
namespace {

// The nth value (from 1) rng gives after a seed.
uint32_t nthDraw(uint32_t seed, int n) {
    // Reseeds the shared rng and leaves it advanced by n draws, so a caller has to reseed before
    // replaying the same stream. With n = 0 it returns 0 and draws nothing.
    rng.seed(seed);
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = rng();
    return v;
}

// "r_bd01" to "r_bd05".
bool isDrumVoice(const Note& n) { return n.instrument >= 14 && n.instrument <= 18; }

// Each preset must give exactly the listed voices in order, with the listed pitch, level and
// envelope. Every preset also consumes the same number of rng draws.
TEST_F(DroneTest, SoundEffectPresets) {
    struct Voice {
        int32_t instrument;
        float frequency, volume;
        uint32_t attack, hold, release, delay;
    };
    // Chord row 0 of the scale 8 10 11 13 15 16 19: tone 3 is degree 7 (pitch class 8 an
    // octave up), tone 2 degree 4 (15: pitch class 3, octave 1), tone 0 degree 0 (8).
    const float* F = noteFrequencies;
    struct SfxCase {
        int32_t id;
        std::vector<Voice> voices;
    };
    // Flip is one falling square. Refuse is two squares: the second sits two octaves down from
    // F[8] and starts after a 3000 delay. Id 7 expects no voice at all but must still consume the
    // two draws.
    const SfxCase cases[] = {
        {kSfxFlip, {{kInstrumentFallingSquare, F[8], 0.025f, 3000, 500, 8000, 0}}},
        {kSfxRefuse,
         {{kInstrumentSquare, F[3] / 2, 0.03f, 1000, 2000, 0, 0}, {kInstrumentSquare, F[8] / 4, 0.04f, 1000, 2000, 1000, 3000}}},
        {7, {}},
    };
    for (const SfxCase& c : cases) {
        SCOPED_TRACE(c.id);
        // notes is the shared recorder of started voices, so it is cleared per case for the size
        // check to count only this preset.
        notes.clear();
        // nthDraw itself consumes draws, so the rng is reseeded to 99 before the preset runs.
        const uint32_t third = nthDraw(99, 3);
        rng.seed(99);
        playSfx(c.id, 1, 2, 3);
        // If the preset draws more or fewer than two values, the next value no longer equals the
        // third draw from seed 99.
        EXPECT_EQ(rng(), third);  // two draws first, whatever the preset
        // ASSERT rather than EXPECT, so the loop below never indexes past c.voices.
        ASSERT_EQ(notes.size(), c.voices.size());
        for (size_t i = 0; i < notes.size(); ++i) {
            const Note& n = notes[i];
            const Voice& v = c.voices[i];
            EXPECT_EQ(n.instrument, v.instrument);
            EXPECT_FLOAT_EQ(n.frequency, v.frequency);
            EXPECT_FLOAT_EQ(n.volume, v.volume);
            EXPECT_EQ(n.attack, v.attack);
            EXPECT_EQ(n.hold, v.hold);
            EXPECT_EQ(n.release, v.release);
            EXPECT_EQ(n.delay, v.delay);
            EXPECT_TRUE(n.quantise);
            EXPECT_TRUE(n.nonPositional);
            EXPECT_FLOAT_EQ(n.echoSend, 1);
        }
    }
}

// The chain plays only with a game running or when forced. In a game, the clip's echo send rises
// with the level: 1 at level 0, 2 at level 4 and 3.25 at level 9. Level 9 in its interlude drops
// to volume 0.05 with echo send 2, while level 4's interlude changes nothing.
TEST_F(DroneTest, TheMonoClipChain) {
    loadFakeSamples(kFirstMonoClip, kLastSampleId);
    struct ChainCase {
        const char* name;
        bool game, force;
        int32_t level;
        bool interlude;
        bool starts;
        float volume, echoSend;
    };
    const ChainCase cases[] = {
        {"forced with no game", false, true, 0, false, true, 0.3f, 1},
        {"the title screen stops the chain", false, false, 0, false, false, 0, 0},
        {"level 0", true, false, 0, false, true, 0.3f, 1},
        {"level 4", true, false, 4, false, true, 0.3f, 2},
        {"level 4 in its interlude", true, false, 4, true, true, 0.3f, 2},
        {"level 9 playing", true, false, 9, false, true, 0.3f, 3.25f},
        {"the last interlude", true, false, 9, true, true, 0.05f, 2},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no state in menu mode, so a game left by the previous case cannot
        // leak into this one.
        delete currentState;
        currentState = nullptr;
        setAppMode(kMenuMode);
        if (c.game) {
            auto* g = new LanternDrone();
            g->setLevel(c.level);
            currentState = g;
            setAppMode(kStateMode);
        }
        interludeActive = c.interlude ? 1 : 0;
        // Cleared after the game is built, because constructing a LanternDrone already starts a
        // clip (see ClipsChainOnTheirEnd).
        notes.clear();
        playNextMonoClip(c.force);
        ASSERT_EQ(notes.size(), c.starts ? 1u : 0u);
        if (!c.starts) continue;
        const Note& n = notes[0];
        EXPECT_TRUE(isMonoClip(n.instrument));
        EXPECT_FLOAT_EQ(n.volume, c.volume);
        EXPECT_FLOAT_EQ(n.echoSend, c.echoSend);
        EXPECT_TRUE(n.quantise);
        EXPECT_TRUE(n.nonPositional);
    }
    // Leaves menu mode so later tests do not start inside a game.
    setAppMode(kMenuMode);
}

TEST_F(DroneTest, ClipsChainOnTheirEnd) {
    loadFakeSamples(kFirstMonoClip, kLastSampleId);
    // Constructing the game starts the chain by itself before any mode change.
    currentState = new LanternDrone();
    // The game starts the chain itself, with force.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_TRUE(isMonoClip(notes[0].instrument));
    EXPECT_FLOAT_EQ(notes[0].echoSend, 1);
    setAppMode(kStateMode);
    notes.clear();
    // A clip ending while in state mode starts exactly one next clip.
    onVoiceEnded(kFirstMonoClip + 7, 100);
    EXPECT_EQ(notes.size(), 1u);
    // The step sample and a drum ending both leave the count at 1, since only clip ids continue
    // the chain.
    onVoiceEnded(kStepSample, 100);  // not a clip
    onVoiceEnded(kFirstDrum, 100);
    EXPECT_EQ(notes.size(), 1u);
    setAppMode(kMenuMode);
    // In menu mode the chain stops, matching the title-screen case of TheMonoClipChain.
    onVoiceEnded(kFirstMonoClip + 7, 100);  // no game: the chain ends
    EXPECT_EQ(notes.size(), 1u);
}

TEST_F(DroneTest, MissingClipsNeverSpin) {
    setAppMode(kStateMode);
    // With no samples loaded, the forced start from the constructor records nothing.
    currentState = new LanternDrone();  // no bank at all: starts nothing
    EXPECT_TRUE(notes.empty());
    // Gives the bank one slot for every sample name, all of them empty.
    resetSampleBank(static_cast<int32_t>(audioSettings.sampleNames.size()));
    // An empty clip that ends does not start another.
    onVoiceEnded(kFirstMonoClip, 0);
    EXPECT_TRUE(notes.empty());
    // Half the clips missing: the chain draws again and goes on with one that is there.
    for (int32_t id = kFirstMonoClip; id <= kLastSampleId; id += 2) loadFakeSamples(id, id);
    for (int i = 0; i < 20; ++i) {
        notes.clear();
        playNextMonoClip(false);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ((notes[0].instrument - kFirstMonoClip) % 2, 0);
    }
    setAppMode(kMenuMode);
}

// One game is built per test and becomes the current state. interludeActive and the constructor's
// clip note are cleared so each test starts quiet.
class MusicTest : public DroneTest {
protected:
    void SetUp() override {
        DroneTest::SetUp();
        game = new LanternDrone();
        currentState = game;
        interludeActive = 0;
        notes.clear();
    }
    // Notes of beats from..to (inclusive) at a level, by beat.
    std::map<int, std::vector<Note>> play(int32_t level, int from, int to) {
        // play neither reseeds rng nor resets currentChord, so successive calls continue the same
        // music rather than repeat it.
        game->setLevel(level);
        std::map<int, std::vector<Note>> byBeat;
        for (int b = from; b <= to; ++b) {
            notes.clear();
            lanternDroneMusicBeat(b);
            byBeat[b] = notes;
        }
        return byBeat;
    }
    LanternDrone* game = nullptr;
};

// Every beat from 0 to 63 must carry one drum for levels 0 to 6, two for levels 7 and 8, and none
// at level 9. At level 0 the bass falls only on beats 0, 16, 32 and 48, which makes the four
// counted.
TEST_F(MusicTest, DrumsAndBassFollowTheLevel) {
    for (int32_t level = 0; level <= 9; ++level) {
        SCOPED_TRACE(level);
        int drums = 0, basses = 0;
        for (const auto& [b, beatNotes] : play(level, 0, 63)) {
            int drumsNow = 0;
            for (const Note& n : beatNotes) {
                drumsNow += isDrumVoice(n);
                if (n.instrument == kInstrumentBassSample) {
                    basses += 1;
                    if (level == 0) {
                        EXPECT_EQ(b % 16, 0);
                        EXPECT_FLOAT_EQ(n.volume, 0.08f);
                        EXPECT_FLOAT_EQ(n.echoSend, 0.1f);
                    }
                }
                if (isDrumVoice(n) && level == 0) {
                    EXPECT_FLOAT_EQ(n.volume, 0.1f);
                }
            }
            EXPECT_EQ(drumsNow, level == 9 ? 0 : (level >= 7 ? 2 : 1)) << b;
            drums += drumsNow;
        }
        if (level == 0) {
            EXPECT_EQ(basses, 4);
        }
        if (level == 9) {
            EXPECT_EQ(drums, 0);
        }
    }
}

// The instrument check allows nothing past 58, so the music never starts death, step or a clip.
TEST_F(MusicTest, EveryNoteIsNonPositionalAndQuantisedUnlessOffset) {
    for (int32_t level = 0; level <= 9; ++level) {
        for (const bool interlude : {false, true}) {
            interludeActive = interlude ? 1 : 0;
            for (const auto& [b, beatNotes] : play(level, 0, 127)) {
                for (const Note& n : beatNotes) {
                    EXPECT_TRUE(n.nonPositional);
                    // Only notes set half a beat or a quarter off the beat skip the grid.
                    if (!n.quantise) {
                        EXPECT_GT(n.delay, 0u) << level << " " << b;
                    }
                    EXPECT_TRUE(n.instrument < kFirstSampleInstrument || n.instrument <= 58)  // up to "bell6"
                        << n.instrument;
                }
            }
        }
    }
}

// A melody note is a tone with attack 40000. Over 512 beats at level 7 there must be more than
// five of them, and none while interludeActive is set.
TEST_F(MusicTest, TheMelodyRestsInInterludes) {
    auto melodies = [&](bool interlude) {
        interludeActive = interlude ? 1 : 0;
        int count = 0;
        for (const auto& [b, beatNotes] : play(7, 0, 511))
            for (const Note& n : beatNotes) count += n.instrument == kInstrumentTone && n.attack == 40000;
        return count;
    };
    EXPECT_GT(melodies(false), 5);
    EXPECT_EQ(melodies(true), 0);
}

// currentChord may change only on beats divisible by 32. Across the six change points at least two
// distinct chords must appear.
TEST_F(MusicTest, TheChordChangesEveryThirtyTwoBeats) {
    interludeActive = 1;
    std::vector<int32_t> chords;
    for (int b = 0; b < 32 * 6; ++b) {
        const int32_t before = currentChord;
        lanternDroneMusicBeat(b);
        if (b % 32 != 0) EXPECT_EQ(currentChord, before) << b;
        else chords.push_back(currentChord);
    }
    EXPECT_GT(std::set<int32_t>(chords.begin(), chords.end()).size(), 1u);
}

// The warning volume scales with 210 - life. Life 30 on an even beat gives 180 × 0.05 / 210, about
// 0.043, at F[8] / 2, and life 210 or more gives no tone. On odd beats the pitch falls as life
// drops: F[6] at 209, F[1] at 30, F[0] at 1. The tone is singled out as a square with attack 500.
TEST_F(MusicTest, TheWarningTone) {
    struct WarningCase {
        int32_t life;
        bool even;
        float frequency, volume;  // 0: no tone
    };
    // Chord row 0: tone 0 is degree 0, pitch class 8.
    const float* F = noteFrequencies;
    const WarningCase cases[] = {
        {209, true, F[8] / 2, 0.05f / 210}, {209, false, F[6], 0.03f / 210},
        {30, true, F[8] / 2, 180 * 0.05f / 210}, {30, false, F[1], 180 * 0.03f / 210},
        {1, false, F[0], 209 * 0.03f / 210},  {210, true, 0, 0}, {225, false, 0, 0},
    };
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.life);
        game->life = c.life;
        currentChord = 0;
        const int beat = c.even ? 2 : 3;  // not a chord change
        const std::vector<Note> beatNotes = play(0, beat, beat)[beat];
        std::vector<Note> tones;
        for (const Note& n : beatNotes)
            if (n.instrument == kInstrumentSquare && n.attack == 500) tones.push_back(n);
        if (c.volume == 0) {
            EXPECT_TRUE(tones.empty());
            continue;
        }
        ASSERT_EQ(tones.size(), 1u);
        EXPECT_FLOAT_EQ(tones[0].frequency, c.frequency);
        EXPECT_FLOAT_EQ(tones[0].volume, c.volume);
        EXPECT_EQ(tones[0].hold, 500u);
        EXPECT_EQ(tones[0].release, 500u);
    }
}

// Each beat must give four squares in this order: one quantised on the beat, then delays of 3150,
// 1575 and 4725. 3150 is half of a 6300-sample beat, which at the profile's 420 beats per minute
// is 44100 samples a second. Squares with attack 500 are warning tones and are skipped.
TEST_F(MusicTest, LevelEightSquaresFallAroundTheBeat) {
    for (const auto& [b, beatNotes] : play(8, 1, 40)) {
        std::vector<uint32_t> offsets;
        for (const Note& n : beatNotes) {
            if (n.instrument != kInstrumentSquare || n.attack == 500) continue;
            EXPECT_FLOAT_EQ(n.volume, 0.018f);
            EXPECT_EQ(n.hold, 3150u);  // half a beat
            EXPECT_EQ(n.release, 0u);
            offsets.push_back(n.quantise ? 0 : n.delay);
        }
        EXPECT_EQ(offsets, (std::vector<uint32_t>{0, 3150, 1575, 4725})) << b;
    }
}

// Reseeding rng to 42 and resetting currentChord before each run must reproduce the same
// instruments, frequencies and notes in the same order.
TEST_F(MusicTest, SameSeedSameMusic) {
    auto run = [&] {
        rng.seed(42);
        currentChord = 0;
        std::vector<Note> all;
        for (int32_t level = 0; level <= 9; ++level)
            for (const auto& [b, beatNotes] : play(level, 0, 63)) all.insert(all.end(), beatNotes.begin(), beatNotes.end());
        return all;
    };
    const std::vector<Note> a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].instrument, b[i].instrument);
        EXPECT_EQ(a[i].frequency, b[i].frequency);
        EXPECT_EQ(a[i].note, b[i].note);
    }
}

// Over 128 title beats: a tone on every beat, a bass every 8th beat, a bell every 16th beat, 32
// key notes, and two swells each rising over 32 beats. Degree 13 shows up as pitch class 1 in
// octave 2. Any other instrument fails the test.
TEST_F(DroneTest, TitleMusic) {
    int tones = 0, basses = 0, bells = 0, keys = 0, swells = 0;
    for (int b = 0; b < 128; ++b) {
        notes.clear();
        playTitleMusic(b);
        for (const Note& n : notes) {
            EXPECT_TRUE(n.quantise);
            EXPECT_TRUE(n.nonPositional);
            if (n.instrument == kInstrumentTone) {
                tones += 1;
                EXPECT_FLOAT_EQ(n.volume, 0.03f);
                EXPECT_EQ(n.attack, 3150u);
                EXPECT_EQ(n.hold, 6300u);
                EXPECT_EQ(n.release, 3150u);
                // A degree of the scale 8 10 11 13 15 16 19, an octave up.
                const std::set<std::pair<int, int>> degrees = {{8, 1}, {10, 1}, {11, 1}, {1, 2},
                                                               {3, 2}, {4, 2}, {7, 2}};
                EXPECT_EQ(degrees.count({n.note, n.octave}), 1u) << int(n.note) << " " << int(n.octave);
            } else if (n.instrument == kInstrumentBassSample) {
                basses += 1;
                EXPECT_EQ(b % 8, 0);
                EXPECT_FLOAT_EQ(n.volume, 0.2f);
            } else if (n.instrument >= 52 && n.instrument <= 58) {  // "bell0" to "bell6"
                bells += 1;
                EXPECT_EQ(b % 16, 0);
            } else if (n.instrument == kInstrumentKeySample) {
                keys += 1;
                EXPECT_FLOAT_EQ(n.volume, 0.0035f);
            } else if (n.instrument == kInstrumentRisingSine) {
                swells += 1;
                EXPECT_EQ(n.attack, 32 * 6300u);
            } else {
                ADD_FAILURE() << n.instrument;
            }
        }
    }
    EXPECT_EQ(tones, 128);
    EXPECT_EQ(basses, 16);
    EXPECT_EQ(bells, 8);
    EXPECT_EQ(keys, 32);
    EXPECT_EQ(swells, 2);
}

}  // namespace
}  // namespace drone_test
