// Building blocks for synthesized samples: a stereo float buffer, band-limited oscillators,
// a state-variable filter, envelopes and the finishing pass every sample goes through.
#pragma once
#include <cmath>
#include <cstddef>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

struct Sound {
    std::vector<float> left, right;
    size_t frames() const { return left.size(); }
};

Sound makeSound(double seconds);
inline size_t framesOf(double seconds) { return size_t(std::lround(seconds * kSampleRate)); }
inline double timeOf(size_t frame) { return double(frame) / kSampleRate; }

// Phase accumulator in cycles [0, 1).
struct Phase {
    double value = 0;
    double advance(double hz) {
        double v = value;
        value += hz / kSampleRate;
        value -= std::floor(value);
        return v;
    }
};

// Band-limited waveforms at phase p (cycles) with phase increment dt per frame.
double sawWave(double p, double dt);
double squareWave(double p, double dt, double duty = 0.5);
inline double sineWave(double p) { return std::sin(kTwoPi * p); }

// Zavalishin's trapezoidal state-variable filter: stable under fast cutoff changes.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    void set(double cutoffHz, double q);
    Out process(double x);

private:
    double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// One-pole high-pass, to take off DC and rumble.
class DcBlock {
public:
    explicit DcBlock(double hz = 20);
    double process(double x);

private:
    double r_, x1_ = 0, y1_ = 0;
};

inline double expDecay(double t, double tau) { return std::exp(-t / tau); }
// Linear rise over attack seconds, then 1.
inline double attackRamp(double t, double attack) { return attack > 0 && t < attack ? t / attack : 1.0; }
inline double softClip(double x) { return std::tanh(x); }

// The last pass of every sample: fade the tail to exact zero over fadeSeconds, remove any
// DC offset, and scale so the louder channel peaks at peak (full scale 1).
void finish(Sound& s, double fadeSeconds, double peak = 0.45);
double peakOf(const Sound& s);

}  // namespace assetgen
