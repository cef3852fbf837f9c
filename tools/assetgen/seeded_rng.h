// A small deterministic generator: every asset seeds its own from its name, so an
// asset's bytes never depend on which other assets were made before it.
#pragma once
#include <cstdint>
#include <string>

namespace assetgen {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    explicit Rng(const std::string& name, uint64_t salt = 0) : state_(hashName(name) ^ salt) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Uniform in [-1, 1): white noise.
    double bipolar() { return uniform() * 2.0 - 1.0; }
    int below(int n) { return int(next() % uint64_t(n)); }

    static uint64_t hashName(const std::string& s) {
        uint64_t h = 0xCBF29CE484222325ull;
        for (unsigned char c : s) h = (h ^ c) * 0x100000001B3ull;
        return h;
    }

private:
    uint64_t state_;
};

}  // namespace assetgen
