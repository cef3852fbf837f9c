// Tileable 2-D noise for material textures: value noise, fractal sums and cell patterns
// whose period divides the texture, so the pictures repeat without seams.
#pragma once
#include <string>
#include <vector>

namespace assetgen {

class TileNoise {
public:
    // period: lattice cells across one tile at the base octave.
    TileNoise(const std::string& seed, int period);
    // Smooth noise in [-1, 1] at (u, v) in tile units [0, 1), at the given octave frequency.
    double value(double u, double v, int frequency = 1) const;
    // Sum of octaves, each twice the frequency and gain times the amplitude; about [-1, 1].
    double fbm(double u, double v, int octaves, double gain = 0.5) const;

private:
    double lattice(int x, int y) const;
    int period_;
    std::vector<double> table_;
};

class TileCells {
public:
    // cells x cells jittered seed points over one tile.
    TileCells(const std::string& seed, int cells, double jitter = 0.8);
    struct Hit {
        double nearest, second;  // distances in tile units
        int id;                  // which cell's point is nearest
    };
    Hit at(double u, double v) const;
    int count() const { return cells_ * cells_; }

private:
    int cells_;
    std::vector<double> px_, py_;
};

}  // namespace assetgen
