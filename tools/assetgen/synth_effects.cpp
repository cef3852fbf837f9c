/*
 * Renders the effect sounds frame by frame from seeded noise, oscillator phases and state-variable
 * filters, several retuned every frame as a sweep or formant moves. Stereo comes from separately
 * salted noise streams or slightly offset filter settings per channel. Formants models a voice as
 * one source through three parallel band-passes, and each sound ends with finish fading its tail.
 */
#include <algorithm>
#include <cmath>

#include "tools/assetgen/seeded_rng.h"
#include "tools/assetgen/synth.h"

namespace assetgen {

Sound explosion(const std::string& seed) {
    Sound s = makeSound(1.2);
    Rng rngL(seed, 1), rngR(seed, 2), sparks(seed, 3);
    Svf lowL, lowR, rumbleL, rumbleR, crackle;
    rumbleL.set(120, 0.7);
    rumbleR.set(120, 0.7);
    crackle.set(2200, 3);
    double phase = 0;
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i);
        // The cutoff is 150 Hz plus 5500 Hz scaled by a 120 ms decay, retuned each frame so the
        // blast darkens.
        double cutoff = 150 + 5500 * expDecay(t, 0.12);
        lowL.set(cutoff, 0.8);
        lowR.set(cutoff, 0.8);
        double nl = rngL.bipolar(), nr = rngR.bipolar();
        phase += (28 + 50 * expDecay(t, 0.08)) / kSampleRate;
        double boom = std::sin(kTwoPi * phase) * expDecay(t, 0.4);
        // Sparse random impulses of up to ±8, more frequent early on, ring the narrow 2200 Hz
        // band-pass into crackle shared by both channels.
        double impulse = sparks.uniform() < 0.004 * expDecay(t, 0.3) ? sparks.bipolar() * 8 : 0.0;
        double crack = crackle.process(impulse).band;
        double env = attackRamp(t, 0.002) * expDecay(t, 0.3);
        double l = boom + 1.5 * lowL.process(nl).low * env + 2 * rumbleL.process(nl).low * expDecay(t, 0.5) + crack;
        double r = boom + 1.5 * lowR.process(nr).low * env + 2 * rumbleR.process(nr).low * expDecay(t, 0.5) + crack;
        s.left[i] = float(softClip(2 * l));
        s.right[i] = float(softClip(2 * r));
    }
    finish(s, 0.25);
    return s;
}

Sound breathWhoosh(const std::string& seed) {
    const double seconds = 1.3;
    Sound s = makeSound(seconds);
    Rng common(seed, 1), ownL(seed, 2), ownR(seed, 3);
    Svf bandL, bandR, hissL, hissR;
    hissL.set(3500, 0.7);
    hissR.set(3500, 0.7);
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i);
        // Swells over half a second and dies away more slowly.
        double shape = t < 0.5 ? std::sin(0.5 * M_PI * t / 0.5) : std::cos(0.5 * M_PI * (t - 0.5) / (seconds - 0.5));
        shape = std::pow(std::max(shape, 0.0), 1.5);
        // At t = 0.25, shape = 0.707^1.5 ≈ 0.595, so the band centre is about 1342 Hz. The cosine
        // half reaches 0 at t = 1.3.
        double centre = 450 + 1500 * shape;
        bandL.set(centre, 1.3);
        bandR.set(centre * 1.08, 1.3);
        double c = common.bipolar();
        // Shared noise at 0.75 plus per-channel noise at 0.45 makes the two channels partly
        // correlated.
        double nl = 0.75 * c + 0.45 * ownL.bipolar(), nr = 0.75 * c + 0.45 * ownR.bipolar();
        s.left[i] = float((bandL.process(nl).band + 0.08 * hissL.process(nl).high) * shape);
        s.right[i] = float((bandR.process(nr).band + 0.08 * hissR.process(nr).high) * shape);
    }
    finish(s, 0.1);
    return s;
}

namespace {

// A voice: a buzzing source through three formant band-passes.
struct Formants {
    Svf f[3];
    // Each filter is retuned on every call but keeps its state between calls, so each Formants
    // instance must serve one channel only.
    double process(double x, const double hz[3], const double gain[3], double q) {
        double y = 0;
        for (int k = 0; k < 3; ++k) {
            f[k].set(hz[k], q);
            y += gain[k] * f[k].process(x).band;
        }
        return y;
    }
};

}  // namespace

Sound growl(const std::string& seed) {
    const double seconds = 1.2;
    Sound s = makeSound(seconds);
    Rng rng(seed);
    Phase source, rough;
    Formants fl, fr;
    Svf breath;
    breath.set(900, 1.0);
    double jitter = 0;
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i);
        // A slowly wandering pitch offset: each frame keeps 99.9% of the old value and adds a
        // small random step.
        jitter = 0.999 * jitter + 0.001 * rng.bipolar() * 30;
        // 78 Hz falling 12% by the end (to about 68.6 Hz), with a 4% vibrato at 5.5 Hz.
        double hz = 78 * (1 - 0.12 * t / seconds) * (1 + 0.04 * std::sin(kTwoPi * 5.5 * t)) + jitter;
        double buzz = sawWave(source.advance(hz), hz / kSampleRate);
        buzz *= 1 + 0.7 * std::sin(kTwoPi * rough.advance(hz / 3));  // rasp: a subharmonic pulse
        double air = breath.process(rng.bipolar()).band * 0.4;
        const double open[3] = {560, 980, 2450}, gain[3] = {1, 0.7, 0.3};
        const double openR[3] = {540, 1010, 2500};
        double env = attackRamp(t, 0.08) * (0.8 + 0.2 * std::sin(kTwoPi * 1.3 * t));
        s.left[i] = float(softClip(2.5 * fl.process(buzz + air, open, gain, 5)) * env);
        s.right[i] = float(softClip(2.5 * fr.process(buzz + air, openR, gain, 5)) * env);
    }
    finish(s, 0.3);
    return s;
}

Sound babyCry(const std::string& seed) {
    const double seconds = 1.0;
    Sound s = makeSound(seconds);
    Rng rng(seed);
    Phase source;
    Formants formants;
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i);
        // "Waah": the pitch climbs, wavers and falls; the mouth opens from w to a.
        double contour = std::sin(M_PI * std::min(t / 0.85, 1.0));
        double hz = 360 + 160 * contour;
        hz *= 1 + 0.03 * std::sin(kTwoPi * 7 * t) + 0.004 * rng.bipolar();
        double open = std::min(1.0, t / 0.15);
        // As open goes from 0 to 1 over 150 ms, the first two formants rise from 320 and 850 Hz to
        // 1020 and 1600 Hz.
        const double f[3] = {320 + 700 * open, 850 + 750 * open, 3000};
        const double g[3] = {1, 0.8, 0.35};
        double buzz = sawWave(source.advance(hz), hz / kSampleRate);
        double env = attackRamp(t, 0.05);
        double y = softClip(2 * formants.process(buzz, f, g, 6)) * env;
        s.left[i] = s.right[i] = float(y);
    }
    finish(s, 0.25);
    return s;
}

Sound harshDrone(int variant, const std::string& seed) {
    const double seconds = 1.6;
    Sound s = makeSound(seconds);
    Rng rng(seed);
    // Variant 0 uses phases 0–3 for the left saws and 4–7 for the right; the other variants use
    // only 0 and 1.
    Phase p[8];
    Svf shapeL, shapeR;
    // Variant 0 shapes around 900 Hz and the others around 2500 Hz, with the right channel
    // slightly higher.
    shapeL.set(variant == 0 ? 900 : 2500, 0.7);
    shapeR.set(variant == 0 ? 950 : 2600, 0.7);
    double heldL = 0, heldR = 0;
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i);
        double l = 0, r = 0;
        switch (variant) {
            case 0: {  // clipped cluster of detuned saws
                const double ratios[4] = {1.0, 1.007, 1.5, 2.013};
                for (int k = 0; k < 4; ++k) {
                    double hz = 55 * ratios[k];
                    l += sawWave(p[k].advance(hz), hz / kSampleRate);
                    r += sawWave(p[k + 4].advance(hz * 1.004), hz / kSampleRate);
                }
                // A tenfold gain clamped at ±0.8 is a hard clip; a band-passed copy of the
                // unclipped sum is added back.
                l = std::clamp(10 * l, -0.8, 0.8) + 0.3 * shapeL.process(l).band;
                r = std::clamp(10 * r, -0.8, 0.8) + 0.3 * shapeR.process(r).band;
                break;
            }
            case 1: {  // frequency-modulated noise, crushed to a few levels at a low rate
                double wobble = 3 * std::sin(kTwoPi * 0.7 * t);
                double mod = std::sin(kTwoPi * p[1].advance(211) + wobble);
                // FM: a 73 Hz carrier with index 9, its 211 Hz modulator wobbling in phase at 0.7
                // Hz.
                double v = std::sin(kTwoPi * p[0].advance(73) + 9 * mod);
                // Held values persist between updates. Rounding v × 6 leaves 13 levels, and the
                // 15- versus 17-frame holds keep the left and right steps apart.
                if (i % 15 == 0) heldL = std::round(v * 6) / 6;   // about 2.9 kHz
                if (i % 17 == 0) heldR = std::round(v * 6) / 6;
                l = heldL + 0.2 * shapeL.process(rng.bipolar()).low;
                r = heldR + 0.2 * shapeR.process(rng.bipolar()).low;
                break;
            }
            default: {  // ring-modulated square, folded back on itself
                double sq = squareWave(p[0].advance(97), 97.0 / kSampleRate);
                double ring = std::sin(kTwoPi * p[1].advance(313 * (1 + 0.02 * std::sin(kTwoPi * 3 * t))));
                double x = sq * ring + 0.3 * rng.bipolar();
                // sin folds values past ±π/2 back down, so heavier drive adds folds instead of
                // flattening.
                auto fold = [](double v) { return std::sin(v); };
                l = fold(4 * x);
                r = fold(4.4 * x);
                break;
            }
        }
        // attackRamp over 30 ms times a 0.9 Hz swell between 0.7 and 1.0.
        double env = attackRamp(t, 0.03) * (0.85 + 0.15 * std::sin(kTwoPi * 0.9 * t));
        s.left[i] = float(l * env);
        s.right[i] = float(r * env);
    }
    finish(s, 0.3);
    return s;
}

}  // namespace assetgen
