// Local to the engine; games use engine/audio/audio.h.
// The waveform of each synthesized instrument for one frame. Shared by the one-frame
// renderer and the block renderer of the mixer so both give the same bits.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/audio/scales.h"
#include "engine/audio/tone_buffers.h"
#include "engine/audio/voice.h"
#include "engine/base/rng.h"

constexpr double kTwoPiD = 6.283185307179586;
constexpr double kPiD = 3.141592653589793;
constexpr int32_t kFullScale = 16383;

// sin(x) rounded to float: reduced to [-pi/4, pi/4] in double, then the Taylor series of
// sine or cosine, which are exact to far below a float's precision there. Written without
// branches so loops over frames vectorise; the one-frame and block renderers share it and
// so agree to the bit. Phases beyond 1e12 (no voice reaches them) give 0.
inline float sineOfFloat(float x) {
    const double d = x;
    constexpr double kTwoOverPi = 0.63661977236758134308;
    constexpr double kRoundShift = 6755399441055744.0;  // 1.5 x 2^52: adding it rounds
    constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
    constexpr double kHalfPiLow = 6.07710050650619224932e-11;
    const bool inRange = std::fabs(d) < 1e12;
    const double shifted = (inRange ? d : 0.0) * kTwoOverPi + kRoundShift;
    uint64_t bits;
    std::memcpy(&bits, &shifted, sizeof bits);
    const uint32_t quadrant = static_cast<uint32_t>(bits);
    const double k = shifted - kRoundShift;
    const double r = ((inRange ? d : 0.0) - k * kHalfPiHigh) - k * kHalfPiLow;
    const double r2 = r * r;
    const double sine =
        r + r * r2 * (-1.0 / 6 + r2 * (1.0 / 120 + r2 * (-1.0 / 5040 + r2 * (1.0 / 362880 +
                                                                              r2 * (-1.0 / 39916800)))));
    const double cosine =
        1 + r2 * (-0.5 + r2 * (1.0 / 24 + r2 * (-1.0 / 720 + r2 * (1.0 / 40320 +
                                                                     r2 * (-1.0 / 3628800 + r2 * (1.0 / 479001600))))));
    double v = (quadrant & 1) ? cosine : sine;
    v = (quadrant & 2) ? -v : v;
    return static_cast<float>(v);
}

// The phase is computed in double and rounded to float before the sine.
inline int32_t sineOfPhase(double phase) {
    return static_cast<int32_t>(16383.0f * sineOfFloat(static_cast<float>(phase)));
}
// Phase advance per frame of a frequency.
inline double phaseStep(double frequency) { return frequency * (kTwoPiD / kOutputRate); }
inline int32_t sineAt(double frequency, uint32_t n) {
    return sineOfPhase(phaseStep(frequency) * n);
}

// Square wave: the low half of each period at -16383, the high half at +16383.
inline int32_t squareOfPosition(int64_t p) { return p < 22050 ? -kFullScale : kFullScale; }
inline uint32_t truncToUnsigned(float f) {
    if (!(f > -2147483648.0f && f < 4294967296.0f)) return 0;
    return f < 0 ? static_cast<uint32_t>(static_cast<int32_t>(f)) : static_cast<uint32_t>(f);
}
inline int32_t squareAt(float f, uint32_t n) {
    return squareOfPosition((truncToUnsigned(f) * n) % 44100u);
}

// The pitch of the falling instruments over their release: from f through 0 at half the
// release to -f at its end. Returns the phase position S + x - x^2 / R in frames.
inline double fallingPosition(const Voice& v, uint32_t n) {
    double s = static_cast<double>(v.delay) + v.attack + v.hold;
    double x = static_cast<double>(n) - s;
    return s + x - x * x / v.release;
}

inline int32_t triangleOfPhase(double phase) {
    // Rises over the first quarter period, falls to -1 at three quarters, back at a full one.
    double p = std::fmod(phase, kTwoPiD);
    if (p < 0) p += kTwoPiD;
    double q = p / (kPiD / 2);
    double shape = q < 1 ? q : q < 3 ? 2 - q : q - 4;
    return static_cast<int32_t>(kFullScale * shape);
}

// The tone-buffer frame of instruments 2 and 3: the note's sine at octave times its pitch.
inline StereoFrame toneFrame(const StereoFrame* buffer, int8_t octave, uint32_t n) {
    if (!buffer) return {};
    uint32_t index = (static_cast<uint32_t>(static_cast<int32_t>(octave)) * n) % kToneBufferLength;
    return buffer[index];
}
inline StereoFrame drivenToneFrame(const StereoFrame* buffer, int8_t octave, uint32_t n,
                                   float drive) {
    return clipFrame(scaleFrame(toneFrame(buffer, octave, n), drive));
}

// The pitch instrument 6 glides from: its note times its octave.
inline float glideStart(const Voice& v) {
    return (v.note >= 0 && v.note < 12 ? noteFrequencies[v.note] : 0.0f) * static_cast<float>(v.octave);
}

// Value of the instruments that compute their wave (all but the tone instruments 2 and 3).
// n is the voice's rendered frame count, t its time.
inline int32_t computedWave(const Voice& v, uint32_t n, float t) {
    const float f = v.frequency;
    switch (v.instrument) {
        case 1:
            return sineAt(f, n);
        case 4: {
            float d = static_cast<float>(v.delay);
            if (t < static_cast<float>(v.delay + v.attack)) {
                float progress = (t - d) / static_cast<float>(v.attack);
                return sineOfPhase(phaseStep(static_cast<double>(f) * progress) * n);
            }
            return sineAt(f, n);
        }
        case 5:
            if (t < static_cast<float>(v.delay + v.attack + v.hold)) return sineAt(f, n);
            return sineOfPhase(phaseStep(f) * fallingPosition(v, n));
        case 6: {
            const float base = glideStart(v);
            if (t < static_cast<float>(v.delay + v.attack)) return sineAt(base, n);
            if (t < static_cast<float>(v.delay + v.attack + v.hold)) {
                float u = (t - static_cast<float>(v.delay) - static_cast<float>(v.attack)) /
                          static_cast<float>(v.hold);
                return sineAt(base * (1 - u) + f * u, n);
            }
            return sineAt(f, n);
        }
        case 7: {
            const float inner = sineOfFloat(static_cast<float>(phaseStep(f / 64) * n));
            return sineOfPhase(phaseStep(f) * n + (kPiD / 8) * inner);
        }
        case 8: {
            uint32_t r = rng();
            return static_cast<int32_t>(
                (static_cast<float>(static_cast<int32_t>(r & 1023) - 512) / 512.0f) * 16383.0f);
        }
        case 9:
            return squareAt(f, n);
        case 10: {
            if (t < static_cast<float>(v.delay + v.attack + v.hold)) return squareAt(f, n);
            double p = f * fallingPosition(v, n);
            if (!(p > -9.0e18 && p < 9.0e18)) return squareOfPosition(0);
            return squareOfPosition(static_cast<int64_t>(p) % 44100);
        }
        case 11:
            return triangleOfPhase(phaseStep(f) * n);
        default:
            return 0;
    }
}
