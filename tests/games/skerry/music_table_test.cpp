// The music scene by scene as the score reads: the bass, the voices and the drums, which
// instrument on which beats and how often, how loud, with what echo, envelope and pitch;
// and the sound events' voices. Thousands of beats per scene, every note recorded.
#include <cmath>
#include <vector>

#include "engine/audio/scales.h"
#include "games/skerry/skerry_profile.h"
#include "tests/games/skerry/skerry_fixture.h"
#include "tests/support/music_rows.h"

using namespace music_rows;

namespace {

// Every scene is checked over beats 0 to kBeats - 1.
constexpr int kBeats = 8192;

// Chord tone k (0 to 3) of the current chord as a degree: d % 7 is the scale note and d / 7 the
// octave, so degree 9 is note 2 in octave 1.
int32_t degree(int k) { return chordTable[currentChord].degrees[k]; }

// The tolerance is relative to b, so when b is 0, only an a of exactly 0 matches.
bool near(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::fabs(b); }

// The pitch of degree d times 2^e: the degree's scale note in whole octaves.
float pitch(int32_t d, int32_t e) { return std::ldexp(noteFrequencies[d % 7], e); }

// Which chord tone k a note plays as note d mod 7 and octave d / 7 + up; -1 for none.
std::function<int(const Note&)> chordTone(int up) {
    // With up = 1, degree 9 matches a note 2 in octave 2; the first k that matches is returned.
    return [up](const Note& n) {
        for (int k = 0; k < 4; ++k)
            if (n.note == degree(k) % 7 && n.octave == degree(k) / 7 + up) return k;
        return -1;
    };
}

// Which chord tone k sounds at the frequency rule(degree(k)); -1 for none.
std::function<int(const Note&)> chordFrequency(float (*rule)(int32_t)) {
    // If two chord tones share a pitch, the lower k is the one reported.
    return [rule](const Note& n) {
        for (int k = 0; k < 4; ++k)
            if (near(n.frequency, rule(degree(k)))) return k;
        return -1;
    };
}

// A scale note 0..6 one or two octaves up: 2 note + octave - 1; -1 otherwise.
int scaleTone(const Note& n) {
    // Fourteen forms: note 0 in octave 1 gives 0, note 0 in octave 2 gives 1, note 6 in octave 2
    // gives 13; scenes 6 and 7 pass forms = 14 for this.
    return n.note >= 0 && n.note < 7 && (n.octave == 1 || n.octave == 2) ? 2 * n.note + n.octave - 1 : -1;
}

// Which chord tone's bass sample ("bass0" to "bass6", instruments 18 to 24) a note is.
int bassTone(const Note& n) {
    // Degree 9 gives instrument 20; when two chord tones share a note, the lower k wins.
    for (int k = 0; k < 4; ++k)
        if (n.instrument == 18 + degree(k) % 7) return k;
    return -1;
}

class MusicTable : public SkerryTest {
protected:
    // The profile is installed, and noteFrequencies, which pitch() reads, is built for every test.
    void SetUp() override {
        SkerryTest::SetUp();
        installProfile(skerry::skerryProfile());
        buildNoteFrequencies();
    }
    // notes is cleared first so the returned vector holds only the notes of beat b.
    std::vector<Note> beat(int b) {
        notes.clear();
        skerry::musicBeat(b);
        return notes;
    }
};

// Any of instruments 18 to 24 counts as bass; with anyTone each of the four chord tones is a form,
// otherwise only the root, degree(0), is valid.
Layer bass(float volume, float send, Beats when, double odds, bool anyTone) {
    Layer l{"bass", [](const Note& n) { return n.instrument >= 18 && n.instrument <= 24; }, std::move(when)};
    l.odds = odds;
    l.volume = volume;
    l.echoSend = send;
    if (anyTone) {
        l.form = bassTone;
        l.forms = 4;
    } else {
        l.form = [](const Note& n) { return n.instrument == 18 + degree(0) % 7 ? 0 : -1; };
    }
    return l;
}

// A synthesized voice told apart from the scene's others by its instrument and attack.
Layer voice(const char* name, int32_t instrument, uint32_t attack, uint32_t hold, uint32_t release, float volume,
            float send, double odds) {
    // The attack is part of the match because scenes 0, 1 and 4 play instrument 2 in voices that
    // differ only in envelope, such as attack 1000 against 40000.
    Layer l{name, [instrument, attack](const Note& n) { return n.instrument == instrument && n.attack == attack; }};
    l.attack = attack;
    l.hold = hold;
    l.release = release;
    l.volume = volume;
    l.echoSend = send;
    l.odds = odds;
    return l;
}

// Drums on the downbeats (b mod 4 = 0) at one volume, on the others at another.
Layer drums(std::vector<int32_t> samples, float downbeat, float other, float send, double odds) {
    // Any instrument from 12 to 17 counts as a drum, but form gives the index in samples, and -1
    // for a drum that is not listed.
    Layer l{"drums", [](const Note& n) { return n.instrument >= 12 && n.instrument <= 17; }};
    l.odds = odds;
    // For example, beat 4 gets the downbeat volume, and beat 5 gets the other.
    l.volumeAt = [downbeat, other](int b) { return b % 4 == 0 ? downbeat : other; };
    l.echoSend = send;
    l.form = [samples](const Note& n) {
        for (size_t i = 0; i < samples.size(); ++i)
            if (n.instrument == samples[i]) return static_cast<int>(i);
        return -1;
    };
    l.forms = static_cast<int>(samples.size());
    return l;
}

TEST_F(MusicTable, EachScenePlaysItsRows) {
    // One beat's worth of samples; scene 3's sustained voices hold for exactly this long.
    constexpr uint32_t kBeat = 7350;
    // The attack, hold and release of the short and the long tone.
    const uint32_t kShort[3] = {1000, 1000, 100}, kLong[3] = {40000, 4000, 400};
    // Copies the layer and swaps in a new form and form count.
    auto toneOf = [](Layer l, std::function<int(const Note&)> form, int forms) {
        l.form = std::move(form);
        l.forms = forms;
        return l;
    };
    for (int32_t scene = 0; scene <= 7; ++scene) {
        std::vector<Layer> layers;
        switch (scene) {
            case 0:
                layers.push_back(bass(0.1f, 0.1f, every(8), 1, false));
                layers.push_back(toneOf(voice("short tone", 2, kShort[0], kShort[1], kShort[2], 0.05f, 1, 7 / 8.0),
                                        chordTone(1), 4));
                layers.push_back(toneOf(voice("long tone", 2, kLong[0], kLong[1], kLong[2], 0.08f, 2, 31 / 32.0),
                                        chordTone(1), 4));
                break;
            case 1:
                layers.push_back(bass(0.1f, 0.1f, every(8), 1, false));
                layers.push_back(toneOf(voice("short tone", 2, kShort[0], kShort[1], kShort[2], 0.05f, 1, 1),
                                        chordTone(1), 4));
                layers.push_back(toneOf(voice("long tone", 2, kLong[0], kLong[1], kLong[2], 0.08f, 2, 7 / 8.0),
                                        chordTone(1), 4));
                layers.push_back(drums({12, 13, 14, 15, 16}, 0.6f, 0.5f, 0.5f, 0.5));
                break;
            case 2:
                // The bass sounds on every beat with odds 0.25. The square's pitch for degree 9 is
                // noteFrequencies[2] times 2^(9/2 - 4) = 2^0; for degree 4 it is
                // noteFrequencies[4] / 4.
                layers.push_back(bass(0.1f, 0.1f, everyBeat(), 0.25, false));
                layers.push_back(toneOf(voice("square", 9, 500, 500, 500, 0.12f, 2, 1),
                                        chordFrequency([](int32_t d) { return pitch(d, d / 2 - 4); }), 4));
                layers.push_back(drums({12, 13, 14, 15, 16}, 0.6f, 0.5f, 0.5f, 0.5));
                break;
            case 3: {
                layers.push_back(bass(0.1f, 0.2f, every(2), 0.5, true));
                // The tone is driven at a factor of 5.
                const auto drivenTone = chordTone(0);
                Layer driven = toneOf(voice("driven tone", 3, 0, kBeat, 0, 0.06f, 1, 1),
                                      [drivenTone](const Note& n) { return n.frequency == 5.0f ? drivenTone(n) : -1; }, 4);
                layers.push_back(driven);
                // The same degree a twelfth or so lower: by half the degree or by its octave.
                layers.push_back(toneOf(voice("square", 9, 0, kBeat, 0, 0.09f, 1, 1),
                                        [](const Note& n) {
                                            // Chord tones are tried in order and either rule may
                                            // match. For degree 7, rule 0 gives octave 0 and rule
                                            // 1 gives -2; for degrees 0 and 1, both give -3, and
                                            // form 0 wins.
                                            for (int k = 0; k < 4; ++k) {
                                                const int32_t d = degree(k);
                                                if (near(n.frequency, pitch(d, d / 2 - 3))) return 0;
                                                if (near(n.frequency, pitch(d, d / 7 - 3))) return 1;
                                            }
                                            return -1;
                                        },
                                        2));
                // Only drum samples 13 and 15 are valid here, at 0.5 on downbeats and 0.3
                // otherwise.
                layers.push_back(drums({13, 15}, 0.5f, 0.3f, 0.6f, 1));
                break;
            }
            case 4:
                layers.push_back(bass(0.1f, 0.1f, every(8), 1, false));
                layers.push_back(toneOf(voice("long tone", 2, kLong[0], kLong[1], kLong[2], 0.05f, 2, 0.5),
                                        chordTone(1), 4));
                break;
            case 5:
                // Scene 5's bass is quieter, at 0.05, and sounds on every beat with any chord
                // tone.
                layers.push_back(bass(0.05f, 0.1f, everyBeat(), 1, true));
                layers.push_back(toneOf(voice("fm", 7, 5000, 2000, 4000, 0.2f, 1.5f, 7 / 8.0),
                                        chordFrequency([](int32_t d) { return pitch(d, d / 7 - 1); }), 4));
                // The one drum sample is quieter on downbeats (0.1) than on the other beats (0.4).
                layers.push_back(drums({14}, 0.1f, 0.4f, 0.5f, 2 / 3.0));
                break;
            case 6:
                // Scene 6 has no bass layer; the scale tone has no attack, and its hold and
                // release are 1837 each.
                layers.push_back(toneOf(voice("scale tone", 2, 0, 1837, 1837, 0.3f, 1, 0.5), scaleTone, 14));
                layers.push_back(drums({13, 15}, 0.5f, 0.3f, 0.6f, 0.5));
                break;
            case 7: {
                layers.push_back(bass(0.1f, 0.1f, every(8), 1, false));
                layers.push_back(toneOf(voice("chord tone", 2, 6000, 4000, 6000, 0.3f, 1, 0.75), chordTone(0), 4));
                // The odds are 0.25 * 5 / 6, about 0.208.
                layers.push_back(toneOf(voice("scale tone", 2, 0, 1837, 1837, 0.08f, 1, 0.25 * 5 / 6), scaleTone, 14));
                Layer d = drums({12, 13, 14, 15, 16}, 0.7f, 0.6f, 0.5f, 1);
                // The accent moves to every eighth beat: beat 4 gets 0.6 here, where drums() would
                // give 0.7.
                d.volumeAt = [](int b) { return b % 8 == 0 ? 0.7f : 0.6f; };
                layers.push_back(d);
                break;
            }
        }
        // Setting gamePhase is how each scene is chosen for skerry::musicBeat in this test.
        gamePhase = scene;
        checkLayers("scene " + std::to_string(scene), layers, [this](int b) { return beat(b); }, 0, kBeats - 1);
    }
}

TEST_F(MusicTable, EachSoundEventPlaysItsVoices) {
    struct Voice {
        int32_t instrument;
        float volume;
        uint32_t attack, hold, release;
    };
    struct Case {
        skerry::SoundEvent event;
        std::vector<Voice> voices;
    };
    const Case cases[] = {
        {skerry::SoundEvent::BeatNote, {{2, 0.25f, 500, 5000, 5000}}},
        {skerry::SoundEvent::DrivenBlip, {{3, 0.03f, 1500, 0, 500}}},
        {skerry::SoundEvent::Swell, {{3, 0.2f, 75000, 0, 7500}, {9, 0.5f, 75000, 0, 7500}}},
        {skerry::SoundEvent::GlideNote, {{6, 0.05f, 1000, 1000, 1000}}},
        {skerry::SoundEvent::NoiseBurst, {{8, 0.1f, 500, 0, 6000}}},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 64; ++seed) {
            notes.clear();
            // seed % 21 sets the chord, so seeds 1 and 22 share one.
            currentChord = static_cast<int32_t>(seed % 21);
            // Three draws mod 4 predict the event's picks; reseeding makes playSoundEvent see the
            // same sequence.
            rng.seed(seed);
            const uint32_t r1 = rng() % 4, r2 = rng() % 4, r3 = rng() % 4;
            rng.seed(seed);
            skerry::playSoundEvent(c.event, {1, 2, 3});
            // The voices must match in both number and order.
            ASSERT_EQ(notes.size(), c.voices.size());
            for (size_t i = 0; i < notes.size(); ++i) {
                const Note& n = notes[i];
                const Voice& v = c.voices[i];
                EXPECT_EQ(n.instrument, v.instrument);
                EXPECT_FLOAT_EQ(n.volume, v.volume);
                EXPECT_FLOAT_EQ(n.echoSend, 1);
                EXPECT_EQ(n.attack, v.attack);
                EXPECT_EQ(n.hold, v.hold);
                EXPECT_EQ(n.release, v.release);
            }
            // Pitches: the chord tones the event's draws pick.
            const int32_t d1 = degree(static_cast<int>(r1));
            switch (c.event) {
                case skerry::SoundEvent::BeatNote:
                    EXPECT_EQ(notes[0].note, d1 % 7);
                    EXPECT_EQ(notes[0].octave, d1 / 7 + 1);
                    break;
                case skerry::SoundEvent::DrivenBlip: {
                    // With r1 = 1 and r3 = 2, this is chord tone 2.
                    const int32_t d = degree(static_cast<int>(std::max(r1, r3)));
                    EXPECT_EQ(notes[0].note, d % 7);
                    EXPECT_EQ(notes[0].octave, d / 7 + 1);
                    EXPECT_FLOAT_EQ(notes[0].frequency, 4);  // the drive
                    break;
                }
                // The Swell's first voice sits an octave below the BeatNote's for the same degree,
                // with a frequency field of 3; the second takes d1's pitch shifted by d1 / 2 - 3
                // octaves.
                case skerry::SoundEvent::Swell:
                    EXPECT_EQ(notes[0].note, d1 % 7);
                    EXPECT_EQ(notes[0].octave, d1 / 7);
                    EXPECT_FLOAT_EQ(notes[0].frequency, 3);
                    EXPECT_FLOAT_EQ(notes[1].frequency, pitch(d1, d1 / 2 - 3));
                    break;
                case skerry::SoundEvent::GlideNote: {
                    // The glide begins on chord tone r1, and its frequency field is the pitch of
                    // chord tone min(r3, r2), raised by d2 / 2 octaves.
                    const int32_t d2 = degree(static_cast<int>(std::min(r3, r2)));
                    EXPECT_EQ(notes[0].note, d1 % 7);
                    EXPECT_EQ(notes[0].octave, d1 / 7);
                    EXPECT_FLOAT_EQ(notes[0].frequency, pitch(d2, d2 / 2));
                    break;
                }
                // The NoiseBurst's pitch is not checked, only its voice.
                default:
                    break;
            }
        }
    }
}

}  // namespace
