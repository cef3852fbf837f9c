// The game's music layer by layer and level by level, and the title music, as the score
// reads: which instrument, on which beats and how often, how loud, with what echo,
// envelope and pitch. Thousands of beats per level, every note recorded.
#include <cmath>
#include <functional>
#include <vector>

#include "tests/games/lanterndrone/drone_fixture.h"
#include "tests/support/music_rows.h"

using namespace lanterndrone;
using namespace music_rows;

namespace drone_test {
namespace {

constexpr uint32_t B = 6300;  // a beat at 420 beats per minute
constexpr int kBeats = 16384;

bool near(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::fabs(b); }

int32_t degree(int k) { return chordTable[currentChord].degrees[k]; }

// Which chord tone k of 0..last a note plays, raised by `up` octaves; -1 for none.
std::function<int(const Note&)> chordTone(int last, int up) {
    return [last, up](const Note& n) {
        for (int k = 0; k <= last; ++k)
            if (n.note == chordSemitone(k) && n.octave == chordOctave(k) + up) return k;
        return -1;
    };
}

// By how many octaves (0..maxDrop) a chord tone's pitch is dropped; -1 for none.
int chordDrop(const Note& n, int maxDrop) {
    for (int e = 0; e <= maxDrop; ++e)
        for (int k = 0; k < 4; ++k)
            if (near(n.frequency, std::ldexp(noteFrequencies[chordSemitone(k)], chordOctave(k) - e))) return e;
    return -1;
}

// One of the first seven pitch classes p, two octaves down to one up (e): 4 p + e + 2;
// -1 for none.
int freePitch(const Note& n) {
    for (int p = 0; p < 7; ++p)
        for (int e = -2; e <= 1; ++e)
            if (near(n.frequency, std::ldexp(noteFrequencies[p], e))) return 4 * p + e + 2;
    return -1;
}

// Which of the current chord's four degrees d gives 2 F[d mod 7]; -1 for none.
int swellDegree(const Note& n) {
    for (int k = 0; k < 4; ++k)
        if (near(n.frequency, 2 * noteFrequencies[degree(k) % 7])) return k;
    return -1;
}

// Which chord tone k of 0..last a sample's note is; -1 for none.
std::function<int(const Note&)> chordNote(int last) {
    return [last](const Note& n) {
        for (int k = 0; k <= last; ++k)
            if (n.note == chordSemitone(k)) return k;
        return -1;
    };
}

bool isDrum(const Note& n) { return n.instrument >= 14 && n.instrument <= 18; }

class MusicTable : public DroneTest {
protected:
    void SetUp() override {
        DroneTest::SetUp();
        game = new LanternDrone();
        currentState = game;
        interludeActive = 0;
    }
    std::vector<Note> gameBeat(int b) {
        notes.clear();
        lanternDroneMusicBeat(b);
        return notes;
    }
    LanternDrone* game = nullptr;
};

// What a layer sounds like at one level, as its row reads.
struct Row {
    int level;
    int every;
    double odds;
    float volume;
};

TEST_F(MusicTable, EachLayerPlaysItsRowAtEachLevel) {
    // 1. The chord melody: attack 40000, hold 4000, release 400; an octave up, two from 7.
    const Row melody[] = {{1, 4, 1 / 16.0, 0.08f}, {2, 4, 1 / 16.0, 0.08f}, {3, 4, 1 / 16.0, 0.08f},
                          {4, 4, 1 / 8.0, 0.08f},  {5, 4, 1 / 8.0, 0.08f},  {6, 4, 1 / 8.0, 0.08f},
                          {7, 2, 1 / 8.0, 0.08f},  {8, 2, 1 / 8.0, 0.08f},  {9, 2, 1 / 8.0, 0.08f}};
    // 2. Distorted samples on a chord degree: "dist0" and up.
    const Row distorted[] = {{5, 16, 0.5, 0.18f}, {6, 8, 0.5, 0.19f}, {7, 8, 1, 0.2f}, {8, 8, 1, 0.21f}};
    // 3. Square waves, with holds of 16, 12, 8, 2 and 1 beats, half a beat at 8, 8 at 9.
    const Row squares[] = {{3, 8, 0.25, 0.004f}, {4, 4, 0.25, 0.006f}, {5, 4, 0.5, 0.008f}, {6, 2, 1, 0.014f},
                           {7, 1, 1, 0.016f},    {8, 1, 1, 0.018f},    {9, 8, 1, 0.008f}};
    const uint32_t squareHold[] = {16 * B, 12 * B, 8 * B, 2 * B, B, B / 2, 8 * B};
    // 4. Bass samples on chord tones 0 to 2.
    const Row bass[] = {{0, 16, 1, 0.08f},  {1, 16, 1, 0.08f},  {2, 16, 1, 0.08f}, {3, 8, 1, 0.08f},
                        {4, 8, 1, 0.08f},   {5, 8, 1, 0.08f},   {6, 4, 0.5, 0.09f}, {7, 4, 0.5, 0.09f},
                        {8, 2, 0.5, 0.1f},  {9, 2, 0.25, 0.06f}};
    // 5. The slow swell.
    const Row swell[] = {{4, 64, 1, 0.005f}, {5, 64, 1, 0.005f}, {6, 32, 1, 0.01f}, {7, 32, 1, 0.01f},
                         {8, 16, 1, 0.012f}};
    // 6. Key samples on chord tones.
    const Row keys[] = {{3, 16, 1 / 8.0, 0.05f}, {4, 8, 0.25, 0.05f}, {5, 4, 0.5, 0.05f}, {6, 2, 0.25, 0.05f},
                        {7, 2, 1, 0.05f},        {8, 8, 1, 0.05f},    {9, 32, 1, 0.015f}};
    // 7. Drums by the beat's place: b mod 8 = 0, mod 4 = 0, mod 2 = 0, the others.
    const float drums[9][4] = {{0.1f, 0.1f, 0.1f, 0.1f},  {0.3f, 0.3f, 0.1f, 0.1f}, {0.4f, 0.4f, 0.1f, 0.1f},
                               {0.45f, 0.45f, 0.2f, 0.1f}, {0.5f, 0.5f, 0.2f, 0.1f}, {0.6f, 0.5f, 0.3f, 0.1f},
                               {0.7f, 0.6f, 0.4f, 0.3f},  {0.7f, 0.7f, 0.5f, 0.3f}, {0.8f, 0.7f, 0.6f, 0.5f}};

    for (int level = 0; level <= 9; ++level) {
        std::vector<Layer> layers;
        auto add = [&](const Row* rows, size_t count, const Layer& shape, const uint32_t* holds = nullptr) {
            for (size_t i = 0; i < count; ++i) {
                if (rows[i].level != level) continue;
                Layer l = shape;
                l.when = every(rows[i].every);
                l.odds = rows[i].odds;
                l.volume = rows[i].volume;
                if (holds) l.hold = l.release = holds[i];
                layers.push_back(l);
            }
        };
        Layer melodyShape{"melody", [](const Note& n) { return n.instrument == 2; }};
        melodyShape.echoSend = 2;
        melodyShape.attack = 40000;
        melodyShape.hold = 4000;
        melodyShape.release = 400;
        melodyShape.form = chordTone(3, level >= 7 ? 2 : 1);
        melodyShape.forms = 4;
        add(melody, std::size(melody), melodyShape);

        Layer distortedShape{"distorted", [](const Note& n) { return n.instrument >= 44 && n.instrument <= 58; }};
        distortedShape.echoSend = 1;
        // Chord degree 0 at level 5, 0 or 1 at 6 and 7, any of 0 to 7 at 8.
        distortedShape.form = [level](const Note& n) {
            const int d = n.instrument - 44;
            if (level == 5) return d == degree(0) ? 0 : -1;
            if (level == 6 || level == 7) return d == degree(0) ? 0 : d == degree(1) ? 1 : -1;
            return d >= 0 && d <= 7 ? d : -1;
        };
        distortedShape.forms = level == 5 ? 1 : level < 8 ? 2 : 8;
        add(distorted, std::size(distorted), distortedShape);

        Layer squareShape{"squares", [](const Note& n) { return n.instrument == 9; }};
        squareShape.echoSend = 1;
        squareShape.attack = 0;
        if (level == 8) {
            // Four notes a beat, held half a beat with no release: a free pitch on the
            // beat, then three chord pitches around it.
            squareShape.perBeat = 4;
        }
        // Chord pitches dropped by up to 2, 1, 1 and 3 octaves at levels 3 to 6, free
        // pitches at 7, both (chord pitches dropped by up to 2) at 8 and 9.
        squareShape.form = [level](const Note& n) {
            switch (level) {
                case 3: return chordDrop(n, 2);
                case 4:
                case 5: return chordDrop(n, 1);
                case 6: return chordDrop(n, 3);
                case 7: return freePitch(n);
                default: return freePitch(n) >= 0 ? 0 : chordDrop(n, 2) >= 0 ? 1 + chordDrop(n, 2) : -1;
            }
        };
        squareShape.forms = level == 3 ? 3 : level <= 5 ? 2 : level == 6 ? 4 : level == 7 ? 28 : 4;
        add(squares, std::size(squares), squareShape, squareHold);
        for (Layer& l : layers)
            if (level == 8 && l.name == "squares") l.release = 0;

        Layer bassShape{"bass", [](const Note& n) { return n.instrument == 13; }};
        bassShape.echoSend = 0.1f;
        bassShape.form = chordNote(2);
        bassShape.forms = 3;
        add(bass, std::size(bass), bassShape);

        Layer swellShape{"swell", [](const Note& n) { return n.instrument == 4; }};
        swellShape.echoSend = 1;
        swellShape.attack = 32 * B;
        swellShape.hold = 16 * B;
        swellShape.release = 16 * B;
        swellShape.form = swellDegree;
        swellShape.forms = 4;
        add(swell, std::size(swell), swellShape);

        Layer keyShape{"keys", [](const Note& n) { return n.instrument == 12; }};
        keyShape.echoSend = 1;
        keyShape.form = chordNote(level == 9 ? 0 : 3);
        keyShape.forms = level == 9 ? 1 : 4;
        add(keys, std::size(keys), keyShape);

        if (level < 9) {
            const float* v = drums[level];
            Layer drum{"drum", [](const Note& n) { return isDrum(n) && n.quantise; }};
            drum.echoSend = 0.5f;
            drum.volumeAt = [v](int b) { return b % 8 == 0 ? v[0] : b % 4 == 0 ? v[1] : b % 2 == 0 ? v[2] : v[3]; };
            layers.push_back(drum);
            if (level >= 7) {
                // A second drum half a beat later, off the grid.
                Layer late{"late drum", [](const Note& n) { return isDrum(n) && !n.quantise && n.delay == B / 2; }};
                late.echoSend = 0.5f;
                late.volume = level == 7 ? 0.1f : 0.2f;
                layers.push_back(late);
            }
        }

        game->setLevel(level);
        checkLayers("level " + std::to_string(level), layers, [&](int b) { return gameBeat(b); }, 0, kBeats - 1);
    }
}

// Which drum sounds: drawn at once at levels 5 to 7, after two unused draws at the others;
// levels 7 and 8 add a late drum drawn after two. On beat 3 no other layer draws below
// level 7; at 7 the square's free pitch takes four draws first, at 8 the free pitch and
// three chord pitches of three draws each take thirteen.
TEST_F(MusicTable, EachLevelDrawsItsDrumAtOnceOrAfterTwo) {
    struct DrumCase {
        int level;
        int drawsBefore;  // draws of the layers before the drum, and the two unused ones
        bool late;
    };
    const DrumCase cases[] = {{0, 2, false}, {1, 2, false}, {2, 2, false}, {3, 2, false}, {4, 2, false},
                              {5, 0, false}, {6, 0, false}, {7, 4, true},  {8, 15, true}};
    for (const DrumCase& c : cases) {
        game->setLevel(c.level);
        for (const uint32_t seed : {11u, 12u, 13u}) {
            rng.seed(seed);
            std::vector<uint32_t> draws(40);
            for (uint32_t& d : draws) d = rng();
            rng.seed(seed);
            std::vector<Note> drums;
            for (const Note& n : gameBeat(3))
                if (isDrum(n)) drums.push_back(n);
            ASSERT_EQ(drums.size(), c.late ? 2u : 1u) << "level " << c.level;
            int used = c.drawsBefore;
            EXPECT_EQ(drums[0].instrument, 14 + static_cast<int32_t>(draws[used] % 5)) << "level " << c.level << " seed " << seed;
            used += 1;
            if (c.late) {
                used += 2;
                EXPECT_EQ(drums[1].instrument, 14 + static_cast<int32_t>(draws[used] % 5)) << "level " << c.level << " seed " << seed;
                used += 1;
            }
            EXPECT_EQ(rng(), draws[used]) << "level " << c.level << ": the beat took another number of draws";
        }
    }
}

// The numbers each layer skips before the one it plays: on the beats below the layers
// before it draw a known count (the seeds are picked so that they do), then the layer's
// unused draws, then its own.
TEST_F(MusicTable, EachLayerPlaysTheDrawAfterItsUnusedOnes) {
    using Draws = std::vector<uint32_t>;
    struct DrawCase {
        const char* what;
        int level;  // -1: the title music
        int beat;
        std::function<bool(const Draws&)> seedFits;
        std::function<bool(const Note&)> isLayer;
        std::function<bool(const Note&, const Draws&)> playsTheDraw;
    };
    auto sampleOf = [](int32_t instrument) { return [instrument](const Note& n) { return n.instrument == instrument; }; };
    const DrawCase cases[] = {
        // Level 1, beat 4: the melody's 1-in-16 draw, two unused, then its chord tone.
        {"melody", 1, 4, [](const Draws& d) { return (d[0] & 15) == 0; }, sampleOf(2),
         [](const Note& n, const Draws& d) { return n.note == chordSemitone(static_cast<int>(d[3] & 3)); }},
        // Level 6, beat 8: no melody, the distortion's coin, two unused, then its chord tone.
        {"distortion", 6, 8, [](const Draws& d) { return (d[0] & 7) != 0 && (d[1] & 1) == 1; },
         [](const Note& n) { return n.instrument >= 44 && n.instrument <= 57; },
         [](const Note& n, const Draws& d) { return n.instrument == 44 + degree(static_cast<int>(d[4] & 1)); }},
        // Level 0, beat 16: the bass alone, two unused draws mod 3 first.
        {"bass, levels 0 to 5", 0, 16, [](const Draws&) { return true; }, sampleOf(13),
         [](const Note& n, const Draws& d) { return n.note == chordSemitone(static_cast<int>(d[2] % 3)); }},
        // Level 9, beat 2: no melody, the bass's 1-in-4 draw, two unused, then its tone.
        {"bass, level 9", 9, 2, [](const Draws& d) { return (d[0] & 7) != 0 && (d[1] & 3) == 0; }, sampleOf(13),
         [](const Note& n, const Draws& d) { return n.note == chordSemitone(static_cast<int>(d[4] % 3)); }},
        // Level 3, beat 16: no melody, no square, the bass's three draws, the key's 1-in-8,
        // two unused, then the key's chord tone.
        {"key", 3, 16, [](const Draws& d) { return (d[0] & 15) != 0 && (d[1] & 3) != 0 && (d[5] & 7) == 0; },
         sampleOf(12), [](const Note& n, const Draws& d) { return n.note == chordSemitone(static_cast<int>(d[8] & 3)); }},
        // The title's beat 64: the chord, the tone's two, the bass, the bell, one unused,
        // then the swell's chord tone.
        {"title swell", -1, 64, [](const Draws&) { return true; }, sampleOf(4),
         [](const Note& n, const Draws& d) {
             const int32_t degree = chordTable[d[0] % 21].degrees[d[6] & 3];
             return near(n.frequency, 2 * noteFrequencies[degree % 7]);
         }},
    };
    for (const DrawCase& c : cases) {
        if (c.level >= 0) game->setLevel(c.level);
        int seeds = 0;
        for (uint32_t seed = 1; seed < 5000 && seeds < 8; ++seed) {
            rng.seed(seed);
            Draws draws(40);
            for (uint32_t& d : draws) d = rng();
            if (!c.seedFits(draws)) continue;
            seeds += 1;
            rng.seed(seed);
            currentChord = 0;
            notes.clear();
            if (c.level >= 0) lanternDroneMusicBeat(c.beat);
            else playTitleMusic(c.beat);
            int played = 0;
            for (const Note& n : notes) {
                if (!c.isLayer(n)) continue;
                played += 1;
                EXPECT_TRUE(c.playsTheDraw(n, draws)) << c.what << ", seed " << seed;
            }
            EXPECT_EQ(played, 1) << c.what << ", seed " << seed;
        }
        EXPECT_EQ(seeds, 8) << c.what;
    }
}

TEST_F(MusicTable, InterludesSilenceOnlyTheChordMelody) {
    // Interludes silence the melody alone: the other layers go on.
    interludeActive = 1;
    game->setLevel(8);
    int melodies = 0, drums = 0;
    for (int b = 0; b < 512; ++b)
        for (const Note& n : gameBeat(b)) {
            melodies += n.instrument == 2;
            drums += isDrum(n);
        }
    EXPECT_EQ(melodies, 0);
    EXPECT_GT(drums, 512);
}

TEST_F(MusicTable, TheTitleMusicPlaysItsRows) {
    // The scale 8 10 11 13 15 16 19 and the degree the smaller of two draws: a tone every
    // beat an octave up; the bass every 8 beats, the bell every 16, the key every 4, the
    // swell every 64.
    std::vector<Layer> layers;
    Layer tone{"tone", [](const Note& n) { return n.instrument == 2; }};
    tone.volume = 0.03f;
    tone.echoSend = 1;
    tone.attack = B / 2;
    tone.hold = B;
    tone.release = B / 2;
    tone.form = [](const Note& n) {
        const int scale[7] = {8, 10, 11, 13, 15, 16, 19};
        for (int d = 0; d < 7; ++d)
            if (n.note == scale[d] % 12 && n.octave == scale[d] / 12 + 1) return d;
        return -1;
    };
    tone.forms = 7;
    layers.push_back(tone);
    Layer bass{"bass", [](const Note& n) { return n.instrument == 13; }, every(8)};
    bass.volume = 0.2f;
    bass.echoSend = 0.1f;
    bass.form = chordNote(2);
    bass.forms = 3;
    layers.push_back(bass);
    Layer bell{"bell", [](const Note& n) { return n.instrument >= 52 && n.instrument <= 58; }, every(16)};
    bell.volume = 0.1f;
    bell.echoSend = 0;
    bell.form = [](const Note& n) {
        for (int k = 0; k < 4; ++k)
            if (n.instrument == 52 + degree(k) % 7) return k;
        return -1;
    };
    bell.forms = 4;
    layers.push_back(bell);
    Layer key{"key", [](const Note& n) { return n.instrument == 12; }, every(4)};
    key.volume = 0.0035f;
    key.echoSend = 1;
    key.form = chordNote(0);
    layers.push_back(key);
    Layer swell{"swell", [](const Note& n) { return n.instrument == 4; }, every(64)};
    swell.volume = 0.004f;
    swell.echoSend = 1;
    swell.attack = 32 * B;
    swell.hold = 16 * B;
    swell.release = 16 * B;
    swell.form = swellDegree;
    swell.forms = 4;
    layers.push_back(swell);
    checkLayers("title", layers,
                [](int b) {
                    notes.clear();
                    playTitleMusic(b);
                    return notes;
                },
                0, 4095);
}

}  // namespace
}  // namespace drone_test
