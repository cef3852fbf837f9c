#include "tools/assetgen/dsp.h"

#include <algorithm>

namespace assetgen {

Sound makeSound(double seconds) {
    Sound s;
    s.left.assign(framesOf(seconds), 0.0f);
    s.right.assign(framesOf(seconds), 0.0f);
    return s;
}

namespace {
// Polynomial correction of a unit step at phase 0, spread over one frame each side.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

double sawWave(double p, double dt) { return 2.0 * p - 1.0 - polyBlep(p, dt); }

double squareWave(double p, double dt, double duty) {
    double v = p < duty ? 1.0 : -1.0;
    v += polyBlep(p, dt);
    double q = p - duty;
    q -= std::floor(q);
    v -= polyBlep(q, dt);
    return v;
}

void Svf::set(double cutoffHz, double q) {
    cutoffHz = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    double g = std::tan(M_PI * cutoffHz / kSampleRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

Svf::Out Svf::process(double x) {
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

DcBlock::DcBlock(double hz) : r_(1.0 - kTwoPi * hz / kSampleRate) {}

double DcBlock::process(double x) {
    double y = x - x1_ + r_ * y1_;
    x1_ = x;
    y1_ = y;
    return y;
}

double peakOf(const Sound& s) {
    double p = 0;
    for (size_t i = 0; i < s.frames(); ++i) p = std::max({p, double(std::fabs(s.left[i])), double(std::fabs(s.right[i]))});
    return p;
}

void finish(Sound& s, double fadeSeconds, double peak) {
    DcBlock dcl(15), dcr(15);
    for (size_t i = 0; i < s.frames(); ++i) {
        s.left[i] = float(dcl.process(s.left[i]));
        s.right[i] = float(dcr.process(s.right[i]));
    }
    // The fade ends a few milliseconds before the last frame and the rest is exact silence,
    // which also keeps the codec's ringing at the end of the file small.
    size_t n = s.frames();
    size_t silence = std::min(framesOf(0.004), n / 8);
    size_t fade = std::min(n - silence, framesOf(fadeSeconds));
    for (size_t i = 0; i < fade; ++i) {
        double t = double(i + 1) / double(fade);  // reaches 1 at the last faded frame
        double g = std::cos(0.5 * M_PI * t);
        g *= g;
        size_t k = n - silence - fade + i;
        s.left[k] = float(s.left[k] * g);
        s.right[k] = float(s.right[k] * g);
    }
    for (size_t k = n - silence; k < n; ++k) s.left[k] = s.right[k] = 0.0f;
    double p = peakOf(s);
    if (p > 0) {
        float g = float(peak / p);
        for (size_t i = 0; i < n; ++i) {
            s.left[i] *= g;
            s.right[i] *= g;
        }
    }
}

}  // namespace assetgen
