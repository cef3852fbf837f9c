/*
 * Builds single instrument notes as stereo Sound buffers. Each function sizes a buffer with
 * makeSound, then walks every frame in order: it advances Phase accumulators by the note's
 * frequency, feeds the oscillators, and shapes them with envelopes built from attackRamp and
 * expDecay. Filters keep state from one frame to the next, so every frame must be processed in
 * sequence. Stereo voices that differ between left and right keep one filter per channel. Each
 * function passes its buffer to finish before returning it.
 */
#include <algorithm>
#include <cmath>

#include "tools/assetgen/seeded_rng.h"
#include "tools/assetgen/synth.h"

namespace assetgen {

Sound bassNote(double hz) {
    // Saw and sine through a low-pass whose cutoff closes after the pluck: round, with a
    // short bright attack; the fundamental stays the strongest partial.
    Sound s = makeSound(1.2);
    Phase saw, sub;
    Svf filter;
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i);
        // The cutoff is hz times (2.5 plus a decaying term weighted 10), so a 55 Hz note settles
        // toward 137.5 Hz. The filter is re-set every frame so that it follows the sweep.
        filter.set(hz * (2.5 + 10 * expDecay(t, 0.08)), 0.9);
        // The saw also receives its per-sample phase step, hz / kSampleRate. The sine sub (0.7) is
        // weighted above the saw (0.6).
        double x = 0.6 * sawWave(saw.advance(hz), hz / kSampleRate) + 0.7 * sineWave(sub.advance(hz));
        // The two decays are weighted 0.7 and 0.3, summing to 1. The 0.1 term gives the brief
        // pluck and the 0.45 term the body.
        double env = attackRamp(t, 0.004) * (0.7 * expDecay(t, 0.45) + 0.3 * expDecay(t, 0.1));
        // Takes the filter's low output, raises it by 1.3 and limits it with softClip. The same
        // value goes to both channels.
        double y = softClip(1.3 * filter.process(x).low * env);
        s.left[i] = s.right[i] = float(y);
    }
    finish(s, 0.08);
    return s;
}

Sound keyNote(double hz) {
    // An electric-piano voice: a sine frequency-modulated by its own pitch, the modulation
    // fading after the strike, a short tine partial and a gentle stereo tremolo.
    Sound s = makeSound(1.5);
    Phase carrier, modulator, tine;
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i);
        // The modulation index starts high and settles at 0.25, so the strike is bright and the
        // tail nearly pure.
        double index = 0.25 + 1.6 * expDecay(t, 0.15);
        double m = sineWave(modulator.advance(hz));
        // The modulator runs at the carrier's own pitch, so the modulation adds to the carrier's
        // phase at a 1:1 ratio.
        double v = std::sin(kTwoPi * carrier.advance(hz) + index * m);
        // A partial at seven times the pitch (1540 Hz for a 220 Hz note) that fades within tens of
        // milliseconds.
        v += 0.15 * sineWave(tine.advance(hz * 7)) * expDecay(t, 0.025);
        double env = attackRamp(t, 0.002) * expDecay(t, 0.6);
        // The 4.5 Hz tremolo is applied with opposite signs per channel, so left plus right always
        // equals 2·v·env and only the balance moves.
        double trem = 0.12 * std::sin(kTwoPi * 4.5 * t);
        s.left[i] = float(v * env * (1 + trem));
        s.right[i] = float(v * env * (1 - trem));
    }
    finish(s, 0.1);
    return s;
}

// Variants 0 to 4 pick the named timbres. Any other value, negative included, takes the default
// branch.
Sound synthStab(int variant, double hz) {
    Sound s = makeSound(0.5);
    Phase ph[5], mod;
    Svf fl, fr;
    // Only variant 3 reads these detune factors.
    const double detune[5] = {1.0, 1.006, 0.994, 1.012, 0.988};
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i);
        // This envelope is shared by every variant except 2, which replaces it.
        double env = attackRamp(t, 0.003) * expDecay(t, 0.14);
        // l and r start at 0 so variant 3 can accumulate into them. q stays 0.8 unless a variant
        // sets it.
        double l = 0, r = 0, cutoff = 0, q = 0.8;
        switch (variant) {
            case 0: {  // saw stab, snappy filter
                double a = sawWave(ph[0].advance(hz), hz / kSampleRate);
                // The second saw is a slightly sharp octave. Its phase-step argument uses an exact
                // 2·hz.
                double b = sawWave(ph[1].advance(hz * 2.004), hz * 2 / kSampleRate);
                l = a + 0.4 * b;
                r = a + 0.4 * b;
                cutoff = 400 + 6000 * expDecay(t, 0.05);
                break;
            }
            case 1: {  // hollow square pluck
                l = r = squareWave(ph[0].advance(hz), hz / kSampleRate, 0.3);
                cutoff = 300 + 4000 * expDecay(t, 0.04);
                q = 1.5;
                break;
            }
            case 2: {  // metallic FM bell
                double m = sineWave(mod.advance(hz * 3.5));
                l = r = std::sin(kTwoPi * ph[0].advance(hz) + 2.5 * expDecay(t, 0.1) * m);
                cutoff = 12000;
                env = attackRamp(t, 0.002) * expDecay(t, 0.22);
                break;
            }
            case 3: {  // wide detuned stack
                // Even voices (detune 1, 0.994, 0.988) are louder on the left and odd voices
                // (1.006, 1.012) on the right. The left weights sum to 4 and the right to 3.5.
                for (int k = 0; k < 5; ++k) {
                    double v = sawWave(ph[k].advance(hz * detune[k]), hz / kSampleRate);
                    l += v * (k % 2 ? 0.5 : 1.0);
                    r += v * (k % 2 ? 1.0 : 0.5);
                }
                cutoff = 600 + 5000 * expDecay(t, 0.08);
                break;
            }
            case 4: {  // resonant sweep
                l = r = sawWave(ph[0].advance(hz), hz / kSampleRate);
                // The sine of π·min(1, t/0.3) rises from 0 to 1 at 0.15 s and falls back to 0 by
                // 0.3 s. A 110 Hz note's cutoff therefore goes 220, 1760, 220 Hz and then holds.
                cutoff = hz * (2 + 14 * std::sin(M_PI * std::min(1.0, t / 0.3)));
                q = 5;
                break;
            }
            default: {  // open fifth
                l = r = sawWave(ph[0].advance(hz), hz / kSampleRate) +
                        0.8 * squareWave(ph[1].advance(hz * 1.5), hz * 1.5 / kSampleRate);
                cutoff = 500 + 3500 * expDecay(t, 0.07);
                break;
            }
        }
        // The cutoff changes every frame, so both filters are re-set. Separate filters keep
        // variant 3's unequal channels apart.
        fl.set(cutoff, q);
        fr.set(cutoff, q);
        s.left[i] = float(softClip(fl.process(l).low * env));
        s.right[i] = float(softClip(fr.process(r).low * env));
    }
    finish(s, 0.08);
    return s;
}

Sound distortedChord(double rootHz, double seconds, const std::string& seed) {
    Sound s = makeSound(seconds);
    // Seeding from the string makes the drift the same on every run with the same seed.
    Rng rng(seed);
    // Root, fifth and octave.
    const double ratios[3] = {1.0, 1.5, 2.0};
    Phase pl[3], pr[3];
    Svf cabL, cabR, lowL, lowR;
    // These four filters are set once. Their settings never change inside the loop.
    cabL.set(3200, 0.9);
    cabR.set(3200, 0.9);
    lowL.set(90, 0.7);
    lowR.set(90, 0.7);
    // Left is pitched up and right down by the drift. At 0.003 and 110 Hz, that gives 110.33 Hz
    // against 109.67 Hz.
    double drift = rng.range(0.002, 0.004);
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i);
        double l = 0, r = 0;
        for (int k = 0; k < 3; ++k) {
            double hz = rootHz * ratios[k];
            l += sawWave(pl[k].advance(hz * (1 + drift)), hz / kSampleRate);
            r += sawWave(pr[k].advance(hz * (1 - drift)), hz / kSampleRate);
        }
        // After the attack, the middle factor falls from 1 toward 0.55. The overall decay's time
        // constant is 0.6 of the note length, so longer chords fade more slowly.
        double env = attackRamp(t, 0.005) * (0.55 + 0.45 * expDecay(t, 0.25)) * expDecay(t, seconds * 0.6);
        // Drives the mix by 6 into softClip, takes the 3200 Hz filter's low output, then the 90 Hz
        // filter's high output.
        l = lowL.process(cabL.process(softClip(6 * l)).low).high;
        r = lowR.process(cabR.process(softClip(6 * r)).low).high;
        s.left[i] = float(l * env);
        s.right[i] = float(r * env);
    }
    finish(s, 0.4);
    return s;
}

Sound chordStab(double rootHz) {
    Sound s = makeSound(0.5);
    // The ratios are the equal-tempered minor third, fifth and minor seventh: 2^(3/12), 2^(7/12)
    // and 2^(10/12).
    const double ratios[4] = {1.0, 1.189207, 1.498307, 1.781797};  // minor seventh
    // Phases 0–3 drive the saws and 4–7 the squares, one pair per chord tone.
    Phase ph[8];
    Svf fl, fr;
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i);
        double l = 0, r = 0;
        for (int k = 0; k < 4; ++k) {
            double hz = rootHz * ratios[k];
            double a = sawWave(ph[k].advance(hz * 1.003), hz / kSampleRate);
            double b = squareWave(ph[k + 4].advance(hz * 0.997), hz / kSampleRate);
            // Even chord tones lean left and odd ones lean right, which spreads the chord across
            // the stereo field.
            l += k % 2 ? 0.6 * a + 0.3 * b : a + 0.5 * b;
            r += k % 2 ? a + 0.5 * b : 0.6 * a + 0.3 * b;
        }
        // The cutoff sweeps from 5500 Hz down toward 500 Hz.
        double cutoff = 500 + 5000 * expDecay(t, 0.09);
        fl.set(cutoff, 1.1);
        fr.set(cutoff, 1.1);
        double env = attackRamp(t, 0.003) * expDecay(t, 0.16);
        s.left[i] = float(fl.process(l).low * env);
        s.right[i] = float(fr.process(r).low * env);
    }
    finish(s, 0.08);
    return s;
}

}  // namespace assetgen
