#include "tools/assetgen/lanterndrone_samples.h"

#include <cmath>
#include <cstdio>

#include "tools/assetgen/ogg_writer.h"
#include "tools/assetgen/seeded_rng.h"
#include "tools/assetgen/synth.h"

namespace assetgen {

const int kLanterndroneScale[7] = {8, 10, 11, 13, 15, 16, 19};

namespace {

// Peaks at -6 dBFS at most after decoding: the mixer adds voices with wrap-around.
const double kMaxPeak = 0.5;
// The clips are quieter still: one is always playing, with a long echo.
const double kClipPeak = 0.35;

const char kPitchDigits[] = "0123456789AB";

double semitonesAbove(double hz, double semitones) { return hz * std::pow(2.0, semitones / 12.0); }

// A struck bell: inharmonic partials, the high ones dying first.
Sound bell(double hz) {
    static const double ratios[] = {1.0, 2.76, 5.40, 8.93};
    static const double levels[] = {1.0, 0.5, 0.25, 0.12};
    static const double taus[] = {0.9, 0.45, 0.2, 0.08};
    Sound s = makeSound(1.8);
    Phase p[4];
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i), v = 0;
        for (int k = 0; k < 4; ++k) v += levels[k] * sineWave(p[k].advance(hz * ratios[k])) * expDecay(t, taus[k]);
        v *= attackRamp(t, 0.001);
        // A slow beat between the ears.
        s.left[i] = float(v * (1 + 0.08 * std::sin(kTwoPi * 1.5 * t)));
        s.right[i] = float(v * (1 - 0.08 * std::sin(kTwoPi * 1.5 * t)));
    }
    finish(s, 0.3);
    return s;
}

// A low groan falling away under a hiss.
Sound death() {
    Sound s = makeSound(1.3);
    Rng rng("death");
    Phase a, b;
    Svf hiss;
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i);
        double hz = 40 + 140 * expDecay(t, 0.35);
        hiss.set(300 + 2500 * expDecay(t, 0.2), 1.2);
        double v = sawWave(a.advance(hz), hz / kSampleRate) + 0.6 * sineWave(b.advance(hz * 0.503));
        v = softClip(2.5 * v) * expDecay(t, 0.5) + 0.6 * hiss.process(rng.bipolar()).band * expDecay(t, 0.3);
        s.left[i] = s.right[i] = float(v * attackRamp(t, 0.005));
    }
    finish(s, 0.3);
    return s;
}

// A soft footfall: a muffled thump and a little grit.
Sound step() {
    Sound s = makeSound(0.09);
    Rng rng("step");
    Svf muffle;
    muffle.set(700, 0.8);
    Phase body;
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i);
        double v = 0.8 * sineWave(body.advance(110 + 60 * expDecay(t, 0.01))) * expDecay(t, 0.02) +
                   muffle.process(rng.bipolar()).low * expDecay(t, 0.012);
        s.left[i] = s.right[i] = float(v);
    }
    finish(s, 0.02);
    return s;
}

// A pitch of the game's scale, `octave` octaves from 220 Hz.
double scalePitch(Rng& rng, int lowestOctave, int octaves) {
    const int degree = rng.below(7);
    const int octave = lowestOctave + rng.below(octaves);
    return semitonesAbove(220.0 * std::pow(2.0, octave), kLanterndroneScale[degree]);
}

// The mono clips, each of one of four kinds: a sung vowel, a whisper, a glassy pluck or a
// chirp, on a pitch of the scale; all short, so the bank of 260 stays small.
Sound monoClip(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "mono%03d", index);
    Rng rng(name);
    const double seconds = rng.range(0.18, 0.5);
    Sound s = makeSound(seconds);
    const int kind = index % 4;
    const double hz = scalePitch(rng, kind == 0 ? -1 : 0, 2);
    Phase p1, p2;
    Svf f1, f2;
    // Vowel formants (Hz): a, o, u, e, i.
    static const double formants[5][2] = {{730, 1090}, {570, 840}, {300, 870}, {530, 1840}, {270, 2290}};
    const int vowel = rng.below(5);
    f1.set(formants[vowel][0], 5);
    f2.set(formants[vowel][1], 6);
    const double glide = rng.range(-0.5, 0.5);  // octaves over the clip, for the chirps
    const double vibrato = rng.range(4, 7);
    for (size_t i = 0; i < s.frames(); ++i) {
        const double t = timeOf(i), u = t / seconds;
        double v = 0;
        switch (kind) {
            case 0: {  // a voice: a buzz through two formants
                const double f = hz * (1 + 0.01 * std::sin(kTwoPi * vibrato * t));
                const double buzz = sawWave(p1.advance(f), f / kSampleRate);
                v = f1.process(buzz).band + 0.7 * f2.process(buzz).band;
                v *= attackRamp(t, 0.03) * (1 - u);
                break;
            }
            case 1: {  // a whisper: breath through the formants
                const double n = rng.bipolar();
                v = 0.6 * (f1.process(n).band + f2.process(n).band);
                v *= attackRamp(t, 0.05) * std::sin(M_PI * u);
                break;
            }
            case 2:  // a pluck of glass
                v = (sineWave(p1.advance(hz)) + 0.3 * sineWave(p2.advance(hz * 3.01)) * expDecay(t, 0.03)) *
                    expDecay(t, seconds * 0.3) * attackRamp(t, 0.002);
                break;
            default: {  // a chirp that slides up or down
                const double f = hz * std::pow(2.0, glide * u);
                v = std::sin(kTwoPi * p1.advance(f) + 1.5 * sineWave(p2.advance(f * 2)) * (1 - u));
                v *= attackRamp(t, 0.01) * (1 - u) * (1 - u);
                break;
            }
        }
        s.left[i] = s.right[i] = float(v);
    }
    finish(s, std::min(0.06, seconds / 4), kClipPeak);
    return s;
}

}  // namespace

AssetList lanterndroneSamples() {
    AssetList list;
    auto add = [&](const std::string& name, std::function<Sound()> make, int channels = 2) {
        list.push_back({"dat/samples/" + name + ".ogg",
                        [make, channels] { return encodeOggVorbisWithin(make(), kMaxPeak, channels); }});
    };

    // Short drums for a beat of 143 ms; the sixth is the long accent of the last level.
    const KickVoice kicks[6] = {
        {150, 52, 0.025, 0.06, 0.16, 0.4, 1.3, 0},    {190, 60, 0.02, 0.05, 0.14, 0.7, 1.8, 0.1},
        {240, 70, 0.012, 0.04, 0.12, 1.0, 2.2, 0.3},  {130, 48, 0.03, 0.08, 0.2, 0.3, 1.2, 0.5},
        {170, 44, 0.035, 0.1, 0.22, 0.5, 1.5, 0},     {260, 38, 0.05, 0.35, 0.6, 1.4, 4.0, 1.0},
    };
    for (int k = 0; k < 6; ++k) {
        const std::string name = "r_bd0" + std::to_string(k + 1);
        const KickVoice v = kicks[k];
        add(name, [v, name] { return kickDrum(v, "lantern_" + name); });
    }
    // keyK sounds pitch class (K + 5) mod 12: instrument 12 plays note n as key (n + 7) mod 12.
    for (int k = 0; k < 12; ++k) {
        const double hz = semitonesAbove(220.0, (k + 5) % 12);
        add(std::string("key") + kPitchDigits[k], [hz] { return keyNote(hz); });
    }
    // bassK sounds pitch class K two octaves below the tone buffers.
    for (int k = 0; k < 12; ++k) {
        const double hz = semitonesAbove(55.0, k);
        add(std::string("bass") + kPitchDigits[k], [hz] { return bassNote(hz); });
    }
    // distK is a power chord on scale degree K, two octaves down.
    for (int k = 0; k < 8; ++k) {
        const double root = semitonesAbove(55.0, kLanterndroneScale[k % 7] + 12 * (k / 7));
        const std::string name = "dist" + std::to_string(k);
        add(name, [root, name] { return distortedChord(root, 1.6, "lantern_" + name); });
    }
    // bellK rings scale degree K an octave above the tone buffers.
    for (int k = 0; k < 7; ++k) {
        const double hz = semitonesAbove(440.0, kLanterndroneScale[k]);
        add("bell" + std::to_string(k), [hz] { return bell(hz); });
    }
    add("death", death);
    add("step", step);
    for (int k = 0; k < 260; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "mono%03d", k);
        list.push_back({std::string("dat/samples/") + name + ".ogg",
                        [k] { return encodeOggVorbisWithin(monoClip(k), kMaxPeak, 1); }});
    }
    return list;
}

}  // namespace assetgen
