/*
 * Drives the Vantry boiler music beat hook through the fixture's globals (stage row, drum-beat
 * counter, trace ticks, generator, scale and note table) and checks the notes it records. Most
 * tests set those globals, seed rng, call vantryBoilerMusicBeat for one beat and sort
 * recordedNotes by instrument range through countParts or isVantryDrum. Statistical tests run many
 * seeds and bound the counts. The last test replays each beat draw for draw with its own
 * std::mt19937 seeded the same way, so it passes only if the hook draws in the same order as
 * replayBeat. Tests that change the note table or scale put them back before they end.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/scales.h"
#include "tests/album/album_fixture.h"

namespace {

// Seeds per statistical test; the bounds in the idle-drum test come from it, e.g. 100 to 166
// played out of 200 for event 0.
constexpr int kSeeds = 200;

// Per-kind note tallies for one beat; distVolume and lastSynthDelay keep the value of the last
// distortion or synth note seen, not a sum.
struct Counts {
    int click = 0, bass = 0, synth = 0, dist = 0, melody = 0;
    float distVolume = 0;
    uint32_t lastSynthDelay = 0;
};

// Sorts by instrument: 25 click, 13 bass, 36 to 41 synth, 42 to 46 distortion, 9 melody. Drums 26
// to 35 and any other instrument fall through uncounted, which is why drums are tested apart with
// isVantryDrum.
Counts countParts(const std::vector<NoteCall>& notes) {
    Counts c;
    for (const NoteCall& n : notes) {
        if (n.instrument == 25) c.click += 1;
        else if (n.instrument == 13) c.bass += 1;
        else if (n.instrument >= 36 && n.instrument <= 41) {
            c.synth += 1;
            c.lastSynthDelay = n.delay;
        } else if (n.instrument >= 42 && n.instrument <= 46) {
            c.dist += 1;
            c.distVolume = n.volume;
        } else if (n.instrument == 9) c.melody += 1;
    }
    return c;
}

// The ten drum samples; the lowest, 26, is the one that sets the trace ticks.
bool isVantryDrum(const NoteCall& n) { return n.instrument >= 26 && n.instrument <= 35; }

class VantryMusic : public AlbumTest {
protected:
    // The stage row of each event's first appearance in the script: event 0 in row 0,
    // 1 in 4, 2 in 6, 3 in 8, 4 in 9, 5 in 10, 6 in 12.
    static int32_t stageOf(int event) {
        // Callers pass events 0 to 6 only, the size of this table.
        static const int32_t firstRow[7] = {0, 4, 6, 8, 9, 10, 12};
        return firstRow[event];
    }
};

}  // namespace

// Beats 0 to 127 with stage (b / 10) % 13 and counter b % 3 sweep all 13 rows, busy and idle drums
// and two clicks (beats 0 and 64), so every kind of note gets both flags checked.
TEST_F(VantryMusic, EveryNoteIsQuantisedAndNonPositional) {
    for (int b = 0; b < 128; ++b) {
        vantryStage = (b / 10) % 13;
        vantryDrumBeats = b % 3;
        vantryBoilerMusicBeat(b);
    }
    // Stops here if nothing was recorded, so the loop below cannot pass with no notes.
    ASSERT_FALSE(recordedNotes.empty());
    for (const NoteCall& n : recordedNotes) {
        EXPECT_TRUE(n.quantise);
        EXPECT_TRUE(n.nonPositional);
    }
}

// Beats 0, 64 and 128 click once and the click is the first note recorded; the neighbours 1, 63
// and 65 do not click. Only the click count is checked, so stage and drum state are left as the
// fixture has them.
TEST_F(VantryMusic, ClickEverySixtyFourBeatsFromBeatZero) {
    for (int b : {0, 1, 63, 64, 65, 128}) {
        recordedNotes.clear();
        vantryBoilerMusicBeat(b);
        EXPECT_EQ(countParts(recordedNotes).click, b % 64 == 0 ? 1 : 0) << b;
        if (b % 64 == 0) {
            EXPECT_EQ(recordedNotes.front().instrument, 25);
        }
    }
}

// With the counter at 1 the beat plays busy drums and spends the last count, leaving 0, but must
// not then also take the idle-drum branch. Drums are told apart by volume and delay: 0.1 is the
// busy on-beat drum, 0.2 at delay 0 would be the idle drum, 0.2 at 5512 is the optional busy
// off-beat drum.
TEST_F(VantryMusic, TheLastBusyBeatDoesNotAlsoPlayTheIdleDrum) {
    for (int seed = 0; seed < kSeeds; ++seed) {
        rng.seed(seed);
        recordedNotes.clear();
        vantryDrumBeats = 1;
        vantryBoilerMusicBeat(1);
        EXPECT_EQ(vantryDrumBeats, 0);
        int busy = 0, idle = 0;
        for (const NoteCall& n : recordedNotes) {
            if (!isVantryDrum(n)) continue;
            if (n.volume == 0.1f) busy += 1;
            else if (n.delay == 0) idle += 1;  // the idle drum: 0.2, on the beat
            else EXPECT_EQ(n.delay, 5512u);    // the busy off-beat drum
        }
        EXPECT_EQ(busy, 1) << seed;
        EXPECT_EQ(idle, 0) << seed;
    }
}

// Beat 3 keeps the click out. With the counter at 0, event 0 plays an idle drum when the first
// draw is not a multiple of 3, about 133 of 200 seeds, bounded here by 100 and 166; events 4 and 5
// play it on every seed. A beat has at most one such drum, at 0.2 on the beat.
TEST_F(VantryMusic, IdleDrumsPlayOnTwoThirdsOfBeatsAndAlwaysInEvents4And5) {
    struct Case { int event; int minimum, maximum; } cases[] = {
        {0, kSeeds / 2, kSeeds * 5 / 6}, {4, kSeeds, kSeeds}, {5, kSeeds, kSeeds},
    };
    for (const Case& c : cases) {
        int played = 0;
        for (int seed = 0; seed < kSeeds; ++seed) {
            rng.seed(seed);
            recordedNotes.clear();
            vantryStage = stageOf(c.event);
            vantryDrumBeats = 0;
            vantryBoilerMusicBeat(3);
            int drums = 0;
            for (const NoteCall& n : recordedNotes) {
                if (!isVantryDrum(n)) continue;
                drums += 1;
                EXPECT_FLOAT_EQ(n.volume, 0.2f);
                EXPECT_EQ(n.delay, 0u);
            }
            EXPECT_LE(drums, 1);
            played += drums;
        }
        EXPECT_GE(played, c.minimum) << "event " << c.event;
        EXPECT_LE(played, c.maximum) << "event " << c.event;
    }
}

// Drum 26 sets vantryTraceTicks to 30, any other drum leaves the reset 0. Odd seeds take the busy
// branch and even ones the idle branch; lowest > 0 shows that 26 was drawn at least once.
TEST_F(VantryMusic, TheLowestDrumStartsTheTraces) {
    int lowest = 0;
    for (int seed = 0; seed < kSeeds; ++seed) {
        rng.seed(seed);
        recordedNotes.clear();
        vantryTraceTicks = 0;
        vantryDrumBeats = seed % 2;
        vantryBoilerMusicBeat(1);
        bool drum0 = false;
        for (const NoteCall& n : recordedNotes) drum0 = drum0 || n.instrument == 26;
        EXPECT_EQ(vantryTraceTicks, drum0 ? 30 : 0) << seed;
        lowest += drum0;
    }
    EXPECT_GT(lowest, 0);
}

// Each case picks a beat that does or does not divide each part's period in replayBeat's rows
// table. E.g. event 2 at beat 32 plays bass (every 4), synth (every 2) and distortion (every 32)
// at 0.08, while at 16 the distortion is skipped. Event 5 plays two synth hits on every beat;
// event 6 has no synth at all.
TEST_F(VantryMusic, RhythmFollowsTheStageEvent) {
    struct Case { int event, beat, bass, synth, dist; float distVolume; } cases[] = {
        {0, 8, 1, 1, 0, 0},    {0, 4, 0, 1, 0, 0},    {0, 2, 0, 0, 0, 0},
        {1, 2, 1, 0, 0, 0},    {1, 4, 1, 1, 0, 0},    {1, 3, 0, 0, 0, 0},
        {2, 32, 1, 1, 1, 0.08f}, {2, 2, 0, 1, 0, 0},  {2, 16, 1, 1, 0, 0},  {2, 4, 1, 1, 0, 0},
        {3, 16, 1, 1, 1, 0.1f},  {3, 6, 0, 1, 0, 0},  {3, 8, 1, 1, 0, 0},   {3, 4, 1, 1, 0, 0},
        {4, 8, 1, 1, 1, 0.15f},  {4, 1, 0, 1, 0, 0},  {4, 4, 1, 1, 0, 0},
        {5, 32, 1, 2, 0, 0},   {5, 3, 0, 2, 0, 0},    {5, 4, 1, 2, 0, 0},
        {6, 8, 1, 0, 0, 0},    {6, 4, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        recordedNotes.clear();
        vantryStage = stageOf(c.event);
        vantryBoilerMusicBeat(c.beat);
        const Counts k = countParts(recordedNotes);
        EXPECT_EQ(k.bass, c.bass) << "event " << c.event << " beat " << c.beat;
        EXPECT_EQ(k.synth, c.synth) << "event " << c.event << " beat " << c.beat;
        EXPECT_EQ(k.dist, c.dist) << "event " << c.event << " beat " << c.beat;
        if (c.dist) {
            EXPECT_FLOAT_EQ(k.distVolume, c.distVolume);
        }
        // lastSynthDelay is the later hit's delay, so the second hit must be the one half a beat
        // late.
        if (c.synth == 2) {
            EXPECT_EQ(k.lastSynthDelay, 5512u);
        }
    }
}

// Events 1, 3 and 4 play two melody notes held 4134, the others one held 9646, and a rest can drop
// any of them. With one rest in three, 50 seeds give about 33 notes for one and 67 for two, so the
// bound 50 * most / 2 (25 or 50) leaves room for chance.
TEST_F(VantryMusic, MelodyHasTwoShortNotesInEvents1To4AndOneLongOneOtherwise) {
    struct Case { int event; int most; uint32_t hold; } cases[] = {
        {0, 1, 9646}, {1, 2, 4134}, {2, 1, 9646}, {3, 2, 4134}, {4, 2, 4134}, {5, 1, 9646}, {6, 1, 9646},
    };
    for (const Case& c : cases) {
        int total = 0;
        for (int seed = 0; seed < 50; ++seed) {
            rng.seed(seed);
            recordedNotes.clear();
            vantryStage = stageOf(c.event);
            vantryBoilerMusicBeat(1);
            const int melody = countParts(recordedNotes).melody;
            EXPECT_LE(melody, c.most);
            total += melody;
            for (const NoteCall& n : recordedNotes) {
                if (n.instrument != 9) continue;
                EXPECT_EQ(n.hold, c.hold);
                EXPECT_EQ(n.attack, 689u);
                EXPECT_EQ(n.release, 689u);
                EXPECT_FLOAT_EQ(n.volume, 0.04f);
            }
        }
        EXPECT_GT(total, 50 * c.most / 2) << "event " << c.event;  // rests are a third
    }
}

// With the table set to 100 + k every class has its own frequency, so a melody note must equal
// exactly 2^(octave - 2) times one entry: pitch 62 is class 2 in octave 5, 102 × 8 = 816. The
// saved table is copied back at the end.
TEST_F(VantryMusic, MelodyFrequencyIsInTrueOctavesOfThePitchClass) {
    float saved[12];
    std::copy(noteFrequencies, noteFrequencies + 12, saved);
    for (int k = 0; k < 12; ++k) noteFrequencies[k] = 100.0f + k;  // easy to recognise
    for (int seed = 0; seed < 50; ++seed) {
        rng.seed(seed);
        recordedNotes.clear();
        vantryBoilerMusicBeat(1);
        for (const NoteCall& n : recordedNotes) {
            if (n.instrument != 9) continue;
            // 2^(octave - 2) × (100 + class) for octave 0..5 (pitch 14 wraps to class 2).
            bool found = false;
            for (int octave = 0; octave <= 5 && !found; ++octave) {
                for (int k = 0; k < 12 && !found; ++k) {
                    // std::ldexp multiplies by a power of two without rounding, so exact equality
                    // is the comparison.
                    found = n.frequency == std::ldexp(100.0f + k, octave - 2);
                }
            }
            EXPECT_TRUE(found) << n.frequency;
        }
    }
    std::copy(saved, saved + 12, noteFrequencies);
}

// 3000 draws expect 1000 rests (one in three) within 100. Every other note is at most 62, the
// highest class 14 plus four octaves of 12.
TEST_F(VantryMusic, NotesAreRestsAboutAThirdOfTheTimeAndStayInRange) {
    int rests = 0;
    for (int i = 0; i < 3000; ++i) {
        const int32_t n = pickVantryNote();
        if (n < 0) {
            EXPECT_EQ(n, -1);
            rests += 1;
            continue;
        }
        EXPECT_LE(n, 14 + 48);
    }
    EXPECT_NEAR(rests, 1000, 100);
}

// With the game's scale 3, 5, 8, 10, 12 a note's pitch class is a scale step modulo 12 or
// one of 3 to 14, raised by 0 to 4 octaves: every such value comes up, and no other.
TEST_F(VantryMusic, NotesComeFromTheScaleOrThreeToFourteenInFiveOctaves) {
    // With five steps, (draw % 6) % 5 sends index 5 back to step 0, so 12 (class 0) comes up twice
    // as often as the others; only which values occur is compared, not how often.
    setScale({3, 5, 8, 10, 12});
    std::set<int32_t> want;
    for (int32_t octave = 0; octave < 5; ++octave) {
        // Step 12 enters as class 0, since the scale's values are taken modulo 12.
        for (int32_t p : {0, 3, 5, 8, 10}) want.insert(p + 12 * octave);
        for (int32_t p = 3; p <= 14; ++p) want.insert(p + 12 * octave);
    }
    std::set<int32_t> seen;
    for (int i = 0; i < 20000; ++i) {
        const int32_t n = pickVantryNote();
        if (n >= 0) seen.insert(n);
    }
    EXPECT_EQ(seen, want);
    resetScales();
}

// Row 13 is past the 13 script rows, so no event applies and no rhythm part may play; over 64
// beats only beat 0 clicks.
TEST_F(VantryMusic, TheEndRowPlaysNoRhythmAndReadsNoEventTable) {
    vantryStage = 13;  // the end row, left there by the beat that finishes the game
    for (int b = 0; b < 64; ++b) vantryBoilerMusicBeat(b);
    const Counts k = countParts(recordedNotes);
    EXPECT_EQ(k.bass + k.synth + k.dist, 0);
    EXPECT_EQ(k.click, 1);
}

// The sound of each kind of note the hook plays: volume, echo send and the off-beat delay.
// The drums are 0.1 on the beat and 0.2 half a beat later while the drum counter runs, 0.2
// on the beat otherwise.
TEST_F(VantryMusic, EachKindOfNoteHasItsVolumeSendAndDelay) {
    // One kind of note: its instrument range, the drum state it belongs to, and the exact volume,
    // send and delay it must have.
    struct Row {
        const char* kind;
        int32_t low, high;  // instruments
        bool busyDrums;
        float volume, echoSend;
        uint32_t delay;
    } rows[] = {
        {"click", 25, 25, false, 0.15f, 1, 0},
        {"busy drum", 26, 35, true, 0.1f, 0.5f, 0},
        {"busy off-beat drum", 27, 35, true, 0.2f, 0.5f, 5512},
        {"idle drum", 26, 35, false, 0.2f, 0.5f, 0},
        {"bass", 13, 13, false, 0.1f, 1, 0},
        {"synth hit", 36, 41, false, 0.18f, 1, 0},
        {"second synth hit", 36, 41, false, 0.18f, 1, 5512},
        {"melody", 9, 9, false, 0.04f, 1, 0},
    };
    // heard[r] counts notes matched to row r over 40 seeds, 13 stages and both drum states.
    std::vector<int> heard(std::size(rows));
    for (int seed = 0; seed < 40; ++seed) {
        rng.seed(seed);
        for (int32_t stage = 0; stage < 13; ++stage) {
            for (bool busy : {false, true}) {
                recordedNotes.clear();
                vantryStage = stage;
                vantryDrumBeats = busy ? 5 : 0;
                vantryBoilerMusicBeat(64);  // every rhythm column plays on beat 64
                for (const NoteCall& n : recordedNotes) {
                    if (n.instrument >= 42 && n.instrument <= 46) continue;  // by event, elsewhere
                    bool matched = false;
                    for (size_t r = 0; r < std::size(rows) && !matched; ++r) {
                        const Row& row = rows[r];
                        // Only drum rows depend on the drum state; the click row, 25, lies outside
                        // 26 to 35.
                        const bool drum = row.low >= 26 && row.high <= 35;
                        if (n.instrument < row.low || n.instrument > row.high) continue;
                        if (drum && row.busyDrums != busy) continue;
                        if (n.volume != row.volume || n.echoSend != row.echoSend || n.delay != row.delay) continue;
                        matched = true;
                        heard[r] += 1;
                    }
                    EXPECT_TRUE(matched) << "instrument " << n.instrument << " volume " << n.volume << " send "
                                         << n.echoSend << " delay " << n.delay << " stage " << stage;
                }
            }
        }
    }
    // A row never heard means that kind is never produced; e.g. the second synth hit can only come
    // from event 5 (rows 10 and 11).
    for (size_t r = 0; r < std::size(rows); ++r) EXPECT_GT(heard[r], 0) << rows[r].kind;
}

namespace {

// One note as a beat should start it, worked out from the music's rules alone.
struct Heard {
    int32_t instrument;
    float volume, echoSend;
    uint32_t delay;
    float frequency;  // melody only
    uint32_t hold;    // melody only
    int32_t note;     // bass only
};

// A beat of the music replayed from the generator's seed, draw by draw: the click, the
// drums, the melody and the rhythm of the stage's event, with the scale and note table the
// test sets. Returns the notes in order, the trace ticks the beat leaves and counts the
// drums event 5 turned into the lowest.
std::vector<Heard> replayBeat(uint32_t seed, int32_t b, int32_t event, int32_t drumBeats,
                              const std::vector<int32_t>& scale, const float (&frequencies)[12],
                              int32_t& traceTicks, int& forcedLow) {
    // A separate generator with rng's seed: each draw below must line up with one of the hook's,
    // since one extra or missing draw shifts every later value.
    std::mt19937 draw(seed);
    // Used as a modulus below, so scale must not be empty.
    const uint32_t L = static_cast<uint32_t>(scale.size());
    std::vector<Heard> out;
    auto sampleHit = [&](int32_t id, float volume, float send, uint32_t delay) {
        out.push_back({id, volume, send, delay, 0, 0, 0});
    };
    // Maps a draw to offset 0 to 9. Only in event 5 does it take one more draw, forcing 0 one time
    // in 16; forcedLow counts just the forcings that changed a nonzero offset. Offset 0 (drum 26)
    // sets traceTicks to 30, otherwise it stays as the caller left it.
    auto drumOffset = [&](uint32_t v) {
        int32_t d = static_cast<int32_t>(v % 10);
        if (event == 5 && (draw() & 15) == 0) {
            forcedLow += d != 0;
            d = 0;
        }
        if (d == 0) traceTicks = 30;
        return d;
    };
    // One draw decides a rest (a multiple of 3, returned as -1). Otherwise a coin picks a scale
    // step modulo 12 or a class 3 to 14, and a last draw adds 0 to 4 octaves, e.g. class 14 with
    // octave draw 4 gives 62.
    auto pickNote = [&]() -> int32_t {
        if (draw() % 3 == 0) return -1;
        int32_t pitch;
        if ((draw() & 1) == 0) pitch = scale[(draw() % 6) % L] % 12;
        else pitch = static_cast<int32_t>(draw() % 12) + 3;
        return pitch + 12 * static_cast<int32_t>(draw() % 5);
    };
    // Rests add nothing. For n = 62 with this test's table (100 + 10k): class 2, 120 × 2^(5 - 2) =
    // 960 Hz.
    auto melody = [&](int32_t n, uint32_t hold) {
        if (n < 0) return;
        // 2^(n div 12 - 2) times the pitch class's frequency.
        const float hz = frequencies[n % 12] * std::pow(2.0f, static_cast<float>(n / 12 - 2));
        out.push_back({9, 0.04f, 1, 0, hz, hold, 0});
    };

    // The click takes no draw and comes first, so it leads the notes.
    if (b % 64 == 0) sampleHit(25, 0.15f, 1, 0);
    // r is drawn busy or idle. When busy it picks the drum; when idle it only decides whether one
    // plays, and the drum then takes a fresh draw.
    const uint32_t r = draw();
    if (drumBeats != 0) {
        sampleHit(26 + drumOffset(r), 0.1f, 0.5f, 0);
        // A coin adds an off-beat drum 27 to 35 half a beat later (5512). The counter's decrement
        // is not replayed; the test checks it separately.
        if ((draw() & 1) != 0) sampleHit(27 + static_cast<int32_t>(draw() % 9), 0.2f, 0.5f, 5512);
    } else if (r % 3 != 0 || event == 4 || event == 5) {
        sampleHit(26 + drumOffset(draw()), 0.2f, 0.5f, 0);
    }

    // The first note is drawn before the event decides on one or two notes, so it takes the same
    // draws in every event.
    const int32_t n = pickNote();
    if (event == 1 || event == 3 || event == 4) {
        melody(n, 4134);
        // The second note is drawn even when the first was a rest.
        melody(pickNote(), 4134);
    } else {
        melody(n, 9646);
    }

    // bass every, synth every (0 none, 1 every beat), second synth hit, distortion every, its volume
    const struct { int32_t bass, synth; bool second; int32_t dist; float distVolume; } rows[7] = {
        {8, 4, false, 0, 0},     {2, 4, false, 0, 0},     {4, 2, false, 32, 0.08f}, {4, 2, false, 16, 0.1f},
        {4, 1, false, 8, 0.15f}, {4, 1, true, 0, 0},      {8, 0, false, 0, 0},
    };
    // event must be 0 to 6. Bass periods are never 0, so only synth and distortion need the zero
    // check.
    const auto& row = rows[event];
    if (b % row.bass == 0) {
        // Unlike the melody, (draw % 5) % L picks each of five steps evenly; only the class is
        // kept, in note.
        const int32_t semitone = scale[(draw() % 5) % L] % 12;
        out.push_back({13, 0.1f, 1, 0, 0, 0, semitone});
    }
    if (row.synth != 0 && b % row.synth == 0) {
        sampleHit(36 + static_cast<int32_t>(draw() % 6), 0.18f, 1, 0);
        if (row.second) sampleHit(36 + static_cast<int32_t>(draw() % 6), 0.18f, 1, 5512);
    }
    // Distortion samples 42 to 46 at the event's own volume.
    if (row.dist != 0 && b % row.dist == 0) sampleHit(42 + static_cast<int32_t>(draw() % 5), row.distVolume, 1, 0);
    return out;
}

}  // namespace

// Every note of a beat, replayed from the generator's seed: which drum, synth and
// distortion sample, the melody's pitch in true octaves, the bass note, each one's volume,
// send and delay, in every stage, with the drum counter running and idle.
TEST_F(VantryMusic, EveryBeatReplaysFromTheSeed) {
    // The stage script's event by row.
    const int32_t eventOfRow[13] = {0, 0, 0, 0, 1, 0, 2, 2, 3, 4, 5, 5, 6};
    const std::vector<int32_t> scale = {3, 5, 8, 10, 12};
    // The engine's note table and scale go back as they were, however the test ends.
    struct Restore {
        float saved[12];
        Restore() { std::copy(noteFrequencies, noteFrequencies + 12, saved); }
        ~Restore() {
            std::copy(saved, saved + 12, noteFrequencies);
            resetScales();
        }
    } restore;
    setScale({3, 5, 8, 10, 12});
    float frequencies[12];
    // frequencies mirrors the engine table, 100 to 210 Hz, so replayBeat and the hook compute the
    // same pitches.
    for (int k = 0; k < 12; ++k) frequencies[k] = noteFrequencies[k] = 100.0f + 10.0f * k;  // easy to recognise

    // Added to by replayBeat across every beat; only stages 10 and 11 (event 5) can force the
    // lowest drum.
    int forcedLowDrums = 0;
    for (int32_t stage = 0; stage < 13; ++stage) {
        for (int32_t drumBeats : {0, 3}) {
            for (int32_t b = 0; b <= 64; ++b) {
                // One seed per stage, beat and drum state: b * 2 is at most 128, under 1000, so
                // stage 3, beat 10, busy gives 3021 and no two cases share a seed.
                const uint32_t seed = static_cast<uint32_t>(stage * 1000 + b * 2 + (drumBeats != 0));
                int32_t wantTrace = 0;
                const std::vector<Heard> want =
                    replayBeat(seed, b, eventOfRow[stage], drumBeats, scale, frequencies, wantTrace, forcedLowDrums);
                rng.seed(seed);
                recordedNotes.clear();
                vantryStage = stage;
                vantryDrumBeats = drumBeats;
                vantryTraceTicks = 0;
                vantryBoilerMusicBeat(b);
                const std::string at = "stage " + std::to_string(stage) + " drum beats " + std::to_string(drumBeats) +
                                       " beat " + std::to_string(b);
                EXPECT_EQ(vantryTraceTicks, wantTrace) << at;
                // The counter drops by one on a busy beat (3 to 2) and stays 0 when idle.
                EXPECT_EQ(vantryDrumBeats, drumBeats == 0 ? 0 : drumBeats - 1) << at;
                // A size mismatch ends the test here, so the index loop stays in range; Restore's
                // destructor still puts back the table and scale.
                ASSERT_EQ(recordedNotes.size(), want.size()) << at;
                for (size_t i = 0; i < want.size(); ++i) {
                    const NoteCall& got = recordedNotes[i];
                    const Heard& w = want[i];
                    const std::string which = at + " note " + std::to_string(i);
                    EXPECT_EQ(got.instrument, w.instrument) << which;
                    EXPECT_FLOAT_EQ(got.volume, w.volume) << which;
                    EXPECT_FLOAT_EQ(got.echoSend, w.echoSend) << which;
                    EXPECT_EQ(got.delay, w.delay) << which;
                    EXPECT_TRUE(got.quantise) << which;
                    if (w.instrument == 9) {
                        EXPECT_FLOAT_EQ(got.frequency, w.frequency) << which;
                        EXPECT_EQ(got.hold, w.hold) << which;
                        EXPECT_EQ(got.attack, 689u) << which;
                        EXPECT_EQ(got.release, 689u) << which;
                    }
                    if (w.instrument == 13) {
                        // The bass sample is picked by pitch class alone: its octave is not heard.
                        EXPECT_EQ(got.note, w.note) << which;
                    }
                }
            }
        }
    }
    EXPECT_GT(forcedLowDrums, 2);  // the replay met event 5's forced lowest drum
}
