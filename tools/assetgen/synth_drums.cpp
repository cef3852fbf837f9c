/*
 * Renders the drum sounds frame by frame. Phase accumulators drive the pitched bodies, seeded
 * noise runs through state-variable filters, decays shape each layer, soft clipping adds weight,
 * and finish fades the tail. Mono voices write both channels through setBoth, while handClap and
 * boomCrash draw separate left and right noise streams from salts 1 and 2. The same seed always
 * yields the same sound.
 */
#include <algorithm>
#include <cmath>

#include "tools/assetgen/seeded_rng.h"
#include "tools/assetgen/synth.h"

namespace assetgen {

namespace {
void setBoth(Sound& s, size_t i, double v) { s.left[i] = s.right[i] = float(v); }
}  // namespace

Sound kickDrum(const KickVoice& v, const std::string& seed) {
    Sound s = makeSound(v.seconds);
    Rng rng(seed);
    Svf clickFilter, noiseFilter;
    clickFilter.set(3500, 0.7);
    noiseFilter.set(1200, 0.8);
    double phase = 0;
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i);
        // The pitch is blended between endHz and startHz by the pitchTau decay. Accumulating phase
        // keeps the waveform continuous while the pitch sweeps.
        double hz = v.endHz + (v.startHz - v.endHz) * expDecay(t, v.pitchTau);
        phase += hz / kSampleRate;
        // Starting on the cosine peak puts the transient on the first frame.
        double body = std::cos(kTwoPi * phase) * expDecay(t, v.ampTau);
        // One noise sample feeds both the click band-pass and the noise low-pass layers.
        double n = rng.bipolar();
        double click = v.click * clickFilter.process(n).band * 4 * expDecay(t, 0.004);
        double noise = v.noise * noiseFilter.process(n).low * expDecay(t, 0.05);
        // Dividing by softClip(drive) normalises the curve, so a sum of exactly 1 comes out at 1
        // whatever the drive.
        setBoth(s, i, softClip(v.drive * (body + click + noise)) / softClip(v.drive));
    }
    finish(s, 0.02);
    return s;
}

Sound snareDrum(const SnareVoice& v, const std::string& seed) {
    Sound s = makeSound(v.seconds);
    Rng rng(seed);
    Svf rattleHigh, rattleShape;
    rattleHigh.set(v.noiseLowHz, 0.7);
    rattleShape.set(7000, 0.6);
    double p1 = 0.25, p2 = 0.25;  // cosine start: the stick hit is the first frame
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i);
        double drop = 1.0 + 0.25 * expDecay(t, 0.01);
        p1 += v.bodyHz * drop / kSampleRate;
        // Both partials share the drop factor, so they bend together and keep their 1.78 ratio.
        p2 += v.bodyHz * 1.78 * drop / kSampleRate;
        double body = v.bodyLevel * (std::sin(kTwoPi * p1) + 0.6 * std::sin(kTwoPi * p2)) * expDecay(t, v.bodyTau);
        // A high-pass at noiseLowHz followed by a low-pass at 7000 Hz leaves a band of rattle
        // noise.
        double rattle = rattleShape.process(rattleHigh.process(rng.bipolar()).high).low;
        double snap = expDecay(t, 0.003) * rng.bipolar();
        double l = body + 1.4 * rattle * expDecay(t, v.noiseTau) + 0.5 * snap;
        setBoth(s, i, softClip(1.3 * l));
    }
    finish(s, 0.03);
    return s;
}

Sound hiHat(double tau, double seconds, const std::string& seed) {
    // Six detuned square waves at inharmonic ratios give the metal; filtered noise the hiss.
    static const double ratios[] = {2.0, 3.0, 4.16, 5.43, 6.79, 8.21};
    Sound s = makeSound(seconds);
    Rng rng(seed);
    Svf band, high;
    band.set(9000, 1.2);
    high.set(6500, 0.7);
    Phase ph[6];
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i);
        double metal = 0;
        for (int k = 0; k < 6; ++k) {
            // Partials run from 634 Hz (2 × 317) to about 2603 Hz (8.21 × 317).
            double hz = 317 * ratios[k];
            metal += squareWave(ph[k].advance(hz), hz / kSampleRate);
        }
        double x = 0.35 * metal / 6 + rng.bipolar();
        // A band-pass at 9 kHz followed by a high-pass at 6.5 kHz keeps only the top of the mix.
        double y = high.process(band.process(x).band).high;
        setBoth(s, i, y * expDecay(t, tau));
    }
    // Short sounds get a proportionally shorter fade: 0.05 s gives 0.0125 s.
    finish(s, std::min(0.02, seconds / 4));
    return s;
}

Sound tomDrum(double hz, double seconds, const std::string& seed) {
    Sound s = makeSound(seconds);
    Rng rng(seed);
    Svf skin;
    // The skin noise is low-passed at six times the pitch, so higher toms get a brighter hit.
    skin.set(hz * 6, 0.8);
    double phase = 0.25;
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i);
        phase += hz * (1.0 + 0.45 * expDecay(t, 0.04)) / kSampleRate;
        // The body decay scales with seconds, so a longer tom also rings longer.
        double body = std::sin(kTwoPi * phase) * expDecay(t, seconds * 0.35);
        double hit = skin.process(rng.bipolar()).low * expDecay(t, 0.02);
        setBoth(s, i, softClip(1.5 * (body + 0.6 * hit)));
    }
    finish(s, 0.03);
    return s;
}

Sound handClap(const std::string& seed) {
    // Several hands a few milliseconds apart, then the room.
    Sound s = makeSound(0.3);
    Rng rngL(seed, 1), rngR(seed, 2);
    Svf bl, br;
    bl.set(1300, 1.5);
    br.set(1300, 1.5);
    const double onsets[] = {0.0, 0.011, 0.023, 0.031};
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i), env = 0;
        for (double o : onsets)
            if (t >= o) env = std::max(env, expDecay(t - o, o == onsets[3] ? 0.06 : 0.006));
        s.left[i] = float(bl.process(rngL.bipolar()).band * env);
        s.right[i] = float(br.process(rngR.bipolar()).band * env);
    }
    finish(s, 0.04);
    return s;
}

Sound boomCrash(const std::string& seed) {
    Sound s = makeSound(0.4);
    Rng rngL(seed, 1), rngR(seed, 2);
    Svf tiltL, tiltR;
    tiltL.set(5000, 0.5);
    tiltR.set(5000, 0.5);
    double phase = 0;
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i);
        // A 45 Hz base plus a 130 Hz glide that fades with a 30 ms time constant.
        phase += (45 + 130 * expDecay(t, 0.03)) / kSampleRate;
        double boom = std::cos(kTwoPi * phase) * expDecay(t, 0.15);
        double nl = rngL.bipolar(), nr = rngR.bipolar();
        // Full-band noise with its highs a little forward.
        double crashL = (nl + 0.6 * tiltL.process(nl).high) * expDecay(t, 0.12);
        double crashR = (nr + 0.6 * tiltR.process(nr).high) * expDecay(t, 0.12);
        // The boom is shared; only the crash noise differs between the channels.
        s.left[i] = float(softClip(2.5 * (boom + 0.7 * crashL)));
        s.right[i] = float(softClip(2.5 * (boom + 0.7 * crashR)));
    }
    finish(s, 0.05);
    return s;
}

Sound shortClick(const std::string& seed) {
    Sound s = makeSound(0.02);
    Rng rng(seed);
    Svf band;
    band.set(2500, 2.0);
    double phase = 0.25;
    for (size_t i = 0; i < s.frames(); ++i) {
        double t = timeOf(i);
        // A fixed 2100 Hz tick that starts at the sine peak (phase 0.25).
        phase += 2100.0 / kSampleRate;
        double tick = std::sin(kTwoPi * phase) * expDecay(t, 0.003);
        double grit = band.process(rng.bipolar()).band * expDecay(t, 0.0015);
        setBoth(s, i, tick + grit);
    }
    finish(s, 0.005);
    return s;
}

}  // namespace assetgen
