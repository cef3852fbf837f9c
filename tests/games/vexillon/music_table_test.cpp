// The sequencer phase by phase as the score reads: which drum, bass or voice on which beats
// and how often, how loud, with what echo, envelope, delay and pitch. Thousands of beats
// per phase, every note recorded.
#include <cmath>
#include <vector>

#include "tests/games/vexillon/vexillon_fixture.h"
#include "tests/support/music_rows.h"
#include "engine/frame/frame_state.h"

using namespace vexillon;
using namespace music_rows;
using vexillon_test::notes;
using vexillon_test::VexillonTest;

namespace {

constexpr int kBeats = 8192;
constexpr int32_t kBd = 12, kSd = 13, kHh = 14;  // "bd", "sd", "hh"; "bass0".."bass7" from 15

int32_t degree(int k) { return chordTable[currentChord].degrees[k]; }

bool near(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::fabs(b); }

// The scale note of degree d, 2^(d / 7 + shift) times: d / 7 octaves up, `shift` more.
float pitch(int32_t d, int32_t shift) { return noteFrequencies[d % 7] * std::ldexp(1.0f, d / 7 + shift); }

Layer drum(const char* name, int32_t sample, float volume, uint32_t delay, Beats when, double odds = 1) {
    Layer l{name, [sample, delay](const Note& n) { return n.instrument == sample && n.delay == delay; }, std::move(when)};
    l.volume = volume;
    l.echoSend = 0.1f;
    l.odds = odds;
    return l;
}

// A voice of the pattern: its instrument, envelope, volume and echo, and which chord tone
// k of the four it plays (by note and octave, or by frequency).
Layer voice(const char* name, int32_t instrument, uint32_t attack, uint32_t hold, uint32_t release, float volume,
            float send, std::function<bool(const Note&, int32_t d)> plays, Beats when = everyBeat(), double odds = 1) {
    Layer l{name, [instrument, attack](const Note& n) { return n.instrument == instrument && n.attack == attack; },
            std::move(when)};
    l.attack = attack;
    l.hold = hold;
    l.release = release;
    l.volume = volume;
    l.echoSend = send;
    l.odds = odds;
    l.form = [plays](const Note& n) {
        for (int k = 0; k < 4; ++k)
            if (plays(n, degree(k))) return k;
        return -1;
    };
    l.forms = 4;
    return l;
}

bool noteOf(const Note& n, int32_t d) { return n.note == d % 7 && n.octave == d / 7 + 1; }

TEST_F(VexillonTest, EachPhasePlaysItsScore) {
    const Beats even = every(2), odd = oddBeats();
    const Beats secondHalf = [](int b) { return b % 4 == 2; };
    for (int32_t phase = 0; phase <= 3; ++phase) {
        std::vector<Layer> layers;
        // The bass: the chord tone of the lower of two draws, "bass" and the degree (mod 7
        // above 7); every fourth beat, on about half of them while monsters come.
        Layer bass{"bass", [](const Note& n) { return n.instrument >= 15 && n.instrument <= 22; },
                   phase == 2 ? everyBeat() : every(4)};
        bass.odds = phase == 2 ? 0.5 : 1;
        bass.volume = 0.09f;
        bass.echoSend = 0.1f;
        bass.form = [](const Note& n) {
            for (int k = 0; k < 4; ++k)
                if (n.instrument == 15 + (degree(k) <= 7 ? degree(k) : degree(k) % 7)) return k;
            return -1;
        };
        bass.forms = 4;
        layers.push_back(bass);
        switch (phase) {
            case 0: {
                layers.push_back(drum("bd", kBd, 0.1f, 0, even));
                layers.push_back(drum("sd", kSd, 0.1f, 0, odd));
                // Four quick notes a sixteenth apart among the first four degrees, octave 2.
                const float volumes[4] = {0.06f, 0.03f, 0.04f, 0.03f};
                for (uint32_t i = 0; i < 4; ++i) {
                    Layer quick{"quick note " + std::to_string(i),
                                [i](const Note& n) { return n.instrument == 2 && n.attack == 1000 && n.delay == i * 3675; }};
                    quick.volume = volumes[i];
                    quick.echoSend = 1;
                    quick.attack = 1000;
                    quick.hold = 1000;
                    quick.release = 100;
                    quick.form = [](const Note& n) { return n.octave == 2 && n.note >= 0 && n.note <= 3 ? n.note : -1; };
                    quick.forms = 4;
                    layers.push_back(quick);
                }
                layers.push_back(voice("low square", 9, 0, 29400, 0, 0.04f, 1,
                                       [](const Note& n, int32_t d) { return near(n.frequency, pitch(d, -3)); },
                                       every(4)));
                layers.push_back(voice("pad", 2, 40000, 4000, 400, 0.12f, 2, noteOf, everyBeat(), 1 / 8.0));
                break;
            }
            case 1:
                layers.push_back(drum("bd", kBd, 0.1f, 0, everyBeat()));
                layers.push_back(drum("hh", kHh, 0.05f, 7350, everyBeat()));
                layers.push_back(voice("falling sine", 5, 14700, 14700, 14700, 0.15f, 3,
                                       [](const Note& n, int32_t d) { return near(n.frequency, pitch(d, 1)); }));
                layers.push_back(voice("driven tone", 3, 14700, 0, 14700, 0.05f, 1.5f, [](const Note& n, int32_t d) {
                    return noteOf(n, d) && n.frequency == 6.0f;  // the drive
                }));
                break;
            case 2:
                layers.push_back(drum("bd", kBd, 0.1f, 0, every(4)));
                layers.push_back(drum("sd", kSd, 0.08f, 0, secondHalf));
                layers.push_back(drum("hh", kHh, 0.04f, 0, odd));
                layers.push_back(drum("late hh", kHh, 0.02f, 7350, everyBeat()));
                break;
            case 3:
                layers.push_back(drum("bd", kBd, 0.1f, 0, everyBeat(), 0.5));
                layers.push_back(drum("sd", kSd, 0.08f, 0, everyBeat(), 0.5 * 0.75));
                layers.push_back(voice("tone", 2, 40000, 4000, 400, 0.12f, 2, noteOf));
                break;
        }
        gamePhase.store(phase);
        checkLayers("phase " + std::to_string(phase), layers,
                    [](int b) {
                        notes.clear();
                        musicBeat(b);
                        return notes;
                    },
                    0, kBeats - 1);
    }
}

}  // namespace
