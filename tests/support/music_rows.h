// Checks a music step against its score as a composer writes it down: each layer's beats,
// how often it sounds on them, how many notes it plays there, and each note's volume,
// echo, envelope and pitch. Every note the step plays must belong to one layer of the
// list, so a layer that sounds where the score has none fails too.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/note.h"

namespace music_rows {

// Beats a layer may sound on.
using Beats = std::function<bool(int beat)>;
inline Beats everyBeat() {
    return [](int) { return true; };
}
// Beats that are multiples of n but, with `but` given, not of `but`.
inline Beats every(int n, int but = 0) {
    return [n, but](int b) { return b % n == 0 && (but == 0 || b % but != 0); };
}
inline Beats oddBeats() {
    return [](int b) { return b % 2 == 1; };
}

// An envelope left unchecked: samples play whole, whatever their notes say.
constexpr uint32_t kAny = 0xFFFFFFFFu;

struct Layer {
    Layer(std::string layerName, std::function<bool(const Note&)> picks, Beats beats = everyBeat())
        : name(std::move(layerName)), is(std::move(picks)), when(std::move(beats)) {}

    std::string name;
    std::function<bool(const Note&)> is;  // picks this layer's notes out of a beat's
    Beats when;
    double odds = 1;   // share of those beats on which it sounds
    int perBeat = 1;   // notes it plays on a beat it sounds on
    float volume = 0;
    std::function<float(int beat)> volumeAt;  // set: the volume by the beat, in place of volume
    float echoSend = 0;
    uint32_t attack = kAny, hold = kAny, release = kAny;
    // Which of the layer's `forms` pitches (or samples) a note plays, -1 for one it does
    // not allow; every form must show up. Unset, any pitch.
    std::function<int(const Note&)> form;
    int forms = 1;
};

// Whether a count of hits in n tries fits odds p: exactly for certain odds, within four
// standard deviations otherwise (a fixed seed makes the result stable; odds changed by a
// half or more land far outside).
inline bool fitsOdds(int hits, int tries, double p) {
    if (p >= 1) return hits == tries;
    const double mean = p * tries, spread = 4 * std::sqrt(tries * p * (1 - p)) + 1;
    return std::fabs(hits - mean) <= spread;
}

// Runs play(b) for beats first..last and checks every note against the layers.
inline void checkLayers(const std::string& what, const std::vector<Layer>& layers,
                        const std::function<std::vector<Note>(int beat)>& play, int first, int last) {
    std::vector<int> eligible(layers.size()), sounding(layers.size());
    std::vector<std::set<int>> formsSeen(layers.size());
    for (int b = first; b <= last; ++b) {
        const std::vector<Note> notes = play(b);
        std::vector<int> perLayer(layers.size());
        for (const Note& n : notes) {
            size_t i = 0;
            while (i < layers.size() && !layers[i].is(n)) ++i;
            if (i == layers.size()) {
                ADD_FAILURE() << what << ", beat " << b << ": instrument " << n.instrument << " at volume "
                              << n.volume << " belongs to no layer";
                continue;
            }
            const Layer& l = layers[i];
            perLayer[i] += 1;
            const std::string where = what + ", " + l.name + ", beat " + std::to_string(b);
            EXPECT_FLOAT_EQ(n.volume, l.volumeAt ? l.volumeAt(b) : l.volume) << where;
            EXPECT_FLOAT_EQ(n.echoSend, l.echoSend) << where;
            if (l.attack != kAny) {
                EXPECT_EQ(n.attack, l.attack) << where;
            }
            if (l.hold != kAny) {
                EXPECT_EQ(n.hold, l.hold) << where;
            }
            if (l.release != kAny) {
                EXPECT_EQ(n.release, l.release) << where;
            }
            if (l.form) {
                const int f = l.form(n);
                EXPECT_TRUE(f >= 0 && f < l.forms) << where << ": note " << int(n.note) << " octave " << int(n.octave)
                                                   << " frequency " << n.frequency << " instrument " << n.instrument;
                formsSeen[i].insert(f);
            }
        }
        for (size_t i = 0; i < layers.size(); ++i) {
            const bool may = layers[i].when(b);
            eligible[i] += may;
            if (perLayer[i] == 0) continue;
            sounding[i] += 1;
            EXPECT_TRUE(may) << what << ", " << layers[i].name << " sounds on beat " << b;
            EXPECT_EQ(perLayer[i], layers[i].perBeat) << what << ", " << layers[i].name << ", beat " << b;
        }
    }
    for (size_t i = 0; i < layers.size(); ++i) {
        EXPECT_GT(eligible[i], 0) << what << ", " << layers[i].name << ": no beat to sound on";
        EXPECT_TRUE(fitsOdds(sounding[i], eligible[i], layers[i].odds))
            << what << ", " << layers[i].name << ": sounds on " << sounding[i] << " of " << eligible[i]
            << " beats, odds " << layers[i].odds;
        if (layers[i].form) {
            EXPECT_EQ(formsSeen[i].size(), static_cast<size_t>(layers[i].forms))
                << what << ", " << layers[i].name << ": not every pitch it may play came up";
        }
    }
}

}  // namespace music_rows
