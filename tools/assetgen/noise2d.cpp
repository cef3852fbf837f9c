/*
 * Seeded, seamlessly tiling 2-D patterns. TileNoise hashes wrapped lattice points into a table of
 * random values and blends the four corners around a point, and fbm sums octaves of that.
 * TileCells finds the nearest and second-nearest jittered cell points, wrapping neighbouring cells
 * across the tile edge.
 */
#include "tools/assetgen/noise2d.h"

#include <cmath>

#include "tools/assetgen/seeded_rng.h"

namespace assetgen {

namespace {
// Modulo that never goes negative: wrap(-1, 8) = 7 and wrap(8, 8) = 0.
int wrap(int i, int n) { return ((i % n) + n) % n; }
double smooth(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
}  // namespace

TileNoise::TileNoise(const std::string& seed, int period) : period_(period), table_(4096) {
    Rng rng(seed, 0x7E11);
    for (double& v : table_) v = rng.bipolar();
}

double TileNoise::lattice(int x, int y) const {
    uint64_t h = uint64_t(uint32_t(x)) * 0x9E3779B1u ^ uint64_t(uint32_t(y)) * 0x85EBCA77u;
    h ^= h >> 15;
    return table_[h % table_.size()];
}

double TileNoise::value(double u, double v, int frequency) const {
    int n = period_ * frequency;
    double x = u * n, y = v * n;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    double fx = smooth(x - x0), fy = smooth(y - y0);
    // The lattice wraps at n, and octaves are told apart by an offset in the hash.
    int salt = frequency * 7919;
    // Wrapping before the salt is added keeps the pattern periodic. With period 4 and frequency 2,
    // n = 8, so x0 + 1 = 8 reads cell 0, the same cell as u = 0.
    auto at = [&](int i, int j) { return lattice(wrap(i, n) + salt, wrap(j, n) - salt); };
    double a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

double TileNoise::fbm(double u, double v, int octaves, double gain) const {
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * value(u, v, 1 << o);
        norm += amp;
        amp *= gain;
    }
    // Dividing by the summed amplitudes keeps the result in [-1, 1]. With 3 octaves and gain 0.5,
    // norm = 1 + 0.5 + 0.25 = 1.75.
    return sum / norm;
}

TileCells::TileCells(const std::string& seed, int cells, double jitter) : cells_(cells) {
    Rng rng(seed, 0xCE11);
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // Points are stored row by row, so id = j * cells + i matches the lookup in at(). A
            // jitter of at most 1 keeps each point inside its own cell.
            px_.push_back((i + 0.5 + jitter * (rng.uniform() - 0.5)) / cells);
            py_.push_back((j + 0.5 + jitter * (rng.uniform() - 0.5)) / cells);
        }
}

TileCells::Hit TileCells::at(double u, double v) const {
    Hit hit{1e9, 1e9, 0};
    int ci = int(std::floor(u * cells_)), cj = int(std::floor(v * cells_));
    for (int dj = -2; dj <= 2; ++dj)
        for (int di = -2; di <= 2; ++di) {
            int i = ci + di, j = cj + dj;
            int wi = wrap(i, cells_), wj = wrap(j, cells_);
            int id = wj * cells_ + wi;
            // Shifting a wrapped point by whole tiles puts it beside the query. With 4 cells, i =
            // -1 reads cell 3 and moves it left by one tile.
            double x = px_[size_t(id)] + double(i - wi) / cells_;
            double y = py_[size_t(id)] + double(j - wj) / cells_;
            double d = std::hypot(u - x, v - y);
            if (d < hit.nearest) {
                hit.second = hit.nearest;
                hit.nearest = d;
                hit.id = id;
            } else if (d < hit.second) {
                hit.second = d;
            }
        }
    return hit;
}

}  // namespace assetgen
